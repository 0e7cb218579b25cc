/*
 * Keeps world values as a lazy cache over the local ones. Local setters store a value and mark the
 * subtree dirty; world getters go through LocalToWorld, which recomputes when dirty and climbs to
 * the parent first. World setters convert into the parent's space and then use the local setters.
 */
#include "platform/engine/Transform.h"

#include <cmath>

#include "platform/engine/GameObject.h"

namespace simmer {

Transform* Transform::Parent() const {
    GameObject* parent = _owner.Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::SetLocalPosition(Vec3 position) {
    _localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(float degrees) {
    _localRotation = degrees;
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 scale) {
    _localScale = scale;
    MarkDirty();
}

Vec3 Transform::Position() const {
    const TransformMatrix& m = LocalToWorld();
    return {m.tx, m.ty, m.tz};
}

void Transform::SetPosition(Vec3 world) {
    const Transform* parent = Parent();
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(world) : world);
}

float Transform::Rotation() const {
    // Called for its side effect: it refreshes `_worldRotation` before the read.
    LocalToWorld();
    return _worldRotation;
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* parent = Parent();
    // With the parent at 30 degrees, a world rotation of 90 is stored as 60.
    SetLocalRotation(parent != nullptr ? worldDegrees - parent->Rotation() : worldDegrees);
}

Vec3 Transform::LossyScale() const {
    LocalToWorld();
    return _worldScale;
}

const TransformMatrix& Transform::LocalToWorld() const {
    if (_dirty) {
        Recompute();
    }
    return _world;
}

// If the plane part can't be inverted, Inverse yields the identity and the point comes back
// unchanged.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    TransformMatrix inverse;
    LocalToWorld().Inverse(inverse);
    return inverse.Apply(world);
}

void Transform::Recompute() const {
    const TransformMatrix local = TransformMatrix::Compose(_localPosition, _localRotation, _localScale);
    if (const Transform* parent = Parent()) {
        // Must come before the reads of the parent's `_worldRotation` and `_worldScale`, as this
        // call brings them up to date.
        const TransformMatrix& up = parent->LocalToWorld();
        _world = up * local;
        _worldRotation = parent->_worldRotation + _localRotation;
        const Vec3 s = parent->_worldScale;
        _worldScale = {s.x * _localScale.x, s.y * _localScale.y, s.z * _localScale.z};
    } else {
        _world = local;
        _worldRotation = _localRotation;
        _worldScale = _localScale;
    }
    _dirty = false;
}

void Transform::MarkDirty() {
    if (_dirty) {
        return;
    }
    _dirty = true;
    for (GameObject* child : _owner.Children()) {
        child->GetTransform().MarkDirty();
    }
}

}  // namespace simmer
