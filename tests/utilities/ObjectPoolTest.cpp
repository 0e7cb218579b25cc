/*
 * Exercises a pool that lends out raw pointers to objects it keeps, creating one through a factory
 * when none is free. The fixture builds pools whose hooks flip a flag on each Thing and whose
 * factory counts what it made, so a test can tell a reused object from a new one. Bad returns and
 * a failing factory are checked through captured log lines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "utilities/Log.h"
#include "utilities/ObjectPool.h"

namespace simmer {
namespace {

struct Thing {
    int serial = 0;
    bool active = true;
};

class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPool<Thing> MakePool(std::size_t initial = 0) {
        ObjectPool<Thing>::Hooks hooks;
        hooks.onCreate = [](Thing& t) { t.active = false; };
        hooks.onGet = [](Thing& t) { t.active = true; };
        hooks.onReturn = [](Thing& t) { t.active = false; };
        return ObjectPool<Thing>(
            "Tile_Apple_0",
            [this] {
                // A new Thing starts active, so a false flag on a pooled object can only come from
                // onCreate or onReturn.
                return std::make_unique<Thing>(Thing{++made, true});
            },
            initial, hooks);
    }
    int made = 0;
};

TEST_F(ObjectPoolTest, CreatesOnDemandAndReusesReturnedObjects) {
    ObjectPool<Thing> pool = MakePool(1);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(pool.InactiveCount(), 1u);

    Thing* a = pool.Get();
    Thing* b = pool.Get();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(a->active);
    EXPECT_EQ(pool.ActiveCount(), 2u);
    EXPECT_EQ(pool.InactiveCount(), 0u);

    EXPECT_TRUE(pool.Return(a));
    EXPECT_FALSE(a->active);
    EXPECT_FALSE(pool.IsActive(*a));
    // a is the one free object here, so Get must reuse it and made stays at 2.
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(pool.TotalCount(), 2u);
}

TEST_F(ObjectPoolTest, HandsOutTheLongestFreeObjectFirst) {
    ObjectPool<Thing> pool = MakePool();
    Thing* a = pool.Get();
    Thing* b = pool.Get();
    Thing* c = pool.Get();
    // The return order b, a, c differs from the creation order and is not its own reverse, so the
    // gets below tell first-in-first-out from both other orders.
    pool.Return(b);
    pool.Return(a);
    pool.Return(c);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.Get(), c);
}

TEST_F(ObjectPoolTest, DoubleAndForeignReturnsAreLoggedAndHarmless) {
    ScopedLogCapture log;
    ObjectPool<Thing> pool = MakePool();
    Thing* a = pool.Get();
    pool.Get();
    EXPECT_TRUE(pool.Return(a));
    EXPECT_FALSE(pool.Return(a));
    EXPECT_TRUE(log.Contains("[Pool Tile_Apple_0]: object returned twice"));
    EXPECT_EQ(pool.ActiveCount(), 1u);
    EXPECT_EQ(pool.InactiveCount(), 1u);

    Thing stranger;
    EXPECT_FALSE(pool.Return(stranger));
    EXPECT_FALSE(pool.Return(nullptr));
    EXPECT_TRUE(log.Contains("does not belong to this pool"));
    EXPECT_EQ(pool.ActiveCount(), 1u);

    // The double-returned object is handed out once, not twice.
    Thing* first = pool.Get();
    // One object is free at this point. The first Get takes it, so this one has to create a third.
    Thing* second = pool.Get();
    EXPECT_NE(first, second);
}

TEST_F(ObjectPoolTest, ReturnAllFreesEveryBorrowedObject) {
    ObjectPool<Thing> pool = MakePool();
    Thing* a = pool.Get();
    Thing* b = pool.Get();
    int visited = 0;
    pool.ForEachActive([&](Thing&) { ++visited; });
    EXPECT_EQ(visited, 2);
    pool.ReturnAll();
    EXPECT_EQ(pool.ActiveCount(), 0u);
    EXPECT_EQ(pool.InactiveCount(), 2u);
    EXPECT_FALSE(a->active);
    EXPECT_FALSE(b->active);
    // Prewarm tops the free objects up to five instead of adding five: two are free, so three more
    // are made.
    pool.Prewarm(5);
    EXPECT_EQ(pool.InactiveCount(), 5u);
    EXPECT_EQ(made, 5);
}

TEST(ObjectPoolFactoryTest, AFailingFactoryIsLoggedAndGivesNull) {
    ScopedLogCapture log;
    ObjectPool<Thing> pool(
        "Broken", [] { return std::unique_ptr<Thing>(); }, 3);
    EXPECT_EQ(pool.TotalCount(), 0u);
    EXPECT_EQ(pool.Get(), nullptr);
    EXPECT_EQ(pool.ActiveCount(), 0u);
    EXPECT_TRUE(log.Contains("[Pool Broken]: the factory made no object"));
}

}  // namespace
}  // namespace simmer
