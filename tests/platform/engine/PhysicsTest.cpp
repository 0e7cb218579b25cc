/*
 * Checks how colliders turn a world point into an ordered list of hits, and how pointer events
 * turn those hits into callbacks. The ray tests build small scenes from 2 x 2 boxes and compare
 * object names, so the order of hits is part of what they assert. The input tests go one layer up:
 * a world position is projected to pixels by the camera, fed in as a down and an up, and counted
 * by a component that records what it receives.
 */
#include "platform/engine/Physics.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Camera.h"
#include "platform/engine/PointerHandlers.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/WorldInput.h"

namespace simmer {
namespace {

// Centred on its position, the box reaches 1 unit to each side while its scale is 1. Without a
// sprite the object has no sorting order of its own, which the ordering test relies on.
GameObject* Box(Scene& scene, std::string name, Vec3 position, int sortingOrder = 0, bool withSprite = true) {
    GameObject* object = scene.CreateGameObject(std::move(name));
    object->GetTransform().SetLocalPosition(position);
    object->AddComponent<BoxCollider>(Vec2{2.0f, 2.0f});
    if (withSprite) {
        object->AddComponent<SpriteRenderer>()->SetSortingOrder(sortingOrder);
    }
    return object;
}

// Keeps the order in which the hits are returned, so a comparison with a list checks both
// membership and order.
std::vector<std::string> NamesAt(const Scene& scene, Vec2 point) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : Physics::RaycastAll(scene, point)) {
        names.push_back(hit.gameObject->Name());
    }
    return names;
}

// Smaller z comes first. Three boxes share z = 2 and fall back to sorting order: 7, then 1, then
// the box without a sprite, which ranks below 1. The twins tie on z = 3 and order 4, so the one
// created later wins.
TEST(PhysicsTest, HitsAreOrderedByDepthThenSortingOrderThenNewestObject) {
    Scene scene;
    Box(scene, "Back", {0, 0, 5});
    Box(scene, "Front", {0.5f, 0, -1});
    Box(scene, "LowOrder", {0, 0.5f, 2}, 1);
    Box(scene, "HighOrder", {0, 0, 2}, 7);
    Box(scene, "NoSprite", {0, 0, 2}, 0, false);
    Box(scene, "OlderTwin", {0, 0, 3}, 4);
    Box(scene, "NewerTwin", {0, 0, 3}, 4);

    EXPECT_EQ(NamesAt(scene, {0.2f, 0.2f}), (std::vector<std::string>{"Front", "HighOrder", "LowOrder", "NoSprite",
                                                                      "NewerTwin", "OlderTwin", "Back"}));
    const RaycastHit nearest = Physics::Raycast(scene, {0.2f, 0.2f});
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest.gameObject->Name(), "Front");
    EXPECT_EQ(nearest.depth, -1.0f);
    // Front is centred at x = 0.5 and ends at 1.5, while the other boxes end at x = 1.
    EXPECT_EQ(Physics::Raycast(scene, {1.2f, 0}).gameObject->Name(), "Front") << "only Front reaches x = 1.2";
    EXPECT_FALSE(Physics::Raycast(scene, {9, 9})) << "nothing there";
}

TEST(PhysicsTest, InactiveDisabledAndTransformedColliders) {
    Scene scene;
    GameObject* hidden = Box(scene, "Hidden", {0, 0, 0});
    GameObject* disabled = Box(scene, "Disabled", {0, 0, 1});
    GameObject* parent = scene.CreateGameObject("Parent");
    GameObject* child = Box(scene, "Child", {0, 0, 2});
    // With false the local position is kept. The parent sits at the origin, so the child stays at
    // z = 2, behind the two boxes that are switched off next.
    child->SetParent(parent, false);
    hidden->SetActive(false);
    disabled->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(NamesAt(scene, {0, 0}), std::vector<std::string>{"Child"});

    parent->SetActive(false);
    EXPECT_TRUE(NamesAt(scene, {0, 0}).empty()) << "an inactive ancestor hides the collider";
    parent->SetActive(true);

    // A 2 x 2 box scaled by (3, 0.5) and turned a quarter: 1 wide and 6 tall.
    parent->GetTransform().SetLocalScale(Vec3{3, 0.5f, 1});
    parent->GetTransform().SetLocalRotation(90);
    // The turned box reaches 3 units up and 0.5 to the side, so y = 2.9 is inside and x = 0.6
    // below is outside. Both results would flip if scale or rotation were ignored.
    EXPECT_EQ(NamesAt(scene, {0, 2.9f}), std::vector<std::string>{"Child"});
    EXPECT_TRUE(NamesAt(scene, {0.6f, 0}).empty());
    parent->GetTransform().SetLocalScale(Vec3{0, 0, 1});
    EXPECT_TRUE(NamesAt(scene, {0, 0}).empty()) << "a box scaled to nothing is never hit";
}

class ClickCounter : public Component, public IPointerClickHandler, public IPointerDownHandler {
public:
    void OnPointerClick(Vec2) override { ++clicks; }
    void OnPointerDown(Vec2) override { ++downs; }
    int clicks = 0;
    int downs = 0;
};

// Each test gets its own scene and input. The orthographic size is half the visible height: 5
// gives 10 units over 1000 px.
class WorldInputTest : public ::testing::Test {
protected:
    // 1 world unit = 100 px, world origin at the centre of a 1000 x 1000 view.
    Camera camera{{0, 0}, 5.0f, {0, 0, 1000, 1000}};
    Scene scene;
    WorldInput input{scene, camera};

    // Both events use pointer id 0, so the up is matched with the down before it. Two different
    // points make a press that ends elsewhere.
    void Tap(Vec2 world, Vec2 releaseWorld) {
        input.HandlePointer({0, PointerPhase::Down, camera.WorldToScreen(world)});
        input.HandlePointer({0, PointerPhase::Up, camera.WorldToScreen(releaseWorld)});
    }
    void Tap(Vec2 world) { Tap(world, world); }
};

TEST_F(WorldInputTest, TheNearestHitsHandlerOrItsNearestAncestorWithOneGetsTheClick) {
    GameObject* tile = Box(scene, "Tile", {0, 0, 1});
    auto* tileClicks = tile->AddComponent<ClickCounter>();
    GameObject* cover = Box(scene, "Cover", {0, 0, 0});  // nearer, no handler of its own
    // With true the world pose is kept, so the cover stays at z = 0, in front of the tile at z =
    // 1. Keeping local values instead would put both at the same depth.
    cover->SetParent(tile, true);
    GameObject* other = Box(scene, "Other", {3, 0, 0});
    auto* otherClicks = other->AddComponent<ClickCounter>();

    EXPECT_EQ(input.TargetAt(camera.WorldToScreen({0, 0})), tile);
    Tap({0, 0});
    EXPECT_EQ(tileClicks->clicks, 1);
    EXPECT_EQ(otherClicks->clicks, 0);

    // The down still reaches the tile, hence two downs in total, but the up lands on the other
    // box, which spans x = 2 to 4.
    Tap({0, 0}, {3, 0});
    EXPECT_EQ(tileClicks->downs, 2);
    EXPECT_EQ(tileClicks->clicks, 1) << "released over another object: no click";
    EXPECT_EQ(otherClicks->clicks, 0);

    // With no enabled handler on the hit object or above it, the target is the nearest hit itself
    // rather than null.
    tileClicks->SetEnabled(false);
    EXPECT_EQ(input.TargetAt(camera.WorldToScreen({0, 0})), cover) << "a disabled handler does not count";
    Tap({0, 0});
    EXPECT_EQ(tileClicks->clicks, 1);
}

TEST_F(WorldInputTest, PressModeClicksOnTheDownAndCancelForgetsThePress) {
    GameObject* tile = Box(scene, "Tile", {0, 0, 0});
    auto* clicks = tile->AddComponent<ClickCounter>();
    input.SetClickMode(WorldInput::ClickMode::Press);
    EXPECT_TRUE(input.HandlePointer({0, PointerPhase::Down, camera.WorldToScreen({0, 0})}));
    EXPECT_EQ(clicks->clicks, 1);
    input.HandlePointer({0, PointerPhase::Up, camera.WorldToScreen({0, 0})});
    EXPECT_EQ(clicks->clicks, 1) << "no second click on release";

    input.SetClickMode(WorldInput::ClickMode::Release);
    input.HandlePointer({0, PointerPhase::Down, camera.WorldToScreen({0, 0})});
    input.HandlePointer({0, PointerPhase::Cancel, camera.WorldToScreen({0, 0})});
    // The up arrives after the cancel on the very same spot, so only the forgotten press can
    // explain the missing click.
    input.HandlePointer({0, PointerPhase::Up, camera.WorldToScreen({0, 0})});
    EXPECT_EQ(clicks->clicks, 1) << "a cancelled press never clicks";
    // The return value tells whether the down met an object: (4, 4) lies outside the tile, which
    // ends at 1.
    EXPECT_FALSE(input.HandlePointer({0, PointerPhase::Down, camera.WorldToScreen({4, 4})}));
}

}  // namespace
}  // namespace simmer
