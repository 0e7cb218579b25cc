/*
 * Turns tick counts into countdown texts, works out when a new season ends and reads ISO 8601
 * times, including one inside a JSON web answer. The functions keep no state: the caller passes in
 * the current time and the device's offset. ParseWorldTimeAnswer hands the text of one JSON member
 * to ParseIsoDateTime, which moves a single position through it and must reach the end. Both
 * return false on failure and leave `utc` as it was.
 */
#include "GameModules/BattlePass/SeasonTime.h"

#include <cctype>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "GameModules/BattlePass/BattlePassSO.h"

namespace simmer::SeasonTime {

namespace {

constexpr std::int64_t Hour = DateTime::TicksPerHour;
constexpr std::int64_t Day = DateTime::TicksPerDay;

std::string MinutesSeconds(std::int64_t ticks) {
    return fmt::format(fmt::runtime(MinutesSecondsFormat), ticks / DateTime::TicksPerMinute,
                       (ticks % DateTime::TicksPerMinute) / DateTime::TicksPerSecond);
}

// Hours are not wrapped at 24: 26 hours and 30 minutes read 26h 30m, which BoostCountdown relies
// on as it has no form with days.
std::string HoursMinutes(std::int64_t ticks) {
    return fmt::format(fmt::runtime(HoursMinutesFormat), ticks / Hour, (ticks % Hour) / DateTime::TicksPerMinute);
}

// Reads exactly `count` digits.
bool Digits(std::string_view text, std::size_t& pos, std::size_t count, int& out) {
    // `pos` and `out` change only after all the digits are read, so a failed read leaves both
    // alone.
    if (pos + count > text.size()) {
        return false;
    }
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    pos += count;
    out = value;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) {
        return false;
    }
    ++pos;
    return true;
}

// `month` must be 1 to 12 because it indexes the table. 2000 and 2024 are leap years, 1900 is not:
// it divides by 100 but not by 400.
int DaysInMonth(int year, int month) {
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : Days[month - 1];
}

}  // namespace

std::string SeasonRemaining(std::int64_t remainingTicks) {
    // A season past its end shows 0m 0s instead of negative numbers.
    const std::int64_t t = std::max<std::int64_t>(remainingTicks, 0);
    if (t <= Hour) {
        return MinutesSeconds(t);
    }
    if (t <= Day) {
        return HoursMinutes(t);
    }
    return fmt::format(fmt::runtime(DaysHoursFormat), t / Day, (t % Day) / Hour);
}

std::string SeasonCountdown(std::int64_t remainingTicks) {
    return std::string(SeasonEndsPrefix) + SeasonRemaining(remainingTicks);
}

std::string BoostCountdown(int multiplier, std::int64_t remainingTicks) {
    const std::int64_t t = std::max<std::int64_t>(remainingTicks, 0);
    const std::string left = t <= Hour ? MinutesSeconds(t) : HoursMinutes(t);
    return fmt::format(fmt::runtime(BoostFormat), multiplier, left);
}

std::optional<DateTime> NewSeasonEnd(const SeasonSO& season, const DateTime& now, std::optional<DateTime> current) {
    if (season.useEndDate) {
        CivilTime date;
        date.year = season.seasonEndYear;
        date.month = season.seasonEndMonth;
        date.day = season.seasonEndDay;
        return DateTime::FromCivil(date, DateTimeKind::Utc);
    }
    if (season.useSetTime) {
        // Hour and Day are 64-bit, so long seasons do not overflow an int. With the 2 extra
        // seconds, a 3-day season looked at one second after its start still reads 3d 0h, not 2d
        // 23h.
        const std::int64_t length = season.seasonDurationInDays * Day + season.seasonDurationInHours * Hour +
                                    season.seasonDurationInMinutes * DateTime::TicksPerMinute +
                                    2 * DateTime::TicksPerSecond;
        return now.ToUniversal().AddTicks(length);
    }
    return current;
}

bool ParseIsoDateTime(std::string_view text, std::int64_t localOffsetTicks, DateTime& utc) {
    std::size_t pos = 0;
    CivilTime c;
    if (!Digits(text, pos, 4, c.year) || !Expect(text, pos, '-') || !Digits(text, pos, 2, c.month) ||
        !Expect(text, pos, '-') || !Digits(text, pos, 2, c.day)) {
        return false;
    }
    if (pos >= text.size() || (text[pos] != 'T' && text[pos] != 't' && text[pos] != ' ')) {
        return false;
    }
    ++pos;
    if (!Digits(text, pos, 2, c.hour) || !Expect(text, pos, ':') || !Digits(text, pos, 2, c.minute) ||
        !Expect(text, pos, ':') || !Digits(text, pos, 2, c.second)) {
        return false;
    }
    // The month is checked before DaysInMonth uses it as an index, so this order matters.
    if (c.year < 1 || c.month < 1 || c.month > 12 || c.day < 1 || c.day > DaysInMonth(c.year, c.month) || c.hour > 23 ||
        c.minute > 59 || c.second > 59) {
        return false;
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        int fraction = 0;
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) != 0) {
            // The seventh digit is one tick (100 ns). An eighth and ninth are accepted but cut
            // off, which also keeps `fraction` within an int.
            if (digits < 7) {
                fraction = fraction * 10 + (text[pos] - '0');
            }
            ++digits;
            ++pos;
        }
        if (digits == 0 || digits > 9) {
            return false;
        }
        // Short fractions are padded to seven places: ".5" becomes 5,000,000 ticks, half a second.
        for (int i = std::min(digits, 7); i < 7; ++i) {
            fraction *= 10;
        }
        c.fractionTicks = fraction;
    }
    std::int64_t offset = localOffsetTicks;
    if (pos < text.size()) {
        const char zone = text[pos];
        if (zone == 'Z' || zone == 'z') {
            offset = 0;
            ++pos;
        } else if (zone == '+' || zone == '-') {
            ++pos;
            int hours = 0;
            int minutes = 0;
            if (!Digits(text, pos, 2, hours)) {
                return false;
            }
            // "+hh:mm", "+hhmm" and "+hh" are all written by servers.
            if (pos < text.size() && text[pos] == ':') {
                ++pos;
            }
            if (pos < text.size() && !Digits(text, pos, 2, minutes)) {
                return false;
            }
            if (hours > 14 || minutes > 59) {
                return false;
            }
            // The offset is subtracted below: 09:00 at +05:30 is 03:30 UTC, at -05:30 it is 14:30
            // UTC.
            offset = (hours * Hour + minutes * DateTime::TicksPerMinute) * (zone == '-' ? -1 : 1);
        } else {
            return false;
        }
    }
    if (pos != text.size()) {
        return false;
    }
    const DateTime wall = DateTime::FromCivil(c, DateTimeKind::Unspecified);
    const std::int64_t ticks = wall.ticks - offset;
    // The offset can push a time at the edge of the calendar out of range, such as 00:30 on 1
    // January of year 1 at +01:00.
    if (ticks < 0 || ticks > DateTime::MaxTicks) {
        return false;
    }
    utc = DateTime{ticks, 0, DateTimeKind::Utc};
    return true;
}

bool ParseWorldTimeAnswer(std::string_view body, std::string_view member, std::int64_t localOffsetTicks,
                          DateTime& utc) {
    // With exceptions turned off, malformed JSON comes back as a discarded value.
    const nlohmann::json doc = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return false;
    }
    // Member names must match in case: "Datetime" does not find "datetime".
    const auto it = doc.find(member);
    if (it == doc.end() || !it->is_string()) {
        return false;
    }
    return ParseIsoDateTime(it->get<std::string>(), localOffsetTicks, utc);
}

}  // namespace simmer::SeasonTime
