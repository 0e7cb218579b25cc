/*
 * Converts between tick counts and calendar fields: a pair of day-number functions does the date
 * arithmetic, and plain division does the time of day. Calendar fields come from a value's own
 * wall clock, while differences and Unix seconds use universal ticks. Wherever ticks are split
 * into days, negative values are floored to the earlier day.
 */
#include "utilities/DateTime.h"

#include <cmath>
#include <cstdio>

namespace simmer {

// Howard Hinnant's civil-date algorithms, shifted to count from 0001-01-01.
namespace {
// 719468 days run from 0000-03-01 to 1970-01-01; less the 306 days up to 0001-01-01, that leaves
// 719162.
constexpr std::int64_t DaysFrom0001To1970 = 719162;

std::int64_t DaysFromCivil1970(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last. For 1970-01-01, y becomes 1969,
    // era 4, yoe 369, doy 306 and doe 135080, so the result is 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}
}  // namespace

std::int64_t DaysFromCivil(int year, int month, int day) {
    return DaysFromCivil1970(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + DaysFrom0001To1970;
}

// Inverse of DaysFromCivil. Day 0 gives z 306, era 0, yoe 0, doy 306 and mp 10, hence day 1, month
// 1, and January moves the year from 0 to 1.
void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    std::int64_t z = days - DaysFrom0001To1970 + 719468;
    // Division truncates toward zero, so negative z is shifted first to get the floor.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(y + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

DateTime DateTime::FromCivil(const CivilTime& c, DateTimeKind kind, std::int64_t offsetTicks) {
    DateTime r;
    r.ticks = DaysFromCivil(c.year, c.month, c.day) * TicksPerDay + c.hour * TicksPerHour + c.minute * TicksPerMinute +
              c.second * TicksPerSecond + c.fractionTicks;
    r.kind = kind;
    // An offset passed with another kind is dropped, keeping UtcTicks equal to ticks.
    r.offsetTicks = kind == DateTimeKind::Local ? offsetTicks : 0;
    return r;
}

DateTime DateTime::FromUnixSeconds(double seconds) {
    DateTime r;
    r.ticks = UnixEpochTicks + static_cast<std::int64_t>(std::llround(seconds * TicksPerSecond));
    r.kind = DateTimeKind::Utc;
    return r;
}

bool DateTime::IsInCalendar() const {
    constexpr std::int64_t MaxOffsetTicks = 14 * TicksPerHour;
    if (offsetTicks < -MaxOffsetTicks || offsetTicks > MaxOffsetTicks || ticks < 0 || ticks > MaxTicks) {
        return false;
    }
    // Own ticks in range aren't enough: 01:00 on the first day with a +2 h offset lies an hour
    // before the calendar.
    const std::int64_t utc = UtcTicks();
    return utc >= 0 && utc <= MaxTicks;
}

std::string FileStamp(const DateTime& value) {
    const CivilTime c = value.ToCivil();
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d-%02d-%02d", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    return text;
}

CivilTime DateTime::ToCivil() const {
    CivilTime c;
    std::int64_t days = ticks / TicksPerDay;
    std::int64_t rem = ticks % TicksPerDay;
    // Tick -1 divides to day 0, remainder -1; the correction makes it the last tick of day -1.
    if (rem < 0) {
        rem += TicksPerDay;
        --days;
    }
    CivilFromDays(days, c.year, c.month, c.day);
    c.hour = static_cast<int>(rem / TicksPerHour);
    rem %= TicksPerHour;
    c.minute = static_cast<int>(rem / TicksPerMinute);
    rem %= TicksPerMinute;
    c.second = static_cast<int>(rem / TicksPerSecond);
    c.fractionTicks = static_cast<int>(rem % TicksPerSecond);
    return c;
}

DateTime DateTime::ToUniversal() const {
    DateTime r;
    r.ticks = UtcTicks();
    r.kind = DateTimeKind::Utc;
    return r;
}

double DateTime::ToUnixSeconds() const {
    return static_cast<double>(UtcTicks() - UnixEpochTicks) / static_cast<double>(TicksPerSecond);
}

DateTime DateTime::AddSeconds(double seconds) const {
    return AddTicks(static_cast<std::int64_t>(std::llround(seconds * TicksPerSecond)));
}

int DateTime::DayOfWeek() const {
    std::int64_t days = ticks / TicksPerDay;
    if (ticks % TicksPerDay < 0) {
        --days;
    }
    // 0001-01-01 was a Monday.
    return static_cast<int>(((days + 1) % 7 + 7) % 7);
}

DateTime DateTime::Date() const {
    DateTime r = *this;
    std::int64_t days = ticks / TicksPerDay;
    if (ticks % TicksPerDay < 0) {
        --days;
    }
    r.ticks = days * TicksPerDay;
    return r;
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    // Subtracting as integers first keeps tick precision that doubles of this size would lose.
    return static_cast<double>(UtcTicks() - earlier.UtcTicks()) / static_cast<double>(TicksPerSecond);
}

}  // namespace simmer
