#pragma once
// A 2D affine transform (2x2 linear part plus translation) for UI element placement.
#include "utilities/Math.h"

namespace simmer {

struct Affine2D {
    // | a c tx |
    // | b d ty |
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static constexpr Affine2D Identity() { return {}; }
    static constexpr Affine2D Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2D Scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Clockwise on screen (y down) for positive degrees.
    static Affine2D Rotation(float degrees) {
        const float cs = std::cos(degrees * Deg2Rad), sn = std::sin(degrees * Deg2Rad);
        return {cs, sn, -sn, cs, 0, 0};
    }

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this after other: (this * other).Apply(p) == this->Apply(other.Apply(p)).
    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    constexpr bool IsIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    // False when the transform collapses the plane (a scale of zero); `out` is then untouched.
    bool Inverse(Affine2D& out) const {
        const float det = Determinant();
        if (std::fabs(det) < 1e-12f) {
            return false;
        }
        const float inv = 1.0f / det;
        out = {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
        return true;
    }
};

}  // namespace simmer
