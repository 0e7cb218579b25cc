/*
 * Tests the recipes against the inventory again whenever its contents change; the recipe list
 * itself is not watched.
 */
#include "GameModules/SignalsUI/EnoughIngredientsSignal.h"

#include <algorithm>

#include "GameModules/CookingSystem/CookInventory/Inventory.h"
#include "GameModules/CookingSystem/CookRecipes/RecipeDatabase.h"

namespace simmer {

EnoughIngredientsSignal::EnoughIngredientsSignal(Inventory& inventory, const RecipeDatabase& recipes)
    : Signal(SignalType::EnoughIngredients), _inventory(inventory), _recipes(recipes) {}

void EnoughIngredientsSignal::Subscribe() {
    RefreshOn(_inventory.OnChange);
}

// Stops at the first recipe the inventory can cover; an empty database gives false, so the badge
// stays dark.
bool EnoughIngredientsSignal::Evaluate() const {
    const auto& recipes = _recipes.Recipes();
    return std::any_of(recipes.begin(), recipes.end(),
                       [this](const std::unique_ptr<RecipeSO>& recipe) { return _inventory.HasEnough(*recipe); });
}

}  // namespace simmer
