#pragma once
// What the dock moves: it never looks at tiles in any other way.
#include <functional>

#include "puzzle/tiles/MoveCase.h"
#include "utilities/Math.h"

namespace simmer {

class Transform;

class ISlotable {
public:
    virtual ~ISlotable() = default;

    // Back to its kind's pool.
    virtual void Clear() = 0;
    // Flight into a dock slot, following `target` while it moves.
    virtual MoveCase SubmitMove(Transform& target, Vec3 scale, std::function<void()> onFinish) = 0;
    // Flight to a fixed world point.
    virtual MoveCase SubmitMove(Vec3 point, Vec3 scale, std::function<void()> onFinish) = 0;
    // Slide to another dock slot's anchor.
    virtual MoveCase DockShuffleMove(Transform& target, std::function<void()> onFinish) = 0;
    virtual void SetSortingOrder(int order) = 0;
    // True for a tile of the same kind (false for null).
    virtual bool IsSameType(const ISlotable* other) const = 0;
    virtual void MatchAnimation(float delay) = 0;
    virtual int UniqueElementID() const = 0;
    virtual Transform& GetTransform() const = 0;
    virtual Transform& VisualsTransform() const = 0;
};

}  // namespace simmer
