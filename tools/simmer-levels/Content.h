#pragma once
// The cooking and live-ops content, loaded with the game's own loaders, and the checks that hold
// it together: every meal can be cooked, every ingredient can be had, prices and rewards stay
// within the economy's bounds, and every picture draws with the game's fonts.
#include <string>
#include <vector>

#include "GameModules/BattlePass/BattlePassSO.h"
#include "GameModules/CookingSystem/CookAchievements/AchievementsDatabase.h"
#include "GameModules/CookingSystem/CookCatalogue.h"
#include "GameModules/CookingSystem/CookRecipeBook/RecipeBookSO.h"
#include "GameModules/CoreGame/Backgrounds/BackgroundShopSO.h"
#include "GameModules/DailyLogins/DailyLoginSetup.h"
#include "GameModules/FortuneWheels/FortuneWheelSetup.h"
#include "GameModules/Leaderboards/LeaderboardSO.h"
#include "puzzle/effects/TileEffectDifficulty.h"
#include "puzzle/powerups/PUDatabase.h"
#include "shell/currencies/CurrenciesDatabase.h"
#include "shell/lives/LivesData.h"

namespace simmer {

class AssetFolder;
class LevelDatabase;

struct GameContent {
    CookCatalogue cook;
    RecipeBookSO book;
    AchievementsDatabase achievements;
    BattlePassSO pass;
    DailyLoginSetup dailyLogin;
    FortuneWheelSetup wheel;
    CoreGame::Backgrounds::BackgroundShopSO shop;
    LivesData lives;
    PUDatabase powerUps;
    LeaderboardSO league;
    CurrenciesDatabase currencies;
    TileEffectDifficultySet effects;

    // Every file through its game loader; one line per file that fails. The cooking catalogue
    // must load for anything after it to be read.
    bool Load(const AssetFolder& assets, std::vector<std::string>& problems);
};

// The bounds a price or a reward must keep for the economy to hold.
struct EconomyBounds {
    int ingredientPriceMax = 200;
    int unitsPerEntryMax = 6;
    int kindsMin = 2;
    int kindsMax = 5;
    // Money a single reward (pass tier half, login day, wheel sector) may give.
    int moneyRewardMax = 1000;
    int coinRewardMax = 5000;
    int powerUpRewardMax = 10;
    int livesHoursMax = 24;
};

// The checks above; one line per problem, "file: field: what". Tile pictures are checked too when
// the level catalogue is given.
void CheckContent(const GameContent& content, const LevelDatabase* levels, const EconomyBounds& bounds,
                  std::vector<std::string>& problems);

// The pictures among `pictures` that the game's emoji font (or, for plain symbols, its text face)
// cannot draw, as "where: picture"; empty when every one draws. A missing font is one problem.
std::vector<std::string> CheckPictures(const std::vector<std::pair<std::string, std::string>>& pictures);

}  // namespace simmer
