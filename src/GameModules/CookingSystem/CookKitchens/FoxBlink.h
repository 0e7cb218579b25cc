#pragma once
// The kitchen fox blinks: the closed-eyes picture shows for `blinkDuration` every `blinkInterval`
// seconds, counted on fixed steps.
#include "platform/ui/UIElement.h"

namespace simmer {

class FoxBlink {
public:
    explicit FoxBlink(UIElement* eyes) : eyes(eyes) {
        if (eyes != nullptr) {
            eyes->SetActive(false);
        }
    }

    UIElement* eyes;
    float blinkInterval = 3.2f;
    float blinkDuration = 0.15f;

    void FixedStep(float deltaTime);
    bool IsBlinking() const { return _blinking; }

private:
    bool HiddenUnderCard() const;

    float _countdown = 3.2f;
    float _shut = 0.0f;
    bool _blinking = false;
};

}  // namespace simmer
