#pragma once
// The shop: goods by category, single units into a basket, the whole basket bought with money
// into the fridge. Closing the popup by any means empties the basket.
#include <cstdint>
#include <string_view>
#include <vector>

#include "GameModules/CookingSystem/CookIngredients/IngredientData.h"
#include "GameModules/CookingSystem/CookIngredients/IngredientType.h"
#include "GameModules/CookingSystem/CookInventory/Inventory.h"
#include "GameModules/CookingSystem/CookMarkets/MarketStorageSO.h"
#include "utilities/Event.h"
#include "utilities/Routine.h"

namespace simmer {

class Button;
class IngredientsDatabase;
class MarketIngredientUI;
class MarketUI;
struct RecipeSO;

class Market {
public:
    static constexpr std::string_view CashSpendKey = "CashSpendInMarket";
    static constexpr const char* BasketId = "basket";
    static constexpr float FlightSeconds = 0.25f;

    Market(MarketStorageSO storage, MarketUI& ui, Button* showButton);
    ~Market();
    Market(const Market&) = delete;
    Market& operator=(const Market&) = delete;

    MarketStorageSO storage;
    Button* showButton;
    Inventory* playerInventory = nullptr;
    Inventory basket;
    std::vector<IngredientData> list;
    bool hasBeenPreloaed = false;

    Event<MarketIngredientUI&> OnAddToBasket;
    Event<const std::vector<IngredientData>&> OnBuy;

    void Init(Inventory& fridge, const IngredientsDatabase& database);
    void Show();
    void Display(IngredientType type);
    void RefreshUI(IngredientType type);
    void Preload();
    std::vector<IngredientData> GetList(IngredientType type) const;

    void AddToBasket(MarketIngredientUI& item);
    void AddToBasket(const IngredientData& entry, int amount, bool animate);
    // Puts a whole recipe into the basket, one ingredient entry per frame.
    void AddToBasket(const RecipeSO& recipe);
    void RemoveFromBasket(const IngredientData& entry);
    void TryPurchase();
    // Runs whenever the popup hides: the basket is emptied.
    void Hide();

    std::int64_t BasketPrice() const;
    bool IsEnoughMoney() const;
    std::vector<IngredientData> AllIngredients() const { return storage.customList; }
    const std::vector<MarketIngredientUI*>& Items() const;
    MarketUI& UI() const { return _ui; }
    IngredientType LastDisplayType() const { return _lastDisplayType; }

private:
    MarketUI& _ui;
    IngredientType _lastDisplayType = IngredientType::All;
    SubscriptionBag _subscriptions;
    RoutineOwner _routines;

    void RefreshBasketBar();
    Routine FillFromRecipe(const RecipeSO* recipe);
};

}  // namespace simmer
