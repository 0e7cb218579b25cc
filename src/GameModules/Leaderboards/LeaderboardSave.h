#pragma once
// The stored records of the weekly league: the board in the preference "LeaderboardSave" and the
// player's cooked-meal count in "PlayerScore".
#include <string>
#include <vector>

#include "save/RecordJson.h"

namespace simmer {

struct LeagueRank {
    std::string leagueName;
    int topScore = 0;
    int levelRequire = 0;
    int leagueNumber = 0;
    std::string icon;  // emoji
};

SIMMER_RECORD(LeagueRank, leagueName, topScore, levelRequire, leagueNumber, icon)

enum class LeadearBoardPlace { Gold = 0, Silver = 1, Bronze = 2, None = 3 };

struct PlayerScore {
    bool isPlayer = false;
    std::string playerName;
    int score = 0;
    float earnPerMin = 0.0f;
};

SIMMER_RECORD(PlayerScore, isPlayer, playerName, score, earnPerMin)

struct LeadearboardAchievements {
    std::string leagueIcon;
    std::string leagueName;
    LeadearBoardPlace place = LeadearBoardPlace::None;
    int coinReward = 0;
    int leagueNumber = 0;
    int placeNumber = 0;
};

SIMMER_RECORD(LeadearboardAchievements, leagueIcon, leagueName, place, coinReward, leagueNumber, placeNumber)

struct LeaderboardFile {
    std::string lastVisitString;
    LeagueRank rank;
    int lastPlayerPlace = 999;
    int realPlayerPlace = 10;
    int collectedRewards = 0;
    int completeLeagues = 0;
    int endedLeagues = 0;
    int collectedLeagues = 0;
    int lastRefreshDay = 0;
    std::vector<LeadearboardAchievements> achievements;
    std::vector<PlayerScore> scores;
    // When the current board started ("o" text). The board ends at the first refresh moment after
    // it, so a board is neither replaced twice on one weekday nor again after the clock is set back.
    std::string boardStartString;
};

SIMMER_RECORD(LeaderboardFile, lastVisitString, rank, lastPlayerPlace, realPlayerPlace, collectedRewards,
              completeLeagues, endedLeagues, collectedLeagues, lastRefreshDay, achievements, scores, boardStartString)

struct PlayerScoreFile {
    int initialScore = 0;
    int score = 0;
    int completeLeagues = 0;
};

SIMMER_RECORD(PlayerScoreFile, initialScore, score, completeLeagues)

}  // namespace simmer
