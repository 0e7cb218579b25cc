#pragma once
// The wheel's arithmetic, apart from any view: where each sector stops, the weighted draw, the
// spin's ease and which sector sits under the pointer at an angle.
#include <vector>

namespace simmer {

class Random;

namespace FortuneWheelMath {

// Sector i of n stops under the pointer at (360 div n) x (i + 1) degrees.
int StopAngle(int index, int sectorCount);
// Draws 1..total of the weights and returns the first sector whose running sum reaches it; -1
// when no weight is above zero.
int ChooseSector(const std::vector<int>& chances, Random& random);
// u^3 (u (6u - 15) + 10) for u clamped to 0..1: starts and stops with no jolt.
float SpinEase(float u);
// The sector whose stop angle is nearest to the wheel's angle (in degrees, any number of turns).
int SectorUnderPointer(float angle, int sectorCount);

}  // namespace FortuneWheelMath

}  // namespace simmer
