#pragma once
// What the tile effects share: the level they lie in, their overlay objects under a tile's
// visuals, particles by name and sounds with a minimum delay between two plays.
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/IRenderer.h"
#include "utilities/Math.h"

namespace simmer {

class GameObject;
class LevelController;
class SpriteRenderer;
class TileBehavior;

namespace EffectSupport {

// The level controller of the running game; null outside a level scene.
LevelController* Level();

// A new object with a picture under the tile's visuals (identity local transform).
SpriteRenderer* MakeOverlay(TileBehavior& tile, std::string name, const TexturePtr& texture, Vec2 size);
// Destroys an overlay object made by MakeOverlay; harmless for null.
void DestroyOverlay(GameObject*& object);

// The registered id of a particle effect, -1 when it is not registered (or there is none).
int FindParticle(std::string_view name);
// Plays a particle by id (or by name when the id is -1) at a world position; silent when neither
// exists.
void PlayParticle(int id, std::string_view name, Vec3 position);

// The centre of a tile's picture in world space.
Vec3 IconPosition(const TileBehavior& tile);

}  // namespace EffectSupport

// Keeps a sound from playing again within `minDelay` seconds of game time; the copies of one
// template share it, so ten crates breaking at once crack once.
class SoundThrottle {
public:
    SoundThrottle(std::string sound, float volume, float minDelay)
        : _sound(std::move(sound)), _volume(volume), _minDelay(minDelay) {}
    void Play();
    const std::string& Sound() const { return _sound; }

private:
    std::string _sound;
    float _volume;
    float _minDelay;
    double _lastPlayed = -1e9;
};

}  // namespace simmer
