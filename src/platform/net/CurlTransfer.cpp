/*
 * Runs one HTTP request at a time on a reused easy handle and turns the outcome into an
 * HttpResponse. Perform validates the request, sets every option afresh, blocks in
 * curl_easy_perform and maps the result to a status and body, or to code 0 and an error text.
 * Meanwhile libcurl calls OnData to fill the body and OnProgress to watch the cancel flag. The
 * handle must not be used by two threads at once.
 */
#include "platform/net/CurlTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace simmer {

namespace {

struct Sink {
    std::string* body;
    std::size_t cap;
    // Lets Perform tell a full body from other failures, as libcurl itself only reports a write
    // error.
    bool overflowed = false;
};

std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t bytes = size * count;
    // A chunk that would pass the cap is refused whole. With a cap of 100 and 90 bytes held, 10
    // more are accepted and 20 are not.
    if (sink->body->size() + bytes > sink->cap) {
        sink->overflowed = true;
        return 0;  // makes libcurl stop with a write error
    }
    sink->body->append(data, bytes);
    return bytes;
}

// A nonzero return makes libcurl abort with CURLE_ABORTED_BY_CALLBACK. It is called during quiet
// stretches too, so a stalled transfer can still be cancelled.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// At least 1, because libcurl does not read 0 as an immediate timeout: 0.25 gives 250, while
// 0.0004 would truncate to 0 and gives 1.
long Millis(double seconds) {
    return std::max(1L, static_cast<long>(seconds * 1000.0));
}

struct HeaderList {
    curl_slist* list = nullptr;
    ~HeaderList() { curl_slist_free_all(list); }
    bool Add(const std::string& line) {
        // A failed append returns null and leaves the old list intact, so `list` changes only on
        // success and the destructor can still free it.
        curl_slist* next = curl_slist_append(list, line.c_str());
        if (next) {
            list = next;
        }
        return next != nullptr;
    }
};

bool HasLineBreak(const std::string& s) {
    // The explicit length 3 keeps the NUL in the search set. A NUL would cut the text short at
    // c_str(), and a CR or LF would begin a new header line.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos;
}

}  // namespace

void CurlTransfer::GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlTransfer::CurlTransfer() {
    GlobalInit();
    _easy = curl_easy_init();
}

CurlTransfer::~CurlTransfer() {
    curl_easy_cleanup(static_cast<CURL*>(_easy));
}

// Returns the reason that Perform puts after "request not sent: ". Methods must be all capitals,
// so "get" is refused, and a colon in a header name would move the border between name and value.
std::string CurlTransfer::Validate(const HttpRequest& request) {
    if (request.url.empty()) {
        return "no address";
    }
    if (request.method.empty() ||
        !std::all_of(request.method.begin(), request.method.end(), [](unsigned char c) { return std::isupper(c); })) {
        return "bad method '" + request.method + "'";
    }
    if (HasLineBreak(request.url) || HasLineBreak(request.contentType)) {
        return "line break in the address or content type";
    }
    for (const auto& [name, value] : request.headers) {
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos) {
            return "bad header '" + name + "'";
        }
    }
    return {};
}

HttpResponse CurlTransfer::Perform(const HttpRequest& request, const Limits& limits, const std::atomic<bool>& cancel) {
    HttpResponse response;
    if (std::string invalid = Validate(request); !invalid.empty()) {
        response.error = "request not sent: " + invalid;
        return response;
    }
    CURL* easy = static_cast<CURL*>(_easy);
    if (!easy) {
        response.error = "libcurl could not start";
        return response;
    }
    // Clears the previous request's options, so a HEAD can't affect the GET after it, but keeps
    // open connections for reuse.
    curl_easy_reset(easy);

    char errorText[CURL_ERROR_SIZE] = {};
    Sink sink{&response.body, limits.maxBodyBytes};
    const double total = request.timeoutSeconds > 0 ? request.timeoutSeconds : 10.0;
    // Connecting never gets longer than the whole request: a connect limit of 8 with a total of 5
    // becomes 5, and an unset one takes the total.
    const double connect = request.connectTimeoutSeconds > 0 ? std::min(request.connectTimeoutSeconds, total) : total;

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!limits.caInfoPath.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, limits.caInfoPath.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM on worker threads
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Millis(total));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Millis(connect));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    // Stops early when the server announces a size over the cap; OnData covers answers that
    // announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&cancel));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, limits.userAgent.c_str());
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");

    if (request.method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        // Tells libcurl not to wait for a body, which changing the method name alone would not do.
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        if (request.method == "POST") {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
        } else {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }
        // The explicit size lets a body contain NUL bytes. libcurl does not copy the data, so
        // `request` must stay alive until the transfer ends.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    }

    // libcurl keeps only a pointer to this list, so it must outlive curl_easy_perform.
    HeaderList headers;
    bool headersOk = headers.Add("Expect:");  // no 100-continue round trip before a body
    if (!request.contentType.empty()) {
        headersOk = headersOk && headers.Add("Content-Type: " + request.contentType);
    }
    for (const auto& [name, value] : request.headers) {
        headersOk = headersOk && headers.Add(name + ": " + value);
    }
    if (!headersOk) {
        response.error = "request not sent: out of memory";
        return response;
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.list);

    const CURLcode rc = curl_easy_perform(easy);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, nullptr);  // the buffer goes out of scope
    if (rc == CURLE_OK) {
        // HTTP errors such as 404 also arrive here, since the exchange itself succeeded.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.code);
        return response;
    }
    response.code = 0;
    // A partly received body is dropped, so a failed transfer never passes for a short answer.
    response.body.clear();
    if (sink.overflowed || rc == CURLE_FILESIZE_EXCEEDED) {
        response.error = "answer larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
    } else if (rc == CURLE_ABORTED_BY_CALLBACK && cancel.load()) {
        response.error = "cancelled";
    } else {
        response.error = curl_easy_strerror(rc);
        if (errorText[0] != '\0') {
            response.error += std::string(": ") + errorText;
        }
    }
    return response;
}

}  // namespace simmer
