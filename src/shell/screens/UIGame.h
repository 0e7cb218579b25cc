#pragma once
// The in-level screen over the board: the level timer, the level number, the coins counter, the
// quit button (from the sixth level on) with its pop-up, and a hidden developer overlay.
#include <functional>
#include <string_view>

#include "puzzle/tutorial/ITutorialScreen.h"
#include "shell/flow/UIPage.h"
#include "shell/screens/LevelTimer.h"
#include "utilities/Tween.h"

namespace simmer {

class Button;
class CanvasGroup;
class CurrencyCounter;
class InputField;
class Label;
class Popup;
class TutorialPanel;
class UILevelNumberText;

class UIGame : public UIPage, public ITutorialScreen {
public:
    static constexpr int QuitFromLevel = 6;
    static constexpr float QuitFadeSeconds = 0.4f;

    explicit UIGame(UILevelNumberText& levelNumber);

    void Initialise() override;
    void ShowAnimation() override;
    void HideAnimation() override;
    void Update(float deltaTime) override;

    LevelTimer& Timer() { return _timer; }
    const LevelTimer& Timer() const { return _timer; }
    Button& QuitButton() const { return *_quit; }
    bool IsQuitButtonShown() const { return _quitShown; }
    Popup& QuitPopup() const { return *_quitPopup; }
    CurrencyCounter& CoinsCounter() const { return *_coins; }
    UIElement& DevControls() const { return *_dev; }

    // ---- first-level tutorial ----
    void ActivateTutorial() override;
    void SetTutorialText(std::string_view title, std::string_view description) override;
    void DisableTutorial() override;
    void HideLevelTimer() override;
    bool IsTutorialShown() const { return _tutorialActive; }
    TutorialPanel& GetTutorialPanel() const { return *_tutorialPanel; }
    // Hides every power-up button (the power-up bar's HidePanels) for the tutorial.
    std::function<void()> hidePowerUpButtons;
    // The effect difficulty's lines for the developer overlay (next level, percent, level gap).
    std::function<std::string()> developerInfo;

    // ---- developer controls ----
    void DevReplay();
    // Moves the stored level number (and its catalogue level) by `step`, not below 0, and replays.
    void DevStepLevel(int step);
    // Plays level number `number` (1-based) next, not below the first.
    void DevSetLevel(int number);

private:
    UILevelNumberText& _levelNumber;
    LevelTimer _timer;
    Label* _timerLabel = nullptr;
    Label* _devInfo = nullptr;
    UIElement* _timerPill = nullptr;
    Button* _quit = nullptr;
    CanvasGroup* _quitGroup = nullptr;
    Popup* _quitPopup = nullptr;
    CurrencyCounter* _coins = nullptr;
    UIElement* _dev = nullptr;
    InputField* _devInput = nullptr;
    SubscriptionBag _subscriptions;
    SubscriptionBag _popupEvents;
    TweenHandle _quitFade;
    bool _quitShown = false;
    TutorialPanel* _tutorialPanel = nullptr;
    bool _tutorialActive = false;

    void BuildQuitPopup();
    void BuildDevControls();
    void ConfirmQuit();
    void FadeQuit(bool show);
};

}  // namespace simmer
