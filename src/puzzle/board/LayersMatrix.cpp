/*
 * Builds one grid per level layer and, when a scene is given, a matching container for it in the
 * scene. Cells only point at tiles, so clearing a grid forgets them without returning them to a
 * pool; LevelRepresentation::Clear does that first.
 */
#include "puzzle/board/LayersMatrix.h"

#include <algorithm>

#include <fmt/format.h>

#include "puzzle/board/IBoardScene.h"

namespace simmer {

// Negative sizes count as 0, because a negative number cast to std::size_t would ask for an
// enormous grid.
LayerGrid::LayerGrid(std::int32_t layerIndex, Int2 size, IBoardScene* scene)
    : grid(static_cast<std::size_t>(std::max(0, size.x)) * static_cast<std::size_t>(std::max(0, size.y))),
      _layerIndex(layerIndex),
      _width(std::max(0, size.x)),
      _height(std::max(0, size.y)),
      _scene(scene) {}

void LayerGrid::EmptyCells() {
    for (LevelElement& e : grid) {
        e.tile = nullptr;
    }
}

void LayerGrid::Clear() {
    EmptyCells();
    if (_scene != nullptr) {
        _scene->DestroyLayer(_layerIndex);
        // Forgetting the scene keeps a second Clear from destroying the same container twice.
        _scene = nullptr;
    }
}

LayersMatrix::LayersMatrix(const LevelData& level, IBoardScene* scene) {
    const std::int32_t n = level.AmountOfLayers();
    layers.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        if (scene != nullptr) {
            scene->CreateLayer(i, fmt::format("Layer {:02}", i));
        }
        layers.emplace_back(i, level.LayerSize(i), scene);
    }
}

LevelElement* LayersMatrix::Find(const ElementPosition& p) {
    if (p.layerId < 0 || p.layerId >= Count()) {
        return nullptr;
    }
    LayerGrid& g = (*this)[p.layerId];
    return g.Contains(p.x, p.y) ? &g[p] : nullptr;
}

const LevelElement* LayersMatrix::Find(const ElementPosition& p) const {
    // The cast is sound because the other overload changes nothing itself; the result is const
    // again for the caller.
    return const_cast<LayersMatrix*>(this)->Find(p);
}

void LayersMatrix::Clear() {
    for (LayerGrid& g : layers) {
        g.Clear();
    }
    layers.clear();
}

}  // namespace simmer
