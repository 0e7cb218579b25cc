/*
 * Keeps preferences in a map that serves the reads, and copies changes from it into one SQLite
 * table. A setter changes the map and marks the key; a flush moves marked keys into a pending
 * batch, and the caller or a writer thread commits that batch as one transaction. Getters, setters
 * and flushes share the map and marks without a lock, so they belong to one thread; the writer
 * sees only copied batches. Where both locks are held, _dbMutex is taken before _queueMutex.
 * Open() must succeed before a flush can write anything.
 */
#include "platform/storage/SqlitePreferences.h"

#include <sqlite3.h>

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include "platform/core/Threads.h"
#include "utilities/Log.h"

namespace simmer {

namespace {

constexpr const char* kTag = "[Preferences] ";
constexpr const char* kMemoryOnly = "preferences are kept in memory only";
constexpr const char* kRetried = "changes are kept in memory and retried on the next flush";

// The value column has no declared type, so SQLite keeps the storage class it was bound with: the
// text "5" stays text and does not become an integer. LoadAll() relies on this when it checks the
// class against the type column.
constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr const char* kSelectSql = "SELECT key, type, value FROM prefs";
constexpr const char* kUpsertSql = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";

// The view points into memory owned by the statement and lasts only until the next step, reset or
// finalize, so callers copy what they keep. A NULL column gives an empty view.
std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    const int bytes = sqlite3_column_bytes(stmt, column);
    return text ? std::string_view(text, static_cast<std::size_t>(bytes)) : std::string_view();
}

}  // namespace

// sqlite3_close refuses to close a connection that still has unfinalized statements, so every
// statement must be released before this runs.
void SqlitePreferences::DbCloser::operator()(sqlite3* db) const {
    sqlite3_close(db);
}
void SqlitePreferences::StmtFinalizer::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

SqlitePreferences::SqlitePreferences(std::string filePath) : SqlitePreferences(std::move(filePath), Options{}) {}

SqlitePreferences::SqlitePreferences(std::string filePath, Options options)
    : _path(std::move(filePath)), _options(options) {}

// Stopping the writer first gives the queued batch a last commit attempt while the connection is
// still open. Changes that were never handed to a flush are not written here.
SqlitePreferences::~SqlitePreferences() {
    StopWriter();
    _upsert.reset();
    _delete.reset();
    _deleteAll.reset();
    _db.reset();
}

// Returns false in every case, so callers can log and fail in one statement. It reads the
// connection's latest error, so call it before any further SQLite call replaces that message.
bool SqlitePreferences::Fail(const std::string& what, const char* consequence) {
    const char* detail = _db ? sqlite3_errmsg(_db.get()) : "out of memory";
    Log::Error(std::string(kTag) + what + " '" + _path + "': " + detail + "; " + consequence);
    return false;
}

bool SqlitePreferences::Exec(const char* sql) {
    return sqlite3_exec(_db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// On failure SQLite sets the handle to null, so `out` ends up empty and whatever statement it held
// before is finalized.
bool SqlitePreferences::Prepare(const char* sql, StmtPtr& out) {
    sqlite3_stmt* stmt = nullptr;
    const bool ok = sqlite3_prepare_v2(_db.get(), sql, -1, &stmt, nullptr) == SQLITE_OK;
    out.reset(stmt);
    return ok;
}

void SqlitePreferences::CloseFile() {
    _upsert.reset();
    _delete.reset();
    _deleteAll.reset();
    _db.reset();
}

bool SqlitePreferences::OpenFile(std::string& reason, bool& damaged) {
    damaged = false;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(_path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    _db.reset(raw);  // sqlite hands back a handle even on failure, to carry the message
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(_db.get(), _options.busyTimeoutMs);
        // Reading the journal mode is the first access to the file, so a file that is not a
        // database fails here; the quick check finds a truncated or garbled one.
        bool ok = Exec("PRAGMA journal_mode=DELETE") && Exec("PRAGMA synchronous=FULL");
        if (ok) {
            std::string verdict;
            {
                StmtPtr check;  // finalized before the connection may close
                ok = Prepare("PRAGMA quick_check", check) && sqlite3_step(check.get()) == SQLITE_ROW;
                if (ok) {
                    verdict = std::string(ColumnText(check.get(), 0));
                }
            }
            if (ok && verdict != "ok") {
                reason = "integrity check: " + verdict;
                damaged = true;
                CloseFile();
                return false;
            }
        }
        // The order matters: preparing a statement needs the table to exist, and LoadAll() comes
        // last so that a failure in an earlier step leaves the map as it was.
        ok = ok && Exec(kCreateSql) && Prepare(kUpsertSql, _upsert) && Prepare(kDeleteSql, _delete) &&
             Prepare(kDeleteAllSql, _deleteAll) && LoadAll();
        if (ok) {
            return true;
        }
    }
    // The low byte of an extended code is the primary one: 267 & 0xFF is 11, SQLITE_CORRUPT. A
    // locked or unwritable file gives other codes, so it is not taken for damaged and never moved
    // aside. Code and message are read before CloseFile() frees the handle that holds them.
    const int code = _db ? (sqlite3_extended_errcode(_db.get()) & 0xFF) : SQLITE_NOMEM;
    damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
    reason = _db ? sqlite3_errmsg(_db.get()) : "out of memory";
    CloseFile();
    return false;
}

bool SqlitePreferences::MoveAsideDamaged() {
    std::string aside = _path + ".damaged-" + _options.damagedStamp;
    // rename() would silently replace an existing file, so a free name is looked for first:
    // ".damaged-<stamp>", then ".damaged-<stamp>-2", "-3" and so on.
    for (int n = 2; ::access(aside.c_str(), F_OK) == 0; ++n) {
        aside = _path + ".damaged-" + _options.damagedStamp + "-" + std::to_string(n);
    }
    if (::rename(_path.c_str(), aside.c_str()) != 0) {
        return false;
    }
    // A journal left beside the damaged file belongs to it, never to the fresh store.
    const std::string journal = _path + "-journal";
    if (::access(journal.c_str(), F_OK) == 0) {
        ::rename(journal.c_str(), (aside + "-journal").c_str());
    }
    _damagedCopy = std::move(aside);
    return true;
}

// Safe to call again on an open store: the writer is joined before the connection it uses is
// closed. When opening fails, the map and the change marks stay as they were; only success
// replaces the map and clears the marks.
bool SqlitePreferences::Open() {
    StopWriter();  // what it could not write is dropped with the map, as unflushed writes are
    {
        std::lock_guard lock(_queueMutex);
        _pending = {};
    }
    CloseFile();
    _reportedMemoryOnly = false;
    _damagedCopy.clear();

    std::string reason;
    bool damaged = false;
    bool ok = OpenFile(reason, damaged);
    if (!ok && damaged && !_options.damagedStamp.empty()) {
        if (MoveAsideDamaged()) {
            Log::Warning(std::string(kTag) + "'" + _path + "' was damaged (" + reason + "); it is kept as '" +
                         _damagedCopy + "' and a fresh store takes its place");
            // Tried once more only; a second failure is reported below like any other.
            ok = OpenFile(reason, damaged);
        } else {
            reason += "; moving it aside failed: " + std::string(std::strerror(errno));
        }
    }
    if (!ok) {
        Log::Error(std::string(kTag) + "could not open '" + _path + "': " + reason + "; " + kMemoryOnly);
        _lastOpenError = reason;
        return false;
    }
    _lastOpenError.clear();
    _dirty.clear();
    _clearAll = false;
    return true;
}

bool SqlitePreferences::LoadAll() {
    StmtPtr select;
    if (!Prepare(kSelectSql, select)) {
        return false;
    }
    // Rows are gathered in a separate map and moved over only once the scan ends with SQLITE_DONE,
    // so a read error halfway never leaves a partly loaded store.
    PreferenceMap loaded;
    int skipped = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        const std::string_view key = ColumnText(select.get(), 0);
        const sqlite3_int64 type = sqlite3_column_int64(select.get(), 1);
        const int storage = sqlite3_column_type(select.get(), 2);
        // A row counts only when its type number and its storage class agree. Accepted rows
        // `continue`; all others fall through to the warning and behave as absent keys.
        if (type == static_cast<int>(PrefType::Int) && storage == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(select.get(), 2);
            // SQLite integers have 64 bits. A stored 3000000000 is above INT_MAX (2147483647), so
            // it is skipped rather than cut down to a wrong number.
            if (v >= INT_MIN && v <= INT_MAX) {
                loaded.Set(key, static_cast<int>(v));
                continue;
            }
        } else if (type == static_cast<int>(PrefType::Float) &&
                   (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            loaded.Set(key, static_cast<float>(sqlite3_column_double(select.get(), 2)));
            continue;
        } else if (type == static_cast<int>(PrefType::String) && storage == SQLITE_TEXT) {
            loaded.Set(key, std::string(ColumnText(select.get(), 2)));
            continue;
        }
        ++skipped;
        Log::Warning(std::string(kTag) + "skipped an unreadable entry '" + std::string(key) + "' in '" + _path + "'");
    }
    if (rc != SQLITE_DONE) {
        return false;
    }
    _values = std::move(loaded);
    return true;
}

// The getters never touch the database, so they work the same when the store is not open and never
// wait for the writer.
int SqlitePreferences::GetInt(std::string_view key, int defaultValue) const {
    return _values.GetInt(key, defaultValue);
}
float SqlitePreferences::GetFloat(std::string_view key, float defaultValue) const {
    return _values.GetFloat(key, defaultValue);
}
std::string SqlitePreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    return _values.GetString(key, defaultValue);
}
bool SqlitePreferences::HasKey(std::string_view key) const {
    return _values.Has(key);
}
std::vector<IPreferences::Entry> SqlitePreferences::Entries() const {
    return _values.Entries();
}

// Only the key is noted; its value is looked up when the flush queues it, so ten changes to one
// key between flushes cost one row write. The lookup first avoids building a string for a key
// already marked.
void SqlitePreferences::MarkDirty(std::string_view key) {
    if (_dirty.find(key) == _dirty.end()) {
        _dirty.emplace(key);
    }
}

void SqlitePreferences::SetInt(std::string_view key, int value) {
    _values.Set(key, value);
    MarkDirty(key);
}
void SqlitePreferences::SetFloat(std::string_view key, float value) {
    _values.Set(key, value);
    MarkDirty(key);
}
void SqlitePreferences::SetString(std::string_view key, std::string_view value) {
    _values.Set(key, std::string(value));
    MarkDirty(key);
}
void SqlitePreferences::DeleteKey(std::string_view key) {
    // Deleting a key that is not in the map marks nothing and so causes no write.
    if (_values.Erase(key)) {
        MarkDirty(key);
    }
}
void SqlitePreferences::DeleteAll() {
    _values.Clear();
    // Marks made before the clear are covered by emptying the table. Keys set afterwards are
    // marked again and written after the clear.
    _dirty.clear();
    _clearAll = true;
}

// Must run inside a transaction: it stops at the first failure and leaves undoing the earlier rows
// to Commit(). The clear goes first, since the entries hold what was set after it.
bool SqlitePreferences::WriteBatch(const Batch& batch) {
    if (batch.clearAll) {
        sqlite3_reset(_deleteAll.get());
        if (sqlite3_step(_deleteAll.get()) != SQLITE_DONE) {
            return false;
        }
    }
    for (const auto& [key, value] : batch.entries) {
        sqlite3_stmt* stmt = value ? _upsert.get() : _delete.get();
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        // SQLITE_STATIC makes SQLite use the buffer without copying it, so the batch must stay
        // alive and unchanged until the step is done.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            // The enum's number goes into the file: Int 0, Float 1, String 2. Reordering PrefType
            // would make existing files load wrongly.
            sqlite3_bind_int(stmt, 2, static_cast<int>(PreferenceMap::TypeOf(*value)));
            if (const int* i = std::get_if<int>(&*value)) {
                sqlite3_bind_int(stmt, 3, *i);
            } else if (const float* f = std::get_if<float>(&*value)) {
                // Every finite float fits a double exactly, so the cast back in LoadAll() gives
                // the same float.
                sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
            } else {
                const std::string& text = std::get<std::string>(*value);
                sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);  // releases the bound buffers before they can change
        if (rc != SQLITE_DONE) {
            return false;
        }
    }
    return true;
}

bool SqlitePreferences::Commit(const Batch& batch) {
    // IMMEDIATE takes the write lock at the start, so waiting for another process happens here and
    // not in the middle of the batch. If it fails, no transaction is open and none needs rolling
    // back.
    if (!Exec("BEGIN IMMEDIATE")) {
        return Fail("could not write", kRetried);
    }
    if (!WriteBatch(batch) || !Exec("COMMIT")) {
        // Logged before the rollback, which would overwrite the error message. The rollback leaves
        // the connection ready for the next BEGIN.
        const bool failed = Fail("could not write", kRetried);
        Exec("ROLLBACK");
        return failed;
    }
    return true;
}

// Logs at the first flush on a closed store and then stays silent until Open() resets the flag, so
// repeated flushes do not fill the log.
bool SqlitePreferences::ReportClosed() {
    if (!_reportedMemoryOnly) {
        _reportedMemoryOnly = true;
        Log::Error(std::string(kTag) + "could not write '" + _path + "': the store is not open");
    }
    return false;
}

void SqlitePreferences::QueueDirty() {
    if (!_clearAll && _dirty.empty()) {
        return;
    }
    std::lock_guard lock(_queueMutex);
    // A clear makes everything queued earlier pointless. With a=1 pending, DeleteAll() and then
    // b=2 leave a batch that clears the table and writes only b.
    if (_clearAll) {
        _pending.entries.clear();
        _pending.clearAll = true;
    }
    for (const std::string& key : _dirty) {
        // The value is copied into the batch, so the writer never reads the map. A marked key
        // missing from the map was deleted and is queued without a value.
        const PreferenceMap::Value* value = _values.Find(key);
        _pending.entries.insert_or_assign(key, value ? std::optional(*value) : std::nullopt);
    }
    _dirty.clear();
    _clearAll = false;
}

// The caller must hold _queueMutex. If {a=1, b=2} failed and a=5 was queued meanwhile, the result
// is {a=5, b=2}.
void SqlitePreferences::Requeue(Batch failed) {
    if (_pending.clearAll) {
        return;  // a clear asked for since supersedes all of it
    }
    for (auto& [key, value] : failed.entries) {
        _pending.entries.try_emplace(key, std::move(value));  // a newer value of the key stays
    }
    _pending.clearAll = failed.clearAll;
}

bool SqlitePreferences::Flush() {
    if (!_db) {
        return ReportClosed();
    }
    QueueDirty();
    // Taking the connection first waits out a batch the writer is committing, so batches reach the
    // file in the order they were taken.
    std::lock_guard db(_dbMutex);
    Batch batch;
    {
        std::lock_guard lock(_queueMutex);
        batch = std::exchange(_pending, Batch{});
    }
    // An empty batch is a success, since nothing is left to write. A batch the writer failed to
    // commit is back in the pending one by now, so it is retried here.
    if (batch.Empty() || Commit(batch)) {
        return true;
    }
    std::lock_guard lock(_queueMutex);
    Requeue(std::move(batch));
    return false;
}

// True means the changes were accepted, not that they are on disk; a failed commit is logged by
// the writer and its batch kept for a later flush.
bool SqlitePreferences::FlushInBackground() {
    if (!_db) {
        return ReportClosed();
    }
    if constexpr (!PlatformHasThreads) {
        return Flush();
    }
    QueueDirty();
    {
        std::lock_guard lock(_queueMutex);
        // Checks the whole pending batch, not just new marks, so a batch that failed earlier is
        // tried again even when nothing has changed since.
        if (_pending.Empty()) {
            return true;
        }
        // Set before the thread starts, so a new writer finds the request at once. The thread is
        // created on the first request that has something to write.
        _requested = true;
        if (!_writer.joinable()) {
            _writer = std::thread([this] { WriterLoop(); });
        }
    }
    _queueChanged.notify_all();
    return true;
}

void SqlitePreferences::WriterLoop() {
    while (true) {
        bool last = false;
        {
            std::unique_lock lock(_queueMutex);
            _queueChanged.wait(lock, [this] { return _stopWriter || _requested; });
            // Read under the same lock as the wait, and acted on only after the commit below, so a
            // stop still gets one attempt at the queued batch.
            last = _stopWriter;
            _requested = false;
        }
        // A failed batch waits for the next request (or the stop) instead of retrying in a loop.
        std::lock_guard db(_dbMutex);
        Batch batch;
        {
            std::lock_guard lock(_queueMutex);
            batch = std::exchange(_pending, Batch{});
            // Set under the same lock that empties the pending batch, so HasUnflushedChanges()
            // cannot look in between and miss changes that are in transit.
            _writing = !batch.Empty();
        }
        if (!batch.Empty()) {
            const bool ok = Commit(batch);
            std::lock_guard lock(_queueMutex);
            // The batch goes back before _writing is cleared, under one lock, and while _dbMutex
            // is still held, so a waiting Flush() finds it in the queue.
            if (!ok) {
                Requeue(std::move(batch));
            }
            _writing = false;
        }
        _queueChanged.notify_all();
        if (last) {
            return;
        }
    }
}

void SqlitePreferences::WaitForBackgroundWrites() {
    std::unique_lock lock(_queueMutex);
    _queueChanged.wait(lock, [this] { return !_writer.joinable() || (!_requested && !_writing); });
}

void SqlitePreferences::StopWriter() {
    {
        std::lock_guard lock(_queueMutex);
        if (!_writer.joinable()) {
            return;
        }
        _stopWriter = true;
    }
    // The lock is released before the join because the writer needs it to wake up and finish;
    // holding it would deadlock.
    _queueChanged.notify_all();
    _writer.join();  // the writer tries what is still queued once before it leaves
    std::lock_guard lock(_queueMutex);
    _writer = std::thread();
    // Flags are reset so that a later FlushInBackground(), after a reopen, can start a new writer
    // that does not stop at once.
    _stopWriter = false;
    _requested = false;
}

bool SqlitePreferences::HasUnflushedChanges() const {
    // These two fields belong to the calling thread and need no lock; only the pending batch and
    // _writing are shared with the writer.
    if (_clearAll || !_dirty.empty()) {
        return true;
    }
    std::lock_guard lock(_queueMutex);
    return !_pending.Empty() || _writing;
}

}  // namespace simmer
