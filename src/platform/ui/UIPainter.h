#pragma once
// Drawing helpers for elements: every shape is given in the element's layout coordinates (canvas
// units) and drawn through its scale, rotation and canvas mapping, tinted by the context. Rounded
// shapes are triangle fans with a one-pixel feathered rim, so edges stay smooth at any scale; a
// soft shadow is the same fan with a wide rim.
#include "platform/ui/UIDrawContext.h"
#include "platform/ui/UIElement.h"

namespace simmer {

// The look of a drawn panel: fill, rounded corners, an optional border, a darker bottom edge (the
// raised look of buttons) and a soft drop shadow.
struct PanelStyle {
    Color color = Color::White();
    float cornerRadius = 0.0f;
    float borderWidth = 0.0f;
    Color borderColor = Color::Clear();
    float bottomEdge = 0.0f;  // canvas units of darker edge under the face
    Color edgeColor = Color::Clear();
    bool shadow = false;
    Vec2 shadowOffset{0.0f, 10.0f};
    float shadowBlur = 26.0f;
    Color shadowColor{0.29f, 0.20f, 0.15f, 0.22f};
};

namespace UIPainter {

void FillRect(UIDrawContext& ctx, const UIElement& element, const RectF& rect, Color color);
// A rect whose colour runs from `left` to `right` (shading on pages, sheen on bars).
void FillGradientH(UIDrawContext& ctx, const UIElement& element, const RectF& rect, Color left, Color right);
// Any four corners (layout units) in drawing order, for turned bars and slanted shapes.
void FillQuad(UIDrawContext& ctx, const UIElement& element, const Quad& corners, Color color);
// `feather` in canvas units widens the fading rim (0 = one output pixel).
void FillRounded(UIDrawContext& ctx, const UIElement& element, const RectF& rect, float radius, Color color,
                 float feather = 0.0f);
void FillCircle(UIDrawContext& ctx, const UIElement& element, Vec2 centre, float radius, Color color);
void DrawPanel(UIDrawContext& ctx, const UIElement& element, const RectF& rect, const PanelStyle& style);
void DrawTexture(UIDrawContext& ctx, const UIElement& element, const TexturePtr& texture, const RectF& rect, Color tint,
                 RectF uv = {0, 0, 1, 1});
// A pie from 12 o'clock, clockwise, covering `amount` (0..1) of the turn, clipped to the rect (or
// to the inscribed ellipse when `round`). A texture, when given, is mapped over the rect.
void FillRadial(UIDrawContext& ctx, const UIElement& element, const RectF& rect, float amount, Color color,
                const TexturePtr& texture, bool round);
// The largest rect of the given aspect (width / height) centred inside `rect`.
RectF FitAspect(const RectF& rect, float aspect);

}  // namespace UIPainter
}  // namespace simmer
