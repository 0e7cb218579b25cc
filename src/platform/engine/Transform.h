#pragma once
// Position, rotation and scale of a scene object relative to its parent, with the world values
// derived and cached. Depth is z: the camera looks along +z, so a smaller z is nearer.
#include "platform/engine/TransformMatrix.h"
#include "utilities/Math.h"

namespace simmer {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return _owner; }
    Transform* Parent() const;

    // ---- local values ----
    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 position);
    // Degrees counter-clockwise about the screen axis.
    float LocalRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees);
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 scale);
    // Sets x and y, keeping the depth scale.
    void SetLocalScale(Vec2 scale) { SetLocalScale(Vec3{scale.x, scale.y, _localScale.z}); }
    void SetLocalScale(float uniform) { SetLocalScale(Vec3{uniform, uniform, uniform}); }

    // ---- world values ----
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    // The sum of the local rotations from the root down.
    float Rotation() const;
    void SetRotation(float worldDegrees);
    // The product of the local scales from the root down (exact unless a rotated parent is scaled
    // unevenly).
    Vec3 LossyScale() const;

    // Local space of this transform to world space; recomputed only after something above changed.
    const TransformMatrix& LocalToWorld() const;
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Apply(local); }
    Vec3 InverseTransformPoint(Vec3 world) const;

private:
    friend class GameObject;

    GameObject& _owner;
    Vec3 _localPosition;
    float _localRotation = 0.0f;
    Vec3 _localScale{1.0f, 1.0f, 1.0f};

    mutable TransformMatrix _world;
    mutable float _worldRotation = 0.0f;
    mutable Vec3 _worldScale{1.0f, 1.0f, 1.0f};
    mutable bool _dirty = true;

    void Recompute() const;
    // Marks this subtree for recomputation. A dirty transform always has dirty descendants (a
    // transform is only cleaned after its parent), so the walk stops at the first dirty one.
    void MarkDirty();
};

}  // namespace simmer
