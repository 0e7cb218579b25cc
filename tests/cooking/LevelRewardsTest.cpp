// The two level-reward rules: a random ingredient after every tenth level, and the tutorial's
// fixed rewards once per level number with the way back to the main menu after the fifth level.
#include <cstdint>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "GameModules/CookingSystem/CookInventory/IngredientUI.h"
#include "GameModules/CookingSystem/CookInventory/Inventory.h"
#include "GameModules/CookingSystem/CookLevelRewards/LevelRewards.h"
#include "GameModules/CookingSystem/CookLevelRewards/LevelRewardsUI.h"
#include "GameModules/CookingSystem/CookLevelRewards/TutorialLevelRewards.h"
#include "cooking/CookFixture.h"
#include "puzzle/level/LevelController.h"
#include "shell/screens/UIComplete.h"
#include "utilities/Log.h"

namespace simmer::test {
namespace {

// Checks the two listeners that turn a finished level into ingredients: LevelRewards draws from a
// pool at a fixed period, and TutorialLevelRewards pays a fixed table. Both react to the static
// LevelController::OnLevelComplete, which carries a zero-based index, so index 9 means level 10. A
// payout goes into the fridge, opens the popup if one was given and raises OnReward. Because the
// event is shared, the tests call Disable or Deactivate to stop a listener.
TEST(LevelRewardsTest, EveryTenthLevelGivesOneUnitOfAPoolIngredient) {
    CookWorld world;
    Inventory fridge("fridge", nullptr);
    fridge.Init(world.tiny.ingredients);
    LevelRewardsUI popup("LevelRewards");
    LevelRewards rewards(&popup);
    // The pool entry says three; the fridge gets one, the popup shows the entry as authored.
    rewards.Init(fridge, 10, world.tiny.config.randomLevelReward);
    int raised = 0;
    auto sub = rewards.OnReward.Subscribe([&](const IngredientData& entry) {
        ++raised;
        EXPECT_EQ(entry.amount, 3);
    });
    const IngredientSO* milk = &world.Ingredient("Milk");
    const struct {
        int index;
        int milkAfter;
    } steps[] = {{0, 0}, {8, 0}, {9, 1}, {10, 1}, {18, 1}, {19, 2}, {99, 3}};
    // Indices 9, 19 and 99 are levels 10, 20 and 100 and pay; 10 and 18 are levels 11 and 19 and
    // do not. Going straight from 19 to 99 pays once, so the tens skipped in between are not made
    // up.
    for (const auto& step : steps) {
        LevelController::OnLevelComplete.Raise(step.index);
        EXPECT_EQ(fridge.GetAmount(milk), step.milkAfter) << "level index " << step.index;
    }
    EXPECT_EQ(raised, 3);
    // The stored counter counts payouts, not levels completed or units authored in the pool.
    EXPECT_EQ(world.prefs.GetInt("LevelRewardsRecieved"), 3);
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_EQ(popup.ingredientUI->amountTxt->Text(), "x3");
    EXPECT_EQ(popup.ingredientUI->nameTxt->Text(), "Milk");

    rewards.Disable();
    // Index 29 is level 30 and would be due, so the unchanged amount shows that Disable stopped
    // the listener.
    LevelController::OnLevelComplete.Raise(29);
    EXPECT_EQ(fridge.GetAmount(milk), 3);
}

TEST(LevelRewardsTest, OtherPeriodsAndAnEmptyPool) {
    CookWorld world;
    Inventory fridge("fridge", nullptr);
    fridge.Init(world.tiny.ingredients);
    LevelRewards everyThird(nullptr);
    everyThird.Init(fridge, 3, world.tiny.config.randomLevelReward);
    for (int index = 0; index < 9; ++index) {
        LevelController::OnLevelComplete.Raise(index);
    }
    EXPECT_EQ(fridge.GetAmount(&world.Ingredient("Milk")), 3);  // levels 3, 6 and 9
    // The level event is shared, so this object is silenced before the next one is set up.
    everyThird.Disable();

    LevelRewardsUI popup("LevelRewards");
    LevelRewards empty(&popup);
    // With a period of 1 the first level is already due, so the empty pool is the one thing that
    // can hold the reward back.
    empty.Init(fridge, 1, {});
    LevelController::OnLevelComplete.Raise(0);
    EXPECT_FALSE(popup.IsOpen());
    // Still the 3 paid by `everyThird`: a due level without a reward does not advance the counter.
    EXPECT_EQ(world.prefs.GetInt("LevelRewardsRecieved"), 3);
}

TEST(LevelRewardsTest, ThePoolWidensAtEachEntrysLevelAndTheConfigSaysWhere) {
    CookWorld world;
    CookCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.LoadTexts(TinyIngredients, TinyRecipes,
                                    R"({"randomLevelReward":[{"ingredient":"Butter","amount":1,"fromLevel":20},
                                        {"ingredient":"Milk","amount":1,"fromLevel":30}]})",
                                    error))
        << error;
    // The first levels are kept in a map by ingredient id, apart from the pool entries, and are
    // handed to Init as a separate argument.
    EXPECT_EQ(catalogue.config.randomLevelRewardFromLevel,
              (std::map<std::string, std::int32_t>{{"Butter", 20}, {"Milk", 30}}));
    Inventory fridge("fridge", nullptr);
    fridge.Init(catalogue.ingredients);
    LevelRewards rewards(nullptr);
    rewards.Init(fridge, 10, catalogue.config.randomLevelReward, catalogue.config.randomLevelRewardFromLevel);
    const IngredientSO* butter = catalogue.ingredients.Find("Butter");
    const IngredientSO* milk = catalogue.ingredients.Find("Milk");
    // Level 10: nothing is open yet; 20: only butter; 30 and on: one of the two each time.
    LevelController::OnLevelComplete.Raise(9);
    // Level 10 is due by the period, but butter opens at 20 and milk at 30, so the draw has no
    // candidates and nothing is paid.
    EXPECT_TRUE(fridge.IsEmpty());
    LevelController::OnLevelComplete.Raise(19);
    EXPECT_EQ(fridge.GetAmount(butter), 1);
    EXPECT_EQ(fridge.GetAmount(milk), 0);
    // Indices 29, 39 and so on up to 399 make 38 due levels, from level 30 to level 400.
    for (int index = 29; index < 400; index += 10) {
        LevelController::OnLevelComplete.Raise(index);
    }
    // The draw is random, so the test asks merely that milk turned up at least once.
    EXPECT_GT(fridge.GetAmount(milk), 0);
    // One butter from level 20 plus one unit for each of the 38 due levels makes 39, however the
    // draws were split.
    EXPECT_EQ(fridge.GetAmount(butter) + fridge.GetAmount(milk), 1 + 38);
    rewards.Disable();

    // A bad first level falls back alone: that entry is open from the start, its neighbour keeps its own.
    ScopedLogCapture log;
    CookCatalogue bad;
    // A first level of 0 is out of range, yet loading still succeeds: the entry stays in the pool
    // and merely gets no key in the map, which means open from the start.
    ASSERT_TRUE(bad.LoadTexts(TinyIngredients, TinyRecipes,
                              R"({"randomLevelReward":[{"ingredient":"Milk","amount":1,"fromLevel":0},
                                  {"ingredient":"Butter","amount":1,"fromLevel":20}]})",
                              error))
        << error;
    EXPECT_EQ(bad.config.randomLevelReward.size(), 2u);
    EXPECT_EQ(bad.config.randomLevelRewardFromLevel, (std::map<std::string, std::int32_t>{{"Butter", 20}}));
    // Exactly one line is logged, and it names the file, the list position and the field, so an
    // author can find the bad value.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].line.find("cooking/cook.json: randomLevelReward[0].fromLevel"), std::string::npos)
        << log.Entries()[0].line;
    // A pool that is no list gives no reward and no first levels, and nothing else breaks.
    CookCatalogue noList;
    noList.LoadTexts(TinyIngredients, TinyRecipes, R"({"randomLevelReward":5})", error);
    EXPECT_TRUE(noList.config.randomLevelReward.empty());
    EXPECT_TRUE(noList.config.randomLevelRewardFromLevel.empty());
}

TEST(LevelRewardsTest, TutorialRewardsPayOncePerLevelNumberAndSendTheFifthLevelHome) {
    CookWorld world;
    Inventory fridge("fridge", nullptr);
    fridge.Init(world.tiny.ingredients);
    const IngredientSO* eggs = &world.Ingredient("Eggs");
    const IngredientSO* milk = &world.Ingredient("Milk");
    // Each row is a level number followed by an amount and an ingredient. Level 3 appears twice on
    // purpose of the check below: the first row pays and the second does not.
    TutorialLevelRewards rewards({{3, {2, eggs}}, {3, {5, milk}}, {5, {1, milk}}});
    KitchenTutorialSave save;
    LevelRewardsUI popup("RewardUI");
    UIComplete complete(nullptr);
    // Progress is written into `save`, which the test owns and reads directly afterwards.
    rewards.Activate(save, fridge, &popup, &complete);
    int saves = 0;
    auto sub = rewards.OnReward.Subscribe([&] { ++saves; });

    LevelController::OnLevelComplete.Raise(2);  // level 3: the first entry for 3 only
    EXPECT_EQ(fridge.GetAmount(eggs), 2);
    EXPECT_EQ(fridge.GetAmount(milk), 0);
    EXPECT_EQ(save.currentStep, 1);
    // The level number is recorded, not the table row, and this record is what blocks a second
    // payment for the same level.
    EXPECT_EQ(save.collectedRewards, std::vector<std::int32_t>{3});
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_FALSE(complete.ForceQuitToMainMenu);
    // Moving on to the next level closes the reward popup; the test does not hide it itself.
    complete.OnNextLevel.Raise();
    EXPECT_FALSE(popup.IsOpen());

    LevelController::OnLevelComplete.Raise(2);  // a replay of level 3
    EXPECT_EQ(fridge.GetAmount(eggs), 2);
    // The replay paid nothing and raised no OnReward, so a listener that saves on this event has
    // nothing to do.
    EXPECT_EQ(saves, 1);

    // Index 4 is level 5: it pays its milk and also sets the flag that sends the player to the
    // main menu.
    LevelController::OnLevelComplete.Raise(4);
    EXPECT_TRUE(complete.ForceQuitToMainMenu);
    EXPECT_EQ(fridge.GetAmount(milk), 1);
    LevelController::OnLevelComplete.Raise(5);
    // Level 6 clears the flag again, otherwise later levels would go to the main menu too.
    EXPECT_FALSE(complete.ForceQuitToMainMenu);
    // The step counts paid rewards, levels 3 and 5, so level 6 without a row leaves it at 2.
    EXPECT_EQ(save.currentStep, 2);

    rewards.Deactivate();
    LevelController::OnLevelComplete.Raise(4);
    // Level 5 would set the flag while active; after Deactivate it stays off.
    EXPECT_FALSE(complete.ForceQuitToMainMenu);
}

}  // namespace
}  // namespace simmer::test
