#pragma once
// A counted reference to an ingredient (recipes, reward lists, inventories) and its stored form.
#include <cstdint>
#include <string>

#include "GameModules/CookingSystem/CookIngredients/IngredientSO.h"

namespace simmer {

struct IngredientData {
    std::int32_t amount = 0;
    // May be empty (an entry whose ingredient left the catalogue).
    const IngredientSO* ingredientSO = nullptr;

    bool NotNull() const { return ingredientSO != nullptr; }
    // Price of one unit times the amount; 0 without an ingredient.
    std::int64_t TotalPrice() const {
        return ingredientSO != nullptr ? static_cast<std::int64_t>(ingredientSO->price) * amount : 0;
    }
};

// The stored form: the ingredient is found again by `ingredientID`, its saveId when written.
struct IngredientSaveData : IngredientData {
    std::string ingredientID;
};

}  // namespace simmer
