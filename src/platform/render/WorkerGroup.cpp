/*
 * Shares numbered jobs between the caller and a fixed set of threads. Run publishes a job under
 * the mutex and raises the round number, which wakes the helpers; everyone then claims indices
 * from one atomic counter until it passes the count. The round state is shared, so calls to Run
 * must not overlap or nest.
 */
#include "platform/render/WorkerGroup.h"

namespace simmer {

WorkerGroup::WorkerGroup(int helpers) {
    for (int i = 0; i < helpers; ++i) {
        _threads.emplace_back([this] { Serve(); });
    }
}

WorkerGroup::~WorkerGroup() {
    {
        const std::lock_guard lock(_mutex);
        // Set under the mutex so a helper about to wait cannot miss it.
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& t : _threads) {
        t.join();
    }
}

void WorkerGroup::Drain(const std::function<void(std::size_t)>& job, std::size_t count) {
    // Each fetch_add hands out a different index, so no job runs twice and faster threads take
    // more.
    for (std::size_t i = _next.fetch_add(1); i < count; i = _next.fetch_add(1)) {
        job(i);
    }
}

void WorkerGroup::Serve() {
    unsigned long long seen = 0;
    for (;;) {
        const std::function<void(std::size_t)>* job = nullptr;
        std::size_t count = 0;
        {
            std::unique_lock lock(_mutex);
            // Comparing round numbers lets a helper that was not yet waiting at the notification
            // still join the round.
            _wake.wait(lock, [&] { return _stopping || _round != seen; });
            if (_stopping) {
                return;
            }
            seen = _round;
            job = _job;
            count = _count;
        }
        // The pointer refers to the caller's function, which stays alive because Run waits for
        // this helper to report.
        Drain(*job, count);
        {
            const std::lock_guard lock(_mutex);
            ++_helpersDone;
        }
        _finished.notify_one();
    }
}

void WorkerGroup::Run(std::size_t count, const std::function<void(std::size_t)>& job) {
    if (_threads.empty() || count <= 1) {
        for (std::size_t i = 0; i < count; ++i) {
            job(i);
        }
        return;
    }
    {
        const std::lock_guard lock(_mutex);
        _job = &job;
        _count = count;
        _next.store(0);
        _helpersDone = 0;
        ++_round;
    }
    _wake.notify_all();
    Drain(job, count);
    // Every helper takes part in every round, so none can still be on this one when the next starts.
    std::unique_lock lock(_mutex);
    // Waiting on the mutex also makes the helpers' writes visible to the caller.
    _finished.wait(lock, [&] { return _helpersDone == _threads.size(); });
    _job = nullptr;
}

}  // namespace simmer
