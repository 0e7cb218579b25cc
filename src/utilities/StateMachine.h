#pragma once
// A small state machine over states keyed by an enum or an integer. Each state has optional enter,
// update and exit callbacks. A transition requested from inside a callback is carried out as soon as
// that callback returns (exit of the old state, then enter of the new one), so callbacks never run
// nested inside each other; when several are requested before that, the last one wins.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "utilities/Event.h"
#include "utilities/Log.h"

namespace simmer {

template <class TState>
class StateMachine {
public:
    struct State {
        std::function<void()> onEnter;
        std::function<void(float)> onUpdate;
        std::function<void()> onExit;
    };

    // Raised after each move from one state to another with (left, entered); not on the first entry.
    Event<TState, TState> onStateChanged;

    // Adds or replaces a state.
    void AddState(TState id, State state) { _states[id] = std::move(state); }
    bool HasState(TState id) const { return _states.contains(id); }

    // Enters `id` (or moves to it when already running). Unknown states are logged and ignored.
    void Start(TState id) { RequestTransition(id); }

    // Moves to `id`: now when called from outside a callback, else once the running callback returns.
    // Moving to the current state exits and re-enters it.
    void RequestTransition(TState id) {
        if (!_states.contains(id)) {
            Log::Warning("[StateMachine]: no state " + std::to_string(static_cast<long long>(id)));
            return;
        }
        _pending = id;
        if (_depth == 0) {
            RunPending();
        }
    }

    // Runs the current state's update callback.
    void Update(float deltaTime) {
        if (!_current) {
            return;
        }
        const auto it = _states.find(*_current);
        if (it != _states.end() && it->second.onUpdate) {
            // A copy: the callback may replace its own state.
            const auto update = it->second.onUpdate;
            ++_depth;
            update(deltaTime);
            --_depth;
        }
        if (_depth == 0) {
            RunPending();
        }
    }

    // Exits the current state and leaves the machine stopped.
    void Stop() {
        _pending.reset();
        if (!_current) {
            return;
        }
        const TState leaving = *_current;
        Call(leaving, &State::onExit);
        _previous = leaving;
        _current.reset();
        _pending.reset();
    }

    bool IsRunning() const { return _current.has_value(); }
    std::optional<TState> Current() const { return _current; }
    std::optional<TState> Previous() const { return _previous; }
    bool IsIn(TState id) const { return _current == id; }
    bool HasPendingTransition() const { return _pending.has_value(); }

private:
    void RunPending() {
        while (_pending) {
            const TState next = *std::exchange(_pending, std::nullopt);
            const std::optional<TState> leaving = _current;
            if (leaving) {
                Call(*leaving, &State::onExit);
                _previous = leaving;
            }
            _current = next;
            Call(next, &State::onEnter);
            if (leaving) {
                ++_depth;
                onStateChanged.Raise(*leaving, next);
                --_depth;
            }
        }
    }

    void Call(TState id, std::function<void()> State::*member) {
        const auto it = _states.find(id);
        if (it == _states.end() || !(it->second.*member)) {
            return;
        }
        const auto fn = it->second.*member;
        ++_depth;
        fn();
        --_depth;
    }

    std::map<TState, State> _states;
    std::optional<TState> _current;
    std::optional<TState> _previous;
    std::optional<TState> _pending;
    int _depth = 0;
};

}  // namespace simmer
