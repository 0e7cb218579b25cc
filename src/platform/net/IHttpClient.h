#pragma once
// Web requests. Results always arrive on the main thread, at a later frame than the request.
#include <functional>
#include <map>
#include <string>

namespace simmer {

struct HttpResponse {
    long code = 0;  // HTTP status, 0 when no answer arrived
    std::string body;
    std::string error;  // transport error text (timeout, TLS, refused); empty on an answer
    bool Ok() const { return error.empty() && code >= 200 && code < 300; }
};

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::string body;
    std::string contentType;
    std::map<std::string, std::string> headers;
    double timeoutSeconds = 10.0;
    double connectTimeoutSeconds = 5.0;  // for the connection alone; never longer than timeoutSeconds
};

class IHttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    virtual ~IHttpClient() = default;
    virtual void Send(HttpRequest request, Callback onDone) = 0;

    void Get(std::string url, Callback onDone) {
        HttpRequest r;
        r.url = std::move(url);
        Send(std::move(r), std::move(onDone));
    }
    void Post(std::string url, std::string body, std::string contentType, Callback onDone) {
        HttpRequest r;
        r.method = "POST";
        r.url = std::move(url);
        r.body = std::move(body);
        r.contentType = std::move(contentType);
        Send(std::move(r), std::move(onDone));
    }
};

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

class IReachability {
public:
    virtual ~IReachability() = default;
    virtual NetworkReachability Reachability() const = 0;
};

}  // namespace simmer
