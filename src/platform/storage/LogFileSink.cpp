/*
 * Appends time-stamped lines to a log file and keeps its size within bounds. Open takes the
 * starting size from the existing file, Write adds to that count and calls Rotate before a line
 * would pass the limit. One mutex guards the file, the count and the failure flag, so threads can
 * share a sink.
 */
#include "platform/storage/LogFileSink.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <system_error>

#include <fmt/format.h>

namespace simmer {

std::shared_ptr<LogFileSink> LogFileSink::Open(const std::string& filePath, std::string& error, std::size_t maxBytes) {
    std::FILE* file = std::fopen(filePath.c_str(), "ae");
    if (!file) {
        error = "cannot open the log file '" + filePath + "': " + std::generic_category().message(errno);
        return nullptr;
    }
    struct stat st {};
    const std::size_t size = ::fstat(fileno(file), &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
    return std::shared_ptr<LogFileSink>(new LogFileSink(filePath, file, size, maxBytes));
}

LogFileSink::LogFileSink(std::string path, std::FILE* file, std::size_t size, std::size_t maxBytes)
    : _path(std::move(path)), _file(file), _size(size), _maxBytes(maxBytes) {}

LogFileSink::~LogFileSink() = default;

void LogFileSink::Rotate() {
    // Closing first flushes buffered lines into the file that is about to be renamed. The caller
    // already holds the mutex.
    _file.reset();
    std::rename(_path.c_str(), RotatedPath().c_str());
    _file.reset(std::fopen(_path.c_str(), "we"));
    _size = 0;
}

void LogFileSink::Write(LogLevel level, std::string_view line) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    // The C fields count years from 1900 and months from 0, hence the two additions.
    const std::string text =
        fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03} [{}] {}\n", local.tm_year + 1900, local.tm_mon + 1,
                    local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, millis, ToString(level), line);

    std::lock_guard lock(_mutex);
    // With a limit of 1000, a size of 950 and a 60-byte line, 1010 is too much and the file
    // rotates first. An empty file never rotates, so a line longer than the limit is still written
    // whole.
    if (_file && _size > 0 && _size + text.size() > _maxBytes) {
        Rotate();
    }
    if (!_file || std::fwrite(text.data(), 1, text.size(), _file.get()) != text.size()) {
        // Logging from inside a sink would re-enter the log, so the one complaint goes to stderr.
        if (!_reportedFailure) {
            _reportedFailure = true;
            std::fprintf(stderr, "simmer: cannot write the log file '%s'\n", _path.c_str());
        }
        return;
    }
    _size += text.size();
    if (level == LogLevel::Error) {
        std::fflush(_file.get());
    }
}

void LogFileSink::Flush() {
    std::lock_guard lock(_mutex);
    if (_file) {
        std::fflush(_file.get());
    }
}

}  // namespace simmer
