#pragma once
// Calendar date-time in 100-nanosecond ticks since 0001-01-01 00:00:00, the unit the stored dates
// use. A Local value carries the UTC offset that was in force at that instant.
#include <cstdint>
#include <string>

namespace simmer {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct CivilTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int fractionTicks = 0;  // 0 .. 9'999'999
};

struct DateTime {
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
    // Ticks at 1970-01-01 00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
    // Ticks at 9999-12-31 23:59:59.9999999.
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    // Ticks at 9998-12-31 23:59:59.9999999: the latest "now" the game takes from a clock or a time
    // service, so that dates reckoned from it (a season's end, a boost's) stay in the calendar.
    static constexpr std::int64_t LatestNowTicks = 3'651'694 * TicksPerDay - 1;
    // The earliest: one day in, so no local offset takes it before the calendar.
    static constexpr std::int64_t EarliestNowTicks = TicksPerDay;

    std::int64_t ticks = 0;        // wall-clock ticks in this value's own time (local for Local)
    std::int64_t offsetTicks = 0;  // local minus UTC; 0 unless Local
    DateTimeKind kind = DateTimeKind::Unspecified;

    static DateTime FromCivil(const CivilTime& c, DateTimeKind kind = DateTimeKind::Unspecified,
                              std::int64_t offsetTicks = 0);
    static DateTime FromUnixSeconds(double seconds);  // Utc
    CivilTime ToCivil() const;

    // The same instant in universal time.
    DateTime ToUniversal() const;
    // Universal ticks of this instant (ticks - offset for Local values).
    std::int64_t UtcTicks() const { return ticks - offsetTicks; }
    double ToUnixSeconds() const;

    DateTime AddTicks(std::int64_t delta) const {
        DateTime r = *this;
        r.ticks += delta;
        return r;
    }
    DateTime AddSeconds(double seconds) const;
    // Day of the week, 0 = Sunday.
    int DayOfWeek() const;
    // Midnight of this value's day, same kind and offset.
    DateTime Date() const;

    // Whether the value lies in the calendar the stored dates can hold (years 1 to 9999, both its
    // own ticks and its universal instant) with a sane offset; stored dates are always so.
    bool IsInCalendar() const;

    // Seconds from `earlier` to this instant, comparing universal instants.
    double SecondsSince(const DateTime& earlier) const;

    bool operator==(const DateTime& o) const { return UtcTicks() == o.UtcTicks(); }
    auto operator<=>(const DateTime& o) const { return UtcTicks() <=> o.UtcTicks(); }
};

// "2027-01-02T15-53-24": the value's own date and time to the second, fit for a file name.
std::string FileStamp(const DateTime& value);

// Days since 0001-01-01 for a proleptic Gregorian date, and back.
std::int64_t DaysFromCivil(int year, int month, int day);
void CivilFromDays(std::int64_t days, int& year, int& month, int& day);

}  // namespace simmer
