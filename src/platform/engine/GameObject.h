#pragma once
// A scene object: a name, an active flag, a place in the tree, a Transform and components. The
// Scene owns every object; callers hold plain pointers for objects they know outlive them, and an
// ObjectRef where the object may be destroyed first.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TweenLinks.h"

namespace simmer {

class Scene;

class GameObject {
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Scene& GetScene() const { return _scene; }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    // Order of creation within the scene; later objects have larger numbers.
    std::uint64_t CreationIndex() const { return _creationIndex; }

    // ---- activity ----
    bool ActiveSelf() const { return _activeSelf; }
    // Active itself and every ancestor active.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Components below receive Awake/OnEnable or OnDisable as their effective state changes.
    void SetActive(bool active);
    // True from the moment Scene::Destroy was called on it or an ancestor.
    bool IsDestroyed() const;

    ObjectRef GetRef() { return ObjectRef(this, _life); }
    // Tweens stopped the moment this object (or an ancestor) is destroyed.
    TweenLinks& LinkedTweens() { return _tweens; }
    std::weak_ptr<const void> Life() const { return _life; }

    // ---- tree ----
    GameObject* Parent() const { return _parent; }
    const std::vector<GameObject*>& Children() const { return _children; }
    // Moves under `parent` (null: a root). keepWorld keeps the world position, rotation and scale;
    // otherwise the local values stay. Refuses (with a log line) to make a cycle.
    void SetParent(GameObject* parent, bool keepWorld = true);
    // True when `ancestor` is this object or above it.
    bool IsChildOf(const GameObject& ancestor) const;
    // A direct child by name; null when there is none.
    GameObject* FindChild(std::string_view name) const;
    // A descendant by a path of child names separated by '/', e.g. "Visual/Picture".
    GameObject* Find(std::string_view path) const;

    // ---- components ----
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // The first component of type T that is not being destroyed; null when there is none.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (!c->_destroyRequested) {
                if (auto* typed = dynamic_cast<T*>(c.get())) {
                    return typed;
                }
            }
        }
        return nullptr;
    }
    // Appends every live component of type T on this object.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components) {
            if (!c->_destroyRequested) {
                if (auto* typed = dynamic_cast<T*>(c.get())) {
                    out.push_back(typed);
                }
            }
        }
    }
    // Searches this object, then its descendants depth first; inactive objects only on request.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const GameObject* child : _children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) {
            return;
        }
        GetComponents<T>(out);
        for (const GameObject* child : _children) {
            child->GetComponentsInChildren<T>(out, includeInactive);
        }
    }
    std::size_t ComponentCount() const { return _components.size(); }
    Component& ComponentAt(std::size_t index) const { return *_components[index]; }

private:
    friend class Scene;

    GameObject(Scene& scene, std::string name, std::uint64_t creationIndex);

    Scene& _scene;
    std::string _name;
    std::uint64_t _creationIndex;
    Transform _transform{*this};
    GameObject* _parent = nullptr;
    std::vector<GameObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::shared_ptr<const char> _life = std::make_shared<const char>('\0');
    TweenLinks _tweens;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyRequested = false;
    bool _dead = false;

    void Attach(std::unique_ptr<Component> component);
    // Recomputes the effective activity and, on a change, tells the components and children.
    void RefreshHierarchy();
    void Unlink();
    void Link(GameObject* parent);
};

}  // namespace simmer
