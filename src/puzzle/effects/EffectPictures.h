#pragma once
// The pictures of the tile effects. A template names each picture in the catalogue either as an
// emoji ("❓") or as one of the game's drawn shapes ("drawn:crate", "drawn:ice0" ... "drawn:ice2",
// "drawn:unknown", "drawn:link"). Drawn shapes are composed from pixels once and cached.
#include <string>
#include <string_view>

#include "platform/render/IRenderer.h"

namespace simmer {

class EffectPictures {
public:
    static constexpr std::string_view DrawnPrefix = "drawn:";
    // Side of the square drawn pictures in texture pixels (the tile is drawn at 128).
    static constexpr int Pixels = 128;

    // True when `name` is an emoji or a drawn shape the game knows.
    static bool IsKnown(std::string_view name);
    // The picture's texture; null without a renderer.
    static TexturePtr Get(std::string_view name);
    // The picture's size in tile units (a tile is 1 across).
    static Vec2 SizeOf(std::string_view name);
};

}  // namespace simmer
