#pragma once
// The desktop HTTP client: a small fixed pool of worker threads running libcurl, with answers
// posted to the main-thread queue so callbacks run when the frame loop drains it.
//
// Only http and https are spoken; TLS checks the peer certificate and the host name; at most a few
// redirects are followed; answers larger than the body cap fail. Transport failures (refused,
// timeout, TLS, DNS, cap) reach the callback with code 0 and `error` set; HTTP errors keep their
// code and body. Destroying the client cancels transfers in flight, joins the workers and drops
// every callback not yet delivered. The queue must outlive the client.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/IHttpClient.h"
#include "utilities/MainThreadQueue.h"

namespace simmer {

class CurlHttpClient final : public IHttpClient {
public:
    struct Options {
        int workerCount = 2;
        std::size_t maxBodyBytes = 16 * 1024 * 1024;
        long maxRedirects = 3;
        // A PEM file of certificates trusted instead of the system store (a local test server).
        std::string caInfoPath;
        std::string userAgent = "Simmer";
    };

    explicit CurlHttpClient(MainThreadQueue& mainThread);
    CurlHttpClient(MainThreadQueue& mainThread, Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    // Queues the request; `onDone` runs once on the main thread unless the client goes first.
    void Send(HttpRequest request, Callback onDone) override;

private:
    struct Job {
        HttpRequest request;
        Callback onDone;
    };
    void WorkerLoop(const std::weak_ptr<int>& alive);

    MainThreadQueue& _mainThread;
    const Options _options;
    // Callbacks posted to the queue hold this weakly: once it is gone they are dropped.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    bool _stopping = false;
    std::atomic<bool> _cancel{false};  // aborts transfers in flight
    std::vector<std::thread> _workers;
};

}  // namespace simmer
