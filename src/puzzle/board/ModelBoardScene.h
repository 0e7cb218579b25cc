#pragma once
// A board scene without any scene object: plain model tiles from a reusable pool. Bots, tools,
// benchmarks and tests run the board model on it at full speed.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "puzzle/board/IBoardScene.h"
#include "puzzle/board/IBoardTile.h"

namespace simmer {

class ModelBoardScene;

class ModelTile final : public IBoardTile {
public:
    const ElementPosition& GetElementPosition() const override { return elementPosition; }
    const TileData* GetTileData() const override { return tileData; }
    void SetState(bool state, bool /*withAnimation*/) override { isClickable = state; }
    void Clear() override;

    ElementPosition elementPosition;
    const TileData* tileData = nullptr;
    bool isClickable = false;
    bool inUse = false;
    TileEffectType effect = TileEffectType::None;
    ModelBoardScene* owner = nullptr;
};

class ModelBoardScene final : public IBoardScene {
public:
    void CreateLayer(std::int32_t index, std::string_view name) override;
    void DestroyLayer(std::int32_t index) override;
    IBoardTile* SpawnTile(const TileData& kind, const ElementPosition& position) override;
    // Marks the tile with the type when a template is registered for it (see effectTemplates).
    bool ApplyEffect(IBoardTile& tile, TileEffectType type) override;

    // Types that have a template; by default every type but None.
    std::set<TileEffectType> effectTemplates{TileEffectType::Unknown, TileEffectType::Crate, TileEffectType::Ice,
                                             TileEffectType::Link};
    // Names of the layer containers that exist, by layer index ("" once destroyed).
    std::vector<std::string> layerNames;
    // Every effect applied, in order, with the number of board tiles that existed at the time.
    struct AppliedEffect {
        const ModelTile* tile;
        TileEffectType type;
        std::int32_t tilesInUse;
    };
    std::vector<AppliedEffect> applied;

    std::int32_t TilesInUse() const { return TilesCreated() - static_cast<std::int32_t>(_free.size()); }
    std::int32_t TilesCreated() const { return static_cast<std::int32_t>(_pool.size()); }

private:
    friend class ModelTile;
    std::vector<std::unique_ptr<ModelTile>> _pool;
    std::vector<ModelTile*> _free;
};

}  // namespace simmer
