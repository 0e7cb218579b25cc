#pragma once
// Short vibration pulses on phones, while the vibration setting is on. A device without a
// vibrator (a computer) ignores them.
#include <cstdint>

namespace simmer {

enum class VibrationIntensity { Light = 0, Medium = 1, Hard = 2 };

class Vibration {
public:
    static constexpr std::int64_t LIGHT_INTENSITY_DURATION = 15;
    static constexpr std::int64_t MEDIUM_INTENSITY_DURATION = 15;
    static constexpr std::int64_t HARD_INTENSITY_DURATION = 15;

    static void Vibrate(VibrationIntensity intensity);
    static void Vibrate(std::int64_t milliseconds);
};

}  // namespace simmer
