#pragma once
// Drawing into ARGB8888 pictures on the CPU: the offscreen renderer's own blitters. SDL's software
// renderer tints, fills translucently and rasterises triangles through general per-pixel paths
// that cost 5 to 25 ns a pixel; these take about a nanosecond, four pixels a step where SSE2 is
// there. Colours are not premultiplied, and "over" blending is
//     colour = src * a + dst * (1 - a),   alpha = a + dst alpha * (1 - a),
// every product rounded to the nearest eighth bit, so a picture drawn in parts is the same picture.
#include <cstdint>
#include <vector>

#include "platform/render/FrameDamage.h"

namespace simmer::soft {

// A picture of ARGB8888 pixels (0xAARRGGBB), `stride` pixels from one row to the next.
struct Plane {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0, stride = 0;
    PixelRect Bounds() const { return {0, 0, width, height}; }
};

struct ConstPlane {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0, stride = 0;
    // Optional, one a row: the first column holding a texel of any alpha (bits 0-15) and one past
    // the last (bits 16-31), from VisibleSpans; blending passes over the rest of the row.
    const std::uint32_t* spans = nullptr;
};

// The spans of `picture`'s rows that hold texels of any alpha (see ConstPlane::spans); a row of
// none gets an empty span.
std::vector<std::uint32_t> VisibleSpans(const ConstPlane& picture);

struct Rgba8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool IsWhite() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

enum class Blend {
    Over,     // blended over what is there
    Replace,  // written as it is (an opaque draw: the same result without the blend)
};

// round(x / 255) for x in [0, 255 * 255], without a division.
constexpr std::uint32_t Div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// round(x / 255) in each of the two sixteen-bit lanes of `t` (bits 0-15 and 16-31), each lane at
// most 255 * 255; the lanes come back as bytes at bits 0-7 and 16-23.
constexpr std::uint32_t Div255Lanes(std::uint32_t t) {
    t += 0x00800080u;
    return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// One pixel `src` (already tinted) over `dst`, two channels a multiplication.
constexpr std::uint32_t Over(std::uint32_t src, std::uint32_t dst) {
    const std::uint32_t a = src >> 24, keep = 255 - a;
    // The result's alpha is a + dst alpha * (1 - a): the source's own alpha counts as 255.
    const std::uint32_t s = src | 0xFF000000u;
    const std::uint32_t redBlue = (s & 0x00FF00FFu) * a + (dst & 0x00FF00FFu) * keep;
    const std::uint32_t alphaGreen = ((s >> 8) & 0x00FF00FFu) * a + ((dst >> 8) & 0x00FF00FFu) * keep;
    return Div255Lanes(alphaGreen) << 8 | Div255Lanes(redBlue);
}

// A texel multiplied by a tint, channel by channel.
constexpr std::uint32_t Tinted(std::uint32_t texel, Rgba8 tint) {
    return Div255((texel >> 24) * tint.a) << 24 | Div255(((texel >> 16) & 0xFFu) * tint.r) << 16 |
           Div255(((texel >> 8) & 0xFFu) * tint.g) << 8 | Div255((texel & 0xFFu) * tint.b);
}

// `rect` within `clip` painted with `color`.
void Fill(const Plane& target, const PixelRect& rect, Rgba8 color, Blend blend, const PixelRect& clip);

// The `src` part of `source` put with its corner at (x, y), texels tinted by `tint`, within `clip`.
void Copy(const Plane& target, int x, int y, const ConstPlane& source, const PixelRect& src, Rgba8 tint, Blend blend,
          const PixelRect& clip);

// The `src` part of `source` stretched onto `dst`, each pixel mixed from the four texels nearest
// its centre, tinted, within `clip`.
void CopyScaled(const Plane& target, const PixelRect& dst, const ConstPlane& source, const PixelRect& src, Rgba8 tint,
                Blend blend, const PixelRect& clip);

// A textured parallelogram of one tint (a turned sprite): corner `p` takes the texture's (u0, v0),
// `p + e1` its (u1, v0), `p + e2` its (u0, v1); each pixel centre inside takes the nearest texel.
// Every pixel is worked out from its own position, so it gets the same texel whichever part of
// the picture is being drawn.
struct Parallelogram {
    float px = 0, py = 0, e1x = 0, e1y = 0, e2x = 0, e2y = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};
void DrawParallelogram(const Plane& target, const Parallelogram& shape, const ConstPlane& source, Rgba8 tint,
                       const PixelRect& clip);

// Untextured triangles (every three vertices one), colours interpolated across each, blended over.
// Pixel centres on an edge shared by two triangles belong to exactly one of them, so a translucent
// shape made of many triangles shows no seams.
struct ColorVertex {
    float x = 0, y = 0;
    Rgba8 color;
};
void DrawTriangles(const Plane& target, const ColorVertex* vertices, int count, const PixelRect& clip);

// Textured triangles: each pixel centre takes the nearest texel to where it falls in the texture,
// times the colour interpolated across the triangle, blended over.
struct TexturedVertex {
    float x = 0, y = 0;
    Rgba8 color;
    float u = 0, v = 0;
};
void DrawTexturedTriangles(const Plane& target, const TexturedVertex* vertices, int count, const ConstPlane& texture,
                           const PixelRect& clip);

}  // namespace simmer::soft
