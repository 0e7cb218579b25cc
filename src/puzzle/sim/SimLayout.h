#pragma once
// The fixed geometry of one authored level for the logic-only model: every filled cell in the
// order generation walks them, which cells lie over which (the covering rule, precomputed), and
// each cell's same-layer neighbours. Built once per level and shared by every playout.
#include <array>
#include <cstdint>
#include <vector>

#include "puzzle/data/ElementPosition.h"

namespace simmer {

class LevelData;

class SimLayout {
public:
    explicit SimLayout(const LevelData& level);

    int CellCount() const { return static_cast<int>(_positions.size()); }
    const ElementPosition& Position(int cell) const { return _positions[static_cast<std::size_t>(cell)]; }
    // Cell index at a grid position; -1 for an unfilled or outside position.
    int CellAt(const ElementPosition& position) const;

    // Cells of higher layers whose footprint overlaps `cell`.
    const int* CoveredByBegin(int cell) const { return _coveredBy.data() + _coveredByStart[cell]; }
    const int* CoveredByEnd(int cell) const { return _coveredBy.data() + _coveredByStart[cell + 1]; }
    // Cells of lower layers that `cell` overlaps.
    const int* CoversBegin(int cell) const { return _covers.data() + _coversStart[cell]; }
    const int* CoversEnd(int cell) const { return _covers.data() + _coversStart[cell + 1]; }
    // Up, right, down, left neighbours on the same layer (-1 where no filled cell lies).
    const std::array<int, 4>& Neighbours(int cell) const { return _neighbours[static_cast<std::size_t>(cell)]; }

    const LevelData& Level() const { return _level; }

private:
    const LevelData& _level;
    std::vector<ElementPosition> _positions;
    // Per layer: the first index of its grid in _grid, and its width and height.
    struct LayerGridInfo {
        int start = 0;
        int width = 0;
        int height = 0;
    };
    std::vector<LayerGridInfo> _layers;
    std::vector<int> _grid;  // cell index or -1, column-major per layer
    std::vector<int> _coveredByStart, _coveredBy, _coversStart, _covers;
    std::vector<std::array<int, 4>> _neighbours;
};

}  // namespace simmer
