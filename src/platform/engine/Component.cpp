/*
 * Turns changes in the enabled flag, the owner's activity and destruction into Awake, OnEnable and
 * OnDisable calls, by comparing the wanted state with the one last delivered.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace simmer {

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

Scene& Component::GetScene() const {
    return _gameObject->GetScene();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    // Before it joins an object only the flag is stored; GameObject::Attach runs the refresh
    // later.
    if (_gameObject != nullptr) {
        RefreshActiveState();
    }
}

bool Component::IsDestroyed() const {
    return _destroyRequested || (_gameObject != nullptr && _gameObject->IsDestroyed());
}

void Component::RefreshActiveState() {
    if (_dead || _gameObject == nullptr) {
        return;
    }
    const GameObject& owner = *_gameObject;
    if (!_awoken && owner.ActiveInHierarchy() && !IsDestroyed()) {
        // Set before the call, so a hook that leads back into this method cannot run Awake twice.
        _awoken = true;
        Awake();
    }
    // Evaluated after Awake, which may itself have disabled the component or destroyed its object;
    // OnEnable is then not sent.
    const bool on = _awoken && _enabled && owner.ActiveInHierarchy() && !IsDestroyed();
    if (on && !_enableDelivered) {
        _enableDelivered = true;
        if (!_started) {
            owner.GetScene().QueueStart(*this);
        }
        OnEnable();
    } else if (!on && _enableDelivered) {
        _enableDelivered = false;
        OnDisable();
    }
}

}  // namespace simmer
