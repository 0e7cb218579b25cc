/*
 * Builds, inverts and chains the affine maps used by transforms, treating the 2x2 plane part and
 * the depth row separately.
 */
#include "platform/engine/TransformMatrix.h"

#include <cmath>

namespace simmer {

TransformMatrix TransformMatrix::Compose(Vec3 position, float degrees, Vec3 scale) {
    const float radians = degrees * Deg2Rad;
    const float cs = std::cos(radians), sn = std::sin(radians);
    TransformMatrix m;
    // The columns are the images of the axes: at 90 degrees with scale (2, 1), the point (1, 0)
    // lands on about (0, 2).
    m.a = cs * scale.x;
    m.b = sn * scale.x;
    m.c = -sn * scale.y;
    m.d = cs * scale.y;
    m.tx = position.x;
    m.ty = position.y;
    m.sz = scale.z;
    m.tz = position.z;
    return m;
}

bool TransformMatrix::Inverse(TransformMatrix& out) const {
    const float det = Determinant();
    if (std::fabs(det) < 1e-12f) {
        out = {};
        return false;
    }
    const float inv = 1.0f / det;
    out.a = d * inv;
    out.b = -b * inv;
    out.c = -c * inv;
    out.d = a * inv;
    // Undoes the translation through the already inverted plane part, so a to d must be set first.
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    // A flat depth scale maps every depth to one value; keep depths as they are rather than divide.
    out.sz = std::fabs(sz) < 1e-12f ? 1.0f : 1.0f / sz;
    out.tz = std::fabs(sz) < 1e-12f ? -tz : -tz * out.sz;
    return true;
}

// The right operand applies first, so parent * local maps local points to world. Depth follows
// suit: sz 2, tz 1 over a child tz of 3 gives 7.
TransformMatrix TransformMatrix::operator*(const TransformMatrix& o) const {
    TransformMatrix m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    m.sz = sz * o.sz;
    m.tz = sz * o.tz + tz;
    return m;
}

}  // namespace simmer
