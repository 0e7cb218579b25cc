#pragma once
// One background the game can show behind the board, drawn by the game from its template.
#include <cstdint>
#include <string>

#include "utilities/Math.h"

namespace simmer {

enum class BackgroundPattern { Gradient, Gingham, WallTiles, Dots };

struct BackgroundTemplate {
    std::string name;
    BackgroundPattern pattern = BackgroundPattern::Gradient;
    Color baseColor = Color::Hex(0xFFF4E0);
    Color accentColor = Color::Hex(0xFBE3C0);
};

struct BackgroundData {
    BackgroundTemplate backgroundTemplate;
    std::int32_t availableFromLevel = 0;
    std::int32_t collectionId = 0;  // for the background shop
};

}  // namespace simmer
