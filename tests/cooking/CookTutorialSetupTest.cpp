// The cooking tutorial's authored file: a bad entry is reported with the file and the field and left
// out; the rest of the file is used.
#include <gtest/gtest.h>

#include "GameModules/CookingSystem/CookRecipes/RecipeSO.h"
#include "GameModules/CookingSystem/CookTutorials/CookTutorialSetup.h"
#include "cooking/CookFixture.h"
#include "utilities/Log.h"

namespace simmer::test {
namespace {

// LoadText looks the recipe name up among the recipes it is given, so guidedRecipe comes back as a
// pointer to a recipe and not as text. It has to be checked for null before its name is read.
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

TEST(CookTutorialSetupTest, ABadFieldIsNamedAndLeftOutAloneAndOnlyABrokenDocumentFails) {
    CookWorld world;
    // Each row holds the document, the exact log line it must cause and whether a guided recipe
    // survives. Every document also lists the hidden object "A", which must be kept to show that
    // the rest of the file is used.
    const struct {
        const char* text;
        const char* line;
        bool guided;
    } cases[] = {
        {R"({"guidedRecipe":"9. Soup","hiddenObjects":["A"]})",
         "cooking/tutorial.json: guidedRecipe names \"9. Soup\", which is not a recipe; no meal is guided", false},
        {R"({"guidedRecipe":5,"hiddenObjects":["A"]})", "cooking/tutorial.json: guidedRecipe must be a recipe name",
         false},
        {R"({"guidedRecipe":"1. Omelette","lockedTabs":"MarketTab","hiddenObjects":["A"]})",
         "cooking/tutorial.json: lockedTabs must be a list of names", true},
        {R"({"guidedRecipe":"1. Omelette","hiddenObjects":["A",""]})",
         "cooking/tutorial.json: hiddenObjects[1] must be a name; the name is left out", true},
    };
    for (const auto& c : cases) {
        // A new capture for each row, so a line logged by one document cannot count for the next.
        ScopedLogCapture log;
        CookTutorialSetup setup;
        std::string error;
        // A bad field does not fail the load: it is reported in the log only, and the call still
        // returns true.
        ASSERT_TRUE(CookTutorialSetup::LoadText(c.text, world.tiny.recipes, setup, error)) << c.text << ": " << error;
        EXPECT_EQ(log.Count(c.line), 1) << c.text;
        EXPECT_EQ(setup.guidedRecipe != nullptr, c.guided) << c.text;
        EXPECT_EQ(setup.hiddenObjects, std::vector<std::string>{"A"}) << c.text;
    }
    CookTutorialSetup setup;
    // Filled beforehand to show that a failed load empties the setup instead of leaving old values
    // in it.
    setup.lockedTabs = {"left over"};
    std::string error;
    EXPECT_FALSE(CookTutorialSetup::LoadText("[1]", world.tiny.recipes, setup, error));
    EXPECT_EQ(error, "cooking/tutorial.json: document is not a JSON object");
    EXPECT_TRUE(setup.lockedTabs.empty());
}

TEST(CookTutorialSetupTest, TheShippedFileNamesARecipeOfFourIngredients) {
    CookWorld world;
    CookCatalogue shipped;
    std::string error;
    // The shipped recipes are loaded first because the tutorial file refers to one of them by
    // name.
    ASSERT_TRUE(shipped.Load(*world.assets, error)) << error;
    CookTutorialSetup setup;
    ASSERT_TRUE(CookTutorialSetup::Load(*world.assets, shipped.recipes, setup, error)) << error;
    ASSERT_NE(setup.guidedRecipe, nullptr);
    // The table stage moves on at four different ingredients: the guided meal must have them.
    EXPECT_EQ(setup.guidedRecipe->ingredients.size(), 4u);
}

}  // namespace
}  // namespace simmer::test
