#pragma once
// The live preview under the wheel: the reward of the sector whose marker last came under the
// pointer. Visible only while the wheel turns.
#include "GameModules/FortuneWheels/RewardInfo.h"

namespace simmer {

class PossibleReward : public RewardInfo {
public:
    explicit PossibleReward(std::string name);

    void Take(const FortuneWheelReward& reward);
    // Null until a sector has come under the pointer.
    const FortuneWheelReward* Current() const { return _has ? &_reward : nullptr; }
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }

private:
    FortuneWheelReward _reward;
    bool _has = false;
};

}  // namespace simmer
