#pragma once
// A small world for the economy tests: the services the shell controllers use (fake wall clock,
// memory preferences, a temporary data folder for the record store, the real assets, silent audio,
// a recording vibrator, tweens and routines) and a frame step that moves game time and the clock
// together. Restart() ends a run the way quitting does and loads the record store again from the
// same folder.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Clock.h"
#include "platform/core/Services.h"
#include "platform/core/Settings.h"
#include "platform/services/FakeUrlOpener.h"
#include "platform/services/FakeVibrator.h"
#include "platform/storage/AssetFolder.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/MemoryPreferences.h"
#include "utilities/GameTime.h"
#include "utilities/MainThreadQueue.h"
#include "utilities/Random.h"
#include "utilities/Routine.h"
#include "utilities/Tween.h"
#include "utilities/UpdateFanout.h"

namespace simmer::test {

class ShellWorld {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    ShellWorld();
    ~ShellWorld();
    ShellWorld(const ShellWorld&) = delete;
    ShellWorld& operator=(const ShellWorld&) = delete;

    // Runs frames of game time; the wall clock follows.
    void Step(double seconds);
    // Writes the record store as quitting does and forgets it; then loads it again.
    void EndRun();
    void BeginRun();

    // Moves only the wall clock (the game was closed, or the user changed the date).
    void JumpClock(double seconds) { clock.Advance(seconds); }

    GameTime time;
    FakeWallClock clock;
    Random random{7};
    MainThreadQueue mainThread;
    Settings settings;
    MemoryPreferences prefs;
    std::unique_ptr<DataFolder> dataFolder;
    std::unique_ptr<AssetFolder> assets;
    std::unique_ptr<SilentAudioDevice> audio;
    FakeVibrator vibrator;
    FakeUrlOpener urlOpener;
    TweenEngine tweens;
    RoutineRunner routines;
    UpdateFanout updates;
    PlatformServices services;

private:
    std::string _dir;
};

}  // namespace simmer::test
