#pragma once
// The desktop's analytics services: every event becomes one JSON line of the outbox file in the
// data folder and, when a collector address is configured, is POSTed there in order, one event per
// request, one request at a time. An event leaves the pending list only once the collector
// answered 2xx, and a marker line saying so follows it into the file before the next is sent, so a
// restart resends nothing already delivered and loses nothing undelivered.
// Failed sends (no answer, 408, 429, 5xx) are retried with a doubling pause; any other refusal is
// permanent for that event, which is logged and passed over so it cannot block the rest.
// The file only grows by appended lines, written by a worker thread in the order they were made;
// it is rewritten (atomically, by the same worker) only once it holds about twice what is live.
// While the collector is away the pending list is bounded: past `maxPending` the oldest pending
// event is dropped and counted.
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
    static constexpr std::string_view DroppingMessage =
        "[Analytics]: the outbox is full while the collector is away; the oldest events are dropped";

    struct Options {
        // Empty: events are only kept in the file.
        std::string collectorUrl;
        double firstRetrySeconds = 2.0;
        double maxRetrySeconds = 60.0;
        double timeoutSeconds = 10.0;
        // Delivered (or, without a collector, any) lines beyond this many are trimmed oldest first.
        std::size_t keepLines = 1000;
        // Undelivered events beyond this many: the oldest is dropped (and counted).
        std::size_t maxPending = 10000;
    };

    // Reads what an earlier run left in the outbox. `http` may be null (nothing is sent then).
    AnalyticsOutbox(IDataFolder& folder, IHttpClient* http, const IWallClock& clock, Options options);
    // Waits for the file writes still queued.
    ~AnalyticsOutbox() override;
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

    void Track(const AnalyticsEvent& event) override;
    // Sends the oldest pending event when nothing is in flight and its retry pause is over.
    // `now` is game time in seconds.
    void Update(double now);
    // Returns once every write queued so far is on disk (or has failed and been logged).
    void Flush();

    std::size_t PendingCount() const;
    std::size_t LineCount() const { return _lines.size(); }
    // Sequence number of the last event the collector took (0: none).
    std::int64_t DeliveredThrough() const { return _delivered; }
    // Events dropped unsent because the pending list was full, over every run.
    std::int64_t DroppedCount() const { return _dropped; }
    bool InFlight() const { return _inFlight; }

    // One event as it is stored and sent.
    static nlohmann::json ToJson(const AnalyticsEvent& event, std::int64_t seq, const std::string& time);

private:
    struct Line {
        std::int64_t seq;
        std::string text;
    };
    class Writer;

    void Load();
    bool IsPending(const Line& line) const { return line.seq > _delivered && line.seq > _droppedThrough; }
    // The state line: what was delivered and dropped so far.
    std::string Marker() const;
    // Queues `text` (whole lines) for the end of the file, and a rewrite when the file holds
    // about twice what is live.
    void Append(std::string text);
    void Rewrite();
    void Trim();
    // Drops the oldest pending events beyond the bound; true when it dropped any.
    bool DropOverflow();
    void OnAnswer(std::int64_t seq, const HttpResponse& response);
    const Line* NextPending() const;

    IDataFolder& _folder;
    IHttpClient* _http;
    const IWallClock& _clock;
    Options _options;
    std::deque<Line> _lines;
    std::int64_t _nextSeq = 1;
    std::int64_t _delivered = 0;
    std::int64_t _dropped = 0;
    std::int64_t _droppedThrough = 0;
    bool _toldDropping = false;
    // Lines the file holds now (live ones and those trimmed or passed since the last rewrite).
    std::size_t _fileLines = 0;
    bool _inFlight = false;
    double _now = 0.0;
    double _retryAt = 0.0;
    double _retryPause = 0.0;
    std::unique_ptr<Writer> _writer;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace simmer
