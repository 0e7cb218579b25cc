// The cooking catalogue: what a broken file reports, the derived recipe names, and the shipped
// content (every recipe can be cooked, nothing is shadowed by an earlier recipe).
#include <gtest/gtest.h>

#include "GameModules/CookingSystem/CookCatalogue.h"
#include "GameModules/CookingSystem/CookRecipeBook/RecipeBookSO.h"
#include "cooking/CookFixture.h"
#include "utilities/Log.h"

namespace simmer::test {
namespace {

// These two texts are the smallest pair that loads: the recipe needs "Eggs", so replacing the
// ingredients with a text that lacks them also breaks the recipe.
constexpr const char* OneIngredient = R"({"ingredients":[{"name":"Eggs","icon":"🥚","type":"Protein"}]})";
constexpr const char* OneRecipe =
    R"({"recipes":[{"name":"1. Boiled","icon":"🥚","ingredients":[{"ingredient":"Eggs","amount":2}]}]})";

// Eggs, then one more ingredient.
std::string TwoIngredients(const char* second) {
    // The second entry is pasted in as raw JSON, so it can be any value, even a bare 7. It lands
    // at index 1, which is why the expected messages name ingredients[1].
    return std::string(R"({"ingredients":[{"name":"Eggs","icon":"🥚","type":"Protein"},)") + second + "]}";
}
// "1. Boiled", then one more recipe.
std::string TwoRecipes(const char* second) {
    // The added recipe sits at index 1, behind one that loads, so a fault in it cannot empty the
    // list and fail the catalogue.
    return std::string(
               R"({"recipes":[{"name":"1. Boiled","icon":"🥚","ingredients":[{"ingredient":"Eggs","amount":2}]},)") +
           second + "]}";
}

TEST(CookCatalogueTest, FilesThatCannotBeReadOrLeaveNothingFailTheCatalogue) {
    // In "no good ingredient" and "no good recipe" the JSON itself is valid. Their single entry is
    // rejected, for the type "All" or for the unknown "Ham", and a list with nothing left is a
    // failure, unlike a list that has lost only some entries.
    const struct {
        const char* what;
        std::string ingredients, recipes, config;
        const char* error;
    } cases[] = {
        {"not json", "{", OneRecipe, "{}", "cooking/ingredients.json: document is not valid JSON"},
        {"no list", "{}", OneRecipe, "{}", "cooking/ingredients.json: ingredients is missing"},
        {"no good ingredient", R"({"ingredients":[{"name":"Eggs","icon":"🥚","type":"All"}]})", OneRecipe, "{}",
         "cooking/ingredients.json: ingredients holds no ingredient that could be read"},
        {"no good recipe", OneIngredient,
         R"({"recipes":[{"name":"1. X","icon":"🥚","ingredients":[{"ingredient":"Ham","amount":1}]}]})", "{}",
         "cooking/recipes.json: recipes holds no recipe that could be read"},
        {"config not json", OneIngredient, OneRecipe, "[", "cooking/cook.json: document is not valid JSON"},
    };
    for (const auto& c : cases) {
        ScopedLogCapture log;
        CookCatalogue catalogue;
        std::string error;
        EXPECT_FALSE(catalogue.LoadTexts(c.ingredients, c.recipes, c.config, error)) << c.what;
        // Only the beginning of the error is compared, so further detail may follow the expected
        // text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.what << ": " << error;
        // Both parts must be empty even when the fault is in a later file. With a broken cook.json
        // the ingredients and recipes were good, and still a failed load leaves none of them
        // behind.
        EXPECT_EQ(catalogue.ingredients.Count(), 0u) << c.what;
        EXPECT_TRUE(catalogue.recipes.Recipes().empty()) << c.what;
    }
}

TEST(CookCatalogueTest, ABadEntryIsLoggedWithItsFileAndFieldAndOnlyItIsLeftOut) {
    // Each case has one fault, next to entries that are good. The price 4294967296 is 2 to the
    // power 32, which would become 0 if it were cut to 32 bits and pass as a valid price, so the
    // range has to be checked on the wide value. An ingredient listed twice costs the whole
    // recipe; the amounts are not added up. Faults in cook.json leave both counts at 1.
    const struct {
        const char* what;
        std::string ingredients, recipes, config;
        const char* line;
        std::size_t ingredientCount, recipeCount;
    } cases[] = {
        {"type All", TwoIngredients(R"({"name":"Ham","icon":"🍖","type":"All"})"), OneRecipe, "{}",
         "cooking/ingredients.json: ingredients[1].type must be", 1, 1},
        {"duplicate id", TwoIngredients(R"({"name":"Eggs","icon":"🥚","type":"Other"})"), OneRecipe, "{}",
         "cooking/ingredients.json: ingredients[1].name \"Eggs\" is used twice", 1, 1},
        {"negative price", TwoIngredients(R"({"name":"Ham","icon":"🍖","type":"Protein","price":-1})"), OneRecipe, "{}",
         "cooking/ingredients.json: ingredients[1].price must be a whole number from 0", 1, 1},
        {"price past 32 bits", TwoIngredients(R"({"name":"Ham","icon":"🍖","type":"Protein","price":4294967296})"),
         OneRecipe, "{}", "cooking/ingredients.json: ingredients[1].price must be a whole number", 1, 1},
        {"missing icon", TwoIngredients(R"({"name":"Ham","type":"Protein"})"), OneRecipe, "{}",
         "cooking/ingredients.json: ingredients[1].icon is missing", 1, 1},
        {"not an object", TwoIngredients("7"), OneRecipe, "{}",
         "cooking/ingredients.json: ingredients[1] must be an object", 1, 1},
        {"unknown ingredient", OneIngredient,
         TwoRecipes(R"({"name":"2. X","icon":"🥚","ingredients":[{"ingredient":"Ham","amount":1}]})"), "{}",
         "cooking/recipes.json: recipes[1].ingredients[0].ingredient names \"Ham\"", 1, 1},
        {"zero amount", OneIngredient,
         TwoRecipes(R"({"name":"2. X","icon":"🥚","ingredients":[{"ingredient":"Eggs","amount":0}]})"), "{}",
         "cooking/recipes.json: recipes[1].ingredients[0].amount must be a whole number from 1", 1, 1},
        {"no number", OneIngredient,
         TwoRecipes(R"({"name":"Fried Eggs","icon":"🥚","ingredients":[{"ingredient":"Eggs","amount":1}]})"), "{}",
         "cooking/recipes.json: recipes[1].name must start with its number", 1, 1},
        {"ingredient twice", OneIngredient,
         TwoRecipes(
             R"({"name":"2. X","icon":"🥚","ingredients":[{"ingredient":"Eggs","amount":1},{"ingredient":"Eggs","amount":1}]})"),
         "{}", "cooking/recipes.json: recipes[1].ingredients[1].ingredient \"Eggs\" is listed twice", 1, 1},
        {"empty recipe", OneIngredient, TwoRecipes(R"({"name":"2. X","icon":"🥚","ingredients":[]})"), "{}",
         "cooking/recipes.json: recipes[1].ingredients must hold at least one ingredient", 1, 1},
        {"unknown reward", OneIngredient, OneRecipe,
         R"({"randomLevelReward":[{"ingredient":"Ham"},{"ingredient":"Eggs"}]})",
         "cooking/cook.json: randomLevelReward[0].ingredient names \"Ham\"", 1, 1},
        {"tutorial reward without level", OneIngredient, OneRecipe,
         R"({"tutorialLevelRewards":[{"ingredient":"Eggs","amount":1}]})",
         "cooking/cook.json: tutorialLevelRewards[0].level is missing", 1, 1},
    };
    for (const auto& c : cases) {
        // The capture and the catalogue are new in each pass, so the counts below belong to this
        // case alone.
        ScopedLogCapture log;
        CookCatalogue catalogue;
        std::string error;
        ASSERT_TRUE(catalogue.LoadTexts(c.ingredients, c.recipes, c.config, error)) << c.what << ": " << error;
        EXPECT_EQ(log.Count(c.line), 1) << c.what;
        // The expected line must also be the only error, so one bad entry may not set off further
        // errors elsewhere.
        EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 1) << c.what;
        EXPECT_EQ(catalogue.ingredients.Count(), c.ingredientCount) << c.what;
        EXPECT_EQ(catalogue.recipes.Recipes().size(), c.recipeCount) << c.what;
        // The good entries must survive. For the duplicate id this means that the name "Eggs" can
        // still be found after the second entry was refused.
        EXPECT_NE(catalogue.ingredients.Find("Eggs"), nullptr) << c.what;
        EXPECT_NE(catalogue.recipes.Find("1. Boiled"), nullptr) << c.what;
    }
}

TEST(CookCatalogueTest, ABadSettingOfTheConfigurationKeepsItsDefaultAndTheOthersApply) {
    ScopedLogCapture log;
    CookCatalogue catalogue;
    std::string error;
    // The text mixes three bad settings with two good ones. 0 is below the least allowed reward
    // interval of 1, "long" is not a number, and the custom market list names an unknown
    // ingredient, while the instant finish price and the random reward are fine.
    ASSERT_TRUE(catalogue.LoadTexts(OneIngredient, OneRecipe,
                                    R"({"giveRewardEveryLevel":0,"cookDurationMin":"long","cookInstantFinishPrice":90,
                                        "market":{"useCustomList":true,"customList":[{"ingredient":"Ham"}]},
                                        "randomLevelReward":[{"ingredient":"Eggs","amount":2}]})",
                                    error))
        << error;
    // The bad 0 and the bad "long" leave 10 and 180 in place, the same values a configuration
    // without these settings gets.
    EXPECT_EQ(catalogue.config.giveRewardEveryLevel, 10);
    EXPECT_EQ(catalogue.config.cookDurationMin, 180);
    EXPECT_EQ(catalogue.config.cookInstantFinishPrice, 90);
    ASSERT_EQ(catalogue.config.randomLevelReward.size(), 1u);
    EXPECT_EQ(catalogue.config.randomLevelReward[0].amount, 2);
    EXPECT_FALSE(catalogue.marketStorage.useCustomList) << "a custom list left empty falls back to every recipe";
    EXPECT_EQ(log.Count("cooking/cook.json: document.giveRewardEveryLevel must be a whole number from 1"), 1);
    EXPECT_EQ(log.Count("cooking/cook.json: document.cookDurationMin must be a whole number"), 1);
    EXPECT_EQ(log.Count("cooking/cook.json: market.customList[0].ingredient names \"Ham\""), 1);
    EXPECT_EQ(log.Count("cooking/cook.json: market.customList must hold at least one ingredient"), 1);
    // Three bad settings give four errors, because the market list reports twice: once for "Ham",
    // and once for being empty after "Ham" was dropped.
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 4);
}

TEST(CookCatalogueTest, TheRecipeBookLeavesOutABadNoteAndKeepsTheDefaultForABadField) {
    CookWorld world;
    ScopedLogCapture log;
    RecipeBookSO book;
    std::string error;
    // Notes are matched against the recipes passed in. The tiny catalogue knows "1. Omelette" but
    // not "9. Unknown", so of the three notes only the middle one is kept.
    ASSERT_TRUE(book.LoadText(R"({"papers":0,"title":"Family Book","notes":[{"recipe":"9. Unknown","note":"x"},
                                  {"recipe":"1. Omelette","note":"Whisk well"},{"recipe":3}]})",
                              world.tiny.recipes, error))
        << error;
    // Papers may run from 1 to 200, so 0 is refused and the default of 20 stays, while the title
    // from the same file still applies.
    EXPECT_EQ(book.papers, RecipeBookSO::DefaultPapers);
    EXPECT_EQ(book.title, "Family Book");
    EXPECT_EQ(book.NoteFor("1. Omelette"), "Whisk well");
    EXPECT_EQ(book.notes.size(), 1u);
    EXPECT_EQ(log.Count("cooking/recipe_book.json: papers must be a whole number from 1 to 200; the default 20"), 1);
    EXPECT_EQ(log.Count("cooking/recipe_book.json: notes[0].recipe names \"9. Unknown\""), 1);
    EXPECT_EQ(log.Count("cooking/recipe_book.json: notes[2] must be an object"), 1);
    // Text that is not JSON fails the whole book, whereas a bad field or note only costs itself.
    EXPECT_FALSE(book.LoadText("[", world.tiny.recipes, error));
}

TEST(CookCatalogueTest, DefaultsAndBackReferences) {
    CookWorld world;
    const CookCatalogue& c = world.tiny;
    // The tiny configuration sets nothing but the random level reward, so these four values are
    // the defaults.
    EXPECT_EQ(c.config.giveRewardEveryLevel, 10);
    EXPECT_EQ(c.config.cookDurationMin, 180);
    EXPECT_EQ(c.config.cookInstantFinishPrice, 500);
    EXPECT_EQ(c.config.battlePassExpPerIngredient, 25);
    // Butter is the one tiny ingredient written without a price, so 10 is the default price.
    EXPECT_EQ(world.Ingredient("Butter").price, 10);
    EXPECT_EQ(world.Ingredient("Butter").naming, "Butter");
    // Eggs are in both recipes, each listed once.
    ASSERT_EQ(world.Ingredient("Eggs").usedIn.size(), 2u);
    EXPECT_EQ(world.Ingredient("Eggs").usedIn[1]->saveId, "2. Buttered Eggs");
    // The total price is each amount times its ingredient's price, added up: 2 eggs at 5 and 1
    // milk at 7 make 17.
    EXPECT_EQ(c.recipes.Recipes()[0]->totalPrice, 2 * 5 + 7);
    EXPECT_EQ(c.ingredients.Find("eggs"), nullptr);  // exact, case-sensitive
}

TEST(CookCatalogueTest, RecipeNames) {
    // One recipe object is reused with changing names, so the clear name and the number have to be
    // worked out from naming at each call and not kept from an earlier one.
    RecipeSO recipe;
    // The clear name drops what stands before the dot and the spaces at the ends, but keeps a
    // double space inside. "A. Soup" loses its prefix too, although "A" is no number, so Number()
    // is empty there just as it is for a plain "Soup".
    const struct {
        const char* naming;
        const char* clear;
        std::optional<int> number;
    } cases[] = {
        {"1. Baked Apples", "Baked Apples", 1},
        {"12. Corn  Chowder ", "Corn  Chowder", 12},
        {"Soup", "Soup", std::nullopt},
        {"A. Soup", "Soup", std::nullopt},
    };
    for (const auto& c : cases) {
        recipe.naming = c.naming;
        EXPECT_EQ(recipe.ClearName(), c.clear) << c.naming;
        EXPECT_EQ(recipe.Number(), c.number) << c.naming;
    }
}

TEST(CookCatalogueTest, ShippedContentLoadsAndEveryRecipeFindsItself) {
    CookWorld world;
    CookCatalogue shipped;
    std::string error;
    ASSERT_TRUE(shipped.Load(*world.assets, error)) << error;
    EXPECT_GE(shipped.recipes.Recipes().size(), 10u);
    EXPECT_FALSE(shipped.config.randomLevelReward.empty());
    for (const auto& recipe : shipped.recipes.Recipes()) {
        // A table holding exactly this recipe must find it, not an earlier recipe it contains.
        EXPECT_EQ(shipped.recipes.TryFind(recipe->ingredients), recipe.get()) << recipe->naming;
        // The clear name leaves out the number, so two recipes that differ only in their number
        // would be confused here.
        EXPECT_EQ(shipped.recipes.TryFind(recipe->ClearName()), recipe.get());
        // The index must be the same whether the recipe comes from the list or is looked up by its
        // save id.
        EXPECT_EQ(shipped.recipes.GetIndex(recipe.get()),
                  shipped.recipes.GetIndex(shipped.recipes.Find(recipe->saveId)));
    }
    for (const auto& ingredient : shipped.ingredients.ingredients()) {
        EXPECT_FALSE(ingredient->usedIn.empty()) << ingredient->saveId << " is in no recipe, so no market sells it";
    }
}

TEST(CookCatalogueTest, MatchingNeedsEveryEntryWithItsExactAmount) {
    CookWorld world;
    const RecipeDatabase& recipes = world.tiny.recipes;
    const IngredientSO* eggs = &world.Ingredient("Eggs");
    const IngredientSO* milk = &world.Ingredient("Milk");
    const IngredientSO* butter = &world.Ingredient("Butter");
    const RecipeSO* omelette = recipes.Recipes()[0].get();
    const RecipeSO* buttered = recipes.Recipes()[1].get();
    // The amount must be equal, not just sufficient: 3 eggs do not make the omelette that needs 2.
    // Ingredients the recipe does not ask for are ignored, so a table with eggs, milk and butter
    // fits both recipes and the earlier one wins. When an ingredient appears twice, its first
    // entry decides: 1 egg followed by 2 eggs is read as 1, and nothing matches.
    const struct {
        const char* what;
        std::vector<IngredientData> table;
        const RecipeSO* expected;
    } cases[] = {
        {"exact", {{2, eggs}, {1, milk}}, omelette},
        {"any order", {{1, milk}, {2, eggs}}, omelette},
        {"extra ingredient is not looked at", {{2, eggs}, {1, milk}, {1, butter}}, omelette},
        {"amount differs", {{3, eggs}, {1, milk}}, nullptr},
        {"partial", {{2, eggs}}, nullptr},
        {"second recipe", {{2, eggs}, {1, butter}}, buttered},
        {"wrong set", {{1, butter}, {1, milk}}, nullptr},
        {"empty", {}, nullptr},
        {"first entry of an ingredient decides", {{1, eggs}, {2, eggs}, {1, milk}}, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(recipes.TryFind(c.table), c.expected) << c.what;
        // The same table is rebuilt as save entries, because TryFind accepts both forms and they
        // must give the same answer, including null for the empty table.
        std::vector<IngredientSaveData> stored;
        for (const IngredientData& e : c.table) {
            IngredientSaveData s;
            s.amount = e.amount;
            s.ingredientSO = e.ingredientSO;
            stored.push_back(s);
        }
        EXPECT_EQ(recipes.TryFind(stored), c.expected) << c.what << " (stored form)";
    }
    // A null recipe has the index -1, which no entry of the list can have.
    EXPECT_EQ(recipes.GetIndex(nullptr), -1);
    // The lookup by text takes the name without its number; the full name here is "1. Omelette".
    EXPECT_EQ(recipes.TryFind(std::string_view("Omelette")), omelette);
}

}  // namespace
}  // namespace simmer::test
