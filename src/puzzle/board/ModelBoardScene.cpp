/*
 * Keeps board tiles in memory as plain objects owned by a pool. A spawn takes the last tile on the
 * free list or adds one to the pool, and Clear puts a tile back on its owner's list. Pool entries
 * are separate heap objects, so tile pointers stay valid while the pool grows.
 */
#include "puzzle/board/ModelBoardScene.h"

namespace simmer {

void ModelTile::Clear() {
    // The inUse test stops a second Clear from listing the tile twice, which would let two spawns
    // share it.
    if (inUse && owner != nullptr) {
        owner->_free.push_back(this);
    }
    inUse = false;
    isClickable = false;
    effect = TileEffectType::None;
}

void ModelBoardScene::CreateLayer(std::int32_t index, std::string_view name) {
    if (index < 0) {
        return;
    }
    if (static_cast<std::size_t>(index) >= layerNames.size()) {
        layerNames.resize(static_cast<std::size_t>(index) + 1);
    }
    layerNames[static_cast<std::size_t>(index)] = std::string(name);
}

void ModelBoardScene::DestroyLayer(std::int32_t index) {
    if (index >= 0 && static_cast<std::size_t>(index) < layerNames.size()) {
        layerNames[static_cast<std::size_t>(index)].clear();
    }
}

IBoardTile* ModelBoardScene::SpawnTile(const TileData& kind, const ElementPosition& position) {
    ModelTile* tile = nullptr;
    if (!_free.empty()) {
        tile = _free.back();
        _free.pop_back();
    } else {
        tile = _pool.emplace_back(std::make_unique<ModelTile>()).get();
    }
    *tile = ModelTile{};
    tile->elementPosition = position;
    // Only the address is kept, so the kind must outlive the tile's use of it.
    tile->tileData = &kind;
    tile->inUse = true;
    tile->owner = this;
    return tile;
}

bool ModelBoardScene::ApplyEffect(IBoardTile& tile, TileEffectType type) {
    if (!effectTemplates.contains(type)) {
        return false;
    }
    auto& model = static_cast<ModelTile&>(tile);
    model.effect = type;
    applied.push_back({&model, type, TilesInUse()});
    return true;
}

}  // namespace simmer
