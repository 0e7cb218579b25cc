/*
 * Lights by asking the pass for IsAnyReward, again on each OnChange; the pass must outlive this
 * listener's refreshes.
 */
#include "GameModules/SignalsUI/BattlePassSignal.h"

#include "GameModules/BattlePass/BattlePassManager.h"

namespace simmer {

BattlePassSignal::BattlePassSignal(BattlePassManager& pass) : Signal(SignalType::BattlePass), _pass(pass) {}

void BattlePassSignal::Subscribe() {
    RefreshOn(_pass.OnChange);
}

bool BattlePassSignal::Evaluate() const {
    return _pass.IsAnyReward();
}

}  // namespace simmer
