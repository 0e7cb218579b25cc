/*
 * Sets up the fake platform services for live-ops unit tests: the constructor publishes them
 * globally, Seconds drives them, and the destructor stops running work before withdrawing them.
 */
#include "liveops/LiveOpsWorld.h"

namespace simmer::test {

DateTime LiveOpsWorld::StartClock() {
    CivilTime c;
    c.year = 2026;
    c.month = 3;
    c.day = 2;
    c.hour = 10;
    return DateTime::FromCivil(c, DateTimeKind::Local, DateTime::TicksPerHour);
}

LiveOpsWorld::LiveOpsWorld() : clock(StartClock()) {
    services.time = &time;
    services.clock = &clock;
    services.random = &random;
    services.mainThread = &mainThread;
    services.prefs = &prefs;
    services.tweens = &tweens;
    services.routines = &routines;
    SetServices(&services);
}

LiveOpsWorld::~LiveOpsWorld() {
    routines.StopAll();
    tweens.StopAll();
    SetServices(nullptr);
}

void LiveOpsWorld::Seconds(double seconds, double step) {
    // The small slack absorbs rounding in the summed steps, so one second at 1/60 runs 60 steps,
    // not 61.
    for (double t = 0.0; t < seconds - 1e-9; t += step) {
        const auto dt = static_cast<float>(step);
        time.Advance(dt);
        routines.Update(dt, dt);
        tweens.Update(dt, dt);
    }
}

}  // namespace simmer::test
