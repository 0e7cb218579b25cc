/*
 * Draws a horizontal bar from two numbers: the requested value and the one currently shown.
 * SetValue changes the first at once and tweens the second towards it, while OnDraw and StampDraw
 * read just the shown one, so drawing follows the animation. The caption is a child label created
 * on first request.
 */
#include "platform/ui/ProgressBar.h"

#include <cmath>

#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIPainter.h"
#include "platform/ui/UITheme.h"

namespace simmer {

ProgressBar::ProgressBar(std::string name, float value)
    : UIElement(std::move(name)), fillColor(UITheme::Gold), trackColor(UITheme::Track) {
    SetSizeDelta({640.0f, 64.0f});
    _value = _shown = std::isfinite(value) ? Clamp01(value) : 0.0f;
}

ProgressBar::~ProgressBar() {
    // The tween's callback captures this, so it is stopped before the members go away.
    _ease.Stop();
}

void ProgressBar::SetValue(float value, float seconds) {
    _value = std::isfinite(value) ? Clamp01(value) : 0.0f;
    // Starts from what is shown now, so a call in mid-ease continues without a jump.
    UIAnimation::FloatTo(*this, _ease, _shown, _value, seconds, Ease::SineOut, [this](float v) { _shown = v; });
}

Label& ProgressBar::Caption() {
    if (_caption == nullptr) {
        _caption = &AddChild<Label>("Label", "", FontFace::Title, UITheme::SmallSize, UITheme::Cocoa);
        _caption->Stretch();
        _caption->SetWordWrap(false);
        _caption->SetBestFit(true, 20.0f);
    }
    return *_caption;
}

void ProgressBar::StampDraw(DrawStamp& stamp) const {
    stamp.Add(trackColor), stamp.Add(fillColor), stamp.Add(_shown);
}

void ProgressBar::OnDraw(UIDrawContext& ctx) const {
    NoteStampedDraw();
    const RectF r = Rect();
    const float radius = r.h * 0.5f;
    UIPainter::FillRounded(ctx, *this, r, radius, UITheme::TrackEdge);
    const RectF inner{r.x + 4, r.y + 4, r.w - 8, r.h - 8};
    UIPainter::FillRounded(ctx, *this, inner, radius - 4, trackColor);
    if (_shown <= 0.0f) {
        return;
    }
    // Below one full cap the fill keeps its height and narrows, so it stays a pill, never a sliver.
    const float w = std::max(inner.h, inner.w * _shown);
    // At 640 by 64 the inner track is 632 by 56; a shown value of 0.05 gives 31.6, so the fill is
    // 56 wide at alpha 0.56.
    const float alpha = std::min(1.0f, inner.w * _shown / inner.h);
    const RectF fill{inner.x, inner.y, w, inner.h};
    UIPainter::FillRounded(ctx, *this, fill, inner.h * 0.5f, fillColor.WithAlpha(fillColor.a * alpha));
    const RectF shine{fill.x + inner.h * 0.3f, fill.y + inner.h * 0.16f, std::max(0.0f, fill.w - inner.h * 0.6f),
                      inner.h * 0.22f};
    UIPainter::FillRounded(ctx, *this, shine, shine.h * 0.5f, Color(1, 1, 1, 0.35f * alpha));
}

}  // namespace simmer
