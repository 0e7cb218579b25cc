/*
 * Sends requests through Emscripten's fetch and turns the outcome into an HttpResponse. Send
 * builds a Pending that keeps the request's strings and callback alive, starts the fetch and files
 * both in _inFlight; the browser later calls Finished, which reads the status and body, drops the
 * entry and closes the fetch. Answers and early failures alike go through _mainThread, so onDone
 * is not called from inside Send.
 */
#include "platform/net/web/FetchHttpClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include <fmt/format.h>

namespace simmer {

struct FetchHttpClient::Pending {
    FetchHttpClient* owner = nullptr;
    HttpRequest request;  // holds the strings the fetch points into until it ends
    Callback onDone;
    // Names and values in alternation; `headers` points into these strings and ends with a null.
    std::vector<std::string> headerText;
    std::vector<const char*> headers;
};

namespace {

bool IsHttpUrl(const std::string& url) {
    std::string scheme;
    for (char c : url.substr(0, std::min<std::size_t>(url.size(), 8))) {
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme.rfind("http://", 0) == 0 || scheme.rfind("https://", 0) == 0;
}

}  // namespace

FetchHttpClient::FetchHttpClient(MainThreadQueue& mainThread) : _mainThread(mainThread) {}

FetchHttpClient::~FetchHttpClient() {
    for (auto& [fetch, pending] : _inFlight) {
        emscripten_fetch_close(fetch);  // aborts it; its callbacks no longer run
    }
}

void FetchHttpClient::Send(HttpRequest request, Callback onDone) {
    if (!IsHttpUrl(request.url)) {
        HttpResponse failed;
        failed.error = fmt::format("only http and https addresses are fetched, not \"{}\"", request.url);
        _mainThread.Post([onDone = std::move(onDone), failed] { onDone(failed); });
        return;
    }
    auto pending = std::make_unique<Pending>();
    pending->owner = this;
    pending->request = std::move(request);
    pending->onDone = std::move(onDone);
    const HttpRequest& r = pending->request;

    for (const auto& [name, value] : r.headers) {
        pending->headerText.push_back(name);
        pending->headerText.push_back(value);
    }
    if (!r.contentType.empty()) {
        pending->headerText.push_back("Content-Type");
        pending->headerText.push_back(r.contentType);
    }
    // Pointers are taken only once headerText is full: a later push_back could reallocate it and
    // leave earlier c_str() results dangling.
    for (const std::string& text : pending->headerText) {
        pending->headers.push_back(text.c_str());
    }
    pending->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    const std::string method = r.method.substr(0, sizeof(attr.requestMethod) - 1);
    std::strncpy(attr.requestMethod, method.c_str(), sizeof(attr.requestMethod) - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // 10.0 seconds becomes 10000; a negative timeout is raised to 0 first, because converting a
    // negative double to unsigned is undefined.
    attr.timeoutMSecs = static_cast<unsigned>(std::max(0.0, r.timeoutSeconds) * 1000.0);
    attr.requestHeaders = pending->headers.data();
    if (!r.body.empty()) {
        attr.requestData = r.body.data();
        attr.requestDataSize = r.body.size();
    }
    // Pending sits on the heap, so this raw pointer stays good when the unique_ptr moves into
    // _inFlight.
    attr.userData = pending.get();
    attr.onsuccess = &FetchHttpClient::Finished;
    attr.onerror = &FetchHttpClient::Finished;
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, r.url.c_str());
    if (fetch == nullptr) {
        HttpResponse failed;
        failed.error = "the browser refused the request";
        _mainThread.Post([onDone = std::move(pending->onDone), failed] { onDone(failed); });
        return;
    }
    _inFlight.emplace(fetch, std::move(pending));
}

// Serves success and error alike, since Emscripten reports statuses such as 404 through onerror. A
// 404 keeps its code and body with an empty error, and Ok() rejects it by its code.
void FetchHttpClient::Finished(emscripten_fetch_t* fetch) {
    auto* pending = static_cast<Pending*>(fetch->userData);
    FetchHttpClient& self = *pending->owner;
    HttpResponse response;
    // Status 0 is a fetch that never got an answer: offline, refused, blocked or timed out.
    response.code = fetch->status;
    if (fetch->status == 0) {
        response.error = fetch->statusText[0] != '\0' ? fetch->statusText : "no answer (offline or refused)";
    } else if (static_cast<std::size_t>(fetch->numBytes) > MaxBodyBytes) {
        response.code = 0;
        response.error = fmt::format("the answer is larger than {} bytes", MaxBodyBytes);
    } else if (fetch->data != nullptr) {
        response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    }
    // Erasing frees the Pending, so the callback moves out first; the body is already copied,
    // because closing the fetch releases its data.
    Callback onDone = std::move(pending->onDone);
    self._inFlight.erase(fetch);
    emscripten_fetch_close(fetch);
    // A later frame, as the interface promises; the queue outlives the client.
    self._mainThread.Post([onDone = std::move(onDone), response = std::move(response)] { onDone(response); });
}

}  // namespace simmer
