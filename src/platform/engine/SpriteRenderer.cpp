#include "platform/engine/SpriteRenderer.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace simmer {

void SpriteRenderer::WorldCorners(Vec2 (&out)[4]) const {
    // A flip mirrors the corners, so the texture's own corners land mirrored.
    const float hx = (_flipX ? -0.5f : 0.5f) * _size.x;
    const float hy = (_flipY ? -0.5f : 0.5f) * _size.y;
    const TransformMatrix& m = GetTransform().LocalToWorld();
    out[0] = m.Apply(Vec2{-hx, hy});
    out[1] = m.Apply(Vec2{hx, hy});
    out[2] = m.Apply(Vec2{hx, -hy});
    out[3] = m.Apply(Vec2{-hx, -hy});
}

void SpriteRenderer::Attached() {
    GetScene().AddSprite(this);
}

void SpriteRenderer::Detached() {
    GetScene().RemoveSprite(this);
}

}  // namespace simmer
