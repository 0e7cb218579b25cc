#pragma once
// One fixed reward of the cooking tutorial, given after the player's level number `level`.
#include <cstdint>

#include "GameModules/CookingSystem/CookIngredients/IngredientData.h"

namespace simmer {

struct LevelReward {
    // 1-based level number.
    std::int32_t level = 0;
    IngredientData ingredient;
    // Kept with the authored entry; the tutorial save decides what was given.
    bool isCollected = false;
};

}  // namespace simmer
