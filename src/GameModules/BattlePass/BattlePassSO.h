#pragma once
// The authored pass (assets/liveops/battle-pass.json): the XP ladder, the rewards of every tier
// on both tracks, the reward pictures, the season's length and the XP boost offers.
//   {"maxLevelPaid": 20, "xpToNextLevel": [100, ...], "xpToExtraReward": 500, "canSkipTier": false,
//    "icons": [{"type": "Powerup", "powerup": "Hint", "icon": "💡"}, ...],
//    "tiers": [{"free": {"type": "Coins", "amount": 50},
//               "gold": [{"type": "Money", "amount": 20}, {"type": "None"}]}, ...],
//    "season": {"currentSeason": 1, "useSetTime": true, "seasonDurationInDays": 30, ...},
//    "boosters": [{"tokenName": "XP x2", "xpMultiplier": 2, "boostHours": 1, "boostMinutes": 0,
//                  "tokenIcon": "⚡", "tokenCost": {"name": "Money", "amount": 40, "icon": "💵"}}]}
// Tier i is reached at pass level i, so there is one tier more than the last level.
#include <string>
#include <string_view>
#include <vector>

#include "GameModules/BattlePass/BattlePassSetup.h"
#include "GameModules/BattlePass/XPBoosterToken.h"

namespace simmer {

class IAssets;

struct PassTierSO {
    BattlePassReward free;
    bool skipReward = false;
    BattlePassReward goldOne;
    BattlePassReward goldTwo;
};

struct SeasonSO {
    int currentSeason = 1;
    bool useSetTime = true;
    int seasonDurationInDays = 30;
    int seasonDurationInHours = 0;
    int seasonDurationInMinutes = 0;
    bool useEndDate = false;
    int seasonEndYear = 0;
    int seasonEndMonth = 0;
    int seasonEndDay = 0;
};

struct BattlePassSO {
    static constexpr std::string_view AssetPath = "liveops/battle-pass.json";
    static constexpr int MaxLevels = 200;

    int maxLevelPaid = 0;
    // Indexed by level, one entry for every level up to and including the last.
    std::vector<int> xpToNextLevel;
    int xpToExtraReward = 500;
    bool canSkipTier = false;
    BattlePassSetup setup;
    std::vector<PassTierSO> tiers;  // maxLevelPaid + 1 of them
    SeasonSO season;
    std::vector<XPBoosterToken> boosters;

    static bool Load(const IAssets& assets, BattlePassSO& out, std::string& error);
    static bool LoadText(std::string_view text, std::string_view fileName, BattlePassSO& out, std::string& error);
};

}  // namespace simmer
