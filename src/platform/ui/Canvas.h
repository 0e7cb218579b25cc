#pragma once
// The top of a UI tree: maps canvas units to an output rect in pixels through its scaler, knows
// the safe-area insets, and orders itself among the other canvases of a root.
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UIElement.h"

namespace simmer {

// Pixels at each edge of the output that the device covers (notch, rounded corners, home bar).
struct SafeAreaInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const SafeAreaInsets&) const = default;
};

class Canvas : public UIElement {
public:
    explicit Canvas(std::string name = "Canvas", int sortOrder = 0);

    // The pixels the canvas covers (the app passes its letterboxed rect).
    void SetOutputRect(const RectF& pixels);
    const RectF& OutputRect() const { return _outputRect; }
    void SetScaler(const CanvasScaler& scaler);
    const CanvasScaler& Scaler() const { return _scaler; }
    void SetSafeAreaInsets(const SafeAreaInsets& insets);
    const SafeAreaInsets& Insets() const { return _insets; }

    // Higher orders draw later (on top) and take the pointer first.
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order);

    // Output pixels per canvas unit.
    float ScaleFactor() const { return _scale; }
    // The canvas size in canvas units (the reference resolution stretched to the output's aspect).
    Vec2 Size() const { return {_outputRect.w / _scale, _outputRect.h / _scale}; }
    // The canvas rect minus the safe-area insets, in canvas units.
    RectF SafeRect() const;

    Vec2 ToPixel(Vec2 units) const { return {_outputRect.x + units.x * _scale, _outputRect.y + units.y * _scale}; }
    Vec2 FromPixel(Vec2 pixel) const {
        return {(pixel.x - _outputRect.x) / _scale, (pixel.y - _outputRect.y) / _scale};
    }

    UIRoot* Root() const { return _root; }
    void SetRoot(UIRoot* root) { _root = root; }

protected:
    RectF ComputeLayoutRect(const RectF& parentRect) const override;

private:
    CanvasScaler _scaler;
    RectF _outputRect{0, 0, 1080, 1920};
    SafeAreaInsets _insets;
    float _scale = 1.0f;
    int _sortOrder = 0;
    UIRoot* _root = nullptr;
};

}  // namespace simmer
