// The gallery's cards: locked until a recipe's first cook, then its count against mastery, the
// complete frame once mastered, and stored entries that outlive their recipe.
#include <gtest/gtest.h>

#include "GameModules/CookingSystem/CookGallery/Gallery.h"
#include "GameModules/CookingSystem/CookGallery/GalleryUI.h"
#include "GameModules/CookingSystem/CookRecipeBook/RecipeUI.h"
#include "cooking/CookFixture.h"
#include "platform/ui/Label.h"
#include "save/PreferenceRecord.h"
#include "utilities/Log.h"

namespace simmer::test {
namespace {

// Each test builds its own Gallery on this screen and calls Init with the small catalogue of two
// recipes. The two null arguments leave out collaborators that these tests do not need. Stored
// reads the saved record as plain text, so a test can check what was written apart from what the
// cards show.
class GalleryTest : public ::testing::Test {
protected:
    const RecipeSO* Recipe(const char* id) const { return world.tiny.recipes.Find(id); }
    std::string Stored() const { return world.prefs.GetString(GalleryFile::Key, ""); }

    CookWorld world;
    GalleryUI ui;
};

TEST_F(GalleryTest, EveryRecipeStartsAsALockedCardInCatalogueOrder) {
    Gallery gallery(ui, nullptr, nullptr);
    gallery.Init(world.tiny.recipes);
    ASSERT_EQ(ui.Cards().size(), 2u);
    EXPECT_EQ(ui.Cards()[0]->Recipe(), Recipe("1. Omelette"));
    EXPECT_EQ(ui.Cards()[1]->Recipe(), Recipe("2. Buttered Eggs"));
    for (const RecipeUI* card : ui.Cards()) {
        EXPECT_TRUE(card->IsLocked());
        EXPECT_EQ(card->recipeName->Text(), RecipeUI::LockedName);
        // A locked card's icon is drawn with its red channel at 0; unlocking brings it to 1.
        EXPECT_EQ(card->icon->GetColor().r, 0.0f);
        EXPECT_FALSE(card->cookedTimes->IsActiveInHierarchy());
    }
    // Init writes the record straight away, before anything is cooked. The text is compared
    // character by character, so the order of the fields matters too.
    EXPECT_EQ(Stored(),
              R"({"data":[{"recipe":{"name":"1. Omelette"},"id":"1. Omelette","cookedTimes":0,"isLock":true},)"
              R"({"recipe":{"name":"2. Buttered Eggs"},"id":"2. Buttered Eggs","cookedTimes":0,"isLock":true}]})");
}

// Mastery is two cooks here: the first gives "1/2" with the unlocked frame, the second "2/2" with
// the complete frame and the mark.
TEST_F(GalleryTest, TheFirstCookUnlocksTheCardAndTheSecondMastersIt) {
    Gallery gallery(ui, nullptr, nullptr);
    gallery.Init(world.tiny.recipes);
    gallery.Complete(Recipe("2. Buttered Eggs"));
    const RecipeUI& card = *ui.Cards()[1];
    EXPECT_FALSE(card.IsLocked());
    EXPECT_EQ(card.cookedTimes->Text(), "1/2");
    EXPECT_EQ(card.recipeName->Text(), "2. Buttered Eggs");
    EXPECT_EQ(card.icon->GetColor().r, 1.0f);
    EXPECT_EQ(card.frame->style.borderColor.r, card.unlockFrame.borderColor.r);
    EXPECT_FALSE(card.completeMark->IsActiveSelf());
    EXPECT_TRUE(ui.Cards()[0]->IsLocked());
    // Discovered counts recipes cooked at least once, mastered those that reached their count.
    // After one cook that is 1 and 0 of two recipes.
    EXPECT_EQ(ui.summary->Text(), "Discovered 1/2   ·   Mastered 0/2");

    gallery.Complete(Recipe("2. Buttered Eggs"));
    // The card is taken from the screen again after the second cook, not read through the earlier
    // reference.
    const RecipeUI& again = *ui.Cards()[1];
    EXPECT_EQ(again.cookedTimes->Text(), "2/2");
    EXPECT_EQ(again.frame->style.borderColor.r, again.completeFrame.borderColor.r);
    EXPECT_TRUE(again.completeMark->IsActiveSelf());
    EXPECT_EQ(ui.summary->Text(), "Discovered 1/2   ·   Mastered 1/2");
}

TEST_F(GalleryTest, ANullRecipeIsLoggedAndChangesNothing) {
    ScopedLogCapture log;
    Gallery gallery(ui, nullptr, nullptr);
    gallery.Init(world.tiny.recipes);
    // Taken after Init, which writes the record itself, so the comparison covers only the call
    // with null.
    const std::string before = Stored();
    gallery.Complete(nullptr);
    EXPECT_TRUE(log.Contains(std::string(Gallery::NullRecipeMessage)));
    EXPECT_EQ(Stored(), before);
}

TEST_F(GalleryTest, StoredCountsComeBackAndEntriesOfRemovedRecipesStayHidden) {
    GalleryFile stored;
    GalleryData gone;
    gone.id = "9. Lost Dish";
    gone.cookedTimes = 4;
    gone.isLock = false;
    GalleryData omelette;
    omelette.id = "1. Omelette";
    omelette.cookedTimes = 3;
    omelette.isLock = false;
    // The entry without a recipe comes first, so the test also shows that it does not shift the
    // cards.
    stored.data = {gone, omelette};
    PreferenceRecord::Save(GalleryFile::Key, stored);

    Gallery gallery(ui, nullptr, nullptr);
    gallery.Init(world.tiny.recipes);
    // Kept in the file, in stored order, with the missing recipe appended locked.
    ASSERT_EQ(gallery.Recipes().size(), 3u);
    EXPECT_EQ(gallery.Recipes()[0].id, "9. Lost Dish");
    EXPECT_EQ(gallery.Recipes()[2].id, "2. Buttered Eggs");
    ASSERT_EQ(ui.Cards().size(), 2u);
    EXPECT_EQ(ui.Cards()[0]->Recipe(), Recipe("1. Omelette"));
    // The count is not capped at mastery: three cooks against two read "3/2".
    EXPECT_EQ(ui.Cards()[0]->cookedTimes->Text(), "3/2");
    EXPECT_TRUE(ui.Cards()[1]->IsLocked());
    EXPECT_NE(Stored().find("9. Lost Dish"), std::string::npos);
}

// This recipe was not in the list given to Init. Completing it adds an entry that is already
// unlocked, with its first cook counted.
TEST_F(GalleryTest, ARecipeWithoutAnEntryGetsAnUnlockedOneAtTheEnd) {
    Gallery gallery(ui, nullptr, nullptr);
    gallery.Init(world.tiny.recipes);
    RecipeSO extra;
    // The entry's id is checked against this name, so both name fields are filled.
    extra.naming = extra.saveId = "3. Surprise";
    gallery.Complete(&extra);
    ASSERT_EQ(gallery.Recipes().size(), 3u);
    EXPECT_EQ(gallery.Recipes()[2].id, "3. Surprise");
    EXPECT_FALSE(gallery.Recipes()[2].isLock);
    EXPECT_EQ(gallery.Recipes()[2].cookedTimes, 1);
}

}  // namespace
}  // namespace simmer::test
