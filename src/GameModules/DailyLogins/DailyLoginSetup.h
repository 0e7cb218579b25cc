#pragma once
// The authored seven-day calendar (assets/liveops/daily-login.json):
//   {"rewards":[{"type":"Money","amount":50,"icon":"💵"},
//               {"type":"Ingredient","amount":3,"ingredients":["Egg","Milk"]},
//               {"type":"Powerup","amount":2,"powerup":"Hint"}, ...]}
// One entry per day cell, in day order; a broken file gives one error naming the file and field.
#include <string>
#include <string_view>
#include <vector>

#include "GameModules/DailyLogins/DailyReward.h"

namespace simmer {

class IAssets;

struct DailyLoginSetup {
    static constexpr std::string_view AssetPath = "liveops/daily-login.json";
    static constexpr int DayCount = 7;

    std::vector<DailyReward> rewards;

    static bool Load(const IAssets& assets, DailyLoginSetup& out, std::string& error);
    static bool LoadText(std::string_view text, std::string_view fileName, DailyLoginSetup& out, std::string& error);
};

}  // namespace simmer
