#pragma once
// Active while a reached cooking goal's reward waits to be collected.
#include "GameModules/SignalsUI/Signal.h"

namespace simmer {

class Achievements;

class SignalAchievements final : public Signal {
public:
    explicit SignalAchievements(Achievements& achievements);

protected:
    void Subscribe() override;
    bool Evaluate() const override;

private:
    Achievements& _achievements;
};

}  // namespace simmer
