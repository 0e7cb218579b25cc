#pragma once
// --autoplay through the real screens: the board bot plays each level, and this presses what a
// player would press around it: play on the main menu, on from the complete screen, replay on the
// game-over screen, and the close button of an ad page. Rewarded ads are watched only when asked
// (--autoplay-ads): a revive on the game-over screen and the doubled reward on the complete screen,
// each while an ad is loaded, closed once the reward came. Without lives in a run on the fake clock
// it jumps the clock to the next refill and says so.
#include <cstdio>
#include <memory>
#include <string_view>

#include "utilities/Event.h"

namespace simmer {

class Application;
class AutoplayBot;
class GameScene;
class UIElement;

class AutoplayDirector {
public:
    static constexpr std::string_view WaitingMessage = "waiting for a life";
    static constexpr int FramesBetweenPresses = 10;

    AutoplayDirector(Application& app, GameScene& scene, int levels, bool watchAds, std::FILE* out = stdout);
    ~AutoplayDirector();

    // Once per frame, after the frame's updates.
    void Step();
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
    SubscriptionBag _subscriptions;

    bool Press(UIElement* element);
    bool PressForReward(UIElement* element);
    // True while an ad page covers the screen (it is then closed when it may be).
    bool HandleAdPage();
    bool Pressable(const UIElement* element) const;
    void WaitForLife();
};

}  // namespace simmer
