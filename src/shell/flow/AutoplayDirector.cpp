/*
 * Runs the game by pressing its own buttons. Each Step lets DoStep close an ad page, advance the
 * board bot, then press what the shown page needs. Press starts a cooldown that spaces the presses
 * out, and the two reward flags keep a rewarded ad open until its reward has come. DoStep returns
 * an Outcome, from which Step counts idle steps; when the count passes the limit, Unstick jumps
 * the fake clock to the nearest registered wait or presses a button on the top-most canvas that
 * has one. Nothing happens until the game controller has started.
 */
#include "shell/flow/AutoplayDirector.h"

#include <algorithm>
#include <vector>

#include "platform/app/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Services.h"
#include "platform/services/ads/AdPageCanvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "puzzle/level/LevelController.h"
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
        // The next ten steps only count this down, so the eleventh is the first that may press
        // again. The bot still steps meanwhile, except under an ad page.
        _cooldown = FramesBetweenPresses;
        // Every successful press drops the claim on a reward, so PressForReward must set the flag
        // after Press, not before.
        _rewardDue = false;
        return true;
    }
    return false;
}

bool AutoplayDirector::PressForReward(UIElement* element) {
    AdsManager* ads = _scene.Game()->Ads();
    if (!_watchAds || ads == nullptr || !ads->IsRewardedLoaded() || !Press(element)) {
        return false;
    }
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
    return true;
}

void AutoplayDirector::WaitForLife() {
    FakeWallClock* clock = _app.FakeClock();
    LivesSave* save = SaveController::IsSaveLoaded() ? SaveController::GetSaveObject<LivesSave>("Lives") : nullptr;
    if (clock == nullptr || save == nullptr) {
        return;  // the real clock refills on its own
    }
    // The refill moment is the saved date plus one restore period. If it lies 90 seconds ahead the
    // clock moves 91; if it passed 5 seconds ago the difference is clamped to 0 and the clock
    // moves 1.
    const DateTime due = save->date.AddSeconds(LivesManager::LifeRestoreMinutes() * 60.0);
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
    const Outcome outcome = DoStep();
    // Folds levels and taps into one number so that a change in either shows as progress: 2 levels
    // played and 15 taps give 2015. A step that ends Stuck still resets the idle count when this
    // number has moved.
    const int taps = _bot ? _bot->TapsThisLevel() + 1000 * _bot->LevelsPlayed() : -1;
    if (outcome != Outcome::Stuck || taps != _lastTaps || (_bot && _bot->Finished())) {
        _idleSteps = 0;
        _lastTaps = taps;
    } else if (++_idleSteps > IdleStepsBeforeUnstick) {
        _idleSteps = 0;
        Unstick();
    }
}

namespace {
std::vector<std::pair<std::string, AutoplayDirector::WallClockWait>>& WallClockWaits() {
    // One list for the whole process, made on first use, so waits can be added before a director
    // exists. They stay until ClearWallClockWaits.
    static std::vector<std::pair<std::string, AutoplayDirector::WallClockWait>> waits;
    return waits;
}
}  // namespace

void AutoplayDirector::AddWallClockWait(std::string what, WallClockWait secondsLeft) {
    WallClockWaits().emplace_back(std::move(what), std::move(secondsLeft));
}

void AutoplayDirector::ClearWallClockWaits() {
    WallClockWaits().clear();
}

bool AutoplayDirector::WatchesAd(const UIElement* element) const {
    if (_watchAds) {
        return false;
    }
    // Game() is used unchecked here: Step has already returned if there is no game.
    UIController& ui = _scene.Game()->UI();
    const auto* complete = ui.GetPage<UIComplete>();
    const auto* over = ui.GetPage<UIGameOver>();
    return (complete != nullptr && element == &complete->DoubleRewardButton()) ||
           (over != nullptr && element == &over->ReviveButton());
}

bool AutoplayDirector::JumpToNextWait() {
    FakeWallClock* clock = _app.FakeClock();
    if (clock == nullptr) {
        return false;
    }
    const std::string* what = nullptr;
    double soonest = 0.0;
    for (const auto& [name, secondsLeft] : WallClockWaits()) {
        const std::optional<double> left = secondsLeft ? secondsLeft() : std::nullopt;
        // Picks the smallest positive wait; on a tie the one added first stays. Waits of 40 and 15
        // seconds move the clock by 16. An empty callback, nullopt, zero or a negative value
        // counts as nothing pending.
        if (left && *left > 0.0 && (what == nullptr || *left < soonest)) {
            what = &name;
            soonest = *left;
        }
    }
    if (what == nullptr) {
        return false;
    }
    std::fprintf(_out, "waiting for %s\n", what->c_str());
    std::fflush(_out);
    clock->Advance(soonest + 1.0);
    _cooldown = FramesBetweenPresses;
    return true;
}

void AutoplayDirector::Unstick() {
    if (JumpToNextWait()) {
        return;
    }
    // The top-most canvas with buttons a tap reaches. Its close button first; when the same canvas
    // still blocks the next time, its other buttons in turn, so a tutorial's step is pressed too.
    std::vector<const Canvas*> canvases;
    for (const auto& canvas : _app.UI().Canvases()) {
        if (canvas->IsActiveSelf()) {
            canvases.push_back(canvas.get());
        }
    }
    // Highest sort order first; the stable sort keeps canvases of equal order as the root lists
    // them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() > b->SortOrder(); });
    for (const Canvas* canvas : canvases) {
        std::vector<UIElement*> buttons;
        WalkTree(*canvas, false, [&](const UIElement& element) {
            auto* e = const_cast<UIElement*>(&element);
            if (Pressable(e) && !WatchesAd(e)) {
                const bool close = element.Name().find("Close") != std::string::npos;
                // Buttons with "Close" in their name go to the front. The match is case-sensitive.
                buttons.insert(close ? buttons.begin() : buttons.end(), e);
            }
            return false;
        });
        if (!buttons.empty()) {
            // The counter belongs to the canvas and outlasts this call: with three buttons,
            // successive calls press 0, 1, 2, then 0 again. It goes up even if the tap fails, so
            // one dead button can't hold up the others.
            Press(buttons[static_cast<std::size_t>(_unsticks[canvas]++) % buttons.size()]);
            return;
        }
    }
}

AutoplayDirector::Outcome AutoplayDirector::DoStep() {
    GameController* game = _scene.Game();
    if (!_bot) {
        // Made on the first step rather than in the constructor, because it needs the scene's
        // level controller.
        _bot = std::make_unique<AutoplayBot>(_app, *_scene.Level(), _levels, _out);
        if (game->Ads() != nullptr) {
            _subscriptions += game->Ads()->OnRewardGranted.Subscribe([this] { _rewardEarned = true; });
        }
    }
    // An interstitial may still cover the screen when the last level line is printed.
    if (HandleAdPage()) {
        if (_cooldown > 0) {
            --_cooldown;
        }
        return Outcome::Waiting;  // an ad runs its course
    }
    UIController& ui = game->UI();
    if (_reviving) {
        const auto* over = ui.GetPage<UIGameOver>();
        LevelController* level = _scene.Level();
        // The bot resumes only when the game-over page has gone and a level is loaded; until then
        // _reviving stays set and this is tried on each step without an ad page.
        if ((over == nullptr || !over->isPageDisplayed) && level != nullptr && level->IsLevelLoaded()) {
            _reviving = false;
            _bot->ResumeLevel();
        }
    }
    _bot->Step();
    if (_bot->Finished()) {
        return Outcome::Waiting;
    }
    if (_cooldown > 0) {
        --_cooldown;
        return Outcome::Waiting;
    }
    if (_scene.LivesPanel() != nullptr && _scene.LivesPanel()->IsPanelOpened()) {
        // Reported as Stuck on purpose: after enough idle steps Unstick deals with the panel.
        return Outcome::Stuck;
    }
    if (auto* menu = ui.GetPage<UIMainMenu>(); menu != nullptr && menu->isPageDisplayed && menu->IsInputEnabled()) {
        if (LivesManager::Lives() > 0) {
            return Press(&menu->PlayButton()) ? Outcome::Acted : Outcome::Stuck;
        }
        WaitForLife();
        return Outcome::Acted;
    }
    if (auto* complete = ui.GetPage<UIComplete>(); complete != nullptr && complete->isPageDisplayed) {
        // Leaving is held back until the base reward is paid.
        if (!complete->IsBaseRewardPaid()) {
            return Outcome::Waiting;
        }
        if (PressForReward(&complete->DoubleRewardButton())) {
            return Outcome::Acted;
        }
        // Claim is tried only when Next can't be pressed.
        return Press(&complete->NextButton()) || Press(&complete->ClaimButton()) ? Outcome::Acted : Outcome::Stuck;
    }
    if (auto* over = ui.GetPage<UIGameOver>(); over != nullptr && over->isPageDisplayed) {
        if (PressForReward(&over->ReviveButton())) {
            _reviving = true;
            return Outcome::Acted;
        }
        if (LivesManager::Lives() > 0) {
            return Press(&over->ReplayButton()) ? Outcome::Acted : Outcome::Stuck;
        }
        WaitForLife();
        return Outcome::Acted;
    }
    return Outcome::Stuck;
}

}  // namespace simmer
