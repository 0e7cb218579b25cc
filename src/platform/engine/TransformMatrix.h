#pragma once
// An affine map of the scene: rotation and scale in the screen plane, translation in all three
// axes, and a separate depth scale. Rotation is only ever about the screen axis, so the z row never
// mixes with x and y and composing two of these is exact.
#include "utilities/Math.h"

namespace simmer {

struct TransformMatrix {
    // x' = a*x + c*y + tx;  y' = b*x + d*y + ty;  z' = sz*z + tz
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;
    float sz = 1.0f, tz = 0.0f;

    // Scale, then rotate counter-clockwise by degrees, then translate.
    static TransformMatrix Compose(Vec3 position, float degrees, Vec3 scale);

    Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz}; }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Applies only rotation and scale (a direction or an extent).
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    // False (and the identity) when the plane part cannot be inverted (a zero scale).
    bool Inverse(TransformMatrix& out) const;

    TransformMatrix operator*(const TransformMatrix& o) const;
};

}  // namespace simmer
