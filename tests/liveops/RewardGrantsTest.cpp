/*
 * Checks that ingredient rewards reach the fridge only when a fridge source supplies one and the
 * catalogue knows the ingredient.
 */
#include <gtest/gtest.h>

#include "GameModules/CookingSystem/CookIngredients/IngredientsDatabase.h"
#include "GameModules/CookingSystem/CookInventory/Inventory.h"
#include "GameModules/DailyLogins/RewardGrants.h"
#include "liveops/LiveOpsWorld.h"

namespace simmer::test {
namespace {

TEST(RewardGrantsTest, IngredientsWaitForAFridgeAndReachItOnceThereIsOne) {
    LiveOpsWorld world;
    IngredientsDatabase ingredients;
    IngredientSO egg;
    egg.saveId = "Egg";
    const IngredientSO* eggEntry = &ingredients.AddIngredient(egg);
    Inventory fridge("fridge", nullptr);
    fridge.Init(ingredients);

    GameRewardGrants grants;
    bool ready = false;
    // The lambda reads ready by reference at each call, so flipping the flag later swaps the null
    // pair for the real fridge.
    grants.SetFridgeSource([&] {
        return ready ? std::pair{&fridge, static_cast<const IngredientsDatabase*>(&ingredients)}
                     : std::pair<Inventory*, const IngredientsDatabase*>{};
    });
    grants.AddIngredient("Egg", 2);  // no kitchen yet: logged, nothing given
    EXPECT_EQ(fridge.GetAmount(eggEntry), 0);
    ready = true;
    grants.AddIngredient("Egg", 3);
    grants.AddIngredient("Truffle", 1);  // not in the catalogue
    // 3, not 5: the two eggs granted without a fridge are dropped, not held back for later.
    EXPECT_EQ(fridge.GetAmount(eggEntry), 3);
}

}  // namespace
}  // namespace simmer::test
