/*
 * Carries a docked tile's state through its moves: the running tween, the trail borrowed from the
 * dock's pool and the moving flag. Slots start the moves, and the end of each one comes back here,
 * where the trail is returned and the flag dropped before the dock is told. The dock is held by
 * reference, so it must outlive its cases.
 */
#include "puzzle/dock/SlotCase.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "puzzle/dock/DockBehavior.h"
#include "puzzle/tiles/ISlotable.h"

namespace simmer {

void SlotCase::AddTrail(GameObject* trail, int sortingOrder) {
    // A trail already attached goes back to the pool first, so a case holds one at most; passing
    // null just removes it.
    ReleaseTrail();
    if (trail == nullptr) {
        return;
    }
    TrailRenderer = trail;
    trail->SetParent(&Behavior->VisualsTransform().GetGameObject(), false);
    trail->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.4f});
    trail->GetTransform().SetLocalScale(1.0f);
    trail->GetTransform().SetLocalRotation(0.0f);
    if (auto* sprite = trail->GetComponent<SpriteRenderer>()) {
        sprite->SetSortingOrder(sortingOrder);
    }
}

void SlotCase::SetTrailOrder(int sortingOrder) {
    if (TrailRenderer != nullptr) {
        if (auto* sprite = TrailRenderer->GetComponent<SpriteRenderer>()) {
            sprite->SetSortingOrder(sortingOrder);
        }
    }
}

void SlotCase::ReleaseTrail() {
    if (TrailRenderer != nullptr) {
        _dock.ReturnTrail(TrailRenderer);
        TrailRenderer = nullptr;
    }
}

void SlotCase::OnMoveEnded(int order) {
    ReleaseTrail();
    IsMoving = false;
    // The order first: the dock may slide this tile on at once, and the slide sets its own.
    if (order >= 0) {
        Behavior->SetSortingOrder(order);
    }
    // This call stays last: the dock may start another move on this case, and clearing the flag
    // afterwards would mark a sliding tile as resting.
    _dock.OnMovementEnded(*this, MoveType);
}

void SlotCase::OnShiftEnded() {
    ReleaseTrail();
    IsMoving = false;
    _dock.OnMovementEnded(*this, MoveType);
}

void SlotCase::Clear(bool clearBehavior) {
    StopMoves();
    ReleaseTrail();
    if (clearBehavior) {
        Behavior->Clear();
    }
}

}  // namespace simmer
