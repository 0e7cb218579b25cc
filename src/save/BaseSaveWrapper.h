#pragma once
// The storage back end of the record store: reads the stored records from a file of the data
// folder and writes snapshots of them back. The base writes on the calling thread; the game uses
// DefaultSaveWrapper, which writes on a worker.
#include <atomic>
#include <memory>
#include <string_view>

#include "save/GlobalSave.h"

namespace simmer {

class IDataFolder;

class BaseSaveWrapper {
public:
    static constexpr std::string_view LoadFailedMessage = "[Save Controller]: Failed to load save: ";
    static constexpr std::string_view WriteFailedMessage = "[Save Controller]: Failed to write save: ";
    static constexpr std::string_view LastGoodLoadedMessage = "[Save Controller]: Loaded the last good save instead";
    // Beside the file: the copy it replaced at the last write, and the prefix of a damaged file
    // kept aside.
    static constexpr std::string_view LastGoodSuffix = ".last-good";
    static constexpr std::string_view DamagedSuffix = ".damaged-";

    explicit BaseSaveWrapper(IDataFolder& folder) : _folder(folder) {}
    virtual ~BaseSaveWrapper() = default;
    BaseSaveWrapper(const BaseSaveWrapper&) = delete;
    BaseSaveWrapper& operator=(const BaseSaveWrapper&) = delete;

    // The stored records. A missing file is a first run: an empty store, nothing logged. A file
    // that cannot be read or decoded logs one error and is renamed to "<file>.damaged-<stamp>"
    // (left in place when `damagedStamp` is empty); the last good copy is then loaded instead,
    // logged, or, when it is missing or bad too, the store starts empty.
    GlobalSave Load(std::string_view fileName, std::string_view damagedStamp);

    // Replaces the file with the snapshot, atomically, the replaced file becoming the last good
    // copy. The base writes before returning.
    virtual void Save(std::shared_ptr<const GlobalSave> globalSave, std::string_view fileName);
    virtual bool UseThreads() const { return false; }
    // Blocks until every snapshot handed over so far has been written (or has failed).
    virtual void WaitForPendingWrites() {}

    // True once after a write failed, so the caller can treat the store as still unsaved.
    bool TakeFailure() { return _failed.exchange(false); }

private:
    bool TryLoad(std::string_view fileName, GlobalSave& save, std::string& error) const;

protected:
    // Encodes and writes one snapshot; logs and remembers a failure. Safe from a worker thread.
    void Write(const GlobalSave& globalSave, std::string_view fileName);

    IDataFolder& _folder;

private:
    std::atomic<bool> _failed{false};
};

}  // namespace simmer
