#pragma once
// Active while the inventory (the fridge) holds enough for at least one recipe.
#include "GameModules/SignalsUI/Signal.h"

namespace simmer {

class Inventory;
class RecipeDatabase;

class EnoughIngredientsSignal final : public Signal {
public:
    EnoughIngredientsSignal(Inventory& inventory, const RecipeDatabase& recipes);

protected:
    void Subscribe() override;
    bool Evaluate() const override;

private:
    Inventory& _inventory;
    const RecipeDatabase& _recipes;
};

}  // namespace simmer
