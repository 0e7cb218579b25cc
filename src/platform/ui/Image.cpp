/*
 * Draws a UI element as a styled panel, a sprite or an emoji picture, whole or partly filled.
 * OnDraw passes the element's own style to DrawImage, which takes the look as a parameter so that
 * a subclass can substitute another. StampDraw feeds the inputs of that drawing into a stamp, and
 * OpaqueFace reports which area is solid.
 */
#include "platform/ui/Image.h"

#include "platform/ui/UIDrawContext.h"

namespace simmer {

Image::Image(std::string name, Color color) : UIElement(std::move(name)) {
    style.color = color;
    raycastTarget = true;
}

void Image::OnDraw(UIDrawContext& context) const {
    NoteStampedDraw();
    DrawImage(context, style);
}

void Image::StampDraw(DrawStamp& stamp) const {
    const PanelStyle& s = style;
    stamp.Add(s.color), stamp.Add(s.cornerRadius), stamp.Add(s.borderWidth), stamp.Add(s.borderColor);
    stamp.Add(s.bottomEdge), stamp.Add(s.edgeColor), stamp.Add(s.shadow), stamp.Add(s.shadowOffset);
    stamp.Add(s.shadowBlur), stamp.Add(s.shadowColor);
    stamp.Add(static_cast<int>(sprite ? 1 : 0));
    if (sprite) {
        stamp.AddSerial(*sprite);
    }
    stamp.Add(std::string_view(emoji));
    stamp.Add(preserveAspect), stamp.Add(static_cast<int>(fillMethod)), stamp.Add(fillAmount);
}

bool Image::OpaqueFace(RectF& layoutRect) const {
    const PanelStyle& s = style;
    const bool seeThroughBorder = s.borderWidth > 0 && s.borderColor.a > 0 && s.borderColor.a < 1.0f;
    // Pictures may have clear pixels, and a fill mode is refused even at a full amount.
    if (sprite != nullptr || !emoji.empty() || fillMethod != ImageFill::None || s.color.a < 1.0f || seeThroughBorder) {
        return false;
    }
    // Inside the rounded corners (0.3 of the radius in from each side clears the arc) and above the
    // bottom edge, which may be see-through.
    const RectF r = Rect();
    // A radius of 30 gives 9, just over the 8.8 where the arc crosses the corner's diagonal.
    const float inset = s.cornerRadius * 0.3f;
    layoutRect = {r.x + inset, r.y + inset, r.w - 2 * inset, r.h - std::max(0.0f, s.bottomEdge) - 2 * inset};
    return layoutRect.w > 0 && layoutRect.h > 0;
}

void Image::DrawImage(UIDrawContext& context, const PanelStyle& look) const {
    RectF r = Rect();
    TexturePtr texture = sprite;
    if (texture == nullptr && !emoji.empty()) {
        texture = context.renderer.Emoji(emoji);
    }
    // Fitting comes before the fill, so a partial fill cuts the fitted picture; the height test
    // avoids dividing by zero.
    if (texture != nullptr && preserveAspect && texture->Height() > 0) {
        r = UIPainter::FitAspect(r, static_cast<float>(texture->Width()) / static_cast<float>(texture->Height()));
    }
    const float fill = Clamp01(fillAmount);
    if (fillMethod == ImageFill::Radial) {
        // A 100 by 100 rect counts as round from a radius of 49.75.
        const bool round = look.cornerRadius * 2.0f >= std::min(r.w, r.h) - 0.5f;
        UIPainter::FillRadial(context, *this, r, fill, look.color, texture, round);
        return;
    }
    RectF uv{0, 0, 1, 1};
    if (fillMethod == ImageFill::Horizontal) {
        r.w *= fill;
        uv.w = fill;
    } else if (fillMethod == ImageFill::Vertical) {
        // Fills from the bottom: at 0.25 a height of 200 starts 150 lower, is 50 tall and samples
        // v from 0.75 to 1, so the picture is cropped, not squashed.
        r.y += r.h * (1.0f - fill);
        r.h *= fill;
        uv.y = 1.0f - fill;
        uv.h = fill;
    }
    if (fill <= 0.0f && fillMethod != ImageFill::None) {
        return;
    }
    if (texture != nullptr) {
        UIPainter::DrawTexture(context, *this, texture, r, look.color, uv);
    } else {
        UIPainter::DrawPanel(context, *this, r, look);
    }
}

}  // namespace simmer
