#pragma once
// Builds tile objects and keeps one pool per kind, so tiles are reused across levels and nothing
// is freed by hand. A tile only takes its kind's look when it is initialised, so a kind whose pool
// is empty borrows a waiting tile of another kind before building one: the tiles a session builds
// are as many as its largest board, not its largest board of every kind. Also carries what every
// tile shares: its pictures, the two authored curves of the dock animations, the particle player
// and the tap gate.
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObjectPool.h"
#include "platform/render/IRenderer.h"
#include "puzzle/level/GameData.h"
#include "utilities/Easing.h"

namespace simmer {

class CurveLibrary;
class GameObject;
class IClickableObject;
class ITileHost;
class ParticlesController;
class Scene;
class TileBehavior;
class TileData;

class TileFactory {
public:
    static constexpr const char* DockEasingName = "Dock Easing";
    static constexpr const char* DockRotationEasingName = "Dock Rotation Easing";
    static constexpr const char* SlotHighlightParticle = "Slot Highlight";

    TileFactory(Scene& scene, GameObject* poolParent, const GameData& gameData);
    TileFactory(const TileFactory&) = delete;
    TileFactory& operator=(const TileFactory&) = delete;

    // A tile of the kind, active under `parent`; null when the kind cannot be built.
    TileBehavior* Get(const TileData& kind, GameObject* parent);
    // Back to the pool that built it (inactive). Harmless twice.
    void Return(TileBehavior& tile);
    // Builds waiting tiles until `count` wait, so that loading boards of up to that many tiles
    // builds none.
    void Prewarm(const TileData& kind, std::size_t count);

    // The authored curves by name; built-in shapes stand in for missing ones.
    void UseCurves(const CurveLibrary& curves);
    const EaseFunction& DockEasing() const { return _dockEasing; }
    const EaseFunction& DockRotationEasing() const { return _dockRotationEasing; }

    void SetHost(ITileHost* host) { _host = host; }
    ITileHost* Host() const { return _host; }
    void SetParticles(ParticlesController* particles) { _particles = particles; }
    ParticlesController* Particles() const { return _particles; }
    const GameData& Data() const { return _gameData; }

    // Decides whether a tap reaches the tile (input on, no popup, level loaded).
    std::function<void(IClickableObject&)> onClicked;

    // Tiles built so far, in use or waiting, of every kind.
    std::size_t CreatedCount() const;
    std::size_t FreeCount() const;

private:
    Scene& _scene;
    GameObject* _poolParent;
    const GameData& _gameData;
    ITileHost* _host = nullptr;
    ParticlesController* _particles = nullptr;
    std::map<const TileData*, std::unique_ptr<GameObjectPool>> _pools;
    // The kind each tile object was built as, which names the pool it goes back to.
    std::unordered_map<const GameObject*, const TileData*> _builtAs;
    EaseFunction _dockEasing;
    EaseFunction _dockRotationEasing;
    TexturePtr _background;

    GameObjectPool& PoolFor(const TileData& kind);
    GameObject* Build(const TileData& kind, GameObject* parent);
    const TexturePtr& BackgroundTexture();
};

}  // namespace simmer
