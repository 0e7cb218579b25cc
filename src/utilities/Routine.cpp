#include "utilities/Routine.h"

#include <algorithm>
#include <utility>

#include "utilities/Log.h"

namespace simmer {

namespace detail {

struct RoutineState {
    // The routine and the routines it awaits, outermost first; only the last one is suspended on a
    // wait of its own.
    std::vector<Routine::Handle> stack;
    bool running = true;
    // True while this routine's code (or its wait condition) runs: a stop then waits until the
    // code has returned, since a frame cannot be destroyed while it executes.
    bool resuming = false;

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState() { DestroyFrames(); }

    void DestroyFrames() {
        // Moved out first: a frame's locals may stop other routines (or this one) as they go.
        std::vector<Routine::Handle> frames = std::move(stack);
        stack.clear();
        for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
            it->destroy();
        }
    }

    void Stop() {
        if (!running) {
            return;
        }
        running = false;
        if (!resuming) {
            DestroyFrames();
        }
    }

    // Resumes the innermost routine and follows it through nested starts and ends until something
    // waits, the whole routine ends, or it is stopped.
    void Drive() {
        resuming = true;
        while (running) {
            const Routine::Handle top = stack.back();
            top.resume();
            if (!running) {
                break;
            }
            if (top.done()) {
                stack.pop_back();
                top.destroy();
                if (stack.empty()) {
                    running = false;
                }
                continue;  // the awaiting routine carries on at once
            }
            Routine::promise_type& promise = top.promise();
            if (promise.waitKind == Routine::WaitKind::Nested) {
                const Routine::Handle child = std::exchange(promise.nested, {});
                if (child) {
                    stack.push_back(child);
                }
                continue;
            }
            break;
        }
        resuming = false;
        if (!running) {
            DestroyFrames();
        }
    }

    // Whether the innermost routine's wait is over after this frame's time.
    bool WaitOver(float deltaTime, float unscaledDeltaTime) {
        Routine::promise_type& promise = stack.back().promise();
        switch (promise.waitKind) {
            case Routine::WaitKind::Seconds:
                promise.remaining -= deltaTime;
                return promise.remaining <= 0.0f;
            case Routine::WaitKind::Realtime:
                promise.remaining -= unscaledDeltaTime;
                return promise.remaining <= 0.0f;
            case Routine::WaitKind::Until: {
                if (!promise.condition) {
                    return true;
                }
                resuming = true;
                const bool met = promise.condition();
                resuming = false;
                if (!running) {
                    DestroyFrames();
                    return false;
                }
                return met;
            }
            case Routine::WaitKind::None:
            case Routine::WaitKind::Frame:
            case Routine::WaitKind::Nested:
                return true;
        }
        return true;
    }
};

}  // namespace detail

using detail::RoutineState;

// ---- Routine ---------------------------------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
    // The game does not throw; a routine that does simply ends here.
    Log::Error("[Routine]: a routine ended with an unhandled exception");
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) {
            _handle.destroy();
        }
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) {
        _handle.destroy();
    }
}

// ---- RoutineHandle ---------------------------------------------------------------------------

void RoutineHandle::Stop() {
    if (auto s = _state.lock()) {
        s->Stop();
    }
}

bool RoutineHandle::IsRunning() const {
    const auto s = _state.lock();
    return s && s->running;
}

// ---- RoutineRunner ---------------------------------------------------------------------------

RoutineRunner::~RoutineRunner() {
    StopAll();
    _routines.clear();
}

RoutineHandle RoutineRunner::Start(Routine routine) {
    const Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    if (!_updating) {
        std::erase_if(_routines, [](const std::shared_ptr<RoutineState>& s) { return !s->running; });
    }
    auto state = std::make_shared<RoutineState>();
    state->stack.push_back(handle);
    _routines.push_back(state);
    state->Drive();
    return RoutineHandle(state);
}

void RoutineRunner::Update(float deltaTime, float unscaledDeltaTime) {
    if (_updating) {
        Log::Warning("[Routine]: Update called from inside a routine; ignored");
        return;
    }
    _updating = true;
    // Routines started during this update are appended past `count` and first resume next update.
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<RoutineState> s = _routines[i];
        if (s->running && s->WaitOver(deltaTime, unscaledDeltaTime) && s->running) {
            Step(*s);
        }
    }
    _updating = false;
    std::erase_if(_routines, [](const std::shared_ptr<RoutineState>& s) { return !s->running; });
}

void RoutineRunner::Step(RoutineState& s) {
    s.Drive();
}

void RoutineRunner::StopAll() {
    // A snapshot: stopping a routine destroys its frame, whose locals may start or stop others.
    const std::vector<std::shared_ptr<RoutineState>> snapshot = _routines;
    for (const auto& s : snapshot) {
        s->Stop();
    }
    if (!_updating) {
        std::erase_if(_routines, [](const std::shared_ptr<RoutineState>& s) { return !s->running; });
    }
}

std::size_t RoutineRunner::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(_routines.begin(), _routines.end(),
                                                  [](const std::shared_ptr<RoutineState>& s) { return s->running; }));
}

// ---- RoutineOwner ----------------------------------------------------------------------------

RoutineHandle RoutineOwner::Start(Routine routine) {
    if (_runner == nullptr) {
        Log::Error("[Routine]: RoutineOwner has no runner; the routine was not started");
        return {};
    }
    std::erase_if(_handles, [](const RoutineHandle& h) { return !h.IsRunning(); });
    RoutineHandle handle = _runner->Start(std::move(routine));
    if (handle.IsRunning()) {
        _handles.push_back(handle);
    }
    return handle;
}

void RoutineOwner::StopAll() {
    const std::vector<RoutineHandle> handles = std::move(_handles);
    _handles.clear();
    for (RoutineHandle h : handles) {
        h.Stop();
    }
}

}  // namespace simmer
