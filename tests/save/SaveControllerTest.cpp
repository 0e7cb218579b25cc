/*
 * Takes the save store from loading to files on disk, through the static SaveController. A test
 * builds a SaveWorld, may put a file in place, calls Initialise, changes live records through the
 * pointers it is given and calls Save. Writes can run on another thread, so a test waits for them
 * before it looks at the file. ReadStore, StoredJson and WriteStore go round the controller and
 * work on the file itself, where a record is found by the hash of its name. SaveWorld's destructor
 * shuts the controller down, which keeps its static state from leaking into the next test.
 */
#include "save/SaveController.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SaveTestSupport.h"
#include "save/DefaultSaveWrapper.h"
#include "save/SaveFile.h"
#include "utilities/Log.h"

namespace simmer::testing {
namespace {

constexpr std::string_view Saved = "[Save Controller]: Game is saved!";

// The records the file holds, decoded, by name.
GlobalSave ReadStore(const SaveWorld& world) {
    // Without this wait the read could find the previous file, or none, while a write is still
    // under way.
    SaveController::WaitForPendingWrites();
    GlobalSave save;
    std::string error;
    // A fatal ASSERT cannot be used in a function that returns a value, so after a failed decode
    // the caller still gets a save, holding whatever Decode left in it.
    EXPECT_TRUE(SaveFile::Decode(ReadBytes(world.SaveFilePath()), save, error)) << error;
    return save;
}

// Compares hashes, since the file holds no names. An empty result means that no record has this
// name's hash.
std::string StoredJson(const GlobalSave& save, std::string_view name) {
    for (const auto& record : save.saveObjects) {
        if (record.hash == SaveNameHash(name)) {
            return record.json;
        }
    }
    return {};
}

// Call this before Initialise, which is when the file is read. It leaves the last-exit time at its
// default.
void WriteStore(const SaveWorld& world, const std::vector<std::pair<std::string, std::string>>& records) {
    GlobalSave save;
    for (const auto& [name, json] : records) {
        save.saveObjects.push_back({SaveNameHash(name), json});
    }
    WriteBytes(world.SaveFilePath(), SaveFile::Encode(save));
}

TEST(SaveController, FirstRunGivesDefaultsAndWritesNothingUntilSomethingChanges) {
    SaveWorld world;
    ScopedLogCapture log;
    // False leaves out the automatic write loop, so the test alone decides when a write may
    // happen.
    SaveController::Initialise(false);

    ASSERT_TRUE(SaveController::IsSaveLoaded());
    EXPECT_EQ(log.Count("[Save Controller]: Save is loaded!"), 1);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error) + log.CountAtLevel(LogLevel::Warning), 0);

    for (const char* name : {"currency:0", "currency:1", "powerUp_Hint", "powerUp_Undo"}) {
        auto* record = SaveController::GetSaveObject<TestAmountSave>(name);
        ASSERT_NE(record, nullptr) << name;
        EXPECT_EQ(record->amount, -1) << name;
    }
    // The four requests above created records, but a record that holds nothing except its defaults
    // does not count as a change.
    SaveController::Save(false);
    SaveController::WaitForPendingWrites();
    EXPECT_EQ(log.Count(Saved), 0);
    EXPECT_FALSE(world.SaveFileExists());
}

TEST(SaveController, SameNameGivesTheSameLiveObjectAndItsChangeReachesTheNextRun) {
    SaveWorld world;
    SaveController::Initialise(false);
    auto* first = SaveController::GetSaveObject<TestLevelSave>("level");
    auto* second = SaveController::GetSaveObject<TestLevelSave>("level");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);

    first->MaxReachedLevelIndex = 12;
    first->IsPlayingRandomLevel = true;
    SaveController::Save(false);
    // The restart ends the store that owned this record, so the pointers taken above are not used
    // again and the record is requested anew.
    world.Restart();

    auto* restored = SaveController::GetSaveObject<TestLevelSave>("level");
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->MaxReachedLevelIndex, 12);
    EXPECT_TRUE(restored->IsPlayingRandomLevel);
    EXPECT_EQ(StoredJson(ReadStore(world), "level"),
              R"({"MaxReachedLevelIndex":12,"IsPlayingRandomLevel":true,"LastPlayerLevelIndex":0})");
}

TEST(SaveController, RecordNeverRequestedKeepsItsStoredJsonThroughManyWrites) {
    SaveWorld world;
    // "extra" is not a field of TestLivesSave. Decoding the record and writing it back would drop
    // that key, so finding it later proves that the stored text was carried over as it was.
    WriteStore(world, {{"Lives", R"({"livesCount":2,"dateBinary":99,"extra":"kept as stored"})"},
                       {"level", R"({"MaxReachedLevelIndex":3})"}});
    SaveController::Initialise(false);
    auto* level = SaveController::GetSaveObject<TestLevelSave>("level");
    ASSERT_NE(level, nullptr);
    for (int i = 0; i < 5; ++i) {
        level->MaxReachedLevelIndex = 4 + i;
        // Forced writes (i = 0, 2, 4) alternate with unforced ones, as both have to carry the
        // untouched record along. The level ends at 4 + 4 = 8.
        SaveController::Save(i % 2 == 0);
        SaveController::WaitForPendingWrites();
    }
    world.Restart();
    // The file is read before "Lives" is requested for the first time below, while its record is
    // still raw text.
    const GlobalSave stored = ReadStore(world);
    EXPECT_EQ(StoredJson(stored, "Lives"), R"({"livesCount":2,"dateBinary":99,"extra":"kept as stored"})");
    EXPECT_EQ(SaveController::GetSaveObject<TestLevelSave>("level")->MaxReachedLevelIndex, 8);
    auto* lives = SaveController::GetSaveObject<TestLivesSave>("Lives");
    ASSERT_NE(lives, nullptr);
    EXPECT_EQ(lives->livesCount, 2);
    EXPECT_EQ(lives->dateBinary, 99);
}

// When a non-forced write goes to disk. The dirty flag is only raised by currencies, so a changed
// record must count by itself or lives, levels and tutorials would be lost at quit.
TEST(SaveController, NonForcedWriteHappensOnlyWhenSomethingChangedOrWasMarked) {
    struct Case {
        const char* what;
        bool change;
        bool mark;
        bool force;
        bool writes;
    };
    const Case cases[] = {
        {"nothing changed", false, false, false, false},
        {"only a non-currency record changed", true, false, false, true},
        {"marked by a currency", false, true, false, true},
        {"forced", false, false, true, true},
    };
    for (const Case& c : cases) {
        SaveWorld world;
        WriteStore(world, {{"Lives", R"({"livesCount":3,"dateBinary":0})"}});
        const std::string before = ReadBytes(world.SaveFilePath());
        SaveController::Initialise(false);
        auto* lives = SaveController::GetSaveObject<TestLivesSave>("Lives");
        ASSERT_NE(lives, nullptr);
        if (c.change) {
            lives->livesCount = 4;
        }
        if (c.mark) {
            SaveController::MarkAsSaveIsRequired();
        }
        // Capturing starts after the load, so the counts cover the Save call alone.
        ScopedLogCapture log;
        SaveController::Save(c.force);
        SaveController::WaitForPendingWrites();
        EXPECT_EQ(log.Count(Saved), c.writes ? 1 : 0) << c.what;
        // In the forced case no record differs, yet the bytes must: WriteStore left the last-exit
        // time at its default, and Save stores the clock's time.
        EXPECT_EQ(ReadBytes(world.SaveFilePath()) != before, c.writes) << c.what;
        // A write has to lower the flag that MarkAsSaveIsRequired raised, or the unforced Save
        // below would write again.
        EXPECT_FALSE(SaveController::IsSaveRequired()) << c.what;

        // Once written, the same state is no reason to write again.
        log.Clear();
        SaveController::Save(false);
        EXPECT_EQ(log.Count(Saved), 0) << c.what;
    }
}

TEST(SaveController, FlushRunsBeforeSerializingAndTheLastSaveTimeIsStored) {
    SaveWorld world;
    SaveController::Initialise(false);
    auto* lives = SaveController::GetSaveObject<TestLivesSave>("Lives");
    ASSERT_NE(lives, nullptr);
    // dateTicks is not a persisted field, so only Flush can carry it into dateBinary. As
    // livesCount stays at 5, the unforced Save sees a change only if it flushes before it
    // compares.
    lives->dateTicks = 638'500'000'000'000'000;
    // Moves the clock from 13:45:10 to 13:45:22.5, so a time taken at load would not match the one
    // expected below.
    world.clock.Advance(12.5);
    SaveController::Save(false);

    const GlobalSave stored = ReadStore(world);
    // At least one, since the number of flushes in a save is left open; what matters is that one
    // came before the JSON was made.
    EXPECT_GE(lives->flushCount, 1);
    EXPECT_EQ(StoredJson(stored, "Lives"), R"({"livesCount":5,"dateBinary":638500000000000000})");
    EXPECT_EQ(stored._lastExitTime.ticks, world.clock.Now().ticks);
    EXPECT_EQ(stored._lastExitTime.offsetTicks, 2 * DateTime::TicksPerHour);
    EXPECT_EQ(stored._lastExitTime.kind, DateTimeKind::Local);
}

TEST(SaveController, RequestsBeforeLoadingOrAsAnotherTypeGiveNoRecord) {
    SaveWorld world;
    {
        // The inner scope ends this capture before the next one starts, so that each counts its
        // own messages.
        ScopedLogCapture log;
        EXPECT_EQ(SaveController::GetSaveObject<TestAmountSave>("currency:0"), nullptr);
        EXPECT_EQ(log.Count("Save controller has not been initialized"), 1);
    }
    SaveController::Initialise(false);
    ASSERT_NE(SaveController::GetSaveObject<TestAmountSave>("currency:0"), nullptr);
    ScopedLogCapture log;
    // The first request fixed the type of the live record. Asking for it as another type gives
    // null and an error, not a cast or a second record.
    EXPECT_EQ(SaveController::GetSaveObject<TestLevelSave>("currency:0"), nullptr);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 1);
}

TEST(SaveController, LoadsOnceAndRaisesOnSaveLoadedOnce) {
    SaveWorld world;
    int raised = 0;
    // Subscribing has to come before Initialise, because the event is raised during that call. The
    // request inside the listener also requires the store to be usable by the time the event is
    // raised.
    const Subscription subscription = SaveController::OnSaveLoaded.Subscribe([&] {
        ++raised;
        // Listeners may ask for records at once.
        EXPECT_NE(SaveController::GetSaveObject<TestAmountSave>("currency:0"), nullptr);
    });
    SaveController::Initialise(false);
    auto* before = SaveController::GetSaveObject<TestAmountSave>("currency:0");
    before->amount = 40;
    // A second Initialise leaves a loaded store alone. Reading the file again would lose the 40,
    // which has not been saved, and leave the pointer invalid.
    SaveController::Initialise(false);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(SaveController::GetSaveObject<TestAmountSave>("currency:0"), before);
    EXPECT_EQ(before->amount, 40);
}

TEST(SaveController, AutomaticWriteRunsEveryThirtySecondsOfRealTimeEvenWhilePaused) {
    SaveWorld world;
    SaveController::Initialise(true);
    auto* level = SaveController::GetSaveObject<TestLevelSave>("level");
    level->MaxReachedLevelIndex = 1;
    // Run advances in half-second frames, so this is 59 frames, one short of the thirty seconds.
    // The single frame below completes them.
    world.Run(29.5);
    SaveController::WaitForPendingWrites();
    EXPECT_FALSE(world.SaveFileExists());
    world.Run(0.5);
    // The field is declared first, so it is found at position 1, just after the opening brace.
    EXPECT_EQ(StoredJson(ReadStore(world), "level").find(R"("MaxReachedLevelIndex":1)"), 1u);

    // Game time now stands still, so the second write can come only from a loop that counts
    // unscaled time.
    world.time.timeScale = 0.0f;
    level->MaxReachedLevelIndex = 2;
    world.Run(30.0);
    EXPECT_NE(StoredJson(ReadStore(world), "level").find(R"("MaxReachedLevelIndex":2)"), std::string::npos);

    // Shutdown stops the loop.
    SaveController::Shutdown();
    EXPECT_EQ(world.routines.RunningCount(), 0u);
}

TEST(SaveController, FocusLossAndQuitWriteWhatChanged) {
    SaveWorld world;
    SaveController::Initialise(false);
    auto* level = SaveController::GetSaveObject<TestLevelSave>("level");
    level->MaxReachedLevelIndex = 6;

    // Gaining focus does not write, even with a change waiting; losing it does.
    SaveController::OnApplicationFocus(true);
    SaveController::WaitForPendingWrites();
    EXPECT_FALSE(world.SaveFileExists());
    SaveController::OnApplicationFocus(false);
    EXPECT_EQ(StoredJson(ReadStore(world), "level").find(R"("MaxReachedLevelIndex":6)"), 1u);

    level->MaxReachedLevelIndex = 7;
    SaveController::OnApplicationQuit();
    // The store is released with the file on disk; the next run loads it afresh.
    EXPECT_FALSE(SaveController::IsSaveLoaded());
    // ReadStore waits for pending writes here although the store has been released, so that wait
    // has to work without a loaded store too.
    EXPECT_EQ(StoredJson(ReadStore(world), "level").find(R"("MaxReachedLevelIndex":7)"), 1u);
    SaveController::Initialise(false);
    EXPECT_EQ(SaveController::GetSaveObject<TestLevelSave>("level")->MaxReachedLevelIndex, 7);
}

// Each way the loader tells a bad file: the file is kept aside under a name that says so and when,
// and the last good copy, the file the last write replaced, is loaded instead.
TEST(SaveController, UnreadableFileIsKeptAsideAndTheLastGoodCopyIsLoaded) {
    GlobalSave valid;
    valid.saveObjects.push_back({SaveNameHash("level"), R"({"MaxReachedLevelIndex":9})"});
    const std::string good = SaveFile::Encode(valid);
    std::string flipped = good;
    // Flips one bit in the middle. The length stays right, so only a check of the content can
    // notice it.
    flipped[flipped.size() / 2] ^= 0x20;
    // The garbage literal is split after \x7f because a hex escape takes in each hex digit that
    // follows, and the E would be one. The truncated case loses only its last three bytes.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"garbage",
         "\x7f"
         "ELF\x02\x01 not a save at all"},
        {"another format", R"({"saveObjects":[{"hash":1,"json":"{}"}]})"},
        {"truncated", good.substr(0, good.size() - 3)},
        {"damaged", flipped},
    };
    // The suffix is the fake clock's start time with hyphens for colons. It stays fixed because
    // this test does not advance the clock.
    const std::string aside = std::string(SaveController::FileName) + ".damaged-2024-05-01T13-45-10";
    for (const auto& [what, bytes] : cases) {
        SaveWorld world;
        // Two writes: the first progress becomes the last good copy when the second replaces it.
        SaveController::Initialise(false);
        auto* level = SaveController::GetSaveObject<TestLevelSave>("level");
        level->MaxReachedLevelIndex = 4;
        SaveController::Save(false);
        // This wait is needed: a newer snapshot may replace one that is still queued. Progress 4
        // might then never reach the disk, and there would be no older file to become the last
        // good copy.
        SaveController::WaitForPendingWrites();
        level->MaxReachedLevelIndex = 5;
        SaveController::Save(false);
        // Shutdown finishes the second write. Otherwise it could land after the bad bytes put in
        // place below and hide them.
        SaveController::Shutdown();
        ASSERT_TRUE(std::filesystem::exists(world.dir / "save.last-good")) << what;

        WriteBytes(world.SaveFilePath(), bytes);
        ScopedLogCapture log;
        SaveController::Initialise(false);
        EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 1) << what;
        EXPECT_EQ(log.Count("[Save Controller]: Failed to load save: "), 1) << what;
        EXPECT_EQ(log.Count("[Save Controller]: Loaded the last good save instead"), 1) << what;
        EXPECT_EQ(SaveController::GetSaveObject<TestLevelSave>("level")->MaxReachedLevelIndex, 4) << what;
        EXPECT_EQ(ReadBytes(world.dir / aside), bytes) << what;
        // The bad file was moved away, not copied, and recovery alone writes nothing. The save
        // file comes back with the next write.
        EXPECT_FALSE(world.SaveFileExists()) << what;

        // Play goes on from there and the next start reads it.
        SaveController::GetSaveObject<TestLevelSave>("level")->MaxReachedLevelIndex = 6;
        SaveController::Save(false);
        world.Restart();
        EXPECT_EQ(SaveController::GetSaveObject<TestLevelSave>("level")->MaxReachedLevelIndex, 6) << what;
    }
}

TEST(SaveController, UnreadableFileWithoutAGoodCopyGivesAnEmptyStore) {
    SaveWorld world;
    WriteBytes(world.SaveFilePath(), "garbage");
    WriteBytes(world.dir / "save.last-good", "garbage too");
    ScopedLogCapture log;
    SaveController::Initialise(false);
    // One error for the save and one for its copy; the store still counts as loaded, with no
    // records in it.
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 2);
    EXPECT_EQ(log.Count("Save is loaded!"), 1);
    EXPECT_EQ(SaveController::GetSaveObject<TestLevelSave>("level")->MaxReachedLevelIndex, 0);
    // The unreadable copy is not made the last good one by the next write.
    SaveController::GetSaveObject<TestLevelSave>("level")->MaxReachedLevelIndex = 1;
    SaveController::Save(false);
    SaveController::WaitForPendingWrites();
    EXPECT_EQ(ReadBytes(world.dir / "save.last-good"), "garbage too");
    EXPECT_EQ(StoredJson(ReadStore(world), "level").find(R"("MaxReachedLevelIndex":1)"), 1u);
}

// A clock past the calendar must not put a last-save time into the file that the loader refuses.
TEST(SaveController, ClockPastTheCalendarNeverReachesTheFile) {
    SaveWorld world;
    world.clock.SetUtc(DateTime::MaxTicks + DateTime::TicksPerDay);
    SaveController::Initialise(false);
    SaveController::GetSaveObject<TestLevelSave>("level")->MaxReachedLevelIndex = 3;
    SaveController::Save(false);
    // This was the first write, so there is no last good copy to fall back on. If the loader
    // refused the file, the level would read 0 instead of 3.
    world.Restart();
    EXPECT_EQ(SaveController::GetSaveObject<TestLevelSave>("level")->MaxReachedLevelIndex, 3);
}

TEST(SaveController, RecordWhoseJsonNoLongerParsesStartsFromDefaultsAndTheOthersLoad) {
    SaveWorld world;
    WriteStore(world, {{"level", "{\"MaxReachedLevelIndex\":"},
                       {"currency:0", R"({"amount":"five"})"},
                       {"currency:1", R"({"amount":250})"},
                       {"powerUp_Hint", R"([1,2,3])"},
                       {"TUTORIAL:Kitchen", R"({"MaxReachedLevelIndex":"x","LastPlayerLevelIndex":8})"}});
    SaveController::Initialise(false);
    // Capturing may start after Initialise because a record's JSON is decoded when it is first
    // requested, and that is when its problems are logged.
    ScopedLogCapture log;
    EXPECT_EQ(SaveController::GetSaveObject<TestLevelSave>("level")->MaxReachedLevelIndex, 0);
    EXPECT_EQ(SaveController::GetSaveObject<TestAmountSave>("currency:0")->amount, -1);
    EXPECT_EQ(SaveController::GetSaveObject<TestAmountSave>("powerUp_Hint")->amount, -1);
    EXPECT_EQ(SaveController::GetSaveObject<TestAmountSave>("currency:1")->amount, 250);
    // One bad field falls back alone; its neighbour loads.
    EXPECT_EQ(SaveController::GetSaveObject<TestLevelSave>("TUTORIAL:Kitchen")->LastPlayerLevelIndex, 8);
    // Errors come from the two texts that fail whole: "level", which is cut off, and
    // "powerUp_Hint", which is an array. The two records with one bad field each give a warning.
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 2);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Warning), 2);
    EXPECT_EQ(log.Count("\"level\""), 1);
    EXPECT_EQ(log.Count("Record \"currency:0\" field amount: expected an integer"), 1);
    EXPECT_EQ(log.Count("Record \"TUTORIAL:Kitchen\" field MaxReachedLevelIndex"), 1);

    // The next write replaces the broken texts with the records' defaults.
    SaveController::Save(false);
    const GlobalSave stored = ReadStore(world);
    EXPECT_EQ(StoredJson(stored, "currency:0"), R"({"amount":-1})");
    EXPECT_EQ(StoredJson(stored, "currency:1"), R"({"amount":250})");
}

TEST(SaveController, ClearSaveIgnoresTheFileUntilTheNextWrite) {
    SaveWorld world;
    WriteStore(world, {{"currency:0", R"({"amount":500})"}});
    const std::string before = ReadBytes(world.SaveFilePath());
    ScopedLogCapture log;
    // The second argument starts an empty store without reading the file or deleting it.
    SaveController::Initialise(false, true);
    EXPECT_EQ(log.Count("[Save Controller]: Created clear save!"), 1);
    auto* coins = SaveController::GetSaveObject<TestAmountSave>("currency:0");
    EXPECT_EQ(coins->amount, -1);
    // A record at its defaults is no change, so the old 500 stays on disk until the amount is
    // really set.
    SaveController::Save(false);
    SaveController::WaitForPendingWrites();
    EXPECT_EQ(ReadBytes(world.SaveFilePath()), before);
    coins->amount = 10;
    SaveController::Save(false);
    EXPECT_EQ(StoredJson(ReadStore(world), "currency:0"), R"({"amount":10})");
}

TEST(SaveController, RapidWritesAreSerializedAndTheNewestSnapshotWins) {
    SaveWorld world;
    SaveController::Initialise(false);
    auto* coins = SaveController::GetSaveObject<TestAmountSave>("currency:0");
    ScopedLogCapture log;
    constexpr int writes = 200;
    for (int i = 1; i <= writes; ++i) {
        coins->amount = i;
        // No wait inside the loop, so that snapshots pile up while an earlier one is still being
        // written.
        SaveController::Save(false);
    }
    SaveController::WaitForPendingWrites();
    auto* wrapper = dynamic_cast<DefaultSaveWrapper*>(SaveController::ActiveWrapper());
    ASSERT_NE(wrapper, nullptr);
    EXPECT_TRUE(wrapper->UseThreads());
    EXPECT_GE(wrapper->CompletedWrites(), 1u);
    // A snapshot still waiting may be skipped in favour of a newer one, so a count from 1 to 200
    // is accepted. The final content is not open: it must be the last amount, 200.
    EXPECT_LE(wrapper->CompletedWrites(), static_cast<std::uint64_t>(writes));
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 0);
    EXPECT_EQ(StoredJson(ReadStore(world), "currency:0"), R"({"amount":200})");
    // No temporary file is left behind: only the save and, once a write replaced one, its last
    // good copy.
    for (const auto& entry : std::filesystem::directory_iterator(world.dir.Path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "save" || name == "save.last-good") << name;
    }
}

// A data folder whose writes fail while `failing` is set.
class FlakyFolder final : public IDataFolder {
public:
    // Keeps a reference, so the wrapped folder must outlive this object.
    explicit FlakyFolder(IDataFolder& inner) : _inner(inner) {}
    const std::string& Path() const override { return _inner.Path(); }
    std::string PathOf(std::string_view fileName) const override { return _inner.PathOf(fileName); }
    bool Exists(std::string_view fileName) const override { return _inner.Exists(fileName); }
    std::optional<std::string> ReadFile(std::string_view fileName) const override { return _inner.ReadFile(fileName); }
    // A failing write never reaches the inner folder, so the files there stay as they were. The
    // error text is optional for the caller.
    bool WriteFileAtomic(std::string_view fileName, std::string_view bytes, std::string* error) override {
        if (failing) {
            if (error != nullptr) {
                *error = "disk full";
            }
            return false;
        }
        return _inner.WriteFileAtomic(fileName, bytes, error);
    }
    bool Remove(std::string_view fileName) override { return _inner.Remove(fileName); }

    // Atomic because the test clears it on its own thread while a writer thread may read it. It
    // starts as true so that the first write fails.
    std::atomic<bool> failing{true};

private:
    IDataFolder& _inner;
};

TEST(SaveController, FailedWriteIsLoggedAndRetriedByTheNextWrite) {
    SaveWorld world;
    FlakyFolder flaky(*world.folder);
    world.services.dataFolder = &flaky;
    SaveController::Initialise(false);
    SaveController::GetSaveObject<TestAmountSave>("currency:1")->amount = 30;
    ScopedLogCapture log;
    SaveController::Save(false);
    SaveController::WaitForPendingWrites();
    EXPECT_EQ(log.Count("[Save Controller]: Failed to write save: disk full"), 1);
    EXPECT_FALSE(world.SaveFileExists());

    flaky.failing = false;
    // Nothing has changed since the failed attempt and the write is not forced. It succeeds only
    // if the failed snapshot was not taken as stored.
    SaveController::Save(false);
    EXPECT_EQ(StoredJson(ReadStore(world), "currency:1"), R"({"amount":30})");
}

}  // namespace
}  // namespace simmer::testing
