#pragma once
// One authored ingredient. Its `saveId` is its name and identifies it in every save.
#include <cstdint>
#include <string>
#include <vector>

#include "GameModules/CookingSystem/CookIngredients/DefinitionSO.h"
#include "GameModules/CookingSystem/CookIngredients/IngredientType.h"

namespace simmer {

struct RecipeSO;

struct IngredientSO : DefinitionSO {
    // The market tab it belongs to.
    IngredientType type = IngredientType::None;
    std::string saveId;
    // Money price of one unit.
    std::int32_t price = 10;
    // Recipes that use it, each once; filled while the recipes are validated, read by nothing in play.
    std::vector<const RecipeSO*> usedIn;
};

}  // namespace simmer
