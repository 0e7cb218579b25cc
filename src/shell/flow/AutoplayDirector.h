#pragma once
// --autoplay through the real screens: the board bot plays each level, and this presses what a
// player would press around it: play on the main menu, on from the complete screen, replay on the
// game-over screen, and the close button of an ad page. Rewarded ads are watched only when asked
// (--autoplay-ads): a revive on the game-over screen and the doubled reward on the complete screen,
// each while an ad is loaded, closed once the reward came. Without lives in a run on the fake clock
// it jumps the clock to the next refill and says so. Anything else in the way for two seconds (the
// rating prompt, a tutorial's step, a popup it does not know) gets the buttons of the top-most canvas pressed in turn, its
// close button first.
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <map>
#include <memory>
#include <string_view>

#include "utilities/Event.h"

namespace simmer {

class Application;
class AutoplayBot;
class GameScene;
class Canvas;
class UIElement;

class AutoplayDirector {
public:
    static constexpr std::string_view WaitingMessage = "waiting for a life";
    static constexpr int FramesBetweenPresses = 10;
    static constexpr int IdleStepsBeforeUnstick = 120;

    AutoplayDirector(Application& app, GameScene& scene, int levels, bool watchAds, std::FILE* out = stdout);
    ~AutoplayDirector();

    // Once per frame, after the frame's updates.
    void Step();

    // Something the game waits for on the wall clock (a meal in the oven ...): the seconds until it
    // is due, nullopt while nothing is pending. With nothing else to do, a run on the fake clock
    // jumps there instead of running every frame of the wait. The modules above the shell add
    // theirs as they start; the game's stop clears them.
    using WallClockWait = std::function<std::optional<double>()>;
    static void AddWallClockWait(std::string what, WallClockWait secondsLeft);
    static void ClearWallClockWaits();
    bool Finished() const;

private:
    Application& _app;
    GameScene& _scene;
    int _levels;
    bool _watchAds;
    std::FILE* _out;
    std::unique_ptr<AutoplayBot> _bot;
    int _cooldown = 0;
    // A rewarded ad was asked for; its page closes only after the reward.
    bool _rewardDue = false;
    bool _rewardEarned = false;
    // The revive button was pressed; the bot plays on once the level is back.
    bool _reviving = false;
    // Steps in a row in which nothing was pressed or tapped; past a limit an unknown popup or a
    // tutorial is in the way and its top-most button is pressed.
    int _idleSteps = 0;
    int _lastTaps = -1;
    // Presses so far on each canvas that was in the way, so each of its buttons gets its turn.
    std::map<const Canvas*, int> _unsticks;
    SubscriptionBag _subscriptions;

    bool Press(UIElement* element);
    bool PressForReward(UIElement* element);
    // True while an ad page covers the screen (it is then closed when it may be).
    bool HandleAdPage();
    bool Pressable(const UIElement* element) const;
    void WaitForLife();
    void Unstick();
    // True when the clock was jumped to the nearest wall-clock wait.
    bool JumpToNextWait();
    // What a step came to: a press, a wait that ends by itself, or nothing it knows to do.
    enum class Outcome { Acted, Waiting, Stuck };
    Outcome DoStep();
    // A button that would show a rewarded ad, in a run that watches none.
    bool WatchesAd(const UIElement* element) const;
};

}  // namespace simmer
