#pragma once
// Tweens of scene objects on top of the utilities tween engine (the running game's, from
// Services().tweens, unless one is passed). Each starts from the current value, is linked to its
// target, and stops without touching it once the target is destroyed: neither the setter nor the
// completion callback runs after that.
//
//   DoMove(tile->GetTransform(), slotPosition, 0.25f).SetEase(Ease::SineOut).OnComplete(...);
#include "utilities/Math.h"
#include "utilities/Tween.h"

namespace simmer {

class SpriteRenderer;
class Transform;

// World position.
TweenHandle DoMove(Transform& transform, Vec3 to, float duration, TweenEngine* engine = nullptr);
TweenHandle DoLocalMove(Transform& transform, Vec3 to, float duration, TweenEngine* engine = nullptr);
TweenHandle DoScale(Transform& transform, Vec3 to, float duration, TweenEngine* engine = nullptr);
// x and y; the depth scale stays.
TweenHandle DoScale(Transform& transform, Vec2 to, float duration, TweenEngine* engine = nullptr);
TweenHandle DoScale(Transform& transform, float to, float duration, TweenEngine* engine = nullptr);
// World rotation in degrees (counter-clockwise).
TweenHandle DoRotate(Transform& transform, float toDegrees, float duration, TweenEngine* engine = nullptr);
TweenHandle DoLocalRotate(Transform& transform, float toDegrees, float duration, TweenEngine* engine = nullptr);
// Shakes the local position around where it stands now and ends back there.
TweenHandle DoShake(Transform& transform, float duration, float strength, int vibrato = 10,
                    TweenEngine* engine = nullptr);
TweenHandle DoColor(SpriteRenderer& sprite, Color to, float duration, TweenEngine* engine = nullptr);
// Alpha only, so it runs beside a tint change.
TweenHandle DoFade(SpriteRenderer& sprite, float toAlpha, float duration, TweenEngine* engine = nullptr);

}  // namespace simmer
