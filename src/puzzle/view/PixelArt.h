#pragma once
// Composes the drawn pictures of the board (tiles, slots, the shelf, backgrounds) from the render
// layer's anti-aliased shapes. Pixels are RGBA8888 (0xRRGGBBAA), straight alpha, row-major.
#include <cstdint>
#include <vector>

#include "utilities/Math.h"

namespace simmer {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    PixelImage() = default;
    PixelImage(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), pixels(static_cast<std::size_t>(w * h), fill) {}
    PixelImage(int w, int h, std::vector<std::uint32_t> p) : width(w), height(h), pixels(std::move(p)) {}
};

namespace PixelArt {

std::uint32_t Pack(Color c);
// `top` drawn over `bottom`.
std::uint32_t Over(std::uint32_t top, std::uint32_t bottom);
// Draws `src` over `dst` with its top-left corner at (x, y); parts outside are dropped.
void Blit(PixelImage& dst, const PixelImage& src, int x, int y);
// A rounded rectangle as an image of its own size.
PixelImage Rounded(int width, int height, float radius, Color fill, float borderWidth = 0.0f,
                   Color border = Color::Black());

}  // namespace PixelArt

}  // namespace simmer
