#pragma once
// Date values in the preferences store: the round-trip "o" text of the device's local time under a
// key. A key that is missing or unreadable reads as now, so "time since" it is zero.
#include <cstdint>
#include <string>
#include <string_view>

#include "save/TimeSpan.h"
#include "utilities/DateTime.h"

namespace simmer {

class DateUtils {
public:
    static constexpr std::string_view ParseFailedMessage = "Failed to parse DateTime from key: ";
    static constexpr std::string_view ParseFailedSuffix = ". Returning default value.";
    static constexpr std::string_view OutOfCalendarMessage = "A date outside the calendar is not stored under key: ";

    // Stores the date's "o" text under the key, flushes the preferences store (in the
    // background), returns the text. A date outside the calendar is refused with a warning (the
    // key keeps its old value) and gives an empty text.
    static std::string Save(std::string_view key, const DateTime& date);
    // The stored date, or the current local date-time when the key is missing or does not parse
    // (the latter with a warning).
    static DateTime Load(std::string_view key);
    // Now minus Load(key). Dates without an offset are compared as local wall-clock times.
    static TimeSpan TimeSince(std::string_view key);
    // TimeSince in whole seconds, truncated toward zero and clamped to 32 bits.
    static std::int32_t SecondsSince(std::string_view key);

    // The current local date-time as "o" text.
    static std::string Now();
    static DateTime LocalNow();
    static std::string ToString(const DateTime& date);
    static bool TryParseDateTime(std::string_view text, DateTime& result);

    // The 64-bit date value records keep (for example LivesSave.dateBinary): ticks in the low 62
    // bits and the kind in the top two. Local values are stored as their universal ticks and read
    // back in the device's current offset, so the instant survives an offset change.
    static std::int64_t ToBinary(const DateTime& date);
    static bool TryFromBinary(std::int64_t value, DateTime& result);
    // TryFromBinary with the offset given instead of the device's.
    static bool TryFromBinary(std::int64_t value, std::int64_t localOffsetTicks, DateTime& result);
};

}  // namespace simmer
