/*
 * Keeps the wheel's badge state current by re-evaluating on stock changes and in a timed loop,
 * with both paths going through Refresh.
 */
#include "GameModules/SignalsUI/SpinWheelSignal.h"

#include "GameModules/FortuneWheels/FortuneWheelSave.h"
#include "shell/flow/AdsManager.h"

namespace simmer {

SpinWheelSignal::SpinWheelSignal(FortuneWheelSave& save, AdsManager* ads)
    : Signal(SignalType::SpinWheel), _save(save), _ads(ads) {}

void SpinWheelSignal::Subscribe() {
    RefreshOn(_save.OnChange);
    Routines().Start(Look());
}

Routine SpinWheelSignal::Look() {
    co_await WaitSeconds{FirstLookDelay};
    while (true) {
        Refresh();
        co_await WaitSeconds{LookEvery};
    }
}

void SpinWheelSignal::Refresh() {
    // Keeps the last state, and also protects Evaluate, which uses _ads without a null check.
    if (_ads == nullptr || !_ads->IsServiceInitialized()) {
        return;
    }
    Signal::Refresh();
}

bool SpinWheelSignal::Evaluate() const {
    return _save.HasTurns() && _ads->IsRewardedLoaded();
}

}  // namespace simmer
