/*
 * Plain value types for points, rectangles and colours, with the arithmetic that blends, scales
 * and packs them. Operations return new values, apart from the compound assignments of Vec2, and
 * most are constexpr. Components are stored as given, without range checks; colours are clamped
 * only when packed into bytes.
 */
#pragma once
// Small value types shared by tweens, the scene and the renderer.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace simmer {

constexpr float Pi = 3.14159265358979323846f;
constexpr float Deg2Rad = Pi / 180.0f;

struct Vec2 {
    float x = 0.0f, y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // No check for zero: the caller must make sure that s is not 0 if it needs finite components.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares components exactly, so results of rounded arithmetic may differ where they look
    // equal.
    constexpr bool operator==(const Vec2&) const = default;
    constexpr Vec2 Scale(Vec2 o) const { return {x * o.x, y * o.y}; }
    float Length() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // t is not clamped, so an eased progress above 1, such as BackOut gives, carries the point
    // past b: from 0 to 10 with t = 1.1 gives 11.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    // Rotates counter-clockwise by degrees.
    Vec2 Rotated(float degrees) const {
        const float c = std::cos(degrees * Deg2Rad), s = std::sin(degrees * Deg2Rad);
        // Both components need the original x and y, so the result is built in one go. (1, 0)
        // turned by 90 degrees gives about (0, 1), which is counter-clockwise where y points up.
        return {x * c - y * s, x * s + y * c};
    }
};

struct Vec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected, with z = 0. The way back
    // needs XY(), which drops z.
    constexpr Vec3(Vec2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 XY() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
};

struct RectF {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    // The left and top limits at x and y count as inside, the far ones do not, so two rectangles
    // sharing an edge never both contain a point on it. A width or height of 0 contains nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool operator==(const RectF&) const = default;
};

// Linear RGBA in 0..1 (values are sRGB-encoded; no conversion is done anywhere).
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // 0xRRGGBB
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
        // Bits above the lower 24 are ignored. 0xFF8000 gives r = 1, g = 128 / 255 = about 0.502
        // and b = 0.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // White with zero alpha rather than black, so blending from it to White changes only the alpha
    // and does not pass through grey.
    static constexpr Color Clear() { return {1, 1, 1, 0}; }
    static constexpr Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // Multiplies channel by channel, alpha included: White leaves a colour unchanged.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
    std::uint32_t ToRGBA8() const {
        // Clamping first keeps an overshooting channel from spilling into its neighbour's byte.
        auto c = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        // Red lands in the highest byte and alpha in the lowest: (1, 0.5, 0, 1) rounds 127.5 up to
        // 128 and gives 0xFF8000FF.
        return (c(r) << 24) | (c(g) << 16) | (c(b) << 8) | c(a);
    }
};

inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace simmer
