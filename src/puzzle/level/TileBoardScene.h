#pragma once
// The scene side of the live board: layer containers under the layers parent, tile objects from
// their kinds' pools placed and scaled by the level scaler, and effects from the controller's table.
#include <functional>
#include <vector>

#include "puzzle/board/IBoardScene.h"

namespace simmer {

class GameObject;
class LevelScaler;
class TileEffect;
class TileFactory;

class TileBoardScene final : public IBoardScene {
public:
    using EffectLookup = std::function<const TileEffect*(TileEffectType)>;

    TileBoardScene(GameObject& layersParent, TileFactory& tiles, const LevelScaler& scaler, EffectLookup effects)
        : _layersParent(layersParent), _tiles(tiles), _scaler(scaler), _effects(std::move(effects)) {}

    void CreateLayer(std::int32_t index, std::string_view name) override;
    void DestroyLayer(std::int32_t index) override;
    IBoardTile* SpawnTile(const TileData& kind, const ElementPosition& position) override;
    bool ApplyEffect(IBoardTile& tile, TileEffectType type) override;

    // The container of a layer; null when it does not exist.
    GameObject* LayerObject(std::int32_t index) const;

private:
    GameObject& _layersParent;
    TileFactory& _tiles;
    const LevelScaler& _scaler;
    EffectLookup _effects;
    std::vector<GameObject*> _layers;
};

}  // namespace simmer
