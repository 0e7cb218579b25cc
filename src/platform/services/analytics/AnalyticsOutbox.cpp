/*
 * Keeps analytics events in a line-based file and delivers them one at a time, oldest first, to an
 * optional collector. Track numbers an event, adds it to _lines and appends it to the file; Update
 * posts the first pending line, and OnAnswer moves _delivered past it or sets a pause before a
 * retry. The file is a log in which marker lines carry the counters, and Load replays it at
 * construction. _lines holds the live events in seq order, and Rewrite rebuilds the file from it
 * when stale lines pile up.
 */
#include "platform/services/analytics/AnalyticsOutbox.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "platform/core/Clock.h"
#include "platform/core/Threads.h"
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
    // Other failures, such as 404, are final: OnAnswer logs them and moves on.
    return !r.error.empty() || r.code == 0 || r.code == 408 || r.code == 429 || r.code >= 500;
}

// Rewrites wait until the file holds this many lines more than twice the live ones, so a small
// outbox is not rewritten at every delivery.
constexpr std::size_t RewriteSlack = 256;

}  // namespace

// The one thread that touches the file: jobs run in the order they were queued. Where the platform
// has no threads, each job is written on the caller at once.
class AnalyticsOutbox::Writer {
public:
    explicit Writer(IDataFolder& folder) : _folder(folder) {
        if constexpr (PlatformHasThreads) {
            _thread = std::thread([this] { Run(); });
        }
    }
    // Jobs still queued are written before the thread ends, since Run leaves only once the queue
    // is empty.
    ~Writer() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_all();
        if (_thread.joinable()) {
            _thread.join();
        }
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void Append(std::string text) { Push({false, std::move(text)}); }
    void Rewrite(std::string text) { Push({true, std::move(text)}); }
    void Flush() {
        std::unique_lock lock(_mutex);
        // An empty queue is not enough: Run takes the jobs out before it writes them, and _busy
        // covers that time.
        _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
    }

private:
    struct Job {
        bool rewrite;
        std::string text;
    };
    void Push(Job job) {
        if constexpr (!PlatformHasThreads) {
            Write(std::deque<Job>{std::move(job)});
            return;
        }
        {
            std::lock_guard lock(_mutex);
            _jobs.push_back(std::move(job));
        }
        _wake.notify_one();
    }
    void Run() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
            if (_jobs.empty()) {
                return;
            }
            std::deque<Job> jobs;
            jobs.swap(_jobs);
            _busy = true;
            // The disk work is done unlocked, so Push does not have to wait for a write in
            // progress.
            lock.unlock();
            Write(jobs);
            lock.lock();
            _busy = false;
            _idle.notify_all();
        }
    }
    // A rewrite holds everything queued before it: only the last one, then the appends after it.
    void Write(const std::deque<Job>& jobs) {
        std::size_t from = 0;
        std::string error;
        // Searched from the back: for append A, rewrite R, append B, only R and then B are
        // written.
        for (std::size_t i = jobs.size(); i-- > 0;) {
            if (jobs[i].rewrite) {
                if (!_folder.WriteFileAtomic(FileName, jobs[i].text, &error)) {
                    Log::Error(std::string(WriteFailedMessage) + error);
                }
                from = i + 1;
                break;
            }
        }
        std::string tail;
        for (std::size_t i = from; i < jobs.size(); ++i) {
            tail += jobs[i].text;
        }
        if (!tail.empty() && !_folder.AppendFile(FileName, tail, &error)) {
            Log::Error(std::string(WriteFailedMessage) + error);
        }
    }

    IDataFolder& _folder;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Job> _jobs;
    bool _busy = false;
    bool _stop = false;
    std::thread _thread;  // last: it starts once everything above is ready
};

AnalyticsOutbox::AnalyticsOutbox(IDataFolder& folder, IHttpClient* http, const IWallClock& clock, Options options)
    : _folder(folder),
      _http(http),
      _clock(clock),
      _options(std::move(options)),
      _writer(std::make_unique<Writer>(folder)) {
    // Runs last because it may queue a rewrite, which needs _writer.
    Load();
}

// Defined here, where Writer is a complete type; destroying it writes out what is still queued.
AnalyticsOutbox::~AnalyticsOutbox() = default;

void AnalyticsOutbox::Flush() {
    _writer->Flush();
}

nlohmann::json AnalyticsOutbox::ToJson(const AnalyticsEvent& event, std::int64_t seq, const std::string& time) {
    nlohmann::json parameters = nlohmann::json::array();
    for (const AnalyticsParameter& p : event.parameters) {
        nlohmann::json value;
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
    // Lines are written with their newline, so a missing one at the end points to a write that was
    // cut short.
    bool damaged = !text->empty() && text->back() != '\n';
    std::size_t start = 0;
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
        ++_fileLines;
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        // State lines (the first line of older files is one) only ever move forward.
        if (j.is_object() && !j.contains("seq") && j.contains("delivered")) {
            const auto read = [&j](const char* key, std::int64_t& out) {
                const auto it = j.find(key);
                if (it != j.end() && it->is_number_integer()) {
                    out = std::max(out, it->get<std::int64_t>());
                }
            };
            read("delivered", _delivered);
            read("dropped", _dropped);
            read("droppedThrough", _droppedThrough);
            continue;
        }
        if (!j.is_object() || !j.contains("seq") || !j["seq"].is_number_integer() || !j.contains("event")) {
            Log::Warning(UnreadableLineMessage);
            damaged = true;
            continue;
        }
        const std::int64_t seq = j["seq"].get<std::int64_t>();
        // The numbers must rise strictly, since the binary searches for pending lines rely on that
        // order.
        if (!_lines.empty() && seq <= _lines.back().seq) {
            Log::Warning(UnreadableLineMessage);
            damaged = true;
            continue;
        }
        _lines.push_back({seq, line});
    }
    if (!_lines.empty()) {
        _nextSeq = _lines.back().seq + 1;
    }
    // A new number at or below the markers would count as already handled. With lines up to 7 and
    // _delivered at 9, the next event gets 10.
    _nextSeq = std::max({_nextSeq, _delivered + 1, _droppedThrough + 1});
    // Events dropped by an earlier run stay dropped.
    const auto dropped = [this](const Line& line) { return line.seq > _delivered && line.seq <= _droppedThrough; };
    _lines.erase(std::remove_if(_lines.begin(), _lines.end(), dropped), _lines.end());
    const std::size_t before = _lines.size();
    Trim();
    DropOverflow();
    // A torn or unreadable line must not have the next append glued to it.
    if (damaged || _lines.size() != before || _fileLines > 2 * (_lines.size() + 1) + RewriteSlack) {
        Rewrite();
    }
}

std::string AnalyticsOutbox::Marker() const {
    return nlohmann::json{{"delivered", _delivered}, {"dropped", _dropped}, {"droppedThrough", _droppedThrough}}.dump();
}

void AnalyticsOutbox::Rewrite() {
    std::string text = Marker();
    text += '\n';
    for (const Line& line : _lines) {
        text += line.text;
        text += '\n';
    }
    _fileLines = _lines.size() + 1;
    _writer->Rewrite(std::move(text));
}

// Update _lines and the counters before calling: if the file has grown too long, the rewrite built
// from them replaces the text just queued. With 10 live lines the limit is 2 * 11 + 256 = 278, so
// the 279th line triggers it.
void AnalyticsOutbox::Append(std::string text) {
    _fileLines += static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    _writer->Append(std::move(text));
    if (_fileLines > 2 * (_lines.size() + 1) + RewriteSlack) {
        Rewrite();
    }
}

// Removes the oldest lines beyond keepLines. With a collector it stops at the first pending line,
// so the list can stay longer until deliveries catch up; without one, age alone decides.
void AnalyticsOutbox::Trim() {
    const bool keepUndelivered = !_options.collectorUrl.empty();
    while (_lines.size() > _options.keepLines) {
        if (keepUndelivered && IsPending(_lines.front())) {
            break;
        }
        _lines.pop_front();
    }
}

// Gives up the oldest pending events while more than maxPending wait. With a limit of 3 and events
// 5 to 8 pending, 5 goes and _droppedThrough becomes 5. The loop condition guarantees a pending
// line, so first is never the end.
bool AnalyticsOutbox::DropOverflow() {
    if (_options.collectorUrl.empty()) {
        return false;
    }
    bool dropped = false;
    while (PendingCount() > _options.maxPending) {
        // Pending events are the newest ones, so the oldest of them starts the pending run.
        const auto first =
            std::partition_point(_lines.begin(), _lines.end(), [this](const Line& line) { return !IsPending(line); });
        _droppedThrough = first->seq;
        ++_dropped;
        _lines.erase(first);
        dropped = true;
    }
    if (dropped && !_toldDropping) {
        _toldDropping = true;
        Log::Warning(DroppingMessage);
    }
    return dropped;
}

void AnalyticsOutbox::Track(const AnalyticsEvent& event) {
    const std::int64_t seq = _nextSeq++;
    std::string text = ToJson(event, seq, UtcText(_clock.UtcNow())).dump();
    _lines.push_back({seq, text});
    text += '\n';
    Trim();
    if (DropOverflow()) {
        // Goes into the same append as the event; without the marker, the next Load would bring
        // the dropped line back as pending.
        text += Marker();
        text += '\n';
    }
    Append(std::move(text));
}

// Finds the split between handled and pending lines by binary search. The pointer holds only until
// _lines changes.
const AnalyticsOutbox::Line* AnalyticsOutbox::NextPending() const {
    const auto it =
        std::partition_point(_lines.begin(), _lines.end(), [this](const Line& line) { return !IsPending(line); });
    return it == _lines.end() ? nullptr : &*it;
}

std::size_t AnalyticsOutbox::PendingCount() const {
    const auto it =
        std::partition_point(_lines.begin(), _lines.end(), [this](const Line& line) { return !IsPending(line); });
    return static_cast<std::size_t>(_lines.end() - it);
}

// Sends at most one event per call and none while another is in flight, which keeps delivery in
// order. The time is remembered because OnAnswer counts the retry pause from it.
void AnalyticsOutbox::Update(double now) {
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
    // Set before Send, so that an answer given inside the call would still clear it.
    _inFlight = true;
    // Captures the seq rather than the line, which DropOverflow may remove before the answer
    // comes.
    _http->Send(std::move(request), [this, seq = next->seq, alive = std::weak_ptr<int>(_alive)](const HttpResponse& r) {
        if (alive.lock()) {
            OnAnswer(seq, r);
        }
    });
}

void AnalyticsOutbox::OnAnswer(std::int64_t seq, const HttpResponse& response) {
    _inFlight = false;
    if (!response.Ok() && IsRetryable(response)) {
        // With a first pause of 2 and a maximum of 10, repeated failures wait 2, 4, 8, 10, 10
        // seconds. The same event is then sent again, unless it was dropped meanwhile.
        _retryPause =
            _retryPause <= 0.0 ? _options.firstRetrySeconds : std::min(_retryPause * 2.0, _options.maxRetrySeconds);
        _retryAt = _now + _retryPause;
        return;
    }
    // A refused event is logged and then counted as delivered, so it cannot block the ones behind
    // it.
    if (!response.Ok()) {
        Log::Error(fmt::format("{}{} (HTTP {})", RefusedMessage, seq, response.code));
    }
    _retryPause = 0.0;
    _retryAt = 0.0;
    // Raised before Trim, which may then discard the line. The marker appended last keeps a
    // restart from sending the event again.
    _delivered = std::max(_delivered, seq);
    Trim();
    Append(Marker() + '\n');
}

}  // namespace simmer
