/*
 * Fills the reward cells with their icon and amount text from the setup, and keeps a gold cell's
 * lock and claim state in step with its two halves.
 */
#include "GameModules/BattlePass/PassReward.h"

#include "GameModules/BattlePass/BattlePassSetup.h"

namespace simmer {

void PassReward::Fill(const BattlePassSetup& setup) {
    // Power-ups are looked up by their own kind, since one reward type covers them all.
    const BattlePassRewardSettings* settings =
        reward.type == BattlePassRewardType::Powerup ? setup.ByPowerUp(reward.powerupType) : setup.ByType(reward.type);
    if (settings != nullptr) {
        icon = settings->icon;
    }
    amountText = AmountLabel(reward);
}

void GoldPassReward::Fill(const BattlePassSetup& setup) {
    reward_1.reward = reward_one;
    // The halves fill from their own copies, so the copying comes first.
    reward_2.reward = reward_two;
    reward_1.Fill(setup);
    reward_2.Fill(setup);
    reward_1.skipReward = reward_one.type == BattlePassRewardType::None;
    reward_2.skipReward = reward_two.type == BattlePassRewardType::None;
}

void GoldPassReward::Lock() {
    IsUnlock = false;
    claimed = false;
    reward_1.Lock();
    reward_2.Lock();
}

void GoldPassReward::Unlock() {
    // Leaves claimed untouched, unlike Lock(), which clears it.
    IsUnlock = true;
    reward_1.Unlock();
    reward_2.Unlock();
}

void GoldPassReward::SetClaimed(bool value) {
    claimed = value;
    reward_1.claimed = value;
    reward_2.claimed = value;
}

}  // namespace simmer
