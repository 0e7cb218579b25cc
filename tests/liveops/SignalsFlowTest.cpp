// Badges in the whole game on the harness: the daily button and the day cells follow the
// calendar across days, the kitchen tab follows the fridge and the oven, the league, pass and goals
// tabs their rewards, and the wheel button waits for a rewarded ad.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameModules/BattlePass/BattlePassRoot.h"
#include "GameModules/CookingSystem/Cook.h"
#include "GameModules/CookingSystem/CookAchievements/Achievements.h"
#include "GameModules/CookingSystem/CookKitchens/Kitchen.h"
#include "GameModules/CoreGame/MainMenuTabs.h"
#include "GameModules/DailyLogins/LiveOps.h"
#include "GameModules/FortuneWheels/FortuneWheelSave.h"
#include "GameModules/Leaderboards/Leaderboard.h"
#include "GameModules/Leaderboards/LeaderboardRoot.h"
#include "GameModules/Leaderboards/LeaderboardUI.h"
#include "GameModules/SignalsUI/SignalUI.h"
#include "GameModules/SignalsUI/SignalsModule.h"
#include "harness/GameHarness.h"
#include "platform/core/Services.h"
#include "platform/engine/Scene.h"
#include "platform/storage/IPreferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRoot.h"

namespace simmer {
namespace {

class SignalsFlow : public ::testing::Test {
protected:
    std::unique_ptr<GameHarness> harness;

    // The game as the binary runs it, with the simulated ad network.
    void Boot(const std::string& fillRate = "1") {
        GameHarness::Options options;
        options.settings = {{"showTutorial", "false"},         {"eulaAccepted", "true"},
                            {"adsSimFillRate", fillRate},      {"adsSimInitDelaySeconds", "0.1"},
                            {"adsSimLoadDelaySeconds", "0.2"}, {"adsSimDisplayFailureRate", "0"}};
        harness = std::make_unique<GameHarness>(std::move(options));
        ASSERT_TRUE(harness->Boot()) << harness->LastError();
        harness->Seconds(3.0);
    }
    void Restart() {
        ASSERT_TRUE(harness->Restart()) << harness->LastError();
        harness->Seconds(3.0);
    }
    void Tap(const std::string& name) {
        ASSERT_TRUE(harness->TapUI(name)) << name << ": " << harness->LastError();
        harness->Seconds(0.5);
    }
    // A missing badge fails the test.
    bool Lit(const std::string& name) {
        auto* badge = harness->App().UI().FindAs<SignalUI>(name);
        if (badge == nullptr) {
            ADD_FAILURE() << "no badge " << name;
            return false;
        }
        return badge->IsLit();
    }
    // Lit and on screen: the player sees it.
    bool Seen(const std::string& name) {
        auto* badge = harness->App().UI().FindAs<SignalUI>(name);
        return Lit(name) && badge->image->IsActiveInHierarchy();
    }
    LeaderboardRoot& League() {
        return *harness->App()
                    .World()
                    .Find("Game/" + std::string(LeaderboardRoot::ObjectName))
                    ->GetComponent<LeaderboardRoot>();
    }
    static std::string Shot(const char* name) {
        return (std::filesystem::path(SIMMER_TEST_BINARY_DIR) / (std::string("signals-") + name + ".png")).string();
    }
    Cook& Cooking() {
        return *harness->App().World().Find("Game/" + std::string(Cook::ObjectName))->GetComponent<Cook>();
    }
};

TEST_F(SignalsFlow, TheDailyButtonLightsForEachNewLoginAndGoesDarkOnceItIsCollected) {
    Boot();
    const std::string button(SignalsModule::DailyLoginBadgeName);
    EXPECT_TRUE(Seen(button)) << "the first login waits on the menu";
    Tap(std::string(LiveOps::DailyLoginButtonName));
    EXPECT_FALSE(Lit(SignalsModule::DayBadgeName(1))) << "a cell's first evaluation ever stays dark";
    Tap("DailyLoginDay1Collect");
    EXPECT_FALSE(Lit(button));
    EXPECT_FALSE(Lit(SignalsModule::DayBadgeName(1)));
    EXPECT_FALSE(Lit(SignalsModule::DayBadgeName(2)));

    // Later the same day nothing waits; the next day does, on the button and on its cell.
    harness->JumpClock(3 * 3600.0);
    Restart();
    EXPECT_FALSE(Lit(button));
    harness->JumpClock(24 * 3600.0);
    Restart();
    EXPECT_TRUE(Seen(button));
    Tap(std::string(LiveOps::DailyLoginButtonName));
    EXPECT_TRUE(Seen(SignalsModule::DayBadgeName(2)));
    EXPECT_TRUE(harness->Screenshot(Shot("day-cell")));
    EXPECT_FALSE(Lit(SignalsModule::DayBadgeName(1)));
    EXPECT_FALSE(Lit(SignalsModule::DayBadgeName(3)));
    Tap("DailyLoginDay2Collect");
    EXPECT_FALSE(Lit(SignalsModule::DayBadgeName(2)));
    EXPECT_FALSE(Lit(button));
}

TEST_F(SignalsFlow, TheKitchenTabLightsForARecipeInTheFridgeAndForAMealReadyInTheOven) {
    Boot();
    const std::string kitchenBadge(SignalsModule::KitchenBadgeName);
    ASSERT_FALSE(Lit(kitchenBadge));
    // Two eggs and a butter make fried eggs.
    Tap("MarketTab/Button");
    // The whole list runs past the first screen: pick each good from its own tab.
    Tap("Tab_Protein/Button");
    harness->Seconds(0.5);
    Tap("MarketItem_Egg/Click");
    Tap("MarketItem_Egg/Click");
    Tap("Tab_Other/Button");
    harness->Seconds(0.5);
    Tap("MarketItem_Butter/Click");
    Tap("BuyButton");
    Tap("HomeTab/Button");
    EXPECT_TRUE(Seen(kitchenBadge));
    EXPECT_TRUE(harness->Screenshot(Shot("menu")));

    Tap("KitchenTab/Button");
    Kitchen& kitchen = *Cooking().kitchen();
    ASSERT_TRUE(kitchen.IsOpen());
    Tap("FridgeItem_Egg/Click");
    Tap("FridgeItem_Egg/Click");
    Tap("FridgeItem_Butter/Click");
    EXPECT_FALSE(Lit(kitchenBadge)) << "the fridge no longer holds a recipe";
    Tap("StartCookButton");
    ASSERT_TRUE(kitchen.Oven().IsCooking());

    // Back after the cook time: the meal waits, and the tab says so before the kitchen is opened.
    harness->JumpClock(3 * 3600.0 + 60.0);
    Restart();
    ASSERT_TRUE(Cooking().kitchen()->Oven().IsCookCanBeCollected());
    EXPECT_TRUE(Seen(kitchenBadge));
    Tap("KitchenTab/Button");
    Tap("CollectButton");
    EXPECT_FALSE(Lit(kitchenBadge));
}

TEST_F(SignalsFlow, TheLeagueTabLightsWhileAStepRewardWaitsForItsCollectButton) {
    Boot();
    const std::string leagueBadge(SignalsModule::LeaderboardBadgeName);
    ASSERT_FALSE(Lit(leagueBadge));
    // Meals climb the table until the player passes the lowest opponent.
    const RecipeSO* meal = Cooking().Catalogue().recipes.Recipes().front().get();
    Leaderboard& board = *League().Board();
    for (int meals = 0; meals < 200 && board.Handler().Place() == 7; ++meals) {
        Cooking().kitchen()->OnCookComplete.Raise(meal);
    }
    harness->Seconds(0.5);
    ASSERT_TRUE(board.AnyRewardToCollect());
    EXPECT_TRUE(Seen(leagueBadge));
    EXPECT_TRUE(harness->Screenshot(Shot("league-tab")));
    Tap(std::string(LeaderboardRoot::TabName) + "/Button");
    Tap(std::string(LeaderboardUI::ObjectName) + "/Goal/Collect");
    EXPECT_FALSE(board.AnyRewardToCollect());
    EXPECT_FALSE(Lit(leagueBadge));
}

TEST_F(SignalsFlow, ThePassTabGoesDarkWithTheLastClaimAndLightsAgainWithANewTier) {
    Boot();
    harness->Seconds(1.5);  // the first season's setup
    const std::string passBadge(SignalsModule::BattlePassBadgeName);
    // Tier 0 waits on both tracks from the start.
    EXPECT_TRUE(Seen(passBadge));
    Tap(std::string(BattlePassRoot::TabName) + "/Button");
    Tap("FreeTier0/Claim");
    EXPECT_TRUE(Lit(passBadge)) << "the gold track still waits";
    Tap("GoldTier0/Claim");
    EXPECT_FALSE(Lit(passBadge));
    // Two meals of two ingredients reach the next tier.
    const RecipeSO* meal = Cooking().Catalogue().recipes.Recipes().front().get();
    Cooking().kitchen()->OnCookComplete.Raise(meal);
    harness->Frames(2);
    EXPECT_FALSE(Lit(passBadge));
    Cooking().kitchen()->OnCookComplete.Raise(meal);
    harness->Frames(2);
    EXPECT_TRUE(Lit(passBadge));
}

TEST_F(SignalsFlow, TheGoalsTabLightsForAReachedGoalUntilItsCoinsHaveLanded) {
    Boot();
    const std::string goalsBadge(SignalsModule::AchievementsBadgeName);
    const RecipeSO* meal = Cooking().Catalogue().recipes.Recipes().front().get();
    for (int meals = 0; meals < 100 && !Cooking().achievements()->HasNewAchievement(); ++meals) {
        EXPECT_FALSE(Lit(goalsBadge));
        Cooking().kitchen()->OnCookComplete.Raise(meal);
        harness->Frames(1);
    }
    ASSERT_TRUE(Cooking().achievements()->HasNewAchievement());
    harness->Seconds(0.5);
    EXPECT_TRUE(Seen(goalsBadge));
    EXPECT_TRUE(harness->Screenshot(Shot("goals-tab")));
    // The tab offers the reward; the badge waits for the coins to land.
    Tap(std::string(CoreGame::MainMenuTabs::AchievementsTabName) + "/Button");
    Tap("AchievementCollectButton");
    harness->Seconds(3.0);
    EXPECT_FALSE(Cooking().achievements()->HasNewAchievement());
    EXPECT_FALSE(Lit(goalsBadge));
}

TEST_F(SignalsFlow, TheWheelButtonWaitsForALoadedRewardedAd) {
    struct Case {
        const char* fillRate;
        bool lit;
    };
    for (const Case c : {Case{"0", false}, Case{"1", true}}) {
        Boot(c.fillRate);
        ASSERT_GT(harness->Services().prefs->GetInt(FortuneWheelSave::TurnsKey, 0), 0);
        harness->Seconds(10.0);
        EXPECT_EQ(Seen(std::string(SignalsModule::FortuneWheelBadgeName)), c.lit) << "fill rate " << c.fillRate;
        harness->Shutdown();
    }
}

}  // namespace
}  // namespace simmer
