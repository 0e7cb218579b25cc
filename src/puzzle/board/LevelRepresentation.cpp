/*
 * Keeps the live board in two views that must agree: the list of tiles and the cells of the layer
 * grids. Spawning, removing and putting back a tile touch both. The covering rule reads only the
 * grids, while UpdateStates and Clear walk the list. RemoveObject and AddObject do not refresh
 * covered states, so UpdateStates has to follow once the board has changed. Effects are collected
 * while tiles are spawned and applied in a final pass.
 */
#include "puzzle/board/LevelRepresentation.h"

#include <algorithm>

#include <fmt/format.h>

#include "puzzle/board/CoveringRule.h"
#include "puzzle/board/IBoardScene.h"
#include "puzzle/board/IBoardTile.h"
#include "puzzle/data/LevelData.h"
#include "puzzle/data/LevelDatabase.h"
#include "puzzle/data/PreloadedLevelData.h"
#include "puzzle/data/TileData.h"
#include "utilities/Log.h"

namespace simmer {

// layers is declared before _level and _scene and so is initialised first; it must be built from
// the parameters, not from those members. Constructing the board already creates the layer
// containers in the scene.
LevelRepresentation::LevelRepresentation(const LevelData& level, IBoardScene& scene)
    : layers(level, &scene), _level(level), _scene(scene) {}

void LevelRepresentation::SpawnObjects(const std::vector<const TileData*>& availableObjects,
                                       std::int32_t effectStartsFrom, float effectsPercent,
                                       const std::vector<TileEffectType>& types, std::int32_t levelGap,
                                       std::int32_t maxReached) {
    EffectRollSettings effects;
    effects.effectStartsFrom = effectStartsFrom;
    effects.effectsPercent = effectsPercent;
    effects.types = types;
    effects.levelGap = levelGap;
    effects.maxReached = maxReached;
    SpawnObjects(availableObjects, effects);
}

void LevelRepresentation::SpawnObjects(const std::vector<const TileData*>& availableObjects,
                                       const EffectRollSettings& effects) {
    // The whole plan is drawn before the first tile is made, so a tile the scene fails to make
    // does not alter the kinds or places of the others. Its rolled effect is dropped with it.
    const std::vector<PlannedTile> plan = LevelGenerator::Plan(_level, availableObjects, effects);
    std::vector<EffectData> rolled;
    tiles.reserve(tiles.size() + plan.size());
    for (const PlannedTile& planned : plan) {
        IBoardTile* tile = SpawnTile(*planned.tileData, planned.position);
        if (tile != nullptr && planned.effect) {
            rolled.push_back({tile, *planned.effect});
        }
    }
    ApplyEffects(rolled);
}

void LevelRepresentation::SpawnObjects(PreloadedLevelData& preloadedLevelData, const LevelDatabase& database) {
    preloadedLevelData.Initialise(database);
    std::vector<EffectData> rolled;
    for (const PreloadedTile& entry : preloadedLevelData.tiles) {
        const ElementPosition& pos = entry.elementPosition;
        if (entry.tileData == nullptr) {
            Log::Error(fmt::format("{}kind id {} is not in the catalogue; the tile at {} is skipped", LogTag,
                                   entry.tileID, pos.ToString()));
            continue;
        }
        // Checked before spawning, so no tile is taken from a pool without a cell to hold it.
        // SpawnTile files each tile at once, which means that of two entries for one cell the
        // first wins.
        const LevelElement* cell = layers.Find(pos);
        if (cell == nullptr || cell->State()) {
            Log::Error(fmt::format("{}{} is {}; the tile is skipped", LogTag, pos.ToString(),
                                   cell == nullptr ? "outside the board" : "already taken"));
            continue;
        }
        IBoardTile* tile = SpawnTile(*entry.tileData, pos);
        if (tile != nullptr && entry.effectType != TileEffectType::None) {
            rolled.push_back({tile, entry.effectType});
        }
    }
    ApplyEffects(rolled);
}

// The caller must pass a position inside the board with a free cell: the filing below checks
// neither bounds nor an earlier tile. When the scene makes none, list and grid stay untouched.
IBoardTile* LevelRepresentation::SpawnTile(const TileData& tileData, const ElementPosition& elementPosition) {
    IBoardTile* tile = _scene.SpawnTile(tileData, elementPosition);
    if (tile == nullptr) {
        Log::Error(fmt::format("{}no tile of kind {} could be made for {}", LogTag, tileData.Index(),
                               elementPosition.ToString()));
        return nullptr;
    }
    layers[elementPosition.layerId][elementPosition].tile = tile;
    // Tiles appear in random order, so this state is provisional until the spawn animation.
    tile->SetState(IsTileUnconcealed(elementPosition), false);
    tiles.push_back(tile);
    return tile;
}

void LevelRepresentation::ApplyEffects(const std::vector<EffectData>& effects) {
    // Only now: a link looks for neighbours, which must all exist.
    for (const EffectData& e : effects) {
        // The answer is ignored: a type with no registered template leaves the tile as it was.
        _scene.ApplyEffect(*e.Tile, e.Effect);
    }
}

// The cells are read without a bounds check. That holds because the rule stays within
// level.LayerSize, the same size each grid was built with, and only until Clear empties the
// layers. A position on layer 0 always counts as uncovered, as nothing lies above it.
bool LevelRepresentation::IsTileUnconcealed(const ElementPosition& tilePos) const {
    return IsUnconcealed(_level, tilePos,
                         [this](std::int32_t x, std::int32_t y, std::int32_t l) { return layers[l](x, y).State(); });
}

bool LevelRepresentation::IsTileExists(const ElementPosition& elementPosition) const {
    const LevelElement* cell = layers.Find(elementPosition);
    return cell != nullptr && cell->State();
}

IBoardTile* LevelRepresentation::GetTile(const ElementPosition& elementPosition) const {
    const LevelElement* cell = layers.Find(elementPosition);
    return cell != nullptr ? cell->tile : nullptr;
}

// Each answer depends on which cells are filled, not on other tiles' states, so the list order
// does not matter. The grids must be up to date first.
void LevelRepresentation::UpdateStates(bool withAnimation) {
    for (IBoardTile* tile : tiles) {
        tile->SetState(IsTileUnconcealed(tile->GetElementPosition()), withAnimation);
    }
}

// Call this while the tile still reports the position it was filed under, or its old cell keeps
// pointing at it. The tile is not sent back to its pool.
void LevelRepresentation::RemoveObject(IBoardTile& tile) {
    const auto it = std::find(tiles.begin(), tiles.end(), &tile);
    if (it != tiles.end()) {
        tiles.erase(it);
    }
    LevelElement* cell = layers.Find(tile.GetElementPosition());
    // The cell may hold a different tile by now, and that one must stay filed.
    if (cell != nullptr && cell->tile == &tile) {
        cell->tile = nullptr;
    }
}

bool LevelRepresentation::AddObject(IBoardTile& tile) {
    const ElementPosition& pos = tile.GetElementPosition();
    LevelElement* cell = layers.Find(pos);
    // Both refusals come before any change, so a refused tile leaves list and grid as they were. A
    // cell already holding this same tile is accepted, and the search below keeps it from being
    // listed twice.
    if (cell == nullptr || (cell->tile != nullptr && cell->tile != &tile)) {
        Log::Error(fmt::format("{}a tile cannot go back to {}: {}", LogTag, pos.ToString(),
                               cell == nullptr ? "outside the board" : "the cell is taken"));
        return false;
    }
    if (std::find(tiles.begin(), tiles.end(), &tile) == tiles.end()) {
        // A returning tile goes to the end of the list, not to its former place.
        tiles.push_back(&tile);
    }
    cell->tile = &tile;
    return true;
}

void LevelRepresentation::RelinkTiles() {
    // All cells are emptied before any is filled. If two tiles swapped places and the old pointers
    // remained, the first would find its new cell still taken by the other.
    for (LayerGrid& g : layers.layers) {
        g.EmptyCells();
    }
    for (IBoardTile* tile : tiles) {
        LevelElement* cell = layers.Find(tile->GetElementPosition());
        // When two tiles report one position, the earlier in the list keeps the cell; the other
        // stays in the list without one.
        if (cell == nullptr || cell->tile != nullptr) {
            Log::Error(fmt::format("{}{} cannot be re-filed: {}", LogTag, tile->GetElementPosition().ToString(),
                                   cell == nullptr ? "outside the board" : "two tiles share it"));
            continue;
        }
        cell->tile = tile;
    }
    // Runs after the last tile is filed, since a half-filled grid would show covered tiles as
    // free.
    UpdateStates(true);
}

std::vector<IBoardTile*> LevelRepresentation::GetSortedTiles() const {
    std::vector<IBoardTile*> sorted;
    sorted.reserve(tiles.size());
    // Layer 0 is the top one, so counting the index down goes from the bottom layer up.
    for (std::int32_t l = layers.Count() - 1; l >= 0; --l) {
        const LayerGrid& g = layers[l];
        const Layer* authored = _level.GetLayer(l);
        for (std::int32_t y = g.Height() - 1; y >= 0; --y) {
            for (std::int32_t x = 0; x < g.Width(); ++x) {
                // The cell must also be filled in the level data, so a tile lying on an unfilled
                // cell is left out and the result can be shorter than tiles.
                if (authored != nullptr && authored->IsFilled(x, y) && g(x, y).State()) {
                    sorted.push_back(g(x, y).tile);
                }
            }
        }
    }
    return sorted;
}

void LevelRepresentation::Clear() {
    // Tiles go back to their pools before the layers are destroyed, because they are attached to
    // those layers' containers. With both lists empty afterwards, a second call does nothing.
    for (IBoardTile* tile : tiles) {
        tile->Clear();
    }
    tiles.clear();
    layers.Clear();
}

}  // namespace simmer
