#pragma once
// One HTTP exchange on a reusable libcurl easy handle, run on a worker thread.
#include <atomic>
#include <string>

#include "platform/net/IHttpClient.h"

namespace simmer {

class CurlTransfer {
public:
    struct Limits {
        std::size_t maxBodyBytes;
        long maxRedirects;
        std::string caInfoPath;
        std::string userAgent;
    };

    // Ensures libcurl's global state is set up; safe to call from any thread, any number of times.
    static void GlobalInit();

    CurlTransfer();
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Runs the request to its end; `cancel` turning true aborts it with an error.
    HttpResponse Perform(const HttpRequest& request, const Limits& limits, const std::atomic<bool>& cancel);

    // A request error found before anything is sent (bad method, header with a line break), or empty.
    static std::string Validate(const HttpRequest& request);

private:
    void* _easy;  // CURL*, reused so connections are kept alive between requests
};

}  // namespace simmer
