#pragma once
// What the board model needs of a tile on the board. The scene's tile object implements it; the
// headless model tile (ModelBoardScene.h) does too, so generation and the covering rule run without
// any scene object.
#include "puzzle/data/ElementPosition.h"

namespace simmer {

class TileData;

class IBoardTile {
public:
    virtual ~IBoardTile() = default;

    // The tile's grid position; the board files the tile under it.
    virtual const ElementPosition& GetElementPosition() const = 0;
    virtual const TileData* GetTileData() const = 0;
    // Covered (false) or uncovered (true); withAnimation fades the look instead of setting it.
    virtual void SetState(bool state, bool withAnimation) = 0;
    // Back to its kind's pool.
    virtual void Clear() = 0;
};

}  // namespace simmer
