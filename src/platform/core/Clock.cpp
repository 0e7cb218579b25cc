/*
 * Hands out local and universal time as counts of 100-nanosecond ticks, read from the system or
 * from a counter that callers move. Both clocks pass their universal ticks through Usable first
 * and add the local offset after it, so the range limit applies to universal time.
 */
#include "platform/core/Clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "utilities/Log.h"

namespace simmer {

namespace {
std::int64_t UtcTicksNow() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto hundredNs =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(now);
    return DateTime::UnixEpochTicks + hundredNs.count();
}

// Asks the C library for the offset in force at that instant, daylight saving included. tm_gmtoff
// is in seconds east of UTC, so places west of it give negative ticks.
std::int64_t LocalOffsetTicksAt(std::int64_t utcTicks) {
    const std::time_t t = static_cast<std::time_t>((utcTicks - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<std::int64_t>(local.tm_gmtoff) * DateTime::TicksPerSecond;
}
}  // namespace

std::int64_t IWallClock::Usable(std::int64_t utcTicks) const {
    if (utcTicks >= DateTime::EarliestNowTicks && utcTicks <= DateTime::LatestNowTicks) {
        return utcTicks;
    }
    if (!_refusalLogged) {
        _refusalLogged = true;
        Log::Warning("[Clock]: the device clock reads a time outside the years 1 to 9998; the nearest of them stands in");
    }
    return std::clamp(utcTicks, DateTime::EarliestNowTicks, DateTime::LatestNowTicks);
}

DateTime SystemWallClock::Now() const {
    const std::int64_t utc = Usable(UtcTicksNow());
    // Taken from the same reading as the time, so the two agree even when the offset changes
    // between calls.
    const std::int64_t offset = LocalOffsetTicksAt(utc);
    DateTime r;
    r.ticks = utc + offset;
    r.offsetTicks = offset;
    r.kind = DateTimeKind::Local;
    return r;
}

DateTime SystemWallClock::UtcNow() const {
    DateTime r;
    r.ticks = Usable(UtcTicksNow());
    r.kind = DateTimeKind::Utc;
    return r;
}

// A start that is not Local gets offset 0, so Now and UtcNow show the same ticks until
// SetOffsetTicks is called.
FakeWallClock::FakeWallClock(DateTime startLocal)
    : _utcTicks(startLocal.UtcTicks()),
      _offsetTicks(startLocal.kind == DateTimeKind::Local ? startLocal.offsetTicks : 0) {}

DateTime FakeWallClock::Now() const {
    DateTime r;
    // Only the returned value is limited; the counter keeps its own, so jumping out of range and
    // back loses nothing.
    r.ticks = Usable(_utcTicks) + _offsetTicks;
    r.offsetTicks = _offsetTicks;
    r.kind = DateTimeKind::Local;
    return r;
}

DateTime FakeWallClock::UtcNow() const {
    DateTime r;
    r.ticks = Usable(_utcTicks);
    r.kind = DateTimeKind::Utc;
    return r;
}

}  // namespace simmer
