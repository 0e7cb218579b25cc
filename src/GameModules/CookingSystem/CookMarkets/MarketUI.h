#pragma once
// The market popup: the category tabs, the goods in a scrolling grid, the basket bar with the
// basket's own list, and the money counter. The first full list is created one item per frame.
#include <memory>
#include <vector>

#include "GameModules/CookingSystem/CookIngredients/IngredientData.h"
#include "GameModules/CookingSystem/CookIngredients/IngredientType.h"
#include "GameModules/CookingSystem/CookMarkets/MarketAnimationUI.h"
#include "GameModules/CookingSystem/CookMarkets/MarketBasketUI.h"
#include "GameModules/CookingSystem/CookMarkets/MarketIngredientUI.h"
#include "GameModules/CookingSystem/CookMarkets/MarketTabUI.h"
#include "GameModules/CookingSystem/Panels/PopupUI.h"
#include "GameModules/CookingSystem/Panels/UIItemPool.h"
#include "utilities/Routine.h"

namespace simmer {

class CurrencyCounter;
class GridLayoutGroup;
class Inventory;
class InventoryUI;
class ScrollView;

class MarketUI : public PopupUI {
public:
    static constexpr const char* TitleText = "Market";

    MarketUI();
    ~MarketUI() override;

    UIElement* tabsContainer = nullptr;
    std::vector<MarketTabUI*> tabs;
    GridLayoutGroup* container = nullptr;
    ScrollView* scroll = nullptr;
    MarketBasketUI* basketUI = nullptr;
    // The basket's list, shown inside the basket bar.
    InventoryUI* basketList = nullptr;
    // Tutorial dimming layers.
    Image* dimmBehindIngredients = nullptr;
    Image* dimmIngredients = nullptr;
    Image* dimmBasket = nullptr;
    Image* dimmAll = nullptr;
    std::vector<MarketIngredientUI*> items;
    Inventory* basket = nullptr;
    std::unique_ptr<MarketAnimationUI> animations;
    CurrencyCounter* money = nullptr;

    Event<IngredientType> OnSwitch;
    Event<> OnTryPurchase;
    Event<MarketIngredientUI&> OnClick;

    // Selects the All tab, wires the buy button and the tabs, hides the popup.
    void Init(Inventory& basketInventory);
    void SwitchTab(MarketTabUI& tab);
    void RefreshTabs(IngredientType type);
    // Rebuilds the shown goods at once (after the gradual creation, if it is still running).
    void Refresh(const std::vector<IngredientData>& list);
    // The gradual creation: one item per frame.
    void Preload(const std::vector<IngredientData>& list);
    bool IsSpawning() const { return _isSpawning; }
    void RefreshBasket();
    void HideTabs();
    void ShowTabs();

private:
    UIItemPool<MarketIngredientUI> _pool;
    RoutineOwner _routines;
    SubscriptionBag _subscriptions;
    SubscriptionBag _itemTaps;
    bool _isSpawning = false;
    // The list waiting for the gradual creation to end; the latest request wins.
    std::vector<IngredientData> _pending;
    bool _hasPending = false;

    void ReturnAll();
    void CreateAll(const std::vector<IngredientData>& list);
    void Spawn(const IngredientData& entry, std::size_t index);
    void OnIngredientClicked(MarketIngredientUI& item);
    Routine Spawner(std::vector<IngredientData> list);
    Routine WaitForSpawner();
};

}  // namespace simmer
