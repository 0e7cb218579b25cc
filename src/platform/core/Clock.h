#pragma once
// The wall clock: the device's local date-time with its UTC offset, and universal time.
#include "utilities/DateTime.h"

namespace simmer {

class IWallClock {
public:
    virtual ~IWallClock() = default;
    // Local time, Kind Local, with the offset in force now.
    virtual DateTime Now() const = 0;
    virtual DateTime UtcNow() const = 0;

    // The universal ticks a clock hands out: a reading outside the years the game can keep
    // (DateTime::EarliestNowTicks .. LatestNowTicks) is refused, the nearest end standing in, with
    // one warning per clock.
    std::int64_t Usable(std::int64_t utcTicks) const;

private:
    mutable bool _refusalLogged = false;
};

// The real clock of this computer.
class SystemWallClock final : public IWallClock {
public:
    DateTime Now() const override;
    DateTime UtcNow() const override;
};

// A clock that stands still unless moved: tests and headless runs. Follows game time when the frame
// loop advances it; can jump forward, back, and change offset.
class FakeWallClock final : public IWallClock {
public:
    explicit FakeWallClock(DateTime startLocal);
    DateTime Now() const override;
    DateTime UtcNow() const override;

    void Advance(double seconds) { _utcTicks += static_cast<std::int64_t>(seconds * DateTime::TicksPerSecond); }
    void SetUtc(std::int64_t utcTicks) { _utcTicks = utcTicks; }
    void SetOffsetTicks(std::int64_t offsetTicks) { _offsetTicks = offsetTicks; }
    std::int64_t OffsetTicks() const { return _offsetTicks; }

private:
    std::int64_t _utcTicks;
    std::int64_t _offsetTicks;
};

}  // namespace simmer
