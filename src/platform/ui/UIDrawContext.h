#pragma once
// What an element needs while it draws: the renderer, its canvas, the colour multiplier built up
// by canvas groups and button states, the current clip, and a reusable vertex buffer.
#include <optional>
#include <vector>

#include "platform/render/IRenderer.h"

namespace simmer {

class Canvas;

struct UIDrawContext {
    IRenderer& renderer;
    const Canvas& canvas;
    std::vector<Vertex>& scratch;
    Color tint = Color::White();
    std::optional<RectF> clip;  // pixels
    // The elements' subtree stamps were made for this frame: a subtree that rests is drawn again
    // from the renderer's kept run of draws.
    bool keep = false;

    Color Apply(Color c) const { return c * tint; }
};

// The overlap of two pixel rects (empty when they do not meet).
inline RectF IntersectRects(const RectF& a, const RectF& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace simmer
