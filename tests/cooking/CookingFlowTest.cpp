// The cooking loop through the real screens: buy in the market with money, place the ingredients
// on the kitchen table, start the oven, quit and come back after the cook, collect the meal.
#include <gtest/gtest.h>

#include "GameModules/CookingSystem/Cook.h"
#include "GameModules/CookingSystem/CookInventory/IngredientUI.h"
#include "GameModules/CookingSystem/CookKitchens/CookCompleteUI.h"
#include "GameModules/CookingSystem/CookKitchens/Kitchen.h"
#include "GameModules/CookingSystem/CookKitchens/KitchenUI.h"
#include "GameModules/CookingSystem/CookLevelRewards/LevelRewards.h"
#include "GameModules/CookingSystem/CookLevelRewards/LevelRewardsUI.h"
#include "GameModules/CookingSystem/CookMarkets/Market.h"
#include "GameModules/CookingSystem/CookMarkets/MarketUI.h"
#include "GameModules/CookingSystem/CookingModule.h"
#include "harness/GameHarness.h"
#include "platform/engine/Scene.h"
#include "platform/storage/IPreferences.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRoot.h"
#include "puzzle/level/LevelController.h"
#include "shell/currencies/CurrenciesController.h"
#include "shell/flow/SimmerGame.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

// Drives the cooking loop through the booted game, from market to fridge to table to oven to the
// meal popup, and checks that progress survives a restart. SetUp boots a game with the tutorial
// off and the cooking module attached, and the tests then act through named UI taps, simulated
// seconds and raised level events. Money, fridge, table, oven and reward counter have to come back
// after Restart(). Pointers and references into the game belong to one run, so the tests fetch the
// kitchen and catalogue entries again after a restart.
class CookingFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameHarness::Options options;
        options.game = [] {
            SimmerGameOptions game;
            game.data.showTutorial = false;
            game.startGameModules = [](Application& app, GameScene& scene) { StartCooking(app, scene); };
            return MakeSimmerGame(std::move(game));
        };
        harness = std::make_unique<GameHarness>(std::move(options));
        ASSERT_TRUE(harness->Boot()) << harness->LastError();
        harness->Seconds(2.6);
    }

    Cook& Root() {
        // Looked up on each call and not cached, because Restart() replaces the world and a stored
        // pointer would refer to the previous run.
        GameObject* object = harness->App().World().Find("Game/Cook");
        EXPECT_NE(object, nullptr);
        return *object->GetComponent<Cook>();
    }
    void Tap(const std::string& name) {
        // A fatal assertion ends just this helper, not the calling test, so the steps after a
        // failed tap still run and may report follow-up failures. The first message is the one to
        // read.
        ASSERT_TRUE(harness->TapUI(name)) << name << ": " << harness->LastError();
        harness->Frames(3);
    }
    int Money() const { return CurrenciesController::Get(CurrencyType::Money); }
    const IngredientSO* Ingredient(const char* id) { return Root().Catalogue().ingredients.Find(id); }

    std::unique_ptr<GameHarness> harness;
};

TEST_F(CookingFlowTest, BuyInTheMarketCookInTheKitchenAndCollectAfterARestart) {
    ScopedLogCapture log;
    ASSERT_TRUE(Root().IsStarted());
    const int money = Money();
    // The basket below costs 28, so a smaller starting balance would make the purchase checks fail
    // for an unrelated reason.
    ASSERT_GE(money, 28);

    Tap("MarketButton");
    harness->Seconds(0.5);
    ASSERT_TRUE(Root().market()->UI().IsOpen());
    Tap("MarketItem_Egg/Click");
    Tap("MarketItem_Egg/Click");
    Tap("MarketItem_Butter/Click");
    harness->Seconds(0.5);
    // Two taps on the egg card at 8 and one on the butter card at 12 give 16 + 12 = 28, so a
    // repeated tap adds a unit and does not toggle the card.
    EXPECT_EQ(Root().market()->BasketPrice(), 2 * 8 + 12);
    Tap("BuyButton");
    harness->Seconds(0.5);
    EXPECT_EQ(Money(), money - 28);
    EXPECT_FALSE(Root().market()->UI().IsOpen());
    Kitchen& kitchen = *Root().kitchen();
    // The purchase lands in the kitchen's fridge without the kitchen having been opened.
    EXPECT_EQ(kitchen.Fridge().GetAmount(Ingredient("Egg")), 2);
    EXPECT_EQ(kitchen.Fridge().GetAmount(Ingredient("Butter")), 1);

    Tap("KitchenButton");
    harness->Seconds(0.5);
    ASSERT_TRUE(kitchen.IsOpen());
    Tap("FridgeItem_Egg/Click");
    harness->Seconds(0.5);
    EXPECT_EQ(kitchen.UI().startCookText->Text(), KitchenUI::PutCorrectText);  // one egg short
    EXPECT_FALSE(kitchen.UI().startCookButton->Interactable());
    Tap("FridgeItem_Egg/Click");
    Tap("FridgeItem_Butter/Click");
    harness->Seconds(0.5);
    EXPECT_EQ(kitchen.Table().GetAmount(Ingredient("Egg")), 2);
    // Both eggs and the butter have moved, one unit per tap, so nothing may remain in the fridge.
    EXPECT_TRUE(kitchen.Fridge().IsEmpty());
    EXPECT_EQ(kitchen.UI().startCookText->Text(), KitchenUI::StartText);
    EXPECT_TRUE(kitchen.UI().startCookButton->Interactable());

    Tap("StartCookButton");
    // The ingredients are consumed when the cook starts, not when the meal is collected.
    EXPECT_TRUE(kitchen.Table().IsEmpty());
    EXPECT_TRUE(kitchen.Oven().IsCooking());
    EXPECT_FALSE(kitchen.UI().startCookButton->IsActiveSelf());
    harness->Seconds(1.0);
    // The cook lasts three hours, so after roughly one simulated second the label reads 02:59:59.
    EXPECT_EQ(harness->App().UI().FindAs<Label>("ElapsedTime")->Text(), "Bake finish in:  02:59:59");

    // Quit mid-cook and come back after it should have ended.
    ASSERT_TRUE(harness->Restart()) << harness->LastError();
    // About a second of the cook had already passed before the restart, so a jump of the full
    // three hours puts the clock beyond its end.
    harness->JumpClock(3 * 3600.0);
    harness->Seconds(2.6);
    // The earlier `kitchen` reference belongs to the run that Restart() ended, hence the new name
    // and lookup.
    Kitchen& again = *Root().kitchen();
    // The balance is the one left after the purchase: the restart neither repays the basket nor
    // charges it twice.
    EXPECT_EQ(Money(), money - 28);
    EXPECT_TRUE(again.Table().IsEmpty());
    EXPECT_TRUE(again.Fridge().IsEmpty());
    EXPECT_TRUE(again.Oven().IsComplete());
    // The capture was opened before the restart and still holds here, so it sees the message
    // logged when the second run finds the cook over.
    EXPECT_TRUE(log.Contains("Cook finished 1. Fried Eggs"));

    Tap("KitchenButton");
    harness->Seconds(0.5);
    Tap("CollectButton");
    harness->Seconds(0.5);
    auto* popup = harness->App().UI().FindAs<CookCompleteUI>("CookComplete");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->recipeName->Text(), "1. Fried Eggs");
    EXPECT_EQ(popup->label->Text(), CookCompleteUI::CompleteText);
    EXPECT_FALSE(popup->battlePassExpReward->IsActiveSelf()) << "a game without the pass promises no XP";
    // Collecting clears the finished meal and brings the start button back, which makes the oven
    // ready for another cook.
    EXPECT_FALSE(again.Oven().IsComplete());
    EXPECT_TRUE(again.UI().startCookButton->IsActiveSelf());
}

TEST_F(CookingFlowTest, TheTenthLevelPaysAnIngredientAndTheTableKeepsItsContentsAcrossARestart) {
    Kitchen& kitchen = *Root().kitchen();
    // Goes through Root() on each call, unlike `kitchen`, so the same lambda can be used after the
    // restart.
    auto units = [&] {
        int sum = 0;
        for (const IngredientData& entry : Root().kitchen()->Fridge().Ingredients()) {
            sum += entry.amount;
        }
        return sum;
    };
    // The event carries a zero-based index: 8 is the ninth level and pays nothing, 9 is the tenth
    // and pays one unit.
    LevelController::OnLevelComplete.Raise(8);
    EXPECT_EQ(units(), 0);
    LevelController::OnLevelComplete.Raise(9);
    harness->Seconds(0.5);
    ASSERT_EQ(units(), 1);
    auto* card = harness->App().UI().FindAs<LevelRewardsUI>("LevelRewards");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->IsOpen());
    // Copied, not referenced, because the tap below moves this single unit out and empties the
    // fridge's list.
    const IngredientData won = kitchen.Fridge().Ingredients()[0];
    EXPECT_EQ(card->ingredientUI->Data().ingredientSO, won.ingredientSO);
    // The card leaves the screen's own buttons free.
    EXPECT_EQ(harness->App().UI().WhyNotTappable(*harness->App().UI().Find("PlayButton")), "");
    // The card is the complete screen's, which this test does not show: it leaves with that screen.
    EXPECT_EQ(card->GetCanvas(), harness->App().UI().Find("Complete"));
    card->Hide();
    harness->Seconds(0.3);

    Tap("KitchenButton");
    Tap(std::string("FridgeItem_") + won.ingredientSO->saveId + "/Click");
    EXPECT_EQ(kitchen.Table().GetAmount(won.ingredientSO), 1);
    // The catalogue is read again by the next run: keep the name, not the entry.
    const std::string id = won.ingredientSO->saveId;
    ASSERT_TRUE(harness->Restart()) << harness->LastError();
    harness->Seconds(2.6);
    // The unit is on the table and, as the next check shows, not in the fridge as well: the move
    // was saved on both sides.
    EXPECT_EQ(Root().kitchen()->Table().GetAmount(Ingredient(id.c_str())), 1);
    EXPECT_EQ(units(), 0);
    // One payout was counted; the ninth level left the stored counter alone.
    EXPECT_EQ(harness->Services().prefs->GetInt(LevelRewards::RewardsReceivedKey, 0), 1);
    EXPECT_FALSE(harness->App().UI().FindAs<LevelRewardsUI>("LevelRewards")->IsOpen());
}

}  // namespace
}  // namespace simmer
