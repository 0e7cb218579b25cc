#pragma once
// The local services server: answers the game's world-time, CSV sheet, remote values, remote
// config and attribution requests from files in a root folder and records every POST (reports,
// analytics) as one JSON line. Listens on loopback only.
#include <memory>
#include <string>

namespace simmer {

class ServicesServer {
public:
    static constexpr int DefaultPort = 8765;
    static constexpr const char* PostsFile = "posts.jsonl";

    explicit ServicesServer(std::string root);
    ~ServicesServer();

    // From now on every answer is slow, in turns: the whole answer after `seconds`; the headers
    // and half the body at once, then the connection dropped after `seconds`; the headers alone,
    // with the connection held open for four times `seconds` and then dropped. 0 answers at once.
    void SetSlow(double seconds);

    // Binds 127.0.0.1:port (0 picks a free port) and serves on a worker thread; false when the
    // port cannot be bound.
    bool Start(int port);
    // Serves on the calling thread until Stop.
    bool Run(int port);
    void Stop();
    int Port() const { return _port; }

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::string _root;
    int _port = 0;
};

}  // namespace simmer
