// The weekly league in the whole game on the harness: the 🏆 tab opens the table of seven with
// the player's row, cooked meals climb it and pay the step reward from the collect button, and an
// unpaid league result is offered over the table once and paid once.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "GameModules/CookingSystem/Cook.h"
#include "GameModules/CookingSystem/CookKitchens/Kitchen.h"
#include "GameModules/CookingSystem/CookingModule.h"
#include "GameModules/CoreGame/CoreGameModule.h"
#include "GameModules/CoreGame/MainMenuTabs.h"
#include "GameModules/CoreGame/Tabs/TabsPanelController.h"
#include "GameModules/Leaderboards/Leaderboard.h"
#include "GameModules/Leaderboards/LeaderboardFinishUI.h"
#include "GameModules/Leaderboards/LeaderboardPlayer.h"
#include "GameModules/Leaderboards/LeaderboardRoot.h"
#include "GameModules/Leaderboards/LeaderboardSO.h"
#include "GameModules/Leaderboards/LeaderboardUI.h"
#include "harness/GameHarness.h"
#include "platform/core/Services.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "save/PreferenceRecord.h"
#include "shell/currencies/CurrenciesController.h"
#include "shell/flow/SimmerGame.h"

namespace simmer {
namespace {

// Boots the game on the harness with only the cooking, core game and leaderboard modules, and
// reaches its objects through the scene. The accessors look everything up anew on each call, so
// they still work after a restart has replaced the world.
class LeaderboardFlow : public ::testing::Test {
protected:
    std::unique_ptr<GameHarness> harness;

    void SetUp() override {
        GameHarness::Options options;
        // The options are built inside the lambda because they are moved into the game; each call
        // therefore starts from a fresh set.
        options.game = [] {
            SimmerGameOptions game;
            // The tutorial is switched off so that the tests can go straight to the tabs.
            game.data.showTutorial = false;
            game.startGameModules = [](Application& app, GameScene& scene) {
                StartCooking(app, scene);
                StartCoreGame(app, scene);
                StartLeaderboard(app, scene);
            };
            return MakeSimmerGame(std::move(game));
        };
        harness = std::make_unique<GameHarness>(std::move(options));
        ASSERT_TRUE(harness->Boot()) << harness->LastError();
        // The league's objects are not expected right after boot, so the harness runs 2.6 seconds
        // before the asserts check that the root, its board and its tab exist.
        harness->Seconds(2.6);
        ASSERT_TRUE(Root().IsStarted());
        ASSERT_NE(Root().Board(), nullptr);
        ASSERT_NE(Root().LeagueTab(), nullptr);
    }

    LeaderboardRoot& Root() {
        GameObject* object = harness->App().World().Find("Game/" + std::string(LeaderboardRoot::ObjectName));
        EXPECT_NE(object, nullptr);
        return *object->GetComponent<LeaderboardRoot>();
    }
    Cook& Cooking() { return *harness->App().World().Find("Game/Cook")->GetComponent<Cook>(); }
    LeaderboardUI& Table() { return *Root().Popup(); }
    CoreGame::Tabs::TabsPanelController& Bar() { return *CoreGame::Tabs::TabsPanelController::instance; }
    void Tap(const std::string& name) {
        // A failed assert in a helper leaves only the helper, so the test itself carries on and
        // reports its own checks too.
        ASSERT_TRUE(harness->TapUI(name)) << name << ": " << harness->LastError();
        // Lets half a second of the game pass, so that callers can check what the tap opened or
        // closed straight away.
        harness->Seconds(0.5);
    }
    void OpenTab() { Tap(std::string(LeaderboardRoot::TabName) + "/Button"); }
    // Raises the kitchen's completion event with the first recipe in the catalogue instead of
    // playing through the cooking, so one call counts as one finished meal.
    void CookMeal() {
        const RecipeSO* recipe = Cooking().Catalogue().recipes.Recipes().front().get();
        Cooking().kitchen()->OnCookComplete.Raise(recipe);
    }
    // Skips inactive rows, so the result is null when the player is not on the visible table. The
    // pointer leads into the table's own rows and is fetched again for each check.
    const LeaderboardUI::RowUI* PlayerRow() {
        for (const LeaderboardUI::RowUI& row : Table().Rows()) {
            if (row.frame->IsActiveSelf() && row.isPlayer) {
                return &row;
            }
        }
        return nullptr;
    }
    int Coins() const { return CurrenciesController::Get(CurrencyType::Coins); }
    // For example, "table" becomes leaderboard-table.png in the test's binary directory.
    std::string Shot(const char* name) {
        return (std::filesystem::path(SIMMER_TEST_BINARY_DIR) / (std::string("leaderboard-") + name + ".png")).string();
    }
};

TEST_F(LeaderboardFlow, TheTabOpensSevenRowsWithThePlayersAndClosingGoesHome) {
    EXPECT_FALSE(Table().IsVisible());
    OpenTab();
    ASSERT_TRUE(Table().IsVisible());
    EXPECT_TRUE(harness->Screenshot(Shot("table")));

    EXPECT_EQ(Table().VisibleRows(), LeaderboardSO::BoardSize);
    int players = 0;
    for (std::size_t i = 0; i < Table().Rows().size(); ++i) {
        const LeaderboardUI::RowUI& row = Table().Rows()[i];
        // Rows come in order of place, so index 0 shows 1, and only the indexes 0 to 2 carry a
        // medal.
        EXPECT_EQ(row.position->Text(), std::to_string(i + 1));
        EXPECT_EQ(row.medal->IsActiveSelf(), i < 3) << i;
        // Counted over all rows, to catch a player who is missing as well as one who is listed
        // twice.
        players += row.isPlayer ? 1 : 0;
    }
    EXPECT_EQ(players, 1);
    EXPECT_EQ(Table().Rows()[0].medal->emoji, "🥇");
    EXPECT_EQ(Table().Rows()[2].medal->emoji, "🥉");
    // A fresh board: nothing cooked, the player last, the first goal open.
    ASSERT_NE(PlayerRow(), nullptr);
    EXPECT_EQ(PlayerRow()->name->Text(), Leaderboard::PlayerName);
    EXPECT_EQ(PlayerRow()->position->Text(), "7");
    // The line break and the space at the end belong to the expected title.
    EXPECT_EQ(Table().Title().Text(), "League #4\nBronze League ");
    EXPECT_EQ(Table().GoalLabel().Text(), Leaderboard::GoalOpenLabel);
    // The goal is one place above the player's own: from 7 it asks for 6.
    EXPECT_EQ(Table().GoalText().Text(), "Reach position #6");
    EXPECT_FALSE(Table().Collect().IsActiveSelf());

    Tap(std::string(LeaderboardUI::ObjectName) + "/Close");
    EXPECT_FALSE(Table().IsVisible());
    // Closing the table has to move the tab bar as well, or the league tab would stay selected
    // with nothing open.
    EXPECT_EQ(Bar().LastOpened(), Bar().FindTab(CoreGame::MainMenuTabs::HomeTabName));
}

TEST_F(LeaderboardFlow, CookedMealsClimbTheTableAndTheCollectButtonPaysTheStepOnce) {
    OpenTab();
    // Taken before any meal, so the sums below also show that climbing alone pays no coins.
    const int coins = Coins();
    // Meals until the player passes the lowest opponent.
    for (int meals = 0; meals < 200 && Root().Board()->Handler().Place() == 7; ++meals) {
        CookMeal();
    }
    // Gives the open table two frames to show the new score and place before the labels are read.
    harness->Frames(2);
    ASSERT_EQ(Root().Board()->Handler().Place(), 6);
    EXPECT_EQ(PlayerRow()->score->Text(), std::to_string(Root().Player()->Score()));
    EXPECT_EQ(PlayerRow()->position->Text(), "6");
    EXPECT_EQ(Table().GoalLabel().Text(), Leaderboard::GoalReachedLabel);
    ASSERT_TRUE(Table().Collect().IsActiveSelf());
    EXPECT_FALSE(Table().NotAvailable().IsActiveSelf());
    EXPECT_TRUE(harness->Screenshot(Shot("goal-reached")));

    // The first step pays the first authored amount, whatever the place reached.
    const int stepCoins = Root().Board()->View().goalCoins;
    EXPECT_EQ(stepCoins, 10);
    Tap(std::string(LeaderboardUI::ObjectName) + "/Goal/Collect");
    EXPECT_EQ(Coins(), coins + stepCoins);
    // The saved count of collected steps is what moves the goal from #6 on to #5.
    EXPECT_EQ(Root().Board()->File().collectedRewards, 1);
    EXPECT_FALSE(Table().Collect().IsActiveSelf());
    EXPECT_EQ(Table().GoalText().Text(), "Reach position #5");
    // The button is gone; a second tap finds nothing to pay.
    harness->TapUI(std::string(LeaderboardUI::ObjectName) + "/Goal/Collect");
    harness->Frames(2);
    EXPECT_EQ(Coins(), coins + stepCoins);
}

TEST_F(LeaderboardFlow, AnUnpaidLeagueResultIsOfferedOverTheTableAndPaidOnce) {
    // Starts from the file the running game has saved and adds one finished league to it, so the
    // rest of the board stays as it was.
    LeaderboardFile file = PreferenceRecord::Load<LeaderboardFile>(Leaderboard::SaveKey);
    LeadearboardAchievements record;
    // The league's icon differs from the silver place on purpose: the popup must show the medal of
    // the place, so the check below expects the silver one.
    record.leagueIcon = "🥉";
    record.leagueName = "Bronze League";
    record.leagueNumber = 4;
    record.place = LeadearBoardPlace::Silver;
    record.placeNumber = 2;
    record.coinReward = 250;
    file.achievements.push_back(record);
    // One ended league with none collected yet marks one result as unpaid.
    file.endedLeagues = 1;
    file.completeLeagues = 1;
    PreferenceRecord::Save(Leaderboard::SaveKey, file, true);
    // The edited save only counts once the game loads it again, so it is written first and the
    // game restarted after.
    ASSERT_TRUE(harness->Restart()) << harness->LastError();
    harness->Seconds(2.6);
    ASSERT_NE(Root().Board(), nullptr);
    ASSERT_NE(Root().LeagueTab(), nullptr);
    // Read after the restart, as the starting point for both payment checks.
    const int coins = Coins();

    OpenTab();
    // Fetched after the restart, so it refers to the popup of the new world; nothing below
    // restarts the game again.
    LeaderboardFinishUI& finish = *Root().FinishPopup();
    ASSERT_TRUE(finish.IsVisible());
    // The result lies over the table and does not replace it, so both are visible until it is
    // collected.
    EXPECT_TRUE(Table().IsVisible());
    EXPECT_EQ(finish.Title().Text(), "League #4\nBronze League ");
    EXPECT_TRUE(finish.Medal().IsActiveSelf());
    EXPECT_EQ(finish.Medal().emoji, "🥈");
    EXPECT_EQ(finish.Placed().Text(), "Your placed: <color=green>2");
    EXPECT_TRUE(harness->Screenshot(Shot("finish")));

    Tap(std::string(LeaderboardFinishUI::ObjectName) + "/Collect");
    EXPECT_FALSE(finish.IsVisible());
    EXPECT_TRUE(Table().IsVisible());
    EXPECT_EQ(Coins(), coins + 250);
    // This count has now caught up with the ended leagues, which is why opening the table again
    // offers nothing.
    EXPECT_EQ(Root().Board()->File().collectedLeagues, 1);

    // Shown again, the table offers nothing more.
    Tap(std::string(LeaderboardUI::ObjectName) + "/Close");
    OpenTab();
    EXPECT_FALSE(finish.IsVisible());
    EXPECT_EQ(Coins(), coins + 250);
}

}  // namespace
}  // namespace simmer
