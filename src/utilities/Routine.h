#pragma once
// Timed routines as C++20 coroutines:
//
//   Routine Blink(Thing& t) {
//       co_await WaitSeconds{0.5f};
//       t.Toggle();
//       co_await WaitFrame{};
//       co_await WaitUntil{[&] { return t.Ready(); }};
//       co_await Fade(t);  // another Routine: runs inside this one until it ends
//   }
//   RoutineHandle h = runner.Start(Blink(thing));
//
// A routine lives in the runner that started it; stopping it (by handle or with its owner) destroys
// the coroutine frame, so it is never resumed afterwards.
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

namespace simmer {

struct WaitFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitSecondsRealtime {
    float seconds;
};
// Waits until the condition holds, checked once per update. Capture by reference (the routine's
// locals outlive the wait): GCC 12 miscompiles closures that copy non-trivial objects when they sit
// in the awaited expression, destroying the copies twice. Held as its own type rather than a
// std::function so no converted temporary lives in that expression either.
template <typename Condition>
struct WaitUntil {
    Condition condition;
};
template <typename Condition>
WaitUntil(Condition) -> WaitUntil<Condition>;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Frame, Seconds, Realtime, Until, Nested };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        float remaining = 0.0f;
        std::function<bool()> condition;
        Handle nested;  // the routine being awaited, handed to the runner at the next suspension

        promise_type() = default;
        promise_type(const promise_type&) = delete;
        promise_type& operator=(const promise_type&) = delete;
        ~promise_type() {
            if (nested) {
                nested.destroy();
            }
        }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitFrame) {
            waitKind = WaitKind::Frame;
            return {};
        }
        std::suspend_always await_transform(WaitSeconds w) {
            waitKind = WaitKind::Seconds;
            remaining = w.seconds;
            return {};
        }
        std::suspend_always await_transform(WaitSecondsRealtime w) {
            waitKind = WaitKind::Realtime;
            remaining = w.seconds;
            return {};
        }
        template <typename Condition>
        std::suspend_always await_transform(WaitUntil<Condition>&& w) {
            waitKind = WaitKind::Until;
            condition = std::move(w.condition);
            return {};
        }
        // Runs `child` to its end (it starts at once) and then continues this routine.
        std::suspend_always await_transform(Routine child) {
            waitKind = WaitKind::Nested;
            nested = child.Release();
            return {};
        }
    };

    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }

private:
    explicit Routine(Handle h) : _handle(h) {}
    Handle _handle;
};

namespace detail {
struct RoutineState;
}

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : _state(std::move(s)) {}
    // Destroys the routine; harmless when it already ended or was stopped.
    void Stop();
    bool IsRunning() const;

private:
    std::weak_ptr<detail::RoutineState> _state;
};

class RoutineRunner {
public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine to its first wait now, then on later updates.
    RoutineHandle Start(Routine routine);
    // Resumes every routine whose wait is over.
    void Update(float deltaTime, float unscaledDeltaTime);
    void StopAll();
    std::size_t RunningCount() const;

private:
    std::vector<std::shared_ptr<detail::RoutineState>> _routines;
    bool _updating = false;
    void Step(detail::RoutineState& s);
};

// Stops the routines it started when it is destroyed: a component's member keeps its routines from
// outliving it.
class RoutineOwner {
public:
    explicit RoutineOwner(RoutineRunner* runner = nullptr) : _runner(runner) {}
    ~RoutineOwner() { StopAll(); }
    RoutineOwner(const RoutineOwner&) = delete;
    RoutineOwner& operator=(const RoutineOwner&) = delete;

    void SetRunner(RoutineRunner* runner) { _runner = runner; }
    RoutineHandle Start(Routine routine);
    void StopAll();

private:
    RoutineRunner* _runner;
    std::vector<RoutineHandle> _handles;
};

}  // namespace simmer
