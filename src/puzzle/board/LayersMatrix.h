#pragma once
// The live board's grids, one per level layer, each at its layer's parity size.
#include <cstdint>
#include <vector>

#include "puzzle/data/ElementPosition.h"
#include "puzzle/data/LevelData.h"

namespace simmer {

class IBoardScene;
class IBoardTile;

struct LevelElement {
    IBoardTile* tile = nullptr;
    // The cell is occupied.
    bool State() const { return tile != nullptr; }
};

class LayerGrid {
public:
    LayerGrid(std::int32_t layerIndex, Int2 size, IBoardScene* scene);

    std::int32_t Width() const { return _width; }
    std::int32_t Height() const { return _height; }
    bool Contains(std::int32_t x, std::int32_t y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }

    // Callers keep (x, y) inside the grid (Contains).
    LevelElement& operator()(std::int32_t x, std::int32_t y) { return grid[Index(x, y)]; }
    const LevelElement& operator()(std::int32_t x, std::int32_t y) const { return grid[Index(x, y)]; }
    LevelElement& operator[](const ElementPosition& p) { return (*this)(p.x, p.y); }
    const LevelElement& operator[](const ElementPosition& p) const { return (*this)(p.x, p.y); }

    // The tile at (x, y), null when empty or outside the grid.
    IBoardTile* TileAt(std::int32_t x, std::int32_t y) const { return Contains(x, y) ? (*this)(x, y).tile : nullptr; }
    // Empties every cell.
    void EmptyCells();
    // Destroys the layer's container; the grid is left empty.
    void Clear();

    std::vector<LevelElement> grid;  // column-major: [x * height + y]

private:
    std::size_t Index(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(_height) + static_cast<std::size_t>(y);
    }

    std::int32_t _layerIndex;
    std::int32_t _width;
    std::int32_t _height;
    IBoardScene* _scene;
};

class LayersMatrix {
public:
    // One grid per level layer in level order; asks the scene for a container per layer.
    LayersMatrix(const LevelData& level, IBoardScene* scene);

    std::int32_t Count() const { return static_cast<std::int32_t>(layers.size()); }
    LayerGrid& operator[](std::int32_t layer) { return layers[static_cast<std::size_t>(layer)]; }
    const LayerGrid& operator[](std::int32_t layer) const { return layers[static_cast<std::size_t>(layer)]; }
    // Null for a layer or cell outside the board.
    LevelElement* Find(const ElementPosition& p);
    const LevelElement* Find(const ElementPosition& p) const;
    // Clears every grid and empties the list.
    void Clear();

    std::vector<LayerGrid> layers;
};

}  // namespace simmer
