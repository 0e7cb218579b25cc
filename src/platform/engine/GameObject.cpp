/*
 * Keeps the object tree and passes activity changes down it. Each object caches whether it and its
 * ancestors are active; SetActive and SetParent end in RefreshHierarchy, which updates that cache
 * and lets components react before the children are visited. An object is listed either in its
 * parent's children or among the scene's roots, and Unlink followed by Link moves it between those
 * lists. Hooks can run inside these calls, so state is written before they are invoked.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Scene.h"
#include "utilities/Log.h"

namespace simmer {

GameObject::GameObject(Scene& scene, std::string name, std::uint64_t creationIndex)
    : _scene(scene), _name(std::move(name)), _creationIndex(creationIndex) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    RefreshHierarchy();
}

bool GameObject::IsDestroyed() const {
    // A destroy request on an ancestor counts for everything below it, even where the descendants'
    // own flags are not set.
    for (const GameObject* o = this; o != nullptr; o = o->_parent) {
        if (o->_destroyRequested) {
            return true;
        }
    }
    return false;
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    // An object on its way out stays where its teardown expects it.
    if (parent == _parent || _destroyRequested || _dead) {
        return;
    }
    if (parent != nullptr) {
        if (&parent->_scene != &_scene) {
            Log::Error("[Scene]: cannot parent '" + _name + "' to an object of another scene");
            return;
        }
        // IsChildOf starts its walk at the object itself, so this also refuses an object as its
        // own parent.
        if (parent->IsChildOf(*this)) {
            Log::Error("[Scene]: cannot parent '" + _name + "' below itself");
            return;
        }
        if (parent->_dead) {
            Log::Error("[Scene]: cannot parent '" + _name + "' to a destroyed object");
            return;
        }
    }

    // Read while the old parent still applies; after the relink the same calls would answer in
    // terms of the new one.
    const Vec3 worldPosition = _transform.Position();
    const float worldRotation = _transform.Rotation();
    const Vec3 worldScale = _transform.LossyScale();

    Unlink();
    Link(parent);
    _transform.MarkDirty();

    if (keepWorld) {
        _transform.SetPosition(worldPosition);
        _transform.SetRotation(worldRotation);
        if (parent != nullptr) {
            const Vec3 up = parent->_transform.LossyScale();
            // Local scale is world scale over the parent's: world 6 under a parent scaled 2 gives
            // 3. An axis the parent has flattened to about zero cannot be divided out, so it keeps
            // its present local scale.
            auto divide = [](float world, float above, float fallback) {
                return std::fabs(above) < 1e-12f ? fallback : world / above;
            };
            const Vec3 local = _transform.LocalScale();
            _transform.SetLocalScale(Vec3{divide(worldScale.x, up.x, local.x), divide(worldScale.y, up.y, local.y),
                                          divide(worldScale.z, up.z, local.z)});
        } else {
            _transform.SetLocalScale(worldScale);
        }
    }
    // Runs last, so hooks triggered by moving between active and inactive parents already see the
    // final place and transform.
    RefreshHierarchy();
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = this; o != nullptr; o = o->_parent) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (GameObject* child : _children) {
        if (child->_name == name) {
            return child;
        }
    }
    return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
    if (path.empty()) {
        return nullptr;
    }
    const GameObject* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        current = current->FindChild(part);
        if (current == nullptr) {
            return nullptr;
        }
        // For "Visual/Picture" the first pass finds "Visual" and leaves "Picture"; the second
        // finds no slash and empties the path, ending the loop. A trailing slash also leaves an
        // empty path, so "Visual/" still finds "Visual".
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._gameObject = this;
    c._creationIndex = _scene.NextCreationIndex();
    c._dead = _dead;  // added from a teardown hook: it goes with its object
    _components.push_back(std::move(component));
    _scene.Register(c);
    // On a dead object the component is owned and registered but gets no Attached or Awake.
    if (!c._dead) {
        c.Attached();
        // On an active object that is not being destroyed, Awake and OnEnable run here, before
        // AddComponent returns its pointer to the caller.
        c.RefreshActiveState();
    }
}

void GameObject::RefreshHierarchy() {
    if (_dead) {
        return;
    }
    // The parent's cached flag already accounts for all its ancestors, so one level is enough,
    // provided parents are refreshed before their children.
    const bool now = _activeSelf && (_parent == nullptr || _parent->_activeInHierarchy);
    // Descendants depend on this object only through this flag, so when it is unchanged the whole
    // subtree can be skipped.
    if (now == _activeInHierarchy) {
        return;
    }
    // Must be stored before the loops, because components and children read it to work out their
    // own state.
    _activeInHierarchy = now;
    // Indexes, not iterators: hooks may add components or children while this runs.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        _components[i]->RefreshActiveState();
    }
    for (std::size_t i = 0; i < _children.size(); ++i) {
        _children[i]->RefreshHierarchy();
    }
}

void GameObject::Unlink() {
    std::vector<GameObject*>& siblings = _parent != nullptr ? _parent->_children : _scene._roots;
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it != siblings.end()) {
        siblings.erase(it);
    }
    _parent = nullptr;
}

// Expects the object to be in no list, as Unlink leaves it. It is appended, so a moved object
// becomes the last of its new siblings.
void GameObject::Link(GameObject* parent) {
    _parent = parent;
    (parent != nullptr ? parent->_children : _scene._roots).push_back(this);
}

}  // namespace simmer
