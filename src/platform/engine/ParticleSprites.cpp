/*
 * Computes particle pictures from formulas and caches one texture per shape. Coverage says how
 * strongly a shape covers a point, Pixels averages it over a grid of samples in each pixel, and
 * Get uploads the result on first use. The cache belongs to one renderer at a time and is emptied
 * when another is passed in.
 */
#include "platform/engine/ParticleSprites.h"

#include <algorithm>
#include <cmath>

namespace simmer {

namespace {

// Samples per pixel along each axis, so 16 per pixel; the averaging is what smooths the star's
// hard edges.
constexpr int Supersample = 4;

// Coverage of one sample point in [-1, 1]^2 (y up).
float Coverage(ParticleShape shape, float x, float y) {
    switch (shape) {
        case ParticleShape::Circle: {
            // Solid core with a soft rim, so small particles do not look cut out.
            const float d = std::sqrt(x * x + y * y);
            // Full strength up to a distance of 0.75, then a linear fade to zero at 1: a distance
            // of 0.9 gives about 0.4.
            return d >= 1.0f ? 0.0f : std::min(1.0f, (1.0f - d) * 4.0f);
        }
        case ParticleShape::Star: {
            // Inside the 10-sided outline whose corners alternate between the outer and inner radius.
            constexpr int Corners = 10;
            constexpr float Outer = 1.0f, Inner = 0.45f;
            bool inside = false;
            for (int i = 0, j = Corners - 1; i < Corners; j = i++) {
                auto corner = [](int k) {
                    const float r = k % 2 == 0 ? Outer : Inner;
                    // Corner 0 is at 90 degrees on the outer radius, the top tip; corner 1 follows
                    // at 126 degrees on the inner one.
                    const float a = (90.0f + 36.0f * static_cast<float>(k)) * Deg2Rad;
                    return Vec2{r * std::cos(a), r * std::sin(a)};
                };
                const Vec2 pi = corner(i), pj = corner(j);
                // Even-odd test: each edge crossed by a ray from the point towards +x flips the
                // result, so an odd number means inside. The first condition also rejects
                // horizontal edges, which keeps the division away from zero.
                if ((pi.y > y) != (pj.y > y) && x < (pj.x - pi.x) * (y - pi.y) / (pj.y - pi.y) + pi.x) {
                    inside = !inside;
                }
            }
            return inside ? 1.0f : 0.0f;
        }
        case ParticleShape::Spark: {
            // A thin diamond along x, brightest along its spine.
            const float d = std::fabs(x) + std::fabs(y) * 5.0f;
            return d >= 1.0f ? 0.0f : std::min(1.0f, (1.0f - d) * 3.0f);
        }
        case ParticleShape::Square:
            return 1.0f;
        case ParticleShape::Emoji:
            break;
    }
    return 0.0f;
}

}  // namespace

std::vector<std::uint32_t> ParticleSprites::Pixels(ParticleShape shape, int size) {
    if (shape == ParticleShape::Emoji || size <= 0) {
        return {};
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    // Distance between samples across the width of 2: size 64 has 256 samples per axis, so 2 /
    // 256.
    const float step = 2.0f / static_cast<float>(size * Supersample);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float sum = 0.0f;
            for (int sy = 0; sy < Supersample; ++sy) {
                for (int sx = 0; sx < Supersample; ++sx) {
                    // The added half puts samples at the middle of their cells, keeping the grid
                    // symmetric about zero. Below, y counts down from 1, so row 0 is the top of
                    // the picture.
                    const float x = -1.0f + (static_cast<float>(px * Supersample + sx) + 0.5f) * step;
                    const float y = 1.0f - (static_cast<float>(py * Supersample + sy) + 0.5f) * step;
                    sum += Coverage(shape, x, y);
                }
            }
            const float alpha = sum / static_cast<float>(Supersample * Supersample);
            const auto a = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
            // Only the low byte varies: 4 of 16 samples fully covered give 0.25, which rounds to
            // alpha 64, or 0xFFFFFF40.
            pixels[static_cast<std::size_t>(py * size + px)] = 0xFFFFFF00u | a;
        }
    }
    return pixels;
}

const TexturePtr& ParticleSprites::Get(ParticleShape shape, IRenderer& renderer) {
    // The method returns a reference, so the empty result needs an object that outlives the call.
    static const TexturePtr none;
    const auto index = static_cast<std::size_t>(shape);
    if (index >= ShapeCount) {
        return none;
    }
    if (_renderer != &renderer) {
        _renderer = &renderer;
        // Textures made by the previous renderer are let go, and each shape is made again when
        // next asked for.
        _textures = {};
    }
    if (!_textures[index]) {
        _textures[index] = renderer.CreateTexture(TextureSize, TextureSize, Pixels(shape, TextureSize));
    }
    return _textures[index];
}

}  // namespace simmer
