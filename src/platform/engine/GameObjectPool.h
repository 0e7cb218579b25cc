#pragma once
// Reusable instances of one template (tiles, slots, list items). Returned instances are made
// inactive and wait under the pool's container object; Get hands one back active, or builds a new
// one when none waits. The scene frees them all with itself: nothing pooled is freed by hand.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"

namespace simmer {

class GameObject;
class Scene;

class GameObjectPool {
public:
    // Makes the container "<template name> Pool" under `containerParent` (null: a root).
    GameObjectPool(Scene& scene, ObjectTemplate objectTemplate, GameObject* containerParent = nullptr);
    GameObjectPool(const GameObjectPool&) = delete;
    GameObjectPool& operator=(const GameObjectPool&) = delete;

    // An active instance under `parent` (null: the container), reused when one is free. Null only
    // when the template builds nothing.
    GameObject* Get(GameObject* parent = nullptr);
    // Deactivates the instance and moves it under the container. Harmless twice or for an instance
    // destroyed meanwhile; an object from elsewhere is logged and left alone.
    void Return(GameObject* object);
    // Returns every instance in use.
    void ReturnAll();
    // Builds instances until `count` are free.
    void Prewarm(std::size_t count);

    // Live instances built by this pool, and how many of them wait unused.
    std::size_t CreatedCount() const;
    std::size_t FreeCount() const;
    // Whether Get may hand back a waiting instance rather than build one (cheaper than FreeCount).
    bool HasWaiting() const { return !_freeList.empty(); }
    bool Owns(const GameObject* object) const;
    GameObject* Container() const { return _container.Get(); }
    const ObjectTemplate& Template() const { return _template; }

private:
    struct Entry {
        ObjectRef object;
        bool free;
    };

    Scene& _scene;
    ObjectTemplate _template;
    ObjectRef _container;
    std::vector<Entry> _entries;
    std::vector<std::size_t> _freeList;  // indexes into _entries
    std::unordered_map<const GameObject*, std::size_t> _index;

    GameObject* Build(GameObject* parent);
    // The entry of a live instance of this pool; null otherwise (also forgets stale addresses).
    Entry* EntryOf(const GameObject* object);
};

}  // namespace simmer
