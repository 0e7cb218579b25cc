/*
 * Draws the particles of its system's emitters as rotated, tinted quads. For each particle it
 * picks a texture, skips those that cannot be seen, builds the corners in world units and converts
 * them through the camera. The scene reaches it through the layer list it joins in Attached and
 * leaves in Detached.
 */
#include "platform/engine/ParticlesController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Scene.h"
#include "platform/render/IRenderer.h"

namespace simmer {

void ParticlesController::Draw(const Camera& camera, IRenderer& renderer) {
    // Counts this call's quads only; skipped particles are not included.
    _drawn = 0;
    const RectF view = camera.ViewBounds();
    for (const auto& emitter : _system.Emitters()) {
        const ParticleEffectDef& def = emitter->Definition();
        // Every particle of one effect has the same picture: look the emoji up once per effect.
        const TexturePtr* emoji = nullptr;
        TexturePtr emojiTexture;
        if (def.shape == ParticleShape::Emoji) {
            // The local variable keeps the texture alive while this emitter is drawn. If it is
            // null, the check below skips the effect's particles.
            emojiTexture = renderer.Emoji(def.text);
            emoji = &emojiTexture;
        }
        for (const Particle& p : emitter->Particles()) {
            const TexturePtr& texture = emoji != nullptr ? *emoji : _sprites.Get(p.shape, renderer);
            const float half = p.size * 0.5f;
            if (!texture || half <= 0.0f || p.color.a <= 0.0f) {
                continue;
            }
            const Vec2 centre = p.position.XY();
            if (centre.x + half < view.x || centre.x - half > view.x + view.w || centre.y + half < view.y ||
                centre.y - half > view.y + view.h) {
                continue;
            }
            float degrees = p.rotation;
            if (p.shape == ParticleShape::Spark && (p.velocity.x != 0.0f || p.velocity.y != 0.0f)) {
                // The spark picture lies along x, so the direction of travel is added to its
                // rotation: velocity (0, 2) adds 90 degrees. A zero velocity has no direction and
                // is left out.
                degrees += std::atan2(p.velocity.y, p.velocity.x) / Deg2Rad;
            }
            const Vec2 right = Vec2{half, 0.0f}.Rotated(degrees);
            const Vec2 up = Vec2{0.0f, half}.Rotated(degrees);
            // Corners run top left, top right, bottom right, bottom left as seen in the unrotated
            // picture, with y up until WorldToScreen flips it.
            const Quad quad{camera.WorldToScreen(centre - right + up), camera.WorldToScreen(centre + right + up),
                            camera.WorldToScreen(centre + right - up), camera.WorldToScreen(centre - right - up)};
            renderer.DrawTexture(texture, quad, p.color);
            ++_drawn;
        }
    }
}

void ParticlesController::Attached() {
    GetScene().AddParticleLayer(this);
}

void ParticlesController::Detached() {
    // The scene was given a plain pointer, so it must be withdrawn before this component is freed.
    GetScene().RemoveParticleLayer(this);
}

}  // namespace simmer
