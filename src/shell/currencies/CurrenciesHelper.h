#pragma once
// Compact amounts for counters: 999, 1K, 1.5K, 12.3K, 123K, 1.23M, 1B ...
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace simmer {

class CurrenciesHelper {
public:
    static constexpr std::array<std::string_view, 6> DIGITS = {"", "K", "M", "B", "T", "Qa"};

    // The amount with the device's decimal separator.
    static std::string Format(std::int64_t value);
    // The amount with the given decimal separator.
    static std::string Format(std::int64_t value, char decimalSeparator);

    // The decimal separator of the user's number format (LC_NUMERIC / LANG), "." when the
    // environment names no locale or one that is not installed. Read once.
    static char DeviceDecimalSeparator();
};

}  // namespace simmer
