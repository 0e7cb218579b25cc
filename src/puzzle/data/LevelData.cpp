/*
 * Answers questions about the shape of one level by walking from layers to rows to cells, where an
 * index out of range gives null, false or a zero size. Filled-cell counts are summed afresh on
 * each call and not cached, so they follow edits to the vectors at once. Difficulty is derived
 * from those counts, and the layer sizes from the stack order, in which the last index is the
 * bottom layer.
 */
#include "puzzle/data/LevelData.h"

#include <algorithm>
#include <cmath>

namespace simmer {

const CellData* LayerRow::GetCell(std::int32_t i) const {
    return i >= 0 && i < AmountOfCells() ? &cells[static_cast<std::size_t>(i)] : nullptr;
}

std::int32_t LayerRow::GetAmountOfFilledCells() const {
    return static_cast<std::int32_t>(
        std::count_if(cells.begin(), cells.end(), [](const CellData& c) { return c.IsFilled; }));
}

const LayerRow* Layer::GetRow(std::int32_t i) const {
    return i >= 0 && i < AmountOfRows() ? &rows[static_cast<std::size_t>(i)] : nullptr;
}

std::int32_t Layer::GetAmountOfFilledCells() const {
    std::int32_t n = 0;
    for (const LayerRow& r : rows) {
        n += r.GetAmountOfFilledCells();
    }
    return n;
}

bool Layer::IsFilled(std::int32_t x, std::int32_t y) const {
    const LayerRow* row = GetRow(y);
    const CellData* cell = row != nullptr ? row->GetCell(x) : nullptr;
    return cell != nullptr && cell->IsFilled;
}

const Layer* LevelData::GetLayer(std::int32_t i) const {
    return i >= 0 && i < AmountOfLayers() ? &layers[static_cast<std::size_t>(i)] : nullptr;
}

std::int32_t LevelData::GetAmountOfFilledCells() const {
    std::int32_t n = 0;
    for (const Layer& l : layers) {
        n += l.GetAmountOfFilledCells();
    }
    return n;
}

float LevelData::Difficulty() const {
    // A level authored with no kinds counts as one kind rather than dividing by zero.
    const float kinds = static_cast<float>(std::max(1, elementsPerLevel));
    // With 8 kinds, 30 sets give 3.75, which rounds to 3.8, while 5 sets give 0.625 and are lifted
    // to 1.0.
    const float r = std::max(static_cast<float>(SetsAmount()) / kinds, 1.0f);
    return RoundToTenths(r);
}

std::int32_t LevelData::LayerParity(std::int32_t layer) const {
    const std::int32_t fromBottom = AmountOfLayers() - 1 - layer;
    // Adding 2 keeps the result at 0 or 1 for a layer index past the stack: with 3 layers, layer 3
    // gives -1, whose remainder -1 becomes 1.
    return ((fromBottom % 2) + 2) % 2;
}

Int2 LevelData::SizeOf(const Layer* layer) {
    if (layer == nullptr) {
        return {};
    }
    const LayerRow* row0 = layer->GetRow(0);
    // The width comes from row 0 alone, so rows of other lengths do not show in it.
    return {row0 != nullptr ? row0->AmountOfCells() : 0, layer->AmountOfRows()};
}

Int2 LevelData::EvenLayerSize() const {
    return SizeOf(GetLayer(AmountOfLayers() - 1));
}

Int2 LevelData::OddLayerSize() const {
    return SizeOf(GetLayer(AmountOfLayers() - 2));
}

double RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff > 0.5) {
        return floor + 1.0;
    }
    if (diff < 0.5) {
        return floor;
    }
    // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

float RoundToTenths(double value) {
    return static_cast<float>(RoundHalfEven(value * 10.0) * 0.1);
}

}  // namespace simmer
