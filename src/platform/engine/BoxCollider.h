#pragma once
// A rectangle that ray casts can hit, in the object's local units (so it turns and scales with the
// transform).
#include "platform/engine/Component.h"
#include "utilities/Math.h"

namespace simmer {

class BoxCollider : public Component {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vec2 size, Vec2 offset = {}) : _size(size), _offset(offset) {}

    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size) { _size = size; }
    // Centre of the box relative to the object's origin.
    Vec2 Offset() const { return _offset; }
    void SetOffset(Vec2 offset) { _offset = offset; }

    // True when the world point lies inside the box (edges included). A box scaled to nothing
    // contains nothing.
    bool ContainsWorldPoint(Vec2 world) const;

protected:
    void Attached() override;
    void Detached() override;

private:
    Vec2 _size{1.0f, 1.0f};
    Vec2 _offset;
};

}  // namespace simmer
