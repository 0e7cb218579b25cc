/*
 * Turns board requests into scene objects. Layers sit in a vector indexed by layer number, with
 * null for gaps and destroyed layers, and DestroyLayer and SpawnTile look them up through
 * LayerObject. A layer must exist before tiles are spawned in it, and the scaler must already hold
 * the level's sizes, since they are read at spawn time.
 */
#include "puzzle/level/TileBoardScene.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "puzzle/level/LevelScaler.h"
#include "puzzle/tiles/TileBehavior.h"
#include "puzzle/tiles/TileEffect.h"
#include "puzzle/tiles/TileFactory.h"

namespace simmer {

void TileBoardScene::CreateLayer(std::int32_t index, std::string_view name) {
    if (index < 0) {
        return;
    }
    // Layers may be created in any order: asking for index 2 first leaves 0 and 1 null.
    if (static_cast<std::size_t>(index) >= _layers.size()) {
        _layers.resize(static_cast<std::size_t>(index) + 1, nullptr);
    }
    GameObject* container = _layersParent.GetScene().CreateGameObject(std::string(name), &_layersParent);
    container->GetTransform().SetLocalPosition({});
    _layers[static_cast<std::size_t>(index)] = container;
}

void TileBoardScene::DestroyLayer(std::int32_t index) {
    GameObject* container = LayerObject(index);
    if (container == nullptr) {
        return;
    }
    container->GetScene().Destroy(container);
    // The entry is emptied, not erased, so the indexes of higher layers stay valid.
    _layers[static_cast<std::size_t>(index)] = nullptr;
}

GameObject* TileBoardScene::LayerObject(std::int32_t index) const {
    return index >= 0 && static_cast<std::size_t>(index) < _layers.size() ? _layers[static_cast<std::size_t>(index)]
                                                                          : nullptr;
}

IBoardTile* TileBoardScene::SpawnTile(const TileData& kind, const ElementPosition& position) {
    GameObject* layer = LayerObject(position.layerId);
    // Checked before the pool is asked, so no tile is taken without a parent.
    if (layer == nullptr) {
        return nullptr;
    }
    TileBehavior* tile = _tiles.Get(kind, layer);
    if (tile == nullptr) {
        return nullptr;
    }
    tile->Initialise(kind, position);
    Transform& t = tile->GetTransform();
    t.SetLocalPosition(_scaler.GetPosition(position));
    // Pooled tiles can carry scale and rotation from an earlier use.
    t.SetLocalScale(1.0f);
    t.SetLocalRotation(0.0f);
    tile->SetScale(_scaler.TileSize());
    return tile;
}

bool TileBoardScene::ApplyEffect(IBoardTile& tile, TileEffectType type) {
    const TileEffect* effect = _effects ? _effects(type) : nullptr;
    auto* behavior = dynamic_cast<TileBehavior*>(&tile);
    if (effect == nullptr || behavior == nullptr) {
        return false;
    }
    effect->ApplyEffect(*behavior);
    return true;
}

}  // namespace simmer
