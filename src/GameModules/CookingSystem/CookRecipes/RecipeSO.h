#pragma once
// One authored recipe: "1. Baked Apples" and the ingredients it needs, in order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "GameModules/CookingSystem/CookIngredients/DefinitionSO.h"
#include "GameModules/CookingSystem/CookIngredients/IngredientData.h"

namespace simmer {

struct RecipeSO : DefinitionSO {
    std::string saveId;
    // Cooks that make the recipe count as mastered in the gallery.
    std::int32_t cookTimesToUnlock = 2;
    // Sum of the ingredients' total prices; informative only.
    std::int64_t totalPrice = 0;
    std::vector<IngredientData> ingredients;

    // The text after the first blank of `naming`, trimmed; the whole naming when it has no blank.
    std::string ClearName() const;
    // `naming` up to the first full stop, as an integer; nothing when it does not start so.
    std::optional<int> Number() const;
    // Units over every ingredient entry.
    std::int64_t TotalUnits() const;
};

}  // namespace simmer
