/*
 * Runs eased value changes on an element's tween engine, tied to that element's lifetime. The
 * scale helper feeds a 0 to 1 progress through the float helper, which handles replacement, the
 * immediate case and the liveness checks for both.
 */
#include "platform/ui/UIAnimation.h"

namespace simmer::UIAnimation {

void FloatTo(UIElement& element, TweenHandle& handle, float from, float to, float seconds, EaseFunction ease,
             std::function<void(float)> set, std::function<void()> done) {
    // Ends the previous animation on this handle first, so two tweens do not write the same value.
    handle.Stop();
    TweenEngine* tweens = element.Tweens();
    // Without an engine or a duration, the end value and the completion callback are applied
    // before returning.
    if (tweens == nullptr || seconds <= 0.0f) {
        set(to);
        if (done) {
            done();
        }
        return;
    }
    std::weak_ptr<const char> alive = element.AliveToken();
    handle = tweens
                 ->Float(from, to, seconds,
                         [alive, set](float v) {
                             if (!alive.expired()) {
                                 set(v);
                             }
                         })
                 .SetEase(ease);
    if (done) {
        handle.OnComplete([alive, done = std::move(done)] {
            if (!alive.expired()) {
                done();
            }
        });
    }
}

void ScaleTo(UIElement& element, TweenHandle& handle, Vec2 to, float seconds, EaseFunction ease,
             std::function<void()> done) {
    const Vec2 from = element.LocalScale();
    // The raw pointer is used only behind FloatTo's liveness check on the same element.
    UIElement* e = &element;
    FloatTo(
        element, handle, 0.0f, 1.0f, seconds, ease,
        [e, from, to](float t) { e->SetLocalScale(Vec2::Lerp(from, to, t)); }, std::move(done));
}

}  // namespace simmer::UIAnimation
