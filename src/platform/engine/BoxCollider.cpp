/*
 * Tests a world point against a box by carrying the point into the object's local space, and adds
 * or removes the collider in the scene's list as it joins or leaves its object.
 */
#include "platform/engine/BoxCollider.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace simmer {

bool BoxCollider::ContainsWorldPoint(Vec2 world) const {
    TransformMatrix inverse;
    if (!GetTransform().LocalToWorld().Inverse(inverse)) {
        return false;
    }
    const Vec2 local = inverse.Apply(world) - _offset;
    // Taking the size's absolute value makes a negative width act like a positive one: -2 and 2
    // both span local x from -1 to 1.
    return std::fabs(local.x) <= std::fabs(_size.x) * 0.5f && std::fabs(local.y) <= std::fabs(_size.y) * 0.5f;
}

void BoxCollider::Attached() {
    GetScene().AddCollider(this);
}

void BoxCollider::Detached() {
    GetScene().RemoveCollider(this);
}

}  // namespace simmer
