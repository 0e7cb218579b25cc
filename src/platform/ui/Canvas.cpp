/*
 * Keeps the cached pixels-per-unit factor in step with the output rect and the scaler: when either
 * changes, the factor is recomputed before layout is marked dirty.
 */
#include "platform/ui/Canvas.h"

namespace simmer {

Canvas::Canvas(std::string name, int sortOrder) : UIElement(std::move(name)), _sortOrder(sortOrder) {
    _scale = _scaler.ScaleFactor({_outputRect.w, _outputRect.h});
}

void Canvas::SetOutputRect(const RectF& pixels) {
    if (_outputRect == pixels) {
        return;
    }
    _outputRect = pixels;
    _scale = _scaler.ScaleFactor({pixels.w, pixels.h});
    MarkLayoutDirty();
}

void Canvas::SetScaler(const CanvasScaler& scaler) {
    _scaler = scaler;
    _scale = _scaler.ScaleFactor({_outputRect.w, _outputRect.h});
    MarkLayoutDirty();
}

void Canvas::SetSafeAreaInsets(const SafeAreaInsets& insets) {
    if (_insets == insets) {
        return;
    }
    _insets = insets;
    MarkLayoutDirty();
}

void Canvas::SetSortOrder(int order) {
    _sortOrder = order;
}

RectF Canvas::SafeRect() const {
    const Vec2 size = Size();
    // Insets arrive in pixels, so a 90 pixel notch at scale 1.5 takes 60 units.
    const float l = _insets.left / _scale, t = _insets.top / _scale;
    const float r = _insets.right / _scale, b = _insets.bottom / _scale;
    return {l, t, std::max(0.0f, size.x - l - r), std::max(0.0f, size.y - t - b)};
}

// The parent rect is ignored: the canvas starts at its own origin, and the output offset enters
// only in ToPixel and FromPixel.
RectF Canvas::ComputeLayoutRect(const RectF& /*parentRect*/) const {
    const Vec2 size = Size();
    return {0, 0, size.x, size.y};
}

}  // namespace simmer
