#pragma once
// Work handed to the main thread from anywhere (HTTP answers, save-write completions, service
// notifications). The frame loop drains it once per frame, after input.
#include <functional>
#include <mutex>
#include <vector>

namespace simmer {

class MainThreadQueue {
public:
    void Post(std::function<void()> fn) {
        std::lock_guard lock(_mutex);
        _pending.push_back(std::move(fn));
    }

    // Runs what was queued before this call; work queued while draining waits for the next drain.
    void Drain() {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(_mutex);
            batch.swap(_pending);
        }
        for (auto& fn : batch) {
            fn();
        }
    }

    bool Empty() const {
        std::lock_guard lock(_mutex);
        return _pending.empty();
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _pending;
};

}  // namespace simmer
