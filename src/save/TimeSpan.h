#pragma once
// A signed length of time in 100-nanosecond ticks, the unit of DateTime.
#include <cstdint>

#include "utilities/DateTime.h"

namespace simmer {

struct TimeSpan {
    std::int64_t ticks = 0;

    static TimeSpan FromSeconds(double seconds) {
        return TimeSpan{static_cast<std::int64_t>(seconds * static_cast<double>(DateTime::TicksPerSecond))};
    }
    double TotalSeconds() const { return static_cast<double>(ticks) / static_cast<double>(DateTime::TicksPerSecond); }

    auto operator<=>(const TimeSpan&) const = default;
};

}  // namespace simmer
