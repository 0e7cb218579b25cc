/*
 * Draws one frame of the world: sprites first, particle layers over them. Visible sprites are
 * gathered into a reused list, sorted, projected to pixels and skipped when their bounds miss the
 * viewport.
 */
#include "platform/engine/WorldRenderer.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/ParticlesController.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/render/IRenderer.h"

namespace simmer {

void WorldRenderer::Draw(Scene& scene, const Camera& camera, IRenderer& renderer) {
    _items.clear();
    _drawn = 0;
    for (const SpriteRenderer* sprite : scene.Sprites()) {
        if (sprite->IsActiveAndEnabled() && sprite->GetTexture() && sprite->GetColor().a > 0.0f) {
            _items.push_back({sprite->SortingOrder(), sprite->CreationIndex(), sprite});
        }
    }
    // std::sort is not stable, so the creation index settles ties. Order and creation pairs (1,
    // 5), (0, 9), (1, 2) draw as (0, 9), (1, 2), (1, 5).
    std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.creation < b.creation;
    });

    const RectF view = camera.Viewport();
    for (const Item& item : _items) {
        Vec2 world[4];
        item.sprite->WorldCorners(world);
        Quad pixels;
        float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
        for (int i = 0; i < 4; ++i) {
            pixels[i] = camera.WorldToScreen(world[i]);
            // Corner 0 seeds the bounds, since starting from zero would stretch them to the screen
            // origin.
            minX = i == 0 ? pixels[i].x : std::min(minX, pixels[i].x);
            maxX = i == 0 ? pixels[i].x : std::max(maxX, pixels[i].x);
            minY = i == 0 ? pixels[i].y : std::min(minY, pixels[i].y);
            maxY = i == 0 ? pixels[i].y : std::max(maxY, pixels[i].y);
        }
        // The box around a rotated quad can overlap the view when the quad doesn't, which costs a
        // draw but loses no visible sprite.
        if (maxX < view.x || minX > view.x + view.w || maxY < view.y || minY > view.y + view.h) {
            continue;
        }
        renderer.DrawTexture(item.sprite->GetTexture(), pixels, item.sprite->GetColor(), item.sprite->Uv());
        ++_drawn;
    }

    // Effects show over the board, before the canvases.
    for (ParticlesController* layer : scene.ParticleLayers()) {
        if (layer->IsActiveAndEnabled()) {
            layer->Draw(camera, renderer);
        }
    }
}

}  // namespace simmer
