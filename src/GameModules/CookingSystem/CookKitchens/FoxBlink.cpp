#include "GameModules/CookingSystem/CookKitchens/FoxBlink.h"

#include "platform/ui/UIRoot.h"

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
        eyes->SetActive(!HiddenUnderCard());
    }
}

bool FoxBlink::HiddenUnderCard() const {
    // A blink under a popup's card is not seen, and leaving it out lets that screen rest.
    const UIElement* fox = eyes->Parent();
    const UIRoot* root = eyes->GetRoot();
    return fox != nullptr && root != nullptr && root->HiddenUnderOpaque(*fox, eyes->PixelRect());
}

}  // namespace simmer
