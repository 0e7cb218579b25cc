/*
 * Builds a pool name that differs between kinds sharing a template name, once Initialise has given
 * each its index.
 */
#include "puzzle/data/TileData.h"

#include <fmt/format.h>

namespace simmer {

std::string TileData::PoolName() const {
    return fmt::format("Tile_{}_{}", tileTemplate.name, _index);
}

}  // namespace simmer
