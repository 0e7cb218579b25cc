#pragma once
// The buttons of the settings column. Each sits in its own fader (a canvas group) so the column
// animations can fade, move or scale it; the round face inside takes the tap.
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "save/PrefsSettingsContainer.h"

namespace simmer {

class SettingsPanel;

class SettingsButtonBase : public CanvasGroup {
public:
    static constexpr float Size = 150.0f;

    explicit SettingsButtonBase(std::string name, std::string picture);

    void Init(int index, SettingsPanel* settingsPanel);
    // Whether the button takes a place in the column.
    virtual bool IsActive() const { return true; }
    virtual void OnClick() {}

    int index = -1;
    SettingsPanel* settingsPanel = nullptr;
    Button& Face() { return *_face; }

protected:
    void SetPicture(const std::string& picture) { _face->emoji = picture; }

private:
    Button* _face;
    Subscription _click;
};

// Sound or music on and off (volume 1 or 0).
class SettingsSoundToggleButton : public SettingsButtonBase {
public:
    SettingsSoundToggleButton(std::string name, Key type, std::string activeSprite, std::string disableSprite);
    void OnClick() override;
    bool IsOn() const { return _isActive; }

    Key type;
    std::string activeSprite;
    std::string disableSprite;

private:
    bool _isActive = true;
};

class SettingsVibrationToggleButton : public SettingsButtonBase {
public:
    SettingsVibrationToggleButton(std::string name, std::string activeSprite, std::string disableSprite);
    void OnClick() override;
    bool IsOn() const { return isActive; }

    std::string activeSprite;
    std::string disableSprite;
    bool isActive = true;
};

// Opens an outside address (mail, licence page) with the platform.
class SettingsLinkButton : public SettingsButtonBase {
public:
    SettingsLinkButton(std::string name, std::string picture, std::string url, bool isActive = true);
    bool IsActive() const override { return isActive; }
    void OnClick() override;

    bool isActive;
    std::string url;
};

}  // namespace simmer
