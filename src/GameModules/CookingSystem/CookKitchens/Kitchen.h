#pragma once
// The kitchen: ingredients move one unit at a time between the fridge and the table; when the
// table holds exactly one recipe the start button lights and starts the oven. When the oven is
// done the cooked recipe is found again from what went in and announced to every listener.
#include <memory>
#include <string_view>
#include <vector>

#include "GameModules/CookingSystem/CookInventory/Inventory.h"
#include "GameModules/CookingSystem/CookKitchens/Ovens/Oven.h"
#include "utilities/Event.h"

namespace simmer {

class Button;
class IngredientsDatabase;
class KitchenUI;
class Market;
class RecipeDatabase;
struct RecipeSO;

class Kitchen {
public:
    static constexpr std::string_view NullMealMessage = "NULL MEAL COOKED";
    static constexpr const char* FridgeId = "fridge";
    static constexpr const char* TableId = "table";

    // `showButton` opens the kitchen (the main menu's kitchen button); may be null.
    Kitchen(KitchenUI& ui, CookCompleteUI* completeUI, Button* showButton);
    ~Kitchen();
    Kitchen(const Kitchen&) = delete;
    Kitchen& operator=(const Kitchen&) = delete;

    float moveToTableDuration = 0.3f;

    Event<const RecipeSO*> OnCookComplete;
    Event<const RecipeSO*> OnStartCook;
    Event<> OnChangeIgredients;
    Event<> OnCookInstantFinish;
    Event<> OnCookTimeReduced;

    void Init(const RecipeDatabase& recipes, const IngredientsDatabase& ingredients, Market* market,
              int cookDurationMin, int instantFinishPrice);
    void Show();
    void Hide();
    void TryMoveFromFridge(const IngredientData& entry);
    void TryMoveFromTable(const IngredientData& entry);
    void StartCook();
    void CookComplete(const std::vector<IngredientSaveData>& entries);
    // The start button's state: hidden while the oven is busy, lit for exactly one recipe.
    void RefreshStartButton();
    // The recipe the table holds exactly, amounts and all, with nothing else on it; null otherwise.
    const RecipeSO* TableRecipe() const;

    Inventory& Table() { return _table; }
    Inventory& Fridge() { return _fridge; }
    ::simmer::Oven& Oven() { return _oven; }
    KitchenUI& UI() const { return _ui; }
    int CookDurationMin() const { return _cookDurationMin; }
    Button* ShowButton() const { return _showButton; }
    Button* HideButton() const;
    bool IsOpen() const { return _open; }
    // Every fixed step (the cooking root drives it): the start button, then the oven's clock.
    void FixedStep(float deltaTime = 0.02f);

private:
    KitchenUI& _ui;
    Button* _showButton;
    Inventory _fridge;
    Inventory _table;
    ::simmer::Oven _oven;
    const RecipeDatabase* _recipes = nullptr;
    Market* _market = nullptr;
    int _cookDurationMin = 180;
    bool _open = false;
    SubscriptionBag _subscriptions;
    Subscription _fridgeTaps;
    Subscription _tableTaps;

    void Move(Inventory& from, Inventory& to, const IngredientData& entry);
};

}  // namespace simmer
