/*
 * Builds and runs the page that lies over the board during a level. Initialise creates the widget
 * tree and its click subscriptions; ShowAnimation and HideAnimation then start and stop the timer,
 * the coins counter, the shared level label and the quit button. The tutorial calls act on the
 * same widgets and set _tutorialActive, which ShowAnimation reads, so a tutorial switched on
 * before the page shows is respected. Leaving runs from the quit button through the pop-up to
 * ConfirmQuit, while the developer overlay rewrites the stored level and replays it.
 */
#include "shell/screens/UIGame.h"

#include <algorithm>
#include <charconv>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Popup.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UITheme.h"
#include "puzzle/tutorial/FirstLevelTutorial.h"
#include "puzzle/tutorial/TutorialPanel.h"
#include "shell/flow/GameController.h"
#include "shell/flow/LevelFlow.h"
#include "shell/flow/UIAnimations.h"
#include "shell/flow/UIController.h"
#include "shell/screens/LevelLives.h"
#include "shell/screens/ScreenWidgets.h"
#include "shell/screens/UILevelNumberText.h"

namespace simmer {

UIGame::UIGame(UILevelNumberText& levelNumber) : UIPage("Game"), _levelNumber(levelNumber) {}

void UIGame::Initialise() {
    SafeArea& safe = root->AddChild<SafeArea>("Safe");

    UIElement& top = safe.AddChild<UIElement>("TopBar");
    top.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    top.SetPivot({0.5f, 0.0f});
    // The anchors span the parent's width, so -48 is taken off it: a 1080 wide safe area gives a
    // 1032 wide bar with 24 free on each side.
    top.SetSizeDelta({-48.0f, 110.0f});
    top.SetAnchoredPosition({0.0f, 24.0f});

    _quitGroup = &top.AddChild<CanvasGroup>("QuitGroup");
    _quitGroup->Place({0.0f, 0.5f}, {110.0f, 110.0f});
    _quitGroup->alpha = 0.0f;
    _quit = &ScreenWidgets::AddIconButton(*_quitGroup, "QuitButton", "🚪", {0.5f, 0.5f}, 110.0f, {0.0f, 0.0f});
    // Starts inactive as well as transparent; FadeQuit activates the group when the button is due.
    _quitGroup->SetActive(false);

    Image& pill = top.AddChild<Image>("TimerPill");
    pill.style = UITheme::CardStyle(44.0f);
    // The offset of 130 leaves room for the 110 wide quit button and a gap of 20, whether or not
    // that button is shown.
    pill.Place({0.0f, 0.5f}, {250.0f, 96.0f}, {130.0f, 0.0f});
    _timerPill = &pill;
    Image& clock = pill.AddChild<Image>("Icon");
    clock.emoji = "⏱️";
    clock.Place({0.0f, 0.5f}, {70.0f, 70.0f}, {16.0f, 0.0f});
    _timerLabel = &pill.AddChild<Label>("TimerLabel", "00:01", FontFace::Title, 46.0f, UITheme::Cocoa);
    // The left inset clears the clock icon, which ends at 16 + 70 = 86, by 6 more.
    _timerLabel->Stretch(92.0f, 0.0f, 16.0f, 0.0f);
    _timerLabel->SetWordWrap(false);
    _timer.SetLabel(_timerLabel);

    _coins = &top.AddChild<CurrencyCounter>("CoinsCounter", CurrencyType::Coins);
    _coins->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    _coins->SetPivot({1.0f, 0.5f});

    // A hidden switch over the timer pill's right end opens the developer overlay.
    Button& devSwitch = pill.AddChild<Button>("DevButton", std::string(), ButtonLook::Plain);
    devSwitch.Place({1.0f, 0.5f}, {60.0f, 96.0f}, {0.0f, 0.0f});
    // No shrinking on a press, so the switch gives no visible sign of itself.
    devSwitch.pressScale = 1.0f;

    _tutorialPanel = &safe.AddChild<TutorialPanel>("TutorialPanel");
    _tutorialPanel->SetAnchoredPosition({0.0f, 160.0f});
    _tutorialPanel->SetActive(false);
    _subscriptions += _tutorialPanel->onSkip.Subscribe([] { FirstLevelTutorial::OnSkipButtonClicked(); });

    BuildQuitPopup();
    BuildDevControls();

    _subscriptions += _quit->onClick.Subscribe([this] { _quitPopup->Open(); });
    // The text is fetched just before the overlay opens, so it is current at each opening but does
    // not change while the overlay stays up. An unset developerInfo leaves the old text in place.
    _subscriptions += devSwitch.onClick.Subscribe([this] {
        if (!_dev->IsActiveSelf() && developerInfo) {
            _devInfo->SetText(developerInfo());
        }
        _dev->SetActive(!_dev->IsActiveSelf());
    });
}

void UIGame::BuildQuitPopup() {
    _quitPopup = &root->AddChild<Popup>("QuitPopup", Vec2{860.0f, 640.0f}, true);
    _quitPopup->Stretch();
    Image& card = _quitPopup->Card();
    Label& title = ScreenWidgets::AddTitle(card, "Title", "Leave the level?", 72.0f);
    title.Place({0.5f, 0.0f}, {760.0f, 110.0f}, {0.0f, 70.0f});
    Label& body = ScreenWidgets::AddBody(card, "Body", "Your progress on this board will be lost.", UITheme::BodySize,
                                         UITheme::CocoaSoft);
    body.Place({0.5f, 0.0f}, {700.0f, 140.0f}, {0.0f, 200.0f});
    Button& confirm = ScreenWidgets::AddButton(card, "QuitConfirm", "Leave", ButtonLook::Danger, {0.5f, 1.0f},
                                               {520.0f, 150.0f}, {0.0f, -60.0f});
    _subscriptions += confirm.onClick.Subscribe([this] { ConfirmQuit(); });
}

void UIGame::BuildDevControls() {
    CanvasGroup& dev = root->AddChild<CanvasGroup>("DevControls");
    dev.Place({0.5f, 1.0f}, {1000.0f, 460.0f}, {0.0f, -40.0f});
    _dev = &dev;
    Image& panel = dev.AddChild<Image>("Panel");
    panel.Stretch();
    panel.style = UITheme::CardStyle(32.0f);
    panel.raycastTarget = true;
    // The lambda borrows `panel` by reference, so it must stay local to this method. Its columns
    // start at 30, 350 and 670 with 300 wide buttons, leaving gaps of 20; the rows at 30, 160 and
    // 290 follow the 110 height in the same way.
    auto add = [&](const char* name, const char* caption, float x, float y, float w) -> Button& {
        Button& b = ScreenWidgets::AddButton(panel, name, caption, ButtonLook::Card, {0.0f, 0.0f}, {w, 110.0f}, {x, y});
        b.Caption().SetFontSize(40.0f);
        return b;
    };
    _subscriptions += add("DevReplay", "Replay", 30.0f, 30.0f, 300.0f).onClick.Subscribe([this] { DevReplay(); });
    _subscriptions +=
        add("DevLevelDown", "Level -1", 350.0f, 30.0f, 300.0f).onClick.Subscribe([this] { DevStepLevel(-1); });
    _subscriptions +=
        add("DevLevelUp", "Level +1", 670.0f, 30.0f, 300.0f).onClick.Subscribe([this] { DevStepLevel(1); });
    _devInput = &panel.AddChild<InputField>("DevLevelInput", "Level number");
    _devInput->content = InputContent::Integer;
    // Five characters cap typed numbers at 99999, well inside an int.
    _devInput->SetMaxLength(5);
    _devInput->Place({0.0f, 0.0f}, {620.0f, 110.0f}, {30.0f, 160.0f});
    auto go = [this](const std::string& text) {
        int number = 0;
        const auto* end = text.data() + text.size();
        // The whole text has to be a number: "12" plays level 12, while "12a" stops at the "a" and
        // is ignored. Empty text needs its own test, because there the parse pointer equals the
        // end without a digit having been read.
        if (std::from_chars(text.data(), end, number).ptr == end && !text.empty()) {
            DevSetLevel(number);
        }
    };
    _subscriptions += _devInput->onSubmit.Subscribe(go);
    _subscriptions +=
        add("DevGoToLevel", "Play", 670.0f, 160.0f, 300.0f).onClick.Subscribe([this, go] { go(_devInput->Text()); });
    _devInfo = &ScreenWidgets::AddBody(panel, "DevDifficulty", std::string(), 34.0f, UITheme::CocoaSoft);
    _devInfo->Place({0.0f, 0.0f}, {940.0f, 150.0f}, {30.0f, 290.0f});
    dev.SetActive(false);
}

void UIGame::ShowAnimation() {
    _timer.Reset();
    _timer.Play();
    _timerLabel->SetText(_timer.GetTime());
    const LevelFlow* level = Game().Level();
    const int maxReached = level != nullptr ? level->MaxReached() : 0;
    // MaxReached is a zero-based index, so 1 is added before comparing with the level number: 5
    // gives 6 and shows the button, 4 gives 5 and keeps it hidden. Without a level flow the value
    // is 0, which also hides it.
    FadeQuit(!_tutorialActive && maxReached + 1 >= QuitFromLevel);
    _coins->SetActiveCounter(true);
    if (!_tutorialActive) {
        _levelNumber.Show();
    }
    // Cleared before subscribing again, so a second showing does not report each pop-up event to
    // the controller twice.
    _popupEvents.Clear();
    UIController* ui = &Controller();
    Popup* popup = _quitPopup;
    _popupEvents += _quitPopup->onOpened.Subscribe([ui, popup] { ui->OnPopupWindowOpened(*popup); });
    _popupEvents += _quitPopup->onClosed.Subscribe([ui, popup] { ui->OnPopupWindowClosed(*popup); });
    ReportOpened();
}

void UIGame::HideAnimation() {
    _timer.Stop();
    _coins->SetActiveCounter(false);
    FadeQuit(false);
    _levelNumber.Hide();
    _dev->SetActive(false);
    _popupEvents.Clear();
    if (_quitPopup->IsOpen()) {
        _quitPopup->Close();
    }
    ReportClosed();
}

void UIGame::Update(float deltaTime) {
    _timer.Update(deltaTime);
}

// Sets the flag first and then hides what may already be on screen, so it works before or after
// ShowAnimation. The widgets must exist, so Initialise has to come earlier.
void UIGame::ActivateTutorial() {
    _tutorialActive = true;
    _tutorialPanel->SetActive(true);
    FadeQuit(false);
    _levelNumber.Hide(true);
    if (hidePowerUpButtons) {
        hidePowerUpButtons();
    }
}

void UIGame::SetTutorialText(std::string_view title, std::string_view description) {
    _tutorialPanel->SetTexts(title, description);
}

// Brings back what the tutorial held away, using the same level threshold for the quit button as
// ShowAnimation. The pill is activated again because HideLevelTimer may have switched it off.
void UIGame::DisableTutorial() {
    _tutorialActive = false;
    _tutorialPanel->SetActive(false);
    const LevelFlow* level = Game().Level();
    FadeQuit(level != nullptr && level->MaxReached() + 1 >= QuitFromLevel);
    _levelNumber.Show();
    // The real level starts now: its time counts from here.
    _timerPill->SetActive(true);
    _timer.Reset();
    _timer.Play();
    _timerLabel->SetText(_timer.GetTime());
}

void UIGame::HideLevelTimer() {
    _timerPill->SetActive(false);
}

void UIGame::FadeQuit(bool show) {
    // The previous tween has to end first, or two of them would write the same alpha.
    _quitFade.Stop();
    _quitShown = show;
    CanvasGroup* group = _quitGroup;
    if (show) {
        group->SetActive(true);
    }
    // Changes at once rather than at the end of the fade, so a button that is fading out no longer
    // takes presses.
    group->interactable = show;
    // Reached with an inactive group only when hiding, since showing has just activated it; there
    // is nothing to fade.
    if (!group->IsActiveSelf()) {
        return;
    }
    _quitFade = UIAnimations::Value(*group, group->alpha, show ? 1.0f : 0.0f, QuitFadeSeconds,
                                    [group](float a) { group->alpha = a; });
    _quitFade.OnComplete([this, group] {
        // Deactivates the group only if hiding is still the latest request.
        if (!_quitShown) {
            group->SetActive(false);
        }
    });
}

void UIGame::ConfirmQuit() {
    // The test stands before the charge, so a confirmation while the page is not displayed costs
    // nothing and does not leave the level.
    if (!isPageDisplayed) {
        return;
    }
    LevelLives::ChargeOnQuit();
    Controller().Hide<UIGame>();
    Game().ReturnToMenu();
    _quitPopup->Close();
}

void UIGame::DevReplay() {
    _dev->SetActive(false);
    Game().ReplayLevel();
}

void UIGame::DevStepLevel(int step) {
    LevelFlow* level = Game().Level();
    if (level == nullptr) {
        return;
    }
    // Both numbers are clamped separately: with 0 displayed and a real level of 3, a step of -1
    // stores 0 and 2, so the distance between them can change at the lower end.
    level->SetStoredLevel(std::max(0, level->Displayed() + step), std::max(0, level->StoredRealLevel() + step));
    DevReplay();
}

void UIGame::DevSetLevel(int number) {
    LevelFlow* level = Game().Level();
    if (level == nullptr) {
        return;
    }
    // Turns the one-based number into an index: 7 becomes 6, while 1, 0 and negative numbers all
    // become 0. The same index is stored as displayed and real level, which removes any difference
    // between the two.
    const int index = std::max(0, number - 1);
    level->SetStoredLevel(index, index);
    DevReplay();
}

}  // namespace simmer
