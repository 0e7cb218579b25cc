/*
 * Turns a pointer position into a number in a range and draws the matching track, fill and knob.
 * Press and drag both go through SetFromPixel, which maps the pixel to a fraction of the handle's
 * travel and hands the result to SetValue; there Clean limits and rounds it, and listeners hear of
 * real changes alone. Drawing places the knob from the normalized value on the same travel, so
 * input and picture agree.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/ui/UIPainter.h"
#include "platform/ui/UITheme.h"

namespace simmer {

Slider::Slider(std::string name, float minValue, float maxValue, float value)
    : UIElement(std::move(name)), fillColor(UITheme::Basil), _min(minValue), _max(std::max(minValue, maxValue)) {
    raycastTarget = true;
    SetSizeDelta({600.0f, 90.0f});
    _value = Clean(value);
}

float Slider::Clean(float value) const {
    if (!std::isfinite(value)) {
        value = _min;
    }
    value = std::clamp(value, _min, _max);
    // Rounding can leave a fractional range, so the result is clamped again: in 0 to 3.5, a value
    // of 3.5 rounds to 4 and comes back to 3.
    return wholeNumbers ? std::clamp(std::round(value), std::ceil(_min), std::floor(_max)) : value;
}

void Slider::SetValue(float value, bool notify) {
    const float v = Clean(value);
    // Compared after cleaning, so drags within one whole step raise nothing.
    if (v == _value) {
        return;
    }
    _value = v;
    if (notify) {
        onValueChanged.Raise(v);
    }
}

void Slider::SetRange(float minValue, float maxValue) {
    _min = minValue;
    _max = std::max(minValue, maxValue);
    SetValue(_value);
}

float Slider::TrackStart() const {
    const RectF r = Rect();
    // Inset by half the height, which exceeds the knob's largest radius of 0.44 of it, so the knob
    // stays inside. At 600 by 90 the handle travels from 45 to 555.
    return r.x + r.h * 0.5f;
}

float Slider::TrackEnd() const {
    const RectF r = Rect();
    return r.x + r.w - r.h * 0.5f;
}

void Slider::SetFromPixel(Vec2 pixel) {
    Vec2 local;
    if (!PixelToLayout(pixel, local)) {
        return;
    }
    const float span = TrackEnd() - TrackStart();
    const float t = span > 0.0f ? Clamp01((local.x - TrackStart()) / span) : 0.0f;
    SetValue(Lerp(_min, _max, t));
}

void Slider::OnPointerDown(const UIPointerEvent& event) {
    _dragging = true;
    SetFromPixel(event.pixel);
}

void Slider::OnDrag(const UIPointerEvent& event) {
    SetFromPixel(event.pixel);
}

void Slider::StampDraw(DrawStamp& stamp) const {
    stamp.Add(fillColor), stamp.Add(NormalizedValue()), stamp.Add(_interactable), stamp.Add(_dragging);
}

void Slider::OnDraw(UIDrawContext& ctx) const {
    NoteStampedDraw();
    const RectF r = Rect();
    const float trackH = r.h * 0.32f;
    const float cy = r.y + r.h * 0.5f;
    const float x0 = TrackStart(), x1 = TrackEnd();
    // Extended by half its thickness at both sides, so the round caps centre on the ends of the
    // travel.
    const RectF track{x0 - trackH * 0.5f, cy - trackH * 0.5f, x1 - x0 + trackH, trackH};
    UIPainter::FillRounded(ctx, *this, track, trackH * 0.5f, UITheme::TrackEdge);
    UIPainter::FillRounded(ctx, *this, {track.x + 2, track.y + 2, track.w - 4, track.h - 4}, trackH * 0.5f - 2,
                           UITheme::Track);
    const float hx = Lerp(x0, x1, NormalizedValue());
    const Color fill = _interactable ? fillColor : UITheme::Disabled;
    UIPainter::FillRounded(ctx, *this, {track.x, track.y, hx - track.x + trackH * 0.5f, trackH}, trackH * 0.5f, fill);
    const float knob = r.h * (_dragging ? 0.44f : 0.4f);
    UIPainter::FillRounded(ctx, *this, {hx - knob, cy - knob + 5, knob * 2, knob * 2}, knob,
                           Color(0.29f, 0.20f, 0.15f, 0.25f), 8.0f);
    UIPainter::FillCircle(ctx, *this, {hx, cy}, knob, UITheme::CardBorder);
    UIPainter::FillCircle(ctx, *this, {hx, cy}, knob - 3, Color::White());
}

}  // namespace simmer
