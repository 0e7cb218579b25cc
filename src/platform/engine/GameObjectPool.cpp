/*
 * Hands out instances of a template and takes them back for reuse. Build records each instance in
 * _entries, whose elements are never erased, so the positions kept in _freeList and _index stay
 * meaningful. Get takes waiting positions from the end of _freeList and builds only when none
 * yields a live object; Return and Prewarm put positions there. Entries hold expiring references,
 * since the scene may destroy an instance at any point, and stale ones are recognised when they
 * are next looked at.
 */
#include "platform/engine/GameObjectPool.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "utilities/Log.h"

namespace simmer {

GameObjectPool::GameObjectPool(Scene& scene, ObjectTemplate objectTemplate, GameObject* containerParent)
    : _scene(scene), _template(std::move(objectTemplate)) {
    // The name is read from _template because the parameter has already been moved from.
    _container = _scene.CreateGameObject(_template.name + " Pool", containerParent)->GetRef();
}

namespace {

// A waiting instance holds on to none of its finished tweens: over a session, every instance of a
// pool would otherwise keep the last few it ran.
void DropFinishedTweens(GameObject& object) {
    object.LinkedTweens().DropFinished();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        object.ComponentAt(i).LinkedTweens().DropFinished();
    }
    for (GameObject* child : object.Children()) {
        DropFinishedTweens(*child);
    }
}

}  // namespace

GameObject* GameObjectPool::Get(GameObject* parent) {
    GameObject* target = parent != nullptr ? parent : _container.Get();
    while (!_freeList.empty()) {
        // The most recently returned instance is reused first. Popping before the check removes a
        // destroyed instance's position for good, and the loop goes on to the next.
        const std::size_t i = _freeList.back();
        _freeList.pop_back();
        Entry& entry = _entries[i];
        entry.free = false;
        GameObject* object = entry.object.Get();
        if (object == nullptr || object->IsDestroyed()) {
            continue;  // destroyed while it waited
        }
        // Placed before it is activated, so OnEnable hooks find the new parent. Passing false
        // keeps the local transform values instead of the world ones.
        object->SetParent(target, false);
        object->SetActive(true);
        return object;
    }
    GameObject* object = Build(target);
    if (object != nullptr) {
        object->SetActive(true);
    }
    return object;
}

void GameObjectPool::Return(GameObject* object) {
    if (object == nullptr) {
        return;
    }
    Entry* entry = EntryOf(object);
    if (entry == nullptr) {
        Log::Warning("[Pool]: '" + object->Name() + "' does not belong to the pool of '" + _template.name + "'");
        return;
    }
    // A second return must stop here: listing the same position twice would let Get hand one
    // instance to two callers.
    if (entry->free || object->IsDestroyed()) {
        return;
    }
    // Deactivated before the move, so OnDisable hooks still see the parent the instance was used
    // under.
    object->SetActive(false);
    object->SetParent(_container.Get(), false);
    DropFinishedTweens(*object);
    entry->free = true;
    _freeList.push_back(static_cast<std::size_t>(entry - _entries.data()));
}

void GameObjectPool::ReturnAll() {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (GameObject* object = _entries[i].object.Get(); object != nullptr && !_entries[i].free) {
            Return(object);
        }
    }
}

void GameObjectPool::Prewarm(std::size_t count) {
    // FreeCount leaves out destroyed instances, so they are made up for: with two waiting, one of
    // them destroyed, a count of 3 builds two more.
    while (FreeCount() < count) {
        GameObject* object = Build(_container.Get());
        if (object == nullptr) {
            return;
        }
        object->SetActive(false);
        Entry& entry = _entries.back();
        entry.free = true;
        _freeList.push_back(_entries.size() - 1);
    }
}

std::size_t GameObjectPool::CreatedCount() const {
    std::size_t n = 0;
    for (const Entry& e : _entries) {
        n += e.object.IsAlive() ? 1 : 0;
    }
    return n;
}

// Positions of destroyed instances stay in _freeList until Get pops them, so its size can exceed
// this count.
std::size_t GameObjectPool::FreeCount() const {
    std::size_t n = 0;
    for (const std::size_t i : _freeList) {
        const GameObject* object = _entries[i].object.Get();
        n += object != nullptr && !object->IsDestroyed() ? 1 : 0;
    }
    return n;
}

bool GameObjectPool::Owns(const GameObject* object) const {
    const auto it = _index.find(object);
    // Finding the address is not enough, since a new object may occupy a freed instance's memory;
    // the entry's reference must still lead to this object.
    return it != _index.end() && _entries[it->second].object.Get() == object;
}

GameObject* GameObjectPool::Build(GameObject* parent) {
    GameObject* object = _scene.Instantiate(_template, parent);
    if (object == nullptr) {
        Log::Error("[Pool]: template '" + _template.name + "' built nothing");
        return nullptr;
    }
    // The size before the push is the new entry's position. Assigning also replaces a stale
    // mapping left by a freed instance at the same address.
    _index[object] = _entries.size();
    // Starts out as in use, which suits Get; Prewarm marks its instances free itself.
    _entries.push_back({object->GetRef(), false});
    return object;
}

GameObjectPool::Entry* GameObjectPool::EntryOf(const GameObject* object) {
    const auto it = _index.find(object);
    if (it == _index.end()) {
        return nullptr;
    }
    Entry& entry = _entries[it->second];
    if (entry.object.Get() != object) {
        _index.erase(it);  // a freed instance's address, now used by another object
        return nullptr;
    }
    return &entry;
}

}  // namespace simmer
