/*
 * Starts position, scale, rotation, shake, colour and alpha tweens on scene objects. The public
 * functions read the start value at the moment of the call, then give OnTransform or OnSprite two
 * lambdas: one asks the engine for the right kind of tween, the other writes a value to the live
 * target. Those helpers choose the engine, wrap the write in a check that the target still exists,
 * and file the handle in the target's LinkedTweens. With no engine or an already destroyed target
 * nothing starts and a default TweenHandle comes back.
 */
#include "platform/engine/TweenExtensions.h"

#include <memory>

#include "platform/core/Services.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "utilities/Log.h"

namespace simmer {

namespace {

// An engine passed in wins over the shared one. HasServices() has to be asked before Services() is
// used. The null result is logged here, so callers only need to test for it and leave.
TweenEngine* Resolve(TweenEngine* engine) {
    if (engine != nullptr) {
        return engine;
    }
    if (HasServices() && Services().tweens != nullptr) {
        return Services().tweens;
    }
    Log::Error("[Tween]: no tween engine to run a scene tween on");
    return nullptr;
}

// Starts a tween on a transform's object. `start` receives the engine and a guarded apply function
// (taking the live Transform) and returns the handle.
template <class Value, class Start, class Apply>
TweenHandle OnTransform(Transform& transform, TweenEngine* engine, Start&& start, Apply apply) {
    GameObject& object = transform.GetGameObject();
    TweenEngine* tweens = Resolve(engine);
    if (tweens == nullptr || object.IsDestroyed()) {
        return {};
    }
    // The tween can outlive the object, so the closure keeps a ref and resolves it again for each
    // value instead of holding the Transform reference.
    const ObjectRef target = object.GetRef();
    // The linked stop covers destruction; the check covers anything freed by other paths.
    auto self = std::make_shared<TweenHandle>();
    // The closure must exist before the engine can return a handle, yet it needs that handle to
    // stop itself. The shared `self` bridges this: it is a default handle during `start` and
    // receives the real one just below.
    TweenHandle handle = start(*tweens, [target, self, apply](Value v) {
        GameObject* o = target.Get();
        if (o == nullptr || o->IsDestroyed()) {
            self->Stop();
            return;
        }
        apply(o->GetTransform(), v);
    });
    *self = handle;
    object.LinkedTweens().Add(handle);
    return handle;
}

// Works as OnTransform does, but checks and tracks the component rather than its object, because a
// sprite can be destroyed while the object lives on.
template <class Value, class Start, class Apply>
TweenHandle OnSprite(SpriteRenderer& sprite, TweenEngine* engine, Start&& start, Apply apply) {
    TweenEngine* tweens = Resolve(engine);
    if (tweens == nullptr || sprite.IsDestroyed()) {
        return {};
    }
    const Ref<SpriteRenderer> target = MakeRef(sprite);
    auto self = std::make_shared<TweenHandle>();
    TweenHandle handle = start(*tweens, [target, self, apply](Value v) {
        SpriteRenderer* s = target.Get();
        if (s == nullptr || s->IsDestroyed()) {
            self->Stop();
            return;
        }
        apply(*s, v);
    });
    *self = handle;
    // Linked to both: the sprite may go alone, or with its object.
    sprite.LinkedTweens().Add(handle);
    sprite.GetGameObject().LinkedTweens().Add(handle);
    return handle;
}

}  // namespace

// The start lambda may capture by reference because OnTransform calls it before returning. The
// apply lambda is copied into the tween and runs after this function has ended, so it must not
// refer to locals here.
TweenHandle DoMove(Transform& transform, Vec3 to, float duration, TweenEngine* engine) {
    const Vec3 from = transform.Position();
    return OnTransform<Vec3>(
        transform, engine,
        [&](TweenEngine& e, std::function<void(Vec3)> set) { return e.Vector3(from, to, duration, std::move(set)); },
        [](Transform& t, Vec3 v) { t.SetPosition(v); });
}

// Start value and setter must use the same space. Reading the world position and writing the local
// one would make the object jump under a parent that is moved or scaled.
TweenHandle DoLocalMove(Transform& transform, Vec3 to, float duration, TweenEngine* engine) {
    const Vec3 from = transform.LocalPosition();
    return OnTransform<Vec3>(
        transform, engine,
        [&](TweenEngine& e, std::function<void(Vec3)> set) { return e.Vector3(from, to, duration, std::move(set)); },
        [](Transform& t, Vec3 v) { t.SetLocalPosition(v); });
}

TweenHandle DoScale(Transform& transform, Vec3 to, float duration, TweenEngine* engine) {
    const Vec3 from = transform.LocalScale();
    return OnTransform<Vec3>(
        transform, engine,
        [&](TweenEngine& e, std::function<void(Vec3)> set) { return e.Vector3(from, to, duration, std::move(set)); },
        [](Transform& t, Vec3 v) { t.SetLocalScale(v); });
}

// Only x and y of the start scale enter the tween, so the z scale is not interpolated.
TweenHandle DoScale(Transform& transform, Vec2 to, float duration, TweenEngine* engine) {
    const Vec3 from = transform.LocalScale();
    return OnTransform<Vec2>(
        transform, engine,
        [&](TweenEngine& e, std::function<void(Vec2)> set) {
            return e.Vector2(from.XY(), to, duration, std::move(set));
        },
        [](Transform& t, Vec2 v) { t.SetLocalScale(v); });
}

// Drives all three axes: 2 becomes the target {2, 2, 2}, so z changes here, unlike in the Vec2
// overload.
TweenHandle DoScale(Transform& transform, float to, float duration, TweenEngine* engine) {
    return DoScale(transform, Vec3{to, to, to}, duration, engine);
}

// Both angles go to a plain float tween with no wrapping here: 350 to 10 is passed on as those two
// numbers, not as a turn of 20 degrees.
TweenHandle DoRotate(Transform& transform, float toDegrees, float duration, TweenEngine* engine) {
    const float from = transform.Rotation();
    return OnTransform<float>(
        transform, engine,
        [&](TweenEngine& e, std::function<void(float)> set) {
            return e.Float(from, toDegrees, duration, std::move(set));
        },
        [](Transform& t, float v) { t.SetRotation(v); });
}

TweenHandle DoLocalRotate(Transform& transform, float toDegrees, float duration, TweenEngine* engine) {
    const float from = transform.LocalRotation();
    return OnTransform<float>(
        transform, engine,
        [&](TweenEngine& e, std::function<void(float)> set) {
            return e.Float(from, toDegrees, duration, std::move(set));
        },
        [](Transform& t, float v) { t.SetLocalRotation(v); });
}

// Each offset is added to the position captured at the start, not to the current one, so offsets
// don't pile up. With origin (5, 2, 1) an offset of (0.5, -0.5) gives (5.5, 1.5, 1). Anything else
// that writes the local position during the shake is overwritten by the next offset.
TweenHandle DoShake(Transform& transform, float duration, float strength, int vibrato, TweenEngine* engine) {
    const Vec3 origin = transform.LocalPosition();
    return OnTransform<Vec2>(
        transform, engine,
        [&](TweenEngine& e, std::function<void(Vec2)> set) {
            return e.Shake(duration, strength, vibrato, std::move(set));
        },
        [origin](Transform& t, Vec2 offset) {
            t.SetLocalPosition(Vec3{origin.x + offset.x, origin.y + offset.y, origin.z});
        });
}

// Hands whole Color values to the setter, whereas DoFade writes through SetAlpha alone.
TweenHandle DoColor(SpriteRenderer& sprite, Color to, float duration, TweenEngine* engine) {
    const Color from = sprite.GetColor();
    return OnSprite<Color>(
        sprite, engine,
        [&](TweenEngine& e, std::function<void(Color)> set) { return e.ColorTo(from, to, duration, std::move(set)); },
        [](SpriteRenderer& s, Color c) { s.SetColor(c); });
}

// Starts from the present alpha, so a fade begun at 0.4 towards 1 spreads the remaining 0.6 over
// the full duration.
TweenHandle DoFade(SpriteRenderer& sprite, float toAlpha, float duration, TweenEngine* engine) {
    const float from = sprite.Alpha();
    return OnSprite<float>(
        sprite, engine,
        [&](TweenEngine& e, std::function<void(float)> set) {
            return e.Float(from, toAlpha, duration, std::move(set));
        },
        [](SpriteRenderer& s, float a) { s.SetAlpha(a); });
}

}  // namespace simmer
