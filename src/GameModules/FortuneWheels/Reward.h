#pragma once
// What a wheel sector gives: a currency or a number of power-up uses.
#include <cstdint>
#include <string>

#include "utilities/Math.h"

namespace simmer {

enum class RewardEnum : std::int32_t { Gold = 0, Cash = 1, PU_Hint = 2, PU_Shuffle = 3, PU_Undo = 4, PU_ExtraSlot = 5 };

struct Reward {
    RewardEnum type = RewardEnum::Gold;
    int amount = 0;
    // An emoji picture.
    std::string icon;
};

struct FortuneWheelReward : Reward {
    // The sector's background.
    Color color = Color::White();
};

// The picture of one reward type.
struct RewardData {
    RewardEnum type = RewardEnum::Gold;
    std::string icon;
};

// "Gold", "PU_Hint", ...; false for another name.
bool RewardEnumFromName(const std::string& name, RewardEnum& out);

}  // namespace simmer
