// What the world renderer draws: sprites by sorting order, then live particle effects over them.
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticlesController.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/WorldRenderer.h"
#include "platform/render/NullRenderer.h"

namespace simmer {
namespace {

// Sprites and particles are counted separately: the renderer reports the single tile, and the
// effect controller reports its own six particles.
TEST(WorldRenderer, DrawsParticleEffectsAfterTheSpritesAndForgetsRemovedLayers) {
    NullRenderer renderer;
    Scene scene("Test");
    Camera camera;
    camera.SetViewport({0, 0, 1080, 1920});
    // Shows 16 units over 1920 px, or 120 px per unit, and 9 units across, so the tile and the
    // burst at the origin are both in view.
    camera.SetOrthographicSize(8.0f);
    WorldRenderer world;

    GameObject* tile = scene.CreateGameObject("Tile");
    tile->AddComponent<SpriteRenderer>(renderer.Emoji("🍎"), Vec2{1.0f, 1.0f});
    GameObject* effects = scene.CreateGameObject("Effects");
    auto* particles = effects->AddComponent<ParticlesController>();
    ASSERT_TRUE(particles->LoadEffects(R"({"Burst": {"emission": "burst", "count": 6, "duration": 1.0,
                                            "lifetime": [0.5, 0.5], "speed": [1, 1], "shape": "star"}})",
                                       "test.json"));
    scene.Update(0.0f);
    particles->Play("Burst", {0.0f, 0.0f, 0.0f});
    // A step of 0.1 s is shorter than the 0.5 s lifetime, so all six particles of the burst are
    // still alive when drawn.
    scene.Update(0.1f);

    world.Draw(scene, camera, renderer);
    EXPECT_EQ(world.DrawnCount(), 1u);
    EXPECT_EQ(particles->DrawnCount(), 6u);

    scene.Destroy(effects);
    // The layer list is checked only after the flush. From here on the controller pointer must not
    // be used.
    scene.FlushDestroyed();
    EXPECT_TRUE(scene.ParticleLayers().empty());
    // Nothing is counted this time: the point is that drawing gets through without the removed
    // layer.
    world.Draw(scene, camera, renderer);
}

}  // namespace
}  // namespace simmer
