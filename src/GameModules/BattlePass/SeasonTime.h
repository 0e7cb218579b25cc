#pragma once
// The arithmetic of the season clock and the booster: countdown texts, the end of a new season
// and reading a web time answer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "utilities/DateTime.h"

namespace simmer {

struct SeasonSO;

namespace SeasonTime {

inline constexpr std::string_view SeasonEndsPrefix = "Season ends in ";
inline constexpr std::string_view MinutesSecondsFormat = "{0}m {1}s";
inline constexpr std::string_view HoursMinutesFormat = "{0}h {1}m";
inline constexpr std::string_view DaysHoursFormat = "{0}d {1}h";
inline constexpr std::string_view BoostFormat = "Xp x {0} ends in {1}";

// "59m 10s" up to an hour, "23h 5m" up to a day, "3d 4h" above. The leading unit counts whole
// units (exactly one hour reads 60m 0s, not 0m 0s).
std::string SeasonRemaining(std::int64_t remainingTicks);
// "Season ends in " and the remaining time.
std::string SeasonCountdown(std::int64_t remainingTicks);
// "Xp x 2 ends in 59m 10s"; above an hour "{hours}h {minutes}m" with every hour counted.
std::string BoostCountdown(int multiplier, std::int64_t remainingTicks);

// The end of a season starting at `now` (universal time): a fixed length (plus 2 seconds) or
// 00:00 UTC of a fixed date; the fixed date wins when both are chosen, and with neither the end
// stays `current`.
std::optional<DateTime> NewSeasonEnd(const SeasonSO& season, const DateTime& now, std::optional<DateTime> current);

// An ISO 8601 date-time ("2026-03-02T09:00:00", fraction of 1-7 digits, then "Z", "+hh:mm" or
// nothing) as universal time; a value without a zone counts as local with `localOffsetTicks`.
bool ParseIsoDateTime(std::string_view text, std::int64_t localOffsetTicks, DateTime& utc);
// The member of a JSON object answer read as above; false for anything else.
bool ParseWorldTimeAnswer(std::string_view body, std::string_view member, std::int64_t localOffsetTicks, DateTime& utc);

}  // namespace SeasonTime
}  // namespace simmer
