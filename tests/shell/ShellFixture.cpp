/*
 * Sets up and tears down the world the shell tests run in, and moves its time forward. The
 * constructor opens a data folder in a fresh temporary directory, points the service table at its
 * own members, publishes the table and only then begins a run. EndRun followed by BeginRun acts as
 * a restart, because the folder and the in-memory preferences outlive the run.
 */
#include "ShellFixture.h"

#include <cstdlib>

#include "save/PrefsSettings.h"
#include "save/SaveController.h"

namespace simmer::test {

namespace {

DateTime StartClock() {
    CivilTime c;
    c.year = 2026;
    c.month = 3;
    c.day = 2;
    c.hour = 10;
    return DateTime::FromCivil(c, DateTimeKind::Local, DateTime::TicksPerHour);
}

std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "simmer-shell-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    // mkdtemp fills in the six X characters in place and creates the directory; a null result
    // becomes an empty path.
    return made != nullptr ? std::string(made) : std::string();
}

}  // namespace

ShellWorld::ShellWorld() : clock(StartClock()), _dir(MakeTempDir()) {
    std::string error;
    dataFolder = DataFolder::Open(_dir, error);
    assets = std::make_unique<AssetFolder>(SIMMER_SOURCE_ASSETS_DIR);
    if (const auto text = assets->ReadText("settings.json")) {
        settings.LoadFromText(*text);
    }
    audio = std::make_unique<SilentAudioDevice>(*assets, &time);

    services.time = &time;
    services.clock = &clock;
    services.random = &random;
    services.mainThread = &mainThread;
    services.settings = &settings;
    services.prefs = &prefs;
    services.dataFolder = dataFolder.get();
    services.assets = assets.get();
    services.audio = audio.get();
    services.vibrator = &vibrator;
    services.urlOpener = &urlOpener;
    services.tweens = &tweens;
    services.routines = &routines;
    services.updates = &updates;
    SetServices(&services);
    BeginRun();
}

ShellWorld::~ShellWorld() {
    // Routines and tweens stop while the save systems and the service table still exist; the table
    // pointer is cleared before the members it refers to are destroyed.
    routines.StopAll();
    tweens.StopAll();
    SaveController::Shutdown();
    PrefsSettings::Shutdown();
    SetServices(nullptr);
    std::error_code ec;
    // The error_code overload reports a failed removal through ec, so it does not throw out of the
    // destructor.
    std::filesystem::remove_all(_dir, ec);
}

void ShellWorld::Step(double seconds) {
    // Rounds to the nearest whole frame: Step(0.1) runs 6 frames, and less than half a frame runs
    // none.
    const int frames = static_cast<int>(seconds / FrameSeconds + 0.5);
    for (int i = 0; i < frames; ++i) {
        time.Advance(FrameSeconds);
        clock.Advance(FrameSeconds);
        mainThread.Drain();
        updates.onUpdate.Raise(time.deltaTime);
        routines.Update(time.deltaTime, time.unscaledDeltaTime);
        tweens.Update(time.deltaTime, time.unscaledDeltaTime);
        updates.onLateUpdate.Raise(time.deltaTime);
    }
}

void ShellWorld::EndRun() {
    SaveController::OnApplicationQuit();
    routines.StopAll();
    tweens.StopAll();
    SaveController::Shutdown();
    PrefsSettings::Shutdown();
}

void ShellWorld::BeginRun() {
    SaveController::Initialise(false);
    PrefsSettings::Initialise();
}

}  // namespace simmer::test
