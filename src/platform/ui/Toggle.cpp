/*
 * Flips a boolean on a click and shows it as a knob on a track. A release inside raises the root's
 * click event, then SetIsOn stores the new state at once and starts a slide. OnDraw takes knob
 * place and track colour from the sliding _knob, so the picture trails IsOn for a moment.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIPainter.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITheme.h"

namespace simmer {

Toggle::Toggle(std::string name, bool isOn)
    : UIElement(std::move(name)),
      onColor(UITheme::Basil),
      offColor(UITheme::Disabled),
      _isOn(isOn),
      _knob(isOn ? 1.0f : 0.0f) {
    raycastTarget = true;
    SetSizeDelta({180.0f, 96.0f});
}

Toggle::~Toggle() {
    // The slide's setter captures this, so the tween must not outlive the toggle.
    _slide.Stop();
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (_isOn == on) {
        return;
    }
    _isOn = on;
    // Starting at the knob's current place lets a flip halfway through a slide turn back without a
    // jump.
    UIAnimation::FloatTo(*this, _slide, _knob, on ? 1.0f : 0.0f, 0.18f, Ease::SineOut, [this](float v) { _knob = v; });
    if (notify) {
        onValueChanged.Raise(on);
    }
}

void Toggle::OnPointerDown(const UIPointerEvent& /*event*/) {
    _pressed = true;
}

void Toggle::OnPointerUp(const UIPointerEvent& /*event*/, bool inside) {
    _pressed = false;
    if (!inside || !_interactable) {
        return;
    }
    // A click handler may destroy this toggle, so the token is taken before the raise and checked
    // before members are touched.
    const std::weak_ptr<const char> alive = AliveToken();
    if (UIRoot* root = GetRoot()) {
        root->onButtonClick.Raise(*this);
    }
    if (!alive.expired()) {
        SetIsOn(!_isOn);
    }
}

void Toggle::StampDraw(DrawStamp& stamp) const {
    // Every field OnDraw reads belongs here; one left out would let a kept picture show its old
    // value.
    stamp.Add(onColor), stamp.Add(offColor), stamp.Add(_knob), stamp.Add(_interactable), stamp.Add(_pressed);
}

void Toggle::OnDraw(UIDrawContext& ctx) const {
    NoteStampedDraw();
    const RectF r = Rect();
    const float radius = r.h * 0.5f;
    Color track = Color::Lerp(offColor, onColor, _knob);
    if (!_interactable) {
        track = Color::Lerp(track, UITheme::Disabled, 0.6f);
    }
    if (_pressed) {
        track = track * Color(0.9f, 0.9f, 0.9f, 1.0f);
    }
    // Recessed track: a darker rim one step inside the outline.
    UIPainter::FillRounded(ctx, *this, r, radius, track * Color(0.85f, 0.85f, 0.85f, 1.0f));
    UIPainter::FillRounded(ctx, *this, {r.x + 3, r.y + 3, r.w - 6, r.h - 6}, radius - 3, track);
    // At the default 180 by 96 the inset is 9.6 and the knob radius 38.4, so the centre runs from
    // 48 to 132.
    const float inset = r.h * 0.1f;
    const float knobR = radius - inset;
    const float x0 = r.x + inset + knobR, x1 = r.x + r.w - inset - knobR;
    const Vec2 centre{Lerp(x0, x1, _knob), r.y + r.h * 0.5f};
    UIPainter::FillRounded(ctx, *this, {centre.x - knobR, centre.y - knobR + 4, knobR * 2, knobR * 2}, knobR,
                           Color(0.29f, 0.20f, 0.15f, 0.25f), 6.0f);
    UIPainter::FillCircle(ctx, *this, centre, knobR, Color::White());
}

}  // namespace simmer
