#pragma once
// The authored ingredient catalogue, in authored order. Entries keep their addresses for the run.
#include <memory>
#include <string_view>
#include <vector>

#include "GameModules/CookingSystem/CookIngredients/IngredientSO.h"

namespace simmer {

class IngredientsDatabase {
public:
    IngredientSO& AddIngredient(IngredientSO ingredient);

    // The first entry whose saveId equals `id` exactly, or null.
    const IngredientSO* Find(std::string_view id) const;
    IngredientSO* Find(std::string_view id);

    const std::vector<std::unique_ptr<IngredientSO>>& ingredients() const { return _ingredients; }
    std::size_t Count() const { return _ingredients.size(); }

private:
    std::vector<std::unique_ptr<IngredientSO>> _ingredients;
};

}  // namespace simmer
