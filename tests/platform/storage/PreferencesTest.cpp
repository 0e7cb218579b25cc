/*
 * These tests check the preference stores in two layers. A shared set of typed tests runs against
 * both the in-memory and the SQLite store through IPreferences, so that the two can stand in for
 * each other. The rest examine the SQLite store on disk, mostly by writing, closing and reopening
 * the same path. Changes apply in memory at once and reach the file through Flush or, on a writer
 * thread, FlushInBackground. Failures are provoked with damaged files and with a second connection
 * that holds the lock, and the log is captured to count the reports.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "TempDir.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/storage/SqlitePreferences.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

using test::TempDir;

// ---- Behaviour shared by every store -------------------------------------------------------------

class MemoryStore {
public:
    IPreferences& Prefs() { return _prefs; }

private:
    MemoryPreferences _prefs;
};

// Opens a SQLite store in a folder of its own. The folder is declared first because the store's
// path is built from it, and it is destroyed last, after the store has let go of the file.
class SqliteStore {
public:
    // EXPECT is used because GoogleTest's ASSERT macros return from the function, which a
    // constructor does not allow.
    SqliteStore() : _prefs(_dir / SqlitePreferences::FileName) { EXPECT_TRUE(_prefs.Open()); }
    IPreferences& Prefs() { return _prefs; }

private:
    TempDir _dir;
    SqlitePreferences _prefs;
};

// Runs the shared tests on any wrapper that has a Prefs() method. The store must be declared
// before the reference, since members are initialised in that order.
template <class Store>
class PreferencesContract : public ::testing::Test {
protected:
    Store store;
    IPreferences& prefs = store.Prefs();
};

using Stores = ::testing::Types<MemoryStore, SqliteStore>;
// Every TYPED_TEST below is run once for each type in the list, so a new store joins the shared
// tests by being added there.
TYPED_TEST_SUITE(PreferencesContract, Stores);

TYPED_TEST(PreferencesContract, TypedValuesReadBackAndOtherTypesGiveTheDefault) {
    // The fixture is a template base class, so its members are only found through this->.
    IPreferences& p = this->prefs;
    EXPECT_EQ(p.GetInt("missing", 7), 7);
    EXPECT_EQ(p.GetString("missing", "fallback"), "fallback");

    p.SetInt("coins", -42);
    p.SetFloat("volume", 0.35f);
    p.SetString("name", "Chef");
    EXPECT_EQ(p.GetInt("coins"), -42);
    // Compared for exact equality: a float must come back with the bits it was stored with.
    EXPECT_EQ(p.GetFloat("volume"), 0.35f);
    EXPECT_EQ(p.GetString("name"), "Chef");

    // A key read as another type answers the default, as the game's stored records expect.
    EXPECT_EQ(p.GetInt("name", 5), 5);
    EXPECT_EQ(p.GetFloat("coins", 1.5f), 1.5f);
    EXPECT_EQ(p.GetString("volume", "d"), "d");

    // Setting another type replaces the value and its type.
    p.SetString("coins", "many");
    EXPECT_EQ(p.GetInt("coins", 0), 0);
    EXPECT_EQ(p.GetString("coins"), "many");
}

TYPED_TEST(PreferencesContract, HasKeyDeleteAndDeleteAll) {
    IPreferences& p = this->prefs;
    p.SetInt("a", 1);
    p.SetString("b", "");
    EXPECT_TRUE(p.HasKey("a"));
    EXPECT_TRUE(p.HasKey("b"));  // an empty string is still a value
    EXPECT_FALSE(p.HasKey("c"));

    p.DeleteKey("a");
    // Deleting a key that was never set has no effect and is not an error.
    p.DeleteKey("never-there");
    EXPECT_FALSE(p.HasKey("a"));
    EXPECT_EQ(p.GetInt("a", -1), -1);

    p.DeleteAll();
    EXPECT_FALSE(p.HasKey("b"));
    EXPECT_TRUE(p.Entries().empty());
    EXPECT_TRUE(p.Flush());
}

TYPED_TEST(PreferencesContract, EntriesAreSortedByKeyWithTheirTypeAndText) {
    IPreferences& p = this->prefs;
    p.SetString("zeta", "last");
    p.SetInt("Alpha", 3);
    p.SetFloat("beta", 0.1f);
    const auto entries = p.Entries();
    ASSERT_EQ(entries.size(), 3u);
    // The keys went in as zeta, Alpha, beta, so this order comes from sorting and not from
    // insertion.
    EXPECT_EQ(entries[0].key, "Alpha");
    EXPECT_EQ(entries[0].type, PrefType::Int);
    EXPECT_EQ(entries[0].text, "3");
    EXPECT_EQ(entries[1].key, "beta");
    EXPECT_EQ(entries[1].type, PrefType::Float);
    // The text is the short form of the float. Widened to double, 0.1f would print as
    // 0.100000001490116 and so on.
    EXPECT_EQ(entries[1].text, "0.1");
    EXPECT_EQ(entries[2].key, "zeta");
    EXPECT_EQ(entries[2].text, "last");
}

// ---- The SQLite store on disk --------------------------------------------------------------------

class SqlitePreferencesTest : public ::testing::Test {
protected:
    // Each call opens the same path again, which lets a test close one store and look at what the
    // next one finds. Options can shorten the lock timeout or name the damaged copy.
    std::unique_ptr<SqlitePreferences> OpenStore(SqlitePreferences::Options options = {}) {
        auto store = std::make_unique<SqlitePreferences>(path, options);
        EXPECT_TRUE(store->Open());
        return store;
    }

    TempDir dir;
    std::string path = dir / SqlitePreferences::FileName;
};

TEST_F(SqlitePreferencesTest, FlushedValuesSurviveReopenWithAwkwardKeys) {
    // The keys hold quotes, a piece of SQL, text outside ASCII and a NUL byte. They come back
    // unchanged only if they are passed to SQLite as data with their length, not pasted into a
    // statement.
    const std::vector<std::string> keys = {"plain", "it's \"quoted\"", "'); DROP TABLE prefs; --", "ключ 🍕 キー",
                                           std::string("nul\0inside", 10)};
    {
        auto store = OpenStore();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            store->SetString(keys[i], "value of " + keys[i]);
        }
        // The largest 32-bit int, to show that the range is not cut short on the way to the file.
        store->SetInt("int", 2147483647);
        store->SetFloat("float", 0.1f);
        store->SetString("multiline", "line 1\nline 2 'and' \"quotes\"");
        ASSERT_TRUE(store->Flush());
        EXPECT_FALSE(store->HasUnflushedChanges());
    }
    auto reopened = OpenStore();
    for (const std::string& key : keys) {
        EXPECT_EQ(reopened->GetString(key), "value of " + key) << key;
    }
    EXPECT_EQ(reopened->GetInt("int"), 2147483647);
    EXPECT_EQ(reopened->GetFloat("float"), 0.1f);  // bit-exact through the REAL column
    EXPECT_EQ(reopened->GetString("multiline"), "line 1\nline 2 'and' \"quotes\"");
    // The three extra entries are int, float and multiline. A larger or smaller count would mean
    // that two keys ran together or one was split.
    EXPECT_EQ(reopened->Entries().size(), keys.size() + 3);
}

TEST_F(SqlitePreferencesTest, UnflushedWritesAreNotInAReopenedStore) {
    {
        auto store = OpenStore();
        store->SetInt("kept", 1);
        store->SetInt("deleted", 2);
        ASSERT_TRUE(store->Flush());
        // An overwrite, a new key and a deletion follow the flush. The store is then destroyed
        // without another one, and closing must not write them by itself.
        store->SetInt("kept", 99);
        store->SetInt("new", 3);
        store->DeleteKey("deleted");
        EXPECT_TRUE(store->HasUnflushedChanges());
    }
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetInt("kept"), 1);
    EXPECT_FALSE(reopened->HasKey("new"));
    EXPECT_EQ(reopened->GetInt("deleted"), 2);
}

TEST_F(SqlitePreferencesTest, DeletionsPersistOnFlush) {
    {
        auto store = OpenStore();
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->SetInt("c", 3);
        ASSERT_TRUE(store->Flush());
        store->DeleteKey("a");
        ASSERT_TRUE(store->Flush());
    }
    {
        auto store = OpenStore();
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_TRUE(store->HasKey("b"));
        // Everything goes, then one key comes back before the flush.
        store->DeleteAll();
        // The flush has to clear the table before it writes this key. The other way round, the
        // clear would take the new value with it.
        store->SetString("c", "after");
        ASSERT_TRUE(store->Flush());
    }
    auto store = OpenStore();
    const auto entries = store->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "c");
    EXPECT_EQ(store->GetString("c"), "after");
}

TEST_F(SqlitePreferencesTest, UnopenableFileLogsOneErrorAndKeepsWorkingInMemory) {
    ScopedLogCapture capture;
    SqlitePreferences store("/dev/null/x/prefs.sqlite");
    EXPECT_FALSE(store.Open());
    EXPECT_EQ(capture.CountAtLevel(LogLevel::Error), 1);
    EXPECT_EQ(capture.Count("/dev/null/x/prefs.sqlite"), 1);

    // A store that could not be opened still answers from memory, so the program can run on
    // without saving.
    store.SetInt("coins", 5);
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    // One error comes from Open and one from the first Flush. The second Flush also returns false
    // but adds nothing, so regular flushing doesn't fill the log.
    EXPECT_EQ(capture.CountAtLevel(LogLevel::Error), 2);  // the first failed flush says so, once
}

TEST_F(SqlitePreferencesTest, FileThatIsNotADatabaseFailsToOpen) {
    // The store below is built without a damagedStamp, and then a file of this kind makes Open
    // fail. With a stamp, the next test has the same bytes moved aside.
    TempDir::WriteFile(path, std::string(4096, 'x'));
    ScopedLogCapture capture;
    SqlitePreferences store(path);
    EXPECT_FALSE(store.Open());
    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(capture.CountAtLevel(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains(path));
    EXPECT_EQ(TempDir::ReadFile(path), std::string(4096, 'x'));  // left as found
}

// A damaged file (overwritten, truncated, garbled) is kept aside under a name that says so and
// when, and a fresh store takes its place: one warning, no error, and the fresh store persists.
TEST_F(SqlitePreferencesTest, DamagedFileIsMovedAsideAndAFreshStoreCreated) {
    std::string sound;
    {
        auto store = OpenStore();
        // 400 values of 200 bytes are 80,000 bytes, so the file spans many pages and damage in its
        // middle hits stored data and not only the header.
        for (int i = 0; i < 400; ++i) {
            store->SetString("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
        }
        ASSERT_TRUE(store->Flush());
    }
    // Read after the block has closed the store, so the copy is a complete file.
    sound = TempDir::ReadFile(path);
    ASSERT_GT(sound.size(), 40'000u);
    std::string garbled = sound;
    for (std::size_t i = sound.size() / 2; i < sound.size() / 2 + 3000; ++i) {
        garbled[i] = static_cast<char>(i * 7);
    }
    // The truncated case ends 100 bytes past the middle. SQLite page sizes are powers of two from
    // 512 up, so that cut falls inside a page.
    const std::pair<const char*, std::string> cases[] = {
        {"overwritten", std::string(4096, 'x')},
        {"truncated", sound.substr(0, sound.size() / 2 + 100)},
        {"garbled", garbled},
    };
    for (const auto& [what, bytes] : cases) {
        TempDir::WriteFile(path, bytes);
        ScopedLogCapture capture;
        SqlitePreferences::Options options;
        // A fixed stamp makes the name of the set-aside file predictable.
        options.damagedStamp = "2027-01-02T15-53-24";
        {
            SqlitePreferences store(path, options);
            ASSERT_TRUE(store.Open()) << what;
            EXPECT_EQ(capture.CountAtLevel(LogLevel::Error), 0) << what;
            EXPECT_EQ(capture.CountAtLevel(LogLevel::Warning), 1) << what;
            EXPECT_EQ(store.DamagedCopy(), path + ".damaged-2027-01-02T15-53-24") << what;
            // The damaged file must be kept byte for byte, so that something may still be
            // recovered from it.
            EXPECT_EQ(TempDir::ReadFile(store.DamagedCopy()), bytes) << what;
            EXPECT_FALSE(store.HasKey("key1")) << what;
            store.SetInt("coins", 5);
            ASSERT_TRUE(store.Flush()) << what;
        }
        // The fresh store has been closed by now. Opening its file again must find it sound and so
        // report no damaged copy.
        SqlitePreferences again(path, options);
        ASSERT_TRUE(again.Open()) << what;
        EXPECT_TRUE(again.DamagedCopy().empty()) << what;
        EXPECT_EQ(again.GetInt("coins"), 5) << what;
        // All cases use the same stamp and would otherwise meet the copy left by the one before.
        std::filesystem::remove(path + ".damaged-2027-01-02T15-53-24");
    }
}

TEST_F(SqlitePreferencesTest, FailedFlushKeepsChangesAndALaterFlushWritesThem) {
    // With a timeout of 20 ms a flush against a locked file gives up quickly and the test stays
    // short.
    auto store = OpenStore({.busyTimeoutMs = 20, .damagedStamp = {}});
    store->SetInt("before", 1);
    ASSERT_TRUE(store->Flush());

    // Another process holds the write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Takes the lock at once, not at a first write, and keeps it until the ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    store->SetInt("during", 2);
    store->DeleteKey("before");
    {
        ScopedLogCapture capture;
        EXPECT_FALSE(store->Flush());
        EXPECT_EQ(capture.CountAtLevel(LogLevel::Error), 1);
        EXPECT_TRUE(capture.Contains(path));
    }
    EXPECT_TRUE(store->HasUnflushedChanges());
    // The value is still readable although it never reached the file, because reads are answered
    // from memory.
    EXPECT_EQ(store->GetInt("during"), 2);

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Nothing was set again in between, so both the new value and the deletion must come from what
    // the failed flush kept.
    EXPECT_TRUE(store->Flush());
    store.reset();

    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetInt("during"), 2);
    EXPECT_FALSE(reopened->HasKey("before"));
}

// The main thread hands each change to the writer; a second connection reading the file meanwhile
// must only ever see whole requests, in order: the step never goes back, and its own key is there.
TEST_F(SqlitePreferencesTest, BackgroundFlushesReachTheFileWholeAndInOrder) {
    constexpr int Steps = 300;
    auto store = OpenStore();
    std::atomic<bool> done = false;
    std::atomic<int> regressions = 0, torn = 0, reads = 0;
    std::thread reader([&] {
        sqlite3* db = nullptr;
        // The reader has a connection of its own, so it sees only what has been committed to the
        // file and nothing of the store's memory.
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* stmt = nullptr;
        // Column 0 is the step and column 1 the value of the key named after it, for example k7
        // when the step is 7. One statement reads a single state of the database, so both values
        // belong to the same commit.
        sqlite3_prepare_v2(db,
                           "SELECT (SELECT value FROM prefs WHERE key = 'step'),"
                           " (SELECT value FROM prefs WHERE key = 'k' || (SELECT value FROM prefs WHERE key = 'step'))",
                           -1, &stmt, nullptr);
        int last = -1;
        while (!done) {
            // Until the first request is written the step is NULL, and such reads are not counted.
            if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) == SQLITE_INTEGER) {
                const int step = sqlite3_column_int(stmt, 0);
                regressions += step < last ? 1 : 0;
                // With step 7 the row k7 must exist and hold 7. If it is missing or differs, only
                // part of a request was visible.
                torn += sqlite3_column_type(stmt, 1) != SQLITE_INTEGER || sqlite3_column_int(stmt, 1) != step ? 1 : 0;
                last = step;
                ++reads;
            }
            // Ends the read, so that the next step sees newer commits and the writer isn't held up
            // by an open read.
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    });
    for (int i = 0; i < Steps; ++i) {
        store->SetInt("step", i);
        store->SetInt("k" + std::to_string(i), i);
        if (i > 0) {
            // Each request therefore sets the step, adds its key and removes the one before.
            // Written in parts, it would leave a step without its key.
            store->DeleteKey("k" + std::to_string(i - 1));
        }
        ASSERT_TRUE(store->FlushInBackground());
        if (i % 50 == 49) {
            // Let the reader look at the file while the writer is busy with it.
            const int before = reads;
            // Every 50 steps the loop waits up to about 2 s for one more read. Otherwise all 300
            // requests could be through before the reader had looked even once.
            for (int wait = 0; wait < 2000 && reads == before; ++wait) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }
    store->SetString("last", "unflushed but asked for");
    ASSERT_TRUE(store->FlushInBackground());
    store.reset();  // waits for the writer
    // Set only after the store is gone, so the reader also watches the last writes.
    done = true;
    reader.join();
    EXPECT_EQ(regressions, 0);
    EXPECT_EQ(torn, 0);
    // Without a single read the two zeros above would prove nothing.
    EXPECT_GT(reads, 0);

    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetInt("step"), Steps - 1);
    EXPECT_EQ(reopened->GetString("last"), "unflushed but asked for");
    const auto entries = reopened->Entries();
    ASSERT_EQ(entries.size(), 3u);  // "k<last>", "last", "step": every older key was deleted
    EXPECT_EQ(entries[0].key, "k" + std::to_string(Steps - 1));
}

// A background write that fails is kept, and retried under what changed since: the newer value of
// a key wins, a later deletion stays deleted, a later clear drops it. Flush() waits and writes it.
TEST_F(SqlitePreferencesTest, FailedBackgroundWriteIsRetriedWithoutUndoingNewerChanges) {
    auto store = OpenStore({.busyTimeoutMs = 20, .damagedStamp = {}});
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    store->SetInt("a", 1);
    store->SetInt("b", 1);
    store->SetInt("c", 1);
    {
        ScopedLogCapture capture;
        // True means that the batch was handed to the writer, not that it was written. The failure
        // shows only in the log and in HasUnflushedChanges.
        ASSERT_TRUE(store->FlushInBackground());
        // The lock must still be held when the writer tries. Without this wait the attempt could
        // come after the ROLLBACK and succeed.
        store->WaitForBackgroundWrites();
        EXPECT_EQ(capture.CountAtLevel(LogLevel::Error), 1);
        EXPECT_TRUE(capture.Contains(path));
    }
    EXPECT_TRUE(store->HasUnflushedChanges());
    // The failed batch holds a = 1, b = 1 and c = 1. Merged with these changes it must become a =
    // 2, b = 1 and no c, so the older batch may fill in only what was not touched since.
    store->SetInt("a", 2);
    store->DeleteKey("c");
    ASSERT_TRUE(store->FlushInBackground());  // fails again, and merges with the batch before
    store->WaitForBackgroundWrites();

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Returns only once the kept changes are in the file, which the second store opened below
    // confirms while this one is still open.
    ASSERT_TRUE(store->Flush());
    EXPECT_FALSE(store->HasUnflushedChanges());
    {
        // Durable without closing the writing store: what a quit or a focus loss relies on.
        auto reader = OpenStore();
        EXPECT_EQ(reader->GetInt("a"), 2);
        EXPECT_EQ(reader->GetInt("b"), 1);
        EXPECT_FALSE(reader->HasKey("c"));
    }

    // A clear asked for after a failed batch supersedes it.
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("d", 1);
    {
        ScopedLogCapture capture;
        ASSERT_TRUE(store->FlushInBackground());
        store->WaitForBackgroundWrites();
    }
    // The clear covers a and b, which are already in the file, and d, which is waiting in the
    // failed batch. Only e, set after it, may remain.
    store->DeleteAll();
    store->SetInt("e", 1);
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    ASSERT_TRUE(store->Flush());
    store.reset();
    auto reopened = OpenStore();
    const auto entries = reopened->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "e");
}

TEST_F(SqlitePreferencesTest, UnreadableRowsAreSkippedWithAWarning) {
    {
        auto store = OpenStore();
        store->SetInt("good", 1);
        ASSERT_TRUE(store->Flush());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Written past the store, since its typed setters could not produce such rows. The columns are
    // key, type and value, and 9999999999 does not fit a 32-bit int.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('unknown type', 7, 1);"
                           "INSERT INTO prefs VALUES ('int as text', 0, 'abc');"
                           "INSERT INTO prefs VALUES ('too big', 0, 9999999999);"
                           "INSERT INTO prefs VALUES ('float as int', 1, 2);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    // Capturing starts before the store is opened, because the rows are read and the warnings
    // logged while it opens.
    ScopedLogCapture capture;
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("good"), 1);
    // A whole number in a float row is still a usable number and is converted, so it causes no
    // warning.
    EXPECT_EQ(store->GetFloat("float as int"), 2.0f);
    EXPECT_FALSE(store->HasKey("unknown type"));
    EXPECT_FALSE(store->HasKey("int as text"));
    EXPECT_FALSE(store->HasKey("too big"));
    // One warning for each of the three skipped rows. The good rows load all the same, so a bad
    // row does not cost the player the rest.
    EXPECT_EQ(capture.CountAtLevel(LogLevel::Warning), 3);
}

}  // namespace
}  // namespace simmer
