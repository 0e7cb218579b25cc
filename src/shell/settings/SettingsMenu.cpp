/*
 * Shows or hides a target element it doesn't own, applying the flag at construction and on each
 * toggle.
 */
#include "shell/settings/SettingsMenu.h"

#include "platform/ui/UIElement.h"

namespace simmer {

SettingsMenu::SettingsMenu(UIElement& target, bool show) : showSettings(show), _target(target) {
    _target.SetActive(showSettings);
}

void SettingsMenu::ToggleActive() {
    showSettings = !showSettings;
    _target.SetActive(showSettings);
}

}  // namespace simmer
