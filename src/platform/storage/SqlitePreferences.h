#pragma once
// The desktop preferences store: one SQLite table in the data folder. Reads come from a map loaded
// at Open(); writes change the map at once and reach the file only on Flush(), as one committed
// transaction. The database uses a rollback journal (journal_mode DELETE, synchronous FULL): one
// file at rest, and a flush is durable when Flush() returns true.
//
// When the file cannot be opened or written the store logs one error naming the file and keeps
// working in memory, so the game goes on; a later Flush() retries what is still unwritten.
#include <memory>
#include <set>
#include <string>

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
    std::vector<Entry> Entries() const override;

    // True when some write has not reached the file yet.
    bool HasUnflushedChanges() const { return _clearAll || !_dirty.empty(); }

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

    bool Fail(const std::string& what, const char* consequence);
    bool Exec(const char* sql);
    bool Prepare(const char* sql, StmtPtr& out);
    bool LoadAll();
    bool WriteDirty();
    void MarkDirty(std::string_view key);

    std::string _path;
    Options _options;
    PreferenceMap _values;
    std::set<std::string, std::less<>> _dirty;  // keys changed or deleted since the last flush
    bool _clearAll = false;                     // DeleteAll() since the last flush
    bool _reportedMemoryOnly = false;

    // Declared after the fields above and before the statements so statements finalize first.
    std::unique_ptr<sqlite3, DbCloser> _db;
    StmtPtr _upsert;
    StmtPtr _delete;
    StmtPtr _deleteAll;
};

}  // namespace simmer
