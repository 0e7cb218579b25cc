#pragma once
// A small world for the save tests: memory preferences, a data folder on a fresh temporary
// directory, a fake wall clock, a routine runner and the encryption settings, installed as the
// running services.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Services.h"
#include "platform/core/Settings.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/MemoryPreferences.h"
#include "save/ISaveObject.h"
#include "save/RecordJson.h"
#include "save/SaveController.h"
#include "utilities/DateTime.h"
#include "utilities/Routine.h"

namespace simmer::testing {

inline constexpr std::string_view TestPassword = "1234567890123456";
inline constexpr std::string_view TestSalt = "0102030405060708";

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "simmer-save-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        _path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return _path; }
    std::string operator/(std::string_view name) const { return _path + "/" + std::string(name); }

private:
    std::string _path;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

inline void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// 2024-05-01 13:45:10 at +02:00.
inline DateTime TestClockStart() {
    return DateTime::FromCivil({2024, 5, 1, 13, 45, 10, 0}, DateTimeKind::Local, 2 * DateTime::TicksPerHour);
}

class SaveWorld {
public:
    SaveWorld() : clock(TestClockStart()) {
        std::string error;
        folder = DataFolder::Open(dir.Path(), error);
        if (!folder) {
            ADD_FAILURE() << error;
            std::abort();
        }
        settings.Set("encryptionPassword", std::string(TestPassword));
        settings.Set("encryptionSalt", std::string(TestSalt));
        services.time = &time;
        services.clock = &clock;
        services.mainThread = &mainThread;
        services.settings = &settings;
        services.prefs = &prefs;
        services.dataFolder = folder.get();
        services.routines = &routines;
        SetServices(&services);
    }
    ~SaveWorld() {
        SaveController::Shutdown();
        SetServices(nullptr);
    }
    SaveWorld(const SaveWorld&) = delete;
    SaveWorld& operator=(const SaveWorld&) = delete;

    // Ends this run of the store (every write on disk) and loads it again from the file.
    void Restart(bool autoSave = false) {
        SaveController::Shutdown();
        SaveController::Initialise(autoSave);
    }
    // Advances game and real time by whole frames of `step` seconds.
    void Run(double seconds, float step = 0.5f) {
        for (double done = 0.0; done + 1e-9 < seconds; done += step) {
            time.Advance(step);
            clock.Advance(step);
            routines.Update(time.deltaTime, time.unscaledDeltaTime);
        }
    }
    std::string SaveFilePath() const { return dir / SaveController::FileName; }
    bool SaveFileExists() const { return std::filesystem::exists(SaveFilePath()); }

    ScratchDir dir;
    std::unique_ptr<DataFolder> folder;
    MemoryPreferences prefs;
    FakeWallClock clock;
    GameTime time;
    MainThreadQueue mainThread;
    Settings settings;
    RoutineRunner routines;
    PlatformServices services;
};

// Records shaped like the game's own ("-1 means never set" amounts, a run-time date flushed into a
// 64-bit field).
struct TestAmountSave : ISaveObject {
    std::int32_t amount = -1;
};
SIMMER_RECORD(TestAmountSave, amount)

struct TestLevelSave : ISaveObject {
    std::int32_t MaxReachedLevelIndex = 0;
    bool IsPlayingRandomLevel = false;
    std::int32_t LastPlayerLevelIndex = 0;
};
SIMMER_RECORD(TestLevelSave, MaxReachedLevelIndex, IsPlayingRandomLevel, LastPlayerLevelIndex)

struct TestLivesSave : ISaveObject {
    std::int32_t livesCount = 5;
    std::int64_t dateBinary = 0;
    // Run-time only; Flush copies it into the persisted field.
    std::int64_t dateTicks = 0;
    int flushCount = 0;
    void Flush() override {
        dateBinary = dateTicks;
        ++flushCount;
    }
};
SIMMER_RECORD(TestLivesSave, livesCount, dateBinary)

}  // namespace simmer::testing
