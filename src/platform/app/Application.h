#pragma once
// One run of the game: makes the platform services, runs the frame loop (input, main-thread queue,
// fixed steps, updates, routines and tweens, late updates, drawing) and hosts the game on top. The
// binary, the script runner and the test harness all drive this same object.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/AppConfig.h"
#include "platform/app/Script.h"
#include "platform/core/Input.h"
#include "platform/core/Services.h"
#include "platform/core/Settings.h"
#include "utilities/Log.h"

namespace simmer {

class Application;
class Scene;
class Camera;
class UIRoot;
class IRenderer;
class FakeWallClock;
struct DrawStamp;

// The game that runs on the platform. Start builds its scenes and controllers; Stop runs before
// the services go away.
class IGame {
public:
    virtual ~IGame() = default;
    virtual bool Start(Application& app, std::string& error) = 0;
    virtual void Stop() {}
    // After the frame's updates (bots, per-frame checks of the game).
    virtual void AfterFrame() {}
    // Taps the board tile at column x, row y of a layer; false with the reason when there is none.
    virtual bool TapTile(int x, int y, int layer, std::string& error) {
        (void)x, (void)y, (void)layer;
        error = "there is no board on screen";
        return false;
    }
    // The board, the dock and the effects as JSON text; false with the reason when there is none.
    virtual bool DescribeBoard(std::string& json, std::string& error) {
        (void)json;
        error = "there is no board on screen";
        return false;
    }
    // Colour behind everything.
    virtual Color ClearColor() const { return Color::Hex(0xFFF4E0); }
    // True once the player can act: the first screen is up and takes taps.
    virtual bool TakesInput() const { return false; }
};

class Application final : public IScriptTarget {
public:
    static constexpr float HeadlessFrameSeconds = 1.0f / 60.0f;

    explicit Application(AppConfig config);
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Makes the services and starts the game; false with a clear message on any failure.
    bool Start(std::unique_ptr<IGame> game, std::string& error);
    // Runs until quit (window) or until the frame limit, the script or the game ends it. Returns
    // the process exit code.
    int Run();
    // One frame of `seconds` real time (the headless loop passes exactly 1/60).
    void Frame(float seconds);
    // Stops the game, writes what must be written and releases the services. Idempotent.
    void Shutdown();

    void RequestQuit() { _quitRequested = true; }
    // SIGTERM and SIGINT end the run at the next frame like a quit (the same writes); the process
    // then exits with 128 + the signal.
    static void InstallStopSignals();
    // The stop signal that arrived, or 0.
    static int StopSignal();
    // Frames per second the window loop aims for (0 leaves pacing to vsync); headless runs ignore it.
    void SetTargetFrameRate(int rate);
    int TargetFrameRate() const;
    bool QuitRequested() const { return _quitRequested; }
    // Set when a script asked for a restart; the driver then starts a new Application.
    bool RestartRequested() const { return _restartRequested; }

    // ---- what the game and tests reach ----
    const AppConfig& Config() const { return _config; }
    PlatformServices& GetServices() { return _services; }
    Settings& GetSettings() { return _settings; }
    Scene& World();
    UIRoot& UI();
    // The world camera; its viewport follows the letterboxed output, the game sets the rest.
    Camera& WorldCamera();
    // The renderer (offscreen in headless runs).
    IRenderer& Renderer();
    IGame* Game() { return _game.get(); }
    // The fake wall clock of headless and test runs; null with the real clock.
    FakeWallClock* FakeClock() { return _fakeClock; }
    std::int64_t FrameCount() const;

    // Queues pointer events for the next frame, in output pixels.
    void InjectPointer(const PointerEvent& event) { _injected.push_back(event); }
    void InjectText(const std::vector<unsigned>& codePoints, const std::vector<int>& keys);
    // The reference canvas, shaped like the output: 1080 wide on phones, 1920 tall on tablets.
    Vec2 ReferenceSize() const;
    // Converts a reference-canvas point to output pixels.
    Vec2 ReferenceToPixels(Vec2 reference) const;

    // Frames drawn and presented, and frames left undrawn because nothing on screen changed.
    long long DrawnFrames() const;
    long long StillFrames() const;
    // With checkStillFrames: still frames whose pixels differed from the last drawn frame.
    long long StaleFrames() const;

    // Renders the current state now and writes it as PNG.
    bool SaveScreenshot(const std::string& path, std::string& error);

    // ---- IScriptTarget ----
    bool RunFrames(int count, std::string& error) override;
    bool RunSeconds(double seconds, std::string& error) override;
    bool TapReference(double x, double y, std::string& error) override;
    bool TapUI(const std::string& name, std::string& error) override;
    bool TapTile(int x, int y, int layer, std::string& error) override;
    bool JumpClock(double seconds, std::string& error) override;
    bool Screenshot(const std::string& path, std::string& error) override;
    bool DumpBoard(const std::string& path, std::string& error) override;
    bool Focus(bool focused, std::string& error) override;
    bool Extension(const std::vector<std::string>& words, std::string& error) override;
    bool StopRequested() const override { return StopSignal() != 0; }

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    AppConfig _config;
    PlatformServices _services;
    Settings _settings;
    std::unique_ptr<IGame> _game;
    FakeWallClock* _fakeClock = nullptr;
    std::vector<PointerEvent> _injected;
    std::vector<unsigned> _injectedText;
    std::vector<int> _injectedKeys;
    int _injectedFocus = -1;  // 0 lost, 1 gained
    bool _started = false;
    bool _shutDown = false;
    bool _quitRequested = false;
    bool _restartRequested = false;
    float _fixedAccumulator = 0.0f;
    std::FILE* _marks = nullptr;
    // --record: the session's input as a script.
    std::FILE* _record = nullptr;
    double _recordedUntil = 0.0;  // game time of the last recorded line
    std::vector<Vec2> _recordPresses;  // where each pointer went down, reference units
    bool _markedFirstFrame = false;
    bool _markedInputReady = false;

    bool MakeServices(std::string& error);
    void Render();
    // Draws the frame unless it would show what the last drawn frame shows.
    void RenderIfChanged();
    // Adds to `stamp` what the world layer draws; false when it cannot tell.
    bool StampWorld(DrawStamp& stamp);
    void PollInput(AppEvents& events);
    void WriteMarks();
    void Record(const AppEvents& events);
};

}  // namespace simmer
