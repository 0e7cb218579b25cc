/*
 * Checks how world poses are derived from chains of local ones, and how they survive changes to
 * the hierarchy. One parameterised test composes a parent and a child in both directions, from
 * local to world and back. The others read world values between changes, so that a stale cached
 * pose would show, then cover reparenting, refused parents and lookup by path. Angles are in
 * degrees and turn counterclockwise in the x-y plane.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/engine/Scene.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

using test::ExpectNear;

// One parent and child pair with the world pose expected for the child. The child's own scale is
// left at its default.
struct WorldCase {
    const char* name;
    Vec3 parentPosition;
    float parentRotation;
    Vec3 parentScale;
    Vec3 childLocal;
    float childRotation;
    Vec3 expectedWorld;
    float expectedRotation;
};

class TransformWorldTest : public ::testing::TestWithParam<WorldCase> {};

// The child's local point is scaled, then rotated, then moved by the parent. For RotateScaleMove,
// (1, 0, 0.5) scales to (2, 0, 0.5), turns to (0, 2, 0.5) and moves by (2, 1, 5) to (2, 3, 5.5);
// the angles add up to 90 + 30 = 120.
TEST_P(TransformWorldTest, WorldComesFromParentThenLocal) {
    const WorldCase& c = GetParam();
    Scene scene;
    GameObject* parent = scene.CreateGameObject("Parent");
    GameObject* child = scene.CreateGameObject("Child", parent);
    parent->GetTransform().SetLocalPosition(c.parentPosition);
    parent->GetTransform().SetLocalRotation(c.parentRotation);
    parent->GetTransform().SetLocalScale(c.parentScale);
    child->GetTransform().SetLocalPosition(c.childLocal);
    child->GetTransform().SetLocalRotation(c.childRotation);

    ExpectNear(child->GetTransform().Position(), c.expectedWorld);
    EXPECT_NEAR(child->GetTransform().Rotation(), c.expectedRotation, 1e-4f);
    // An object's own world position is the origin of its local space, whatever its rotation and
    // scale.
    ExpectNear(child->GetTransform().InverseTransformPoint(child->GetTransform().Position()), Vec3{});
    // The inverse path must undo the parent's move, rotation and scale in reverse order, including
    // the negative scale of Flip.
    ExpectNear(parent->GetTransform().InverseTransformPoint(c.expectedWorld), c.childLocal);
}

// The case name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformWorldTest,
    ::testing::Values(WorldCase{"Translation", {1, 2, 3}, 0, {1, 1, 1}, {1, 1, 1}, 0, {2, 3, 4}, 0},
                      WorldCase{"Scale", {0, 0, 0}, 0, {2, 3, 4}, {1, 1, 1}, 0, {2, 3, 4}, 0},
                      WorldCase{"Rotation", {0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, 0, {0, 1, 0}, 90},
                      WorldCase{"RotateScaleMove", {2, 1, 5}, 90, {2, 2, 1}, {1, 0, 0.5f}, 30, {2, 3, 5.5f}, 120},
                      WorldCase{"Flip", {0, 0, 0}, 0, {-1, 1, 1}, {1, 2, 0}, 0, {-1, 2, 0}, 0}),
    [](const ::testing::TestParamInfo<WorldCase>& info) { return std::string(info.param.name); });

TEST(TransformTest, MovingAnAncestorMovesCachedDescendants) {
    Scene scene;
    GameObject* root = scene.CreateGameObject("Root");
    GameObject* mid = scene.CreateGameObject("Mid", root);
    GameObject* leaf = scene.CreateGameObject("Leaf", mid);
    leaf->GetTransform().SetLocalPosition({1, 0, 0});
    // This read fills the leaf's cache with the old pose, which the later changes must invalidate.
    ExpectNear(leaf->GetTransform().Position(), {1, 0, 0});
    // Only the middle one is read again before the root moves: the leaf's cache must still follow.
    ExpectNear(mid->GetTransform().Position(), {0, 0, 0});

    root->GetTransform().SetLocalPosition({10, 0, 0});
    // A second change lands before anyone has read the result of the first; the next read has to
    // reflect both. The leaf's offset (1, 0) turns to (0, 1) and is added to (10, 0).
    root->GetTransform().SetLocalRotation(90);
    ExpectNear(leaf->GetTransform().Position(), {10, 1, 0});
    // Here the change starts in the middle of the chain, right after the leaf was cached again.
    // The offset triples before the root turns it, giving y = 3.
    mid->GetTransform().SetLocalScale(3.0f);
    ExpectNear(leaf->GetTransform().Position(), {10, 3, 0});
    ExpectNear(leaf->GetTransform().LossyScale(), {3, 3, 3});
}

TEST(TransformTest, ReparentKeepsWorldPoseOrLocalValues) {
    Scene scene;
    GameObject* newParent = scene.CreateGameObject("Board");
    newParent->GetTransform().SetLocalPosition({1, 1, 2});
    newParent->GetTransform().SetLocalRotation(90);
    newParent->GetTransform().SetLocalScale(Vec3{2, 2, 1});

    GameObject* kept = scene.CreateGameObject("Kept");
    kept->GetTransform().SetLocalPosition({3, 4, 1});
    kept->GetTransform().SetLocalRotation(10);
    kept->GetTransform().SetLocalScale(Vec3{1, 1, 1});
    // Keeping the world pose means new local values are computed against the parent: its scale of
    // 2 has to be cancelled by a local scale of 0.5 for the lossy scale to stay 1.
    kept->SetParent(newParent, true);
    ExpectNear(kept->GetTransform().Position(), {3, 4, 1});
    EXPECT_NEAR(kept->GetTransform().Rotation(), 10.0f, 1e-4f);
    ExpectNear(kept->GetTransform().LossyScale(), {1, 1, 1});
    // (3,4) - (1,1) = (2,3), turned back by 90 degrees and halved.
    ExpectNear(kept->GetTransform().LocalPosition(), {1.5f, -1.0f, -1.0f});

    GameObject* local = scene.CreateGameObject("Local");
    local->GetTransform().SetLocalPosition({1, 0, 0});
    local->SetParent(newParent, false);
    ExpectNear(local->GetTransform().LocalPosition(), {1, 0, 0});
    // The same local values now mean another place: (1, 0) doubles to (2, 0), turns to (0, 2) and
    // moves by (1, 1) to (1, 3). The z comes from the board.
    ExpectNear(local->GetTransform().Position(), {1, 3, 2});

    // A null parent makes the object a root again, and the world pose must survive the way out as
    // well as the way in.
    kept->SetParent(nullptr, true);
    ExpectNear(kept->GetTransform().Position(), {3, 4, 1});
    EXPECT_EQ(scene.Roots().size(), 2u) << "Board and Kept; Local stays under Board";
}

TEST(TransformTest, ReparentRefusesCyclesAndForeignScenes) {
    ScopedLogCapture log;
    Scene scene, other;
    GameObject* a = scene.CreateGameObject("A");
    GameObject* b = scene.CreateGameObject("B", a);
    GameObject* stranger = other.CreateGameObject("Stranger");

    // Three refusals: a parent that is its own descendant, itself, and an object of another scene.
    // Each one logs an error and leaves the hierarchy as it was.
    a->SetParent(b);
    a->SetParent(a);
    b->SetParent(stranger);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 3);
}

TEST(TransformTest, FindWalksChildPaths) {
    Scene scene;
    GameObject* board = scene.CreateGameObject("Board");
    GameObject* tile = scene.CreateGameObject("Tile_0_1", board);
    GameObject* picture = scene.CreateGameObject("Picture", tile);

    EXPECT_EQ(board->FindChild("Tile_0_1"), tile);
    EXPECT_EQ(board->Find("Tile_0_1/Picture"), picture);
    // From the scene, the first path segment names a root; from an object, it names a direct
    // child, and the object's own name is not part of the path.
    EXPECT_EQ(scene.Find("Board/Tile_0_1/Picture"), picture);
    EXPECT_EQ(scene.Find("Board"), board);
    EXPECT_EQ(board->Find("Tile_0_1/Missing"), nullptr);
    EXPECT_EQ(board->Find("Picture"), nullptr) << "paths start at direct children";
    EXPECT_EQ(scene.Find("Nope/Picture"), nullptr);
}

}  // namespace
}  // namespace simmer
