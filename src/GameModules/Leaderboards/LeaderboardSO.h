#pragma once
// The league's authored settings (assets/liveops/leaderboard.json):
//   {"aiTableCurve":[[0,1.0],[1,0.1]], "refreshEvery":["Monday"],
//    "ranks":[{"leagueName":"Bronze","topScore":40,"icon":"🥉"}, ...],
//    "goldPerStepInBoard":[10,20,...], "goldForWinning":[100,200,300], "fakeNames":["Ann Lee", ...]}
// League numbers count down the list: the first league has number = list size, the last 1.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GameModules/Leaderboards/LeaderboardSave.h"
#include "utilities/DateTime.h"

namespace simmer {

class IAssets;

// The weekdays on which a new board starts.
struct SelectedDays {
    bool Monday = false, Tuesday = false, Wednesday = false, Thursday = false, Friday = false, Saturday = false,
         Sunday = false;

    // `dayOfWeek` as DateTime gives it: 0 = Sunday.
    bool IsSelected(int dayOfWeek) const;
    bool Any() const;
};

struct LeaderboardSO {
    static constexpr std::string_view AssetPath = "liveops/leaderboard.json";
    static constexpr int BoardSize = 7;

    // (time 0..1, value) keys, linear between them and flat outside.
    std::vector<std::pair<float, float>> aiTableCurve;
    SelectedDays refreshEvery;
    std::vector<LeagueRank> ranks;
    std::vector<int> goldPerStepInBoard;
    std::vector<int> goldForWinning;
    std::vector<std::string> fakeNames;

    float Curve(float time) const;
    // The league for `completeLeagues` finished boards, capped at the last.
    const LeagueRank& RankFor(int completeLeagues) const;
    // Local midnight of the first selected weekday 1 to 7 days after `moment`'s day; none when no
    // weekday is selected.
    std::optional<DateTime> NextRefreshAfter(const DateTime& moment) const;

    static bool Load(const IAssets& assets, LeaderboardSO& out, std::string& error);
    static bool LoadText(std::string_view text, std::string_view fileName, LeaderboardSO& out, std::string& error);
};

}  // namespace simmer
