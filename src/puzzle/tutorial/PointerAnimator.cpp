/*
 * Draws a looping tap from a single number. Play runs a linear tween that takes a phase from 0 to
 * 1 every ClickSeconds, and ApplyClick turns that phase into the hand's offset and scale and the
 * disc's scale and alpha. A pose depends only on the phase and the hand's side, so the still hand
 * is simply the pose at PressAt. The root has no size: it is the touched point, and both pictures
 * are anchored to it.
 */
#include "puzzle/tutorial/PointerAnimator.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/UITheme.h"
#include "utilities/Easing.h"

namespace simmer {

namespace {
constexpr float PressAt = 0.35f;
constexpr float ReleaseAt = 0.5f;
constexpr float PulseEnd = 0.9f;
constexpr float PressedScale = 0.9f;

float Segment(float phase, float from, float to) {
    return std::clamp((phase - from) / (to - from), 0.0f, 1.0f);
}
}  // namespace

PointerAnimator::PointerAnimator(std::string name) : UIElement(std::move(name)) {
    SetSizeDelta({0.0f, 0.0f});
    _pulse = &AddChild<Image>("Pulse", UITheme::Gold);
    _pulse->style.cornerRadius = PulseSize * 0.5f;
    _pulse->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    _pulse->SetPivot({0.5f, 0.5f});
    _pulse->SetSizeDelta({PulseSize, PulseSize});
    _hand = &AddChild<Image>("Hand");
    _hand->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    _hand->SetSizeDelta({HandSize, HandSize});
    SetFromAbove(false);
}

PointerAnimator::~PointerAnimator() {
    // The loop's setter captures this, so it has to end with the element.
    _loop.Stop();
}

void PointerAnimator::SetFromAbove(bool fromAbove) {
    _fromAbove = fromAbove;
    // The fingertip of the glyph sits near the middle of its top (or bottom) edge.
    _hand->emoji = fromAbove ? "👇" : "👆";
    _hand->SetPivot({0.45f, fromAbove ? 0.97f : 0.03f});
    // The side changes both the pivot and the lift direction, so the hand is posed again at once;
    // a running click overwrites this pose on its next tick.
    ApplyClick(_state == ClickState ? 0.0f : PressAt);
}

// The lift is 1 at phase 0, 0 from 0.35 to 0.5 and 1 again at phase 1, with the scale back at 1,
// so the loop wraps without a jump.
void PointerAnimator::ApplyClick(float phase) {
    float lift = 0.0f;
    float scale = 1.0f;
    if (phase < PressAt) {
        const float t = Evaluate(Ease::SineInOut, Segment(phase, 0.0f, PressAt));
        lift = 1.0f - t;
        scale = 1.0f + (PressedScale - 1.0f) * t;
    } else if (phase < ReleaseAt) {
        scale = PressedScale;
    } else {
        const float t = Evaluate(Ease::SineOut, Segment(phase, ReleaseAt, 1.0f));
        lift = t;
        scale = PressedScale + (1.0f - PressedScale) * t;
    }
    const float direction = _fromAbove ? -1.0f : 1.0f;
    _hand->SetAnchoredPosition({0.0f, direction * lift * LiftDistance});
    _hand->SetLocalScale(scale);

    // At phase 0.625 p is 0.5: the disc has half its starting alpha (0.375) and, through QuadOut,
    // a scale of about 1.14.
    const float p = Segment(phase, PressAt, PulseEnd);
    const bool pulsing = phase >= PressAt && phase < PulseEnd;
    _pulse->SetActive(pulsing);
    const float grow = Evaluate(Ease::QuadOut, p);
    _pulse->SetLocalScale(0.35f + 1.05f * grow);
    Color c = UITheme::Gold;
    c.a = 0.75f * (1.0f - p);
    _pulse->SetColor(c);
}

void PointerAnimator::Play(std::int32_t stateHash) {
    _loop.Stop();
    _state = stateHash;
    if (stateHash != ClickState || Tweens() == nullptr) {
        ApplyClick(PressAt);
        // PressAt is also the first phase of the pulse, so the pose above has just switched the
        // disc on.
        _pulse->SetActive(false);
        return;
    }
    ApplyClick(0.0f);
    _loop = Tweens()->Float(0.0f, 1.0f, ClickSeconds, [this](float phase) { ApplyClick(phase); });
    _loop.SetEase(Ease::Linear).SetLoops(-1);
}

void PointerAnimator::Stop() {
    _loop.Stop();
    _state = 0;
}

}  // namespace simmer
