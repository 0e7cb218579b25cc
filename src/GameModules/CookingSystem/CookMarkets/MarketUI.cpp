/*
 * Lays out the market popup and keeps the goods grid, tab highlights and basket bar in step with
 * what its owner passes in. Init links the basket and forwards tab and buy taps as events, while
 * item taps go out through OnClick. Item widgets come from a pool and are filled either at once by
 * Refresh or one per frame by Preload. _isSpawning, _hasPending and _pending keep these two ways
 * from mixing their items.
 */
#include "GameModules/CookingSystem/CookMarkets/MarketUI.h"

#include "GameModules/CookingSystem/CookInventory/Inventory.h"
#include "GameModules/CookingSystem/CookInventory/InventoryUI.h"
#include "platform/core/Services.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UITheme.h"
#include "shell/currencies/CurrenciesController.h"
#include "shell/screens/ScreenWidgets.h"

namespace simmer {

namespace {
constexpr Vec2 CardSize{1010.0f, 1660.0f};

Image& AddDimm(UIElement& parent, const char* name) {
    Image& dimm = parent.AddChild<Image>(name, UITheme::Backdrop);
    dimm.style.cornerRadius = 36.0f;
    dimm.SetActive(false);
    return dimm;
}
}  // namespace

MarketUI::MarketUI()
    : PopupUI("Market", CardSize),
      _pool([](UIElement& parent) -> MarketIngredientUI& { return parent.AddChild<MarketIngredientUI>(); }),
      _routines(Services().routines) {
    Image& card = Card();
    ScreenWidgets::AddTitle(card, "Title", TitleText, UITheme::TitleSize)
        .Place({0.5f, 0.0f}, {600.0f, 110.0f}, {0.0f, 30.0f});
    money = &card.AddChild<CurrencyCounter>("MoneyCounter", CurrencyType::Money);
    money->Place({0.0f, 0.0f}, {260.0f, 90.0f}, {36.0f, 40.0f});

    tabsContainer = &card.AddChild<HorizontalLayoutGroup>("Tabs");
    auto* row = static_cast<HorizontalLayoutGroup*>(tabsContainer);
    row->spacing = 14.0f;
    row->expandCross = true;
    row->childAlignment = {0.5f, 0.0f};
    // Four tabs of 225 with three gaps of 14 take 942 of the 950 units.
    tabsContainer->Place({0.5f, 0.0f}, {950.0f, 110.0f}, {0.0f, 160.0f});
    for (IngredientType type :
         {IngredientType::All, IngredientType::Protein, IngredientType::Veggies, IngredientType::Other}) {
        tabs.push_back(&tabsContainer->AddChild<MarketTabUI>(type));
    }

    dimmBehindIngredients = &AddDimm(card, "DimmBehindIngredients");
    dimmBehindIngredients->Stretch();
    scroll = &card.AddChild<ScrollView>("Goods");
    scroll->Stretch(25.0f, 290.0f, 25.0f, 440.0f);
    scroll->movement = ScrollMovement::Clamped;
    container = &scroll->Content().AddChild<GridLayoutGroup>("Container");
    // The scroll area is 960 wide (1010 less 25 on each side); less 10 of padding per side, that
    // fits exactly four columns: 4 x 220 + 3 x 20 = 940.
    container->cellSize = MarketIngredientUI::Size;
    container->cellSpacing = {20.0f, 24.0f};
    container->padding = {10.0f, 14.0f, 10.0f, 14.0f};
    container->childAlignment = {0.5f, 0.0f};
    container->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    container->SetPivot({0.5f, 0.0f});
    container->SetSizeDelta({0.0f, 0.0f});
    container->SetFitContent(true);
    dimmIngredients = &AddDimm(card, "DimmIngredients");
    dimmIngredients->Stretch(25.0f, 290.0f, 25.0f, 440.0f);

    basketUI = &card.AddChild<MarketBasketUI>();
    basketUI->Place({0.5f, 1.0f}, {960.0f, 370.0f}, {0.0f, -40.0f});
    basketList = &basketUI->basketArea->AddChild<InventoryUI>("BasketList", "BasketItem_");
    basketList->Stretch();
    basketList->hideNames = true;
    basketList->container->cellSize = {140.0f, 150.0f};
    basketList->container->cellSpacing = {10.0f, 10.0f};
    basketList->container->padding = {8.0f, 8.0f, 8.0f, 8.0f};
    basketList->container->childAlignment = {0.0f, 0.0f};
    dimmBasket = &AddDimm(card, "DimmBasket");
    dimmBasket->Place({0.5f, 1.0f}, {960.0f, 370.0f}, {0.0f, -40.0f});
    dimmAll = &AddDimm(card, "DimmAll");
    dimmAll->Stretch();

    // A child of the popup rather than of the card, and added last, so flying pictures pass over
    // both lists.
    UIElement& flights = AddChild<UIElement>("Flights");
    flights.Stretch();
    animations = std::make_unique<MarketAnimationUI>(flights);
}

// The routines and flights touch this popup's widgets, so they are ended before the members and
// child elements go.
MarketUI::~MarketUI() {
    _routines.StopAll();
    animations.reset();
}

void MarketUI::Init(Inventory& basketInventory) {
    basket = &basketInventory;
    RefreshTabs(IngredientType::All);
    _subscriptions += basketUI->OnTryPurchase.Subscribe([this] { OnTryPurchase.Raise(); });
    for (MarketTabUI* tab : tabs) {
        _subscriptions += tab->OnClick.Subscribe([this](MarketTabUI& tapped) { SwitchTab(tapped); });
    }
    _subscriptions += OnShow.Subscribe([this] {
        money->SetActiveCounter(true);
        RefreshBasket();
    });
    _subscriptions += OnHide.Subscribe([this] { money->SetActiveCounter(false); });
    Hide();
}

void MarketUI::SwitchTab(MarketTabUI& tab) {
    RefreshTabs(tab.type);
    // Market answers by building the category's goods and calling Refresh.
    OnSwitch.Raise(tab.type);
}

void MarketUI::RefreshTabs(IngredientType type) {
    for (MarketTabUI* tab : tabs) {
        tab->SetSelected(tab->type == type);
    }
}

// Subscriptions are dropped before the widgets go back; a reused item would otherwise still carry
// its old one and report a tap more than once.
void MarketUI::ReturnAll() {
    _itemTaps.Clear();
    for (MarketIngredientUI* item : items) {
        _pool.Return(*item);
    }
    items.clear();
}

// While Spawner is still adding items, the list is parked in _pending and one WaitForSpawner is
// started. Three requests during a preload overwrite _pending twice and start one waiter, which
// shows the third list.
void MarketUI::Refresh(const std::vector<IngredientData>& list) {
    ReturnAll();
    if (_isSpawning) {
        _pending = list;
        if (!_hasPending) {
            _hasPending = true;
            _routines.Start(WaitForSpawner());
        }
        return;
    }
    CreateAll(list);
    RefreshBasket();
}

Routine MarketUI::WaitForSpawner() {
    co_await WaitUntil{[&] { return !_isSpawning; }};
    _hasPending = false;
    // Whatever the gradual creation put up meanwhile gives way to the list asked for last.
    ReturnAll();
    CreateAll(_pending);
    RefreshBasket();
}

void MarketUI::CreateAll(const std::vector<IngredientData>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        Spawn(list[i], i);
    }
}

// A pooled item may come back mid-bounce, selected or disabled, so scale, selection and enabled
// state are reset.
void MarketUI::Spawn(const IngredientData& entry, std::size_t index) {
    MarketIngredientUI& item = _pool.Get(*container);
    item.SetLocalScale(1.0f);
    item.Set(entry);
    // Set shows the entry's own amount, such as x3 from a recipe that needs three, but the shop
    // sells single units.
    item.SetAmount(1);
    // A tap buys one unit, so the item shows what one unit costs.
    item.priceTxt->SetText(std::to_string(entry.ingredientSO != nullptr ? entry.ingredientSO->price : 0));
    _itemTaps += item.OnClick.Subscribe([this](MarketIngredientUI& tapped) { OnIngredientClicked(tapped); });
    item.Unselect();
    // Keeps the grid in list order whichever widget the pool hands out.
    item.SetSiblingIndex(index);
    item.Enable();
    items.push_back(&item);
    container->MarkLayoutDirty();
}

// The list is taken by value because the coroutine outlives the call, and Market reassigns its own
// list on a tab change.
Routine MarketUI::Spawner(std::vector<IngredientData> list) {
    _isSpawning = true;
    ReturnAll();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Spawn(list[i], i);
        co_await WaitFrame{};
    }
    RefreshBasket();
    _isSpawning = false;
}

void MarketUI::Preload(const std::vector<IngredientData>& list) {
    _routines.Start(Spawner(list));
}

void MarketUI::OnIngredientClicked(MarketIngredientUI& item) {
    OnClick.Raise(item);
    RefreshBasket();
}

// Sums the basket afresh on each call, so no running total has to be kept in step. Before Init
// there is no basket and the price is 0.
void MarketUI::RefreshBasket() {
    std::int64_t price = 0;
    if (basket != nullptr) {
        for (const IngredientData& entry : basket->Ingredients()) {
            price += entry.TotalPrice();
        }
    }
    basketUI->Refresh(price, CurrenciesController::Get(CurrencyType::Money));
}

void MarketUI::HideTabs() {
    tabsContainer->SetActive(false);
}

void MarketUI::ShowTabs() {
    tabsContainer->SetActive(true);
}

}  // namespace simmer
