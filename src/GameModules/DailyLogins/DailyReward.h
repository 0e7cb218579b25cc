#pragma once
// One day's reward of the login calendar. Authored entries name their ingredients by saveId; the
// copy kept in the week's file carries only the type and amount.
#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/powerups/PUType.h"
#include "save/RecordJson.h"

namespace simmer {

enum class DailyRewardType : std::int32_t { Money = 0, Ingredient = 1, Powerup = 2 };

struct DailyReward {
    DailyRewardType type = DailyRewardType::Money;
    int amount = 0;
    // An emoji picture; empty uses the popup's picture for the type.
    std::string icon;
    std::vector<std::string> ingredients;
    PUType powerup = PUType::Undo;
};

SIMMER_RECORD(DailyReward, type, amount, icon, ingredients, powerup)

}  // namespace simmer
