/*
 * Checks how a tile is drawn, dimmed and pooled, and how the level scaler turns a layered grid
 * into tile sizes and positions. A tile test takes a tile from the factory and gives it a kind and
 * a cell with Initialise before looking at it; Clear hands it back for reuse. Fades and other
 * tweens move on only when the test advances the world's time. The scaler tests need no world:
 * they call Setup for the field and then Recalculate for the level, and read sizes and positions
 * after both.
 */
#include <gtest/gtest.h>

#include "BoardTestWorld.h"

namespace simmer::test {
namespace {

TEST(TileLayoutTest, DrawingOrderFollowsTheCell) {
    BoardTestWorld world;
    const std::vector<TileData> kinds = MakeKinds(1);
    struct Case {
        ElementPosition position;
        int order;
    };
    // The expected orders fit x - y - 100 * (layer + 1): cell {9, 0, 1} gives 9 - 0 - 200 = -191.
    // Layer 0 is therefore drawn over layer 1.
    for (const Case& c : {Case{{0, 0, 0}, -100}, Case{{9, 0, 1}, -191}, Case{{0, 5, 0}, -105}}) {
        TileBehavior* tile = world.factory->Get(kinds[0], nullptr);
        tile->Initialise(kinds[0], c.position);
        EXPECT_EQ(tile->SortingOrder(), c.order) << c.position.ToString();
        // Each tile order spans three renderer orders, so neighbours never interleave: order -100
        // puts the icon at -301 over its background at -302, and order -101 starts below both, at
        // -304.
        EXPECT_EQ(tile->IconSpriteRenderer()->SortingOrder(), 3 * c.order - 1);
        EXPECT_EQ(tile->BackgroundSpriteRenderer()->SortingOrder(), 3 * c.order - 2);
    }
}

TEST(TileLayoutTest, CoveredTilesAreDimmedAndUncoveringFades) {
    BoardTestWorld world;
    const std::vector<TileData> kinds = MakeKinds(1);
    TileBehavior* tile = world.factory->Get(kinds[0], nullptr);
    tile->Initialise(kinds[0], {0, 0, 1});
    // The second argument asks for a fade; without it the dimmed colour is there at once.
    tile->SetState(false, false);
    EXPECT_FALSE(tile->IsClickable());
    EXPECT_FLOAT_EQ(tile->IconSpriteRenderer()->GetColor().r, 0.7f);
    EXPECT_FLOAT_EQ(tile->BackgroundSpriteRenderer()->GetColor().g, 0.7f);

    tile->SetState(true, true);
    EXPECT_EQ(world.tweens.ActiveCount(), 2u);  // icon and background
    world.Seconds(0.125f);
    const float halfway = tile->IconSpriteRenderer()->GetColor().r;
    EXPECT_GT(halfway, 0.7f);
    EXPECT_LT(halfway, 1.0f);
    // That makes 0.275 seconds since the fade began, enough for it to end exactly on full
    // brightness.
    world.Seconds(0.15f);
    EXPECT_FLOAT_EQ(tile->IconSpriteRenderer()->GetColor().r, 1.0f);
    EXPECT_FLOAT_EQ(tile->BackgroundSpriteRenderer()->GetColor().b, 1.0f);

    tile->SetState(true, true);  // the same state again starts no fade
    EXPECT_EQ(world.tweens.ActiveCount(), 0u);

    tile->SetBlockState(true);  // a frozen tile keeps its look
    tile->SetState(false, false);
    // The block state holds back the whole change, not just the colour: the tile stays clickable
    // although it was told to be covered.
    EXPECT_TRUE(tile->IsClickable());
    EXPECT_FLOAT_EQ(tile->IconSpriteRenderer()->GetColor().r, 1.0f);
}

TEST(TileLayoutTest, SameTypeNeedsTheSameKind) {
    BoardTestWorld world;
    const std::vector<TileData> kinds = MakeKinds(2);
    TileBehavior* a = world.factory->Get(kinds[0], nullptr);
    a->Initialise(kinds[0], {0, 0, 0});
    TileBehavior* b = world.factory->Get(kinds[0], nullptr);
    // The cells differ on purpose: only the kind may decide the answer.
    b->Initialise(kinds[0], {1, 0, 0});
    TileBehavior* c = world.factory->Get(kinds[1], nullptr);
    c->Initialise(kinds[1], {2, 0, 0});
    EXPECT_TRUE(a->IsSameType(b));
    EXPECT_FALSE(a->IsSameType(c));
    EXPECT_FALSE(a->IsSameType(nullptr));
}

TEST(TileLayoutTest, ClearedTilesGoBackToTheirPoolAndAreReused) {
    BoardTestWorld world;
    const std::vector<TileData> kinds = MakeKinds(1);
    TileBehavior* tile = world.factory->Get(kinds[0], nullptr);
    tile->Initialise(kinds[0], {0, 0, 0});
    // Leaves a vanish running, so that Clear has something to stop. If it went on, it would shrink
    // a tile that already waits for its next use.
    tile->MatchAnimation(0.0f);
    tile->Clear();
    EXPECT_FALSE(tile->GetGameObject().ActiveSelf());
    EXPECT_FALSE(tile->IsSubmitted());
    world.Seconds(0.5f);  // the stopped vanish does not touch the pooled tile
    EXPECT_FLOAT_EQ(tile->GetTransform().LocalScale().x, 1.0f);
    // The same pointer and a count of one show that the tile was reused, not rebuilt.
    EXPECT_EQ(world.factory->Get(kinds[0], nullptr), tile);
    EXPECT_EQ(world.factory->CreatedCount(), 1u);
}

TEST(TileLayoutTest, AKindWithNoWaitingTileBorrowsAnotherKindsBeforeBuilding) {
    BoardTestWorld world;
    const std::vector<TileData> kinds = MakeKinds(3);
    world.factory->Prewarm(kinds[0], 2);
    EXPECT_EQ(world.factory->CreatedCount(), 2u);
    // Two tiles already wait, though built for another kind, so asking for two more builds none.
    world.factory->Prewarm(kinds[1], 2);
    EXPECT_EQ(world.factory->CreatedCount(), 2u) << "tiles of any kind count as waiting";

    TileBehavior* borrowed = world.factory->Get(kinds[2], nullptr);
    TileBehavior* second = world.factory->Get(kinds[1], nullptr);
    // The two calls before this one emptied the pools, so here the factory has to build.
    TileBehavior* built = world.factory->Get(kinds[2], nullptr);
    ASSERT_NE(borrowed, nullptr);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(world.factory->CreatedCount(), 3u) << "only the third tile is built";
    borrowed->Initialise(kinds[2], {0, 0, 0});
    second->Initialise(kinds[1], {1, 0, 0});
    EXPECT_FALSE(borrowed->IsSameType(second)) << "a borrowed tile takes the kind it is initialised as";

    // Back to the pool that built it, where the kind it was built as finds it again.
    borrowed->Clear();
    second->Clear();
    // The built tile is still out, so two of the three created tiles are free.
    EXPECT_EQ(world.factory->FreeCount(), 2u);
    const TileBehavior* again = world.factory->Get(kinds[0], nullptr);
    // Either tile will do; the order in which a pool hands them out is not fixed here.
    EXPECT_TRUE(again == borrowed || again == second);
    EXPECT_EQ(world.factory->CreatedCount(), 3u);
}

// One sizing case: the field in world units, the columns and rows of the bigger layer, the tile's
// proportions and the size that should come out.
struct TileSizeCase {
    Vec2 field;
    Int2 bigger;
    Vec2 ratio;
    Vec2 expected;
};

TEST(LevelScalerTest, TileSizeFitsTheBiggerGridAndKeepsTheRatio) {
    // Field 6 x 8 from a view 8 high and 0.75 wide per unit of height, no margins.
    for (const TileSizeCase& c : {TileSizeCase{{6, 8}, {7, 9}, {1, 1}, {6.0f / 7.0f, 6.0f / 7.0f}},
                                  TileSizeCase{{6, 8}, {4, 4}, {1, 1}, {1.5f, 1.5f}},
                                  TileSizeCase{{6, 8}, {6, 6}, {1, 1.2f}, {1.0f / 1.2f, 1.0f}}}) {
        GameData data;
        data.tileSize = c.ratio;
        LevelScaler scaler;
        scaler.levelFieldOffset = {0, 0, 0, 0};
        scaler.Setup({0, 0}, c.field.y, c.field.x / c.field.y, data);
        // Stops early if the field is wrong, as every size below is derived from it.
        ASSERT_NEAR(scaler.LevelFieldSize().x, c.field.x, 1e-5f);
        // Two layers: the bottom one the bigger grid, the top one a column and a row smaller.
        std::vector<std::string> top(static_cast<std::size_t>(c.bigger.y - 1),
                                     std::string(static_cast<std::size_t>(c.bigger.x - 1), 'X'));
        std::vector<std::string> bottom(static_cast<std::size_t>(c.bigger.y),
                                        std::string(static_cast<std::size_t>(c.bigger.x), 'X'));
        scaler.Recalculate(MakeLevel({top, bottom}));
        EXPECT_NEAR(scaler.TileSize().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(scaler.TileSize().y, c.expected.y, 1e-4f);
    }
}

TEST(LevelScalerTest, CellPositionsCentreEachGridWithTheSmallerHalfATileInside) {
    GameData data;
    LevelScaler scaler;
    scaler.levelFieldOffset = {0, 0, 0, 0};
    scaler.Setup({0, 0}, 3.0f, 1.0f, data);  // 3 x 3 field: tiles of exactly 1 for a 3 x 3 grid
    scaler.Recalculate(MakeLevel({{"XX", "XX"}, {"XXX", "XXX", "XXX"}}));
    ASSERT_NEAR(scaler.TileSize().x, 1.0f, 1e-5f);
    // Layer 1 is the 3 x 3 grid. Its first cell lies (3 - 1) / 2 = 1 tile left of and below the
    // centre, and z is the layer number.
    const Vec3 even = scaler.GetPosition({0, 0, 1});
    EXPECT_NEAR(even.x, -1.0f, 1e-5f);
    EXPECT_NEAR(even.y, -1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(even.z, 1.0f);
    // Layer 0 is the 2 x 2 grid: (2 - 1) / 2 = 0.5, so its tiles sit over the corners between the
    // tiles beneath.
    const Vec3 odd = scaler.GetPosition({0, 0, 0});
    EXPECT_NEAR(odd.x, -0.5f, 1e-5f);
    EXPECT_NEAR(odd.y, -0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(odd.z, 0.0f);
    // Eight slot widths fill the field.
    EXPECT_NEAR(scaler.SlotSize().x, 3.0f / 8.0f, 1e-5f);
}

}  // namespace
}  // namespace simmer::test
