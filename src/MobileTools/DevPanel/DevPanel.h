#pragma once
// The developer panel: an entry button opens a code field; the build's access code (compared
// ignoring case) unlocks the cheat buttons. The level cheat sets the highest reached level from a
// typed level number. An empty access code keeps the cheats locked.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "GameModules/CookingSystem/Panels/PopupUI.h"

namespace simmer {

class InputField;
class Label;
class LevelController;

class DevPanel final : public PopupUI {
public:
    static constexpr const char* ObjectName = "DevPanel";
    static constexpr std::string_view AccessCodeSetting = "developerAccessCode";
    static constexpr std::string_view ConvertedMessage = "Successfully converted to integer: ";
    static constexpr std::string_view NotIntegerMessage = "Input is not a valid integer.";
    static constexpr std::string_view BelowFirstLevelMessage = "[Dev Panel]: the level number starts at 1";
    static constexpr std::string_view NoCodeMessage =
        "[Dev Panel]: no developer access code is configured; the cheats stay locked";

    // `level` may be null (no level controller): the level cheat then changes nothing.
    DevPanel(std::string accessCode, LevelController* level);

    // Hides the cheat buttons and both panels.
    void Start();
    // The entry button: shows the code panel.
    void ShowEntryPanel();
    // The code panel's enter button: unlocks on a match; the field is emptied either way.
    void SubmitCode();
    // The level cheat: shows the level panel.
    void ShowLevelPanel();
    // The level panel's set button: level number n makes n - 1 the highest reached level.
    void SetLevel();

    bool IsUnlocked() const { return _unlocked; }
    // After the highest reached level changed (the main menu refreshes its play label).
    std::function<void()> onLevelsChanged;
    // A button on the panel's first row, left then right (the level history and diagnostics).
    Button& AddToolButton(std::string name, std::string caption);

    // Case-insensitive comparison with the access code; an empty code matches nothing.
    static bool Matches(std::string_view typed, std::string_view code);
    // A whole decimal integer (blanks around it and a sign allowed), like int.TryParse.
    static bool ParseInteger(std::string_view text, int& out);

private:
    std::string _accessCode;
    LevelController* _level;
    bool _unlocked = false;
    bool _toldNoCode = false;
    int _toolButtons = 0;
    Button* _entryButton = nullptr;
    std::vector<Button*> _cheatButtons;
    UIElement* _entryPanel = nullptr;
    UIElement* _levelPanel = nullptr;
    InputField* _codeField = nullptr;
    InputField* _levelField = nullptr;
    Label* _status = nullptr;
    Label* _hint = nullptr;
    SubscriptionBag _links;

    UIElement& AddFieldPanel(std::string name, std::string fieldName, std::string placeholder, std::string buttonName,
                             std::string caption, InputField*& field, std::function<void()> onSubmit);
    void RefreshStatus();
    // Shows one of the two panels (null: none, the hint instead).
    void ShowPanel(UIElement* panel);
};

}  // namespace simmer
