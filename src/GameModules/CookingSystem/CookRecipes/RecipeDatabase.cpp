/*
 * Holds the recipes in the order they were added and answers lookups by scanning from the front,
 * so the earliest match wins. Both ingredient lookups go through the one Match template, whichever
 * entry type the caller has. The pointers handed out lead into the database's own storage and live
 * no longer than it does.
 */
#include "GameModules/CookingSystem/CookRecipes/RecipeDatabase.h"

namespace simmer {

RecipeSO& RecipeDatabase::AddRecipe(RecipeSO recipe) {
    // Each recipe has its own heap allocation, so references and pointers already given out stay
    // valid when the vector grows.
    _recipes.push_back(std::make_unique<RecipeSO>(std::move(recipe)));
    return *_recipes.back();
}

template <class Entry>
const RecipeSO* RecipeDatabase::Match(const std::vector<Entry>& entries) const {
    for (const auto& recipe : _recipes) {
        bool passes = true;
        for (const IngredientData& needed : recipe->ingredients) {
            const Entry* found = nullptr;
            // The search stops at the first entry of the ingredient: given 2 and then 3 of it, a
            // recipe that needs 3 fails.
            for (const Entry& given : entries) {
                if (given.ingredientSO == needed.ingredientSO) {
                    found = &given;
                    break;
                }
            }
            if (found == nullptr || found->amount != needed.amount) {
                passes = false;
                break;
            }
        }
        if (passes) {
            return recipe.get();
        }
    }
    return nullptr;
}

const RecipeSO* RecipeDatabase::TryFind(const std::vector<IngredientData>& entries) const {
    return Match(entries);
}

const RecipeSO* RecipeDatabase::TryFind(const std::vector<IngredientSaveData>& entries) const {
    return Match(entries);
}

const RecipeSO* RecipeDatabase::TryFind(std::string_view clearName) const {
    for (const auto& recipe : _recipes) {
        if (recipe->ClearName() == clearName) {
            return recipe.get();
        }
    }
    return nullptr;
}

const RecipeSO* RecipeDatabase::Find(std::string_view saveId) const {
    for (const auto& recipe : _recipes) {
        if (recipe->saveId == saveId) {
            return recipe.get();
        }
    }
    return nullptr;
}

int RecipeDatabase::GetIndex(const RecipeSO* recipe) const {
    if (recipe == nullptr) {
        return -1;
    }
    for (std::size_t i = 0; i < _recipes.size(); ++i) {
        // Compares addresses, so a copy of a listed recipe gives -1.
        if (_recipes[i].get() == recipe) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace simmer
