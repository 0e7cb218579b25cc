/*
 * Provides UI animations that tolerate the removal of their element. The scale functions all go
 * through Value, which starts a float tween and wraps the setter in a check of the element's alive
 * token; Delayed guards its callback the same way. Callers get the tween handle back and can stop
 * the animation early.
 */
#include "shell/flow/UIAnimations.h"

#include <memory>

#include "platform/core/Services.h"
#include "platform/ui/UIElement.h"

namespace simmer::UIAnimations {

namespace {

// An element without its own engine falls back to the platform service, which must be set by then.
// This lets the loading screen animate before the tween module has run.
TweenEngine& Engine(UIElement& element) {
    if (TweenEngine* own = element.Tweens()) {
        return *own;
    }
    return *Services().tweens;
}

// The peak of a scale-in comes this far into the animation, the rest settles back to 1.
constexpr float OvershootShare = 0.6f;

}  // namespace

TweenHandle Value(UIElement& element, float from, float to, float duration, std::function<void(float)> setter,
                  Ease ease) {
    // A weak token does not keep the element alive. Once it expires the tween may still tick, but
    // the setter, which often holds a raw pointer to the element, is skipped.
    std::weak_ptr<const char> alive = element.AliveToken();
    return Engine(element)
        .Float(from, to, duration,
               [alive, setter = std::move(setter)](float v) {
                   if (!alive.expired()) {
                       setter(v);
                   }
               })
        .SetEase(ease);
}

TweenHandle ScaleFromTo(UIElement& element, float from, float to, float duration, Ease ease) {
    UIElement* target = &element;
    // Applied at once, so the element is not drawn at its old scale before the first tween update.
    target->SetLocalScale(from);
    return Value(
        element, from, to, duration, [target](float v) { target->SetLocalScale(v); }, ease);
}

// Starts from the current x scale and applies it to the whole element, so it expects a uniform
// scale.
TweenHandle Scale(UIElement& element, float to, float duration, Ease ease) {
    return ScaleFromTo(element, element.LocalScale().x, to, duration, ease);
}

// Grows from 0 to the overshoot during the first 60 percent, then settles to 1. With an overshoot
// of 1.2, t = 0.6 gives 1.2, t = 0.8 is halfway back at 1.1, and t = 1 gives exactly 1.
TweenHandle ScaleIn(UIElement& element, float overshoot, float duration) {
    UIElement* target = &element;
    target->SetLocalScale(0.0f);
    // One tween for both phases, so stopping the handle stops the whole animation.
    return Value(element, 0.0f, 1.0f, duration, [target, overshoot](float t) {
        if (t < OvershootShare) {
            target->SetLocalScale(overshoot * Evaluate(Ease::SineOut, t / OvershootShare));
        } else {
            const float back = Evaluate(Ease::SineInOut, (t - OvershootShare) / (1.0f - OvershootShare));
            target->SetLocalScale(overshoot + (1.0f - overshoot) * back);
        }
    });
}

// If the element is gone when the delay ends, the function is dropped without being called.
TweenHandle Delayed(UIElement& element, float delay, std::function<void()> fn) {
    std::weak_ptr<const char> alive = element.AliveToken();
    return Engine(element).DelayedCall(delay, [alive, fn = std::move(fn)] {
        if (!alive.expired()) {
            fn();
        }
    });
}

}  // namespace simmer::UIAnimations
