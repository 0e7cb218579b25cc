// The cooking goals in the whole game: buy a recipe from the book, cook it in the kitchen's oven,
// see the goal reached on the achievements tab, collect its coins, and find everything kept after
// a restart on the same data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "CookGame.h"
#include "GameModules/CookingSystem/CookAchievements/AchievementRewardUI.h"
#include "GameModules/CookingSystem/CookAchievements/Achievements.h"
#include "GameModules/CookingSystem/CookAchievements/AchievementsPageUI.h"
#include "GameModules/CookingSystem/CookAchievements/CurrentAchievementUI.h"
#include "GameModules/CookingSystem/CookGallery/Gallery.h"
#include "GameModules/CookingSystem/CookGallery/GalleryUI.h"
#include "GameModules/CookingSystem/CookKitchens/Kitchen.h"
#include "GameModules/CookingSystem/CookMarkets/Market.h"
#include "GameModules/CookingSystem/CookMarkets/MarketUI.h"
#include "GameModules/CookingSystem/CookRecipeBook/PaperUI.h"
#include "GameModules/CookingSystem/CookRecipeBook/RecipeBookUI.h"
#include "GameModules/CookingSystem/CookRecipeBook/RecipeUI.h"
#include "GameModules/CoreGame/Tabs/TabsPanelController.h"
#include "MobileTools/SDK/Analytics.h"
#include "harness/OutboxText.h"
#include "platform/services/analytics/AnalyticsOutbox.h"
#include "platform/storage/IPreferences.h"
#include "platform/ui/Label.h"
#include "shell/currencies/CurrenciesController.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

// Drives the whole game through named button taps and then checks the result in several places:
// the live widgets, the stored preferences, the captured log and the analytics outbox. The fixture
// boots a new game before each test, and CookFriedEggs supplies the finished meal that every test
// but the last starts from. That helper ends outside the kitchen, so a test can go straight on to
// the achievements tab. Tests that check persistence take coins or stored strings first, call
// Restart on the same game object, and compare afterwards.
class AchievementsFlowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Boot()) << game.LastError(); }

    // A fatal assertion in a helper returns from that helper only, so the calling test carries on
    // after a failed tap. When a run reports several failures, the first is the one to read.
    void Tap(const std::string& name) { ASSERT_TRUE(game.Tap(name)) << name << ": " << game.LastError(); }
    // Looked up through Root() on every call instead of being kept, so the same helper also serves
    // after Restart.
    Achievements& Goals() { return *game.Root().achievements(); }
    AchievementsPageUI& Page() { return *game.Root().achievementsPage(); }
    int Coins() const { return CurrenciesController::Get(CurrencyType::Coins); }
    // The default of 0 makes a flag that was never written read the same as one that was cleared.
    int Flag() { return game.harness->Services().prefs->GetInt(AchievementsFile::HasNewKey, 0); }
    std::string Stored(std::string_view key) { return game.harness->Services().prefs->GetString(key, ""); }

    // Fried Eggs bought from its page of the book, placed on the table and cooked to the end.
    void CookFriedEggs() {
        Tap("KitchenTab/Button");
        game.harness->Seconds(0.5);
        Tap("OpenRecipeBookButton");
        game.harness->Seconds(0.5);
        Tap("BookBuyRightButton");
        game.harness->Seconds(0.5);
        // BuyButton belongs to the market, so the book's buy button must have opened it before the
        // next tap.
        ASSERT_TRUE(game.Root().market()->UI().IsOpen());
        Tap("BuyButton");
        game.harness->Seconds(0.5);
        // One tap adds one piece: two eggs and one butter make up the basket for this recipe.
        Tap("FridgeItem_Egg/Click");
        Tap("FridgeItem_Egg/Click");
        Tap("FridgeItem_Butter/Click");
        game.harness->Seconds(0.5);
        Tap("StartCookButton");
        ASSERT_TRUE(game.Root().kitchen()->Oven().IsCooking());
        // Moves the clock 10800 seconds ahead instead of playing the cooking time through. The
        // half second that follows gives the oven time to notice, and IsComplete confirms that the
        // jump was long enough.
        game.harness->JumpClock(3 * 3600.0);
        game.harness->Seconds(0.5);
        ASSERT_TRUE(game.Root().kitchen()->Oven().IsComplete());
        Tap("CollectButton");
        game.harness->Seconds(0.5);
        Tap("CookComplete/Card/Close");
        game.harness->Seconds(0.5);
        Tap("ExitKitchenButton");
        game.harness->Seconds(0.5);
    }

    test::CookGame game;
};

TEST_F(AchievementsFlowTest, AMealCookedInTheOvenReachesTheFirstGoalAndItsCoinsArePaidOnce) {
    EXPECT_EQ(Page().current->cookLabel->Text(), "0 meals / 1 meals");
    CookFriedEggs();
    // The index moves on when the goal is reached, not when its reward is collected. Until then
    // the flag of 1 marks the reward as still owed.
    EXPECT_EQ(Goals().File().currentAchievement, 1);
    EXPECT_EQ(Flag(), 1);
    EXPECT_EQ(Page().current->nameLabel->Text(), "Kitchen Helper");
    // Progress restarts for each goal: the meal that met the first one does not count towards the
    // two needed here, while the page's total below still shows 1.
    EXPECT_EQ(Page().current->cookLabel->Text(), "0 meals / 2 meals");
    EXPECT_EQ(Page().mealsValue->Text(), "1");
    EXPECT_EQ(Page().goalsValue->Text(), "1/12");
    EXPECT_EQ(Page().recipesValue->Text(), "1/14");

    // Taken after the shopping and cooking, so the reward is the only change the later comparisons
    // can see.
    const int coins = Coins();
    Tap("AchievementsTab/Button");
    game.harness->Seconds(0.5);
    AchievementRewardUI& reward = Goals().RewardUI();
    ASSERT_TRUE(reward.IsOpen());
    EXPECT_EQ(reward.reachedName->Text(), "First Bite");
    EXPECT_EQ(reward.reachedCookLabel->Text(), "Meals cooked: 1/1");
    EXPECT_EQ(reward.nextCookLabel->Text(), "Meals cooked: 0/2");
    EXPECT_EQ(reward.goldLabel->Text(), "100");
    // The popup takes the screen: the bar waits under it.
    EXPECT_FALSE(CoreGame::Tabs::TabsPanelController::instance->IsShown());

    Tap("AchievementCollectButton");
    EXPECT_EQ(Coins(), coins);  // the coins are still flying
    game.harness->Seconds(2.0);
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_EQ(Flag(), 0);
    EXPECT_TRUE(CoreGame::Tabs::TabsPanelController::instance->IsShown());

    // The gallery card and the book page of the dish.
    Tap("GalleryButton");
    game.harness->Seconds(0.5);
    const RecipeUI* card = game.Root().gallery()->ui->Cards()[0];
    EXPECT_FALSE(card->IsLocked());
    EXPECT_EQ(card->cookedTimes->Text(), "1/2");
    EXPECT_TRUE(game.Root().gallery()->ui->Cards()[1]->IsLocked());
    EXPECT_TRUE(game.Root().bookUI()->paperUIs[0]->recipeUI->completeMark->IsActiveSelf());

    // The raw strings are compared after the restart, so loading must neither lose anything nor
    // write the data back in a different form.
    const std::string achievements = Stored(AchievementsFile::Key);
    const std::string gallery = Stored(GalleryFile::Key);
    const std::string book = Stored(RecipeBookFile::Key);
    ASSERT_TRUE(game.Restart()) << game.LastError();
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_EQ(Flag(), 0);
    EXPECT_EQ(Stored(AchievementsFile::Key), achievements);
    EXPECT_EQ(Stored(GalleryFile::Key), gallery);
    EXPECT_EQ(Stored(RecipeBookFile::Key), book);
    EXPECT_EQ(Goals().File().currentAchievement, 1);
    EXPECT_EQ(Page().current->cookLabel->Text(), "0 meals / 2 meals");
    EXPECT_EQ(game.Root().gallery()->Find("1. Fried Eggs")->cookedTimes, 1);
    // With the flag at 0, opening the tab again must not bring the popup back or pay a second
    // time.
    Tap("AchievementsTab/Button");
    game.harness->Seconds(0.5);
    EXPECT_FALSE(Goals().RewardUI().IsOpen());
    EXPECT_EQ(Coins(), coins + 100);
}

TEST_F(AchievementsFlowTest, AReachedGoalAndTheNextDaysLoginReachAdjust) {
    // Opened before the cooking and kept across the restart, so one capture holds both the unlock
    // and the login lines.
    ScopedLogCapture log;
    CookFriedEggs();
    // The unlock announces the goal that has become current.
    EXPECT_EQ(log.Count("ADJUST: achivement unlocked - Kitchen Helper"), 1);
    // The next day's login is counted as the live-ops modules start again.
    game.harness->JumpClock(24 * 3600.0);
    ASSERT_TRUE(game.Restart()) << game.LastError();
    EXPECT_EQ(log.Count("ADJUST: daily logged - 2"), 1);
    // Read after the restart, yet it must still contain the unlock token sent before it, so the
    // outbox has to outlive the first run.
    const std::string outbox = OutboxText(*game.harness);
    EXPECT_NE(outbox.find("ach02x"), std::string::npos) << "the second goal's token";
    EXPECT_NE(outbox.find("dlog03"), std::string::npos) << "the token of login count 2";
}

TEST_F(AchievementsFlowTest, TheKitchenSendsItsAdjustEventsForEveryShippedMealAndIngredient) {
    // The shipped token tables cover the whole catalogue, so no meal or purchase goes unreported.
    ASSERT_NE(Analytics::instance, nullptr);
    const AdjustTokens& tokens = Analytics::instance->Tokens();
    for (const auto& recipe : game.Root().Catalogue().recipes.Recipes()) {
        EXPECT_EQ(tokens.mealTokens.count(recipe->saveId), 1u) << recipe->saveId;
    }
    for (const auto& ingredient : game.Root().Catalogue().ingredients.ingredients()) {
        EXPECT_EQ(tokens.ingredientTokens.count(ingredient->saveId), 1u) << ingredient->saveId;
    }
    // An empty token would turn the search below into a search for two adjacent quotes, which
    // could match unrelated lines.
    EXPECT_FALSE(tokens.cookStarted.empty());
    EXPECT_FALSE(tokens.mealCooked.empty());

    CookFriedEggs();
    std::istringstream file(OutboxText(*game.harness));
    std::vector<std::string> adjust;
    for (std::string line; std::getline(file, line);) {
        for (const std::string& token : {tokens.cookStarted, tokens.mealCooked, tokens.mealTokens.at("1. Fried Eggs"),
                                         tokens.ingredientTokens.at("Egg"), tokens.ingredientTokens.at("Butter")}) {
            // The quotes force a match on the whole token, so a longer token that merely contains
            // this one is not counted.
            if (line.find("\"" + token + "\"") != std::string::npos) {
                adjust.push_back(token);
            }
        }
    }
    // The basket in the recipe's order (one row per kind), the start, then the meal.
    EXPECT_EQ(adjust, (std::vector<std::string>{"ig0001", "ig0018", "ckstr1", "ckmea1", "ml0001"}));
}

TEST_F(AchievementsFlowTest, ARewardCollectedAsTheGameClosesIsStillOwedAfterARestart) {
    CookFriedEggs();
    const int coins = Coins();
    Tap("AchievementsTab/Button");
    game.harness->Seconds(0.5);
    Tap("AchievementCollectButton");
    // Closed while the coins fly.
    ASSERT_TRUE(game.Restart()) << game.LastError();
    // Nothing is paid at the moment of the tap, so closing early leaves the balance unchanged and
    // the flag at 1, which lets the popup open again.
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Flag(), 1);
    Tap("AchievementsTab/Button");
    game.harness->Seconds(0.5);
    ASSERT_TRUE(Goals().RewardUI().IsOpen());
    Tap("AchievementCollectButton");
    // A second collect while the coins fly grants nothing more.
    Goals().Collected();
    game.harness->Seconds(2.0);
    // One reward of 100, not 200, despite the button tap and the direct call.
    EXPECT_EQ(Coins(), coins + 100);
}

TEST_F(AchievementsFlowTest, ACookThatMatchesNoRecipeChangesNoGoalCardOrPage) {
    ScopedLogCapture log;
    const std::string achievements = Stored(AchievementsFile::Key);
    const std::string gallery = Stored(GalleryFile::Key);
    const std::string book = Stored(RecipeBookFile::Key);
    IngredientSaveData wrong;
    wrong.ingredientSO = game.Root().Catalogue().ingredients.Find("Egg");
    wrong.ingredientID = "Egg";
    // Seven eggs and no butter, passed straight to CookComplete without going through the market
    // or the oven.
    wrong.amount = 7;
    game.Root().kitchen()->CookComplete({wrong});
    // Shows that the rejection path really ran; without it, the unchanged strings below could
    // simply mean that nothing happened.
    EXPECT_TRUE(log.Contains(std::string(Kitchen::NullMealMessage)));
    EXPECT_EQ(Stored(AchievementsFile::Key), achievements);
    EXPECT_EQ(Stored(GalleryFile::Key), gallery);
    EXPECT_EQ(Stored(RecipeBookFile::Key), book);
    EXPECT_EQ(Flag(), 0);
}

}  // namespace
}  // namespace simmer
