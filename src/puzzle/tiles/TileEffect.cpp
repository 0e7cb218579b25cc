/*
 * Attaches a clone to a tile, and detaches only while the linked tile still holds that very copy.
 */
#include "puzzle/tiles/TileEffect.h"

#include "puzzle/tiles/TileBehavior.h"

namespace simmer {

void TileEffect::ApplyEffect(TileBehavior& tile) const {
    tile.ApplyEffect(Clone());
}

void TileEffect::DisableEffect() {
    if (linkedTile != nullptr && linkedTile->Effect() == this) {
        linkedTile->DisableEffect();
    }
}

}  // namespace simmer
