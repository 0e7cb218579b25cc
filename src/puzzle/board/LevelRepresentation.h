#pragma once
// The live board of the loaded level: a grid per layer holding the tiles still on the board, the
// list of those tiles, the covering rule that decides which can be picked, and the generation that
// fills an authored level in sets of three. Pure model: the scene side comes in through
// IBoardScene, so the same code runs under a bot with model tiles.
#include <cstdint>
#include <vector>

#include "puzzle/board/LayersMatrix.h"
#include "puzzle/board/LevelGenerator.h"
#include "puzzle/data/ElementPosition.h"
#include "puzzle/data/TileEffectType.h"

namespace simmer {

class IBoardScene;
class IBoardTile;
class LevelData;
class LevelDatabase;
class PreloadedLevelData;
class TileData;

// A rolled effect waiting for every tile of the board to exist.
struct EffectData {
    IBoardTile* Tile = nullptr;
    TileEffectType Effect = TileEffectType::None;
};

class LevelRepresentation {
public:
    static constexpr const char* LogTag = "[Level Representation]: ";

    // Keeps `level` and `scene` by reference: both outlive the board.
    LevelRepresentation(const LevelData& level, IBoardScene& scene);
    LevelRepresentation(const LevelRepresentation&) = delete;
    LevelRepresentation& operator=(const LevelRepresentation&) = delete;

    // Generates the authored level: a kind per set of three, a random first cell per set and two
    // partners weighted towards its own and higher layers; effects rolled per tile with
    // maxReached the highest reached level index, and applied once every tile exists.
    void SpawnObjects(const std::vector<const TileData*>& availableObjects, std::int32_t effectStartsFrom,
                      float effectsPercent, const std::vector<TileEffectType>& types, std::int32_t levelGap,
                      std::int32_t maxReached);
    void SpawnObjects(const std::vector<const TileData*>& availableObjects, const EffectRollSettings& effects);
    // Lays out a fully given level (kinds and places from the data). Entries with an unknown kind,
    // a place outside the board or a place already taken are skipped with an error.
    void SpawnObjects(PreloadedLevelData& preloadedLevelData, const LevelDatabase& database);

    // The covering rule: true when no tile of a higher layer overlaps the position.
    bool IsTileUnconcealed(const ElementPosition& tilePos) const;
    // True when the position lies inside its layer's grid and holds a tile.
    bool IsTileExists(const ElementPosition& elementPosition) const;
    // The tile at a position, null when empty or outside the board.
    IBoardTile* GetTile(const ElementPosition& elementPosition) const;
    // Every board tile's covered state from the covering rule.
    void UpdateStates(bool withAnimation);

    // Takes a picked tile off the board (list and grid).
    void RemoveObject(IBoardTile& tile);
    // Puts a tile back at its position (undo). A tile whose position is outside the board, or
    // whose cell is held by another tile, is refused with an error (the board would lose a tile).
    bool AddObject(IBoardTile& tile);
    // Re-files every tile at its current position (after a shuffle), then UpdateStates(true).
    void RelinkTiles();
    // The board tiles from the bottom layer up, each layer from the top row on screen down and
    // left to right: the order the spawn animations reveal them in.
    std::vector<IBoardTile*> GetSortedTiles() const;
    // Every tile back to its pool, then the layers destroyed.
    void Clear();

    const LevelData& Level() const { return _level; }
    const std::vector<IBoardTile*>& Tiles() const { return tiles; }
    const LayersMatrix& Layers() const { return layers; }

    LayersMatrix layers;
    std::vector<IBoardTile*> tiles;  // on the board, in insertion order

private:
    // Creates one tile, files it and sets its provisional state; null when the scene made none.
    IBoardTile* SpawnTile(const TileData& tileData, const ElementPosition& elementPosition);
    void ApplyEffects(const std::vector<EffectData>& effects);

    const LevelData& _level;
    IBoardScene& _scene;
};

}  // namespace simmer
