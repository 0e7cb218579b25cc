/*
 * Turns an authored level into flat lookup tables: filled cells get consecutive indices, a grid
 * maps positions back to them, and two mirrored lists record which cells cover which. The passes
 * must run in this order, because covering and neighbours are both resolved through CellAt, which
 * reads the finished grid. The level is held by reference, so it must outlive the layout.
 */
#include "puzzle/sim/SimLayout.h"

#include "puzzle/data/LevelData.h"

namespace simmer {

SimLayout::SimLayout(const LevelData& level) : _level(level) {
    const std::int32_t layerCount = level.AmountOfLayers();
    int gridSize = 0;
    for (std::int32_t l = 0; l < layerCount; ++l) {
        const Int2 size = level.LayerSize(l);
        _layers.push_back({gridSize, size.x, size.y});
        gridSize += size.x * size.y;
    }
    _grid.assign(static_cast<std::size_t>(gridSize), -1);
    // The order generation lists cells in: top layer first, rows from the top of the screen down.
    for (std::int32_t l = 0; l < layerCount; ++l) {
        const LayerGridInfo& g = _layers[static_cast<std::size_t>(l)];
        const Layer& layer = *level.GetLayer(l);
        for (std::int32_t y = g.height - 1; y >= 0; --y) {
            for (std::int32_t x = 0; x < g.width; ++x) {
                if (layer.IsFilled(x, y)) {
                    // CellCount is the current size of _positions, so the index is stored before
                    // the push. With start 10 and height 4, x 2 and y 1 land at 10 + 8 + 1 = 19.
                    _grid[static_cast<std::size_t>(g.start + x * g.height + y)] = CellCount();
                    _positions.push_back({x, y, l});
                }
            }
        }
    }

    const bool evenBigger = level.IsEvenLayerBigger();
    std::vector<std::vector<int>> coveredBy(_positions.size()), covers(_positions.size());
    for (int c = 0; c < CellCount(); ++c) {
        const ElementPosition& p = Position(c);
        const std::int32_t ownParity = level.LayerParity(p.layerId);
        for (std::int32_t l = p.layerId - 1; l >= 0; --l) {
            auto add = [&](std::int32_t x, std::int32_t y) {
                const int above = CellAt({x, y, l});
                if (above >= 0) {
                    coveredBy[static_cast<std::size_t>(c)].push_back(above);
                    covers[static_cast<std::size_t>(above)].push_back(c);
                }
            };
            const std::int32_t parity = level.LayerParity(l);
            if (parity == ownParity) {
                add(p.x, p.y);
                continue;
            }
            // Layers of unequal parity overlap in two by two blocks, and d picks the side. With
            // evenBigger set and parity 0 above, cell (2, 3) lies under (2, 3), (3, 3), (2, 4) and
            // (3, 4).
            const std::int32_t d = ((parity == 0) == evenBigger) ? 1 : -1;
            add(p.x, p.y);
            add(p.x + d, p.y);
            add(p.x, p.y + d);
            add(p.x + d, p.y + d);
        }
    }
    // Packs the lists end to end, list i spanning start[i] to start[i + 1]. Lists {2}, {} and {0,
    // 1} give start 0, 1, 1, 3.
    auto flatten = [](const std::vector<std::vector<int>>& lists, std::vector<int>& start, std::vector<int>& data) {
        start.assign(1, 0);
        for (const auto& list : lists) {
            data.insert(data.end(), list.begin(), list.end());
            start.push_back(static_cast<int>(data.size()));
        }
    };
    flatten(coveredBy, _coveredByStart, _coveredBy);
    flatten(covers, _coversStart, _covers);

    _neighbours.resize(_positions.size());
    for (int c = 0; c < CellCount(); ++c) {
        const ElementPosition& p = Position(c);
        _neighbours[static_cast<std::size_t>(c)] = {CellAt(p.UpNeighbourPos()), CellAt(p.RightNeighbourPos()),
                                                    CellAt(p.BottomNeighbourPos()), CellAt(p.LeftNeighbourPos())};
    }
}

int SimLayout::CellAt(const ElementPosition& position) const {
    if (position.layerId < 0 || position.layerId >= static_cast<std::int32_t>(_layers.size())) {
        return -1;
    }
    const LayerGridInfo& g = _layers[static_cast<std::size_t>(position.layerId)];
    // Each axis is tested by itself: an outside y could otherwise land in the next column.
    if (position.x < 0 || position.y < 0 || position.x >= g.width || position.y >= g.height) {
        return -1;
    }
    return _grid[static_cast<std::size_t>(g.start + position.x * g.height + position.y)];
}

}  // namespace simmer
