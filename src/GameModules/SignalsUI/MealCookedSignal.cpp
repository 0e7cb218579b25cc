/*
 * Asks the oven whether a meal can be collected, both when cooking completes and when the meal is
 * taken, which clears it.
 */
#include "GameModules/SignalsUI/MealCookedSignal.h"

#include "GameModules/CookingSystem/CookKitchens/Ovens/Oven.h"

namespace simmer {

MealCookedSignal::MealCookedSignal(Oven& oven) : Signal(SignalType::CookingComplete), _oven(oven) {}

void MealCookedSignal::Subscribe() {
    RefreshOn(_oven.OnCookComplete);
    RefreshOn(_oven.OnCookCollected);
}

bool MealCookedSignal::Evaluate() const {
    return _oven.IsCookCanBeCollected();
}

}  // namespace simmer
