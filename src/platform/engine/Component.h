#pragma once
// Base of everything that sits on a scene object. Every lifecycle hook is empty, so a component
// overrides only what it needs:
//   Awake        once, when its object is first active in the hierarchy
//   OnEnable     each time it becomes active and enabled
//   Start        once, before its first FixedUpdate or Update
//   FixedUpdate / Update / LateUpdate   while active and enabled
//   OnDisable    each time it stops being active and enabled (also before destruction)
//   OnDestroy    once, at the end of the frame it was destroyed in (only if it was awoken)
#include <cstdint>
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/engine/TweenLinks.h"

namespace simmer {

class GameObject;
class Scene;
class Transform;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool Enabled() const { return _enabled; }
    // Turning a component off stops its updates and calls OnDisable; on again calls OnEnable.
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and not being destroyed.
    bool IsActiveAndEnabled() const { return _enableDelivered; }
    // True from the moment it (or its object) was destroyed.
    bool IsDestroyed() const;
    // Order of creation within the scene; later components have larger numbers.
    std::uint64_t CreationIndex() const { return _creationIndex; }

    // Liveness token behind Ref<T>: it expires when the component is freed.
    std::weak_ptr<const void> Life() const { return _life; }
    // Tweens stopped the moment this component is destroyed.
    TweenLinks& LinkedTweens() { return _tweens; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The update hooks a component leaves as they are note so when first called, and the scene
    // calls them no more: a frame then walks only the components that update.
    virtual void FixedUpdate(float /*dt*/) { _unusedHooks |= NoFixedUpdate; }
    virtual void Update(float /*dt*/) { _unusedHooks |= NoUpdate; }
    virtual void LateUpdate(float /*dt*/) { _unusedHooks |= NoLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Engine hooks for components the scene keeps in typed lists (renderers, colliders); called
    // when the component joins its object and just before it is freed.
    virtual void Attached() {}
    virtual void Detached() {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* _gameObject = nullptr;
    std::shared_ptr<const char> _life = std::make_shared<const char>('\0');
    TweenLinks _tweens;
    std::uint64_t _creationIndex = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableDelivered = false;
    bool _startQueued = false;
    bool _destroyRequested = false;
    bool _dead = false;
    static constexpr std::uint8_t NoFixedUpdate = 1, NoUpdate = 2, NoLateUpdate = 4;
    std::uint8_t _unusedHooks = 0;

    // Brings Awake/OnEnable/OnDisable in line with the object's state. Idempotent, so hooks that
    // change activity while it runs leave it consistent.
    void RefreshActiveState();
};

// A reference to a component or object that expires when it is freed.
template <class T>
Ref<T> MakeRef(T& component) {
    return Ref<T>(&component, component.Life());
}

}  // namespace simmer
