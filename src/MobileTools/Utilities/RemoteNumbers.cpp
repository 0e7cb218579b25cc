/*
 * Turns remote text into numbers and refuses what a feature cannot use. Both parsers trim blanks,
 * drop a leading plus and demand that the number reach the end of the text; InRange then holds the
 * result against the limits of its key.
 */
#include "MobileTools/Utilities/RemoteNumbers.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "utilities/Log.h"

namespace simmer {

std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<double> ParseDecimal(std::string_view text) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') {
        // from_chars accepts no leading plus. A lone "+" becomes empty here and is refused below.
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // "1,5" stops at the comma, so `end` falls short. from_chars also reads "inf" and "nan", which
    // the finite check turns away.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> ParseInt(std::string_view text) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "1.0" stops at the point, and 2147483648 sets an error code; both give nullopt.
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> InRange(std::string_view key, double value, RemoteRange range) {
    if (std::isfinite(value) && value >= range.min && value <= range.max) {
        return value;
    }
    Log::Warning(fmt::format("Remote config: {} = {} is outside {}..{}; the previous value stays", Log::Quote(key),
                             value, range.min, range.max));
    return std::nullopt;
}

}  // namespace simmer
