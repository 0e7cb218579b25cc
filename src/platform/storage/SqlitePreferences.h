#pragma once
// The desktop preferences store: one SQLite table in the data folder. Reads come from a map loaded
// at Open(); writes change the map at once and reach the file only on Flush(), as one committed
// transaction. The database uses a rollback journal (journal_mode DELETE, synchronous FULL): one
// file at rest, and a flush is durable when Flush() returns true.
//
// FlushInBackground() copies the changed entries and lets a writer thread commit them, so the main
// thread never waits for the disk. Requests are merged newest-wins and committed in order, each as
// one transaction: the file always holds the state of some request, never a mix. Flush() and the
// destructor wait for the writer, so a quit or a focus loss leaves everything on disk.
//
// When the file cannot be opened or written the store logs one error naming the file and keeps
// working in memory, so the game goes on; a later Flush() retries what is still unwritten. A file
// that opens but is not a sound database (overwritten, truncated, garbled) is, when the options
// allow it, moved aside under a name that says so and when, and a fresh store takes its place.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "platform/storage/IPreferences.h"
#include "platform/storage/PreferenceMap.h"

struct sqlite3;
struct sqlite3_stmt;

namespace simmer {

class SqlitePreferences final : public IPreferences {
public:
    static constexpr const char* FileName = "prefs.sqlite";

    struct Options {
        // How long a write waits for another process holding the database lock.
        int busyTimeoutMs = 2000;
        // When not empty, a damaged file is renamed to "<file>.damaged-<this>" (with its journal)
        // and a fresh store is created; when empty a damaged file only fails Open(). The game
        // passes the time it found the damage, e.g. "2027-01-02T15-53-24".
        std::string damagedStamp;
    };

    explicit SqlitePreferences(std::string filePath);
    SqlitePreferences(std::string filePath, Options options);
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    // Opens (creating when missing) the database and loads every entry, replacing what the map
    // held. False (and one logged error) when the file cannot be used; the store is then memory-only.
    // Writes not flushed before the store is destroyed are lost.
    bool Open();
    bool IsOpen() const { return _db != nullptr; }
    // The path the last Open() moved a damaged file to; empty when it moved none.
    const std::string& DamagedCopy() const { return _damagedCopy; }
    // Why the last Open() failed; empty after a successful one.
    const std::string& LastOpenError() const { return _lastOpenError; }
    const std::string& FilePath() const { return _path; }

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Flush() override;
    bool FlushInBackground() override;
    std::vector<Entry> Entries() const override;

    // True when some write has not reached the file yet (including one the writer still holds).
    bool HasUnflushedChanges() const;

    // Blocks until the writer thread has finished every background request; for tests and tools.
    void WaitForBackgroundWrites();

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

    // Changes on their way to the file: a value per key (none: deleted), after an optional clear.
    struct Batch {
        std::map<std::string, std::optional<PreferenceMap::Value>, std::less<>> entries;
        bool clearAll = false;
        bool Empty() const { return !clearAll && entries.empty(); }
    };

    bool Fail(const std::string& what, const char* consequence);
    // Opens the connection and loads the entries; on failure closes it and says why in `reason`,
    // `damaged` telling whether the file itself is not a sound database.
    bool OpenFile(std::string& reason, bool& damaged);
    void CloseFile();
    bool MoveAsideDamaged();
    bool Exec(const char* sql);
    bool Prepare(const char* sql, StmtPtr& out);
    bool LoadAll();
    bool WriteBatch(const Batch& batch);
    bool Commit(const Batch& batch);
    void MarkDirty(std::string_view key);
    bool ReportClosed();
    // Moves the main thread's changes onto the pending batch, newer values replacing older ones.
    void QueueDirty();
    // Puts a batch that failed back under what was queued since, so nothing newer is undone.
    void Requeue(Batch failed);
    void WriterLoop();
    void StopWriter();

    std::string _path;
    Options _options;
    PreferenceMap _values;
    std::set<std::string, std::less<>> _dirty;  // keys changed or deleted since the last flush
    bool _clearAll = false;                     // DeleteAll() since the last flush
    bool _reportedMemoryOnly = false;
    std::string _damagedCopy;
    std::string _lastOpenError;

    // Shared with the writer thread, under _queueMutex.
    mutable std::mutex _queueMutex;
    std::condition_variable _queueChanged;
    Batch _pending;
    bool _requested = false;  // FlushInBackground() since the writer last looked
    bool _writing = false;    // the writer holds a batch
    bool _stopWriter = false;
    std::thread _writer;
    // Held while the connection writes, by the writer or by Flush().
    std::mutex _dbMutex;

    // Declared after the fields above and before the statements so statements finalize first.
    std::unique_ptr<sqlite3, DbCloser> _db;
    StmtPtr _upsert;
    StmtPtr _delete;
    StmtPtr _deleteAll;
};

}  // namespace simmer
