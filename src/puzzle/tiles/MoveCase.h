#pragma once
// The tweens of one move of a tile (a flight, a slide). A move is a chain: later steps start from
// the completion of earlier ones, so they join the case as they begin; once the case is stopped no
// later step starts.
#include <memory>
#include <vector>

#include "utilities/Tween.h"

namespace simmer {

class MoveCase {
public:
    MoveCase() : _state(std::make_shared<State>()) {}
    // A case that has already ended, for "no move running".
    static MoveCase Stopped() {
        MoveCase m;
        m._state->stopped = true;
        return m;
    }

    // Stops every running step and keeps later ones from starting. Harmless twice.
    void Stop() const {
        _state->stopped = true;
        for (TweenHandle& h : _state->handles) {
            h.Stop();
        }
        _state->handles.clear();
    }
    bool IsStopped() const { return _state->stopped; }
    // Adds a step; a step added to a stopped case is stopped at once.
    void Add(TweenHandle handle) const {
        if (_state->stopped) {
            handle.Stop();
            return;
        }
        _state->handles.push_back(std::move(handle));
    }

private:
    struct State {
        std::vector<TweenHandle> handles;
        bool stopped = false;
    };
    std::shared_ptr<State> _state;
};

}  // namespace simmer
