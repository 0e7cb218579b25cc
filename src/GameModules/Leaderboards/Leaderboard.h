#pragma once
// The weekly league: start-up, new boards, step rewards for places climbed and the end-of-league
// result. Logic only; the page listens to OnRefresh and OnFinishOffered and reads View().
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GameModules/Leaderboards/LeaderboardHandler.h"
#include "GameModules/Leaderboards/LeaderboardSO.h"
#include "utilities/Event.h"

namespace simmer {

class LeaderboardPlayer;
class RewardGrants;
class Random;

// What the page shows, computed from the board.
struct LeaderboardView {
    struct Row {
        std::string name;
        int position = 0;
        int score = 0;
        bool isPlayer = false;
    };
    std::vector<Row> rows;
    std::string leagueTitle;
    std::string leagueIcon;
    std::string timeLeft;
    bool goalVisible = false;
    bool goalReached = false;  // a step reward waits for the collect button
    std::string goalLabel;
    std::string goalText;
    int goalCoins = 0;
};

class Leaderboard {
public:
    static constexpr std::string_view SaveKey = "LeaderboardSave";
    static constexpr std::string_view PlayerName = "You ";
    static constexpr std::string_view LeagueTitleFormat = "League #{0}\n{1} ";
    static constexpr std::string_view GoalOpenLabel = "Current goal:";
    static constexpr std::string_view GoalReachedLabel = "Goal complete";
    static constexpr std::string_view GoalTextPrefix = "Reach position #";
    static constexpr std::string_view PlacedPrefix = "Your placed: <color=green>";
    static constexpr std::string_view NoStepRewardMessage = "[Leaderboard]: no step reward to collect";
    static constexpr std::string_view NoFinalRewardMessage = "[Leaderboard]: no league result to collect";

    Leaderboard(const LeaderboardSO& so, LeaderboardPlayer& player, RewardGrants& grants, Random& random);
    Leaderboard(const Leaderboard&) = delete;
    Leaderboard& operator=(const Leaderboard&) = delete;

    // Start-up, once: load, end a board that is due (recording its result) or create the first,
    // let the opponents grow with the time since the last visit, settle the place.
    void Init();
    // The page opened: offers the oldest unpaid league result, then refreshes.
    void ShowUI();
    // The collect button of the goal block: pays the next step reward when one is waiting.
    void CollectPlaceReward();
    // The finish panel's collect button: pays the offered league result once.
    void CollectFinalReward();

    // The oldest recorded league result not yet paid, or null.
    const LeadearboardAchievements* PendingFinal() const;
    LeaderboardView View() const;
    // Ticks until the next board (0 when no weekday is selected).
    std::int64_t TimeLeftTicks(const DateTime& now) const;
    const LeaderboardFile& File() const { return _file; }
    const LeaderboardHandler& Handler() const { return _handler; }
    bool AnyRewardToCollect() const { return _handler.AnyRewardToCollect(); }

    // After the player's score changed and after a step reward was collected.
    Event<> OnChange;
    Event<> OnRefresh;
    Event<const LeadearboardAchievements&> OnFinishOffered;

private:
    // Brings a loaded board back inside what the league can use.
    void CheckLoaded();
    const LeaderboardSO& _so;
    LeaderboardPlayer& _player;
    RewardGrants& _grants;
    Random& _random;
    LeaderboardFile _file;
    LeaderboardHandler _handler{_file};
    SubscriptionBag _subscriptions;

    bool RefreshDue(const DateTime& now) const;
    void GiveFinalRewards();
    void GenerateNewBoard(const DateTime& now);
    void RefreshPlayerExp(float score);
    void GetPlayerPlace();
    void Store() const;
};

}  // namespace simmer
