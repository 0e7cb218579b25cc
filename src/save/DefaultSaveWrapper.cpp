/*
 * Queues save snapshots by file name and writes them on a worker thread. Save adds or replaces an
 * entry, Run takes entries from the front, and WaitForPendingWrites blocks until nothing is queued
 * or being written. One mutex guards the queue, the flags and the count; `_wake` tells the worker
 * of work or shutdown, and `_idle` tells waiters that the queue has drained.
 */
#include "save/DefaultSaveWrapper.h"

#include <algorithm>

namespace simmer {

DefaultSaveWrapper::~DefaultSaveWrapper() {
    {
        // Set under the lock, so the worker cannot test the old flag and then sleep through the
        // notification.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    if (_thread.joinable()) {
        _thread.join();
    }
}

void DefaultSaveWrapper::Save(std::shared_ptr<const GlobalSave> globalSave, std::string_view fileName) {
    if (!globalSave) {
        return;
    }
    {
        std::lock_guard lock(_mutex);
        const auto same =
            std::find_if(_pending.begin(), _pending.end(), [&](const auto& entry) { return entry.first == fileName; });
        if (same != _pending.end()) {
            same->second = std::move(globalSave);
        } else {
            _pending.emplace_back(std::string(fileName), std::move(globalSave));
        }
        // One worker for the life of the store, started by the first write.
        if (!_thread.joinable()) {
            _thread = std::thread([this] { Run(); });
        }
    }
    _wake.notify_all();
}

void DefaultSaveWrapper::WaitForPendingWrites() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _pending.empty() && !_busy; });
}

std::uint64_t DefaultSaveWrapper::CompletedWrites() const {
    std::lock_guard lock(_mutex);
    return _completed;
}

void DefaultSaveWrapper::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return !_pending.empty() || _stopping; });
        // An empty queue here means stopping, so snapshots still waiting are written before the
        // worker exits.
        if (_pending.empty()) {
            return;
        }
        auto [fileName, snapshot] = std::move(_pending.front());
        _pending.erase(_pending.begin());
        // Set before unlocking, or a waiter would take the emptied queue for a finished write.
        _busy = true;
        lock.unlock();

        Write(*snapshot, fileName);

        lock.lock();
        ++_completed;
        _busy = false;
        if (_pending.empty()) {
            _idle.notify_all();
        }
    }
}

}  // namespace simmer
