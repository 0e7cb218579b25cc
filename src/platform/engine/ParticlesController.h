#pragma once
// Plays particle effects by name at world positions and draws their live particles. Sits on a
// scene object: its Update ages the particles on game time. The app draws it after the world
// sprites (so effects show over the board) and before the canvases.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/ParticleSprites.h"
#include "utilities/Particles.h"

namespace simmer {

class Camera;
class IRenderer;

class ParticlesController : public Component {
public:
    explicit ParticlesController(Random random = Random{}) : _system(random) {}

    ParticleSystem& System() { return _system; }
    const ParticleSystem& System() const { return _system; }

    // Registers the effects of a JSON object of name -> effect; see ParticleSystem::LoadFromJson.
    bool LoadEffects(std::string_view jsonText, std::string_view source) {
        return _system.LoadFromJson(jsonText, source);
    }
    // Starts a named effect at a world position; an unknown name is logged and gives an empty handle.
    ParticleHandle Play(std::string_view name, Vec3 worldPosition, const ParticlePlayOptions& options = {}) {
        return _system.Play(name, worldPosition, options);
    }
    void StopAll() { _system.StopAll(); }

    // Draws every live particle through the camera, effects in the order they were played. Sizes
    // are world units across; sparks point along their motion.
    void Draw(const Camera& camera, IRenderer& renderer);
    // Particles drawn by the last Draw.
    std::size_t DrawnCount() const { return _drawn; }

protected:
    void Update(float dt) override { _system.Update(dt); }
    void OnDestroy() override { _system.StopAll(); }
    void Attached() override;
    void Detached() override;

private:
    ParticleSystem _system;
    ParticleSprites _sprites;
    std::size_t _drawn = 0;
};

}  // namespace simmer
