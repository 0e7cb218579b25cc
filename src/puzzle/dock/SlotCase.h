#pragma once
// A tile in the dock, from the moment it is picked until it vanishes, goes back to the board or the
// level is unloaded.
#include "puzzle/dock/DockMoveType.h"
#include "puzzle/tiles/MoveCase.h"

namespace simmer {

class DockBehavior;
class GameObject;
class ISlotable;

class SlotCase {
public:
    SlotCase(DockBehavior& dock, ISlotable& behavior) : _dock(dock), Behavior(&behavior) {}

    // Hangs a trail from the pool under the tile's visuals while it flies.
    void AddTrail(GameObject* trail, int sortingOrder);
    // A flight ended: trail off, no longer moving, the tile takes `order` (when >= 0), and the dock
    // hears of it.
    void OnMoveEnded(int order);
    // A slide ended.
    void OnShiftEnded();
    // Stops the running moves; with clearBehavior also sends the tile back to its pool.
    void Clear(bool clearBehavior);
    void StopMoves() { elementMoveCases.Stop(); }
    void ReleaseTrail();
    void SetTrailOrder(int sortingOrder);

private:
    DockBehavior& _dock;

public:
    ISlotable* Behavior;
    GameObject* TrailRenderer = nullptr;
    bool IsBeingRemoved = false;
    bool IsMoving = false;
    DockMoveType MoveType = DockMoveType::Submit;
    MoveCase elementMoveCases = MoveCase::Stopped();
};

}  // namespace simmer
