/*
 * Turns the pass's reward kinds into text and back, and formats amounts for the cells. The two
 * FromName lookups hold no table of names: they try each listed value through ToString, so reading
 * and printing agree on spelling.
 */
#include "GameModules/BattlePass/BattlePassReward.h"

namespace simmer {

std::string_view ToString(BattlePassRewardType type) {
    switch (type) {
        case BattlePassRewardType::None:
            return "None";
        case BattlePassRewardType::Coins:
            return "Coins";
        case BattlePassRewardType::Money:
            return "Money";
        case BattlePassRewardType::Powerup:
            return "Powerup";
        case BattlePassRewardType::Unlimited_Lives:
            return "Unlimited_Lives";
    }
    // Reached only by a value outside the enum, such as a stored int cast to it.
    return "None";
}

bool BattlePassRewardTypeFromName(std::string_view name, BattlePassRewardType& out) {
    // A new kind must join this list too, or its name is refused.
    for (const BattlePassRewardType type :
         {BattlePassRewardType::None, BattlePassRewardType::Coins, BattlePassRewardType::Money,
          BattlePassRewardType::Powerup, BattlePassRewardType::Unlimited_Lives}) {
        if (ToString(type) == name) {
            out = type;
            return true;
        }
    }
    // On failure out keeps what it held.
    return false;
}

bool PowerUpTypeFromName(std::string_view name, PUType& out) {
    for (const PUType type : {PUType::Undo, PUType::Shuffle, PUType::Hint, PUType::ExtraSlot}) {
        if (ToString(type) == name) {
            out = type;
            return true;
        }
    }
    return false;
}

std::string AmountLabel(const BattlePassReward& reward) {
    std::string text = std::to_string(reward.amount);
    if (reward.type == BattlePassRewardType::Unlimited_Lives) {
        text += "hr";
    }
    return text;
}

}  // namespace simmer
