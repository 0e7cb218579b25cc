/*
 * Stacks dock, bar and field upwards in world units, turning the bar's canvas sizes into world
 * units through u, and sets the scaler up again if the bar cuts into the authored field.
 */
#include "puzzle/level/LevelScreenLayout.h"

#include <algorithm>

#include "platform/engine/Camera.h"

namespace simmer {

LevelScreenLayout LevelScreenLayout::For(const Camera& camera, float canvasScale, const GameData& gameData) {
    LevelScreenLayout layout;
    LevelScaler& scaler = layout.scaler;
    scaler.Setup(camera, gameData);
    const RectF view = camera.ViewBounds();
    const float pixelsPerUnit = camera.PixelsPerUnit();
    // World units per canvas unit.
    const float u = pixelsPerUnit > 0.0f ? std::max(canvasScale, 1e-4f) / pixelsPerUnit : 0.0f;
    const float slot = scaler.SlotSize().y;

    // The dock keeps its place in the band below the authored field.
    const float bandTop = view.y + view.h * scaler.levelFieldOffset.bottom;
    layout.dockCenterY = (view.y + bandTop) * 0.5f + 0.15f * slot;
    const float dockTop = layout.dockCenterY + 0.5f * slot;

    // The dock can only push the bar up: with its top 300 canvas units above the view's bottom,
    // 300 + 15 + 12 = 327 loses to 350; at 340 the bar moves to 367.
    const float barBottom = std::max(view.y + BarLowestBottom * u, dockTop + (BarOverhangBelow + Gap) * u);
    const float barTop = barBottom + (BarButtonSide + BarOverhangAbove) * u;
    layout.barBottom = u > 0.0f ? (barBottom - view.y) / u : BarLowestBottom;

    const float fieldBottom = std::max(bandTop, barTop + Gap * u);
    if (view.h > 0.0f && fieldBottom > bandTop) {
        scaler.levelFieldOffset.bottom = (fieldBottom - view.y) / view.h;
        scaler.Setup(camera, gameData);
    }
    return layout;
}

}  // namespace simmer
