// The kitchen table against the recipes: when the start button lights, what starting a cook does,
// the announced meal, and the meal-result popup's texts and bonus rules.
#include <gtest/gtest.h>

#include "GameModules/CookingSystem/CookInventory/IngredientUI.h"
#include "GameModules/CookingSystem/CookKitchens/CookCompleteUI.h"
#include "GameModules/CookingSystem/CookKitchens/FoxBlink.h"
#include "GameModules/CookingSystem/CookKitchens/Kitchen.h"
#include "GameModules/CookingSystem/CookKitchens/KitchenUI.h"
#include "cooking/CookFixture.h"
#include "platform/ui/Label.h"
#include "utilities/Log.h"

namespace simmer::test {
namespace {

// Runs a whole kitchen, with its fridge, table, oven and popup, without the game around it. A test
// fills the table, calls FixedStep so the start button catches up, and reads the button or starts
// a cook. The oven then holds the cook until FinishCook and CollectMeal are called in that order,
// which stands in for waiting. The meal popup is also driven directly for its texts and bonus, and
// the blinking fox is stepped on its own.
class KitchenTest : public ::testing::Test {
protected:
    // The kitchen must be initialised before it is shown, and shown before the tests, since taps
    // on its lists count only while it is open.
    KitchenTest() {
        world.StartCurrencies(100);
        kitchen.Init(world.tiny.recipes, world.tiny.ingredients, nullptr, 180, 500);
        kitchen.Show();
    }

    // Clears the table first so the cases don't add up, and ends with a step because the button is
    // brought up to date there, not by the adds themselves.
    void PutOnTable(std::initializer_list<std::pair<const char*, int>> entries) {
        kitchen.Table().Clear();
        for (const auto& [id, amount] : entries) {
            kitchen.Table().Add(&world.Ingredient(id), amount);
        }
        kitchen.FixedStep();
    }

    CookWorld world;
    std::unique_ptr<KitchenUI> ui = std::make_unique<KitchenUI>();
    std::unique_ptr<CookCompleteUI> complete = std::make_unique<CookCompleteUI>();
    // Takes the two UI objects declared above it, so it must come after them; destruction runs in
    // reverse, and the kitchen goes before the objects it uses.
    Kitchen kitchen{*ui, complete.get(), nullptr};
};

// The match has to be exact: an extra ingredient, a surplus unit or a missing one each leave the
// button dark. It stays visible throughout, and only its state and text tell the cases apart.
TEST_F(KitchenTest, TheStartButtonLightsForExactlyOneRecipeAndNothingElse) {
    const struct {
        const char* what;
        std::initializer_list<std::pair<const char*, int>> table;
        bool lit;
    } cases[] = {
        {"exact", {{"Eggs", 2}, {"Milk", 1}}, true},
        {"one butter too many", {{"Eggs", 2}, {"Milk", 1}, {"Butter", 1}}, false},
        {"amount differs", {{"Eggs", 3}, {"Milk", 1}}, false},
        {"partial", {{"Eggs", 2}}, false},
        {"empty", {}, false},
        {"the second recipe", {{"Butter", 1}, {"Eggs", 2}}, true},
    };
    for (const auto& c : cases) {
        PutOnTable(c.table);
        EXPECT_TRUE(ui->startCookButton->IsActiveSelf()) << c.what;
        EXPECT_EQ(ui->startCookButton->Interactable(), c.lit) << c.what;
        EXPECT_EQ(ui->startCookText->Text(), c.lit ? KitchenUI::StartText : KitchenUI::PutCorrectText) << c.what;
    }
}

TEST_F(KitchenTest, MovingTakesOneUnitEachWayAndReports) {
    const IngredientSO* eggs = &world.Ingredient("Eggs");
    kitchen.Fridge().Add(eggs, 2);
    int changes = 0;
    auto sub = kitchen.OnChangeIgredients.Subscribe([&] { ++changes; });
    // The entry says 2, but a move takes one unit, leaving 1 in the fridge and 1 on the table.
    kitchen.TryMoveFromFridge({2, eggs});
    EXPECT_EQ(kitchen.Fridge().GetAmount(eggs), 1);
    EXPECT_EQ(kitchen.Table().GetAmount(eggs), 1);
    kitchen.TryMoveFromTable({1, eggs});
    EXPECT_EQ(kitchen.Fridge().GetAmount(eggs), 2);
    EXPECT_TRUE(kitchen.Table().IsEmpty());
    // Each move touches two inventories but is reported once, so two moves make two reports.
    EXPECT_EQ(changes, 2);
    // The fridge's own list item routes the tap while the kitchen is open.
    ASSERT_NE(kitchen.Fridge().FindUI(eggs), nullptr);
    kitchen.Fridge().FindUI(eggs)->clickButton->onClick.Raise();
    EXPECT_EQ(kitchen.Table().GetAmount(eggs), 1);
    kitchen.Hide();
    // Opening and closing once more would expose a tap subscription that piled up on reopening and
    // outlived the last Hide.
    kitchen.Show();
    kitchen.Hide();
    kitchen.Fridge().FindUI(eggs)->clickButton->onClick.Raise();
    EXPECT_EQ(kitchen.Table().GetAmount(eggs), 1);  // closed: taps go nowhere
}

TEST_F(KitchenTest, StartingEmptiesTheTableAndTheMealIsAnnouncedOnlyForARecipe) {
    PutOnTable({{"Eggs", 2}, {"Milk", 1}});
    std::vector<std::string> started, cooked;
    // A start can carry a null recipe, recorded here as "none"; the completion handler below can
    // read its recipe directly because that event is raised for a real recipe only.
    auto s1 = kitchen.OnStartCook.Subscribe([&](const RecipeSO* r) { started.push_back(r ? r->saveId : "none"); });
    auto s2 = kitchen.OnCookComplete.Subscribe([&](const RecipeSO* r) { cooked.push_back(r->saveId); });
    kitchen.StartCook();
    // The ingredients are spent when the cook starts, not when it finishes.
    EXPECT_TRUE(kitchen.Table().IsEmpty());
    EXPECT_TRUE(kitchen.Oven().IsCooking());
    kitchen.FixedStep();
    EXPECT_FALSE(ui->startCookButton->IsActiveSelf());  // not shown while the oven is busy
    kitchen.Oven().FinishCook();
    EXPECT_EQ(cooked, std::vector<std::string>{"1. Omelette"});
    kitchen.FixedStep();
    EXPECT_FALSE(ui->startCookButton->IsActiveSelf());  // nor while a meal waits
    kitchen.Oven().CollectMeal();
    kitchen.FixedStep();
    EXPECT_TRUE(ui->startCookButton->IsActiveSelf());

    // A start without a recipe still cooks; the ingredients are gone and no meal is announced.
    ScopedLogCapture log;
    // Butter and milk match neither recipe, so the button would be dark; calling StartCook
    // directly gets past it.
    PutOnTable({{"Butter", 1}, {"Milk", 1}});
    kitchen.StartCook();
    EXPECT_TRUE(kitchen.Table().IsEmpty());
    kitchen.Oven().FinishCook();
    // Still just the omelette from the first half, so the second cook added no announcement.
    EXPECT_EQ(cooked.size(), 1u);
    EXPECT_TRUE(log.Contains(Kitchen::NullMealMessage));
    EXPECT_EQ(started, (std::vector<std::string>{"1. Omelette", "none"}));
    kitchen.Oven().CollectMeal();
    // Collecting a cook without a recipe still opens the popup, with the failure text and with the
    // name and bonus hidden.
    EXPECT_TRUE(complete->IsOpen());
    EXPECT_EQ(complete->label->Text(), CookCompleteUI::WrongText);
    EXPECT_FALSE(complete->recipeName->IsActiveSelf());
    EXPECT_FALSE(complete->powerupsPanel->IsActiveSelf());
    EXPECT_TRUE(log.Contains(CookCompleteUI::NullRecipeMessage));
}

TEST_F(KitchenTest, TheMealPopupCountsExpPerIngredientEntryAndDrawsItsBonus) {
    RecipeSO three;
    three.naming = "3. Trio";
    three.ingredients = {
        {5, &world.Ingredient("Eggs")}, {1, &world.Ingredient("Milk")}, {2, &world.Ingredient("Butter")}};
    // The EXP line states what the pass credited (150 during a x2 boost) and is left out when
    // nothing was: no pass, or a season that has ended.
    CookCompleteUI::creditedExp = [] { return 150; };
    complete->Display(&three, {{PUType::Undo, 0}, {PUType::Hint, 0}, {PUType::Shuffle, 0}});
    EXPECT_EQ(complete->battlePassExpReward->Text(), "You get +150 EXP from 3 ingredients meal!");
    EXPECT_TRUE(complete->battlePassExpReward->IsActiveSelf());
    CookCompleteUI::creditedExp = [] { return 0; };
    complete->Display(&three, {});
    EXPECT_FALSE(complete->battlePassExpReward->IsActiveSelf());
    CookCompleteUI::creditedExp = nullptr;
    complete->Display(&three, {{PUType::Undo, 0}, {PUType::Hint, 0}, {PUType::Shuffle, 0}});
    EXPECT_FALSE(complete->battlePassExpReward->IsActiveSelf());
    EXPECT_EQ(complete->recipeName->Text(), "3. Trio");
    EXPECT_LE(complete->LastGranted(), complete->maxPowerupRewards - 1);

    // Slots whose largest draw is 1 can only draw 0: nothing is ever granted, every slot hidden.
    for (PowerupData& slot : complete->powerups) {
        slot.amount = 1;
    }
    for (int run = 0; run < 20; ++run) {
        complete->Display(&three, {{PUType::Undo, 1}, {PUType::Shuffle, 1}, {PUType::Hint, 1}});
        EXPECT_EQ(complete->LastGranted(), 0);
        for (const PowerupData& slot : complete->powerups) {
            EXPECT_FALSE(slot.container->IsActiveSelf());
        }
    }
}

TEST(FoxBlinkTest, EyesCloseForTheDurationOnceEveryInterval) {
    UIElement eyes("Eyes");
    FoxBlink blink(&eyes);
    blink.blinkInterval = 1.0f;
    blink.blinkDuration = 0.1f;
    int shown = 0;
    bool was = false;
    for (int step = 0; step < 250; ++step) {  // 5 s of 0.02 s steps, after a first 3.2 s wait
        blink.FixedStep(0.02f);
        // Counts only the change from hidden to shown; a blink of 0.1 s spans several 0.02 s steps
        // and must count once.
        if (eyes.IsActiveSelf() && !was) {
            ++shown;
        }
        was = eyes.IsActiveSelf();
    }
    // After 3.2 s the eyes stay shown for 0.1 s and hidden for 1 s, giving 4.3 s; the next blink,
    // at 5.4 s, lies past the end of the run.
    EXPECT_EQ(shown, 2);  // at 3.2 s and 4.3 s
    EXPECT_FALSE(blink.IsBlinking());
}

}  // namespace
}  // namespace simmer::test
