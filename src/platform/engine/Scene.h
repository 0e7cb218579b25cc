#pragma once
// The world scene: owns every GameObject, runs component lifecycles in a stable order (creation
// order of the components), and frees destroyed objects at the end of the frame. Creating,
// destroying, enabling or re-parenting anything from inside a hook is safe: destruction waits for
// FlushDestroyed, and components added during an update first run on the next one.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"

namespace simmer {

class SpriteRenderer;
class BoxCollider;
class ParticlesController;

class Scene {
public:
    explicit Scene(std::string name = "Scene");
    // Destroys every object (OnDisable/OnDestroy run) before freeing them.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }

    // ---- objects ----
    // A new active object at the origin, under `parent` (null: a root).
    GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
    // Builds the template's tree under `parent`; null (and a log line) when the template is empty.
    GameObject* Instantiate(const ObjectTemplate& objectTemplate, GameObject* parent = nullptr);
    // Marks the object and its subtree for destruction at the end of the frame; harmless twice.
    void Destroy(GameObject* object);
    // Removes one component at the end of the frame; harmless twice.
    void Destroy(Component* component);
    // Destroys everything now (when not inside an update).
    void Clear();

    const std::vector<GameObject*>& Roots() const { return _roots; }
    // A root by name, or a path below it ("Board/Tile_0_1").
    GameObject* Find(std::string_view path) const;
    std::size_t ObjectCount() const { return _objects.size(); }

    // ---- frame ----
    // Each runs pending Start calls first (FixedUpdate and Update), then the hook on every active
    // and enabled component in creation order.
    void FixedUpdate(float dt);
    void Update(float dt);
    // Runs LateUpdate, then frees what was destroyed during the frame.
    void LateUpdate(float dt);
    // Runs OnDisable/OnDestroy for destroyed objects and components and frees them. Deferred while
    // an update is running.
    void FlushDestroyed();

    // Application notifications, to the awoken components of active objects.
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();

    // ---- typed lists for the renderer and ray casts (unordered) ----
    const std::vector<SpriteRenderer*>& Sprites() const { return _sprites; }
    const std::vector<BoxCollider*>& Colliders() const { return _colliders; }
    const std::vector<ParticlesController*>& ParticleLayers() const { return _particleLayers; }

private:
    friend class GameObject;
    friend class Component;
    friend class SpriteRenderer;
    friend class BoxCollider;
    friend class ParticlesController;

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _roots;
    std::vector<Component*> _components;  // creation order
    // Per update hook (fixed, frame, late), the components not known to leave it empty, in
    // creation order: a frame walks only the components that update.
    std::vector<Component*> _updaters[3];
    std::vector<Component*> _pendingStart;
    std::vector<GameObject*> _pendingObjects;
    std::vector<Component*> _pendingComponents;
    std::vector<SpriteRenderer*> _sprites;
    std::vector<BoxCollider*> _colliders;
    std::vector<ParticlesController*> _particleLayers;
    // Reused by FlushDestroyed so steady frames allocate nothing.
    std::vector<GameObject*> _flushObjects;
    std::vector<Component*> _flushComponents;
    std::vector<GameObject*> _subtree;
    std::vector<GameObject*> _touched;
    std::uint64_t _nextCreationIndex = 1;
    int _updateDepth = 0;
    bool _flushing = false;

    std::uint64_t NextCreationIndex() { return _nextCreationIndex++; }
    void Register(Component& component);
    void QueueStart(Component& component);
    void RunPendingStarts();
    void StopTweens(GameObject& object);
    void TearDownComponent(Component& component);
    void TearDownObject(GameObject& object);
    void Purge();
    template <class Hook>
    // Runs `hook` on every running component of `_updaters[list]` and lets go of those that noted
    // the hook (`unused`) as left empty.
    void ForEachRunning(int list, std::uint8_t unused, Hook&& hook);

    void AddSprite(SpriteRenderer* sprite) { _sprites.push_back(sprite); }
    void RemoveSprite(SpriteRenderer* sprite);
    void AddCollider(BoxCollider* collider) { _colliders.push_back(collider); }
    void RemoveCollider(BoxCollider* collider);
    void AddParticleLayer(ParticlesController* layer) { _particleLayers.push_back(layer); }
    void RemoveParticleLayer(ParticlesController* layer);
};

}  // namespace simmer
