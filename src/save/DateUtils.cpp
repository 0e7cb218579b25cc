/*
 * Keeps dates as text in the preferences store, measures the time since them, and packs a date
 * into one 64-bit number. The text side goes through RoundTripFormat, and elapsed times build on
 * Load, so they inherit its fallback to the current time. The packed form does not touch the
 * store; ToBinary and TryFromBinary must agree on the bit layout set by the two constants below.
 */
#include "save/DateUtils.h"

#include <algorithm>
#include <limits>

#include "platform/core/Services.h"
#include "platform/storage/IPreferences.h"
#include "save/RoundTripFormat.h"
#include "utilities/Log.h"

namespace simmer {

namespace {
constexpr std::uint64_t KindShift = 62;
constexpr std::uint64_t TicksMask = (std::uint64_t{1} << KindShift) - 1;
}  // namespace

std::string DateUtils::Save(std::string_view key, const DateTime& date) {
    // A date the loader would refuse is never stored: the key keeps what it held.
    if (!date.IsInCalendar()) {
        Log::Warning(std::string(OutOfCalendarMessage) + std::string(key));
        return {};
    }
    std::string text = ToString(date);
    IPreferences& prefs = *Services().prefs;
    prefs.SetString(key, text);
    prefs.FlushInBackground();
    return text;
}

DateTime DateUtils::Load(std::string_view key) {
    const IPreferences& prefs = *Services().prefs;
    if (prefs.HasKey(key)) {
        DateTime stored;
        if (TryParseDateTime(prefs.GetString(key), stored)) {
            return stored;
        }
        Log::Warning(std::string(ParseFailedMessage) + std::string(key) + std::string(ParseFailedSuffix));
    }
    return LocalNow();
}

TimeSpan DateUtils::TimeSince(std::string_view key) {
    // Read before now, so a missing key, which falls back to the clock, gives no negative span
    // unless the clock steps back.
    const DateTime then = Load(key);
    const DateTime now = LocalNow();
    // The other kinds are compared as universal time, so an offset change does not count as
    // elapsed time: 10:00 at +2 to 10:00 at +1 is one hour, not zero.
    if (then.kind == DateTimeKind::Unspecified) {
        return TimeSpan{now.ticks - then.ticks};
    }
    return TimeSpan{now.UtcTicks() - then.UtcTicks()};
}

std::int32_t DateUtils::SecondsSince(std::string_view key) {
    const std::int64_t seconds = TimeSince(key).ticks / DateTime::TicksPerSecond;
    // Clamped while still 64 bits wide, because the cast alone would wrap for spans beyond about
    // 68 years.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::string DateUtils::Now() {
    return ToString(LocalNow());
}

DateTime DateUtils::LocalNow() {
    return Services().clock->Now();
}

std::string DateUtils::ToString(const DateTime& date) {
    return RoundTripFormat::Format(date);
}

bool DateUtils::TryParseDateTime(std::string_view text, DateTime& result) {
    return RoundTripFormat::TryParse(text, result);
}

std::int64_t DateUtils::ToBinary(const DateTime& date) {
    const std::int64_t ticks = date.kind == DateTimeKind::Local ? date.UtcTicks() : date.ticks;
    // The mask keeps the ticks out of the top two bits, which belong to the kind.
    const auto bits =
        (static_cast<std::uint64_t>(ticks) & TicksMask) | (static_cast<std::uint64_t>(date.kind) << KindShift);
    return static_cast<std::int64_t>(bits);
}

bool DateUtils::TryFromBinary(std::int64_t value, DateTime& result) {
    return TryFromBinary(value, LocalNow().offsetTicks, result);
}

bool DateUtils::TryFromBinary(std::int64_t value, std::int64_t localOffsetTicks, DateTime& result) {
    const auto bits = static_cast<std::uint64_t>(value);
    // Shifting the unsigned value brings in zeros, so kind is 0 to 3 even when the stored number
    // is negative.
    const auto kind = static_cast<std::uint8_t>(bits >> KindShift);
    const auto ticks = static_cast<std::int64_t>(bits & TicksMask);
    // The mask has already ruled out negative ticks, so only the upper end needs a check here.
    if (kind > static_cast<std::uint8_t>(DateTimeKind::Local) || ticks > DateTime::MaxTicks) {
        return false;
    }
    DateTime date;
    date.kind = static_cast<DateTimeKind>(kind);
    date.ticks = ticks;
    if (date.kind == DateTimeKind::Local) {
        date.offsetTicks = localOffsetTicks;
        // Undoes the conversion in ToBinary: 23:00 universal at an offset of +2 hours becomes
        // 01:00 the next day.
        date.ticks = ticks + localOffsetTicks;
        // Within a day of either end of the calendar the local wall time can fall outside it.
        if (date.ticks < 0 || date.ticks > DateTime::MaxTicks) {
            return false;
        }
    }
    // Assigned only after the checks pass, so a refused value leaves the caller's result as it
    // was.
    result = date;
    return true;
}

}  // namespace simmer
