#pragma once
// The desktop's analytics services: every event becomes one JSON line of the outbox file in the
// data folder, written before Track returns, and, when a collector address is configured, is
// POSTed there in order, one event per request, one request at a time. An event leaves the pending
// list only once the collector answered 2xx, and that is written to the file's header line before
// the next is sent, so a restart resends nothing already delivered and loses nothing undelivered.
// Failed sends (no answer, 408, 429, 5xx) are retried with a doubling pause; any other refusal is
// permanent for that event, which is logged and passed over so it cannot block the rest.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/services/analytics/IAnalytics.h"

namespace simmer {

class IDataFolder;
class IHttpClient;
class IWallClock;
struct HttpResponse;

class AnalyticsOutbox final : public IAnalytics {
public:
    static constexpr std::string_view FileName = "analytics-outbox.jsonl";
    static constexpr std::string_view UnreadableLineMessage = "[Analytics]: skipped an unreadable outbox line";
    static constexpr std::string_view WriteFailedMessage = "[Analytics]: could not write the outbox: ";
    static constexpr std::string_view RefusedMessage = "[Analytics]: the collector refused event ";

    struct Options {
        // Empty: events are only kept in the file.
        std::string collectorUrl;
        double firstRetrySeconds = 2.0;
        double maxRetrySeconds = 60.0;
        double timeoutSeconds = 10.0;
        // Delivered (or, without a collector, any) lines beyond this many are trimmed oldest first.
        std::size_t keepLines = 1000;
    };

    // Reads what an earlier run left in the outbox. `http` may be null (nothing is sent then).
    AnalyticsOutbox(IDataFolder& folder, IHttpClient* http, const IWallClock& clock, Options options);
    ~AnalyticsOutbox() override;
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

    void Track(const AnalyticsEvent& event) override;
    // Sends the oldest pending event when nothing is in flight and its retry pause is over.
    // `now` is game time in seconds.
    void Update(double now);

    std::size_t PendingCount() const;
    std::size_t LineCount() const { return _lines.size(); }
    // Sequence number of the last event the collector took (0: none).
    std::int64_t DeliveredThrough() const { return _delivered; }
    bool InFlight() const { return _inFlight; }

    // One event as it is stored and sent.
    static nlohmann::json ToJson(const AnalyticsEvent& event, std::int64_t seq, const std::string& time);

private:
    struct Line {
        std::int64_t seq;
        std::string text;
    };
    void Load();
    void Save();
    void Trim();
    void OnAnswer(std::int64_t seq, const HttpResponse& response);
    const Line* NextPending() const;

    IDataFolder& _folder;
    IHttpClient* _http;
    const IWallClock& _clock;
    Options _options;
    std::deque<Line> _lines;
    std::int64_t _nextSeq = 1;
    std::int64_t _delivered = 0;
    bool _inFlight = false;
    double _now = 0.0;
    double _retryAt = 0.0;
    double _retryPause = 0.0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace simmer
