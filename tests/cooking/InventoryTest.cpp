// The counted ingredient store: add/remove limits, what is written after every change, unknown
// stored ingredients, and the list it rebuilds.
#include <gtest/gtest.h>

#include <limits>

#include "GameModules/CookingSystem/CookInventory/Inventory.h"
#include "GameModules/CookingSystem/CookInventory/InventoryUI.h"
#include "cooking/CookFixture.h"
#include "platform/ui/LayoutGroup.h"

namespace simmer::test {
namespace {

// Pins down how Inventory keeps counted ingredients, stores them in preferences and feeds an
// InventoryUI list. Init resolves stored ids against the catalogue, and later changes update the
// entries, the saved text and, if there is one, the list. An inventory's id forms its preference
// key, so two objects with the same id read the same contents. The tests seed that key before Init
// or read it back afterwards, using the fixture's in-memory world.
class InventoryTest : public ::testing::Test {
protected:
    CookWorld world;
    // These pointers come out of `world`, so it has to be declared above them: members are
    // initialised in declaration order. Entries are compared by pointer, which is why the tests
    // use the catalogue's own objects.
    const IngredientSO* eggs = &world.Ingredient("Eggs");
    const IngredientSO* milk = &world.Ingredient("Milk");
    const IngredientSO* butter = &world.Ingredient("Butter");

    // Returns the raw saved text, so a test can check what was written independently of what the
    // inventory holds in memory.
    std::string Stored(const std::string& id) { return world.prefs.GetString("CookInventorySave" + id); }
};

TEST_F(InventoryTest, AddThenRemoveMoreThanOwnedLeavesNoEntryInTheSave) {
    Inventory fridge("fridge", nullptr);
    fridge.Init(world.tiny.ingredients);
    int changes = 0;
    auto sub = fridge.OnChange.Subscribe([&] { ++changes; });

    fridge.Add(eggs, 2);
    fridge.Add(milk, 1);
    EXPECT_EQ(fridge.GetAmount(eggs), 2);
    EXPECT_NE(Stored("fridge").find("\"ingredientID\":\"Eggs\""), std::string::npos);
    // Asking for 5 of the 2 owned takes the amount to zero, not to -3, and the entry disappears
    // from memory and from the save.
    fridge.Remove(eggs, 5);
    EXPECT_EQ(fridge.GetAmount(eggs), 0);
    EXPECT_EQ(Stored("fridge").find("Eggs"), std::string::npos);
    ASSERT_EQ(fridge.Ingredients().size(), 1u);
    EXPECT_EQ(fridge.Ingredients()[0].ingredientSO, milk);
    // Two adds and one remove; the excessive removal reports once like an ordinary one.
    EXPECT_EQ(changes, 3);
}

TEST_F(InventoryTest, IgnoredCallsChangeNothingButRemovingAnUnownedIngredientStillReports) {
    Inventory fridge("fridge", nullptr);
    fridge.Init(world.tiny.ingredients);
    fridge.Add(milk, 2);
    // The whole text is kept, so the comparison at the end catches a change in the amounts, the
    // order or the format.
    const std::string before = Stored("fridge");
    int changes = 0;
    auto sub = fridge.OnChange.Subscribe([&] { ++changes; });

    fridge.Add(eggs, 0);
    // Zero and negative amounts are ignored, so Add cannot be used to take units away.
    fridge.Add(eggs, -3);
    fridge.Remove(milk, 0);
    fridge.Add(nullptr, 4);
    fridge.Remove(nullptr, 1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(fridge.GetAmount(milk), 2);

    // Butter was not owned: listeners are told once, yet the saved text stays the same. A listener
    // therefore can't take a report as proof that the contents differ.
    fridge.Remove(butter, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Stored("fridge"), before);
}

TEST_F(InventoryTest, ContentsAndOrderSurviveANewRunAndClearDoesNotReport) {
    {
        // The inner scope destroys this object before the next one loads, so the contents can
        // reach it only through the preferences.
        Inventory table("table", nullptr);
        table.Init(world.tiny.ingredients);
        table.Add(milk, 1);
        table.Add(eggs, 2);
        // Milk is already present, so this raises its entry to 1 + 3 = 4 and keeps it in first
        // place, ahead of the eggs.
        table.Add(milk, 3);
    }
    Inventory table("table", nullptr);
    table.Init(world.tiny.ingredients);
    ASSERT_EQ(table.Ingredients().size(), 2u);
    EXPECT_EQ(table.Ingredients()[0].ingredientSO, milk);  // first arrival first
    EXPECT_EQ(table.Ingredients()[0].amount, 4);
    EXPECT_EQ(table.Ingredients()[1].amount, 2);
    // Another inventory has its own key.
    Inventory basket("basket", nullptr);
    basket.Init(world.tiny.ingredients);
    EXPECT_TRUE(basket.IsEmpty());

    int changes = 0;
    auto sub = table.OnChange.Subscribe([&] { ++changes; });
    table.Clear();
    // Clear updates the save but raises no change event, so code that relies on OnChange has to
    // refresh itself after calling it.
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_EQ(Stored("table"), R"({"savedIngredients":[]})");
}

TEST_F(InventoryTest, UnknownAndEmptyStoredEntriesAreNeitherShownNorCounted) {
    // Seeded before Init, which does the reading: one id the catalogue lacks, one known id with
    // amount zero, and one valid entry.
    world.prefs.SetString("CookInventorySavefridge",
                          R"({"savedIngredients":[{"amount":3,"ingredientSO":{},"ingredientID":"Truffle"},)"
                          R"({"amount":0,"ingredientSO":{},"ingredientID":"Eggs"},)"
                          R"({"amount":2,"ingredientSO":{"instanceID":41},"ingredientID":"Milk"}]})");
    InventoryUI ui("Fridge", "FridgeItem_");
    Inventory fridge("fridge", &ui, false);
    fridge.Init(world.tiny.ingredients);
    ASSERT_EQ(fridge.Ingredients().size(), 1u);
    EXPECT_EQ(fridge.GetAmount(milk), 2);
    // The zero entry was skipped on load, so it leaves neither an amount nor a card.
    EXPECT_EQ(fridge.GetAmount(eggs), 0);
    ASSERT_EQ(ui.items.size(), 1u);
    EXPECT_EQ(ui.items[0]->Name(), "FridgeItem_Milk");
    // The empty entry is dropped at once; the unknown one is kept for a catalogue that has it again.
    const std::string stored = Stored("fridge");
    EXPECT_EQ(stored.find("\"Eggs\""), std::string::npos);
    EXPECT_NE(stored.find("Truffle"), std::string::npos);

    Inventory onlyUnknown("other", nullptr);
    world.prefs.SetString("CookInventorySaveother", R"({"savedIngredients":[{"amount":3,"ingredientID":"Truffle"}]})");
    onlyUnknown.Init(world.tiny.ingredients);
    // IsEmpty goes by the entries the catalogue could resolve, so a save holding just an unknown
    // ingredient counts as empty.
    EXPECT_TRUE(onlyUnknown.IsEmpty());
}

TEST_F(InventoryTest, HasEnoughAndCountsThatWouldOverflowSaturate) {
    Inventory fridge("fridge", nullptr);
    fridge.Init(world.tiny.ingredients);
    const RecipeSO& omelette = *world.tiny.recipes.Recipes()[0];  // Eggs x2, Milk x1
    fridge.Add(eggs, 2);
    EXPECT_FALSE(fridge.HasEnough(omelette));
    fridge.Add(milk, 1);
    EXPECT_TRUE(fridge.HasEnough(omelette));
    // A recipe with no ingredients has no requirement that could fail, so the check is true.
    EXPECT_TRUE(fridge.HasEnough(RecipeSO{}));

    fridge.Add(butter, std::numeric_limits<std::int32_t>::max());
    // 2147483647 + 5 does not fit in 32 bits; the amount stays at the maximum and does not wrap to
    // a negative number.
    fridge.Add(butter, 5);
    EXPECT_EQ(fridge.GetAmount(butter), std::numeric_limits<std::int32_t>::max());
}

TEST_F(InventoryTest, TheListShowsEachEntryAndReportsTaps) {
    InventoryUI ui("Fridge", "FridgeItem_");
    Inventory fridge("fridge", &ui);
    fridge.Init(world.tiny.ingredients);
    EXPECT_FALSE(ui.IsActiveSelf());  // hidden after loading by default
    fridge.Add(eggs, 3);
    fridge.Add(milk, 1);
    fridge.Show();
    ASSERT_EQ(ui.items.size(), 2u);
    EXPECT_EQ(ui.items[0]->amountTxt->Text(), "x3");
    EXPECT_EQ(ui.items[0]->nameTxt->Text(), "Eggs");
    EXPECT_EQ(ui.items[0]->icon->emoji, "🥚");
    EXPECT_EQ(fridge.FindUI(milk), ui.items[1]);

    std::vector<int> tapped;
    auto sub = fridge.OnClick.Subscribe([&](const IngredientData& entry) { tapped.push_back(entry.amount); });
    // Raises the button's event directly, so no layout or open screen is needed. The listener
    // receives the whole entry, here milk with amount 1.
    ui.items[1]->clickButton->onClick.Raise();
    EXPECT_EQ(tapped, std::vector<int>{1});

    // Removing the last unit takes the item away; pooled items are reused, not made again.
    IngredientUI* first = ui.items[0];
    fridge.Remove(eggs, 3);
    ASSERT_EQ(ui.items.size(), 1u);
    EXPECT_EQ(fridge.FindUI(eggs), nullptr);
    fridge.Add(butter, 1);
    // Butter may take either position, so the test asks whether the freed card is in use again,
    // not where it sits.
    EXPECT_TRUE(ui.items[0] == first || ui.items[1] == first);
    // Three ingredients have been shown in turn, but two cards were enough because the eggs' card
    // was reused for butter.
    EXPECT_EQ(ui.container->ChildCount(), 2u);
}

// One bad entry is dropped alone and a stored duplicate is merged into one card; it used to cost the
// whole shelf, written back empty at once.
TEST_F(InventoryTest, ABadEntryIsDroppedAloneAndDuplicatesAreMerged) {
    // The text amount and the fractional 1.5 are refused one by one. The two milk entries are
    // valid and add up: 2 + 2147483647 is past the 32-bit limit and stops at it.
    world.prefs.SetString("CookInventorySavefridge",
                          R"({"savedIngredients":[{"amount":"lots","ingredientID":"Eggs"},)"
                          R"({"amount":2,"ingredientID":"Milk"},{"amount":1.5,"ingredientID":"Butter"},)"
                          R"({"amount":2147483647,"ingredientID":"Milk"}]})");
    InventoryUI ui("Fridge", "FridgeItem_");
    Inventory fridge("fridge", &ui, false);
    fridge.Init(world.tiny.ingredients);
    EXPECT_EQ(fridge.GetAmount(milk), std::numeric_limits<std::int32_t>::max());  // saturated, not wrapped
    EXPECT_EQ(fridge.GetAmount(eggs), 0);
    EXPECT_EQ(fridge.GetAmount(butter), 0);
    ASSERT_EQ(ui.items.size(), 1u);
    EXPECT_EQ(ui.items[0]->Name(), "FridgeItem_Milk");
    // Nothing was changed after Init, so a single parsed entry shows that loading itself wrote the
    // cleaned and merged list back.
    InventoryFile stored;
    ASSERT_TRUE(FromJsonText(Stored("fridge"), stored));
    ASSERT_EQ(stored.savedIngredients.size(), 1u);
    EXPECT_EQ(stored.savedIngredients[0].ingredientID, "Milk");
}

}  // namespace
}  // namespace simmer::test
