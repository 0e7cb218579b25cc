/*
 * Moves an automatic run through the screens, with at most one successful press of its own in each
 * Step. Nothing happens until the game controller has started; the first Step after that creates
 * the bot and subscribes to granted rewards. From then on an ad page comes first, then the bot,
 * then the cooldown, and last the page on display. Press starts the cooldown the branches share,
 * and PressForReward marks a reward as due, which makes HandleAdPage keep the ad open until it is
 * granted.
 */
#include "shell/flow/AutoplayDirector.h"

#include "platform/app/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Services.h"
#include "platform/services/ads/AdPageCanvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRoot.h"
#include "puzzle/view/AutoplayBot.h"
#include "save/SaveController.h"
#include "shell/flow/AdsManager.h"
#include "shell/flow/GameController.h"
#include "shell/flow/GameScene.h"
#include "shell/flow/UIController.h"
#include "shell/lives/AddLivesPanel.h"
#include "shell/lives/LivesManager.h"
#include "shell/screens/UIComplete.h"
#include "shell/screens/UIGameOver.h"
#include "shell/screens/UIMainMenu.h"

namespace simmer {

AutoplayDirector::AutoplayDirector(Application& app, GameScene& scene, int levels, bool watchAds, std::FILE* out)
    : _app(app), _scene(scene), _levels(levels), _watchAds(watchAds), _out(out) {}

AutoplayDirector::~AutoplayDirector() = default;

bool AutoplayDirector::Finished() const {
    return _bot && _bot->Finished();
}

// A null element or one that is not a Button fails the cast and counts as not pressable. An empty
// answer from WhyNotTappable means nothing stands in the way of the tap.
bool AutoplayDirector::Pressable(const UIElement* element) const {
    const auto* button = dynamic_cast<const Button*>(element);
    return button != nullptr && button->IsActiveInHierarchy() && button->Interactable() &&
           _app.UI().WhyNotTappable(*button).empty();
}

bool AutoplayDirector::Press(UIElement* element) {
    if (!Pressable(element)) {
        return false;
    }
    if (_app.UI().Tap(*element)) {
        _cooldown = FramesBetweenPresses;
        _rewardDue = false;
        return true;
    }
    return false;
}

bool AutoplayDirector::PressForReward(UIElement* element) {
    AdsManager* ads = _scene.Game()->Ads();
    // Press stands last, so the button is tapped only once an ad is known to be loaded.
    if (!_watchAds || ads == nullptr || !ads->IsRewardedLoaded() || !Press(element)) {
        return false;
    }
    // Must follow Press, which clears this mark on success.
    _rewardDue = true;
    _rewardEarned = false;
    return true;
}

bool AutoplayDirector::HandleAdPage() {
    const UIElement* page = _app.UI().Find(AdPageCanvas::CanvasName);
    if (page == nullptr || !page->IsActiveSelf()) {
        return false;
    }
    // A rewarded ad offers closing before its reward; closing then would forfeit it.
    if (_cooldown == 0 && (!_rewardDue || _rewardEarned)) {
        auto* close = _app.UI().FindAs<Button>(AdPageCanvas::CloseButtonName);
        if (close != nullptr && Press(close)) {
            _rewardEarned = false;
        }
    }
    // Reported even when the close button was not pressed, so that Step does not press anything
    // under the page.
    return true;
}

void AutoplayDirector::WaitForLife() {
    FakeWallClock* clock = _app.FakeClock();
    LivesSave* save = SaveController::IsSaveLoaded() ? SaveController::GetSaveObject<LivesSave>("Lives") : nullptr;
    if (clock == nullptr || save == nullptr) {
        return;  // the real clock refills on its own
    }
    const DateTime due = save->date.AddSeconds(LivesManager::LifeRestoreMinutes() * 60.0);
    // With 90 seconds left the clock moves 91 seconds; if the moment has already passed, the
    // negative difference counts as 0 and it moves 1 second.
    const double seconds = static_cast<double>(due.UtcTicks() - clock->Now().UtcTicks()) / DateTime::TicksPerSecond;
    std::fprintf(_out, "%s\n", std::string(WaitingMessage).c_str());
    std::fflush(_out);
    // A little past the due moment, so the refill routine's next tick grants it.
    clock->Advance(std::max(seconds, 0.0) + 1.0);
    _cooldown = FramesBetweenPresses;
}

void AutoplayDirector::Step() {
    GameController* game = _scene.Game();
    if (game == nullptr || !game->IsStarted()) {
        return;
    }
    if (!_bot) {
        _bot = std::make_unique<AutoplayBot>(_app, *_scene.Level(), _levels, _out);
        if (game->Ads() != nullptr) {
            _subscriptions += game->Ads()->OnRewardGranted.Subscribe([this] { _rewardEarned = true; });
        }
    }
    // An interstitial may still cover the screen when the last level line is printed.
    if (HandleAdPage()) {
        // Counted here as well because this branch returns before the common countdown. Without
        // it, the 10 frames set by the press that opened the ad would never run out and the page
        // would stay open.
        if (_cooldown > 0) {
            --_cooldown;
        }
        return;
    }
    // Runs before the cooldown check, so the wait between presses does not hold up the bot.
    _bot->Step();
    if (_bot->Finished()) {
        return;
    }
    if (_cooldown > 0) {
        --_cooldown;
        return;
    }
    UIController& ui = game->UI();
    // While the lives panel is open, the pages beneath it are left alone.
    if (_scene.LivesPanel() != nullptr && _scene.LivesPanel()->IsPanelOpened()) {
        return;
    }
    if (auto* menu = ui.GetPage<UIMainMenu>(); menu != nullptr && menu->isPageDisplayed && menu->IsInputEnabled()) {
        if (LivesManager::Lives() > 0) {
            Press(&menu->PlayButton());
        } else {
            WaitForLife();
        }
        return;
    }
    if (auto* complete = ui.GetPage<UIComplete>(); complete != nullptr && complete->isPageDisplayed) {
        // Neither onward button is tried until the base reward has been paid.
        if (!complete->IsBaseRewardPaid()) {
            return;
        }
        if (PressForReward(&complete->DoubleRewardButton())) {
            return;
        }
        // Claim is tried only when Next could not be pressed.
        if (!Press(&complete->NextButton())) {
            Press(&complete->ClaimButton());
        }
        return;
    }
    if (auto* over = ui.GetPage<UIGameOver>(); over != nullptr && over->isPageDisplayed) {
        if (PressForReward(&over->ReviveButton())) {
            return;
        }
        if (LivesManager::Lives() > 0) {
            Press(&over->ReplayButton());
        } else {
            WaitForLife();
        }
    }
}

}  // namespace simmer
