/*
 * Works out each answer during Send() but delivers it later. Send() picks a route from _routes,
 * runs its handler at once, records the request, then posts the finished response to the
 * main-thread queue, whose drain calls onDone. Fixed responses are wrapped as handlers, so
 * FindRoute() and Send() deal with one kind of route.
 */
#include "platform/net/FakeHttpClient.h"

#include <algorithm>

namespace simmer {

FakeHttpClient::FakeHttpClient(MainThreadQueue& mainThread) : _mainThread(mainThread) {}

FakeHttpClient::~FakeHttpClient() = default;

HttpResponse FakeHttpClient::Answer(long code, std::string body) {
    HttpResponse r;
    r.code = code;
    r.body = std::move(body);
    return r;
}

void FakeHttpClient::AddRoute(std::string method, std::string url, bool prefix, Handler handler) {
    // Removing an equal method, address and prefix flag first keeps that triple unique, so
    // FindRoute() does not have to choose between identical routes. The comparison must come
    // before the moves below, which take the strings away.
    std::erase_if(_routes,
                  [&](const RouteEntry& r) { return r.method == method && r.url == url && r.prefix == prefix; });
    _routes.push_back({std::move(method), std::move(url), prefix, std::move(handler)});
}

void FakeHttpClient::Route(std::string method, std::string url, HttpResponse response) {
    AddRoute(std::move(method), std::move(url), false, [response](const HttpRequest&) { return response; });
}
void FakeHttpClient::Route(std::string method, std::string url, Handler handler) {
    AddRoute(std::move(method), std::move(url), false, std::move(handler));
}
void FakeHttpClient::RoutePrefix(std::string method, std::string urlPrefix, HttpResponse response) {
    AddRoute(std::move(method), std::move(urlPrefix), true, [response](const HttpRequest&) { return response; });
}
void FakeHttpClient::RoutePrefix(std::string method, std::string urlPrefix, Handler handler) {
    AddRoute(std::move(method), std::move(urlPrefix), true, std::move(handler));
}
void FakeHttpClient::ClearRoutes() {
    _routes.clear();
}

const FakeHttpClient::RouteEntry* FakeHttpClient::FindRoute(const HttpRequest& request) const {
    const RouteEntry* best = nullptr;
    for (const RouteEntry& r : _routes) {
        if (r.method != AnyMethod && r.method != request.method) {
            continue;
        }
        const bool matches = r.prefix ? request.url.starts_with(r.url) : request.url == r.url;
        if (!matches) {
            continue;
        }
        // Exact beats prefix, a longer prefix beats a shorter one, a named method beats any.
        const auto rank = [](const RouteEntry& e) {
            return std::make_tuple(!e.prefix, e.url.size(), e.method != AnyMethod);
        };
        // For "/a/b/c", the prefixes "/a" and "/a/b" rank by lengths 2 and 4, so the second wins
        // in whichever order they were added.
        if (!best || rank(r) > rank(*best)) {
            best = &r;
        }
    }
    return best;
}

void FakeHttpClient::Send(HttpRequest request, Callback onDone) {
    HttpResponse response;
    if (!_networkAvailable) {
        response.error = "Couldn't resolve host name: no network";
    } else if (const RouteEntry* route = FindRoute(request)) {
        // The handler runs before the request is recorded, so Requests() does not yet hold it.
        response = route->handler(request);
    } else {
        response.error = "no scripted answer for " + request.method + " " + request.url;
    }
    _requests.push_back(std::move(request));
    // The weak pointer expires with the client, so an answer still queued when the client is
    // destroyed is dropped instead of calling back.
    _mainThread.Post([alive = std::weak_ptr<int>(_alive), onDone = std::move(onDone), response = std::move(response)] {
        if (alive.lock() && onDone) {
            onDone(response);
        }
    });
}

int FakeHttpClient::CountRequests(std::string_view urlPrefix) const {
    return static_cast<int>(std::count_if(_requests.begin(), _requests.end(),
                                          [&](const HttpRequest& r) { return r.url.starts_with(urlPrefix); }));
}

}  // namespace simmer
