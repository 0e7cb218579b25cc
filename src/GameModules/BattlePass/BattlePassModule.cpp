/*
 * Hands the kitchen and the XP rate straight to the referenced manager's Init.
 */
#include "GameModules/BattlePass/BattlePassModule.h"

#include "GameModules/BattlePass/BattlePassManager.h"

namespace simmer {

void BattlePassModule::ExtraInit(Kitchen* kitchen, int expPerIngredient) {
    _manager.Init(kitchen, expPerIngredient);
}

}  // namespace simmer
