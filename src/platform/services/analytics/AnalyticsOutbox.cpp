/*
 * Numbers events, keeps them as JSON lines in _lines and feeds them to a collector one by one.
 * Sequence numbers rise along the deque and _delivered splits it: lines at or below that mark are
 * finished, lines above it are pending. Track appends a line, Update posts the first pending one,
 * and OnAnswer either moves the mark or sets a pause. Track and a final answer both end with Trim
 * and then Save, so the file is rewritten from memory after each. Nothing is sent unless Update
 * keeps being called.
 */
#include "platform/services/analytics/AnalyticsOutbox.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Clock.h"
#include "platform/net/IHttpClient.h"
#include "platform/storage/IDataFolder.h"
#include "utilities/Log.h"

namespace simmer {

namespace {

std::string UtcText(const DateTime& utc) {
    const CivilTime c = utc.ToCivil();
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", c.year, c.month, c.day, c.hour, c.minute, c.second);
}

// A send worth repeating: nothing came back, or the collector said "later".
bool IsRetryable(const HttpResponse& r) {
    // A 404, for example, is not repeated: OnAnswer passes over that event.
    return !r.error.empty() || r.code == 0 || r.code == 408 || r.code == 429 || r.code >= 500;
}

}  // namespace

AnalyticsOutbox::AnalyticsOutbox(IDataFolder& folder, IHttpClient* http, const IWallClock& clock, Options options)
    : _folder(folder), _http(http), _clock(clock), _options(std::move(options)) {
    Load();
}

AnalyticsOutbox::~AnalyticsOutbox() = default;

nlohmann::json AnalyticsOutbox::ToJson(const AnalyticsEvent& event, std::int64_t seq, const std::string& time) {
    // A list of name and value pairs, because an object keyed by name could not hold a repeated
    // parameter.
    nlohmann::json parameters = nlohmann::json::array();
    for (const AnalyticsParameter& p : event.parameters) {
        nlohmann::json value;
        // Assigning the held alternative keeps its JSON type: an integer stays a number, a string
        // is quoted.
        std::visit([&](const auto& v) { value = v; }, p.value);
        parameters.push_back({{"name", p.name}, {"value", value}});
    }
    return {
        {"seq", seq}, {"time", time}, {"service", event.service}, {"event", event.name}, {"parameters", parameters}};
}

void AnalyticsOutbox::Load() {
    const auto text = _folder.ReadFile(FileName);
    if (!text) {
        return;
    }
    std::size_t start = 0;
    bool first = true;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) {
            end = text->size();
        }
        const std::string line = text->substr(start, end - start);
        start = end + 1;
        if (line.empty()) {
            continue;
        }
        // With exceptions off, a broken line parses to a discarded value, which fails the
        // is_object checks below and is skipped.
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        // Only the first non-empty line may be the header; if it is not one, it falls through and
        // is read as an event.
        if (first) {
            first = false;
            if (j.is_object() && j.contains("delivered") && j["delivered"].is_number_integer()) {
                _delivered = std::max<std::int64_t>(0, j["delivered"].get<std::int64_t>());
                continue;
            }
        }
        if (!j.is_object() || !j.contains("seq") || !j["seq"].is_number_integer() || !j.contains("event")) {
            Log::Warning(UnreadableLineMessage);
            continue;
        }
        const std::int64_t seq = j["seq"].get<std::int64_t>();
        // Numbers must rise strictly: NextPending takes the first line above the mark, and Trim
        // looks only at the front.
        if (!_lines.empty() && seq <= _lines.back().seq) {
            Log::Warning(UnreadableLineMessage);
            continue;
        }
        _lines.push_back({seq, line});
    }
    if (!_lines.empty()) {
        _nextSeq = _lines.back().seq + 1;
    }
    // Covers a file whose lines were trimmed. With delivered 7 and no lines the next number is 8;
    // starting at 1 again would make new events count as delivered.
    _nextSeq = std::max(_nextSeq, _delivered + 1);
}

void AnalyticsOutbox::Save() {
    std::string text = nlohmann::json{{"delivered", _delivered}}.dump();
    text += '\n';
    for (const Line& line : _lines) {
        text += line.text;
        text += '\n';
    }
    std::string error;
    // A failed write is only logged; the lines stay in memory, so the next Save writes them again.
    if (!_folder.WriteFileAtomic(FileName, text, &error)) {
        Log::Error(std::string(WriteFailedMessage) + error);
    }
}

void AnalyticsOutbox::Trim() {
    const bool keepUndelivered = !_options.collectorUrl.empty();
    while (_lines.size() > _options.keepLines) {
        if (keepUndelivered && _lines.front().seq > _delivered) {
            break;
        }
        _lines.pop_front();
    }
}

void AnalyticsOutbox::Track(const AnalyticsEvent& event) {
    const std::int64_t seq = _nextSeq++;
    _lines.push_back({seq, ToJson(event, seq, UtcText(_clock.UtcNow())).dump()});
    Trim();
    Save();
}

// The pointer leads into _lines and holds only until that line is popped.
const AnalyticsOutbox::Line* AnalyticsOutbox::NextPending() const {
    const auto it =
        std::find_if(_lines.begin(), _lines.end(), [this](const Line& line) { return line.seq > _delivered; });
    return it == _lines.end() ? nullptr : &*it;
}

std::size_t AnalyticsOutbox::PendingCount() const {
    return static_cast<std::size_t>(
        std::count_if(_lines.begin(), _lines.end(), [this](const Line& line) { return line.seq > _delivered; }));
}

void AnalyticsOutbox::Update(double now) {
    // Stored even when nothing is sent, since OnAnswer has no clock of its own and counts the
    // pause from here.
    _now = now;
    if (_http == nullptr || _options.collectorUrl.empty() || _inFlight || now < _retryAt) {
        return;
    }
    const Line* next = NextPending();
    if (next == nullptr) {
        return;
    }
    HttpRequest request;
    request.method = "POST";
    request.url = _options.collectorUrl;
    request.body = next->text;
    request.contentType = "application/json";
    request.timeoutSeconds = _options.timeoutSeconds;
    request.connectTimeoutSeconds = std::min(request.connectTimeoutSeconds, _options.timeoutSeconds);
    // Set before Send, so that an answer given inside the call can clear it and is not
    // overwritten.
    _inFlight = true;
    // The answer carries the number rather than the line, and is dropped once the outbox and its
    // _alive are gone.
    _http->Send(std::move(request), [this, seq = next->seq, alive = std::weak_ptr<int>(_alive)](const HttpResponse& r) {
        if (alive.lock()) {
            OnAnswer(seq, r);
        }
    });
}

void AnalyticsOutbox::OnAnswer(std::int64_t seq, const HttpResponse& response) {
    _inFlight = false;
    if (!response.Ok() && IsRetryable(response)) {
        // With the default options the pauses run 2, 4, 8, 16, 32, then 60 seconds. The mark does
        // not move, so Update picks the same event again.
        _retryPause =
            _retryPause <= 0.0 ? _options.firstRetrySeconds : std::min(_retryPause * 2.0, _options.maxRetrySeconds);
        _retryAt = _now + _retryPause;
        return;
    }
    if (!response.Ok()) {
        Log::Error(fmt::format("{}{} (HTTP {})", RefusedMessage, seq, response.code));
    }
    _retryPause = 0.0;
    _retryAt = 0.0;
    // Reached by accepted and refused events alike; max keeps the mark from moving back.
    _delivered = std::max(_delivered, seq);
    Trim();
    Save();
}

}  // namespace simmer
