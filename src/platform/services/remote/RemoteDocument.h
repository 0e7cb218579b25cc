#pragma once
// One text document from outside: an http(s) address fetched through the game's HTTP client, or a
// local file ("file:" address or a plain path) for offline set-ups. Either way the result arrives on
// the main thread at a later frame. Answers are untrusted: ones over the size cap, with a bad
// status, or that are not UTF-8 text fail with a reason instead of reaching a parser.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace simmer {

class IHttpClient;
class MainThreadQueue;

struct RemoteText {
    bool ok = false;
    std::string text;
    std::string error;  // why it failed; empty on success
    // No address was set: the set-up has no such service, which is not a fault of the fetch.
    bool unconfigured = false;
};

class IRemoteDocument {
public:
    using Callback = std::function<void(const RemoteText&)>;
    virtual ~IRemoteDocument() = default;
    virtual void Fetch(Callback onDone) = 0;
    // The address it reads (for logs; it holds no secret).
    virtual const std::string& Address() const = 0;
};

class RemoteDocument final : public IRemoteDocument {
public:
    static constexpr std::size_t DefaultMaxBytes = 1024 * 1024;

    RemoteDocument(std::string address, IHttpClient& http, MainThreadQueue& mainThread,
                   std::size_t maxBytes = DefaultMaxBytes, double timeoutSeconds = 10.0);
    ~RemoteDocument() override;

    void Fetch(Callback onDone) override;
    const std::string& Address() const override { return _address; }

    // Why a body cannot be used as text (too large, NUL bytes, not UTF-8), or empty.
    static std::string CheckText(const std::string& body, std::size_t maxBytes);

private:
    std::string _address;
    IHttpClient& _http;
    MainThreadQueue& _mainThread;
    std::size_t _maxBytes;
    double _timeoutSeconds;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace simmer
