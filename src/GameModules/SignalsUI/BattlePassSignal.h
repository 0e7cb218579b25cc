#pragma once
// Active while a reached pass tier has a reward left to claim, on either track.
#include "GameModules/SignalsUI/Signal.h"

namespace simmer {

class BattlePassManager;

class BattlePassSignal final : public Signal {
public:
    explicit BattlePassSignal(BattlePassManager& pass);

protected:
    void Subscribe() override;
    bool Evaluate() const override;

private:
    BattlePassManager& _pass;
};

}  // namespace simmer
