/*
 * Alternates two countdowns, open then shut; the next gap starts only as the eyes open, so a
 * default cycle lasts about 3.2 + 0.15 = 3.35 seconds.
 */
#include "GameModules/CookingSystem/CookKitchens/FoxBlink.h"

namespace simmer {

void FoxBlink::FixedStep(float deltaTime) {
    if (eyes == nullptr) {
        return;
    }
    if (_blinking) {
        _shut -= deltaTime;
        if (_shut <= 0.0f) {
            _blinking = false;
            eyes->SetActive(false);
            _countdown = blinkInterval;
        }
        return;
    }
    _countdown -= deltaTime;
    if (_countdown <= 0.0f) {
        _blinking = true;
        _shut = blinkDuration;
        eyes->SetActive(true);
    }
}

}  // namespace simmer
