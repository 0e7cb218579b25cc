#pragma once
// One authored level: a stack of layers of filled or empty cells. Which kind lies on a cell is
// drawn when the level is loaded; the level only gives the shape.
#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/data/TileEffectType.h"

namespace simmer {

// A grid size in cells: x columns, y rows.
struct Int2 {
    std::int32_t x = 0;
    std::int32_t y = 0;
    constexpr bool operator==(const Int2&) const = default;
};

struct CellData {
    bool IsFilled = false;
    // Authored for the editor only: effects are rolled at load time.
    TileEffectType Effect = TileEffectType::None;
};

struct LayerRow {
    std::vector<CellData> cells;

    // Null outside the row.
    const CellData* GetCell(std::int32_t i) const;
    std::int32_t AmountOfCells() const { return static_cast<std::int32_t>(cells.size()); }
    std::int32_t GetAmountOfFilledCells() const;
};

struct Layer {
    std::vector<LayerRow> rows;

    // Null outside the layer.
    const LayerRow* GetRow(std::int32_t i) const;
    std::int32_t AmountOfRows() const { return static_cast<std::int32_t>(rows.size()); }
    std::int32_t GetAmountOfFilledCells() const;
    // True when row y, cell x exists and is filled.
    bool IsFilled(std::int32_t x, std::int32_t y) const;
};

class LevelData {
public:
    std::vector<Layer> layers;  // index 0 is the top layer
    std::int32_t bottomLayerWidth = 10;
    std::int32_t bottomLayerHeight = 10;
    bool useInRandomizer = false;
    std::int32_t elementsPerLevel = 8;
    std::int32_t coinsReward = 20;
    std::string editorNote;

    // Null outside the stack.
    const Layer* GetLayer(std::int32_t i) const;
    std::int32_t AmountOfLayers() const { return static_cast<std::int32_t>(layers.size()); }
    std::int32_t GetAmountOfFilledCells() const;
    std::int32_t SetsAmount() const { return GetAmountOfFilledCells() / 3; }
    // Average sets per kind, at least 1.0, with one decimal.
    float Difficulty() const;

    // Parity counted from the bottom: 0 for the bottom layer, the third from the bottom ...
    std::int32_t LayerParity(std::int32_t layer) const;
    bool IsEvenLayer(std::int32_t layer) const { return LayerParity(layer) == 0; }
    // (cells in row 0, rows) of the bottom layer; (0, 0) without layers.
    Int2 EvenLayerSize() const;
    // The same of the layer above the bottom; (0, 0) with fewer than two layers.
    Int2 OddLayerSize() const;
    bool IsEvenLayerBigger() const { return EvenLayerSize().x > OddLayerSize().x; }
    Int2 LayerSize(std::int32_t layer) const { return IsEvenLayer(layer) ? EvenLayerSize() : OddLayerSize(); }

    // Editor-facing name used in log lines and by the tool (the file it came from).
    std::string assetName;

private:
    static Int2 SizeOf(const Layer* layer);
};

// Rounds to the nearest integer, halves to the even one.
double RoundHalfEven(double value);
// The one-decimal rounding the difficulty values use.
float RoundToTenths(double value);

}  // namespace simmer
