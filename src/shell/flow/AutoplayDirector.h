#pragma once
// --autoplay through the real screens: the board bot plays each level, and this presses what a
// player would press around it: play on the main menu, on from the complete screen, replay (or a
// revive by ad when asked) on the game-over screen. Without lives in a run on the fake clock it
// jumps the clock to the next refill and says so.
#include <cstdio>
#include <memory>
#include <string_view>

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

    bool Press(UIElement* element);
    bool Pressable(const UIElement* element) const;
    void WaitForLife();
};

}  // namespace simmer
