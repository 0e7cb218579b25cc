#pragma once
// A scripted HTTP client for tests and headless runs. Requests are matched by method and address
// (exact first, then the longest prefix), recorded, and answered through the main-thread queue on
// its next drain, never inside Send(). With the network switched off every request fails like an
// unreachable host. Unmatched requests fail with code 0 and an error naming them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/IHttpClient.h"
#include "utilities/MainThreadQueue.h"

namespace simmer {

class FakeHttpClient final : public IHttpClient {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;
    // Matches any method.
    static constexpr const char* AnyMethod = "*";

    explicit FakeHttpClient(MainThreadQueue& mainThread);
    ~FakeHttpClient() override;
    FakeHttpClient(const FakeHttpClient&) = delete;
    FakeHttpClient& operator=(const FakeHttpClient&) = delete;

    // Answers requests to exactly `url`; a later route for the same method and address replaces it.
    void Route(std::string method, std::string url, HttpResponse response);
    void Route(std::string method, std::string url, Handler handler);
    // Answers requests whose address starts with `urlPrefix`.
    void RoutePrefix(std::string method, std::string urlPrefix, HttpResponse response);
    void RoutePrefix(std::string method, std::string urlPrefix, Handler handler);
    void ClearRoutes();

    void SetNetworkAvailable(bool available) { _networkAvailable = available; }
    bool NetworkAvailable() const { return _networkAvailable; }

    void Send(HttpRequest request, Callback onDone) override;

    // Every request sent so far, in order (including those sent with the network off).
    const std::vector<HttpRequest>& Requests() const { return _requests; }
    // Requests to addresses starting with `urlPrefix`.
    int CountRequests(std::string_view urlPrefix) const;
    void ClearRequests() { _requests.clear(); }

    // A ready-made answer with a status and body.
    static HttpResponse Answer(long code, std::string body);

private:
    struct RouteEntry {
        std::string method;
        std::string url;
        bool prefix;
        Handler handler;
    };
    void AddRoute(std::string method, std::string url, bool prefix, Handler handler);
    const RouteEntry* FindRoute(const HttpRequest& request) const;

    MainThreadQueue& _mainThread;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    std::vector<RouteEntry> _routes;
    std::vector<HttpRequest> _requests;
    bool _networkAvailable = true;
};

}  // namespace simmer
