#pragma once
// The six simulated opponents of a new board: names drawn from the authored list, head starts
// from the league curve over the player's score, and a per-minute growth of 2-15 % of the
// starting score per day. Drawn from the game's seeded random source, so a seed gives one board.
#include <vector>

#include "GameModules/Leaderboards/LeaderboardSO.h"

namespace simmer {

class Random;

class LeaderboardAI {
public:
    static constexpr float MinDailyGrowth = 0.02f;
    static constexpr float MaxDailyGrowth = 0.15f;
    static constexpr int Opponents = LeaderboardSO::BoardSize - 1;

    // Entries i = 0..5: score = curve(i / 7) x league top score + playerScore.
    static std::vector<PlayerScore> CreateAI(const LeaderboardSO& so, const LeagueRank& rank, int playerScore,
                                             Random& random);
};

}  // namespace simmer
