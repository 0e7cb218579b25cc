/*
 * Copies each reward it takes, so Current does not depend on the lifetime of the caller's object.
 */
#include "GameModules/FortuneWheels/PossibleReward.h"

namespace simmer {

PossibleReward::PossibleReward(std::string name) : RewardInfo(std::move(name), {220.0f, 170.0f}, 48.0f) {
    animate = true;
}

void PossibleReward::Take(const FortuneWheelReward& reward) {
    _reward = reward;
    _has = true;
    Display(&_reward);
}

}  // namespace simmer
