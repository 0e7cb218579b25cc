/*
 * Delays setup to the first update, because in the constructor there is no parent chain to search
 * yet.
 */
#include "GameModules/SignalsUI/SignalUICondition.h"

#include "GameModules/SignalsUI/SignalUI.h"

namespace simmer {

SignalUICondition::SignalUICondition(std::string name) : UIElement(std::move(name)) {
    SetSize({0.0f, 0.0f});
}

void SignalUICondition::ForceHide(bool hide) {
    if (signalUI != nullptr) {
        signalUI->ForceHide(hide);
    }
}

void SignalUICondition::OnUpdate(float /*deltaTime*/) {
    if (_started) {
        return;
    }
    _started = true;
    // A badge set beforehand is kept; with none found, ForceHide does nothing.
    for (UIElement* e = Parent(); e != nullptr && signalUI == nullptr; e = e->Parent()) {
        signalUI = dynamic_cast<SignalUI*>(e);
    }
    OnStart();
}

}  // namespace simmer
