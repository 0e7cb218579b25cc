#pragma once
// The authored recipes. Their order is the matching order, the recipe-book order and the gallery
// order.
#include <memory>
#include <string_view>
#include <vector>

#include "GameModules/CookingSystem/CookRecipes/RecipeSO.h"

namespace simmer {

class RecipeDatabase {
public:
    RecipeSO& AddRecipe(RecipeSO recipe);

    // The first recipe, in catalogue order, each of whose ingredient entries meets the first given
    // entry of the same ingredient with exactly its amount. Given entries the recipe does not
    // mention are not looked at: callers that need "exactly this and nothing else" compare totals.
    const RecipeSO* TryFind(const std::vector<IngredientData>& entries) const;
    const RecipeSO* TryFind(const std::vector<IngredientSaveData>& entries) const;
    // The first recipe whose ClearName equals the text exactly.
    const RecipeSO* TryFind(std::string_view clearName) const;
    const RecipeSO* Find(std::string_view saveId) const;
    // Position in the list; -1 for null or a recipe not in it.
    int GetIndex(const RecipeSO* recipe) const;

    const std::vector<std::unique_ptr<RecipeSO>>& Recipes() const { return _recipes; }

private:
    std::vector<std::unique_ptr<RecipeSO>> _recipes;

    template <class Entry>
    const RecipeSO* Match(const std::vector<Entry>& entries) const;
};

}  // namespace simmer
