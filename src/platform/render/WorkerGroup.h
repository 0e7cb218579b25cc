#pragma once
// A few threads kept for the life of their owner that share out numbered jobs: Run(n, job) calls
// job(0) .. job(n - 1) on the waiting threads and the caller alike, and returns when all are done.
// Jobs must not depend on each other's order.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace simmer {

class WorkerGroup {
public:
    // `helpers` threads besides the caller; 0 runs every job on the caller.
    explicit WorkerGroup(int helpers);
    ~WorkerGroup();
    WorkerGroup(const WorkerGroup&) = delete;
    WorkerGroup& operator=(const WorkerGroup&) = delete;

    int Threads() const { return static_cast<int>(_threads.size()) + 1; }
    void Run(std::size_t count, const std::function<void(std::size_t)>& job);

private:
    void Serve();
    void Drain(const std::function<void(std::size_t)>& job, std::size_t count);

    std::vector<std::thread> _threads;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _finished;
    const std::function<void(std::size_t)>* _job = nullptr;
    std::size_t _count = 0;
    std::atomic<std::size_t> _next{0};
    std::size_t _helpersDone = 0;
    unsigned long long _round = 0;
    bool _stopping = false;
};

}  // namespace simmer
