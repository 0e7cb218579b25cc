#pragma once
// The settings control of the main menu: a gear button that unfolds a column of setting buttons
// (sound, music, vibration, links) with the authored column animation. The whole control scales in
// the first time the main menu shows it and then stays for the run.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/Button.h"
#include "shell/settings/SettingsAnimation.h"
#include "shell/settings/SettingsButtons.h"
#include "utilities/Routine.h"
#include "utilities/Tween.h"

namespace simmer {

struct SettingsPanelLayout {
    float xPanelPosition = 0.0f;
    float yPanelPosition = 170.0f;
    float elementSpace = 160.0f;
    // Delay before the control scales in.
    float showDelay = 0.1f;
};

class SettingsPanel : public UIElement {
public:
    static constexpr std::string_view AssetPath = "settings_panel.json";
    static constexpr std::string_view MissingButtonMessage = "[Settings Panel]: Button reference is missing!";
    static constexpr float PanelScaleSeconds = 0.5f;

    // `buttons` may hold empty entries (logged and left out of the column).
    SettingsPanel(std::string name, std::unique_ptr<SettingsAnimation> settingsAnimation,
                  std::vector<std::unique_ptr<SettingsButtonBase>> buttons, SettingsPanelLayout layout = {});
    ~SettingsPanel() override;

    // The authored control (assets/settings_panel.json); null with `error` set when it is malformed.
    static std::unique_ptr<SettingsPanel> CreateAuthored(std::string& error);

    static SettingsPanel* instance();
    // The control is shown (set by the first ShowPanel, for the rest of the run).
    static bool IsPanelActive();
    static void ShowPanel(bool immediately);
    static void HidePanel(bool immediately);

    // The gear's click.
    void SettingsButton();
    void Show();
    void Hide(bool immediately);
    void InitPositions();

    bool IsActiveSettingsButton() const { return _isActiveSettingsButton; }
    bool IsAnimationActive() const { return _isAnimationActive; }
    Button& Gear() { return *_gear; }
    const std::vector<SettingsButtonBase*>& Buttons() const { return _buttons; }

    SettingsPanelLayout layout;
    std::vector<Vec2> ButtonPositions;

private:
    std::unique_ptr<SettingsAnimation> _settingsAnimation;
    std::vector<SettingsButtonBase*> _buttons;
    Button* _gear;
    UIElement* _column;
    bool _isActiveSettingsButton = false;
    bool _isAnimationActive = false;
    bool _isPanelActive = false;
    Subscription _gearClick;
    TweenHandle _mainRect;
    // Declared last: its routines use the animation and the buttons above.
    RoutineOwner _routines;

    void ScalePanel(bool in, bool immediately);
};

}  // namespace simmer
