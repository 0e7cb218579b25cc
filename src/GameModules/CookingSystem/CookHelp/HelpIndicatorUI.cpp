/*
 * Rounds a square into a dot with a corner radius of half its side, 18 for 36, and starts it in
 * the passive state.
 */
#include "GameModules/CookingSystem/CookHelp/HelpIndicatorUI.h"

namespace simmer {

HelpIndicatorUI::HelpIndicatorUI(std::string name) : Image(std::move(name)) {
    style.cornerRadius = Size * 0.5f;
    SetSize({Size, Size});
    SetActiveState(false);
}

void HelpIndicatorUI::SetActiveState(bool active) {
    _active = active;
    SetColor(active ? activeColor : passiveColor);
    SetLocalScale(active ? 1.0f : PassiveScale);
}

}  // namespace simmer
