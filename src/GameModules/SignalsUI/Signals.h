#pragma once
// The badge hub: knows every listener and every badge, and attaches to each badge the listeners
// whose kind it shows. One shared instance while it lives; listeners and badges find it there.
#include <vector>

namespace simmer {

class Signal;
class SignalUI;

class Signals {
public:
    Signals();
    ~Signals();
    Signals(const Signals&) = delete;
    Signals& operator=(const Signals&) = delete;

    // The live hub, or null.
    static Signals* instance;

    // Adds the listener once, attaches the listeners to every badge, then refreshes every listener.
    void Register(Signal& listener);
    // Takes the listener off the hub and off every badge it lit, then does as Register.
    void Unregister(Signal& listener);
    // Adds the badge once and attaches the listeners to it.
    void Register(SignalUI& badge);
    void Unregister(SignalUI& badge);

    bool IsRegistered(const Signal& listener) const;
    bool IsRegistered(const SignalUI& badge) const;

    // Badges and listeners, in the order they joined.
    std::vector<SignalUI*> signals;
    std::vector<Signal*> listeners;

private:
    void AttachAll();
    void RefreshListeners();
};

}  // namespace simmer
