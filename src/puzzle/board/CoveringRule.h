#pragma once
// The covering rule: a tile can be picked only while no tile of a higher layer overlaps it. A tile
// on the smaller grid sits half a tile inside the 2 x 2 block of the bigger grid below or above it.
#include <array>

#include "puzzle/data/ElementPosition.h"
#include "puzzle/data/LevelData.h"

namespace simmer {

// True when no higher layer holds a tile overlapping `pos`. `occupied(x, y, layer)` is asked only
// for cells inside that layer's grid.
template <class Occupied>
bool IsUnconcealed(const LevelData& level, const ElementPosition& pos, Occupied&& occupied) {
    const std::int32_t layerCount = level.AmountOfLayers();
    if (pos.layerId <= 0 || pos.layerId >= layerCount) {
        return true;
    }
    const bool evenBigger = level.IsEvenLayerBigger();
    const std::int32_t ownParity = level.LayerParity(pos.layerId);
    const std::int32_t x = pos.x;
    const std::int32_t y = pos.y;
    for (std::int32_t l = pos.layerId - 1; l >= 0; --l) {
        const Int2 size = level.LayerSize(l);
        auto holds = [&](std::int32_t cx, std::int32_t cy) {
            return cx >= 0 && cy >= 0 && cx < size.x && cy < size.y && occupied(cx, cy, l);
        };
        const std::int32_t parity = level.LayerParity(l);
        if (parity == ownParity) {
            if (holds(x, y)) {
                return false;
            }
            continue;
        }
        const bool layerIsBigger = (parity == 0) == evenBigger;
        const std::int32_t d = layerIsBigger ? 1 : -1;
        const std::array<std::array<std::int32_t, 2>, 4> cells{{{x, y}, {x + d, y}, {x, y + d}, {x + d, y + d}}};
        for (const auto& c : cells) {
            if (holds(c[0], c[1])) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace simmer
