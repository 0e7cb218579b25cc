#pragma once
// Small tween helpers for UI elements. Each tween checks that its element still exists before it
// touches it, and without a tween engine (plain unit tests) the value jumps to its end at once.
#include <functional>

#include "platform/ui/UIElement.h"
#include "utilities/Tween.h"

namespace simmer::UIAnimation {

// Scales the element from its current scale to `to`; `handle` is stopped first and then holds the
// new tween. `done` runs at the end (also when jumping).
void ScaleTo(UIElement& element, TweenHandle& handle, Vec2 to, float seconds, EaseFunction ease,
             std::function<void()> done = {});
// Animates a float owned by the element through `set`.
void FloatTo(UIElement& element, TweenHandle& handle, float from, float to, float seconds, EaseFunction ease,
             std::function<void(float)> set, std::function<void()> done = {});

}  // namespace simmer::UIAnimation
