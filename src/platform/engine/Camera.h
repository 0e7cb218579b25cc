#pragma once
// The orthographic world camera. World units have y up; screen pixels have y down. The camera shows
// `orthographicSize` world units above and below its position, spread over the viewport's height;
// the width follows the viewport's aspect.
#include "utilities/Math.h"

namespace simmer {

class Camera {
public:
    Camera() = default;
    Camera(Vec2 position, float orthographicSize, RectF viewport)
        : _position(position), _orthographicSize(orthographicSize), _viewport(viewport) {}

    Vec2 Position() const { return _position; }
    void SetPosition(Vec2 position) { _position = position; }
    // Half the view height in world units.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    // Where the world appears in output pixels (the app passes the letterboxed rectangle).
    RectF Viewport() const { return _viewport; }
    void SetViewport(RectF viewport) { _viewport = viewport; }

    float Aspect() const { return _viewport.h > 0.0f ? _viewport.w / _viewport.h : 1.0f; }
    // Output pixels per world unit; zero for an empty view.
    float PixelsPerUnit() const;
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 pixels) const;
    // The visible world rectangle; x, y is its bottom-left corner.
    RectF ViewBounds() const;

private:
    Vec2 _position;
    float _orthographicSize = 5.0f;
    RectF _viewport{0.0f, 0.0f, 1080.0f, 1920.0f};
};

}  // namespace simmer
