#pragma once
// The game's save back end: snapshots are written on one worker thread, one write at a time, so
// the main thread never waits for the disk. A snapshot handed over while a write runs waits for
// it; when several wait for the same file only the newest is written, since it supersedes the
// others.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "save/BaseSaveWrapper.h"

namespace simmer {

class DefaultSaveWrapper final : public BaseSaveWrapper {
public:
    explicit DefaultSaveWrapper(IDataFolder& folder) : BaseSaveWrapper(folder) {}
    // Finishes the write in progress and the ones waiting, then joins the worker.
    ~DefaultSaveWrapper() override;

    // Hands the snapshot to the worker and returns at once.
    void Save(std::shared_ptr<const GlobalSave> globalSave, std::string_view fileName) override;
    bool UseThreads() const override { return true; }
    void WaitForPendingWrites() override;

    // Snapshots written (or failed) so far.
    std::uint64_t CompletedWrites() const;

private:
    void Run();

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::vector<std::pair<std::string, std::shared_ptr<const GlobalSave>>> _pending;
    bool _busy = false;
    bool _stopping = false;
    std::uint64_t _completed = 0;
    std::thread _thread;
};

}  // namespace simmer
