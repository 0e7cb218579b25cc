#pragma once
// Boots the whole game in-process for end-to-end tests: a temporary data folder, a fake wall clock,
// a seeded random source, silent audio, scripted HTTP and an offscreen renderer. Advance exact
// frames or seconds, tap by position, UI name or tile, jump the clock, take screenshots and restart
// on the same data folder.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/Application.h"

namespace simmer {

class GameObject;

class GameHarness {
public:
    struct Options {
        std::uint64_t seed = 1;
        // Local start time of the fake clock; default 2026-03-02 10:00:00 +01:00.
        std::optional<DateTime> clockStart;
        std::vector<std::pair<std::string, std::string>> settings;
        // The game to boot; default: the binary's own game.
        std::function<std::unique_ptr<IGame>()> game;
        std::function<void(PlatformServices&)> customizeServices;
        int width = 540;
        int height = 960;
        // --autoplay N (and --autoplay-ads): the built-in player plays N levels, then asks to quit.
        int autoplayLevels = -1;
        bool autoplayAds = false;
        // Lets the loading screen close as soon as the game is ready (--no-loading-minimum).
        bool skipLoadingMinimum = false;
        // Every frame is drawn as a window draws it (a still one is left undrawn); with
        // checkStillFrames a still frame is drawn too and compared (Application::StaleFrames).
        bool drawEveryFrame = false;
        bool checkStillFrames = false;
    };

    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Starts the game; false with the reason in LastError().
    bool Boot();
    // Quits and boots again on the same data folder (and the clock where it stood).
    bool Restart();
    void Shutdown();

    Application& App() { return *_app; }
    PlatformServices& Services() { return _app->GetServices(); }
    const std::string& DataDir() const { return _dataDir; }
    const std::string& LastError() const { return _error; }

    void Frames(int count);
    void Seconds(double seconds);
    bool Tap(Vec2 reference);
    bool TapUI(const std::string& name);
    bool TapTile(int x, int y, int layer);
    // Taps the world point under the object's position.
    bool TapObject(const GameObject& object);
    void JumpClock(double seconds);
    bool Screenshot(const std::string& path);
    // Runs script text against the running game (restart lines restart it).
    bool RunScript(const std::string& text);

    static DateTime DefaultClockStart();

private:
    Options _options;
    std::string _dataDir;
    std::unique_ptr<Application> _app;
    std::string _error;
    std::optional<DateTime> _clockAtShutdown;
};

}  // namespace simmer
