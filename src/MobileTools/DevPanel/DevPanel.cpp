/*
 * Builds the developer popup and runs its two typed inputs, the access code and the level number.
 * Buttons and input fields lead to the same submit handlers, which read the field, act on it and
 * then empty it. The unlocked flag decides which controls show: the entry button gives way to the
 * cheat buttons after a matching code. Start must run after construction to bring the controls
 * into their locked state.
 */
#include "MobileTools/DevPanel/DevPanel.h"

#include <cctype>
#include <charconv>

#include <fmt/format.h>

#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/UITheme.h"
#include "puzzle/level/LevelController.h"
#include "utilities/Log.h"

namespace simmer {

namespace {
constexpr float RowTop = 400.0f;
// The entry button and the level cheat share this spot, so only one of them may be active at a
// time.
constexpr float CheatRowTop = 560.0f;
// Both field panels and the hint sit here; ShowPanel keeps just one of the three visible.
constexpr float PanelTop = 730.0f;
constexpr Vec2 RowButtonSize{380.0f, 130.0f};

std::string_view TrimSpaces(std::string_view text) {
    // The cast matters: std::isspace is undefined for negative char values, which bytes of
    // non-ASCII text can have.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}
}  // namespace

DevPanel::DevPanel(std::string accessCode, LevelController* level)
    : PopupUI(ObjectName, {900.0f, 960.0f}, true), _accessCode(std::move(accessCode)), _level(level) {
    Stretch();
    Image& card = Card();
    AddHeading("Dev", "🛠️", "Developer tools");
    _status = &card.AddChild<Label>("DevStatus", "", FontFace::Body, UITheme::SmallSize + 4.0f, UITheme::CocoaSoft);
    _status->raycastTarget = false;
    _status->Place({0.5f, 0.0f}, {780.0f, 60.0f}, {0.0f, 305.0f});

    _entryButton = &card.AddChild<Button>("DevEntryButton", "Developer", ButtonLook::Primary);
    _entryButton->Place({0.5f, 0.0f}, RowButtonSize, {0.0f, CheatRowTop});
    _links += _entryButton->onClick.Subscribe([this] { ShowEntryPanel(); });
    Button& levelButton = card.AddChild<Button>("DevLevelButton", "Set level", ButtonLook::Primary);
    levelButton.Place({0.5f, 0.0f}, RowButtonSize, {0.0f, CheatRowTop});
    _links += levelButton.onClick.Subscribe([this] { ShowLevelPanel(); });
    // Buttons in this list are hidden by Start and shown by SubmitCode; a new cheat button has to
    // be added here to be locked.
    _cheatButtons.push_back(&levelButton);

    _hint = &card.AddChild<Label>("DevHint", "", FontFace::Body, UITheme::SmallSize + 4.0f, UITheme::CocoaSoft);
    _hint->raycastTarget = false;
    _hint->SetWordWrap(true);
    _hint->Place({0.5f, 0.0f}, {760.0f, 130.0f}, {0.0f, PanelTop});
    _entryPanel = &AddFieldPanel("DevEntryPanel", "DevCodeField", "Access code", "DevCodeEnter", "Enter", _codeField,
                                 [this] { SubmitCode(); });
    _levelPanel = &AddFieldPanel("DevLevelPanel", "DevLevelField", "Level number", "DevLevelSet", "Set", _levelField,
                                 [this] { SetLevel(); });
    _levelField->content = InputContent::Integer;
    // Six characters allow at most 999999, well inside the range of int.
    _levelField->SetMaxLength(6);

    _links += OnShow.Subscribe([this] { RefreshStatus(); });
    SetActive(false);
}

// Builds a row with a field on the left and a button on the right, and hands the field back
// through the reference. The button and the field's own submit event both run onSubmit, each
// holding its own copy of the function.
UIElement& DevPanel::AddFieldPanel(std::string name, std::string fieldName, std::string placeholder,
                                   std::string buttonName, std::string caption, InputField*& field,
                                   std::function<void()> onSubmit) {
    UIElement& panel = Card().AddChild<UIElement>(std::move(name));
    panel.Place({0.5f, 0.0f}, {800.0f, 130.0f}, {0.0f, PanelTop});
    field = &panel.AddChild<InputField>(std::move(fieldName), std::move(placeholder));
    field->Place({0.0f, 0.5f}, {520.0f, 120.0f}, {0.0f, 0.0f});
    Button& submit = panel.AddChild<Button>(std::move(buttonName), std::move(caption), ButtonLook::Secondary);
    submit.Place({1.0f, 0.5f}, {250.0f, 120.0f}, {0.0f, 0.0f});
    _links += submit.onClick.Subscribe(onSubmit);
    _links += field->onSubmit.Subscribe([onSubmit](const std::string&) { onSubmit(); });
    return panel;
}

Button& DevPanel::AddToolButton(std::string name, std::string caption) {
    Button& button = Card().AddChild<Button>(std::move(name), std::move(caption), ButtonLook::Secondary);
    // The first call places its button at -200, a later one at 200. These buttons stay out of
    // _cheatButtons, so locking and unlocking do not touch them.
    const float x = _toolButtons++ == 0 ? -200.0f : 200.0f;
    button.Place({0.5f, 0.0f}, RowButtonSize, {x, RowTop});
    return button;
}

void DevPanel::Start() {
    for (Button* cheat : _cheatButtons) {
        cheat->SetActive(false);
    }
    _entryButton->SetActive(!_unlocked);
    ShowPanel(nullptr);
}

// Null matches neither panel, so both close and the hint appears. The hint text is set on every
// call, which is why SubmitCode sets _unlocked before calling this.
void DevPanel::ShowPanel(UIElement* panel) {
    _entryPanel->SetActive(panel == _entryPanel);
    _levelPanel->SetActive(panel == _levelPanel);
    _hint->SetActive(panel == nullptr);
    _hint->SetText(_unlocked ? "Cheats unlocked" : "The cheats open with the developer access code");
}

void DevPanel::ShowEntryPanel() {
    ShowPanel(_entryPanel);
}

void DevPanel::SubmitCode() {
    // Warns only on the first try; Matches then refuses the empty code.
    if (_accessCode.empty() && !_toldNoCode) {
        _toldNoCode = true;
        Log::Warning(NoCodeMessage);
    }
    if (Matches(_codeField->Text(), _accessCode)) {
        _unlocked = true;
        _entryButton->SetActive(false);
        ShowPanel(nullptr);
        for (Button* cheat : _cheatButtons) {
            cheat->SetActive(true);
        }
    }
    _codeField->SetText("");
}

void DevPanel::ShowLevelPanel() {
    ShowPanel(_levelPanel);
}

// Typing 5 stores 4 as the highest reached level, so level 5 is the next to play. Bad input is
// logged and changes nothing.
void DevPanel::SetLevel() {
    int n = 0;
    if (!ParseInteger(_levelField->Text(), n)) {
        Log::Error(NotIntegerMessage);
    } else if (n < 1) {
        // Level n - 1 below 0 would leave the numbering pointing before the first level.
        Log::Error(BelowFirstLevelMessage);
    } else if (_level != nullptr) {
        _level->SetMaxLevels(n - 1);
        Log::Info(fmt::format("{}{}", ConvertedMessage, n - 1));
        // Runs after the new value is stored, so the callback can read it from the level
        // controller.
        if (onLevelsChanged) {
            onLevelsChanged();
        }
        RefreshStatus();
    }
    _levelField->SetText("");
}

void DevPanel::RefreshStatus() {
    _status->SetText(_level != nullptr ? fmt::format("Next level: {}", _level->MaxReached() + 1) : std::string());
}

// "AbC1" matches "abc1". The size check comes first, so the loop can index both texts by the same
// i.
bool DevPanel::Matches(std::string_view typed, std::string_view code) {
    if (code.empty() || typed.size() != code.size()) {
        return false;
    }
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(typed[i])) != std::tolower(static_cast<unsigned char>(code[i]))) {
            return false;
        }
    }
    return true;
}

// Leaves out untouched on failure. " +12 " gives 12, while "12a", "+" and a number too large for
// int are refused.
bool DevPanel::ParseInteger(std::string_view text, int& out) {
    text = TrimSpaces(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // std::from_chars accepts a minus but no plus, so the plus is removed by hand. Without
        // this test "+-5" would then pass as -5.
        if (!text.empty() && text.front() == '-') {
            return false;
        }
    }
    if (text.empty()) {
        return false;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end must be checked as well as
    // the error.
    if (error != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace simmer
