/*
 * Shortens large amounts to about three digits and a suffix. The value is divided by 1000 until it
 * drops below 1000, the number of divisions picks the suffix, and the size of the quotient decides
 * how many decimals are kept. Values below 1000, negative ones included, are written in full.
 */
#include "shell/currencies/CurrenciesHelper.h"

#include <locale>

#include <fmt/format.h>

namespace simmer {

namespace {

void DropLast(std::string& text, std::size_t count) {
    text.resize(text.size() > count ? text.size() - count : 0);
}

bool EndsWithZero(const std::string& text) {
    return !text.empty() && text.back() == '0';
}

}  // namespace

std::string CurrenciesHelper::Format(std::int64_t value) {
    return Format(value, DeviceDecimalSeparator());
}

std::string CurrenciesHelper::Format(std::int64_t value, char decimalSeparator) {
    if (value < 1000) {
        return std::to_string(value);
    }
    // For 1234567 the quotient goes 1234.567, then 1.234567 after two divisions, which gives
    // "1.23M".
    double quotient = static_cast<double>(value) / 1000.0;
    std::size_t divisions = 1;
    while (quotient >= 1000.0) {
        quotient /= 1000.0;
        ++divisions;
    }
    const std::string_view suffix = divisions < DIGITS.size() ? DIGITS[divisions] : std::string_view{};

    std::string number;
    if (quotient >= 100.0) {
        number = std::to_string(static_cast<std::int64_t>(quotient));
    } else if (quotient >= 10.0) {
        number = fmt::format("{:.1f}", quotient);
        if (EndsWithZero(number)) {
            DropLast(number, 2);
        }
    } else {
        // Trailing zeros go in steps: "1.50" becomes "1.5", while "2.00" becomes "2.0" and then
        // loses the point as well, leaving "2".
        number = fmt::format("{:.2f}", quotient);
        if (EndsWithZero(number)) {
            DropLast(number, 1);
            if (EndsWithZero(number)) {
                DropLast(number, 2);
            }
        }
    }
    // fmt always writes '.', whatever the process locale.
    for (char& c : number) {
        if (c == '.') {
            c = decimalSeparator;
        }
    }
    number += suffix;
    return number;
}

char CurrenciesHelper::DeviceDecimalSeparator() {
    static const char separator = [] {
        try {
            const std::locale user("");
            const char point = std::use_facet<std::numpunct<char>>(user).decimal_point();
            return point != '\0' ? point : '.';
        } catch (const std::exception&) {
            return '.';
        }
    }();
    return separator;
}

}  // namespace simmer
