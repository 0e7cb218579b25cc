#pragma once
// The browser's HTTP client: each request goes out through the page's fetch, and the answer is
// posted to the main-thread queue, so callbacks run when the frame loop drains it, as on the
// desktop. Only http and https are spoken; answers larger than the body cap fail. A failed fetch
// (no network, refused, blocked by the browser, timeout) reaches the callback with code 0 and
// `error` set. Destroying the client aborts requests in flight and drops their callbacks.
#include <cstddef>
#include <map>
#include <memory>

#include "platform/net/IHttpClient.h"
#include "utilities/MainThreadQueue.h"

struct emscripten_fetch_t;

namespace simmer {

class FetchHttpClient final : public IHttpClient {
public:
    static constexpr std::size_t MaxBodyBytes = 16 * 1024 * 1024;

    explicit FetchHttpClient(MainThreadQueue& mainThread);
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    void Send(HttpRequest request, Callback onDone) override;

private:
    struct Pending;
    static void Finished(emscripten_fetch_t* fetch);

    MainThreadQueue& _mainThread;
    std::map<emscripten_fetch_t*, std::unique_ptr<Pending>> _inFlight;
};

}  // namespace simmer
