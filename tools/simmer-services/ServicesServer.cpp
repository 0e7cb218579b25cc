#include "ServicesServer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace simmer {

struct ServicesServer::Impl {
    httplib::Server server;
    std::thread thread;
    std::mutex postsMutex;
    std::atomic<double> slowSeconds{0.0};
    std::atomic<unsigned> answers{0};
    // A slow answer waits on this, so a stop never waits out its delay.
    std::mutex stopMutex;
    std::condition_variable stopWake;
    bool stopping = false;

    // False when the server stopped meanwhile.
    bool Pause(double seconds) {
        std::unique_lock lock(stopMutex);
        return !stopWake.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping; });
    }

    void Answer(httplib::Response& res, const std::string& body, const std::string& type) {
        const double slow = slowSeconds.load();
        if (slow <= 0.0) {
            res.set_content(body, type);
            return;
        }
        switch (answers++ % 3) {
            case 0:
                if (Pause(slow)) {
                    res.set_content(body, type);
                }
                break;
            case 1:
                res.set_content_provider(body.size() + 1, type, [this, body, slow](size_t, size_t, httplib::DataSink& sink) {
                    sink.write(body.data(), body.size() / 2);
                    Pause(slow);
                    return false;  // the rest never comes
                });
                break;
            default:
                res.set_content_provider(body.size() + 1, type, [this, slow](size_t, size_t, httplib::DataSink&) {
                    Pause(4.0 * slow);
                    return false;
                });
                break;
        }
    }
};

namespace {

std::string UtcNowText() {
    const auto now = std::chrono::system_clock::now();
    // Keeps only the part below one second, padded to six digits on output: 42 microseconds print
    // as ".000042".
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:06}+00:00", fmt::gmtime(std::chrono::system_clock::to_time_t(now)),
                       micros);
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

}  // namespace

ServicesServer::ServicesServer(std::string root) : _impl(std::make_unique<Impl>()), _root(std::move(root)) {
    httplib::Server& s = _impl->server;
    Impl& impl = *_impl;
    s.Get("/time", [&impl](const httplib::Request&, httplib::Response& res) {
        const std::string now = UtcNowText();
        impl.Answer(res, nlohmann::json{{"Datetime", now}, {"datetime", now}}.dump(), "application/json");
    });
    // Fixed names only: no part of a request ever becomes a path.
    const std::pair<const char*, std::pair<const char*, const char*>> files[] = {
        {"/config.csv", {"config.csv", "text/csv"}},
        {"/remote-values", {"remote-values.json", "application/json"}},
        {"/remote-config", {"remote-config.json", "application/json"}},
        {"/attribution", {"attribution.json", "application/json"}},
    };
    for (const auto& [route, file] : files) {
        const std::string path = _root + "/" + file.first;
        const std::string type = file.second;
        s.Get(route, [&impl, path, type](const httplib::Request&, httplib::Response& res) {
            std::string body;
            if (!ReadFile(path, body)) {
                res.status = 404;
                impl.Answer(res, "not found", "text/plain");
                return;
            }
            impl.Answer(res, body, type);
        });
    }
    s.Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        nlohmann::json line = {
            {"time", UtcNowText()}, {"path", req.path}, {"contentType", req.get_header_value("Content-Type")}};
        const auto parsed = nlohmann::json::parse(req.body, nullptr, false);
        line["body"] = parsed.is_discarded() ? nlohmann::json(req.body) : parsed;
        {
            std::lock_guard lock(_impl->postsMutex);
            std::ofstream out(_root + "/" + PostsFile, std::ios::app | std::ios::binary);
            out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        }
        _impl->Answer(res, R"({"ok":true})", "application/json");
    });
}

void ServicesServer::SetSlow(double seconds) {
    _impl->slowSeconds = seconds > 0.0 ? seconds : 0.0;
}

ServicesServer::~ServicesServer() {
    Stop();
}

bool ServicesServer::Start(int port) {
    httplib::Server& s = _impl->server;
    _port = port == 0 ? s.bind_to_any_port("127.0.0.1") : (s.bind_to_port("127.0.0.1", port) ? port : -1);
    if (_port <= 0) {
        return false;
    }
    _impl->thread = std::thread([&s] { s.listen_after_bind(); });
    // Waits until the server runs, because a stop() sent earlier would have no effect and the join
    // in Stop would hang.
    while (!s.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool ServicesServer::Run(int port) {
    _port = port;
    return _impl->server.listen("127.0.0.1", port);
}

void ServicesServer::Stop() {
    {
        std::lock_guard lock(_impl->stopMutex);
        _impl->stopping = true;
    }
    _impl->stopWake.notify_all();
    _impl->server.stop();
    if (_impl->thread.joinable()) {
        _impl->thread.join();
    }
}

}  // namespace simmer
