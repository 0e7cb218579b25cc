/*
 * Turns an intensity into a pulse length and hands it to the device's vibrator. A request is
 * dropped when there is no vibrator to use, when the setting is off or when the length is not
 * positive.
 */
#include "shell/audio/Vibration.h"

#include <algorithm>
#include <limits>

#include "platform/core/Services.h"
#include "platform/services/DeviceServices.h"
#include "shell/audio/AudioController.h"

namespace simmer {

void Vibration::Vibrate(VibrationIntensity intensity) {
    switch (intensity) {
        case VibrationIntensity::Light:
            Vibrate(LIGHT_INTENSITY_DURATION);
            break;
        case VibrationIntensity::Medium:
            Vibrate(MEDIUM_INTENSITY_DURATION);
            break;
        default:
            Vibrate(HARD_INTENSITY_DURATION);
            break;
    }
}

void Vibration::Vibrate(std::int64_t milliseconds) {
    if (!HasServices() || Services().vibrator == nullptr || !Services().vibrator->HasVibrator()) {
        return;
    }
    if (!AudioController::IsVibrationEnabled() || milliseconds <= 0) {
        return;
    }
    // The device call takes an int, so longer requests are capped at its maximum.
    Services().vibrator->Vibrate(
        static_cast<int>(std::min<std::int64_t>(milliseconds, std::numeric_limits<int>::max())));
}

}  // namespace simmer
