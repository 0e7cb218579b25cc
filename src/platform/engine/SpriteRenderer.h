#pragma once
// Draws one texture as a rectangle of the object's transform, centred on its origin. Shapes come as
// textures too (the render layer generates them), so a sprite only ever draws its texture; a
// picture on a background is two sprites, the picture on a child with a higher sorting order.
#include "platform/engine/Component.h"
#include "platform/render/IRenderer.h"
#include "utilities/Math.h"

namespace simmer {

class SpriteRenderer : public Component {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(TexturePtr texture, Vec2 size = {1.0f, 1.0f}) : _texture(std::move(texture)), _size(size) {}

    // Null draws nothing.
    const TexturePtr& GetTexture() const { return _texture; }
    void SetTexture(TexturePtr texture) { _texture = std::move(texture); }
    // Width and height in local units, before the transform's scale.
    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size) { _size = size; }
    // Tint and alpha multiplied into the texture.
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    // Higher orders are drawn later (on top); equal orders in creation order.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool FlipX() const { return _flipX; }
    bool FlipY() const { return _flipY; }
    void SetFlip(bool flipX, bool flipY) {
        _flipX = flipX;
        _flipY = flipY;
    }
    // Part of the texture to draw (0..1), for atlases.
    RectF Uv() const { return _uv; }
    void SetUv(RectF uv) { _uv = uv; }

    // World corners in drawing order (top-left, top-right, bottom-right, bottom-left as seen on
    // screen before flipping), after rotation, scale and flips.
    void WorldCorners(Vec2 (&out)[4]) const;

protected:
    void Attached() override;
    void Detached() override;

private:
    TexturePtr _texture;
    Vec2 _size{1.0f, 1.0f};
    Color _color = Color::White();
    RectF _uv{0.0f, 0.0f, 1.0f, 1.0f};
    int _sortingOrder = 0;
    bool _flipX = false;
    bool _flipY = false;
};

}  // namespace simmer
