#include "platform/net/CurlHttpClient.h"

#include <algorithm>

#include "platform/net/CurlTransfer.h"

namespace simmer {

CurlHttpClient::CurlHttpClient(MainThreadQueue& mainThread) : CurlHttpClient(mainThread, Options{}) {}

CurlHttpClient::CurlHttpClient(MainThreadQueue& mainThread, Options options)
    : _mainThread(mainThread), _options(std::move(options)) {
    CurlTransfer::GlobalInit();  // before any worker, since older libcurl needs it single-threaded
    const int workers = std::clamp(_options.workerCount, 1, 8);
    const std::weak_ptr<int> alive = _alive;
    for (int i = 0; i < workers; ++i) {
        _workers.emplace_back([this, alive] { WorkerLoop(alive); });
    }
}

CurlHttpClient::~CurlHttpClient() {
    _alive.reset();  // answers still queued on the main thread are dropped from now on
    std::deque<Job> dropped;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        dropped.swap(_jobs);
    }
    _cancel = true;
    _wake.notify_all();
    for (auto& worker : _workers) {
        worker.join();
    }
}

void CurlHttpClient::Send(HttpRequest request, Callback onDone) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back({std::move(request), std::move(onDone)});
    }
    _wake.notify_one();
}

void CurlHttpClient::WorkerLoop(const std::weak_ptr<int>& alive) {
    CurlTransfer transfer;
    const CurlTransfer::Limits limits{_options.maxBodyBytes, _options.maxRedirects, _options.caInfoPath,
                                      _options.userAgent};
    for (;;) {
        Job job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            if (_stopping) {
                return;
            }
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        HttpResponse response = transfer.Perform(job.request, limits, _cancel);
        // Posted even when stopping, so the callback and what it holds are released on the main
        // thread, never here.
        _mainThread.Post([alive, onDone = std::move(job.onDone), response = std::move(response)] {
            if (alive.lock() && onDone) {
                onDone(response);
            }
        });
    }
}

}  // namespace simmer
