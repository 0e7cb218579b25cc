#pragma once
// What the market sells: an authored list, or every ingredient the recipes use.
#include <vector>

#include "GameModules/CookingSystem/CookIngredients/IngredientData.h"

namespace simmer {

class RecipeDatabase;

struct MarketStorageSO {
    const RecipeDatabase* allRecipes = nullptr;
    bool useCustomList = false;
    std::vector<IngredientData> customList;
};

}  // namespace simmer
