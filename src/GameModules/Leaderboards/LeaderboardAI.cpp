/*
 * Makes the opponents' entries for a new board by shuffling the authored names, then giving each
 * one drawn a score from the league curve and a growth rate tied to that score.
 */
#include "GameModules/Leaderboards/LeaderboardAI.h"

#include <algorithm>
#include <cstdint>

#include "utilities/Random.h"

namespace simmer {

std::vector<PlayerScore> LeaderboardAI::CreateAI(const LeaderboardSO& so, const LeagueRank& rank, int playerScore,
                                                 Random& random) {
    // A fresh key per name, then sorted by key: an unbiased shuffle of the list.
    std::vector<std::pair<std::uint64_t, std::size_t>> keyed;
    keyed.reserve(so.fakeNames.size());
    for (std::size_t i = 0; i < so.fakeNames.size(); ++i) {
        keyed.emplace_back(random.NextU64(), i);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<PlayerScore> opponents;
    const std::size_t count = std::min<std::size_t>(Opponents, keyed.size());
    for (std::size_t i = 0; i < count; ++i) {
        // With curve keys (0, 1.0) and (1, 0.1), top score 40 and player score 10, entry 3 gets
        // 0.614 x 40 + 10 = 34.57, stored as 34. The growth rate uses the unrounded value.
        const float start = so.Curve(static_cast<float>(i) / static_cast<float>(LeaderboardSO::BoardSize)) *
                                static_cast<float>(rank.topScore) +
                            static_cast<float>(playerScore);
        PlayerScore entry;
        entry.playerName = so.fakeNames[keyed[i].second];
        entry.score = static_cast<int>(start);
        entry.earnPerMin = start * random.Range(MinDailyGrowth, MaxDailyGrowth) / 1440.0f;
        opponents.push_back(std::move(entry));
    }
    return opponents;
}

}  // namespace simmer
