#pragma once
// For a button that opens and closes a settings object: flips `showSettings` and shows or hides it.
namespace simmer {

class UIElement;

class SettingsMenu {
public:
    explicit SettingsMenu(UIElement& target, bool showSettings = false);

    void ToggleActive();

    bool showSettings;

private:
    UIElement& _target;
};

}  // namespace simmer
