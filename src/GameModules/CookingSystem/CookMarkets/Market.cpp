/*
 * Runs the shop: builds the goods list for a category, collects chosen units in a basket inventory
 * and turns that basket into fridge stock for money. Init wires the popup's events to the methods
 * here, so taps, tab switches, purchases and closing all arrive as callbacks. Basket changes end
 * in a refresh of the basket bar, and a purchase or a close leaves the basket empty. Init must
 * come before any purchase, because it sets the fridge that receives the goods.
 */
#include "GameModules/CookingSystem/CookMarkets/Market.h"

#include <algorithm>
#include <limits>

#include "GameModules/CookingSystem/CookInventory/InventoryUI.h"
#include "GameModules/CookingSystem/CookMarkets/MarketUI.h"
#include "GameModules/CookingSystem/CookRecipes/RecipeDatabase.h"
#include "platform/core/Services.h"
#include "platform/storage/IPreferences.h"
#include "platform/ui/Button.h"
#include "shell/currencies/CurrenciesController.h"

namespace simmer {

Market::Market(MarketStorageSO marketStorage, MarketUI& ui, Button* show)
    : storage(std::move(marketStorage)),
      showButton(show),
      basket(BasketId, ui.basketList, false),
      _ui(ui),
      _routines(Services().routines) {}

// A recipe fill may still be waiting for its next frame and works on this market's basket, so it
// is stopped before the members are destroyed.
Market::~Market() {
    _routines.StopAll();
}

void Market::Init(Inventory& fridge, const IngredientsDatabase& database) {
    playerInventory = &fridge;
    basket.Init(database);
    // Chosen but unbought units are never kept from one run to the next.
    basket.Clear();
    basket.Show();
    _subscriptions += basket.OnClick.Subscribe([this](const IngredientData& entry) { RemoveFromBasket(entry); });
    _ui.Init(basket);
    _subscriptions += _ui.OnHide.Subscribe([this] { Hide(); });
    _subscriptions += _ui.OnClick.Subscribe([this](MarketIngredientUI& item) { AddToBasket(item); });
    _subscriptions += _ui.OnSwitch.Subscribe([this](IngredientType type) { Display(type); });
    _subscriptions += _ui.OnTryPurchase.Subscribe([this] { TryPurchase(); });
    _ui.Hide();
    if (showButton != nullptr) {
        _subscriptions += showButton->onClick.Subscribe([this] { Show(); });
    }
}

void Market::Show() {
    Display(_lastDisplayType);
}

void Market::Display(IngredientType type) {
    RefreshUI(type);
    _ui.Show();
}

// Remembers the category, so the next Show reopens the tab that was displayed last.
void Market::RefreshUI(IngredientType type) {
    _lastDisplayType = type;
    list = GetList(type);
    _ui.RefreshTabs(type);
    _ui.Refresh(list);
}

// Works once; later calls return at once. The remembered category is set back to All so that the
// next Show matches the goods being preloaded.
void Market::Preload() {
    if (hasBeenPreloaed) {
        return;
    }
    hasBeenPreloaed = true;
    _lastDisplayType = IngredientType::All;
    list = GetList(IngredientType::All);
    _ui.Preload(list);
}

// A custom list is taken as authored, duplicates included, while the recipe path keeps one entry
// per ingredient. If one recipe uses an ingredient with amount 2 and a later one with amount 3,
// the entry with 2 is kept.
std::vector<IngredientData> Market::GetList(IngredientType type) const {
    std::vector<IngredientData> goods;
    const auto wanted = [type](const IngredientSO* ingredient) {
        return ingredient != nullptr && (type == IngredientType::All || ingredient->type == type);
    };
    if (storage.useCustomList) {
        for (const IngredientData& entry : storage.customList) {
            if (wanted(entry.ingredientSO)) {
                goods.push_back(entry);
            }
        }
    } else if (storage.allRecipes != nullptr) {
        for (const auto& recipe : storage.allRecipes->Recipes()) {
            for (const IngredientData& entry : recipe->ingredients) {
                const bool taken = std::any_of(goods.begin(), goods.end(), [&](const IngredientData& g) {
                    return g.ingredientSO == entry.ingredientSO;
                });
                // The first recipe to use an ingredient decides its entry, even outside this tab.
                if (!taken && wanted(entry.ingredientSO)) {
                    goods.push_back(entry);
                }
            }
        }
    }
    // The wanted filter has already dropped entries without an ingredient, so the comparison can
    // dereference freely. Stable sorting leaves equal names in their collected order.
    std::stable_sort(goods.begin(), goods.end(), [](const IngredientData& a, const IngredientData& b) {
        return a.ingredientSO->naming < b.ingredientSO->naming;
    });
    return goods;
}

void Market::AddToBasket(MarketIngredientUI& item) {
    const IngredientData entry = item.Data();
    AddToBasket(entry, 1, true);
    OnAddToBasket.Raise(item);
}

void Market::AddToBasket(const IngredientData& entry, int amount, bool animate) {
    // The shop item only supplies the start point of the flight. It stays null when the ingredient
    // is not among the shown goods, and the unit is added all the same.
    MarketIngredientUI* shopItem = nullptr;
    for (MarketIngredientUI* item : _ui.items) {
        if (item->Data().ingredientSO == entry.ingredientSO) {
            shopItem = item;
            break;
        }
    }
    basket.Add(entry.ingredientSO, amount);
    // Looked up after the add, since the add may be what puts this ingredient's item into the
    // basket list.
    IngredientUI* basketItem = basket.FindUI(entry.ingredientSO);
    if (animate && _ui.animations) {
        _ui.animations->MoveAnimation(entry, shopItem != nullptr, shopItem != nullptr ? shopItem->Position() : Vec2{},
                                      basketItem, FlightSeconds);
    }
    RefreshBasketBar();
}

void Market::AddToBasket(const RecipeSO& recipe) {
    _routines.Start(FillFromRecipe(&recipe));
}

// Only a pointer to the recipe is held across frames, so the recipe and its ingredient list must
// stay alive and unchanged until the last entry is added.
Routine Market::FillFromRecipe(const RecipeSO* recipe) {
    for (const IngredientData& entry : recipe->ingredients) {
        AddToBasket(entry, entry.amount, false);
        co_await WaitFrame{};
    }
}

void Market::RemoveFromBasket(const IngredientData& entry) {
    basket.Remove(entry.ingredientSO, 1);
    RefreshBasketBar();
}

std::int64_t Market::BasketPrice() const {
    std::int64_t price = 0;
    for (const IngredientData& entry : basket.Ingredients()) {
        price += entry.TotalPrice();
    }
    return price;
}

// A balance equal to the price is enough: 100 money buys a basket costing 100.
bool Market::IsEnoughMoney() const {
    return CurrenciesController::Get(CurrencyType::Money) >= BasketPrice();
}

// The whole basket is checked before anything is charged, so a balance that is too small buys
// nothing rather than part of the basket.
void Market::TryPurchase() {
    if (!IsEnoughMoney()) {
        return;
    }
    // A copy, so the loop and the OnBuy listeners see a fixed list even if the basket changes
    // meanwhile.
    const std::vector<IngredientData> bought = basket.Ingredients();
    std::int64_t spent = 0;
    for (const IngredientData& entry : bought) {
        CurrenciesController::Substract(CurrencyType::Money, static_cast<std::int32_t>(entry.TotalPrice()));
        playerInventory->Add(entry.ingredientSO, entry.amount);
        spent += entry.TotalPrice();
    }
    playerInventory->HideEmptyMessages();
    OnBuy.Raise(bought);
    basket.Clear();
    RefreshBasketBar();
    IPreferences& prefs = *Services().prefs;
    // A negative stored value counts as zero, and the sum is made in 64 bits and then capped. A
    // stored 2147483600 plus 100 spent would pass the int limit, so 2147483647 is saved.
    const std::int64_t total = std::int64_t{std::max(prefs.GetInt(CashSpendKey, 0), 0)} + spent;
    prefs.SetInt(CashSpendKey, static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max())));
    _ui.Hide();
}

// This is the reaction to the popup's OnHide, so it only empties the basket and does not hide the
// popup itself.
void Market::Hide() {
    basket.Clear();
    RefreshBasketBar();
}

const std::vector<MarketIngredientUI*>& Market::Items() const {
    return _ui.items;
}

// Called by hand after the basket's contents change; a new method that alters the basket has to
// call it too, or the bar keeps showing the old state.
void Market::RefreshBasketBar() {
    _ui.RefreshBasket();
}

}  // namespace simmer
