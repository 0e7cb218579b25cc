#pragma once
// A small running world for the ad and remote-configuration tests: memory preferences, a record
// store on a scratch folder, a fake wall clock that follows game time, scripted HTTP, the routine
// runner and the per-frame fan-out, installed as the running services.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Services.h"
#include "platform/core/Settings.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/services/FakeUrlOpener.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/MemoryPreferences.h"
#include "save/SaveController.h"
#include "utilities/DateTime.h"
#include "utilities/GameTime.h"
#include "utilities/MainThreadQueue.h"
#include "utilities/Random.h"
#include "utilities/Routine.h"
#include "utilities/UpdateFanout.h"

namespace simmer::testing {

// 2026-03-02 10:00:00 at +01:00.
inline DateTime WorldClockStart() {
    return DateTime::FromCivil({2026, 3, 2, 10, 0, 0, 0}, DateTimeKind::Local, DateTime::TicksPerHour);
}

class MobileToolsWorld {
public:
    MobileToolsWorld() : clock(WorldClockStart()), http(mainThread) {
        std::string pattern = (std::filesystem::temp_directory_path() / "simmer-mobiletools-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        dir = pattern;
        std::string error;
        folder = DataFolder::Open(dir, error);
        if (!folder) {
            ADD_FAILURE() << error;
            std::abort();
        }
        services.time = &time;
        services.clock = &clock;
        services.random = &random;
        services.mainThread = &mainThread;
        services.settings = &settings;
        services.prefs = &prefs;
        services.dataFolder = folder.get();
        services.http = &http;
        services.urlOpener = &urlOpener;
        services.routines = &routines;
        services.updates = &updates;
        SetServices(&services);
    }
    ~MobileToolsWorld() {
        routines.StopAll();
        SaveController::Shutdown();
        SetServices(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    MobileToolsWorld(const MobileToolsWorld&) = delete;
    MobileToolsWorld& operator=(const MobileToolsWorld&) = delete;

    // One frame in the application's order: the queue, updates, then routines.
    void Frame(float seconds) {
        time.Advance(seconds);
        clock.Advance(seconds);
        mainThread.Drain();
        updates.onUpdate.Raise(time.deltaTime);
        routines.Update(time.deltaTime, time.unscaledDeltaTime);
    }
    // Whole frames of `step` seconds until `seconds` have passed.
    void Run(double seconds, float step = 0.1f) {
        for (double done = 0.0; done + 1e-6 < seconds; done += step) {
            Frame(step);
        }
    }

    std::string dir;
    std::unique_ptr<DataFolder> folder;
    MemoryPreferences prefs;
    FakeWallClock clock;
    GameTime time;
    Random random{7};
    MainThreadQueue mainThread;
    Settings settings;
    FakeHttpClient http;
    FakeUrlOpener urlOpener;
    RoutineRunner routines;
    UpdateFanout updates;
    PlatformServices services;
};

}  // namespace simmer::testing
