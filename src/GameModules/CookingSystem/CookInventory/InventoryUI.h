#pragma once
// The on-screen list of an inventory: pooled ingredient items in a scrolling grid, with the two
// empty-state notices (the kitchen's and the market's).
#include <string>
#include <vector>

#include "GameModules/CookingSystem/CookInventory/IngredientUI.h"
#include "GameModules/CookingSystem/Panels/CanvasGroupUI.h"
#include "GameModules/CookingSystem/Panels/UIItemPool.h"

namespace simmer {

class GridLayoutGroup;
class ScrollView;

using IngredientPoolUI = UIItemPool<IngredientUI>;

class InventoryUI : public CanvasGroupUI {
public:
    // Items are named `itemPrefix` + saveId ("FridgeItem_Egg").
    InventoryUI(std::string name, std::string itemPrefix);

    GridLayoutGroup* container = nullptr;
    ScrollView* scroll = nullptr;
    std::vector<IngredientUI*> items;
    // Either may be null.
    Label* emptyMessage = nullptr;
    Label* emptyMessageInMarket = nullptr;
    bool hideNames = false;

    Event<IngredientUI&> OnIngredientClick;

    // Returns every item to the pool, then fills one per entry, in order.
    void SpawnItems(const std::vector<IngredientData>& entries);
    // Adds the notices (kitchen: `kitchenText`, market: `marketText`), both hidden.
    void AddEmptyMessages(const std::string& kitchenText, const std::string& marketText);

private:
    std::string _itemPrefix;
    IngredientPoolUI _pool;
    SubscriptionBag _itemTaps;
};

}  // namespace simmer
