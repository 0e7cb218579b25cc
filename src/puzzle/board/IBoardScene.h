#pragma once
// The scene side of a board: layer containers, tiles taken from their kind's pool, and the effect
// templates. The board model calls these and keeps every rule to itself.
#include <cstdint>
#include <string_view>

#include "puzzle/data/ElementPosition.h"
#include "puzzle/data/TileEffectType.h"

namespace simmer {

class IBoardTile;
class TileData;

class IBoardScene {
public:
    virtual ~IBoardScene() = default;

    // A container for layer `index` under the layers parent, identity local transform; named
    // "Layer 00", "Layer 01" ...
    virtual void CreateLayer(std::int32_t index, std::string_view name) = 0;
    // Destroys the container of layer `index`.
    virtual void DestroyLayer(std::int32_t index) = 0;
    // A tile of `kind` from its pool, initialised at `position`, attached to its layer's container,
    // placed and scaled for the loaded level. Null when none can be made.
    virtual IBoardTile* SpawnTile(const TileData& kind, const ElementPosition& position) = 0;
    // Lays the effect template registered for `type` on the tile; false (nothing done) when no
    // template is registered for it.
    virtual bool ApplyEffect(IBoardTile& tile, TileEffectType type) = 0;
};

}  // namespace simmer
