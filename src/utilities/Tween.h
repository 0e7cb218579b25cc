#pragma once
// The tween engine: values animated over seconds of game time with an easing. Scene objects get
// move/scale/rotate/fade helpers on top of these (platform/engine/TweenExtensions.h).
#include <functional>
#include <memory>
#include <vector>

#include "utilities/Easing.h"
#include "utilities/Math.h"

namespace simmer {

namespace detail {
struct TweenState;
}

// Refers to a running tween. Copyable; every operation is harmless once the tween has ended.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<detail::TweenState> state) : _state(std::move(state)) {}

    // Ends the tween where it stands; the completion callback is not called.
    void Stop();
    // Jumps to the end value and calls the completion callback (once).
    void Complete();
    bool IsActive() const;

    TweenHandle& SetEase(EaseFunction ease);
    TweenHandle& SetDelay(float seconds);
    // Runs on unscaled time (keeps going while timeScale is 0).
    TweenHandle& SetUnscaledTime(bool unscaled = true);
    // Called exactly once, when the tween reaches its end (not when stopped).
    TweenHandle& OnComplete(std::function<void()> fn);
    // Repeats; -1 for ever. Yoyo plays every other loop backwards.
    TweenHandle& SetLoops(int loops, bool yoyo = false);

private:
    std::weak_ptr<detail::TweenState> _state;
};

class TweenEngine {
public:
    TweenEngine();
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // The setter receives the eased value every frame, and the exact end value at completion.
    TweenHandle Float(float from, float to, float duration, std::function<void(float)> setter);
    TweenHandle Vector2(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> setter);
    TweenHandle Vector3(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter);
    TweenHandle ColorTo(Color from, Color to, float duration, std::function<void(Color)> setter);
    // Random offsets of decreasing size around zero; ends at offset zero.
    TweenHandle Shake(float duration, float strength, int vibrato, std::function<void(Vec2)> setOffset);
    TweenHandle DelayedCall(float delay, std::function<void()> fn);
    // Runs fn at the next Update.
    TweenHandle NextFrame(std::function<void()> fn);

    // Advances every tween; tweens started during the update first move next update.
    void Update(float deltaTime, float unscaledDeltaTime);
    void StopAll();
    std::size_t ActiveCount() const;

private:
    std::vector<std::shared_ptr<detail::TweenState>> _tweens;
    std::vector<std::shared_ptr<detail::TweenState>> _added;
    bool _updating = false;
    std::uint64_t _shakeSeed = 0x9E3779B9;
    TweenHandle Add(std::shared_ptr<detail::TweenState> state);
};

}  // namespace simmer
