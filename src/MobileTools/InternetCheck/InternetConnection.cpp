/*
 * Turns periodic readings of the network state into a queued request for the notice or its
 * withdrawal. Start must run before the watch can, as it hands the routines their runner.
 */
#include "MobileTools/InternetCheck/InternetConnection.h"

#include "MobileTools/InternetCheck/NoConnectionUI.h"
#include "platform/core/Services.h"
#include "platform/net/IHttpClient.h"
#include "shell/flow/PopupQueue.h"

namespace simmer {

InternetConnection::InternetConnection(const IReachability& reachability, NoConnectionUI& popup)
    : _reachability(reachability), _popup(popup) {}

InternetConnection::~InternetConnection() {
    // Watch loops for ever and uses this object, so it is stopped before the members go.
    _routines.StopAll();
}

void InternetConnection::Start() {
    _routines.SetRunner(Services().routines);
    _routines.Start(Watch());
}

Routine InternetConnection::Watch() {
    for (;;) {
        // The wait comes first, so hasConnection keeps its initial true until the first look, 5
        // seconds after Start.
        co_await WaitSeconds{CheckSeconds};
        Check();
    }
}

void InternetConnection::Check() {
    hasConnection = _reachability.Reachability() != NetworkReachability::NotReachable;
    if (hasConnection) {
        PopupQueue::Withdraw(NoConnectionUI::ObjectName);
        _popup.Hide();
    } else {
        // Not over a level: the notice waits its turn on the main menu.
        NoConnectionUI* popup = &_popup;
        PopupQueue::Request(
            NoConnectionUI::ObjectName, PopupTurn::NoConnection, [popup] { popup->Show(); },
            [popup] { return popup->IsOpen(); });
    }
}

}  // namespace simmer
