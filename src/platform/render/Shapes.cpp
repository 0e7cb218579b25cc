/*
 * Computes UI shapes as straight-alpha pixels, mostly from the signed distance to a rounded box,
 * and turns them into cached textures. The pixel functions use no renderer. The texture methods
 * build a key from size, style and colours, look it up, and on a miss compute the pixels and pass
 * them to Make, which creates and stores the texture. Panels are small pictures with a fixed edge,
 * which DrawNineSlice stretches to any size in one triangle draw.
 */
#include "platform/render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace simmer {

namespace {

// Signed distance from `p` to a rounded box centred at `centre` (negative inside).
float RoundedBoxDistance(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    // The corner curve cannot exceed half the shorter side: a 40 x 20 box asked for radius 50 gets
    // 10 and becomes a pill.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const float qx = std::abs(p.x - centre.x) - (half.x - radius);
    const float qy = std::abs(p.y - centre.y) - (half.y - radius);
    // Distances are taken to the box shrunk by the radius, which is then subtracted again. With
    // half size 10 and radius 4, a point 10 right of the centre has qx = 4 and qy = -6, so 4 + 0 -
    // 4 = 0: exactly on the edge.
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    const float inside = std::min(std::max(qx, qy), 0.0f);
    return outside + inside - radius;
}

// Share of a pixel covered by the shape, from its centre's signed distance.
float Coverage(float distance) {
    // A centre on the edge counts as half covered; the share reaches 1 half a pixel inside and 0
    // half a pixel outside, which smooths the outline.
    return Clamp01(0.5f - distance);
}

std::uint32_t Pack(float r, float g, float b, float a) {
    return Color(r, g, b, a).ToRGBA8();
}

// Mixes two straight-alpha colours by `t` in premultiplied space, scaled by `coverage`.
std::uint32_t Mix(Color from, Color to, float t, float coverage) {
    const float a = Lerp(from.a, to.a, t);
    if (a <= 0.0f || coverage <= 0.0f) {
        return 0;
    }
    // Weighting by alpha keeps the hidden colour of a transparent side out of the mix: transparent
    // black to opaque red at t = 0.5 gives r = 0.5 / 0.5 = 1, full red at half alpha. The return
    // above keeps this division from meeting a zero.
    const float r = Lerp(from.r * from.a, to.r * to.a, t) / a;
    const float g = Lerp(from.g * from.a, to.g * to.a, t) / a;
    const float b = Lerp(from.b * from.a, to.b * to.a, t) / a;
    return Pack(r, g, b, a * coverage);
}

std::string ColorKey(Color c) {
    char text[12];
    std::snprintf(text, sizeof text, "%08x", c.ToRGBA8());
    return text;
}

std::string Key(const char* kind, std::initializer_list<float> numbers, std::initializer_list<Color> colors) {
    std::string key = kind;
    char text[24];
    for (const float n : numbers) {
        // Three decimals decide what counts as the same shape; a radius of 4 is written as
        // ":4.000".
        std::snprintf(text, sizeof text, ":%.3f", n);
        key += text;
    }
    for (const Color c : colors) {
        key += ':' + ColorKey(c);
    }
    return key;
}

}  // namespace

// ---- Pixel buffers

std::vector<std::uint32_t> Shapes::RoundedRectPixels(int width, int height, const RoundedRectStyle& style) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    const Vec2 centre{width * 0.5f, height * 0.5f};
    const Vec2 half = centre;
    const float border = std::clamp(style.borderWidth, 0.0f, std::min(half.x, half.y));
    const Vec2 innerHalf{half.x - border, half.y - border};
    // Taking the border off the radius keeps both curves around one centre: radius 8 and border 2
    // leave 6.
    const float innerRadius = std::max(0.0f, style.radius - border);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            const float outer = Coverage(RoundedBoxDistance(p, centre, half, style.radius));
            // This is the share of fill against border colour. With no border it is held at 1, as
            // the outermost pixels would otherwise blend in the border colour.
            const float inner = border > 0.0f ? Coverage(RoundedBoxDistance(p, centre, innerHalf, innerRadius)) : 1.0f;
            pixels[static_cast<std::size_t>(y) * width + x] = Mix(style.border, style.fill, inner, outer);
        }
    }
    return pixels;
}

std::vector<std::uint32_t> Shapes::ShadowPixels(int width, int height, float radius, float blur, Color color) {
    blur = std::max(0.0f, blur);
    // A width of 100 with blur 5.5 gets a pad of 6 on each side, so 112 in all. Shadow works out
    // the same size for its texture, and the two must agree.
    const int pad = static_cast<int>(std::ceil(blur));
    const int w = width + 2 * pad, h = height + 2 * pad;
    if (width <= 0 || height <= 0) {
        return {};
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    const Vec2 centre{w * 0.5f, h * 0.5f};
    const Vec2 half{width * 0.5f, height * 0.5f};
    // A Gaussian edge whose tail has all but vanished `blur` pixels out.
    const float sigma = blur / 2.5f;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float d = RoundedBoxDistance({x + 0.5f, y + 0.5f}, centre, half, radius);
            // The Gaussian falloff gives 0.5 on the shape's edge and about 0.006 at `blur` pixels
            // out, where d is 2.5 sigma. Without blur, sigma is zero and plain coverage avoids
            // dividing by it.
            const float alpha = sigma > 0.0f ? 0.5f * std::erfc(d / (sigma * std::sqrt(2.0f))) : Coverage(d);
            pixels[static_cast<std::size_t>(y) * w + x] =
                alpha > 0.0f ? Pack(color.r, color.g, color.b, color.a * alpha) : 0;
        }
    }
    return pixels;
}

std::vector<std::uint32_t> Shapes::DiscPixels(int diameter, Color fill, float borderWidth, Color border) {
    return RoundedRectPixels(diameter, diameter, {fill, diameter * 0.5f, borderWidth, border});
}

std::vector<std::uint32_t> Shapes::VerticalGradientPixels(int width, int height, Color top, Color bottom) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // Pixel centres, so the first and last rows are a half step inside the two colours.
        const float t = height > 1 ? (y + 0.5f) / height : 0.5f;
        // Four rows take t = 0.125, 0.375, 0.625 and 0.875. Each row has a single colour, so it is
        // mixed once and filled.
        const std::uint32_t row = Mix(top, bottom, t, 1.0f);
        std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * width, width, row);
    }
    return pixels;
}

// ---- Cached textures

Shapes::Shapes(IRenderer& renderer, std::size_t maxEntries, std::size_t maxBytes)
    : _renderer(renderer), _cache(maxEntries, maxBytes) {}

TexturePtr Shapes::Make(const std::string& key, int width, int height, const std::vector<std::uint32_t>& pixels) {
    TexturePtr texture = _renderer.CreateTexture(width, height, pixels);
    _cache.Insert(key, texture);
    return texture;
}

TexturePtr Shapes::RoundedRect(int width, int height, const RoundedRectStyle& style) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    const std::string key =
        Key("rect", {float(width), float(height), style.radius, style.borderWidth}, {style.fill, style.border});
    if (const TexturePtr* cached = _cache.Find(key)) {
        return *cached;
    }
    return Make(key, width, height, RoundedRectPixels(width, height, style));
}

TexturePtr Shapes::Shadow(int width, int height, float radius, float blur, Color color) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    const std::string key = Key("shadow", {float(width), float(height), radius, blur}, {color});
    if (const TexturePtr* cached = _cache.Find(key)) {
        return *cached;
    }
    const int pad = static_cast<int>(std::ceil(std::max(0.0f, blur)));
    return Make(key, width + 2 * pad, height + 2 * pad, ShadowPixels(width, height, radius, blur, color));
}

TexturePtr Shapes::Disc(int diameter, Color fill, float borderWidth, Color border) {
    // Goes through RoundedRect, so a disc shares its cache entry with a square of the same style
    // and a radius of half its side.
    return RoundedRect(diameter, diameter, {fill, diameter * 0.5f, borderWidth, border});
}

TexturePtr Shapes::VerticalGradient(int width, int height, Color top, Color bottom) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    const std::string key = Key("gradient", {float(width), float(height)}, {top, bottom});
    if (const TexturePtr* cached = _cache.Find(key)) {
        return *cached;
    }
    return Make(key, width, height, VerticalGradientPixels(width, height, top, bottom));
}

NineSliceTexture Shapes::RoundedPanel(const RoundedRectStyle& style) {
    // The fixed edge must hold the corner curve and the border; two flat texels between the edges
    // are what the centre and sides stretch.
    const int edge = static_cast<int>(std::ceil(std::max({style.radius, style.borderWidth, 1.0f}))) + 1;
    // Radius 8 and border 2 give an edge of 9 and a 20 x 20 picture, whatever size the panel is
    // later drawn at.
    const int side = 2 * edge + 2;
    return {RoundedRect(side, side, style), static_cast<float>(edge)};
}

NineSliceTexture Shapes::PanelShadow(float radius, float blur, Color color) {
    blur = std::max(0.0f, blur);
    const int pad = static_cast<int>(std::ceil(blur));
    // The shadow reaches full strength `blur` inside the shape's edge, past the corner curve.
    const int inner = static_cast<int>(std::ceil(std::max(radius, blur))) + 1;
    // Radius 8 and blur 6 give inner 9, side 20 and pad 6: a picture 32 wide whose edges of 15
    // leave two texels to stretch.
    const int side = 2 * inner + 2;
    return {Shadow(side, side, radius, blur, color), static_cast<float>(pad + inner)};
}

// ---- 9-slice

void DrawNineSlice(IRenderer& renderer, const TexturePtr& texture, const RectF& dest, float borderPx, Color tint,
                   float destBorderPx) {
    if (!texture || dest.w <= 0 || dest.h <= 0 || texture->Width() <= 0 || texture->Height() <= 0) {
        return;
    }
    const float texW = static_cast<float>(texture->Width());
    const float texH = static_cast<float>(texture->Height());
    const float srcX = std::clamp(borderPx, 0.0f, texW * 0.5f);
    const float srcY = std::clamp(borderPx, 0.0f, texH * 0.5f);
    const float wanted = destBorderPx > 0.0f ? destBorderPx : borderPx;
    // When the texture is too small for `borderPx`, the drawn edge shrinks by the same share. A
    // border of 10 on a texture 16 wide is cut to 8, so a wanted 20 becomes 16, still twice the
    // source. The cap at half of `dest` keeps opposite edges from crossing, and the tiny minimum
    // lets a border of zero through as an edge of zero.
    const float edgeX = std::min(wanted * (srcX / std::max(borderPx, 1e-6f)), dest.w * 0.5f);
    const float edgeY = std::min(wanted * (srcY / std::max(borderPx, 1e-6f)), dest.h * 0.5f);

    const float xs[4] = {dest.x, dest.x + edgeX, dest.x + dest.w - edgeX, dest.x + dest.w};
    const float ys[4] = {dest.y, dest.y + edgeY, dest.y + dest.h - edgeY, dest.y + dest.h};
    const float us[4] = {0.0f, srcX / texW, 1.0f - srcX / texW, 1.0f};
    const float vs[4] = {0.0f, srcY / texH, 1.0f - srcY / texH, 1.0f};

    std::vector<Vertex> vertices;
    vertices.reserve(9 * 6);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Cells without area are left out: the middle column when `dest` is just as wide as
            // its two edges, or the edges themselves when the border is zero.
            if (xs[col + 1] - xs[col] <= 0.0f || ys[row + 1] - ys[row] <= 0.0f) {
                continue;
            }
            const Vertex tl{{xs[col], ys[row]}, tint, {us[col], vs[row]}};
            const Vertex tr{{xs[col + 1], ys[row]}, tint, {us[col + 1], vs[row]}};
            const Vertex br{{xs[col + 1], ys[row + 1]}, tint, {us[col + 1], vs[row + 1]}};
            const Vertex bl{{xs[col], ys[row + 1]}, tint, {us[col], vs[row + 1]}};
            vertices.insert(vertices.end(), {tl, tr, br, tl, br, bl});
        }
    }
    renderer.DrawTriangles(vertices, texture);
}

}  // namespace simmer
