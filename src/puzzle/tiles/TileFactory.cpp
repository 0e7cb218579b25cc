/*
 * Builds tiles and lends them out through one object pool per kind. Get prefers a waiting tile of
 * the wanted kind, then one from another pool, and otherwise asks the kind's own pool for a new
 * one, so the caller has to initialise the tile it receives. _builtAs remembers the kind each
 * object was built for, and Return uses it to find the home pool. Pools are keyed by the address
 * of the TileData, so those objects must outlive the factory.
 */
#include "puzzle/tiles/TileFactory.h"

#include "platform/core/Services.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "puzzle/data/TileData.h"
#include "puzzle/tiles/TileBehavior.h"
#include "puzzle/view/PixelArt.h"
#include "utilities/CurveLibrary.h"

namespace simmer {

namespace {

constexpr int TilePixels = 128;
constexpr int EdgePixels = 10;
// The food picture covers about 78 % of the side; emoji glyphs are 136 x 128.
constexpr Vec2 IconSize{0.8f, 0.8f * 128.0f / 136.0f};

// A warm white rounded square with a thin darker edge along the bottom for depth.
std::vector<std::uint32_t> TilePixelsWithEdge() {
    const float radius = 0.16f * TilePixels;
    PixelImage image = PixelArt::Rounded(TilePixels, TilePixels, radius, Color::Hex(0xD9BF98));
    // The face is 128 x 118 and laid at 0, 0, so 10 rows of the darker square stay visible.
    PixelArt::Blit(image,
                   PixelArt::Rounded(TilePixels, TilePixels - EdgePixels, radius, Color::Hex(0xFFFBF0), 2.0f,
                                     Color::Hex(0xE8D5B5)),
                   0, 0);
    return std::move(image.pixels);
}

// Eases in with a small swell before shrinking away, so a matched tile pops as it goes.
AnimationCurve BuiltInDockEasing() {
    // The vanish goes from scale 1 to 0, so the value -0.12 means a scale of 1.12 before the
    // shrinking starts.
    return AnimationCurve({{0.0f, 0.0f, 0.0f, -0.9f}, {0.35f, -0.12f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.4f, 0.0f}});
}

// Overshoots upright a little and settles.
AnimationCurve BuiltInRotationEasing() {
    // At 0.6 of the time a tilt of 17 has become 17 x (1 - 1.12) = -2.04, just past upright.
    return AnimationCurve({{0.0f, 0.0f, 0.0f, 3.2f}, {0.6f, 1.12f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

}  // namespace

TileFactory::TileFactory(Scene& scene, GameObject* poolParent, const GameData& gameData)
    : _scene(scene),
      _poolParent(poolParent),
      _gameData(gameData),
      _dockEasing(std::make_shared<const AnimationCurve>(BuiltInDockEasing())),
      _dockRotationEasing(std::make_shared<const AnimationCurve>(BuiltInRotationEasing())) {}

void TileFactory::UseCurves(const CurveLibrary& curves) {
    // A curve missing from the library leaves the easing in use as it is.
    if (auto curve = curves.Find(DockEasingName)) {
        _dockEasing = EaseFunction(curve);
    }
    if (auto curve = curves.Find(DockRotationEasingName)) {
        _dockRotationEasing = EaseFunction(curve);
    }
}

const TexturePtr& TileFactory::BackgroundTexture() {
    // Made on first need and then shared by the tiles. Without a renderer it stays null, and the
    // next call tries again.
    if (!_background && HasServices() && Services().renderer != nullptr) {
        _background = Services().renderer->CreateTexture(TilePixels, TilePixels, TilePixelsWithEdge());
    }
    return _background;
}

GameObjectPool& TileFactory::PoolFor(const TileData& kind) {
    auto it = _pools.find(&kind);
    if (it == _pools.end()) {
        // The builder keeps references to the factory and the kind, as the pool may call it long
        // after this returns.
        ObjectTemplate tileTemplate{kind.PoolName(),
                                    [this, &kind](Scene&, GameObject* parent) { return Build(kind, parent); }};
        it =
            _pools.emplace(&kind, std::make_unique<GameObjectPool>(_scene, std::move(tileTemplate), _poolParent)).first;
    }
    return *it->second;
}

GameObject* TileFactory::Build(const TileData& kind, GameObject* parent) {
    GameObject* root = _scene.CreateGameObject(kind.PoolName(), parent);
    // Recorded at build time, because the kind a tile shows later may differ from the pool it
    // belongs to.
    _builtAs[root] = &kind;
    auto* collider = root->AddComponent<BoxCollider>(Vec2{1.0f, 1.0f});
    auto* tile = root->AddComponent<TileBehavior>();
    GameObject* visuals = _scene.CreateGameObject("Visuals", root);
    auto* background = visuals->AddComponent<SpriteRenderer>(BackgroundTexture(), _gameData.TileSize());
    GameObject* iconObject = _scene.CreateGameObject("Icon", visuals);
    TexturePtr icon;
    if (HasServices() && Services().renderer != nullptr) {
        icon = Services().renderer->Emoji(kind.tileTemplate.icon);
    }
    auto* iconRenderer = iconObject->AddComponent<SpriteRenderer>(icon, IconSize);
    tile->Bind(*this, *background, *iconRenderer, *visuals, *collider);
    return root;
}

TileBehavior* TileFactory::Get(const TileData& kind, GameObject* parent) {
    GameObjectPool* from = &PoolFor(kind);
    // Reusing a tile of another kind saves building one; its pool still gets it back through
    // _builtAs.
    if (!from->HasWaiting()) {
        for (const auto& [other, pool] : _pools) {
            if (pool->HasWaiting()) {
                from = pool.get();
                break;
            }
        }
    }
    GameObject* object = from->Get(parent);
    if (object == nullptr) {
        return nullptr;
    }
    auto* tile = object->GetComponent<TileBehavior>();
    if (tile != nullptr) {
        // Set on every loan, so a tile built under an earlier host answers to the current one.
        tile->SetHost(_host);
    }
    return tile;
}

void TileFactory::Return(TileBehavior& tile) {
    const auto built = _builtAs.find(&tile.GetGameObject());
    const auto it = built != _builtAs.end() ? _pools.find(built->second) : _pools.end();
    if (it != _pools.end()) {
        it->second->Return(&tile.GetGameObject());
    } else {
        // A tile this factory did not build has no pool here and is only switched off.
        tile.GetGameObject().SetActive(false);
    }
}

void TileFactory::Prewarm(const TileData& kind, std::size_t count) {
    // Waiting tiles of all kinds count, since Get can lend out any of them.
    std::size_t waiting = 0;
    for (const auto& [other, pool] : _pools) {
        waiting += pool->FreeCount();
    }
    if (waiting < count) {
        GameObjectPool& pool = PoolFor(kind);
        // Adds only the shortfall: for a count of 10 with 6 waiting, 2 of them in this pool, it
        // asks for 2 + 10 - 6 = 6 free tiles here, 4 more than before.
        pool.Prewarm(pool.FreeCount() + count - waiting);
    }
}

std::size_t TileFactory::CreatedCount() const {
    std::size_t n = 0;
    for (const auto& [kind, pool] : _pools) {
        n += pool->CreatedCount();
    }
    return n;
}

std::size_t TileFactory::FreeCount() const {
    std::size_t n = 0;
    for (const auto& [kind, pool] : _pools) {
        n += pool->FreeCount();
    }
    return n;
}

}  // namespace simmer
