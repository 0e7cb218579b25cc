/*
 * Hooks a sink into the log and carries error texts from the logging thread to the main thread,
 * where Report builds and posts the JSON. The sink filters and removes duplicates before queueing;
 * Report then checks the setting and the address. Both the queued call and the HTTP callback may
 * run after the owner is gone, so each checks the _alive token first.
 */
#include "MobileTools/SDK/Firebase/BugReportSheet.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "MobileTools/Utilities/Keys.h"
#include "platform/core/Clock.h"
#include "platform/net/IHttpClient.h"
#include "utilities/MainThreadQueue.h"

namespace simmer {

class BugReportSheet::Sink final : public ILogSink {
public:
    Sink(MainThreadQueue& mainThread, std::weak_ptr<int> alive, BugReportSheet* owner)
        : _mainThread(mainThread), _alive(std::move(alive)), _owner(owner) {}
    void Write(LogLevel level, std::string_view line) override {
        // A failed send is logged as an error too; reporting it would send one more report per
        // failure (its transfer error text differs every time), so the channel never reports itself.
        if (level != LogLevel::Error || line.starts_with(SendFailedMessage)) {
            return;
        }
        std::string text(line);
        {
            // Several threads may log at once, so the insert is locked; the lock ends before the
            // queue is entered. A text counts as seen even if Report later drops it, so an error
            // logged while reports are off is not sent when it recurs after they are switched on.
            std::lock_guard lock(_mutex);
            if (!_seen.insert(text).second) {
                return;
            }
        }
        // The raw owner pointer may be used only after the lock on alive succeeds.
        _mainThread.Post([alive = _alive, owner = _owner, text = std::move(text)] {
            if (alive.lock()) {
                owner->Report(text);
            }
        });
    }

private:
    MainThreadQueue& _mainThread;
    std::weak_ptr<int> _alive;
    BugReportSheet* _owner;
    std::mutex _mutex;
    std::set<std::string> _seen;
};

BugReportSheet::BugReportSheet(IHttpClient& http, const IWallClock& clock, MainThreadQueue& mainThread,
                               std::string sheetUrl, std::string version, std::string device)
    : _http(http), _clock(clock), _url(std::move(sheetUrl)), _version(std::move(version)), _device(std::move(device)) {
    // Created in the body because _alive is declared after _sink: in the initialiser list the sink
    // would receive a token that does not exist yet.
    _sink = std::make_shared<Sink>(mainThread, _alive, this);
    Log::AddSink(_sink);
}

BugReportSheet::~BugReportSheet() {
    // Stops new lines from reaching the sink; calls already queued are stopped by the expired
    // token instead.
    Log::RemoveSink(_sink);
}

void BugReportSheet::Report(const std::string& message) {
    if (!Keys::AutoSendReport()) {
        return;
    }
    if (_url.empty()) {
        if (!_toldNoAddress) {
            _toldNoAddress = true;
            Log::Warning(NoAddressMessage);
        }
        return;
    }
    const CivilTime c = _clock.Now().ToCivil();
    const nlohmann::json body = {{"date", fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", c.month, c.day, c.year,
                                                      c.hour, c.minute, c.second)},
                                 {"version", _version},
                                 {"message", message},
                                 {"device", _device},
                                 {"stacktrace", ""}};
    _http.Post(_url, body.dump(), "application/json", [alive = std::weak_ptr<int>(_alive)](const HttpResponse& r) {
        if (alive.lock() && !r.Ok()) {
            // The text must begin with SendFailedMessage, since that prefix is how Sink::Write
            // recognises it.
            Log::Error(std::string(SendFailedMessage) + (r.error.empty() ? "HTTP " + std::to_string(r.code) : r.error));
        }
    });
}

}  // namespace simmer
