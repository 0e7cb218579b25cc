#pragma once
// The in-level screen over the board: the level timer, the level number, the coins counter, the
// quit button (from the sixth level on) with its pop-up, and a hidden developer overlay.
#include <string_view>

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
class UILevelNumberText;

class UIGame : public UIPage {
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

    void BuildQuitPopup();
    void BuildDevControls();
    void ConfirmQuit();
    void FadeQuit(bool show);
};

}  // namespace simmer
