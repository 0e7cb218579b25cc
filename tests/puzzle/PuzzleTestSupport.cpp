/*
 * Builds small levels from rows of text and numbered tile kinds, so that tests can state their
 * boards inline.
 */
#include "PuzzleTestSupport.h"

namespace simmer::test {

LevelData MakeLevel(const std::vector<std::vector<std::string>>& layers) {
    LevelData level;
    for (const auto& rows : layers) {
        Layer layer;
        for (const std::string& text : rows) {
            LayerRow row;
            for (char c : text) {
                // Any character other than 'X' makes an empty cell, and no cell carries an effect.
                row.cells.push_back(CellData{c == 'X', TileEffectType::None});
            }
            layer.rows.push_back(row);
        }
        level.layers.push_back(layer);
    }
    return level;
}

std::vector<TileData> MakeKinds(int count, const std::vector<int>& availableFrom) {
    std::vector<TileData> kinds(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        TileData& t = kinds[static_cast<std::size_t>(i)];
        t.tileTemplate = {"K" + std::to_string(i), "🍎"};
        // A short list is padded with level 0: three kinds with {0, 5} get 0, 5, 0.
        t.availableFromLevel =
            i < static_cast<int>(availableFrom.size()) ? availableFrom[static_cast<std::size_t>(i)] : 0;
        t.Initialise(i);
    }
    return kinds;
}

}  // namespace simmer::test
