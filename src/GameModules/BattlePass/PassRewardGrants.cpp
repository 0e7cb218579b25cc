/*
 * Hands out unlimited lives and takes payments through the game's own managers, doing nothing when
 * they are not running.
 */
#include "GameModules/BattlePass/PassRewardGrants.h"

#include "shell/currencies/CurrenciesController.h"
#include "shell/lives/LivesManager.h"
#include "utilities/Log.h"

namespace simmer {

void GamePassRewardGrants::StartInfiniteLives(double seconds) {
    if (LivesManager::instance() == nullptr) {
        Log::Warning("[Battle Pass]: lives are not running; unlimited lives not granted");
        return;
    }
    LivesManager::StartInfiniteLives(seconds);
}

bool GamePassRewardGrants::Spend(CurrencyType type, std::int32_t amount) {
    // The balance is checked before anything is taken, so a false result leaves it unchanged.
    if (!CurrenciesController::IsInitialised() || !CurrenciesController::HasAmount(type, amount)) {
        return false;
    }
    CurrenciesController::Substract(type, amount);
    return true;
}

}  // namespace simmer
