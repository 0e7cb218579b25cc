/*
 * Converts between world units and output pixels around the viewport's centre, using one scale for
 * both axes and flipping y.
 */
#include "platform/engine/Camera.h"

namespace simmer {

float Camera::PixelsPerUnit() const {
    // With an orthographic size of 5 and a viewport 1920 high, 1920 / 10 gives 192 pixels per
    // unit.
    return _orthographicSize > 0.0f ? _viewport.h / (2.0f * _orthographicSize) : 0.0f;
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    const float ppu = PixelsPerUnit();
    const Vec2 centre = _viewport.Center();
    return {centre.x + (world.x - _position.x) * ppu, centre.y - (world.y - _position.y) * ppu};
}

Vec2 Camera::ScreenToWorld(Vec2 pixels) const {
    const float ppu = PixelsPerUnit();
    if (ppu <= 0.0f) {
        // Without a positive scale the divisions below have no usable result, so every pixel maps
        // to the camera's position.
        return _position;
    }
    const Vec2 centre = _viewport.Center();
    return {_position.x + (pixels.x - centre.x) / ppu, _position.y - (pixels.y - centre.y) / ppu};
}

RectF Camera::ViewBounds() const {
    const float halfHeight = _orthographicSize;
    const float halfWidth = halfHeight * Aspect();
    return {_position.x - halfWidth, _position.y - halfHeight, 2.0f * halfWidth, 2.0f * halfHeight};
}

}  // namespace simmer
