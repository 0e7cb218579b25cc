/*
 * Turns the filled cells of an authored level into a list of planned tiles without creating any.
 * Plan first gets one kind per set of three, then gives each set a random cell and two partners
 * weighted by layer, removing every used cell from the free list so none is planned twice. The
 * draws come from the shared Services().random, which must exist before Plan runs. Their number
 * and order shape the result, so moving a step changes the board that a given random sequence
 * yields.
 */
#include "puzzle/board/LevelGenerator.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "platform/core/Services.h"
#include "puzzle/data/LevelData.h"
#include "puzzle/data/TileData.h"

namespace simmer {

namespace {

// A cell still free during planning. LayerIndex repeats elementPosition.layerId, and RandomWeight
// is rewritten for each set once its first cell is known, so it has no meaning before that.
struct TileSpawnData {
    ElementPosition elementPosition;
    std::int32_t LayerIndex = 0;
    float RandomWeight = 0.0f;
};

}  // namespace

std::vector<const TileData*> LevelGenerator::ChooseSetKinds(const std::vector<const TileData*>& availableObjects,
                                                            std::int32_t sets, const std::function<int(int)>& draw) {
    std::vector<const TileData*> result;
    // Without this exit the loop below would ask for an index out of zero kinds.
    if (availableObjects.empty()) {
        return result;
    }
    // Looked up by key and never walked, so the order of the pointers in memory cannot influence
    // the result.
    std::map<const TileData*, std::int32_t> counts;
    std::int32_t maxCount = 1;
    while (static_cast<std::int32_t>(result.size()) < sets) {
        const TileData* t = availableObjects[static_cast<std::size_t>(draw(static_cast<int>(availableObjects.size())))];
        if (!counts.contains(t)) {
            counts[t] = 1;
            result.push_back(t);
            continue;
        }
        // Steer a repeated draw towards kinds with fewer sets.
        const TileData* choice = t;
        // The scan does not stop at a match, so the last suitable kind in list order wins. With A
        // and B both at 1 and maxCount 1, a repeated A finds nothing lower and gets its second
        // set, which raises maxCount to 2. If A is drawn again, B with 1 is below 2 and takes the
        // set instead.
        for (const TileData* k : availableObjects) {
            if (k == choice) {
                continue;
            }
            const auto it = counts.find(k);
            if (it == counts.end()) {
                counts[k] = 1;
                choice = k;
            } else if (it->second < maxCount) {
                choice = k;
            }
        }
        const std::int32_t c = ++counts[choice];
        maxCount = std::max(maxCount, c);
        result.push_back(choice);
    }
    return result;
}

std::vector<const TileData*> LevelGenerator::PrepareInitialTiles(const std::vector<const TileData*>& availableObjects,
                                                                 std::int32_t filledCells) {
    if (availableObjects.empty() || filledCells <= 0) {
        return {};
    }
    Random& random = *Services().random;
    // Adding 2 before dividing rounds up, so leftover cells still get a kind: 6 cells give 2 sets,
    // 7 cells give 3.
    std::vector<const TileData*> result =
        ChooseSetKinds(availableObjects, (filledCells + 2) / 3, [&random](int n) { return random.Range(0, n); });
    // Shuffles by sorting on one random key per set. Only the keys are compared, so equal keys
    // keep their drawn order and pointer values play no part.
    std::vector<std::pair<float, const TileData*>> keyed;
    keyed.reserve(result.size());
    for (const TileData* k : result) {
        keyed.emplace_back(random.Value(), k);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        result[i] = keyed[i].second;
    }
    return result;
}

// With weights 3, 4, 0 and r = 5 the sums run 3, 7, so index 1 is returned. A zero weight can be
// picked only at the front with r at 0 or below. An empty list gives none.
std::optional<std::size_t> LevelGenerator::PickByWeight(const std::vector<float>& weights, float r) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (sum >= r) {
            return i;
        }
    }
    return std::nullopt;
}

// With effectStartsFrom 10 and levelGap 4, a maxReached of 10 fails because 10 % 4 is 2, while 12
// and 16 go on to the roll. The level tests come before any random draw, so a level that fails
// them uses up none.
std::optional<TileEffectType> LevelGenerator::RollEffect(const EffectRollSettings& effects) {
    const std::int32_t m = effects.maxReached;
    if (m < effects.effectStartsFrom) {
        return std::nullopt;
    }
    // A gap of 0 leaves the level as it is, so only level 0 counts as a multiple.
    const std::int32_t rest = effects.levelGap != 0 ? m % effects.levelGap : m;
    if (rest != 0) {
        return std::nullopt;
    }
    Random& random = *Services().random;
    if (!(random.Value() < effects.effectsPercent) || effects.types.empty()) {
        return std::nullopt;
    }
    return effects.types[static_cast<std::size_t>(random.Range(0, static_cast<int>(effects.types.size())))];
}

std::vector<PlannedTile> LevelGenerator::Plan(const LevelData& level,
                                              const std::vector<const TileData*>& availableObjects,
                                              const EffectRollSettings& effects) {
    const std::vector<const TileData*> kinds = PrepareInitialTiles(availableObjects, level.GetAmountOfFilledCells());

    // The order in which cells are gathered matters: the picks below work by index, so another
    // order would give other boards for the same random sequence.
    std::vector<TileSpawnData> cells;
    for (std::int32_t l = 0; l < level.AmountOfLayers(); ++l) {
        const Int2 size = level.LayerSize(l);
        const Layer& layer = *level.GetLayer(l);
        for (std::int32_t y = size.y - 1; y >= 0; --y) {
            for (std::int32_t x = 0; x < size.x; ++x) {
                if (layer.IsFilled(x, y)) {
                    cells.push_back({{x, y, l}, l, 0.0f});
                }
            }
        }
    }

    Random& random = *Services().random;
    std::vector<PlannedTile> plan;
    plan.reserve(cells.size());
    // The effect is rolled right as the tile is placed, so its draws fall between the cell picks.
    // It is only noted in the plan here.
    auto place = [&](const TileData* kind, const TileSpawnData& cell) {
        PlannedTile t{kind, cell.elementPosition, std::nullopt};
        t.effect = RollEffect(effects);
        plan.push_back(t);
    };

    std::vector<float> weights;
    for (const TileData* kind : kinds) {
        if (cells.empty()) {
            break;
        }
        // The first cell of the set: the smallest random key, ties by layer.
        std::size_t firstIndex = 0;
        float bestKey = 2.0f;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const float key = random.Value();
            if (key < bestKey || (key == bestKey && cells[i].LayerIndex < cells[firstIndex].LayerIndex)) {
                bestKey = key;
                firstIndex = i;
            }
        }
        // Copied, not referenced, since the erase shifts later cells into this slot.
        const TileSpawnData first = cells[firstIndex];
        cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(firstIndex));
        place(kind, first);

        float total = 0.0f;
        for (TileSpawnData& c : cells) {
            // Layer 0 is the top, so a smaller index weighs more. For a first cell on layer 2,
            // cells on layers 0, 1, 2, 3 and 4 weigh 5, 4, 3, 2 and 1, and anything deeper weighs
            // 0.
            c.RandomWeight = static_cast<float>(std::max(0, first.LayerIndex - c.LayerIndex + 3));
            total += c.RandomWeight;
        }
        for (int partner = 0; partner < 2; ++partner) {
            // Rebuilt for each partner because the index found in weights is used on cells, which
            // has shrunk since the last pick.
            weights.clear();
            for (const TileSpawnData& c : cells) {
                weights.push_back(c.RandomWeight);
            }
            const std::optional<std::size_t> chosen = PickByWeight(weights, random.Range(0.0f, total));
            // When no cells are left the set stays short: with 7 cells the third set ends up with
            // a single tile.
            if (!chosen) {
                continue;
            }
            const TileSpawnData partnerCell = cells[*chosen];
            cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(*chosen));
            // Keeps total equal to the sum of the weights still in the list, so the second
            // partner's draw covers just the remaining cells.
            total -= partnerCell.RandomWeight;
            place(kind, partnerCell);
        }
    }
    return plan;
}

}  // namespace simmer
