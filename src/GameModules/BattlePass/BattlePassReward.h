#pragma once
// What one reward slot of the pass gives: a kind, an amount and, for power-ups, which one.
#include <cstdint>
#include <string>
#include <string_view>

#include "puzzle/powerups/PUType.h"

namespace simmer {

// Stored as int.
enum class BattlePassRewardType : std::int32_t {
    None = 0,
    Coins = 1,
    Money = 2,
    Powerup = 3,
    Unlimited_Lives = 4,
};

std::string_view ToString(BattlePassRewardType type);
// By the names above; false for any other text.
bool BattlePassRewardTypeFromName(std::string_view name, BattlePassRewardType& out);
bool PowerUpTypeFromName(std::string_view name, PUType& out);

struct BattlePassReward {
    BattlePassRewardType type = BattlePassRewardType::None;
    std::int32_t amount = 0;
    PUType powerupType = PUType::Undo;  // read only when type is Powerup
};

// The amount as a cell shows it: "2hr" for unlimited lives, the plain number otherwise.
std::string AmountLabel(const BattlePassReward& reward);

}  // namespace simmer
