// Costs of the save store on the main thread: the snapshot a write takes (the file itself is
// written on the worker), the 30-second check when nothing changed, loading the file, and reading
// an encrypted value once its key is derived.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Services.h"
#include "platform/core/Settings.h"
#include "platform/crypto/AesCipher.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/storage/SqlitePreferences.h"
#include "save/EncryptionManager.h"
#include "save/PreferenceRecord.h"
#include "save/RecordJson.h"
#include "save/SaveController.h"
#include "save/SaveFile.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

// Shaped like the game's records: level progress, lives, currencies, power-ups, a tutorial.
struct BenchLevelSave : ISaveObject {
    std::int32_t MaxReachedLevelIndex = 41, RealLevelIndex = 41, RandomLevelsPlayed = 3, DisplayLevelIndex = 41;
    bool IsPlayingRandomLevel = false;
    std::int32_t LastPlayerLevelIndex = 40;
};
SIMMER_RECORD(BenchLevelSave, MaxReachedLevelIndex, RealLevelIndex, RandomLevelsPlayed, DisplayLevelIndex,
              IsPlayingRandomLevel, LastPlayerLevelIndex)

struct BenchLivesSave : ISaveObject {
    std::int32_t livesCount = 4;
    bool infiniteLives = false;
    std::int64_t dateBinary = 0;
    bool firstTime = false;
    std::int64_t date = 638'501'607'100'000'000;
    void Flush() override { dateBinary = date; }
};
SIMMER_RECORD(BenchLivesSave, livesCount, infiniteLives, dateBinary, firstTime)

struct BenchAmountSave : ISaveObject {
    std::int32_t amount = 1250;
};
SIMMER_RECORD(BenchAmountSave, amount)

class BenchWorld {
public:
    BenchWorld() : clock(DateTime::FromCivil({2024, 5, 1, 13, 45, 10}, DateTimeKind::Local, DateTime::TicksPerHour)) {
        Log::SetMinLevel(LogLevel::Error);
        std::string pattern = (std::filesystem::temp_directory_path() / "simmer-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path = pattern;
        std::string error;
        folder = DataFolder::Open(path, error);
        settings.Set("encryptionPassword", "1234567890123456");
        settings.Set("encryptionSalt", "0102030405060708");
        services.clock = &clock;
        services.prefs = &prefs;
        services.dataFolder = folder.get();
        services.settings = &settings;
        SetServices(&services);
    }
    ~BenchWorld() {
        SaveController::Shutdown();
        SetServices(nullptr);
        folder.reset();
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        Log::SetMinLevel(LogLevel::Info);
    }

    // The game's eleven records, all live.
    void RequestGameRecords() {
        SaveController::GetSaveObject<BenchLevelSave>("level");
        SaveController::GetSaveObject<BenchLivesSave>("Lives");
        for (const char* name : {"currency:0", "currency:1", "powerUp_Undo", "powerUp_Shuffle", "powerUp_Hint",
                                 "powerUp_ExtraSlot", "TUTORIAL:FirstLevel", "Free Cash Timer", "Free Money Timer"}) {
            SaveController::GetSaveObject<BenchAmountSave>(name);
        }
    }

    std::string path;
    std::unique_ptr<DataFolder> folder;
    FakeWallClock clock;
    MemoryPreferences prefs;
    Settings settings;
    PlatformServices services;
};

// Main-thread cost of one write: flush and serialize every live record, copy the snapshot, hand it
// to the worker.
void BM_SaveSnapshot(benchmark::State& state) {
    BenchWorld world;
    SaveController::Initialise(false);
    world.RequestGameRecords();
    // Extra live records beyond the game's eleven, to show how the cost grows.
    for (int i = 0; i < state.range(0); ++i) {
        SaveController::GetSaveObject<BenchAmountSave>("extra:" + std::to_string(i));
    }
    auto* coins = SaveController::GetSaveObject<BenchAmountSave>("currency:0");
    for (auto _ : state) {
        ++coins->amount;
        SaveController::Save(false);
    }
    state.counters["liveRecords"] = static_cast<double>(11 + state.range(0));
}
BENCHMARK(BM_SaveSnapshot)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

// The 30-second routine when nothing changed: every live record is serialized and compared, no
// snapshot is taken.
void BM_SaveWhenNothingChanged(benchmark::State& state) {
    BenchWorld world;
    SaveController::Initialise(false);
    world.RequestGameRecords();
    SaveController::Save(true);
    for (auto _ : state) {
        SaveController::Save(false);
    }
}
BENCHMARK(BM_SaveWhenNothingChanged)->Unit(benchmark::kMicrosecond);

// Start-up: reading and decoding the file (records are parsed later, on request).
void BM_LoadStore(benchmark::State& state) {
    BenchWorld world;
    SaveController::Initialise(false);
    world.RequestGameRecords();
    SaveController::Save(true);
    SaveController::Shutdown();
    for (auto _ : state) {
        SaveController::Initialise(false);
        world.RequestGameRecords();
        SaveController::Shutdown();
    }
}
BENCHMARK(BM_LoadStore)->Unit(benchmark::kMicrosecond);

// Reading an encrypted integer with the key already derived, against deriving it each time (what
// a start-up reading a dozen values would pay without the cache).
void BM_EncryptedLoadInt(benchmark::State& state) {
    BenchWorld world;
    EncryptionManager::SaveInt("currentXP", 1234);
    for (auto _ : state) {
        benchmark::DoNotOptimize(EncryptionManager::LoadInt("currentXP"));
    }
}
BENCHMARK(BM_EncryptedLoadInt)->Unit(benchmark::kMicrosecond);

void BM_DeriveKey(benchmark::State& state) {
    const std::uint8_t salt[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (auto _ : state) {
        benchmark::DoNotOptimize(AesCipher::Derive("1234567890123456", salt, EncryptionManager::Iterations));
    }
}
BENCHMARK(BM_DeriveKey)->Unit(benchmark::kMicrosecond);

// A preference record shaped like the larger ones the features keep (a leaderboard week).
struct BenchPreferenceFile {
    std::string weekStart = "2026-03-02T00:00:00.0000000+01:00";
    std::int32_t score = 37, rank = 12, lastRewardedWeek = 9;
    std::vector<std::int32_t> botScores = std::vector<std::int32_t>(30, 41);
    std::vector<std::string> botNames = std::vector<std::string>(30, "Chef Marguerite");
};
SIMMER_RECORD(BenchPreferenceFile, weekStart, score, rank, lastRewardedWeek, botScores, botNames)

// Main-thread cost of a preference-record save into the desktop store: the JSON text and the map
// write, and with Arg(1) the flush the flushing owners ask for, which hands the change to the
// store's writer thread (BM_PreferenceCommit is what that thread then spends).
void BM_PreferenceRecordSave(benchmark::State& state) {
    BenchWorld world;
    SqlitePreferences prefs((std::filesystem::path(world.path) / SqlitePreferences::FileName).string());
    if (!prefs.Open()) {
        state.SkipWithError("the preferences database did not open");
        return;
    }
    world.services.prefs = &prefs;
    const bool flush = state.range(0) != 0;
    BenchPreferenceFile file;
    for (auto _ : state) {
        ++file.score;
        PreferenceRecord::Save("LeaderboardSave", file, flush);
    }
    prefs.WaitForBackgroundWrites();
    if (PreferenceRecord::Load<BenchPreferenceFile>("LeaderboardSave").score != file.score ||
        (flush && prefs.HasUnflushedChanges())) {
        state.SkipWithError("the saved record did not read back or did not reach the file");
    }
    world.services.prefs = &world.prefs;
}
BENCHMARK(BM_PreferenceRecordSave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The committed transaction of one changed record, waited for: what the writer thread spends per
// request, and what a quit or a focus loss waits for.
void BM_PreferenceCommit(benchmark::State& state) {
    BenchWorld world;
    SqlitePreferences prefs((std::filesystem::path(world.path) / SqlitePreferences::FileName).string());
    if (!prefs.Open()) {
        state.SkipWithError("the preferences database did not open");
        return;
    }
    world.services.prefs = &prefs;
    BenchPreferenceFile file;
    for (auto _ : state) {
        ++file.score;
        PreferenceRecord::Save("LeaderboardSave", file, false);
        benchmark::DoNotOptimize(prefs.Flush());
    }
    world.services.prefs = &world.prefs;
}
BENCHMARK(BM_PreferenceCommit)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace simmer

BENCHMARK_MAIN();
