/*
 * Pure functions that turn sector indexes, weights and time into angles and back; drawing and
 * display both rely on StopAngle, so they agree on where a sector rests.
 */
#include "GameModules/FortuneWheels/FortuneWheelMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "utilities/Random.h"

namespace simmer {

int FortuneWheelMath::StopAngle(int index, int sectorCount) {
    if (sectorCount <= 0) {
        return 0;
    }
    return (360 / sectorCount) * (index + 1);
}

int FortuneWheelMath::ChooseSector(const std::vector<int>& chances, Random& random) {
    std::int64_t total = 0;
    for (const int chance : chances) {
        total += std::max(chance, 0);
    }
    // The limit keeps total + 1 within int for the draw below.
    if (total <= 0 || total > 0x7FFFFFFE) {
        return -1;
    }
    const int draw = random.Range(1, static_cast<int>(total) + 1);
    std::int64_t running = 0;
    for (std::size_t i = 0; i < chances.size(); ++i) {
        running += std::max(chances[i], 0);
        // With weights 10, 0, 30, a draw of 10 gives sector 0 and 11 gives sector 2; a zero weight
        // is never picked.
        if (running >= draw) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(chances.size()) - 1;
}

float FortuneWheelMath::SpinEase(float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    return u * u * u * (u * (6.0f * u - 15.0f) + 10.0f);
}

int FortuneWheelMath::SectorUnderPointer(float angle, int sectorCount) {
    int best = 0;
    float bestDistance = 1e9f;
    for (int i = 0; i < sectorCount; ++i) {
        float d = std::fmod(angle - static_cast<float>(StopAngle(i, sectorCount)), 360.0f);
        if (d < 0.0f) {
            d += 360.0f;
        }
        // Measures the shorter way round. With 4 sectors, 1400 degrees is 40 from the stop at 360
        // and 50 from 270, so sector 3 wins.
        d = std::min(d, 360.0f - d);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

}  // namespace simmer
