/*
 * Show activates the object before calling the base and Hide deactivates it after; the events come
 * last, with the new state in place.
 */
#include "GameModules/CookingSystem/Panels/CanvasGroupUI.h"

namespace simmer {

CanvasGroupUI::CanvasGroupUI(std::string name) : CanvasGroup(std::move(name)) {}

void CanvasGroupUI::Show() {
    _visible = true;
    SetActive(true);
    CanvasGroup::Show(0.0f);
    OnShow.Raise();
}

void CanvasGroupUI::Hide() {
    _visible = false;
    CanvasGroup::Hide(0.0f);
    SetActive(false);
    OnHide.Raise();
}

}  // namespace simmer
