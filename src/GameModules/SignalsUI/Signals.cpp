#include "GameModules/SignalsUI/Signals.h"

#include <algorithm>

#include "GameModules/SignalsUI/Signal.h"
#include "GameModules/SignalsUI/SignalUI.h"

namespace simmer {

Signals* Signals::instance = nullptr;

Signals::Signals() {
    instance = this;
}

Signals::~Signals() {
    // Badges may outlive the hub; they must not keep listeners that may go first.
    for (SignalUI* badge : signals) {
        badge->DetachAll();
    }
    if (instance == this) {
        instance = nullptr;
    }
}

void Signals::Register(Signal& listener) {
    if (IsRegistered(listener)) {
        return;
    }
    listeners.push_back(&listener);
    AttachAll();
    RefreshListeners();
}

void Signals::Unregister(Signal& listener) {
    if (!IsRegistered(listener)) {
        return;
    }
    std::erase(listeners, &listener);
    // A badge keeping a listener that left would read it after it is gone, and stay lit by it.
    for (SignalUI* badge : signals) {
        badge->Detach(listener);
    }
    AttachAll();
    RefreshListeners();
}

void Signals::Register(SignalUI& badge) {
    if (IsRegistered(badge)) {
        return;
    }
    signals.push_back(&badge);
    badge.Attach(listeners);
}

void Signals::Unregister(SignalUI& badge) {
    if (!IsRegistered(badge)) {
        return;
    }
    std::erase(signals, &badge);
    badge.DetachAll();
}

bool Signals::IsRegistered(const Signal& listener) const {
    return std::find(listeners.begin(), listeners.end(), &listener) != listeners.end();
}

bool Signals::IsRegistered(const SignalUI& badge) const {
    return std::find(signals.begin(), signals.end(), &badge) != signals.end();
}

void Signals::AttachAll() {
    for (SignalUI* badge : signals) {
        badge->Attach(listeners);
    }
}

void Signals::RefreshListeners() {
    // By copy: a refresh may make a listener join or leave. Listeners being torn down are left
    // alone: their sources may already be gone.
    const std::vector<Signal*> current = listeners;
    for (Signal* listener : current) {
        if (IsRegistered(*listener) && !listener->IsDestroyed()) {
            listener->Refresh();
        }
    }
}

}  // namespace simmer
