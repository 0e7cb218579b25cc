/*
 * Checks DateTime's tick arithmetic against known calendar dates and by converting back and forth.
 * Civil builds the broken-down input, FromCivil turns it into ticks with a kind and an offset, and
 * ExpectCivil compares what ToCivil gives back. The later tests show that ticks hold the local
 * wall clock, while comparisons, differences and Unix seconds first take the offset into account.
 */
#include <gtest/gtest.h>

#include "utilities/DateTime.h"

namespace simmer {
namespace {

// The defaults make a bare date mean midnight. The fraction is counted in ticks of 100 ns, so
// 9'999'999 is the last tick before the next second.
CivilTime Civil(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int f = 0) {
    CivilTime c;
    c.year = y;
    c.month = mo;
    c.day = d;
    c.hour = h;
    c.minute = mi;
    c.second = s;
    c.fractionTicks = f;
    return c;
}

void ExpectCivil(const CivilTime& got, const CivilTime& want) {
    EXPECT_EQ(got.year, want.year);
    EXPECT_EQ(got.month, want.month);
    EXPECT_EQ(got.day, want.day);
    EXPECT_EQ(got.hour, want.hour);
    EXPECT_EQ(got.minute, want.minute);
    EXPECT_EQ(got.second, want.second);
    EXPECT_EQ(got.fractionTicks, want.fractionTicks);
}

// Fixes both ends of the range: the first day of year 1 is tick zero, and the last tick of year
// 9999 is MaxTicks.
TEST(DateTimeTest, KnownInstantsInTicks) {
    EXPECT_EQ(DateTime::FromCivil(Civil(1, 1, 1)).ticks, 0);
    EXPECT_EQ(DateTime::FromCivil(Civil(1970, 1, 1)).ticks, DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime::FromCivil(Civil(9999, 12, 31, 23, 59, 59, 9'999'999)).ticks, DateTime::MaxTicks);
    // 2000-01-01 is 730119 days after 0001-01-01.
    EXPECT_EQ(DateTime::FromCivil(Civil(2000, 1, 1)).ticks, 730119 * DateTime::TicksPerDay);
}

TEST(DateTimeTest, DaysRoundTripAcrossLeapRules) {
    // The span holds century years of both sorts: 1600, 2000 and 2400 have a leap day, while 1700,
    // 1800, 1900, 2100, 2200 and 2300 don't. Walking each day number would expose a gap or a
    // repeated date at any of these borders.
    for (std::int64_t days = DaysFromCivil(1599, 1, 1); days <= DaysFromCivil(2401, 12, 31); ++days) {
        int y, m, d;
        CivilFromDays(days, y, m, d);
        ASSERT_EQ(DaysFromCivil(y, m, d), days) << y << "-" << m << "-" << d;
    }
    // 1900 is not a leap year, 2000 and 2024 are.
    EXPECT_EQ(DaysFromCivil(1900, 3, 1) - DaysFromCivil(1900, 2, 28), 1);
    EXPECT_EQ(DaysFromCivil(2000, 3, 1) - DaysFromCivil(2000, 2, 28), 2);
    EXPECT_EQ(DaysFromCivil(2024, 3, 1) - DaysFromCivil(2024, 2, 28), 2);
    EXPECT_EQ(DaysFromCivil(2025, 1, 1) - DaysFromCivil(2024, 1, 1), 366);
}

TEST(DateTimeTest, CivilRoundTripKeepsEveryField) {
    const CivilTime cases[] = {Civil(2024, 2, 29, 23, 59, 59, 9'999'999), Civil(1, 1, 1),
                               Civil(1999, 12, 31, 12, 0, 1, 5), Civil(9999, 12, 31, 23, 59, 59, 9'999'999)};
    for (const CivilTime& c : cases) {
        ExpectCivil(DateTime::FromCivil(c).ToCivil(), c);
    }
}

TEST(DateTimeTest, DayOfWeekAndDate) {
    struct Case {
        CivilTime date;
        int dayOfWeek;
    };
    const Case cases[] = {
        {Civil(1, 1, 1), 1},         // Monday
        {Civil(1970, 1, 1, 23), 4},  // Thursday
        {Civil(2000, 1, 1), 6},      // Saturday
        {Civil(2024, 1, 7, 12), 0},  // Sunday
        {Civil(2024, 2, 29), 4},     // Thursday
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::FromCivil(c.date).DayOfWeek(), c.dayOfWeek) << c.date.year << "-" << c.date.month;
    }
    const DateTime noon =
        DateTime::FromCivil(Civil(2024, 5, 6, 12, 30), DateTimeKind::Local, 2 * DateTime::TicksPerHour);
    // Date drops 12:30 but must keep the kind and the offset; otherwise the result would be
    // midnight in another zone and so a different instant.
    const DateTime midnight = noon.Date();
    ExpectCivil(midnight.ToCivil(), Civil(2024, 5, 6));
    EXPECT_EQ(midnight.kind, DateTimeKind::Local);
    EXPECT_EQ(midnight.offsetTicks, 2 * DateTime::TicksPerHour);
}

TEST(DateTimeTest, SecondsSinceComparesUniversalInstants) {
    const DateTime utc = DateTime::FromCivil(Civil(2024, 5, 6, 10), DateTimeKind::Utc);
    // 12:00 at UTC+2 is the same instant as 10:00 UTC.
    const DateTime local = DateTime::FromCivil(Civil(2024, 5, 6, 12), DateTimeKind::Local, 2 * DateTime::TicksPerHour);
    EXPECT_EQ(local.SecondsSince(utc), 0.0);
    EXPECT_TRUE(local == utc);
    EXPECT_EQ(local.ToUniversal().ticks, utc.ticks);
    // 90.5 s is a whole number of ticks, 905'000'000, so exact equality is fair here.
    EXPECT_EQ(local.AddSeconds(90.5).SecondsSince(utc), 90.5);
    EXPECT_EQ(utc.SecondsSince(local.AddSeconds(3600)), -3600.0);
    // Across midnight and a change of offset.
    const DateTime later =
        DateTime::FromCivil(Civil(2024, 5, 7, 0, 30), DateTimeKind::Local, -5 * DateTime::TicksPerHour);
    // 00:30 at UTC-5 is 05:30 UTC on 7 May. From 10:00 UTC the day before that is 14 h to midnight
    // plus 5.5 h, so 19.5 h or 70200 s.
    EXPECT_EQ(later.SecondsSince(utc), (14.0 + 0.5 + 5.0) * 3600.0);
    EXPECT_TRUE(utc < later);
}

TEST(DateTimeTest, UnixSeconds) {
    // A quarter second has an exact double form even at this size, so it becomes 2'500'000 ticks
    // and returns unchanged.
    const DateTime t = DateTime::FromUnixSeconds(1'700'000'000.25);
    EXPECT_EQ(t.kind, DateTimeKind::Utc);
    ExpectCivil(t.ToCivil(), Civil(2023, 11, 14, 22, 13, 20, 2'500'000));
    EXPECT_EQ(t.ToUnixSeconds(), 1'700'000'000.25);
    // 01:00 at UTC+1 is the Unix epoch itself, so a result of 3600 would mean the offset was
    // ignored.
    const DateTime local = DateTime::FromCivil(Civil(1970, 1, 1, 1), DateTimeKind::Local, DateTime::TicksPerHour);
    EXPECT_EQ(local.ToUnixSeconds(), 0.0);
}

}  // namespace
}  // namespace simmer
