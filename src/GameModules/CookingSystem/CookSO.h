#pragma once
// The cooking configuration: timings, prices and the catalogues the cooking screens share.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "GameModules/CookingSystem/CookIngredients/IngredientData.h"

namespace simmer {

class IngredientsDatabase;
class RecipeDatabase;

struct CookSO {
    // Levels between two random ingredient rewards.
    std::int32_t giveRewardEveryLevel = 10;
    // Minutes one cook takes.
    std::int32_t cookDurationMin = 180;
    // Money that finishes a whole cook at once.
    std::int32_t cookInstantFinishPrice = 500;
    std::int32_t battlePassExpPerIngredient = 25;
    const RecipeDatabase* recipeDatabase = nullptr;
    const IngredientsDatabase* ingredientsDatabase = nullptr;
    // The pool the random level reward draws from.
    std::vector<IngredientData> randomLevelReward;
    // The level number from which a pool ingredient may be drawn, by saveId, so the pool widens
    // along the road; an ingredient not listed is drawn from the first reward on.
    std::map<std::string, std::int32_t> randomLevelRewardFromLevel;
};

}  // namespace simmer
