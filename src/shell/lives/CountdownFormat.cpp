/*
 * Writes a time span as text by walking the pattern once, copying literals and replacing each run
 * of d, h, m or s with its number. The fields are worked out beforehand from whole seconds, so a
 * part of a second is dropped.
 */
#include "shell/lives/CountdownFormat.h"

#include <cstdint>

namespace simmer {

namespace {

// Pads with zeros but never cuts: 5 at width 2 gives 05, while 130 hours stay 130.
std::string Digits(std::int64_t value, std::size_t width) {
    std::string text = std::to_string(value);
    if (text.size() < width) {
        text.insert(0, width - text.size(), '0');
    }
    return text;
}

}  // namespace

std::string FormatCountdown(std::string_view pattern, TimeSpan span) {
    if (pattern.starts_with("{0:") && pattern.ends_with("}")) {
        // Drops the three opening characters and the closing brace, so "{0:mm\:ss}" becomes
        // "mm\:ss".
        pattern = pattern.substr(3, pattern.size() - 4);
    }
    const std::int64_t ticks = span.ticks < 0 ? -span.ticks : span.ticks;
    const std::int64_t totalSeconds = ticks / DateTime::TicksPerSecond;
    const bool hasDays = pattern.find('d') != std::string_view::npos;
    const std::int64_t days = totalSeconds / 86400;
    // For 5405 seconds, hh\:mm\:ss gives 01:30:05. Minutes wrap at 60 even without an hour field,
    // so mm\:ss gives 30:05.
    const std::int64_t hours = hasDays ? (totalSeconds / 3600) % 24 : totalSeconds / 3600;
    const std::int64_t minutes = (totalSeconds / 60) % 60;
    const std::int64_t seconds = totalSeconds % 60;

    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\\' && i + 1 < pattern.size()) {
            out += pattern[++i];
            continue;
        }
        if (c == '\'' || c == '"') {
            const std::size_t close = pattern.find(c, i + 1);
            // A quote that is never closed takes the rest of the pattern as literal text.
            const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
            out += pattern.substr(i + 1, end - i - 1);
            i = end;
            continue;
        }
        if (c == 'd' || c == 'h' || c == 'm' || c == 's') {
            std::size_t run = 1;
            while (i + run < pattern.size() && pattern[i + run] == c) {
                ++run;
            }
            const std::int64_t value = c == 'd' ? days : c == 'h' ? hours : c == 'm' ? minutes : seconds;
            out += Digits(value, run >= 2 ? 2 : 1);
            i += run - 1;
            continue;
        }
        out += c;
    }
    return out;
}

}  // namespace simmer
