#pragma once
// Writes every log line, with its local time stamp and level, to simmer.log in the data folder.
// When the file would pass its byte limit it is moved to simmer.log.1 (replacing the older one) and
// a new file is started, so the log never takes more than about twice the limit. Error lines are
// flushed at once so they survive a crash.
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "utilities/Log.h"

namespace simmer {

class LogFileSink final : public ILogSink {
public:
    static constexpr const char* FileName = "simmer.log";
    static constexpr std::size_t DefaultMaxBytes = 1024 * 1024;

    // Opens (appending to) the log file at `filePath`; null with `error` set when it cannot.
    static std::shared_ptr<LogFileSink> Open(const std::string& filePath, std::string& error,
                                             std::size_t maxBytes = DefaultMaxBytes);
    ~LogFileSink() override;

    void Write(LogLevel level, std::string_view line) override;
    void Flush();
    const std::string& FilePath() const { return _path; }
    std::string RotatedPath() const { return _path + ".1"; }

private:
    LogFileSink(std::string path, std::FILE* file, std::size_t size, std::size_t maxBytes);

    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    void Rotate();

    std::mutex _mutex;
    std::string _path;
    std::unique_ptr<std::FILE, FileCloser> _file;
    std::size_t _size;
    std::size_t _maxBytes;
    bool _reportedFailure = false;
};

}  // namespace simmer
