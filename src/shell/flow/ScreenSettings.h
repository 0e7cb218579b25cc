#pragma once
// How the screen runs the game: the frame rate the loop aims for (the display's own when set to
// follow it, else the authored default), the lower rate of battery saving, and whether the
// display may sleep while the game is open.
#include <cstdint>

namespace simmer {

class IScreenService;

struct ScreenSettings {
    // Sleep timeouts as the engine knows them: never sleep, or follow the system setting.
    static constexpr std::int32_t NeverSleep = -1;
    static constexpr std::int32_t SystemSetting = -2;

    bool setFrameRateAutomatically = true;
    int defaultFrameRate = 60;
    int batterySaveFrameRate = 30;
    std::int32_t sleepTimeout = NeverSleep;

    // The rate the loop should aim for on a display of this refresh rate (0 = unknown).
    int TargetFrameRate(double displayRefreshRate) const;
    // Applies the sleep timeout and returns the target frame rate.
    int Apply(IScreenService& screen) const;
    int BatterySaveRate() const { return batterySaveFrameRate > 0 ? batterySaveFrameRate : defaultFrameRate; }
};

// Banker's rounding, as refresh rates such as 59.5 are reported by some displays.
int RoundHalfToEven(double value);

}  // namespace simmer
