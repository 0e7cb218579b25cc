#pragma once
// The oven catalogue: the ovens the kitchen could be upgraded through, each a plain catalogue
// entry. Nothing in the game reads it yet.
#include <vector>

#include "GameModules/CookingSystem/CookIngredients/DefinitionSO.h"

namespace simmer {

struct OvenSO : DefinitionSO {};

struct OvenUpgradesSO {
    std::vector<OvenSO> ovens;
};

}  // namespace simmer
