/*
 * Owns the scene's objects and drives their components through start, update and teardown. Destroy
 * only marks and queues. FlushDestroyed later runs the teardown hooks in rounds, and Purge then
 * drops the raw pointers before the memory goes. A depth counter, raised while starts and updates
 * run, holds back flushing and clearing so the lists being walked never shrink underneath a loop.
 * A frame is expected to end with LateUpdate, which does the flush.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

#include "utilities/Log.h"

namespace simmer {

namespace {
// Teardown hooks may create and destroy objects of their own; give up after this many rounds.
constexpr int MaxClearRounds = 16;
}  // namespace

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() {
    // Clear refuses to run while the depth is above zero, so it is reset here to make sure
    // teardown happens.
    _updateDepth = 0;
    Clear();
}

GameObject* Scene::CreateGameObject(std::string name, GameObject* parent) {
    // A parent from another scene or one already torn down is replaced by none, so the caller
    // still gets an object. A parent merely queued for destruction is accepted, and the new child
    // is torn down with it.
    if (parent != nullptr && (&parent->_scene != this || parent->_dead)) {
        Log::Error("[Scene]: '" + name + "' created under an object that is not alive in this scene");
        parent = nullptr;
    }
    _objects.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), NextCreationIndex())));
    GameObject* object = _objects.back().get();
    object->Link(parent);
    object->_activeInHierarchy = parent == nullptr || parent->_activeInHierarchy;
    return object;
}

GameObject* Scene::Instantiate(const ObjectTemplate& objectTemplate, GameObject* parent) {
    if (!objectTemplate.build) {
        Log::Error("[Scene]: template '" + objectTemplate.name + "' has no builder");
        return nullptr;
    }
    return objectTemplate.build(*this, parent);
}

void Scene::Destroy(GameObject* object) {
    if (object == nullptr || object->_dead || object->_destroyRequested) {
        return;
    }
    // Only this object is flagged here; TearDownObject flags its descendants. The flag keeps a
    // second call from queueing the object twice.
    object->_destroyRequested = true;
    _pendingObjects.push_back(object);
    // Tweens stop at once rather than at the flush, so none moves the object during the rest of
    // the frame.
    StopTweens(*object);
}

void Scene::StopTweens(GameObject& object) {
    object._tweens.StopAll();
    for (auto& c : object._components) {
        c->_tweens.StopAll();
    }
    for (GameObject* child : object._children) {
        StopTweens(*child);
    }
}

void Scene::Destroy(Component* component) {
    if (component == nullptr || component->_dead || component->_destroyRequested) {
        return;
    }
    component->_destroyRequested = true;
    _pendingComponents.push_back(component);
    component->_tweens.StopAll();
}

void Scene::Clear() {
    if (_updateDepth > 0) {
        Log::Error("[Scene]: Clear called during an update; ignored");
        return;
    }
    // Each round queues the current roots and flushes them. Objects created by teardown hooks
    // become the next round's work, up to the limit.
    for (int round = 0; round < MaxClearRounds && !_objects.empty(); ++round) {
        for (std::size_t i = 0; i < _roots.size(); ++i) {
            Destroy(_roots[i]);
        }
        FlushDestroyed();
    }
    if (!_objects.empty()) {
        Log::Warning("[Scene]: objects kept re-creating themselves while the scene was cleared");
    }
    // Anything left after the last round is freed here without teardown hooks. The lists of plain
    // pointers are emptied before _objects, which owns what they point to.
    _components.clear();
    for (std::vector<Component*>& updaters : _updaters) {
        updaters.clear();
    }
    _pendingStart.clear();
    _pendingObjects.clear();
    _pendingComponents.clear();
    _sprites.clear();
    _colliders.clear();
    _roots.clear();
    _objects.clear();
}

// For "Board/Tile_0_1" the slash is at 5, so the root "Board" is looked up and "Tile_0_1" is
// passed to its own Find. The first root with a matching name decides the result, even if the rest
// of the path is not found under it.
GameObject* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : _roots) {
        if (root->Name() == rootName) {
            return slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

// ---- frame ----

template <class Hook>
void Scene::ForEachRunning(int list, std::uint8_t unused, Hook&& hook) {
    std::vector<Component*>& updaters = _updaters[list];
    // While this is raised, a hook that calls FlushDestroyed gets no effect, so the list cannot
    // lose entries mid-walk.
    ++_updateDepth;
    // Components added during this pass sit past `count` and first run next time.
    const std::size_t count = updaters.size();
    bool dropped = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updaters[i];
        if (c->_enableDelivered && c->_started && !c->IsDestroyed()) {
            hook(*c);
            dropped = dropped || (c->_unusedHooks & unused) != 0;
        }
    }
    --_updateDepth;
    // Entries are erased only by the outermost pass, since a nested one would shift the indexes of
    // the loop around it.
    if (dropped && _updateDepth == 0) {
        std::erase_if(updaters, [unused](const Component* c) { return (c->_unusedHooks & unused) != 0; });
    }
}

void Scene::FixedUpdate(float dt) {
    RunPendingStarts();
    ForEachRunning(0, Component::NoFixedUpdate, [dt](Component& c) { c.FixedUpdate(dt); });
}

void Scene::Update(float dt) {
    RunPendingStarts();
    ForEachRunning(1, Component::NoUpdate, [dt](Component& c) { c.Update(dt); });
}

void Scene::LateUpdate(float dt) {
    // Pending starts are not run here, so a component enabled during Update gets its first
    // LateUpdate only after a later pass has started it.
    ForEachRunning(2, Component::NoLateUpdate, [dt](Component& c) { c.LateUpdate(dt); });
    FlushDestroyed();
}

void Scene::RunPendingStarts() {
    ++_updateDepth;
    // Components enabled by a Start join the end of the list and start in this same pass.
    for (std::size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* c = _pendingStart[i];
        // Cleared before the checks, so a component disabled before its start can be queued again
        // when it is enabled.
        c->_startQueued = false;
        if (!c->_started && c->_enableDelivered && !c->IsDestroyed()) {
            c->_started = true;
            c->Start();
        }
    }
    _pendingStart.clear();
    --_updateDepth;
}

void Scene::QueueStart(Component& component) {
    if (!component._startQueued) {
        component._startQueued = true;
        _pendingStart.push_back(&component);
    }
}

void Scene::Register(Component& component) {
    _components.push_back(&component);
    // Every component joins all three lists; ForEachRunning drops it from one after its hook has
    // run and been noted as empty.
    for (std::vector<Component*>& updaters : _updaters) {
        updaters.push_back(&component);
    }
}

void Scene::BroadcastPause(bool paused) {
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        // Enablement is not tested, so a disabled component on an active object is notified too.
        if (c->_awoken && c->_gameObject->ActiveInHierarchy() && !c->IsDestroyed()) {
            c->OnApplicationPause(paused);
        }
    }
}

void Scene::BroadcastFocus(bool focused) {
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c->_awoken && c->_gameObject->ActiveInHierarchy() && !c->IsDestroyed()) {
            c->OnApplicationFocus(focused);
        }
    }
}

void Scene::BroadcastQuit() {
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c->_awoken && c->_gameObject->ActiveInHierarchy() && !c->IsDestroyed()) {
            c->OnApplicationQuit();
        }
    }
}

// ---- destruction ----

void Scene::FlushDestroyed() {
    // The _flushing test stops a teardown hook from re-entering and overwriting the shared work
    // lists.
    if (_updateDepth > 0 || _flushing) {
        return;
    }
    if (_pendingObjects.empty() && _pendingComponents.empty()) {
        return;
    }
    _flushing = true;
    // Hooks run below may destroy more; keep going until nothing is pending.
    while (!_pendingObjects.empty() || !_pendingComponents.empty()) {
        // Swapping leaves the pending lists empty, so hooks can queue more while this batch is
        // walked.
        _flushComponents.swap(_pendingComponents);
        _flushObjects.swap(_pendingObjects);
        for (Component* c : _flushComponents) {
            if (!c->_dead) {
                TearDownComponent(*c);
            }
        }
        for (GameObject* o : _flushObjects) {
            // With a parent and its child both queued, tearing down the parent first marks the
            // child dead, and it is skipped here.
            if (!o->_dead) {
                TearDownObject(*o);
            }
        }
        _flushComponents.clear();
        _flushObjects.clear();
    }
    Purge();
    _flushing = false;
}

void Scene::TearDownComponent(Component& c) {
    c._tweens.StopAll();
    if (c._enableDelivered) {
        // Cleared before the hook, so OnDisable is not delivered again by a later teardown step.
        c._enableDelivered = false;
        c.OnDisable();
    }
    if (c._awoken) {
        c.OnDestroy();
    }
    c._dead = true;
    c.Detached();
    _touched.push_back(c._gameObject);
}

void Scene::TearDownObject(GameObject& object) {
    _subtree.clear();
    _subtree.push_back(&object);
    // The list grows as it is walked, giving parents before their children.
    for (std::size_t i = 0; i < _subtree.size(); ++i) {
        GameObject* o = _subtree[i];
        o->_destroyRequested = true;
        o->_tweens.StopAll();
        for (auto& c : o->_components) {
            c->_tweens.StopAll();
        }
        for (GameObject* child : o->_children) {
            _subtree.push_back(child);
        }
    }
    // Every object of the subtree is disabled before any is told it is destroyed.
    for (std::size_t i = 0; i < _subtree.size(); ++i) {
        GameObject* o = _subtree[i];
        // Indexes are used because a hook may add components and reallocate the vector.
        for (std::size_t k = 0; k < o->_components.size(); ++k) {
            Component& c = *o->_components[k];
            if (c._enableDelivered) {
                c._enableDelivered = false;
                c.OnDisable();
            }
        }
    }
    for (std::size_t i = 0; i < _subtree.size(); ++i) {
        GameObject* o = _subtree[i];
        for (std::size_t k = 0; k < o->_components.size(); ++k) {
            Component& c = *o->_components[k];
            if (c._awoken && !c._dead) {
                c.OnDestroy();
            }
        }
    }
    object.Unlink();
    for (GameObject* o : _subtree) {
        o->_dead = true;
        for (auto& c : o->_components) {
            if (!c->_dead) {
                c->_dead = true;
                c->Detached();
            }
        }
    }
    // Children attached by the hooks above go with their parent, next round.
    for (GameObject* o : _subtree) {
        for (GameObject* child : o->_children) {
            if (!child->_dead) {
                child->_destroyRequested = true;
                _pendingObjects.push_back(child);
            }
        }
    }
}

void Scene::Purge() {
    auto dead = [](const Component* c) { return c->_dead; };
    // The predicates read _dead from the components, so these lists must be filtered before the
    // owners free them.
    std::erase_if(_components, dead);
    for (std::vector<Component*>& updaters : _updaters) {
        std::erase_if(updaters, dead);
    }
    std::erase_if(_pendingStart, dead);
    for (GameObject* o : _touched) {
        if (!o->_dead) {
            std::erase_if(o->_components, [](const std::unique_ptr<Component>& c) { return c->_dead; });
        }
    }
    _touched.clear();
    // Last, because this frees the dead objects that _touched may still point to.
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return o->_dead; });
}

void Scene::RemoveSprite(SpriteRenderer* sprite) {
    // A pointer that is not in the list is ignored.
    std::erase(_sprites, sprite);
}

void Scene::RemoveParticleLayer(ParticlesController* layer) {
    std::erase(_particleLayers, layer);
}

void Scene::RemoveCollider(BoxCollider* collider) {
    std::erase(_colliders, collider);
}

}  // namespace simmer
