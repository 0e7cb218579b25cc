#pragma once
// The pictures of the reward kinds: one entry per kind, power-ups one per power-up.
#include <string>
#include <vector>

#include "GameModules/BattlePass/BattlePassReward.h"

namespace simmer {

struct BattlePassRewardSettings {
    BattlePassRewardType type = BattlePassRewardType::None;
    PUType powerupType = PUType::Undo;
    std::string icon;  // emoji
};

struct BattlePassSetup {
    std::vector<BattlePassRewardSettings> settings;

    // The first entry of the type; None answers nothing.
    const BattlePassRewardSettings* ByType(BattlePassRewardType type) const {
        if (type == BattlePassRewardType::None) {
            return nullptr;
        }
        for (const BattlePassRewardSettings& entry : settings) {
            if (entry.type == type) {
                return &entry;
            }
        }
        return nullptr;
    }
    // The first Powerup entry for the power-up.
    const BattlePassRewardSettings* ByPowerUp(PUType powerup) const {
        for (const BattlePassRewardSettings& entry : settings) {
            if (entry.type == BattlePassRewardType::Powerup && entry.powerupType == powerup) {
                return &entry;
            }
        }
        return nullptr;
    }
};

}  // namespace simmer
