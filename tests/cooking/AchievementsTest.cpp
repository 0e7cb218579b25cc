// The goal ladder's counting: which goal is current, when one is reached, the reward offered once
// and paid once, the end of the ladder, and what a stored ladder keeps across a restart.
#include <gtest/gtest.h>

#include <memory>

#include "GameModules/CookingSystem/CookAchievements/AchievementRewardUI.h"
#include "GameModules/CookingSystem/CookAchievements/AchievementUI.h"
#include "GameModules/CookingSystem/CookAchievements/Achievements.h"
#include "GameModules/CookingSystem/CookAchievements/AchievementsListUI.h"
#include "GameModules/CookingSystem/CookAchievements/CurrentAchievementUI.h"
#include "cooking/CookFixture.h"
#include "platform/ui/Label.h"
#include "save/PreferenceRecord.h"
#include "utilities/Log.h"

namespace simmer::test {
namespace {

// The two goals need 3 and 5 meals, so the ladder is done after 8 meals in all, and each collected
// reward is worth 100 coins.
constexpr const char* TwoGoals = R"({"goldReward":100,"list":[
  {"nameLabel":"Starter","adjustToken":"tok001","icon":"🥄","requireCooks":3},
  {"nameLabel":"Regular","adjustToken":"tok002","icon":"🍳","requireCooks":5}]})";

// One run of the ladder on the world's preferences: a restart is a new Ladder on the same world.
struct Ladder {
    // The database is loaded first because the number of list slots comes from it. The
    // subscriptions come after Init, so the two counters record only what meals and collecting set
    // off, not anything raised at the start. The load is checked with EXPECT because a constructor
    // cannot use ASSERT.
    explicit Ladder(const char* authored = TwoGoals) {
        std::string error;
        EXPECT_TRUE(database.LoadText(authored, error)) << error;
        list = std::make_unique<AchievementsListUI>(database.list.size());
        achievements = std::make_unique<Achievements>(database, current, *list, reward, nullptr);
        achievements->Init(nullptr);
        unlocks = achievements->OnUnlock.Subscribe(
            [this](const AchievementsData& goal) { unlocked.push_back(goal.nameLabel); });
        collects = achievements->OnCollected.Subscribe([this] { ++collected; });
    }
    // Meals arrive one call at a time, so a count larger than the current goal's remainder runs on
    // into the next goal: Cook(4) fills the goal of 3 and leaves 1 on the goal of 5.
    void Cook(int meals) {
        for (int i = 0; i < meals; ++i) {
            achievements->KitchenComplete(&meal);
        }
    }
    const AchievementsFile& File() const { return achievements->File(); }

    // The order of the members matters. Achievements is handed the database and the views and
    // stands after them, so it is destroyed before them. The subscriptions come last and go first,
    // while the vector and the counter their callbacks write to still exist. Those callbacks
    // capture this, so a Ladder must stay where it was built.
    AchievementsDatabase database;
    CurrentAchievementUI current;
    AchievementRewardUI reward;
    std::unique_ptr<AchievementsListUI> list;
    std::unique_ptr<Achievements> achievements;
    RecipeSO meal;
    std::vector<std::string> unlocked;
    int collected = 0;
    Subscription unlocks;
    Subscription collects;
};

class AchievementsTest : public ::testing::Test {
protected:
    // The currencies must be running before a test collects a reward, because the payment is read
    // back through CurrenciesController.
    AchievementsTest() { world.StartCurrencies(0); }
    // A key that was never written reads as 0, the same as a flag that was cleared, so tests can
    // compare with 0 in both cases.
    int Flag() const { return world.prefs.GetInt(AchievementsFile::HasNewKey, 0); }
    int Coins() const { return CurrenciesController::Get(CurrencyType::Coins); }

    CookWorld world;
};

TEST_F(AchievementsTest, AFirstStartMakesGoalZeroCurrentAndHidesTheRest) {
    Ladder ladder;
    const AchievementsFile& file = ladder.File();
    // This is an ASSERT because the lines below index both goals.
    ASSERT_EQ(file.data.size(), 2u);
    EXPECT_EQ(file.currentAchievement, 0);
    EXPECT_TRUE(file.data[0].isCurrent && file.data[0].isUnlocked);
    EXPECT_FALSE(file.data[1].isCurrent || file.data[1].isUnlocked);
    EXPECT_EQ(ladder.current.cookLabel->Text(), "0 meals / 3 meals");
    EXPECT_EQ(ladder.list->slots[0]->cookLabel->Text(), "0/3");
    // A goal that is still locked hides only its count; its name is already readable in the list.
    EXPECT_EQ(ladder.list->slots[1]->cookLabel->Text(), "???");
    EXPECT_EQ(ladder.list->slots[1]->nameLabel->Text(), "Regular");
    // The stored form, members in their order; written at once.
    const std::string text = world.prefs.GetString(AchievementsFile::Key, "");
    // With a start position of 0, rfind can match only at the beginning, so this means "starts
    // with". The expected text stops before the icon's value and leaves open how the emoji is
    // written.
    EXPECT_EQ(text.rfind(R"({"currentAchievement":0,"data":[{"nameLabel":"Starter","adjustToken":"tok001","icon":)", 0),
              0u)
        << text;
    // The end of goal zero's object is checked apart from its beginning, which skips over the icon
    // between them.
    EXPECT_NE(text.find(R"("requireCooks":3,"id":0,"isCurrent":true,"completeCooks":0,"isUnlocked":true})"),
              std::string::npos)
        << text;
    EXPECT_FALSE(ladder.achievements->HasNewAchievement());
}

TEST_F(AchievementsTest, TheThirdMealReachesGoalZeroAndItsRewardIsOfferedAndPaidOnce) {
    Ladder ladder;
    // Two of three meals are one short of the goal, so no reward may be waiting yet.
    ladder.Cook(2);
    EXPECT_EQ(Flag(), 0);
    EXPECT_EQ(ladder.current.cookLabel->Text(), "2 meals / 3 meals");
    ladder.Cook(1);
    const AchievementsFile& file = ladder.File();
    EXPECT_EQ(file.currentAchievement, 1);
    EXPECT_FALSE(file.data[0].isCurrent);
    EXPECT_TRUE(file.data[1].isCurrent && file.data[1].isUnlocked);
    EXPECT_EQ(Flag(), 1);
    // The event names the goal that becomes current, not the one just reached, so finishing
    // "Starter" announces "Regular".
    EXPECT_EQ(ladder.unlocked, (std::vector<std::string>{"Regular"}));
    EXPECT_EQ(ladder.current.cookLabel->Text(), "0 meals / 5 meals");
    // Only the red channel is compared, which is enough to tell that the slot has taken its
    // complete style.
    EXPECT_EQ(ladder.list->slots[0]->style.color.r, ladder.list->slots[0]->completeFrame.color.r);
    EXPECT_EQ(ladder.list->slots[1]->cookLabel->Text(), "0/5");

    // Reaching the goal raises the flag; the test then calls Refresh, which shows the popup for
    // the waiting reward.
    ladder.achievements->Refresh();
    AchievementRewardUI& popup = ladder.reward;
    ASSERT_TRUE(popup.IsOpen());
    EXPECT_EQ(popup.reachedCookLabel->Text(), "Meals cooked: 3/3");
    EXPECT_EQ(popup.nextCookLabel->Text(), "Meals cooked: 0/5");
    EXPECT_EQ(popup.goldLabel->Text(), "100");
    EXPECT_EQ(popup.reachedName->Text(), "Starter");
    EXPECT_EQ(popup.nextName->Text(), "Regular");

    // The balance is taken before collecting so that the check is on the difference. The second
    // Collected call finds nothing waiting: it adds no coins and raises no second event.
    const int coins = Coins();
    ladder.achievements->Collected();
    ladder.achievements->Collected();
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_EQ(ladder.collected, 1);
    EXPECT_EQ(Flag(), 0);
    EXPECT_FALSE(popup.IsOpen());
    // With the flag back at 0, another Refresh must not offer the same reward again.
    ladder.achievements->Refresh();
    EXPECT_FALSE(popup.IsOpen());
}

TEST_F(AchievementsTest, AMealWithoutARecipeCountsNothing) {
    Ladder ladder;
    // The stored text is compared as a whole, so a change to any stored field would show, not just
    // one to the meal count.
    const std::string before = world.prefs.GetString(AchievementsFile::Key, "");
    ladder.achievements->KitchenComplete(nullptr);
    EXPECT_EQ(ladder.File().data[0].completeCooks, 0);
    EXPECT_EQ(world.prefs.GetString(AchievementsFile::Key, ""), before);
}

TEST_F(AchievementsTest, TheLastGoalEndsTheLadderAndItsRewardHasNoNextGoal) {
    Ladder ladder;
    // Eight meals are 3 for goal zero and 5 for goal one. The index then stands at 2, one past the
    // last goal, and Current() answers null, so callers have to check it.
    ladder.Cook(8);
    EXPECT_EQ(ladder.File().currentAchievement, 2);
    EXPECT_EQ(ladder.File().Current(), nullptr);
    // Only a goal that becomes current is announced; past the last there is none.
    EXPECT_EQ(ladder.unlocked, (std::vector<std::string>{"Regular"}));
    // Two goals were reached and neither reward was collected, yet the flag is 1: it says that a
    // reward waits, not how many.
    EXPECT_EQ(Flag(), 1);
    EXPECT_EQ(ladder.current.nameLabel->Text(), CurrentAchievementUI::AllDoneName);
    // Meals after the end are dropped. The last goal stays at 5 and the total stays at 3 + 5 = 8,
    // not 11.
    ladder.Cook(3);
    EXPECT_EQ(ladder.File().data[1].completeCooks, 5);
    EXPECT_EQ(ladder.achievements->MealsCooked(), 8);

    ladder.achievements->Refresh();
    ASSERT_TRUE(ladder.reward.IsOpen());
    // When several goals were reached before the popup opened, it shows the latest one.
    EXPECT_EQ(ladder.reward.reachedName->Text(), "Regular");
    EXPECT_EQ(ladder.reward.reachedCookLabel->Text(), "Meals cooked: 5/5");
    EXPECT_FALSE(ladder.reward.nextGroup->IsActiveSelf());
    EXPECT_FALSE(ladder.reward.nextTitle->IsActiveSelf()) << "no \"Next goal\" above the end of the ladder";
    EXPECT_TRUE(ladder.reward.ladderDone->IsActiveSelf());
}

TEST_F(AchievementsTest, ARestartKeepsTheStoredLadderAndAWaitingReward) {
    {
        // The inner scope destroys the first ladder while the preferences live on in the world,
        // which is what a restart looks like to the code. Of the 4 meals, 3 finish "Starter" and 1
        // counts for "Regular".
        Ladder ladder;
        ladder.Cook(4);
        ladder.achievements->Refresh();
        // Closed before collecting: the reward still waits.
    }
    // Goals authored later do not join a stored ladder.
    Ladder again(R"({"list":[{"nameLabel":"Starter","icon":"🥄","requireCooks":3},
      {"nameLabel":"Regular","icon":"🍳","requireCooks":5},{"nameLabel":"Pro","icon":"🔥","requireCooks":8}]})");
    EXPECT_EQ(again.File().data.size(), 2u);
    EXPECT_EQ(again.File().data[1].completeCooks, 1);
    EXPECT_EQ(again.File().data[1].icon, "🍳");
    // The list has a slot for each of the three authored goals, but only two are stored, so the
    // slot left over must be hidden.
    EXPECT_FALSE(again.list->slots[2]->IsActiveSelf());
    EXPECT_TRUE(again.achievements->HasNewAchievement());
    again.achievements->Refresh();
    EXPECT_TRUE(again.reward.IsOpen());
}

TEST_F(AchievementsTest, StoredGoalsTheAuthoredLadderNoLongerHasAreShownWithoutAPicture) {
    AchievementsFile stored;
    stored.currentAchievement = 0;
    AchievementsSaveData goal;
    goal.nameLabel = "Old goal";
    goal.requireCooks = 2;
    goal.id = 7;
    goal.isCurrent = goal.isUnlocked = true;
    stored.data = {goal};
    // The record has to be in the preferences before the Ladder is built, because the stored state
    // is taken up while it starts.
    PreferenceRecord::Save(AchievementsFile::Key, stored);
    Ladder ladder;
    ASSERT_EQ(ladder.File().data.size(), 1u);
    // No authored goal is called "Old goal", so there is no icon to take and the text stays empty.
    // The goal itself still counts meals.
    EXPECT_EQ(ladder.File().data[0].icon, "");
    EXPECT_EQ(ladder.list->slots[0]->nameLabel->Text(), "Old goal");
    ladder.Cook(2);
    // The stored ladder has a single goal, so index 1 is already its end. No goal becomes current,
    // and nothing is announced.
    EXPECT_EQ(ladder.File().currentAchievement, 1);
    EXPECT_TRUE(ladder.unlocked.empty());
}

TEST_F(AchievementsTest, AStoredTextThatDoesNotParseStartsTheLadderAfresh) {
    for (const char* text : {"not json", R"({"currentAchievement":"x"})", R"({"currentAchievement":-4,"data":[]})"}) {
        // Each pass overwrites the key, so what the previous ladder stored does not reach the next
        // one.
        world.prefs.SetString(AchievementsFile::Key, text);
        Ladder ladder;
        ladder.Cook(1);
        // Either a fresh ladder or a stored one with no current goal: never a crash or a stray count.
        if (!ladder.File().data.empty()) {
            EXPECT_EQ(ladder.File().data[0].completeCooks, 1) << text;
        }
        // One meal is below the 3 that the first goal needs, so no reward can be waiting here,
        // whichever way the text was handled.
        ladder.achievements->Refresh();
        EXPECT_FALSE(ladder.reward.IsOpen()) << text;
    }
}

TEST(AchievementsDatabaseTest, BrokenFilesNameTheFieldAndLeaveTheLadderEmpty) {
    // The errors are compared in full. In the last case the list does have an entry, but a goal of
    // 0 meals is rejected, and a list with no usable goal left fails the whole load.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"[1]", "cooking/achievements.json: document is not a JSON object"},
        {R"({"goldReward":10})", "cooking/achievements.json: list is missing"},
        {R"({"list":[]})", "cooking/achievements.json: list must be an array of at least one goal"},
        {R"({"list":[{"nameLabel":"A","icon":"x","requireCooks":0}]})",
         "cooking/achievements.json: list holds no goal that could be read"},
    };
    for (const auto& c : cases) {
        ScopedLogCapture log;
        AchievementsDatabase db;
        std::string error;
        EXPECT_FALSE(db.LoadText(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(db.list.empty());
    }
    AchievementsDatabase db;
    std::string error;
    ASSERT_TRUE(db.LoadText(TwoGoals, error)) << error;
    // The total is the sum over the goals, 3 + 5.
    EXPECT_EQ(db.total, 8);
    EXPECT_EQ(db.goldReward, 100);
}

TEST(AchievementsDatabaseTest, ABadGoalIsLoggedAndLeftOutAndABadRewardKeepsItsDefault) {
    // Each case pairs one fault with a good goal "B" of 2 meals, so the load succeeds and "B" is
    // what remains. The index in a message is the position in the file: the bad goal is list[0],
    // although "B" ends up as the first goal in memory.
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {R"({"list":[{"nameLabel":"A","icon":"x","requireCooks":0},{"nameLabel":"B","icon":"y","requireCooks":2}]})",
         "cooking/achievements.json: list[0].requireCooks must be a whole number from 1 to 2147483647"},
        {R"({"list":[{"nameLabel":"","icon":"x","requireCooks":1},{"nameLabel":"B","icon":"y","requireCooks":2}]})",
         "cooking/achievements.json: list[0].nameLabel must be a text that is not empty"},
        {R"({"list":[7,{"nameLabel":"B","icon":"y","requireCooks":2}]})",
         "cooking/achievements.json: list[0] must be an object"},
        {R"({"goldReward":-1,"list":[{"nameLabel":"B","icon":"y","requireCooks":2}]})",
         "cooking/achievements.json: goldReward must be a whole number from 0 to 2147483647; the default"},
    };
    for (const auto& c : cases) {
        ScopedLogCapture log;
        AchievementsDatabase db;
        std::string error;
        ASSERT_TRUE(db.LoadText(c.text, error)) << c.text << ": " << error;
        EXPECT_EQ(log.Count(c.line), 1) << c.text;
        ASSERT_EQ(db.list.size(), 1u) << c.text;
        EXPECT_EQ(db.list[0].nameLabel, "B");
        // A goal that was left out adds nothing to the total: in the second case it asked for 1
        // meal, and the sum is still 2, not 3.
        EXPECT_EQ(db.total, 2);
        // The comparison is with a newly made database, so the default can change without touching
        // this test.
        EXPECT_EQ(db.goldReward, AchievementsDatabase().goldReward);
    }
}

TEST_F(AchievementsTest, TheShippedLadderLoads) {
    AchievementsDatabase db;
    std::string error;
    ASSERT_TRUE(db.Load(*world.assets, error)) << error;
    EXPECT_GE(db.list.size(), 5u);
    // Starting at 1 gives each goal a predecessor. Goals may ask for the same number of meals as
    // the one before, but not for fewer.
    for (std::size_t i = 1; i < db.list.size(); ++i) {
        EXPECT_GE(db.list[i].requireCooks, db.list[i - 1].requireCooks) << db.list[i].nameLabel;
    }
}

}  // namespace
}  // namespace simmer::test
