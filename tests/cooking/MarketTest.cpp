// The market: which goods each tab shows, the basket and its bar, buying with exactly enough or
// too little money, closing without buying, and the gradual first creation.
#include <gtest/gtest.h>

#include "GameModules/CookingSystem/CookInventory/InventoryUI.h"
#include "GameModules/CookingSystem/CookMarkets/Market.h"
#include "GameModules/CookingSystem/CookMarkets/MarketUI.h"
#include "cooking/CookFixture.h"
#include "platform/ui/LayoutGroup.h"

namespace simmer::test {
namespace {

// Takes the market through its whole path: goods are listed per tab, taps put units in the basket,
// and buying turns the basket into money spent and fridge stock. Every test begins with 30 money,
// an empty fridge and the tiny catalogue, where a unit of eggs costs 5 and one of milk 7. Results
// are read from the stores, the currency, the saved values and the labels on the bar. Work that is
// spread over frames needs world.Frames before it can be checked.
class MarketTest : public ::testing::Test {
protected:
    // The fridge is set up first because the market is given it as the place where bought goods
    // go.
    MarketTest() {
        world.StartCurrencies(30);
        fridge.Init(world.tiny.ingredients);
        market.Init(fridge, world.tiny.ingredients);
    }

    std::vector<std::string> Names(const std::vector<IngredientData>& list) const {
        std::vector<std::string> names;
        for (const IngredientData& entry : list) {
            names.push_back(entry.ingredientSO->saveId);
        }
        return names;
    }
    // Reads the items in display order, so a comparison checks the sorting as well as the
    // contents.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (MarketIngredientUI* item : ui->items) {
            names.push_back(item->Data().ingredientSO->saveId);
        }
        return names;
    }
    // Throws instead of returning null: gtest reports the exception as a failure, and the message
    // names the missing item.
    MarketIngredientUI& Item(const std::string& id) {
        for (MarketIngredientUI* item : ui->items) {
            if (item->Data().ingredientSO->saveId == id) {
                return *item;
            }
        }
        throw std::runtime_error("not shown: " + id);
    }
    void TapItem(const std::string& id) { Item(id).clickButton->onClick.Raise(); }
    int Money() const { return CurrenciesController::Get(CurrencyType::Money); }

    CookWorld world;
    Inventory fridge{"fridge", nullptr};
    std::unique_ptr<MarketUI> ui = std::make_unique<MarketUI>();
    // Built from the storage in world and the UI above, so both must be declared earlier and
    // outlive it.
    Market market{world.tiny.marketStorage, *ui, nullptr};
    const IngredientSO* eggs = &world.Ingredient("Eggs");
    const IngredientSO* milk = &world.Ingredient("Milk");
};

TEST_F(MarketTest, TabsListEachRecipeIngredientOnceSortedByName) {
    EXPECT_EQ(Names(market.GetList(IngredientType::All)), (std::vector<std::string>{"Butter", "Eggs", "Milk"}));
    EXPECT_EQ(Names(market.GetList(IngredientType::Protein)), (std::vector<std::string>{"Eggs"}));
    EXPECT_EQ(Names(market.GetList(IngredientType::Other)), (std::vector<std::string>{"Butter", "Milk"}));
    EXPECT_TRUE(market.GetList(IngredientType::Veggies).empty());
    // Eggs come from the first recipe that uses them, with its amount.
    EXPECT_EQ(market.GetList(IngredientType::Protein)[0].amount, 2);

    MarketStorageSO custom;
    custom.useCustomList = true;
    // Listed milk first to show that a custom list is sorted too; butter is missing from the
    // result because the custom list replaces the goods taken from recipes.
    custom.customList = {{1, milk}, {1, eggs}};
    MarketUI otherUI;
    Market customMarket(custom, otherUI, nullptr);
    // Init isn't called on this market: the lists can be built from the storage passed at
    // construction.
    EXPECT_EQ(Names(customMarket.GetList(IngredientType::All)), (std::vector<std::string>{"Eggs", "Milk"}));
    EXPECT_EQ(Names(customMarket.GetList(IngredientType::Protein)), (std::vector<std::string>{"Eggs"}));
}

TEST_F(MarketTest, ShownItemsSayOneButPriceTheirEntryAndEachTapPutsOneUnitInTheBasket) {
    market.Display(IngredientType::Protein);
    EXPECT_TRUE(ui->IsOpen());
    EXPECT_EQ(Shown(), std::vector<std::string>{"Eggs"});
    EXPECT_EQ(Item("Eggs").amountTxt->Text(), "x1");
    EXPECT_EQ(Item("Eggs").priceTxt->Text(), "5");  // one unit, though the recipe entry holds two
    EXPECT_EQ(ui->basketUI->CurrentState(), MarketBasketUI::State::Empty);
    EXPECT_TRUE(ui->basketUI->noItemsSelectedTxt->IsActiveSelf());

    int added = 0;
    auto sub = market.OnAddToBasket.Subscribe([&](MarketIngredientUI&) { ++added; });
    // Three taps on one item make a single basket entry of 3, not three entries.
    for (int i = 0; i < 3; ++i) {
        TapItem("Eggs");
    }
    // The bought item flies to the basket and its icon is hidden until it lands, so the flight
    // needs time before the icon is checked.
    world.Frames(30);
    ASSERT_EQ(market.basket.Ingredients().size(), 1u);
    EXPECT_EQ(market.basket.GetAmount(eggs), 3);
    // Three units at 5 make 15, which 30 money covers, so the bar shows Enough.
    EXPECT_EQ(market.BasketPrice(), 15);
    EXPECT_EQ(added, 3);
    EXPECT_EQ(ui->basketUI->priceTxt->Text(), "15");
    EXPECT_EQ(ui->basketUI->CurrentState(), MarketBasketUI::State::Enough);
    EXPECT_FALSE(ui->basketUI->notEnoughBalance->IsActiveSelf());
    ASSERT_EQ(ui->basketList->items.size(), 1u);
    EXPECT_EQ(ui->basketList->items[0]->amountTxt->Text(), "x3");
    EXPECT_TRUE(ui->basketList->items[0]->icon->IsActiveSelf());  // shown again once the flight landed

    // A basket item tap takes one unit out.
    ui->basketList->items[0]->clickButton->onClick.Raise();
    EXPECT_EQ(market.basket.GetAmount(eggs), 2);
    EXPECT_EQ(ui->basketUI->priceTxt->Text(), "10");
}

TEST_F(MarketTest, ExactlyEnoughMoneyBuysTheBasketIntoTheFridge) {
    market.Show();
    market.AddToBasket(IngredientData{1, eggs}, 3, false);  // 15
    market.AddToBasket(IngredientData{1, milk}, 2, false);  // 14
    // The basket costs 3 x 5 + 2 x 7 = 29. Setting the money to exactly that tests the limit: an
    // equal amount must be enough and leave 0.
    CurrenciesController::Set(CurrencyType::Money, 29);
    std::vector<std::string> bought;
    // The names are copied inside the handler because the basket is empty by the time they are
    // compared.
    auto sub = market.OnBuy.Subscribe([&](const std::vector<IngredientData>& list) { bought = Names(list); });

    ui->basketUI->buyButton->onClick.Raise();
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(fridge.GetAmount(eggs), 3);
    EXPECT_EQ(fridge.GetAmount(milk), 2);
    EXPECT_EQ(bought, (std::vector<std::string>{"Eggs", "Milk"}));
    EXPECT_TRUE(market.basket.IsEmpty());
    EXPECT_FALSE(ui->IsOpen());
    // The amount spent is also saved under its own key; a refused purchase leaves that key absent,
    // as the next test checks.
    EXPECT_EQ(world.prefs.GetInt("CashSpendInMarket"), 29);
}

TEST_F(MarketTest, TooLittleMoneyBuysNothingAndTheBarSaysSo) {
    market.Show();
    market.AddToBasket(IngredientData{1, eggs}, 7, false);  // 35 against 30
    EXPECT_EQ(ui->basketUI->CurrentState(), MarketBasketUI::State::NotEnough);
    EXPECT_TRUE(ui->basketUI->notEnoughBalance->IsActiveSelf());
    // The button stays usable when money is short, so the refusal has to come from the purchase
    // itself, as the tap below shows.
    EXPECT_TRUE(ui->basketUI->buyButton->Interactable());
    int buys = 0;
    auto sub = market.OnBuy.Subscribe([&](const std::vector<IngredientData>&) { ++buys; });

    ui->basketUI->buyButton->onClick.Raise();
    EXPECT_EQ(Money(), 30);
    EXPECT_EQ(fridge.GetAmount(eggs), 0);
    EXPECT_EQ(market.basket.GetAmount(eggs), 7);
    EXPECT_TRUE(ui->IsOpen());
    EXPECT_EQ(buys, 0);
    EXPECT_FALSE(world.prefs.HasKey("CashSpendInMarket"));
}

TEST_F(MarketTest, AnEmptyBasketBuysNothingButClosesAndClosingAFullBasketDropsIt) {
    market.Show();
    int buys = 0;
    // Starts at a value no basket here reaches, so a 0 can only have come from the handler.
    std::size_t size = 99;
    auto sub = market.OnBuy.Subscribe([&](const std::vector<IngredientData>& list) {
        ++buys;
        size = list.size();
    });
    // Buying nothing still counts as a purchase: the event is raised with an empty list and the
    // market closes, at no cost.
    ui->basketUI->buyButton->onClick.Raise();
    EXPECT_EQ(buys, 1);
    EXPECT_EQ(size, 0u);
    EXPECT_FALSE(ui->IsOpen());
    EXPECT_EQ(Money(), 30);

    market.Show();
    market.AddToBasket(IngredientData{1, milk}, 2, false);
    // Closing isn't buying: the basket is emptied in memory and in its save, while money and
    // fridge stay as they were.
    ui->CloseButton()->onClick.Raise();
    EXPECT_FALSE(ui->IsOpen());
    EXPECT_TRUE(market.basket.IsEmpty());
    EXPECT_TRUE(fridge.IsEmpty());
    EXPECT_EQ(Money(), 30);
    EXPECT_EQ(world.prefs.GetString("CookInventorySavebasket"), R"({"savedIngredients":[]})");
}

TEST_F(MarketTest, ARecipeFillsTheBasketOneEntryPerFrame) {
    market.Show();
    market.AddToBasket(*world.tiny.recipes.Recipes()[0]);  // Eggs x2, Milk x1
    // The first entry goes in at once and the next waits a frame, so milk is still 0 here. The
    // full basket costs 2 x 5 + 7 = 17.
    EXPECT_EQ(market.basket.GetAmount(eggs), 2);
    EXPECT_EQ(market.basket.GetAmount(milk), 0);
    world.Frames(1);
    EXPECT_EQ(market.basket.GetAmount(milk), 1);
    EXPECT_EQ(market.BasketPrice(), 17);
}

TEST_F(MarketTest, SwitchingTabsDuringTheFirstCreationShowsOnlyTheNewTab) {
    market.Preload();
    EXPECT_TRUE(ui->IsSpawning());
    // The preload has made one of its items when it returns; changing the tab now must drop the
    // rest of the old list.
    EXPECT_EQ(ui->items.size(), 1u);  // one item per frame
    market.Display(IngredientType::Other);
    world.Frames(1);
    // The new tab takes over the gradual creation and has two items to make, so one frame isn't
    // enough.
    EXPECT_TRUE(ui->IsSpawning());
    world.Frames(5);
    EXPECT_FALSE(ui->IsSpawning());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Butter", "Milk"}));
    EXPECT_EQ(market.LastDisplayType(), IngredientType::Other);
    // The container can also hold inactive leftovers of the interrupted tab, so the active
    // children are counted: two, matching the list.
    std::size_t active = 0;
    for (const auto& child : ui->container->Children()) {
        active += child->IsActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(active, 2u);

    // Only the first preload creates gradually.
    market.Preload();
    EXPECT_FALSE(ui->IsSpawning());
}

}  // namespace
}  // namespace simmer::test
