/*
 * Keeps one scroll offset and moves a content child by its negative. Drag events compute the
 * offset from the press point and pass it through Constrain, which limits or rubber-bands it;
 * OnUpdate measures the finger's speed during the drag and afterwards uses it to glide or spring
 * back. Moves end in Apply, which positions the content and raises onScroll. Limits come from the
 * current rects through MaxOffset, so they follow content that changes size.
 */
#include "platform/ui/ScrollView.h"

#include <cmath>

#include "platform/ui/UIPainter.h"
#include "platform/ui/UITheme.h"

namespace simmer {

namespace {

// How far past an end a drag of `overshoot` shows, given the view's length: it grows ever slower
// and never reaches the view's length.
float RubberBand(float overshoot, float viewLength) {
    if (viewLength <= 0) {
        return 0;
    }
    const float sign = overshoot < 0 ? -1.0f : 1.0f;
    // With a view of 1000, an overshoot of 100 shows as about 52 and one of 1000 as about 355.
    return sign * (1.0f - 1.0f / (std::fabs(overshoot) * 0.55f / viewLength + 1.0f)) * viewLength;
}

}  // namespace

ScrollView::ScrollView(std::string name, bool vertical_) : UIElement(std::move(name)), vertical(vertical_) {
    horizontal = !vertical_;
    raycastTarget = true;  // empty space between items still drags
    _content = &AddChild<UIElement>("Content");
    if (vertical_) {
        // Stretched across the view and pinned to its start edge, so growing content extends in
        // the scroll direction.
        _content->SetAnchors({0, 0}, {1, 0});
        _content->SetPivot({0.5f, 0});
        _content->SetSizeDelta({0, 0});
    } else {
        _content->SetAnchors({0, 0}, {0, 1});
        _content->SetPivot({0, 0.5f});
        _content->SetSizeDelta({0, 0});
    }
}

Vec2 ScrollView::MaxOffset() const {
    const RectF view = Rect();
    const RectF content = _content->Rect();
    return {horizontal ? std::max(0.0f, content.w - view.w) : 0.0f,
            vertical ? std::max(0.0f, content.h - view.h) : 0.0f};
}

Vec2 ScrollView::Constrain(Vec2 raw) const {
    const Vec2 max = MaxOffset();
    const RectF view = Rect();
    auto axis = [&](float v, float hi, float length) {
        if (movement == ScrollMovement::Clamped) {
            return std::clamp(v, 0.0f, hi);
        }
        if (v < 0) {
            return RubberBand(v, length);
        }
        if (v > hi) {
            return hi + RubberBand(v - hi, length);
        }
        return v;
    };
    return {horizontal ? axis(raw.x, max.x, view.w) : 0.0f, vertical ? axis(raw.y, max.y, view.h) : 0.0f};
}

// Compares against the content's own position, so listeners hear nothing when a clamped drag
// pushes on at an end. An axis that is off keeps the position it has.
void ScrollView::Apply() {
    const Vec2 pos = _content->AnchoredPosition();
    const Vec2 next{horizontal ? -_offset.x : pos.x, vertical ? -_offset.y : pos.y};
    if (!(next == pos)) {
        _content->SetAnchoredPosition(next);
        onScroll.Raise(_offset);
    }
}

void ScrollView::SetScrollOffset(Vec2 offset) {
    const Vec2 max = MaxOffset();
    _offset = {std::clamp(offset.x, 0.0f, max.x), std::clamp(offset.y, 0.0f, max.y)};
    _velocity = {};
    Apply();
}

void ScrollView::ScrollTo(const UIElement& descendant) {
    const RectF view = Rect();
    const RectF target = descendant.Rect();
    Vec2 offset = _offset;
    if (vertical) {
        // The start edge is tested first, so a child that hangs over both ends is aligned to its
        // start. With a view from 100 to 700, a child from 650 to 750 adds 50.
        if (target.y < view.y) {
            offset.y -= view.y - target.y;
        } else if (target.y + target.h > view.y + view.h) {
            offset.y += target.y + target.h - (view.y + view.h);
        }
    }
    if (horizontal) {
        if (target.x < view.x) {
            offset.x -= view.x - target.x;
        } else if (target.x + target.w > view.x + view.w) {
            offset.x += target.x + target.w - (view.x + view.w);
        }
    }
    SetScrollOffset(offset);
}

void ScrollView::OnBeginDrag(const UIPointerEvent& event) {
    _dragging = true;
    _velocity = {};
    // From the press, not from where the drag threshold was crossed, so the content stays
    // under the finger.
    _dragStartPointer = event.pressPosition;
    _dragStartOffset = _offset;
    _lastOffset = _offset;
}

void ScrollView::OnDrag(const UIPointerEvent& event) {
    if (!_dragging) {
        return;
    }
    // Canvas units move the same on screen whatever the view's own scale, close enough for a drag.
    const Vec2 moved = event.position - _dragStartPointer;
    // Computed from the drag's start each time, not added up, so rubber-banding is applied once
    // and pulling back retraces the same path.
    const Vec2 raw{_dragStartOffset.x - (horizontal ? moved.x : 0.0f),
                   _dragStartOffset.y - (vertical ? moved.y : 0.0f)};
    _offset = Constrain(raw);
    Apply();
}

void ScrollView::OnEndDrag(const UIPointerEvent& /*event*/) {
    _dragging = false;
    // With inertia the velocity is left for OnUpdate; without it, an elastic overshoot still
    // springs back.
    if (!inertia) {
        _velocity = {};
    }
}

void ScrollView::OnUpdate(float dt) {
    if (dt <= 0) {
        return;
    }
    if (_dragging) {
        // Velocity follows the finger, smoothed so one jittery frame does not fling the list.
        const Vec2 frameVelocity = (_offset - _lastOffset) / dt;
        // The blend weight is 0.16 for a frame of 0.016 s and reaches 1 from 0.1 s on.
        _velocity = Vec2::Lerp(_velocity, frameVelocity, std::min(1.0f, dt * 10.0f));
        _lastOffset = _offset;
        return;
    }
    const Vec2 max = MaxOffset();
    Vec2 offset = _offset;
    // Moves one axis by one frame: a position outside the range returns towards the nearest end,
    // and gliding starts just from within it. An elastic glide may cross the end, and the next
    // frame's spring then takes over its velocity.
    auto settle = [&](float& v, float& vel, float hi) {
        const float target = std::clamp(v, 0.0f, hi);
        if (v != target) {
            if (movement == ScrollMovement::Clamped) {
                v = target;
                vel = 0;
                return;
            }
            // Critically damped spring back to the end.
            const float omega = 2.0f / std::max(elasticity, 0.01f);
            const float x = v - target;
            const float temp = (vel + omega * x) * dt;
            const float e = 1.0f / (1.0f + omega * dt + 0.48f * omega * omega * dt * dt +
                                    0.235f * omega * omega * omega * dt * dt * dt);
            vel = (vel - omega * temp) * e;
            v = target + (x + temp) * e;
            // Snaps when close and slow, since the spring by itself only approaches the end and
            // would keep moving the content.
            if (std::fabs(v - target) < 0.5f && std::fabs(vel) < 5.0f) {
                v = target;
                vel = 0;
            }
            return;
        }
        if (inertia && vel != 0) {
            // Raised to dt, so the slowdown does not depend on the frame rate: at 0.135, a speed
            // of 1000 drops to 135 after one second.
            vel *= std::pow(decelerationRate, dt);
            if (std::fabs(vel) < 1.0f) {
                vel = 0;
            }
            v += vel * dt;
            if (movement == ScrollMovement::Clamped && (v < 0 || v > hi)) {
                v = std::clamp(v, 0.0f, hi);
                vel = 0;
            }
        }
    };
    if (horizontal) {
        settle(offset.x, _velocity.x, max.x);
    }
    if (vertical) {
        settle(offset.y, _velocity.y, max.y);
    }
    if (!(offset == _offset)) {
        _offset = offset;
        Apply();
    }
}

void ScrollView::StampDraw(DrawStamp& stamp) const {
    stamp.Add(showScrollBar), stamp.Add(vertical), stamp.Add(horizontal), stamp.Add(_offset);
    stamp.Add(_content->Rect());
}

void ScrollView::OnDrawOverChildren(UIDrawContext& ctx) const {
    NoteStampedDraw();
    if (!showScrollBar) {
        return;
    }
    const RectF view = Rect();
    const RectF content = _content->Rect();
    if (vertical && content.h > view.h + 0.5f) {
        const float visible = view.h / content.h;
        // For a view of 600 and content of 1500 the bar is 240 long; at offset 450 of 900 it sits
        // 180 below the view's top. The minimum of 60 keeps it visible for very long content.
        const float barH = std::max(60.0f, view.h * visible);
        const float max = content.h - view.h;
        const float t = max > 0 ? Clamp01(_offset.y / max) : 0.0f;
        const RectF bar{view.x + view.w - 16.0f, view.y + 8.0f + (view.h - 16.0f - barH) * t, 8.0f, barH};
        UIPainter::FillRounded(ctx, *this, bar, 4.0f, UITheme::Cocoa.WithAlpha(0.3f));
    }
    if (horizontal && content.w > view.w + 0.5f) {
        const float visible = view.w / content.w;
        const float barW = std::max(60.0f, view.w * visible);
        const float max = content.w - view.w;
        const float t = max > 0 ? Clamp01(_offset.x / max) : 0.0f;
        const RectF bar{view.x + 8.0f + (view.w - 16.0f - barW) * t, view.y + view.h - 16.0f, barW, 8.0f};
        UIPainter::FillRounded(ctx, *this, bar, 4.0f, UITheme::Cocoa.WithAlpha(0.3f));
    }
}

}  // namespace simmer
