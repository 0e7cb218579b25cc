/*
 * Shared helpers through which tile effects reach the running level, hang pictures on tiles, and
 * play particles and sounds. Each lookup starts at LevelController::instance, and the particle and
 * sound helpers do nothing when a link in that chain is null. An effect resolves a particle name
 * to an id once with FindParticle, then passes both to PlayParticle. MakeOverlay and
 * DestroyOverlay form a pair around an object the effect keeps a pointer to.
 */
#include "puzzle/effects/EffectSupport.h"

#include "platform/core/Services.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticlesController.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/tiles/TileBehavior.h"
#include "puzzle/tiles/TileFactory.h"

namespace simmer::EffectSupport {

namespace {
ParticlesController* Particles() {
    LevelController* level = Level();
    TileFactory* tiles = level != nullptr ? level->Tiles() : nullptr;
    return tiles != nullptr ? tiles->Particles() : nullptr;
}
}  // namespace

LevelController* Level() {
    return LevelController::instance;
}

// Parenting to the visuals makes the picture follow the tile's movement and scale. The sorting
// order is left to the caller, which must set it to lift the picture above the icon.
SpriteRenderer* MakeOverlay(TileBehavior& tile, std::string name, const TexturePtr& texture, Vec2 size) {
    GameObject& visuals = tile.VisualsTransform().GetGameObject();
    GameObject* object = visuals.GetScene().CreateGameObject(std::move(name), &visuals);
    Transform& t = object->GetTransform();
    t.SetLocalPosition({});
    t.SetLocalRotation(0.0f);
    t.SetLocalScale(1.0f);
    return object->AddComponent<SpriteRenderer>(texture, size);
}

// Takes the pointer by reference and nulls it, so a second call on the same field does nothing.
void DestroyOverlay(GameObject*& object) {
    if (object != nullptr && !object->IsDestroyed()) {
        object->GetScene().Destroy(object);
    }
    object = nullptr;
}

int FindParticle(std::string_view name) {
    ParticlesController* particles = Particles();
    return particles != nullptr && !name.empty() ? particles->System().Find(name) : -1;
}

void PlayParticle(int id, std::string_view name, Vec3 position) {
    ParticlesController* particles = Particles();
    if (particles == nullptr) {
        return;
    }
    // The fallback by name covers an id looked up before the particle was registered; checking
    // Find first keeps an unknown name silent.
    if (id >= 0) {
        particles->System().Play(id, position);
    } else if (!name.empty() && particles->System().Find(name) >= 0) {
        particles->Play(name, position);
    }
}

Vec3 IconPosition(const TileBehavior& tile) {
    if (const SpriteRenderer* icon = tile.IconSpriteRenderer()) {
        return icon->GetGameObject().GetTransform().Position();
    }
    return tile.GetTransform().Position();
}

}  // namespace simmer::EffectSupport

namespace simmer {

void SoundThrottle::Play() {
    LevelController* level = EffectSupport::Level();
    if (level == nullptr || !HasServices() || Services().time == nullptr) {
        return;
    }
    const double now = Services().time->time;
    // Only sounds that really play move the mark. With a delay of 0.3, a play at 10.0 drops one at
    // 10.2 but lets one at 10.35 through.
    if (now - _lastPlayed < _minDelay) {
        return;
    }
    _lastPlayed = now;
    level->PlaySound(_sound, _volume, 1.0f);
}

}  // namespace simmer
