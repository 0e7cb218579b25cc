#pragma once
// Where a level's three parts go on one screen, bottom up: the dock, the power-up bar just over
// it, and the board's field above the bar. Any screen shape gets the same order with no overlap:
// on a short or wide screen the field gives up height rather than reach under the bar.
#include "puzzle/level/GameData.h"
#include "puzzle/level/LevelScaler.h"

namespace simmer {

class Camera;

struct LevelScreenLayout {
    // The power-up bar in canvas units: its buttons' side, how far their count badges reach above
    // them and their refill badges below, and its lowest bottom edge above the canvas's bottom.
    static constexpr float BarButtonSide = 170.0f;
    static constexpr float BarOverhangAbove = 47.0f;
    static constexpr float BarOverhangBelow = 15.0f;
    static constexpr float BarLowestBottom = 350.0f;
    // Clear space between two parts, in canvas units.
    static constexpr float Gap = 12.0f;

    // The board's field (above the bar) and the slot size.
    LevelScaler scaler;
    // The dock's centre line in world units.
    float dockCenterY = 0.0f;
    // The bar buttons' bottom edge above the bar canvas's bottom, in canvas units.
    float barBottom = BarLowestBottom;

    // `canvasScale` is the output pixels per canvas unit of the canvas that holds the bar.
    static LevelScreenLayout For(const Camera& camera, float canvasScale, const GameData& gameData);
};

}  // namespace simmer
