#pragma once
// Ray casts from the orthographic camera: a world point is a ray along +z, so what it hits first
// is the collider with the smallest world z. Equal depths go to the higher sorting order of a
// SpriteRenderer on the same object (objects without one count as lowest), then to the object
// created last. Only enabled colliders on active objects are hit.
#include <vector>

#include "utilities/Math.h"

namespace simmer {

class BoxCollider;
class GameObject;
class Scene;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Vec2 point;
    float depth = 0.0f;
    int sortingOrder = 0;

    explicit operator bool() const { return collider != nullptr; }
};

namespace Physics {

// The nearest hit; an empty hit when nothing is under the point.
RaycastHit Raycast(const Scene& scene, Vec2 worldPoint);
// Every hit, nearest first, written over `out` (its storage is reused).
void RaycastAll(const Scene& scene, Vec2 worldPoint, std::vector<RaycastHit>& out);
std::vector<RaycastHit> RaycastAll(const Scene& scene, Vec2 worldPoint);

// True when `a` is nearer to the camera than `b` by the rules above.
bool IsNearer(const RaycastHit& a, const RaycastHit& b);

}  // namespace Physics

}  // namespace simmer
