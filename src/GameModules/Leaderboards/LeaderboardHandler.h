#pragma once
// The running board's arithmetic: opponents' growth with real time, the sorted top list, the
// player's place and whether a step reward is waiting.
#include <vector>

#include "GameModules/Leaderboards/LeaderboardSave.h"
#include "utilities/DateTime.h"

namespace simmer {

class LeaderboardHandler {
public:
    static constexpr double MinMinutesBetweenUpdates = 60.0;

    explicit LeaderboardHandler(LeaderboardFile& file) : _file(file) {}

    // Opponents gain whole points for the minutes since the last visit; under an hour (or with the
    // clock set back before it) nothing changes; an unreadable last visit starts counting from now.
    // Returns whether the file changed.
    bool UpdateScore(const DateTime& now);
    // Entries by score, highest first; equal scores keep list order, so the player wins ties.
    std::vector<PlayerScore> TopList() const;
    // 1..7 (0 without a player entry).
    int Place() const;
    int LastPlace() const { return _file.lastPlayerPlace; }
    bool IsRewardComplete() const { return Place() < _file.lastPlayerPlace; }
    bool RewardNotCollected() const { return _file.collectedRewards < 7 - Place(); }
    bool AnyRewardToCollect() const { return Place() > 0 && IsRewardComplete() && RewardNotCollected(); }

private:
    LeaderboardFile& _file;
};

}  // namespace simmer
