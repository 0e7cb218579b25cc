/*
 * Filters log lines by a global switch and a minimum level, then passes the survivors to standard
 * error and the registered sinks. One process-wide state holds the switches, which are atomics,
 * and the sink list, which its mutex guards. The level helpers funnel into a single write routine
 * that holds that mutex while sinks run, so a sink must not log or change the sink list from
 * inside its own write. Scoped captures are ordinary sinks registered for the lifetime of an
 * object, so they see only lines that pass the filters.
 */
#include "utilities/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace simmer {

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<ILogSink>> sinks;
    std::atomic<int> minLevel{static_cast<int>(LogLevel::Info)};
    std::atomic<bool> stderrEnabled{true};
    std::atomic<bool> enabled{true};
};

LogState& State() {
    // Never destroyed: a worker thread may still write a line while the process exits.
    static LogState* state = new LogState;
    return *state;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

// Matching is exact and case-sensitive; on failure `out` keeps its old value, so a caller can
// preset a default.
bool ParseLogLevel(std::string_view text, LogLevel& out) {
    if (text == "info") {
        out = LogLevel::Info;
    } else if (text == "warning" || text == "warn") {
        out = LogLevel::Warning;
    } else if (text == "error") {
        out = LogLevel::Error;
    } else {
        return false;
    }
    return true;
}

namespace Log {

void Write(LogLevel level, std::string_view line) {
    LogState& state = State();
    // Tested before locking, so a dropped line never waits for the mutex. With the minimum at
    // Warning (1), Info (0) is dropped while Error (2) passes.
    if (!state.enabled.load() || static_cast<int>(level) < state.minLevel.load()) {
        return;
    }
    std::lock_guard lock(state.mutex);
    if (state.stderrEnabled.load()) {
        // A string_view need not end in a null character, so the precision arguments bound what is
        // printed.
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(ToString(level).size()), ToString(level).data(),
                     static_cast<int>(line.size()), line.data());
    }
    for (const auto& sink : state.sinks) {
        sink->Write(level, line);
    }
}

void Info(std::string_view line) {
    Write(LogLevel::Info, line);
}
void Warning(std::string_view line) {
    Write(LogLevel::Warning, line);
}
void Error(std::string_view line) {
    Write(LogLevel::Error, line);
}

void SetEnabled(bool enabled) {
    State().enabled = enabled;
}
bool IsEnabled() {
    return State().enabled.load();
}

void SetMinLevel(LogLevel level) {
    State().minLevel = static_cast<int>(level);
}
LogLevel MinLevel() {
    return static_cast<LogLevel>(State().minLevel.load());
}

void AddSink(std::shared_ptr<ILogSink> sink) {
    std::lock_guard lock(State().mutex);
    State().sinks.push_back(std::move(sink));
}

// Compares pointers and removes every registration of this sink. Since writing holds the same
// mutex, no write through the list is still inside the sink once this returns.
void RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void SetStderrEnabled(bool enabled) {
    State().stderrEnabled = enabled;
}

std::string Quote(std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char c : text) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could compare below 0x20
        // and UTF-8 text would be escaped.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    out += "\\x";
                    // High nibble first: byte 0x1b gives Hex[1] and Hex[11], written as \x1b.
                    out += Hex[byte >> 4];
                    out += Hex[byte & 0xf];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace Log

class ScopedLogCapture::Sink : public ILogSink {
public:
    void Write(LogLevel level, std::string_view line) override {
        // A separate mutex from the log's, because tests read the entries without holding the
        // log's.
        std::lock_guard lock(mutex);
        entries.push_back({level, std::string(line)});
    }
    mutable std::mutex mutex;
    std::vector<Entry> entries;
};

// The previous standard-error setting is saved before silencing, so nested captures restore it
// correctly when they end in reverse order.
ScopedLogCapture::ScopedLogCapture(bool silenceStderr)
    : _sink(std::make_shared<Sink>()), _silenced(silenceStderr), _previousStderr(State().stderrEnabled.load()) {
    if (_silenced) {
        Log::SetStderrEnabled(false);
    }
    Log::AddSink(_sink);
}

ScopedLogCapture::~ScopedLogCapture() {
    Log::RemoveSink(_sink);
    if (_silenced) {
        Log::SetStderrEnabled(_previousStderr);
    }
}

std::vector<ScopedLogCapture::Entry> ScopedLogCapture::Entries() const {
    std::lock_guard lock(_sink->mutex);
    return _sink->entries;
}

// Counts lines, not occurrences; an empty text matches every captured line.
int ScopedLogCapture::Count(std::string_view text) const {
    std::lock_guard lock(_sink->mutex);
    return static_cast<int>(std::count_if(_sink->entries.begin(), _sink->entries.end(),
                                          [&](const Entry& e) { return e.line.find(text) != std::string::npos; }));
}

int ScopedLogCapture::CountAtLevel(LogLevel level) const {
    std::lock_guard lock(_sink->mutex);
    return static_cast<int>(
        std::count_if(_sink->entries.begin(), _sink->entries.end(), [&](const Entry& e) { return e.level == level; }));
}

void ScopedLogCapture::Clear() {
    std::lock_guard lock(_sink->mutex);
    _sink->entries.clear();
}

}  // namespace simmer
