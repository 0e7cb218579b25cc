/*
 * Checks a pool that lends out scene objects built from a template and takes them back for reuse.
 * Get hands over a free instance or builds one; Return makes it inactive and parks it under the
 * pool's container. The fixture counts builds and journals lifecycle hooks, which is how the tests
 * tell a reused object from a new one.
 */
#include "platform/engine/GameObjectPool.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TweenExtensions.h"
#include "utilities/Tween.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

using test::JournalComponent;

class GameObjectPoolTest : public ::testing::Test {
protected:
    ObjectTemplate TileTemplate() {
        // The builder captures the fixture and runs whenever the pool needs a new instance, so the
        // fixture must outlive the pool.
        return {"Tile", [this](Scene& s, GameObject* parent) {
                    GameObject* tile = s.CreateGameObject("Tile", parent);
                    s.CreateGameObject("Picture", tile);
                    // The count rises only on a real build and also numbers the tags: "tile1",
                    // then "tile2".
                    tile->AddComponent<JournalComponent>(journal, "tile" + std::to_string(++built));
                    return tile;
                }};
    }

    // Declared before the scene and so destroyed after it, because components in the scene hold a
    // reference to this journal.
    std::vector<std::string> journal;
    int built = 0;
    Scene scene;
};

TEST_F(GameObjectPoolTest, ReturnedInstancesComeBackActiveUnderTheNewParentWithoutBeingRebuilt) {
    GameObjectPool pool(scene, TileTemplate());
    GameObject* board = scene.CreateGameObject("Board");
    GameObject* first = pool.Get(board);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Parent(), board);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(pool.Container()->Name(), "Tile Pool");

    pool.Return(first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->Parent(), pool.Container());
    EXPECT_EQ(pool.FreeCount(), 1u);

    // Drops the hooks of the first build and return, so what follows comes from the second Get
    // alone.
    journal.clear();
    GameObject* again = pool.Get(board);
    EXPECT_EQ(again, first) << "reused, not rebuilt";
    EXPECT_EQ(built, 1);
    EXPECT_EQ(again->Parent(), board);
    EXPECT_TRUE(again->ActiveInHierarchy());
    EXPECT_EQ(journal, std::vector<std::string>{"tile1.OnEnable"}) << "no second Awake";
    EXPECT_NE(again->FindChild("Picture"), nullptr);

    // The only instance is in use, so this builds another; with no parent given it stays under the
    // container.
    GameObject* second = pool.Get();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Parent(), pool.Container());
    EXPECT_EQ(pool.CreatedCount(), 2u);
    EXPECT_EQ(pool.FreeCount(), 0u);
}

TEST_F(GameObjectPoolTest, AReturnedInstanceKeepsItsRunningTweensAndForgetsTheFinished) {
    GameObjectPool pool(scene, TileTemplate());
    GameObject* tile = pool.Get();
    GameObject* picture = tile->FindChild("Picture");
    TweenEngine tweens;
    DoScale(tile->GetTransform(), 2.0f, 0.1f, &tweens);
    DoScale(picture->GetTransform(), 2.0f, 0.1f, &tweens);
    // 0.2 s carries both 0.1 s tweens past their end, but their handles stay linked to the
    // objects.
    tweens.Update(0.2f, 0.2f);
    const TweenHandle running = DoScale(tile->GetTransform(), 3.0f, 1.0f, &tweens);
    // One finished and one running tween; the return should remove just the finished one.
    ASSERT_EQ(tile->LinkedTweens().Size(), 2u);

    pool.Return(tile);
    EXPECT_EQ(tile->LinkedTweens().Size(), 1u);
    EXPECT_EQ(picture->LinkedTweens().Size(), 0u) << "children are swept too";
    EXPECT_TRUE(running.IsActive());
}

TEST_F(GameObjectPoolTest, DoubleForeignAndDestroyedReturnsAreHarmless) {
    ScopedLogCapture log;
    GameObjectPool pool(scene, TileTemplate());
    GameObject* tile = pool.Get();
    pool.Return(tile);
    pool.Return(tile);
    EXPECT_EQ(pool.FreeCount(), 1u) << "a second return is not a second free instance";
    EXPECT_EQ(pool.Get(), tile);
    // Had the double return queued the tile twice, this would hand out the same object to a second
    // user.
    EXPECT_NE(pool.Get(), tile) << "nothing free: a new one is built";
    EXPECT_EQ(built, 2);

    GameObject* stranger = scene.CreateGameObject("Stranger");
    pool.Return(stranger);
    EXPECT_TRUE(log.Contains("'Stranger' does not belong to the pool of 'Tile'"));
    // A refused object is left as it was, not switched off or moved.
    EXPECT_TRUE(stranger->ActiveSelf());
    pool.Return(nullptr);
}

TEST_F(GameObjectPoolTest, InstancesDestroyedWhileWaitingAreSkipped) {
    GameObjectPool pool(scene, TileTemplate());
    pool.Prewarm(2);
    EXPECT_EQ(pool.FreeCount(), 2u);
    EXPECT_EQ(built, 2);
    // A copy of the list, so the pointers can still be compared after the container's children
    // change.
    const std::vector<GameObject*> waiting = pool.Container()->Children();
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_FALSE(waiting[0]->ActiveSelf()) << "prewarmed instances wait inactive";

    scene.Destroy(waiting[1]);
    scene.FlushDestroyed();
    EXPECT_EQ(pool.FreeCount(), 1u);
    // The count falls from 2 to 1, so it covers living instances, while built goes on counting
    // every build.
    EXPECT_EQ(pool.CreatedCount(), 1u);
    EXPECT_EQ(pool.Get(), waiting[0]);
    GameObject* fresh = pool.Get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(built, 3) << "the destroyed one was replaced by a new build";
    EXPECT_TRUE(pool.Owns(fresh));
}

TEST_F(GameObjectPoolTest, ReturnAllFreesEveryInstanceInUse) {
    GameObjectPool pool(scene, TileTemplate());
    GameObject* board = scene.CreateGameObject("Board");
    for (int i = 0; i < 4; ++i) {
        pool.Get(board);
    }
    // The instances sit under the board, not the container, so the pool has to find those in use
    // by its own records.
    pool.ReturnAll();
    EXPECT_EQ(board->Children().size(), 0u);
    EXPECT_EQ(pool.FreeCount(), 4u);
    for (int i = 0; i < 4; ++i) {
        pool.Get(board);
    }
    // The second four were all reused; a single lost instance would have raised this to 5.
    EXPECT_EQ(built, 4);
}

}  // namespace
}  // namespace simmer
