#pragma once
// A simulated player living through the game's economy on a fake clock: sessions of levels played
// by the level bot on the real boards, lives that refill on the clock, level pay and the ad that
// doubles it, the reward every tenth level, the market, one oven that cooks in real time, goals,
// the pass ladder, the daily login, the wheel and the weekly league. One row a day.
#include <cstdint>
#include <string>
#include <vector>

namespace simmer {

class AssetFolder;
class LevelDatabase;
struct GameContent;

struct EconomyArgs {
    int days = 30;
    int sessionsPerDay = 2;
    int minutesPerSession = 15;
    // Days of each week the player opens the game (7: every day; 2: Monday and Thursday).
    int daysPerWeek = 7;
    // Chance that the player watches a rewarded ad when one is offered.
    double adRate = 0.0;
    std::uint64_t seed = 1;
    std::string out = "economy-report";
    std::string label;  // a name for the player in the table's heading
};

struct EconomyDay {
    int day = 0;  // 1-based
    int levelsReached = 0;
    int levelsPlayed = 0;
    int levelsWon = 0;
    long long coinsEarned = 0, coinsSpent = 0, coins = 0;
    long long moneyEarned = 0, moneySpent = 0, money = 0;
    int livesRanOut = 0;  // sessions cut short without lives
    int cooked = 0;       // meals collected that day
    int recipesCooked = 0;  // distinct recipes ever cooked
    int goalsReached = 0;
    int passTier = 0;
    int leaguePoints = 0;
    int adsWatched = 0;
};

// Lives the days through; false with the reason in `error`.
bool SimulateEconomy(const GameContent& content, const LevelDatabase& levels, const EconomyArgs& args,
                     std::vector<EconomyDay>& days, std::string& error);

// The command: loads the content, simulates, writes economy.md and economy.png into args.out.
int Economy(const AssetFolder& assets, const EconomyArgs& args);

}  // namespace simmer
