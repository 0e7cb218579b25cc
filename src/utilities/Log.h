#pragma once
// Game-wide logging: every line carries a level and goes to every registered sink (standard error,
// the log file, test captures). Safe to call from worker threads.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace simmer {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

std::string_view ToString(LogLevel level);
// Parses "info", "warning"/"warn", "error"; returns false on anything else.
bool ParseLogLevel(std::string_view text, LogLevel& out);

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

namespace Log {

void Info(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);
void Write(LogLevel level, std::string_view line);

// Lines below this level are dropped before reaching any sink.
void SetMinLevel(LogLevel level);
// Off drops every line before it reaches any sink (a release build's switch).
void SetEnabled(bool enabled);
bool IsEnabled();
LogLevel MinLevel();

void AddSink(std::shared_ptr<ILogSink> sink);
void RemoveSink(const std::shared_ptr<ILogSink>& sink);
// The built-in standard-error sink; tests silence it while they capture expected errors.
void SetStderrEnabled(bool enabled);

// Text from outside the game (files, records, the network) as it may appear in a log line: in
// double quotes, with quotes, backslashes and control characters escaped (\n, \r, \t, \xNN), so a
// value can never end the line early or forge an entry of its own.
std::string Quote(std::string_view text);

}  // namespace Log

// Records every line written while it lives; optionally keeps them off standard error.
class ScopedLogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string line;
    };

    explicit ScopedLogCapture(bool silenceStderr = true);
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    std::vector<Entry> Entries() const;
    // Number of captured lines that contain the text.
    int Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    int CountAtLevel(LogLevel level) const;
    void Clear();

private:
    class Sink;
    std::shared_ptr<Sink> _sink;
    bool _silenced;
    bool _previousStderr;
};

}  // namespace simmer
