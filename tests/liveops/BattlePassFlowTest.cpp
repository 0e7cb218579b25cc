// The battle pass in the whole game on the harness: the 🎟️ tab opens the pass page, cooked meals
// climb the ladder, claim buttons pay through the currency store, the XP boost is bought with
// money, everything survives a restart on the same data folder, and a season that runs out on
// the clock ends and is followed by a fresh one.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "GameModules/BattlePass/BattlePassManager.h"
#include "GameModules/BattlePass/BattlePassRoot.h"
#include "GameModules/BattlePass/BattlePassUI.h"
#include "GameModules/BattlePass/PaginatedTiersScrollView.h"
#include "GameModules/BattlePass/SeasonManager.h"
#include "GameModules/BattlePass/XPBooster.h"
#include "GameModules/CookingSystem/Cook.h"
#include "GameModules/CookingSystem/CookIngredients/IngredientsDatabase.h"
#include "GameModules/CookingSystem/CookKitchens/CookCompleteUI.h"
#include "GameModules/CookingSystem/CookKitchens/Kitchen.h"
#include "GameModules/CookingSystem/CookKitchens/Ovens/Oven.h"
#include "GameModules/CookingSystem/CookingModule.h"
#include "GameModules/CookingSystem/Panels/NoticePanelUI.h"
#include "GameModules/CoreGame/CoreGameModule.h"
#include "GameModules/CoreGame/MainMenuTabs.h"
#include "GameModules/CoreGame/Tabs/TabsPanelController.h"
#include "harness/GameHarness.h"
#include "platform/core/Services.h"
#include "platform/engine/Scene.h"
#include "platform/net/FakeReachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "save/EncryptionManager.h"
#include "shell/currencies/CurrenciesController.h"
#include "shell/flow/SimmerGame.h"

namespace simmer {
namespace {

// Boots the game with just the cooking, core and battle pass modules, and looks its objects up
// through the harness. The lookups are made on each call because a restart destroys the old world:
// a reference taken before Restart() must not be used after it.
class BattlePassFlow : public ::testing::Test {
protected:
    std::unique_ptr<GameHarness> harness;

    void SetUp() override {
        GameHarness::Options options;
        options.game = [] {
            SimmerGameOptions game;
            game.data.showTutorial = false;
            game.startGameModules = [](Application& app, GameScene& scene) {
                StartCooking(app, scene);
                StartCoreGame(app, scene);
                StartBattlePass(app, scene);
            };
            return MakeSimmerGame(std::move(game));
        };
        harness = std::make_unique<GameHarness>(std::move(options));
        ASSERT_TRUE(harness->Boot()) << harness->LastError();
        WaitForPass();
    }

    // Also has to follow each Restart(), since the pass is set up again on every boot.
    void WaitForPass() {
        // Loading, then the first season's one-second setup.
        harness->Seconds(4.0);
        ASSERT_TRUE(Root().IsStarted());
        ASSERT_NE(Root().Manager(), nullptr);
        ASSERT_NE(Root().PassTab(), nullptr);
    }

    BattlePassRoot& Root() {
        GameObject* object = harness->App().World().Find("Game/" + std::string(BattlePassRoot::ObjectName));
        EXPECT_NE(object, nullptr);
        return *object->GetComponent<BattlePassRoot>();
    }
    BattlePassManager& Pass() { return *Root().Manager(); }
    BattlePassUI& Page() { return *Root().Page(); }
    Cook& Cooking() { return *harness->App().World().Find("Game/Cook")->GetComponent<Cook>(); }
    // The half second after the tap gives the page time to react, so callers can check the result
    // at once. That time also counts towards timers such as the season's and the boost's.
    void Tap(const std::string& name) {
        ASSERT_TRUE(harness->TapUI(name)) << name << ": " << harness->LastError();
        harness->Seconds(0.5);
    }
    void OpenTab() {
        Tap(std::string(BattlePassRoot::TabName) + "/Button");
        ASSERT_TRUE(Page().IsVisible());
    }
    // The kitchen's cook-complete event, as the oven raises it for the first recipe (2 ingredients).
    void CookMeal() {
        // Raising the event directly skips the fridge and the cooking time. The ingredient count
        // is asserted because the XP figures in these tests rest on it: 2 ingredients at 25 XP
        // make 50 a meal.
        const RecipeSO* recipe = Cooking().Catalogue().recipes.Recipes().front().get();
        ASSERT_EQ(recipe->ingredients.size(), 2u);
        Cooking().kitchen()->OnCookComplete.Raise(recipe);
        harness->Frames(2);
    }
    // The index is the tier's own number, starting at 0, and is not range-checked.
    const BattlePassUI::TierView& Tier(int index) { return Page().Tiers()[static_cast<std::size_t>(index)]; }
    int Coins() const { return CurrenciesController::Get(CurrencyType::Coins); }
    int Money() const { return CurrenciesController::Get(CurrencyType::Money); }
    // Pictures go to the test build folder and not the harness's data folder, which is deleted
    // with the harness.
    std::string Shot(const char* name) {
        return (std::filesystem::path(SIMMER_TEST_BINARY_DIR) / (std::string("battlepass-") + name + ".png")).string();
    }
};

// One long session in which each step builds on the balance and XP left by the one before, so
// moving a step changes the numbers expected after it.
TEST_F(BattlePassFlow, MealsClimbTheLadderClaimsPayAndEverythingSurvivesARestart) {
    OpenTab();
    EXPECT_EQ(Page().SeasonName().Text(), "Season 1");
    EXPECT_EQ(Page().SeasonTime().Text(), "Season ends in 30d 0h");
    EXPECT_EQ(Page().LevelLabel().Text(), "Current\nLevel 0");
    EXPECT_EQ(Page().XpLabel().Text(), "0 / 100");
    EXPECT_EQ(Page().NextRewardLabel().Text(), "Next reward:\nLevel 1");
    // Tier 0 waits on both tracks; tier 1 is locked.
    EXPECT_TRUE(Tier(0).free.claim->IsActiveSelf());
    EXPECT_TRUE(Tier(0).gold.claim->IsActiveSelf());
    EXPECT_FALSE(Tier(1).free.claim->IsActiveSelf());
    EXPECT_TRUE(Tier(1).free.lock->IsActiveSelf());
    EXPECT_TRUE(Pass().IsAnyReward());
    EXPECT_TRUE(harness->Screenshot(Shot("page")));

    // Claims are checked against the balances held here, so the test does not depend on what a new
    // player starts with.
    const int coins = Coins();
    const int money = Money();
    Tap("FreeTier0/Claim");
    EXPECT_EQ(Coins(), coins + 50);
    EXPECT_FALSE(Tier(0).free.claim->IsActiveSelf());
    EXPECT_TRUE(Tier(0).free.claimed->IsActiveSelf());
    Tap("GoldTier0/Claim");
    EXPECT_EQ(Money(), money + 25);
    EXPECT_FALSE(Pass().IsAnyReward());

    // Two meals of two ingredients at 25 XP each reach level 1.
    CookMeal();
    EXPECT_EQ(Page().XpLabel().Text(), "50 / 100");
    CookMeal();
    // 50 + 50 fills the 100 that level 1 costs. The bar then starts again at 0 against the next
    // level's 150.
    EXPECT_EQ(Pass().Level(), 1);
    EXPECT_EQ(Page().LevelLabel().Text(), "Current\nLevel 1");
    EXPECT_EQ(Page().XpLabel().Text(), "0 / 150");
    EXPECT_TRUE(Tier(1).gold.claim->IsActiveSelf());
    EXPECT_TRUE(Pass().IsAnyReward());
    Tap("GoldTier1/Claim");
    // 50 from free tier 0 and 100 from gold tier 1; gold tier 0 paid in money. The free reward of
    // tier 1 is left unclaimed on purpose, so that the restart below has a claimable tier to bring
    // back.
    EXPECT_EQ(Coins(), coins + 50 + 100);
    EXPECT_TRUE(Tier(1).free.claim->IsActiveSelf());

    // Short of money the boost says so, as the shop does, and takes nothing.
    const int saved = Money();
    // 10 is below the boost's price of 40. The real balance is put back afterwards, or the
    // purchase that follows would fail too.
    CurrenciesController::Set(CurrencyType::Money, 10);
    Tap("Boost/Buy");
    EXPECT_TRUE(Page().NotEnough().IsActiveSelf());
    EXPECT_EQ(Page().NotEnough().label->Text(), "Not enough money!");
    EXPECT_EQ(Money(), 10);
    EXPECT_FALSE(Root().Booster()->IsBoosted());
    EXPECT_TRUE(harness->Screenshot(Shot("boost-not-enough")));
    harness->Seconds(1.0);
    EXPECT_FALSE(Page().NotEnough().IsActiveSelf()) << "the notice fades away by itself";
    CurrenciesController::Set(CurrencyType::Money, saved);

    // The boost costs money and doubles the next meal's XP.
    const int beforeBoost = Money();
    Tap("Boost/Buy");
    harness->Seconds(1.5);
    EXPECT_EQ(Money(), beforeBoost - 40);
    EXPECT_TRUE(Root().Booster()->IsBoosted());
    EXPECT_EQ(Page().BoostLabel().Text(), "Xp x 2 ends in 1h 0m");
    CookMeal();
    // The boosted meal adds 2 x 25 x 2 = 100 to the level's XP, still short of 150, so the level
    // stays at 1. The total grows by the unboosted 50 only: 100 + 50 = 150.
    EXPECT_EQ(Pass().Xp(), 100);
    EXPECT_EQ(Pass().TotalXp(), 150);
    harness->Seconds(1.0);  // the bars ease to their new fill
    EXPECT_TRUE(harness->Screenshot(Shot("boosted")));

    ASSERT_TRUE(harness->Restart()) << harness->LastError();
    WaitForPass();
    EXPECT_EQ(Pass().Level(), 1);
    EXPECT_EQ(Pass().Xp(), 100);
    // Three different states are read back: free tier 0 and gold tier 1 claimed, free tier 1
    // reached but not claimed. A save that mixed up the two tracks would show here.
    EXPECT_TRUE(Pass().FreeRewardTiers()[0]->claimed);
    EXPECT_TRUE(Pass().PaidRewardTiers()[1]->claimed);
    EXPECT_TRUE(Pass().FreeRewardTiers()[1]->ReadyToClaim());
    EXPECT_TRUE(Root().Booster()->IsBoosted());
    OpenTab();
    EXPECT_TRUE(Tier(0).free.claimed->IsActiveSelf());
    EXPECT_TRUE(Tier(1).free.claim->IsActiveSelf());
    // The wall clock follows game time: the season's first seconds are gone.
    EXPECT_EQ(Page().SeasonTime().Text(), "Season ends in 29d 23h");

    // Closing the page goes home.
    Tap(std::string(BattlePassUI::ObjectName) + "/Close");
    EXPECT_FALSE(Page().IsVisible());
    auto& bar = *CoreGame::Tabs::TabsPanelController::instance;
    EXPECT_EQ(bar.LastOpened(), bar.FindTab(CoreGame::MainMenuTabs::HomeTabName));
}

// The XP is added before the page is opened, so the page has to scroll to a tier already reached
// and does not follow a level-up.
TEST_F(BattlePassFlow, OpeningThePageGlidesToTheCurrentTier) {
    // 100 + 150 + 200 + 250 + 300: level 5.
    Pass().AddXP(1000);
    ASSERT_EQ(Pass().Level(), 5);
    OpenTab();
    harness->Seconds(3.0);
    ASSERT_NE(Page().Scroller(), nullptr);
    EXPECT_FALSE(Page().Scroller()->IsScrolling());
    // One section is a row and the gap after it, so a scroll offset of n sections puts tier n at
    // the top of the list.
    const float section = Page().Scroller()->SectionSize();
    EXPECT_FLOAT_EQ(section, BattlePassUI::RowHeight + BattlePassUI::RowSpacing);
    // Tier 4 at the top, the current tier 5 under it.
    EXPECT_NEAR(Page().List().ScrollOffset().y, 4 * section, 1.0f);
    EXPECT_TRUE(Tier(5).free.claim->IsActiveSelf());
    harness->Seconds(1.0);
    EXPECT_TRUE(harness->Screenshot(Shot("level5")));
    Tap("FreeTier5/Claim");
    EXPECT_TRUE(Tier(5).free.claimed->IsActiveSelf());
}

// Takes the real path from fridge to oven, where CookMeal() only raises the final event, and so
// checks that the XP comes at completion and not at the start.
TEST_F(BattlePassFlow, AMealFromTheOvenEarnsItsXpWhenItIsDone) {
    Kitchen& kitchen = *Cooking().kitchen();
    const IngredientsDatabase& ingredients = Cooking().Catalogue().ingredients;
    const IngredientSO* egg = ingredients.Find("Egg");
    const IngredientSO* butter = ingredients.Find("Butter");
    ASSERT_NE(egg, nullptr);
    ASSERT_NE(butter, nullptr);
    // The fridge gets exactly what the recipe uses. Three units are moved, yet the XP counts
    // different ingredients: egg and butter make 2 x 25 = 50.
    kitchen.Fridge().Add(egg, 2);
    kitchen.Fridge().Add(butter, 1);
    kitchen.TryMoveFromFridge({1, egg});
    kitchen.TryMoveFromFridge({1, egg});
    kitchen.TryMoveFromFridge({1, butter});
    kitchen.StartCook();
    ASSERT_TRUE(kitchen.Oven().IsCooking());
    harness->Seconds(1.0);
    EXPECT_EQ(Pass().Xp(), 0);

    // The jump moves the wall clock past the end of the cooking, and the second of frames after it
    // lets the oven notice.
    harness->JumpClock(3 * 3600.0);
    harness->Seconds(1.0);
    ASSERT_TRUE(kitchen.Oven().IsComplete());
    // Fried eggs: two ingredients at 25 XP each.
    EXPECT_EQ(Pass().Xp(), 50);
    EXPECT_EQ(Pass().TotalXp(), 50);
    // Collecting it states what the pass credited.
    kitchen.Oven().CollectMeal();
    EXPECT_EQ(kitchen.Oven().CompleteUI()->battlePassExpReward->Text(), "You get +50 EXP from 2 ingredients meal!");
}

// Follows a season through its end, a restart while it is over, the start of the next one and a
// second restart.
TEST_F(BattlePassFlow, ASeasonThatRunsOutEndsAndTheNextOneStartsEmpty) {
    // Two meals reach level 1, which leaves a tier 1 reward unclaimed when the season ends.
    CookMeal();
    CookMeal();
    ASSERT_EQ(Pass().Level(), 1);
    OpenTab();

    // 31 days is one more than the season's 30. The jump is followed by 61 seconds of running
    // game, in which the pass finds out that the season is over.
    harness->JumpClock(31 * 86400.0);
    harness->Seconds(61.0);
    EXPECT_TRUE(Root().Season()->SeasonEnded());
    EXPECT_EQ(Page().SeasonTime().Text(), "Season has ended");
    // Read from the store and not from the manager, because the saved flag is what the next boot
    // has to go by.
    EXPECT_EQ(EncryptionManager::LoadInt(SeasonManager::SeasonEndedKey), 1);
    EXPECT_TRUE(Page().NewSeasonButton().IsActiveInHierarchy());
    // Reached rewards stay claimable; meals earn nothing for the ended season.
    EXPECT_TRUE(Tier(1).free.claim->IsActiveSelf());
    CookMeal();
    // Level 1 began at 0 after using up the first 100 XP, and the extra meal changes neither that
    // nor the total.
    EXPECT_EQ(Pass().Xp(), 0);
    EXPECT_EQ(Pass().TotalXp(), 100);
    EXPECT_TRUE(harness->Screenshot(Shot("ended")));

    // Still ended after a restart, until the player starts the next season.
    ASSERT_TRUE(harness->Restart()) << harness->LastError();
    WaitForPass();
    EXPECT_TRUE(Root().Season()->SeasonEnded());
    OpenTab();
    EXPECT_EQ(Page().SeasonTime().Text(), "Season has ended");
    EXPECT_EQ(Page().SeasonName().Text(), "Season 1");
    Tap(std::string(BattlePassUI::ObjectName) + "/NewSeason");
    harness->Seconds(1.5);
    EXPECT_FALSE(Root().Season()->SeasonEnded());
    EXPECT_EQ(Page().SeasonName().Text(), "Season 2") << "the next season has the next number";
    EXPECT_EQ(Page().SeasonTime().Text(), "Season ends in 30d 0h");
    // Progress starts over with the season: tier 0 can be claimed again, while the tier 1 reward
    // that was waiting is locked behind a new level 1.
    EXPECT_EQ(Pass().Level(), 0);
    EXPECT_EQ(Pass().TotalXp(), 0);
    EXPECT_TRUE(Tier(0).free.claim->IsActiveSelf());
    EXPECT_FALSE(Tier(1).free.claim->IsActiveSelf());
    CookMeal();
    // The same event that earned nothing in the ended season pays its 50 again.
    EXPECT_EQ(Pass().Xp(), 50);
    // This second restart shows that the new season's number is saved too, and does not fall back
    // to 1.
    ASSERT_TRUE(harness->Restart()) << harness->LastError();
    WaitForPass();
    OpenTab();
    EXPECT_EQ(Page().SeasonName().Text(), "Season 2");
}

TEST_F(BattlePassFlow, WithoutNetworkThePageSaysOfflineAndMealsStillCount) {
    OpenTab();
    // The network state can be set only on the fake service, so the cast also checks that the
    // harness runs with it.
    auto* reachability = dynamic_cast<FakeReachability*>(harness->Services().reachability);
    ASSERT_NE(reachability, nullptr);
    reachability->Set(NetworkReachability::NotReachable);
    harness->Seconds(1.5);
    EXPECT_EQ(Page().SeasonTime().Text(), "Offline");
    EXPECT_FALSE(Page().List().IsActiveSelf());
    // The meal is cooked while the tier list is hidden, so its XP has to reach the pass without
    // the page's help. The label confirms the same 50 once the network is back.
    CookMeal();
    EXPECT_EQ(Pass().Xp(), 50);
    EXPECT_FALSE(Page().BoostButton().IsActiveInHierarchy());
    harness->Seconds(1.0);
    EXPECT_TRUE(harness->Screenshot(Shot("offline")));
    reachability->Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    harness->Seconds(1.5);
    EXPECT_TRUE(Page().List().IsActiveSelf());
    EXPECT_EQ(Page().SeasonTime().Text(), "Season ends in 30d 0h");
    EXPECT_EQ(Page().XpLabel().Text(), "50 / 100");
}

}  // namespace
}  // namespace simmer
