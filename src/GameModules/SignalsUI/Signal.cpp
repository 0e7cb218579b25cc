/*
 * Ties a listener's refreshes and hub membership to its component life.
 */
#include "GameModules/SignalsUI/Signal.h"

#include "GameModules/SignalsUI/Signals.h"
#include "platform/core/Services.h"

namespace simmer {

Signal::Signal(SignalType types) : types(types), _routines(HasServices() ? Services().routines : nullptr) {}

// The derived part is already gone here, so a pending FirstRefresh must not reach the pure
// Evaluate.
Signal::~Signal() {
    _routines.StopAll();
    Leave();
}

void Signal::Refresh() {
    ChangeState(Evaluate());
}

// Raises OnChange even when the state is unchanged.
void Signal::ChangeState(bool active) {
    _isActive = active;
    OnChange.Raise(*this);
}

void Signal::Awake() {
    Subscribe();
    _routines.Start(FirstRefresh());
}

Routine Signal::FirstRefresh() {
    co_await WaitSeconds{FirstRefreshDelay};
    Refresh();
}

void Signal::Start() {
    _started = true;
    Join();
}

void Signal::OnEnable() {
    // The first enable comes before Start, which joins.
    if (_started) {
        Join();
    }
}

void Signal::OnDisable() {
    Leave();
}

void Signal::Join() {
    if (Signals::instance != nullptr) {
        Signals::instance->Register(*this);
    }
}

// Harmless when repeated, as on disable and then destruction: the hub ignores unknown listeners.
void Signal::Leave() {
    if (Signals::instance != nullptr) {
        Signals::instance->Unregister(*this);
    }
}

}  // namespace simmer
