#pragma once
// Active while a cooked meal waits in the oven to be collected.
#include "GameModules/SignalsUI/Signal.h"

namespace simmer {

class Oven;

class MealCookedSignal final : public Signal {
public:
    explicit MealCookedSignal(Oven& oven);

protected:
    void Subscribe() override;
    bool Evaluate() const override;

private:
    Oven& _oven;
};

}  // namespace simmer
