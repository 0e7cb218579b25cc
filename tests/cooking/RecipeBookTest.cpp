// The recipe book in the whole game: opened from the kitchen, one recipe per page with the first
// spread holding only a right page, a whole recipe bought into the market basket from its page,
// and the recipes ever cooked kept across a restart.
#include <gtest/gtest.h>

#include "CookGame.h"
#include "GameModules/CookingSystem/CookKitchens/Kitchen.h"
#include "GameModules/CookingSystem/CookMarkets/Market.h"
#include "GameModules/CookingSystem/CookMarkets/MarketUI.h"
#include "GameModules/CookingSystem/CookRecipeBook/PaperUI.h"
#include "GameModules/CookingSystem/CookRecipeBook/RecipeBook.h"
#include "GameModules/CookingSystem/CookRecipeBook/RecipeBookUI.h"
#include "GameModules/CookingSystem/CookRecipeBook/RecipeIngredientUI.h"
#include "GameModules/CookingSystem/CookRecipeBook/RecipeUI.h"
#include "platform/storage/IPreferences.h"
#include "platform/ui/BookView.h"
#include "platform/ui/Label.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

// Each test gets its own fixture object, so it boots its own copy of the game. The accessors look
// their object up through game.Root() on every call, so a test that restarts the game calls them
// again instead of keeping an earlier reference.
class RecipeBookTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Boot()) << game.LastError(); }

    // An ASSERT in a void helper ends only the helper. A missed tap is recorded as a failure, but
    // the calling test still runs its next lines.
    void Tap(const std::string& name) { ASSERT_TRUE(game.Tap(name)) << name << ": " << game.LastError(); }
    RecipeBookUI& Book() { return *game.Root().bookUI(); }
    // The index counts from zero while the recipe names count from one: Recipe(0) is "1. Fried
    // Eggs" and Recipe(2) is "3. Cheese Toast". There is no range check, so callers keep the index
    // below the catalogue size.
    const RecipeSO& Recipe(int index) { return *game.Root().Catalogue().recipes.Recipes()[index]; }
    const IngredientSO* Ingredient(const char* id) { return game.Root().Catalogue().ingredients.Find(id); }
    // The button that opens the book is reached from the kitchen tab, so the tab is tapped first.
    // Each tap is followed by half a second of game time before the next step relies on its
    // result.
    void OpenBook() {
        Tap("KitchenTab/Button");
        game.harness->Seconds(0.5);
        Tap("OpenRecipeBookButton");
        game.harness->Seconds(0.5);
        ASSERT_TRUE(Book().IsOpen());
    }

    test::CookGame game;
};

TEST_F(RecipeBookTest, PagesFollowTheCatalogueAndTheFirstSpreadHasOnlyARightPage) {
    OpenBook();
    RecipeBookUI& book = Book();
    const RecipeBook& filler = *game.Root().book();
    // A paper has two sides, so 20 papers give the 40 page slots checked next.
    EXPECT_EQ(filler.totalPapers, 20);
    ASSERT_EQ(filler.uis.size(), 40u);
    // Slot i shows recipe i; the slots past the catalogue stay blank.
    const std::size_t recipes = game.Root().Catalogue().recipes.Recipes().size();
    for (std::size_t slot = 0; slot < filler.uis.size(); ++slot) {
        // The conditional calls Recipe() only for slots inside the catalogue, and any slot beyond
        // it must hold a null recipe.
        EXPECT_EQ(filler.uis[slot]->Recipe(), slot < recipes ? &Recipe(static_cast<int>(slot)) : nullptr) << slot;
    }
    const RecipeUI& first = *book.paperUIs[0]->recipeUI;
    EXPECT_EQ(first.recipeName->Text(), "Fried Eggs");
    ASSERT_EQ(first.Rows().size(), 2u);
    EXPECT_EQ(first.Rows()[0]->nameTxt->Text(), "2 Egg");
    EXPECT_EQ(first.Rows()[1]->nameTxt->Text(), "1 Butter");

    // With paper p on top, the left page shows recipe 2p - 1 and the right page recipe 2p. At p =
    // 0 there is no left recipe, so its buy button is hidden and there is nothing to turn back to.
    // After one turn p = 1 gives recipes 1 and 2.
    EXPECT_EQ(book.leftRecipeSO, nullptr);
    EXPECT_EQ(book.rightRecipeSO, &Recipe(0));
    EXPECT_FALSE(book.leftAutoPurchaseButton->IsActiveSelf());
    EXPECT_TRUE(book.rightAutoPurchaseButton->IsActiveSelf());
    EXPECT_FALSE(book.previousPageButton->Interactable());

    Tap("BookNextPageButton");
    // While the page turns neither side can be bought.
    EXPECT_TRUE(book.book->IsFlipping());
    EXPECT_FALSE(book.rightAutoPurchaseButton->IsActiveSelf());
    // The turn has to finish before the new spread is read, because both buy buttons come back
    // only with the pages at rest.
    game.harness->Seconds(1.0);
    EXPECT_EQ(book.book->CurrentPaper(), 1);
    EXPECT_EQ(book.leftRecipeSO, &Recipe(1));
    EXPECT_EQ(book.rightRecipeSO, &Recipe(2));
    EXPECT_TRUE(book.leftAutoPurchaseButton->IsActiveSelf());
    EXPECT_TRUE(book.rightAutoPurchaseButton->IsActiveSelf());
    EXPECT_TRUE(book.previousPageButton->Interactable());
}

TEST_F(RecipeBookTest, ABuyButtonPutsTheWholeRecipeIntoTheBasketAndOpensTheMarket) {
    OpenBook();
    // One turn brings recipe index 1 to the left page, the side whose buy button is tapped below.
    Tap("BookNextPageButton");
    game.harness->Seconds(1.0);
    Tap("BookBuyLeftButton");  // 2. Tomato Soup: Tomato x3, Onion x1, Milk x1
    game.harness->Seconds(0.5);
    EXPECT_FALSE(Book().IsOpen());
    Market& market = *game.Root().market();
    EXPECT_TRUE(market.UI().IsOpen());
    EXPECT_EQ(market.basket.GetAmount(Ingredient("Tomato")), 3);
    EXPECT_EQ(market.basket.GetAmount(Ingredient("Onion")), 1);
    EXPECT_EQ(market.basket.GetAmount(Ingredient("Milk")), 1);
    // The size counts different ingredients, not units: 3 + 1 + 1 units make three entries.
    EXPECT_EQ(market.basket.Ingredients().size(), 3u);
}

// The cook event is raised directly, so no dish has to be cooked. From the sequence 2, null, 2, 0
// the list must keep 2 and 0: null adds nothing, the repeat is dropped, and the order is that of
// the first cooking rather than of the catalogue.
TEST_F(RecipeBookTest, CookedRecipesAreListedOnceStampedAndKeptAcrossARestart) {
    Kitchen& kitchen = *game.Root().kitchen();
    kitchen.OnCookComplete.Raise(&Recipe(2));
    kitchen.OnCookComplete.Raise(nullptr);
    kitchen.OnCookComplete.Raise(&Recipe(2));
    kitchen.OnCookComplete.Raise(&Recipe(0));
    EXPECT_EQ(Book().file.completeRecipes, (std::vector<std::string>{"3. Cheese Toast", "1. Fried Eggs"}));

    ASSERT_TRUE(game.Restart()) << game.LastError();
    // The book is fetched after the restart, so the list and the stamps checked here come from
    // what was stored, not from the objects that received the events.
    RecipeBookUI& book = Book();
    EXPECT_EQ(book.file.completeRecipes, (std::vector<std::string>{"3. Cheese Toast", "1. Fried Eggs"}));
    EXPECT_TRUE(book.paperUIs[0]->recipeUI->completeMark->IsActiveSelf());
    EXPECT_FALSE(book.paperUIs[1]->recipeUI->completeMark->IsActiveSelf());
    EXPECT_TRUE(book.paperUIs[2]->recipeUI->completeMark->IsActiveSelf());
    EXPECT_EQ(book.progressText->Text(), "Cooked 2 of 40 recipes");
}

TEST_F(RecipeBookTest, PagesTurnByTouchOnlyWhileThePageSwitchButtonsAreOn) {
    OpenBook();
    RecipeBookUI& book = Book();
    // Two points at the same height, one on each half of the spread: a touch on the right one
    // turns forward and on the left one turns back.
    const Vec2 rightPage{780.0f, 860.0f};
    const Vec2 leftPage{300.0f, 860.0f};
    ASSERT_TRUE(game.harness->Tap(rightPage));
    game.harness->Seconds(1.0);
    EXPECT_EQ(book.book->CurrentPaper(), 1);
    // The tutorial switches the buttons off while it shows the book.
    book.switchPageButtons->SetActive(false);
    game.harness->Frames(2);
    // The results of these taps are not asserted, since with the buttons off it does not matter
    // whether anything takes the touch. Only the paper number counts.
    game.harness->Tap(leftPage);
    game.harness->Tap(rightPage);
    game.harness->Seconds(1.0);
    EXPECT_EQ(book.book->CurrentPaper(), 1);
    book.switchPageButtons->SetActive(true);
    game.harness->Frames(2);
    ASSERT_TRUE(game.harness->Tap(leftPage));
    game.harness->Seconds(1.0);
    EXPECT_EQ(book.book->CurrentPaper(), 0);
}

// Runs on a bare row without booting the game. The two calls take different paths: no data at all,
// and data with an amount but no ingredient. Each logs its own message and leaves the old text in
// place.
TEST(RecipeBookPieces, IngredientRowsLeaveThemselvesAloneWithoutData) {
    ScopedLogCapture log;
    RecipeIngredientUI row;
    row.nameTxt->SetText("was");
    IngredientData empty;
    empty.amount = 2;
    row.Set(nullptr);
    row.Set(&empty);
    EXPECT_EQ(row.nameTxt->Text(), "was");
    EXPECT_TRUE(log.Contains(std::string(RecipeIngredientUI::NullDataMessage)));
    EXPECT_TRUE(log.Contains(std::string(RecipeIngredientUI::NullIngredientMessage)));
}

TEST(RecipeBookPieces, PageNamingAids) {
    ScopedLogCapture log;
    // One row of the table: the starting name, what SetID() returns and the ID it leaves, what
    // RefreshNames() returns, and the name afterwards. SetID() reads only the "Page - N" form, and
    // RefreshNames() turns "Page (N)" into it. Eleven nines do not fit a 32-bit int, so both calls
    // refuse them and leave the ID at 0 and the name as it was.
    struct Case {
        const char* name;
        bool idRead;
        int id;
        bool renamed;
        const char* after;
    };
    const Case cases[] = {
        {"Page - 12", true, 12, false, "Page - 12"},
        {"Page (7)", false, 0, true, "Page - 7"},
        {"Cover", false, 0, false, "Cover"},
        {"Page - 99999999999", false, 0, false, "Page - 99999999999"},
        {"Page (99999999999)", false, 0, false, "Page (99999999999)"},
    };
    for (const Case& c : cases) {
        PaperUI page(c.name);
        EXPECT_EQ(page.SetID(), c.idRead) << c.name;
        EXPECT_EQ(page.ID, c.id) << c.name;
        EXPECT_EQ(page.RefreshNames(), c.renamed) << c.name;
        EXPECT_EQ(page.Name(), c.after) << c.name;
        if (c.renamed) {
            // "Page - " is seven characters long, so substr(7) leaves the number: "Page - 7" gives
            // "7", and the recipe on the page must be called "Recipe - 7".
            EXPECT_EQ(page.recipeUI->Name(), std::string("Recipe - ") + std::string(c.after).substr(7));
        }
    }
    std::string message;
    // 40 is the lowest count that passes and 39 the highest that fails. The message is filled in
    // both cases.
    EXPECT_FALSE(RecipeBook::CheckPapers(39, message));
    EXPECT_EQ(message, RecipeBook::NotEnoughPapersMessage);
    EXPECT_TRUE(RecipeBook::CheckPapers(40, message));
    EXPECT_EQ(message, RecipeBook::PapersAssignedMessage);
}

}  // namespace
}  // namespace simmer
