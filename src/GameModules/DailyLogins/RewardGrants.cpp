/*
 * Passes each reward on to the controller that owns its kind, logging a warning instead when the
 * power-up controller, the fridge or the ingredient's catalogue entry is not there.
 */
#include "GameModules/DailyLogins/RewardGrants.h"

#include <tuple>

#include <fmt/format.h>

#include "GameModules/CookingSystem/CookIngredients/IngredientsDatabase.h"
#include "GameModules/CookingSystem/CookInventory/Inventory.h"
#include "puzzle/powerups/PuController.h"
#include "shell/currencies/CurrenciesController.h"
#include "utilities/Log.h"

namespace simmer {

void GameRewardGrants::AddCurrency(CurrencyType type, std::int32_t amount) {
    CurrenciesController::Add(type, amount);
}

void GameRewardGrants::AddPowerUp(PUType type, int amount) {
    if (PuController::instance == nullptr) {
        Log::Warning(fmt::format(fmt::runtime(MissingPowerUpsMessage), ToString(type), amount));
        return;
    }
    PuController::instance->AddPowerUp(type, amount);
}

void GameRewardGrants::AddIngredient(std::string_view saveId, int amount) {
    // The source is asked only while either pointer is null. Its answer replaces both, so fridge
    // and catalogue stay a pair; a complete pair is kept for later grants, and an incomplete one
    // means asking again next time.
    if ((_fridge == nullptr || _ingredients == nullptr) && _fridgeSource) {
        std::tie(_fridge, _ingredients) = _fridgeSource();
    }
    if (_fridge == nullptr || _ingredients == nullptr) {
        Log::Warning(fmt::format(fmt::runtime(MissingFridgeMessage), saveId, amount));
        return;
    }
    const IngredientSO* ingredient = _ingredients->Find(saveId);
    if (ingredient == nullptr) {
        Log::Warning(fmt::format(fmt::runtime(UnknownIngredientMessage), saveId));
        return;
    }
    _fridge->Add(ingredient, amount);
}

}  // namespace simmer
