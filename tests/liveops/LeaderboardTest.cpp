// The weekly league's logic on the live-ops world: boards, growth with the fake clock, places,
// step rewards and league results, each "restart" a fresh module over the same preferences.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "GameModules/Leaderboards/Leaderboard.h"
#include "GameModules/Leaderboards/LeaderboardPlayer.h"
#include "liveops/LiveOpsWorld.h"
#include "save/PreferenceRecord.h"
#include "utilities/Log.h"

namespace simmer::test {
namespace {

// Opponents start at (1 - i/7) x 10 over the player: 10, 8, 7, 5, 4, 2 for a player at 0.
constexpr const char* Fixture = R"({
  "aiTableCurve": [[0, 1.0], [1, 0.0]],
  "refreshEvery": ["Monday"],
  "ranks": [{"leagueName": "Bronze", "topScore": 10, "icon": "🥉"},
            {"leagueName": "Silver", "topScore": 40, "icon": "🥈"}],
  "goldPerStepInBoard": [11, 12, 13, 14, 15, 16],
  "goldForWinning": [900, 100, 200, 300],
  "fakeNames": ["A a", "B b", "C c", "D d", "E e", "F f", "G g", "H h"]
})";

// The preferences, clock, random source and grants live in world and survive Restart(), while
// player and board are rebuilt from them. Members are destroyed in reverse order, so board goes
// before the player and the settings it was built with.
class LeaderboardTest : public ::testing::Test {
protected:
    LiveOpsWorld world;
    LeaderboardSO so;
    std::unique_ptr<LeaderboardPlayer> player;
    std::unique_ptr<Leaderboard> board;

    // A failed load ends SetUp() before Restart(), and gtest then skips the test body, so no test
    // meets a null board.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(LeaderboardSO::LoadText(Fixture, "fixture", so, error)) << error;
        Restart();
    }

    // The old board goes first, because replacing player would otherwise destroy the object that
    // board was built with. Nothing is saved here, so a test that wants a new board must clear
    // world.prefs beforehand.
    void Restart() {
        board.reset();
        player = std::make_unique<LeaderboardPlayer>();
        board = std::make_unique<Leaderboard>(so, *player, world.grants, world.random);
        board->Init();
    }

    // Meals are added one by one so that the board sees each score on the way up. The climbing
    // test relies on this when it expects four changes from four meals.
    void Cook(int meals) {
        for (int i = 0; i < meals; ++i) {
            player->Add(1);
        }
    }

    // Scores come in the order of the file, not by place, so index i means the same opponent
    // before and after a restart. A test that needs places has to sort the result itself.
    std::vector<int> OpponentScores() const {
        std::vector<int> scores;
        for (const PlayerScore& entry : board->File().scores) {
            if (!entry.isPlayer) {
                scores.push_back(entry.score);
            }
        }
        return scores;
    }

    // Sums every grant since the list was last cleared, including those from before a restart, and
    // fails the test if one of them is not in coins.
    int Coins() const {
        int sum = 0;
        for (const auto& [type, amount] : world.grants.currencies) {
            EXPECT_EQ(type, CurrencyType::Coins);
            sum += amount;
        }
        return sum;
    }
};

TEST_F(LeaderboardTest, FirstBoardPutsThePlayerFirstInTheListAndLastInPlace) {
    const LeaderboardFile& file = board->File();
    ASSERT_EQ(file.scores.size(), 7u);
    EXPECT_TRUE(file.scores[0].isPlayer);
    EXPECT_EQ(file.scores[0].playerName, "You ");
    EXPECT_EQ(OpponentScores(), (std::vector<int>{10, 8, 7, 5, 4, 2}));
    for (const PlayerScore& entry : file.scores) {
        if (!entry.isPlayer) {
            // The rate is per minute, and a day has 1440 minutes. An opponent at 10 must earn
            // between 0.19 and 1.65 points a day; the +1 leaves room for the fraction cut from
            // scores such as 8.57, stored as 8.
            const float perDay = entry.earnPerMin * 1440.0f;
            EXPECT_GE(perDay, 0.02f * static_cast<float>(entry.score) - 0.01f);
            EXPECT_LE(perDay, 0.15f * (static_cast<float>(entry.score) + 1.0f));
        }
    }
    // All six opponents start above 0, so the player is seventh although the list holds the player
    // at index 0. List order says nothing about place.
    EXPECT_EQ(board->Handler().Place(), 7);
    EXPECT_EQ(file.lastPlayerPlace, 7);
    EXPECT_EQ(file.rank.leagueName, "Bronze");
    // Bronze is the first of two leagues and carries number 2, so the numbers do not follow the
    // order of the list.
    EXPECT_EQ(file.rank.leagueNumber, 2);
    EXPECT_FALSE(board->AnyRewardToCollect());
    EXPECT_EQ(board->View().leagueTitle, "League #2\nBronze ");
    // Monday 10:00 counts to next Monday's midnight.
    EXPECT_EQ(board->View().timeLeft, " 6d  14h");
}

TEST_F(LeaderboardTest, BoardsAreTheSameForOneSeed) {
    // A copy, not a reference, because Restart() destroys the board that owns the file.
    const LeaderboardFile first = board->File();
    // Without this the saved board would be loaded again and the comparison would hold without
    // drawing a single random number. Seed 7 is also the one the world starts with, so the board
    // from SetUp() is comparable.
    world.prefs.DeleteAll();
    world.random.Reseed(7);
    Restart();
    world.prefs.DeleteAll();
    world.random.Reseed(7);
    Restart();
    const LeaderboardFile& again = board->File();
    ASSERT_EQ(again.scores.size(), first.scores.size());
    for (std::size_t i = 0; i < first.scores.size(); ++i) {
        EXPECT_EQ(again.scores[i].playerName, first.scores[i].playerName);
        EXPECT_EQ(again.scores[i].earnPerMin, first.scores[i].earnPerMin);
    }
}

TEST_F(LeaderboardTest, OpponentsGrowOnlyAfterAnHourAndNeverShrink) {
    // A large league, so an hour is worth whole points.
    so.ranks[0].topScore = 200000;
    // The saved board still has scores made for a top score of 10. It must go before Restart() so
    // that the new one is built for 200000.
    world.prefs.DeleteAll();
    Restart();
    // Rates are read before any time passes and skip the player just as OpponentScores() does, so
    // rates[i] and start[i] belong to the same opponent.
    const std::vector<float> rates = [&] {
        std::vector<float> r;
        for (const PlayerScore& e : board->File().scores) {
            if (!e.isPlayer) {
                r.push_back(e.earnPerMin);
            }
        }
        return r;
    }();
    const std::vector<int> start = OpponentScores();
    world.clock.Advance(59 * 60.0);
    Restart();
    // The restart at 59 minutes must also leave the time of the last update alone. If it moved it,
    // the next minute would count as 1 minute rather than 60.
    EXPECT_EQ(OpponentScores(), start);

    // 60 minutes after the last update, which was the board's start.
    world.clock.Advance(60.0);
    Restart();
    std::vector<int> expected = start;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Growth is worked out in double and cut to whole points for each opponent: a rate of 2.78
        // gives 166.8 and adds 166.
        expected[i] += static_cast<int>(60.0 * static_cast<double>(rates[i]));
    }
    EXPECT_EQ(OpponentScores(), expected);

    // A long wait within the week keeps every score rising.
    std::vector<int> previous = OpponentScores();
    // Five jumps of 20 hours lead from Monday 11:00 to Friday 15:00, so no Monday comes between
    // that would replace the board and its scores.
    for (int step = 0; step < 5; ++step) {
        world.JumpHours(20.0);
        Restart();
        const std::vector<int> now = OpponentScores();
        for (std::size_t i = 0; i < now.size(); ++i) {
            EXPECT_GE(now[i], previous[i]);
        }
        previous = now;
    }
    EXPECT_GT(previous[0], start[0]);
}

TEST_F(LeaderboardTest, ClimbingTwoPlacesPaysTwoStepRewardsOnceEach) {
    int changes = 0;
    const Subscription watch = board->OnChange.Subscribe([&] { ++changes; });
    // 4 meals tie the opponent at 4; the player wins the tie and passes the one at 2 too.
    Cook(4);
    // With 4 points the player stands behind 10, 8, 7 and 5, which makes fifth place, two steps up
    // from seventh.
    EXPECT_EQ(board->Handler().Place(), 5);
    EXPECT_EQ(changes, 4);
    ASSERT_TRUE(board->AnyRewardToCollect());
    EXPECT_EQ(board->View().goalLabel, "Goal complete");
    // The goal is the first step not yet collected, not the place already reached: the player is
    // fifth but is still shown #6.
    EXPECT_EQ(board->View().goalText, "Reach position #6");

    board->CollectPlaceReward();
    EXPECT_TRUE(board->AnyRewardToCollect());
    board->CollectPlaceReward();
    EXPECT_FALSE(board->AnyRewardToCollect());
    board->CollectPlaceReward();  // a late second press
    // Each press pays one step, in the order of goldPerStepInBoard: 11 for sixth place, then 12
    // for fifth. With two collected, the next goal is 6 - 2 = 4.
    EXPECT_EQ(world.grants.currencies,
              (std::vector<std::tuple<CurrencyType, int>>{{CurrencyType::Coins, 11}, {CurrencyType::Coins, 12}}));
    EXPECT_EQ(board->View().goalLabel, "Current goal:");
    EXPECT_EQ(board->View().goalText, "Reach position #4");

    // Falling back and climbing the same places again pays nothing new, even across a restart.
    LeaderboardFile file = board->File();
    for (PlayerScore& entry : file.scores) {
        // Opponents move to 20, 18, 17, 15, 14 and 12 while the player keeps 4, which puts the
        // player back in seventh place after the restart.
        entry.score += entry.isPlayer ? 0 : 10;
    }
    PreferenceRecord::Save(Leaderboard::SaveKey, file);
    Restart();
    ASSERT_EQ(board->Handler().Place(), 7);
    Cook(20);
    EXPECT_LT(board->Handler().Place(), 5);
    // The count of collected steps is kept through the fall, so places 6 and 5 count as paid. With
    // 24 points the player is first, and the loop below pays the four steps from 4 to 1.
    EXPECT_EQ(board->File().collectedRewards, 2);
    int paid = 0;
    while (board->AnyRewardToCollect()) {
        board->CollectPlaceReward();
        ++paid;
    }
    EXPECT_EQ(paid, 5 - board->Handler().Place());
}

// End each board in `place` (by cooking past the opponents) and start the next Monday.
struct EndCase {
    // Place the player holds when the week ends.
    int place;
    LeadearBoardPlace medal;
    // Coins for the final result alone, without the step rewards collected during the week.
    int coins;
    // Expected completeLeagues after the rollover, which also tells the league: 1 means Silver, 0
    // means the player stays in Bronze.
    int leagueAfter;
};

TEST_F(LeaderboardTest, WeekRolloverRecordsTheResultAndPaysItOnceAcrossRestarts) {
    const EndCase cases[] = {
        {2, LeadearBoardPlace::Silver, 200, 1},  // second-to-last of goldForWinning, one league on
        {5, LeadearBoardPlace::None, 0, 0},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.place);
        // Preferences, grants, random source and clock are all put back before Restart(), since
        // the new board reads them as it starts. Anything left over would carry the first case's
        // result into the second.
        world.prefs.DeleteAll();
        world.grants.currencies.clear();
        world.random.Reseed(7);
        world.clock.SetUtc(LiveOpsWorld::StartClock().UtcTicks());
        Restart();
        // Tuesday and Sunday keep the board; on Sunday the player cooks into place.
        world.JumpHours(24.0);
        Restart();
        EXPECT_EQ(board->File().endedLeagues, 0);
        world.JumpHours(5 * 24.0);
        Restart();
        EXPECT_EQ(board->File().endedLeagues, 0);
        // Opponents have grown since Monday, so the target is read now. Sorted from high to low,
        // index place - 1 is the score to tie: with 10, 8, 7 and so on, second place would need 8.
        std::vector<int> opponents = OpponentScores();
        std::sort(opponents.rbegin(), opponents.rend());
        // Tying the opponent in the wanted place takes it, since the player wins ties.
        Cook(opponents[static_cast<std::size_t>(c.place - 1)]);
        ASSERT_EQ(board->Handler().Place(), c.place);
        // Step rewards are emptied before the week ends, so stepCoins is a fixed base and any
        // later coins must come from the final result.
        while (board->AnyRewardToCollect()) {
            board->CollectPlaceReward();
        }
        const int stepCoins = Coins();
        // From seventh to second is five steps, 65 coins; from seventh to fifth is two, 23 coins.
        EXPECT_EQ(stepCoins, c.place == 2 ? 11 + 12 + 13 + 14 + 15 : 11 + 12);

        // The next Monday (7 days on, 09:00) ends it.
        world.JumpHours(23.0);
        Restart();
        ASSERT_EQ(board->File().endedLeagues, 1);
        const LeadearboardAchievements* record = board->PendingFinal();
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->placeNumber, c.place);
        EXPECT_EQ(record->place, c.medal);
        EXPECT_EQ(record->coinReward, c.coins);
        EXPECT_EQ(board->File().completeLeagues, c.leagueAfter);
        EXPECT_EQ(board->File().rank.leagueName, c.leagueAfter == 1 ? "Silver" : "Bronze");
        // The new board starts over: the player is last again and no step counts as collected,
        // while the old result waits in PendingFinal().
        EXPECT_EQ(board->Handler().Place(), 7);
        EXPECT_EQ(board->File().collectedRewards, 0);
        EXPECT_EQ(Coins(), stepCoins);  // recorded, not paid yet

        // A restart on the same Monday ends nothing more and still offers the one result.
        world.JumpHours(2.0);
        Restart();
        EXPECT_EQ(board->File().endedLeagues, 1);
        int offers = 0;
        // Subscribed after the restart, because the event belongs to the new board. Fifth place
        // earns 0 coins but is still offered as a result.
        const Subscription watch = board->OnFinishOffered.Subscribe([&](const LeadearboardAchievements& shown) {
            ++offers;
            EXPECT_EQ(shown.placeNumber, c.place);
        });
        board->ShowUI();
        EXPECT_EQ(offers, 1);
        board->CollectFinalReward();
        // The second call must find nothing left to pay. The restart after it shows that the
        // collected state was saved too.
        board->CollectFinalReward();
        EXPECT_EQ(Coins(), stepCoins + c.coins);
        Restart();
        EXPECT_EQ(board->PendingFinal(), nullptr);
        EXPECT_EQ(Coins(), stepCoins + c.coins);
    }
}

TEST_F(LeaderboardTest, ClockSetBackNeitherEndsTheBoardNorGrowsScores) {
    // Monday 10:00 becomes Tuesday 16:00, and the restart there sets the last update that the rest
    // of the test measures from.
    world.JumpHours(30.0);
    Restart();
    const std::vector<int> before = OpponentScores();
    const std::string lastVisit = board->File().lastVisitString;
    // Back to the Monday a week earlier: a selected weekday on another day of the month.
    world.JumpHours(-30.0 - 7 * 24.0);
    Restart();
    EXPECT_EQ(board->File().endedLeagues, 0);
    EXPECT_EQ(OpponentScores(), before);
    // Forward to the real time again: only time after the last update counts.
    world.JumpHours(7 * 24.0 + 30.0 + 0.5);
    Restart();
    EXPECT_EQ(OpponentScores(), before);
    EXPECT_EQ(board->File().lastVisitString, lastVisit);
}

TEST_F(LeaderboardTest, SameDayOfMonthFourWeeksLaterStillEndsTheBoard) {
    // 2026-02-02 and 2026-03-02 are both Mondays.
    world.JumpHours(-28 * 24.0);
    world.prefs.DeleteAll();
    Restart();
    // The stored value is the day of the month, which is 2 on both Mondays. It cannot tell them
    // apart by itself, yet the board must still end.
    EXPECT_EQ(board->File().lastRefreshDay, 2);
    world.JumpHours(28 * 24.0);
    Restart();
    EXPECT_EQ(board->File().endedLeagues, 1);
}

TEST_F(LeaderboardTest, UnreadableLastVisitStartsCountingFromNow) {
    so.ranks[0].topScore = 200000;
    world.prefs.DeleteAll();
    Restart();
    LeaderboardFile file = board->File();
    file.lastVisitString = "yesterday-ish";
    // Writes the damaged time under the board's own key, so the next Restart() loads it with the
    // scores unchanged.
    PreferenceRecord::Save(Leaderboard::SaveKey, file);
    const std::vector<int> before = OpponentScores();
    Restart();
    EXPECT_EQ(OpponentScores(), before);
    // Two hours from the restart, not from the unreadable time. In a league of 200000 that is
    // worth many whole points, so growth shows.
    world.JumpHours(2.0);
    Restart();
    EXPECT_GT(OpponentScores()[0], before[0]);
}

}  // namespace
}  // namespace simmer::test

namespace simmer::test {
namespace {

// A bad entry costs only itself: the load succeeds with what remains and logs one line for each
// problem. Which field is bad matters, since a wrong levelRequire falls back to 0 but a topScore
// too large for a 32-bit integer drops the whole league.
TEST(LeaderboardSOTest, ABadLeagueKeyOrNameIsNamedAndLeftOutAndAWrongTypedFieldNoLongerThrows) {
    ScopedLogCapture log;
    LeaderboardSO so;
    std::string error;
    ASSERT_TRUE(LeaderboardSO::LoadText(R"({
      "aiTableCurve": [[0, 1.0], ["x", 2], [1e300, 0], [1, 0.0]],
      "refreshEvery": ["Monday", "Funday"],
      "ranks": [{"leagueName": "Bronze", "topScore": 10, "levelRequire": "ten", "icon": 5},
                {"leagueName": "Gold", "topScore": 1000000000000},
                {"leagueName": "Silver", "topScore": 40, "levelRequire": 3}],
      "goldPerStepInBoard": [11, 12, 13, 14, 15, 16],
      "goldForWinning": [900, 100, 200, 300],
      "fakeNames": ["A a", "B b", "", "C c", "D d", "E e", "F f"]
    })",
                                        "board.json", so, error))
        << error;
    EXPECT_EQ(so.aiTableCurve.size(), 2u);
    ASSERT_EQ(so.ranks.size(), 2u);
    EXPECT_EQ(so.ranks[0].leagueName, "Bronze");
    EXPECT_EQ(so.ranks[0].levelRequire, 0);
    // Numbers are given after the bad league is dropped: three are written, two remain, and Bronze
    // gets 2.
    EXPECT_EQ(so.ranks[0].leagueNumber, 2);
    EXPECT_EQ(so.ranks[1].levelRequire, 3);
    EXPECT_EQ(so.fakeNames.size(), 6u);
    EXPECT_TRUE(so.refreshEvery.Monday);
    // Log lines use positions in the JSON text, not in the loaded lists: ranks[1] here is Gold,
    // while so.ranks[1] above is Silver.
    for (const char* line :
         {"board.json: aiTableCurve[1] must be", "board.json: aiTableCurve[2] must be", "board.json: refreshEvery[1]",
          "board.json: ranks[0].levelRequire", "board.json: ranks[0].icon", "board.json: ranks[1].topScore",
          "board.json: fakeNames[2]"}) {
        EXPECT_EQ(log.Count(line), 1) << line;
    }
    // With no readable key left there is no curve to use, so the whole load fails and reports
    // through error.
    EXPECT_FALSE(LeaderboardSO::LoadText(R"({"aiTableCurve": [["x", 1]]})", "board.json", so, error));
    EXPECT_EQ(error, "board.json: aiTableCurve holds no key that could be read");
}

}  // namespace
}  // namespace simmer::test
