/*
 * Finds the colliders under a world point and ranks them by nearness. Both casts scan the scene's
 * collider list and let Test filter and fill a hit: Raycast keeps a running best, while RaycastAll
 * collects and sorts. Both rank through IsNearer, so Raycast gives the same hit that RaycastAll
 * puts first.
 */
#include "platform/engine/Physics.h"

#include <algorithm>
#include <climits>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"

namespace simmer::Physics {

namespace {

// Writes `hit` on success only, and then every field of it, so callers can reuse one hit across
// the whole scan.
bool Test(BoxCollider& collider, Vec2 worldPoint, RaycastHit& hit) {
    if (!collider.IsActiveAndEnabled() || !collider.ContainsWorldPoint(worldPoint)) {
        return false;
    }
    GameObject& object = collider.GetGameObject();
    const SpriteRenderer* sprite = object.GetComponent<SpriteRenderer>();
    hit.collider = &collider;
    hit.gameObject = &object;
    hit.point = worldPoint;
    hit.depth = object.GetTransform().Position().z;
    hit.sortingOrder = sprite != nullptr ? sprite->SortingOrder() : INT_MIN;
    return true;
}

}  // namespace

// A strict ordering, as std::sort requires: identical hits compare false both ways. The creation
// indices settle ties, so the result doesn't hang on the order of the unordered collider list.
bool IsNearer(const RaycastHit& a, const RaycastHit& b) {
    if (a.depth != b.depth) {
        return a.depth < b.depth;
    }
    if (a.sortingOrder != b.sortingOrder) {
        return a.sortingOrder > b.sortingOrder;
    }
    if (a.gameObject->CreationIndex() != b.gameObject->CreationIndex()) {
        return a.gameObject->CreationIndex() > b.gameObject->CreationIndex();
    }
    return a.collider->CreationIndex() > b.collider->CreationIndex();
}

RaycastHit Raycast(const Scene& scene, Vec2 worldPoint) {
    RaycastHit best;
    RaycastHit hit;
    for (BoxCollider* collider : scene.Colliders()) {
        if (Test(*collider, worldPoint, hit) && (!best || IsNearer(hit, best))) {
            best = hit;
        }
    }
    return best;
}

void RaycastAll(const Scene& scene, Vec2 worldPoint, std::vector<RaycastHit>& out) {
    out.clear();
    RaycastHit hit;
    for (BoxCollider* collider : scene.Colliders()) {
        if (Test(*collider, worldPoint, hit)) {
            out.push_back(hit);
        }
    }
    std::sort(out.begin(), out.end(), IsNearer);
}

std::vector<RaycastHit> RaycastAll(const Scene& scene, Vec2 worldPoint) {
    std::vector<RaycastHit> hits;
    RaycastAll(scene, worldPoint, hits);
    return hits;
}

}  // namespace simmer::Physics
