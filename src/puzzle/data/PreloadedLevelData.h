#pragma once
// A fully laid-out level (kinds and places given), used for custom levels such as the tutorial.
#include <cstdint>
#include <vector>

#include "puzzle/data/ElementPosition.h"
#include "puzzle/data/TileEffectType.h"

namespace simmer {

class LevelDatabase;
class TileData;

struct PreloadedTile {
    ElementPosition elementPosition;
    std::int32_t tileID = 0;  // index into the catalogue's tiles
    TileEffectType effectType = TileEffectType::None;
    const TileData* tileData = nullptr;  // resolved by Initialise
};

class PreloadedLevelData {
public:
    std::vector<PreloadedTile> tiles;

    // Resolves every entry's kind from its tileID (null for an id outside the catalogue).
    void Initialise(const LevelDatabase& database);
};

}  // namespace simmer
