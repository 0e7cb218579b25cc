#pragma once
// The authored goal ladder, read from assets/cooking/achievements.json.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "GameModules/CookingSystem/CookAchievements/AchievementsData.h"

namespace simmer {

class IAssets;

struct AchievementsDatabase {
    static constexpr std::string_view Path = "cooking/achievements.json";

    std::vector<AchievementsData> list;
    // Coins for each collected goal.
    std::int32_t goldReward = 100;
    // Meals over the whole ladder; informative.
    std::int64_t total = 0;

    // The goal at an index, or null.
    const AchievementsData* At(std::int64_t index) const {
        return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)]
                                                                           : nullptr;
    }

    // False with "<file>: <field> <what>", leaving the database empty.
    bool Load(const IAssets& assets, std::string& error);
    bool LoadText(std::string_view text, std::string& error);
};

}  // namespace simmer
