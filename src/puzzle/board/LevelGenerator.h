#pragma once
// Decides which kind lies on every filled cell of an authored level, in sets of three, and which
// new tiles get an effect roll. Pure: the board then creates the tiles in the planned order.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "puzzle/data/ElementPosition.h"
#include "puzzle/data/TileEffectType.h"

namespace simmer {

class LevelData;
class TileData;

// The effect-difficulty values a level is generated with.
struct EffectRollSettings {
    std::int32_t effectStartsFrom = 10;
    float effectsPercent = 0.0f;  // chance 0..1
    std::vector<TileEffectType> types;
    std::int32_t levelGap = 4;
    std::int32_t maxReached = 0;  // highest reached level index
};

struct PlannedTile {
    const TileData* tileData = nullptr;
    ElementPosition position;
    // The rolled effect, applied once every tile exists.
    std::optional<TileEffectType> effect;
};

class LevelGenerator {
public:
    // One kind per started group of three filled cells, steered towards kinds with fewer sets,
    // then shuffled.
    static std::vector<const TileData*> PrepareInitialTiles(const std::vector<const TileData*>& availableObjects,
                                                            std::int32_t filledCells);

    // The kinds of `sets` sets before the shuffle; draw(n) gives a uniform index in [0, n).
    static std::vector<const TileData*> ChooseSetKinds(const std::vector<const TileData*>& availableObjects,
                                                       std::int32_t sets, const std::function<int(int)>& draw);
    // The index of the first weight at which the running sum reaches r; none when it never does.
    static std::optional<std::size_t> PickByWeight(const std::vector<float>& weights, float r);

    // The tiles of an authored level in creation order: for each set, a random cell, then two
    // partners weighted towards its own and higher layers.
    static std::vector<PlannedTile> Plan(const LevelData& level, const std::vector<const TileData*>& availableObjects,
                                         const EffectRollSettings& effects);

    // Whether a new tile gets an effect, and which (AddEffect's roll).
    static std::optional<TileEffectType> RollEffect(const EffectRollSettings& effects);
};

}  // namespace simmer
