#pragma once
// The connection watch: every few seconds the platform's reachability is asked; with no network
// the no-connection popup shows, with carrier data or a local network it hides again.
#include "utilities/Routine.h"

namespace simmer {

class IReachability;
class NoConnectionUI;

class InternetConnection {
public:
    static constexpr float CheckSeconds = 5.0f;

    bool hasConnection = true;

    InternetConnection(const IReachability& reachability, NoConnectionUI& popup);
    ~InternetConnection();
    InternetConnection(const InternetConnection&) = delete;
    InternetConnection& operator=(const InternetConnection&) = delete;

    // Starts the watch on the running game's routines, for the rest of the run.
    void Start();
    // One look at the reachability (what the watch does every CheckSeconds).
    void Check();

private:
    Routine Watch();
    const IReachability& _reachability;
    NoConnectionUI& _popup;
    RoutineOwner _routines;
};

}  // namespace simmer
