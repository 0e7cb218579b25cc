/*
 * Checks how dates are turned into text and into a 64-bit number, how both are read back, and how
 * elapsed time is worked out from a date stored in the preferences. The pure conversions need no
 * setup, while the cases that store or load a date first build a SaveWorld, whose preferences and
 * clock the static DateUtils calls then use. That clock moves when a test advances it, so results
 * that depend on the present can be compared exactly. Where input is refused, the tests also check
 * that the caller's variable keeps its old value.
 */
#include "save/DateUtils.h"

#include <string>

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "utilities/Log.h"

namespace simmer::testing {
namespace {

constexpr std::int64_t Hour = DateTime::TicksPerHour;
constexpr std::int64_t Minute = DateTime::TicksPerMinute;

// Compares the three fields one by one, so two dates that name the same instant with another
// offset or kind do not pass as equal.
void ExpectSameValue(const DateTime& a, const DateTime& b) {
    EXPECT_EQ(a.ticks, b.ticks);
    EXPECT_EQ(a.offsetTicks, b.offsetTicks);
    EXPECT_EQ(a.kind, b.kind);
}

TEST(DateUtils, RoundTripTextHasSevenFractionDigitsAndTheValuesOwnOffset) {
    struct Case {
        DateTime date;
        const char* text;
    };
    // The last civil field counts ticks of a ten-millionth of a second, so 50 is written as
    // .0000050. The suffix carries the kind: a local date shows its offset even when that is zero
    // (+00:00), a UTC date shows Z, and a date built without a kind shows nothing.
    const Case cases[] = {
        {DateTime::FromCivil({2024, 5, 1, 13, 45, 10, 1234567}, DateTimeKind::Local, 2 * Hour),
         "2024-05-01T13:45:10.1234567+02:00"},
        {DateTime::FromCivil({2023, 12, 31, 23, 59, 59, 9999999}, DateTimeKind::Local, -(5 * Hour + 30 * Minute)),
         "2023-12-31T23:59:59.9999999-05:30"},
        {DateTime::FromCivil({2024, 2, 29, 0, 0, 0, 0}, DateTimeKind::Local, 0), "2024-02-29T00:00:00.0000000+00:00"},
        {DateTime::FromCivil({1, 1, 1, 0, 0, 0, 1}, DateTimeKind::Utc), "0001-01-01T00:00:00.0000001Z"},
        {DateTime::FromCivil({9999, 12, 31, 23, 59, 59, 9999999}), "9999-12-31T23:59:59.9999999"},
        {DateTime::FromCivil({2024, 5, 1, 8, 0, 0, 50}, DateTimeKind::Local, 14 * Hour),
         "2024-05-01T08:00:00.0000050+14:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateUtils::ToString(c.date), c.text);
        DateTime parsed;
        ASSERT_TRUE(DateUtils::TryParseDateTime(c.text, parsed)) << c.text;
        // Parsing has to give back offset and kind as well as ticks, so the text alone must be
        // enough to rebuild the value.
        ExpectSameValue(parsed, c.date);
    }
}

TEST(DateUtils, ParsingIsExactAndStrict) {
    // Many rows miss an accepted text by one detail, such as six or eight fraction digits, a
    // lower-case t or z, or a space at either end. Others are well formed but out of range: 2023
    // has no 29 February, and an offset may not pass 14 hours. With -02:00, 23:00 on the last day
    // of 9999 is 01:00 UTC on a day that cannot be represented; 00:30 at +01:00 on the first day
    // falls before the start in the same way.
    const char* texts[] = {
        "",
        "01/05/2024",
        "01/05/2024 13:45:10",
        "2024-05-01",
        "2024-05-01T13:45:10",
        "2024-05-01T13:45:10.123456+02:00",
        "2024-05-01T13:45:10.12345678+02:00",
        "2024-05-01 13:45:10.1234567+02:00",
        "2024-05-01t13:45:10.1234567+02:00",
        "2024-05-01T13:45:10.1234567+0200",
        "2024-05-01T13:45:10.1234567+02:00 ",
        " 2024-05-01T13:45:10.1234567+02:00",
        "2024-05-01T13:45:10.1234567z",
        "2024-05-01T24:00:00.0000000Z",
        "2024-05-01T13:60:00.0000000Z",
        "2024-05-01T13:45:60.0000000Z",
        "2023-02-29T00:00:00.0000000Z",
        "2024-04-31T00:00:00.0000000Z",
        "2024-13-01T00:00:00.0000000Z",
        "0000-01-01T00:00:00.0000000Z",
        "2024-05-01T13:45:10.1234567+14:01",
        "2024-05-01T13:45:10.1234567+02:60",
        "9999-12-31T23:00:00.0000000-02:00",
        "0001-01-01T00:30:00.0000000+01:00",
        "+024-05-01T13:45:10.1234567Z",
        "2024-05-01T13:45:10.-234567Z",
    };
    const DateTime sentinel = DateTime::FromCivil({2000, 1, 1}, DateTimeKind::Utc);
    for (const char* text : texts) {
        // Reset for each text, so a value written by one failed parse cannot hide behind the next.
        DateTime result = sentinel;
        EXPECT_FALSE(DateUtils::TryParseDateTime(text, result)) << text;
        ExpectSameValue(result, sentinel);
    }
}

TEST(DateUtils, SaveStoresTheTextAndFlushesLoadReadsItBack) {
    SaveWorld world;
    const DateTime date = DateTime::FromCivil({2024, 5, 1, 9, 0, 0, 5}, DateTimeKind::Local, -3 * Hour);
    EXPECT_EQ(DateUtils::Save("LastSpinTime", date), "2024-05-01T09:00:00.0000005-03:00");
    EXPECT_EQ(world.prefs.GetString("LastSpinTime"), "2024-05-01T09:00:00.0000005-03:00");
    // One Save means one flush, so the date is on disk without a further call.
    EXPECT_EQ(world.prefs.FlushCount(), 1);
    ExpectSameValue(DateUtils::Load("LastSpinTime"), date);
    // The world's clock has not been advanced here, so this is its starting time, written in the
    // same format as stored dates.
    EXPECT_EQ(DateUtils::Now(), "2024-05-01T13:45:10.0000000+02:00");
}

TEST(DateUtils, MissingKeyReadsAsNowSilentlyAndBadTextAsNowWithTheWarning) {
    SaveWorld world;
    // Moves the clock off its starting time, so a fallback to a fixed date instead of the present
    // would show.
    world.clock.Advance(3600.0);
    {
        ScopedLogCapture log;
        ExpectSameValue(DateUtils::Load("never"), world.clock.Now());
        EXPECT_EQ(DateUtils::SecondsSince("never"), 0);
        EXPECT_EQ(log.Entries().size(), 0u);
    }
    world.prefs.SetString("OvenStart", "01/05/2024");
    ScopedLogCapture log;
    ExpectSameValue(DateUtils::Load("OvenStart"), world.clock.Now());
    EXPECT_EQ(DateUtils::SecondsSince("OvenStart"), 0);
    // Load and SecondsSince each read and parse the stored text, so the two calls leave two
    // warnings.
    EXPECT_EQ(log.Count("Failed to parse DateTime from key: OvenStart. Returning default value."), 2);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Warning), 2);
}

TEST(DateUtils, SecondsSinceTruncatesTowardZeroAcrossOffsetChanges) {
    SaveWorld world;
    DateUtils::Save("start", world.clock.Now());
    world.clock.Advance(90.9);
    EXPECT_EQ(DateUtils::SecondsSince("start"), 90);
    EXPECT_NEAR(DateUtils::TimeSince("start").TotalSeconds(), 90.9, 1e-6);

    // Travelling to another zone does not change how long ago an instant was.
    world.clock.SetOffsetTicks(-7 * Hour);
    EXPECT_EQ(DateUtils::SecondsSince("start"), 90);

    // A date in the future: negative, still truncated toward zero.
    DateUtils::Save("future", world.clock.Now().AddSeconds(10.5));
    // The difference is -10.5 seconds; dropping the fraction gives -10, where rounding down would
    // give -11.
    EXPECT_EQ(DateUtils::SecondsSince("future"), -10);

    // Far past: clamped to 32 bits rather than wrapped.
    DateUtils::Save("ancient", DateTime::FromCivil({1, 1, 1}, DateTimeKind::Utc));
    // Some 2023 years are about 64 thousand million seconds, far beyond what 32 bits hold, so the
    // result stops at the largest value.
    EXPECT_EQ(DateUtils::SecondsSince("ancient"), 2147483647);
}

TEST(DateUtils, BinaryDateKeepsTheInstantAndTheKind) {
    const DateTime local = DateTime::FromCivil({2024, 5, 1, 13, 45, 10, 1234567}, DateTimeKind::Local, 2 * Hour);
    DateTime back;
    // The offset is passed in by the reader, because the number keeps the instant and the kind but
    // not the offset. Here 13:45:10 at +02:00 is 11:45:10 UTC, which the -4 hour reading below
    // shows as 07:45:10.
    ASSERT_TRUE(DateUtils::TryFromBinary(DateUtils::ToBinary(local), 2 * Hour, back));
    ExpectSameValue(back, local);
    // Read in another zone: the same instant shown in that zone's local time.
    ASSERT_TRUE(DateUtils::TryFromBinary(DateUtils::ToBinary(local), -4 * Hour, back));
    EXPECT_EQ(back.UtcTicks(), local.UtcTicks());
    EXPECT_EQ(back.offsetTicks, -4 * Hour);
    EXPECT_EQ(back.kind, DateTimeKind::Local);

    for (const DateTime& date : {DateTime::FromCivil({2024, 5, 1, 11, 0, 0, 7}, DateTimeKind::Utc),
                                 DateTime::FromCivil({1999, 12, 31, 23, 59, 59, 0}),
                                 DateTime::FromCivil({9999, 12, 31, 23, 59, 59, 9999999}, DateTimeKind::Utc)}) {
        ASSERT_TRUE(DateUtils::TryFromBinary(DateUtils::ToBinary(date), 0, back));
        ExpectSameValue(back, date);
    }

    const DateTime sentinel = DateTime::FromCivil({2000, 1, 1});
    // Marks the value as local through its top bit and fills in the largest tick count. Read with
    // the one-hour offset used below, the local time would run past the last date that can be
    // represented.
    const auto localMax = static_cast<std::int64_t>((std::uint64_t{2} << 62) | DateTime::MaxTicks);
    for (const std::int64_t bad : {std::int64_t{-1}, DateTime::MaxTicks + 1, localMax}) {
        back = sentinel;
        EXPECT_FALSE(DateUtils::TryFromBinary(bad, Hour, back)) << bad;
        ExpectSameValue(back, sentinel);
    }
}

}  // namespace
}  // namespace simmer::testing
