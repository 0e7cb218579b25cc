/*
 * Blends and composes images held as packed 32-bit pixels; Blit runs each visible source pixel
 * through Over, and Rounded wraps a shape's pixels in an image.
 */
#include "puzzle/view/PixelArt.h"

#include "platform/render/Shapes.h"

namespace simmer::PixelArt {

namespace {
float Channel(std::uint32_t p, int shift) {
    return static_cast<float>((p >> shift) & 0xFF) / 255.0f;
}
std::uint32_t Byte(float v, int shift) {
    return static_cast<std::uint32_t>(std::lround(Clamp01(v) * 255.0f)) << shift;
}
}  // namespace

std::uint32_t Pack(Color c) {
    return c.ToRGBA8();
}

// Colours are weighted by their alpha, then divided by the combined alpha because the result is
// stored unmultiplied. For example, 0xFFFFFF80 over 0x000000FF gives 0x808080FF.
std::uint32_t Over(std::uint32_t top, std::uint32_t bottom) {
    const float ta = Channel(top, 0), ba = Channel(bottom, 0);
    const float a = ta + ba * (1.0f - ta);
    // Two fully transparent pixels have no colour to recover, and the division below would be by
    // zero.
    if (a <= 0.0f) {
        return 0;
    }
    std::uint32_t out = Byte(a, 0);
    for (int shift : {24, 16, 8}) {
        out |= Byte((Channel(top, shift) * ta + Channel(bottom, shift) * ba * (1.0f - ta)) / a, shift);
    }
    return out;
}

void Blit(PixelImage& dst, const PixelImage& src, int x, int y) {
    for (int sy = 0; sy < src.height; ++sy) {
        const int dy = y + sy;
        // Clipping is done per row and per pixel, so x and y may be negative or beyond the target.
        if (dy < 0 || dy >= dst.height) {
            continue;
        }
        for (int sx = 0; sx < src.width; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= dst.width) {
                continue;
            }
            std::uint32_t& d = dst.pixels[static_cast<std::size_t>(dy * dst.width + dx)];
            d = Over(src.pixels[static_cast<std::size_t>(sy * src.width + sx)], d);
        }
    }
}

PixelImage Rounded(int width, int height, float radius, Color fill, float borderWidth, Color border) {
    RoundedRectStyle style;
    style.fill = fill;
    style.radius = radius;
    style.borderWidth = borderWidth;
    style.border = border;
    return PixelImage(width, height, Shapes::RoundedRectPixels(width, height, style));
}

}  // namespace simmer::PixelArt
