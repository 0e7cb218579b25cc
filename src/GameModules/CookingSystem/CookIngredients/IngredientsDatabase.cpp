/*
 * Owns the ingredients and finds them by a linear search over their saveIds.
 */
#include "GameModules/CookingSystem/CookIngredients/IngredientsDatabase.h"

namespace simmer {

IngredientSO& IngredientsDatabase::AddIngredient(IngredientSO ingredient) {
    // Each entry has its own allocation, so references and pointers to it stay valid when the
    // vector grows.
    _ingredients.push_back(std::make_unique<IngredientSO>(std::move(ingredient)));
    return *_ingredients.back();
}

const IngredientSO* IngredientsDatabase::Find(std::string_view id) const {
    for (const auto& ingredient : _ingredients) {
        if (ingredient->saveId == id) {
            return ingredient.get();
        }
    }
    return nullptr;
}

IngredientSO* IngredientsDatabase::Find(std::string_view id) {
    // Casting const away is allowed here because this overload runs on a non-const database.
    return const_cast<IngredientSO*>(static_cast<const IngredientsDatabase&>(*this).Find(id));
}

}  // namespace simmer
