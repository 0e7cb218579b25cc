#include "utilities/Tween.h"

#include <algorithm>
#include <cmath>

#include "utilities/Random.h"

namespace simmer {

namespace detail {

struct TweenState {
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;  // time into the current loop
    int loops = 1;         // total plays; -1 for ever
    int loopIndex = 0;
    bool yoyo = false;
    bool unscaled = false;
    bool active = true;
    EaseFunction ease;
    // Receives the eased progress of the current loop (0 = start value, 1 = end value).
    std::function<void(float)> apply;
    // The tween's own end action (a delayed call's function), run before OnComplete.
    std::function<void()> finish;
    std::function<void()> onComplete;

    bool Reversed(int loop) const { return yoyo && loop % 2 == 1; }

    void ApplyProgress(float linear, bool reversed) {
        if (apply) {
            apply(ease(reversed ? 1.0f - linear : linear));
        }
    }

    // Ends the tween at its final value and reports completion; only the first call does anything.
    void Finish() {
        if (!active) {
            return;
        }
        active = false;
        const int lastLoop = loops < 0 ? 0 : std::max(loops, 1) - 1;
        ApplyProgress(1.0f, Reversed(lastLoop));
        // Moved out first: the callbacks may release what they capture while they run.
        auto finishFn = std::move(finish);
        auto completeFn = std::move(onComplete);
        if (finishFn) {
            finishFn();
        }
        if (completeFn) {
            completeFn();
        }
    }

    void Advance(float dt) {
        if (delay > 0.0f) {
            delay -= dt;
            if (delay > 0.0f) {
                return;
            }
            dt = -delay;
            delay = 0.0f;
        }
        elapsed += dt;
        if (elapsed < duration) {
            ApplyProgress(elapsed / duration, Reversed(loopIndex));
            return;
        }
        if (duration <= 0.0f) {
            if (loops >= 0) {
                Finish();
            } else {
                // An endless loop of no length just sits at its end value.
                ApplyProgress(1.0f, Reversed(loopIndex));
            }
            return;
        }
        // A long frame may cross several loops at once.
        const double passed = std::floor(static_cast<double>(elapsed) / duration);
        if (loops >= 0 && static_cast<double>(loopIndex) + passed >= static_cast<double>(std::max(loops, 1))) {
            Finish();
            return;
        }
        elapsed = static_cast<float>(static_cast<double>(elapsed) - passed * duration);
        if (loops < 0) {
            // Endless loops only need the parity, for yoyo.
            loopIndex = static_cast<int>(std::fmod(loopIndex + passed, 2.0));
        } else {
            loopIndex += static_cast<int>(passed);
        }
        ApplyProgress(std::clamp(elapsed / duration, 0.0f, 1.0f), Reversed(loopIndex));
    }
};

}  // namespace detail

using detail::TweenState;

// ---- TweenHandle -----------------------------------------------------------------------------

void TweenHandle::Stop() {
    if (auto s = _state.lock()) {
        s->active = false;
    }
}

void TweenHandle::Complete() {
    if (auto s = _state.lock()) {
        s->Finish();
    }
}

bool TweenHandle::IsActive() const {
    const auto s = _state.lock();
    return s && s->active;
}

TweenHandle& TweenHandle::SetEase(EaseFunction ease) {
    if (auto s = _state.lock()) {
        s->ease = std::move(ease);
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto s = _state.lock()) {
        s->delay = std::max(seconds, 0.0f);
    }
    return *this;
}

TweenHandle& TweenHandle::SetUnscaledTime(bool unscaled) {
    if (auto s = _state.lock()) {
        s->unscaled = unscaled;
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (auto s = _state.lock(); s && s->active) {
        s->onComplete = std::move(fn);
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, bool yoyo) {
    if (auto s = _state.lock()) {
        s->loops = loops < 0 ? -1 : std::max(loops, 1);
        s->yoyo = yoyo;
    }
    return *this;
}

// ---- TweenEngine -----------------------------------------------------------------------------

namespace {

template <class T, class Lerp>
std::function<void(float)> Interpolator(T from, T to, std::function<void(T)> setter, Lerp lerp) {
    return [from, to, setter = std::move(setter), lerp](float p) {
        if (!setter) {
            return;
        }
        // The ends are passed exactly, so a finished tween lands on its value without rounding.
        if (p == 1.0f) {
            setter(to);
        } else if (p == 0.0f) {
            setter(from);
        } else {
            setter(lerp(from, to, p));
        }
    };
}

std::shared_ptr<TweenState> MakeState(float duration) {
    // Not make_shared: handles are weak and objects keep theirs long after the tween ended, and a
    // weak reference would keep a shared block's whole state allocated; this way only the small
    // control block stays until the last handle goes.
    std::shared_ptr<TweenState> s(new TweenState());
    s->duration = std::max(duration, 0.0f);
    return s;
}

}  // namespace

TweenEngine::TweenEngine() = default;

TweenEngine::~TweenEngine() {
    // Callbacks are not run; handles simply expire.
    _tweens.clear();
    _added.clear();
}

TweenHandle TweenEngine::Add(std::shared_ptr<TweenState> state) {
    TweenHandle handle(state);
    (_updating ? _added : _tweens).push_back(std::move(state));
    return handle;
}

TweenHandle TweenEngine::Float(float from, float to, float duration, std::function<void(float)> setter) {
    auto s = MakeState(duration);
    s->apply =
        Interpolator<float>(from, to, std::move(setter), [](float a, float b, float t) { return Lerp(a, b, t); });
    return Add(std::move(s));
}

TweenHandle TweenEngine::Vector2(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> setter) {
    auto s = MakeState(duration);
    s->apply = Interpolator<Vec2>(from, to, std::move(setter), &Vec2::Lerp);
    return Add(std::move(s));
}

TweenHandle TweenEngine::Vector3(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter) {
    auto s = MakeState(duration);
    s->apply = Interpolator<Vec3>(from, to, std::move(setter), &Vec3::Lerp);
    return Add(std::move(s));
}

TweenHandle TweenEngine::ColorTo(Color from, Color to, float duration, std::function<void(Color)> setter) {
    auto s = MakeState(duration);
    s->apply = Interpolator<Color>(from, to, std::move(setter), &Color::Lerp);
    return Add(std::move(s));
}

TweenHandle TweenEngine::Shake(float duration, float strength, int vibrato, std::function<void(Vec2)> setOffset) {
    auto s = MakeState(duration);
    // A path through `vibrato` random points whose distance from zero shrinks linearly to nothing;
    // the offset moves along it at the eased progress. Each shake draws from its own seeded stream.
    const int segments = std::max(vibrato, 1);
    Random random(_shakeSeed++);
    std::vector<Vec2> points;
    points.reserve(static_cast<std::size_t>(segments) + 1);
    points.emplace_back(0.0f, 0.0f);
    for (int i = 1; i < segments; ++i) {
        const float size = strength * (1.0f - static_cast<float>(i) / static_cast<float>(segments));
        points.push_back(Vec2(size, 0.0f).Rotated(random.Range(0.0f, 360.0f)));
    }
    points.emplace_back(0.0f, 0.0f);
    s->apply = [points = std::move(points), setOffset = std::move(setOffset)](float p) {
        if (!setOffset) {
            return;
        }
        const float position = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(points.size() - 1);
        const auto index = std::min(static_cast<std::size_t>(position), points.size() - 2);
        setOffset(Vec2::Lerp(points[index], points[index + 1], position - static_cast<float>(index)));
    };
    return Add(std::move(s));
}

TweenHandle TweenEngine::DelayedCall(float delay, std::function<void()> fn) {
    auto s = MakeState(delay);
    s->finish = std::move(fn);
    return Add(std::move(s));
}

TweenHandle TweenEngine::NextFrame(std::function<void()> fn) {
    // No length: the first Update that sees it finishes it, whatever the time step.
    return DelayedCall(0.0f, std::move(fn));
}

void TweenEngine::Update(float deltaTime, float unscaledDeltaTime) {
    if (_updating) {
        return;
    }
    _updating = true;
    // Only the tweens present when the update began move; callbacks may add to _added meanwhile.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<TweenState> s = _tweens[i];
        if (s->active) {
            s->Advance(s->unscaled ? unscaledDeltaTime : deltaTime);
        }
    }
    _updating = false;
    std::erase_if(_tweens, [](const std::shared_ptr<TweenState>& s) { return !s->active; });
    for (auto& s : _added) {
        if (s->active) {
            _tweens.push_back(std::move(s));
        }
    }
    _added.clear();
}

void TweenEngine::StopAll() {
    for (const auto& s : _tweens) {
        s->active = false;
    }
    for (const auto& s : _added) {
        s->active = false;
    }
    if (!_updating) {
        _tweens.clear();
        _added.clear();
    }
}

std::size_t TweenEngine::ActiveCount() const {
    const auto active = [](const std::shared_ptr<TweenState>& s) { return s->active; };
    return static_cast<std::size_t>(std::count_if(_tweens.begin(), _tweens.end(), active) +
                                    std::count_if(_added.begin(), _added.end(), active));
}

}  // namespace simmer
