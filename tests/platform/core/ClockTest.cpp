/*
 * Checks a clock that tests can set and the system's own clock, both of which give local and
 * universal time. The ticks of a local time include its offset, so universal ticks are local ticks
 * minus the offset. The fake is moved by seconds or given a new offset, and only the first may
 * change the instant.
 */
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace simmer {
namespace {

TEST(FakeWallClockTest, MovesForwardBackAndChangesOffsetWithoutMovingTheInstant) {
    // The offset is one hour ahead of universal time, so 10:00 local is 9:00 there.
    const DateTime start = DateTime::FromCivil({2026, 3, 2, 10, 0, 0}, DateTimeKind::Local, DateTime::TicksPerHour);
    FakeWallClock clock(start);
    EXPECT_EQ(clock.Now().ticks, start.ticks);
    EXPECT_EQ(clock.Now().kind, DateTimeKind::Local);
    EXPECT_EQ(clock.UtcNow().ToCivil().hour, 9);
    EXPECT_EQ(clock.UtcNow().kind, DateTimeKind::Utc);

    clock.Advance(90.5);
    EXPECT_DOUBLE_EQ(clock.Now().SecondsSince(start), 90.5);
    clock.Advance(-3600);
    EXPECT_DOUBLE_EQ(clock.Now().SecondsSince(start), 90.5 - 3600);

    const std::int64_t utcBefore = clock.UtcNow().ticks;
    clock.SetOffsetTicks(-5 * DateTime::TicksPerHour);
    EXPECT_EQ(clock.UtcNow().ticks, utcBefore) << "a time-zone change does not move the instant";
    EXPECT_EQ(clock.Now().ticks, utcBefore - 5 * DateTime::TicksPerHour);
    EXPECT_EQ(clock.Now().offsetTicks, -5 * DateTime::TicksPerHour);
}

TEST(SystemWallClockTest, LocalAndUniversalAreTheSameInstant) {
    SystemWallClock clock;
    const DateTime local = clock.Now();
    const DateTime utc = clock.UtcNow();
    EXPECT_EQ(local.kind, DateTimeKind::Local);
    // The two readings are taken one after the other; five seconds allows for a slow machine but
    // still exposes an offset error of whole hours.
    EXPECT_LT(std::abs(utc.SecondsSince(local)), 5.0);
    EXPECT_EQ(local.ticks - local.offsetTicks, local.UtcTicks());
    EXPECT_GT(local.ToCivil().year, 2020);
}

}  // namespace
}  // namespace simmer
