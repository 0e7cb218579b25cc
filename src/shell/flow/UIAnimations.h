#pragma once
// Tweens of UI elements on the running game's tween engine. Each stops quietly once its element
// is destroyed, so a page can go away while its animations still run.
#include <functional>

#include "utilities/Easing.h"
#include "utilities/Tween.h"

namespace simmer {

class UIElement;

namespace UIAnimations {

// Scales the element from where it stands to `to`.
TweenHandle Scale(UIElement& element, float to, float duration, Ease ease = Ease::BackOut);
// Scales from `from` to `to` (an element shown with a pop starts at 0).
TweenHandle ScaleFromTo(UIElement& element, float from, float to, float duration, Ease ease = Ease::BackOut);
// Scales to `overshoot` and settles at 1: the authored "scale-in (overshoot 1.1, 0.5 s)".
TweenHandle ScaleIn(UIElement& element, float overshoot, float duration);
// Any value of the element, read through a setter that only runs while the element exists.
TweenHandle Value(UIElement& element, float from, float to, float duration, std::function<void(float)> setter,
                  Ease ease = Ease::Linear);
// Calls fn after `delay` seconds unless the element has gone by then.
TweenHandle Delayed(UIElement& element, float delay, std::function<void()> fn);

}  // namespace UIAnimations
}  // namespace simmer
