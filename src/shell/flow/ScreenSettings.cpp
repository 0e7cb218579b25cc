/*
 * Chooses the target frame rate and passes the sleep setting to the screen service.
 */
#include "shell/flow/ScreenSettings.h"

#include <cmath>

#include "platform/services/DeviceServices.h"

namespace simmer {

// In the default rounding mode ties go to the even number: 59.5 and 60.5 both give 60.
int RoundHalfToEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

int ScreenSettings::TargetFrameRate(double displayRefreshRate) const {
    if (setFrameRateAutomatically && displayRefreshRate > 0.0) {
        return RoundHalfToEven(displayRefreshRate);
    }
    return defaultFrameRate;
}

// Any timeout other than NeverSleep lets the display sleep.
int ScreenSettings::Apply(IScreenService& screen) const {
    screen.SetKeepAwake(sleepTimeout == NeverSleep);
    return TargetFrameRate(static_cast<double>(screen.DisplayRefreshRate()));
}

}  // namespace simmer
