#pragma once
// Game settings that shape the board: the tile size limit and the tile's width-to-height ratio.
#include <algorithm>

#include "utilities/Math.h"

namespace simmer {

struct GameData {
    bool showTutorial = true;
    float maxTileSize = 1.5f;
    // Width-to-height ratio of a tile; each component kept in [1, maxTileSize].
    Vec2 tileSize{1.0f, 1.0f};
    bool infiniteLevels = false;

    // The editor's clamp, for values that come from outside.
    void Validate() {
        tileSize.x = std::clamp(tileSize.x, 1.0f, std::max(1.0f, maxTileSize));
        tileSize.y = std::clamp(tileSize.y, 1.0f, std::max(1.0f, maxTileSize));
    }
    // The ratio scaled so that its smaller component is 1.
    Vec2 TileSize() const {
        const float smaller = std::min(tileSize.x, tileSize.y);
        return smaller > 0.0f ? tileSize / smaller : Vec2{1.0f, 1.0f};
    }
    // True when the ratio is not square (squared distance from (1, 1) at least 1e-10).
    bool IsNonSquare() const {
        const Vec2 r = TileSize();
        const float dx = r.x - 1.0f, dy = r.y - 1.0f;
        return dx * dx + dy * dy >= 1e-10f;
    }
};

}  // namespace simmer
