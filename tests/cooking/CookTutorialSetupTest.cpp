// The cooking tutorial's authored file: a broken entry is reported with the file and the field, and
// nothing of the file is used.
#include <gtest/gtest.h>

#include "GameModules/CookingSystem/CookRecipes/RecipeSO.h"
#include "GameModules/CookingSystem/CookTutorials/CookTutorialSetup.h"
#include "cooking/CookFixture.h"

namespace simmer::test {
namespace {

// LoadText receives the recipe list because the file holds only a recipe's name. The name is
// looked up there, and the setup ends up with a pointer to the recipe.
TEST(CookTutorialSetupTest, ReadsTheGuidedRecipeTheLockedTabsAndTheHiddenObjects) {
    CookWorld world;
    CookTutorialSetup setup;
    std::string error;
    ASSERT_TRUE(CookTutorialSetup::LoadText(
        R"({"guidedRecipe":"2. Buttered Eggs","lockedTabs":["MarketTab"],"hiddenObjects":["A","B"]})",
        world.tiny.recipes, setup, error))
        << error;
    ASSERT_NE(setup.guidedRecipe, nullptr);
    EXPECT_EQ(setup.guidedRecipe->naming, "2. Buttered Eggs");
    EXPECT_EQ(setup.lockedTabs, std::vector<std::string>{"MarketTab"});
    EXPECT_EQ(setup.hiddenObjects, (std::vector<std::string>{"A", "B"}));
}

// Each case starts from a setup that already holds something and must end with an empty one and
// the exact message.
TEST(CookTutorialSetupTest, ABrokenFileNamesItsFieldAndLeavesNothing) {
    CookWorld world;
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"[1]", "cooking/tutorial.json: document is not a JSON object"},
        {R"({"guidedRecipe":"9. Soup"})",
         "cooking/tutorial.json: guidedRecipe names \"9. Soup\", which is not a recipe"},
        {R"({"guidedRecipe":5})", "cooking/tutorial.json: guidedRecipe must be a recipe name"},
        {R"({"lockedTabs":"MarketTab"})", "cooking/tutorial.json: lockedTabs must be a list of names"},
        {R"({"guidedRecipe":"1. Omelette","hiddenObjects":["A",""]})",
         "cooking/tutorial.json: hiddenObjects[1] must be a name"},
    };
    for (const auto& c : cases) {
        CookTutorialSetup setup;
        // Without this entry the check for an empty list would also pass if LoadText left its
        // output untouched on failure.
        setup.lockedTabs = {"left over"};
        std::string error;
        EXPECT_FALSE(CookTutorialSetup::LoadText(c.text, world.tiny.recipes, setup, error)) << c.text;
        EXPECT_EQ(error, c.error);
        // The last case matters most here: its recipe and its first hidden object are valid, and
        // the error comes only at index 1. What was read before the error must be dropped too.
        EXPECT_EQ(setup.guidedRecipe, nullptr) << c.text;
        EXPECT_TRUE(setup.lockedTabs.empty()) << c.text;
        EXPECT_TRUE(setup.hiddenObjects.empty()) << c.text;
    }
}

TEST(CookTutorialSetupTest, TheShippedFileNamesARecipeOfFourIngredients) {
    CookWorld world;
    CookCatalogue shipped;
    std::string error;
    // The shipped recipes are loaded first, since the tutorial file is checked against them and
    // not against the small test catalogue.
    ASSERT_TRUE(shipped.Load(*world.assets, error)) << error;
    CookTutorialSetup setup;
    ASSERT_TRUE(CookTutorialSetup::Load(*world.assets, shipped.recipes, setup, error)) << error;
    ASSERT_NE(setup.guidedRecipe, nullptr);
    // The table stage moves on at four different ingredients: the guided meal must have them.
    EXPECT_EQ(setup.guidedRecipe->ingredients.size(), 4u);
}

}  // namespace
}  // namespace simmer::test
