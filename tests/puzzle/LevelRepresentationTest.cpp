/*
 * Runs the board model over a scene without graphics and checks that its grid, its tile list and
 * the clickable state of each tile agree. Boards are filled either by the generator or from
 * preloaded entries, then changed by removing, returning, moving or clearing tiles. Removing and
 * adding leave the states to a separate UpdateStates call, while RelinkTiles refreshes them
 * itself. Two helpers recheck the covering rule and the match of grid and list after such steps.
 * The last test looks at the generator's plan directly, for how the tiles of a set spread over the
 * layers.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "PuzzleTestSupport.h"
#include "puzzle/board/LevelRepresentation.h"
#include "puzzle/board/ModelBoardScene.h"
#include "puzzle/data/PreloadedLevelData.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

// The cast is unchecked. It holds because the boards here are filled through a ModelBoardScene;
// the pointer must not be null.
ModelTile& Model(IBoardTile* tile) {
    return *static_cast<ModelTile*>(tile);
}

// Members are built in this order and destroyed in reverse, so the services outlast the scene and
// the catalogue. Boards are locals of the test bodies and are gone before any of these members.
class LevelRepresentationTest : public ::testing::Test {
protected:
    test::ServicesScope services{11};
    ModelBoardScene scene;
    LevelDatabase db;

    LevelRepresentationTest() { db.tiles = test::MakeKinds(6); }

    // At most six may be asked for, the size of the catalogue. The pointers stay valid because no
    // test resizes db.tiles.
    std::vector<const TileData*> Offered(std::size_t count) const {
        std::vector<const TileData*> out;
        for (std::size_t i = 0; i < count; ++i) {
            out.push_back(&db.tiles[i]);
        }
        return out;
    }

    // Every board tile's state must equal the covering rule for the board as it stands.
    static void ExpectStatesMatchRule(const LevelRepresentation& board) {
        for (IBoardTile* t : board.tiles) {
            EXPECT_EQ(Model(t).isClickable, board.IsTileUnconcealed(t->GetElementPosition()))
                << t->GetElementPosition().ToString();
        }
    }

    // Invariant: a tile is listed exactly when its grid cell holds it.
    static void ExpectListMatchesGrid(const LevelRepresentation& board) {
        // Equal counts plus the lookup of each filed tile rule out listed tiles with no cell. The
        // position check also catches a tile filed in two cells, as it could match only one of
        // them.
        std::size_t filed = 0;
        for (std::int32_t l = 0; l < board.layers.Count(); ++l) {
            const LayerGrid& g = board.layers[l];
            for (std::int32_t x = 0; x < g.Width(); ++x) {
                for (std::int32_t y = 0; y < g.Height(); ++y) {
                    if (IBoardTile* t = g(x, y).tile) {
                        ++filed;
                        EXPECT_EQ(t->GetElementPosition(), ElementPosition(x, y, l));
                        EXPECT_NE(std::find(board.tiles.begin(), board.tiles.end(), t), board.tiles.end());
                    }
                }
            }
        }
        EXPECT_EQ(filed, board.tiles.size());
    }
};

TEST_F(LevelRepresentationTest, GeneratedBoardFillsEveryCellInSetsOfThree) {
    // Three layers 4 x 4, 3 x 3, 4 x 4 with holes: 12 + 9 + 15 = 36 cells.
    const LevelData level =
        test::MakeLevel({{"XXXX", "X..X", "X..X", "XXXX"}, {"XXX", "XXX", "XXX"}, {"XXXX", "XXXX", "XXXX", "XXX."}});
    ASSERT_EQ(level.GetAmountOfFilledCells(), 36);
    LevelRepresentation board(level, scene);
    // The layers are named by the constructor, before any tile is spawned.
    EXPECT_EQ(scene.layerNames, (std::vector<std::string>{"Layer 00", "Layer 01", "Layer 02"}));
    // A zero chance and an empty type list keep effects out, which the last check of this test
    // relies on.
    board.SpawnObjects(Offered(5), 10, 0.0f, {}, 4, 0);

    ASSERT_EQ(board.tiles.size(), 36u);
    ExpectListMatchesGrid(board);
    std::map<const TileData*, int> perKind;
    for (IBoardTile* t : board.tiles) {
        const ElementPosition& p = t->GetElementPosition();
        EXPECT_TRUE(level.GetLayer(p.layerId)->IsFilled(p.x, p.y)) << p.ToString();
        ++perKind[t->GetTileData()];
    }
    for (const auto& [kind, n] : perKind) {
        EXPECT_EQ(n % 3, 0) << kind->tileTemplate.name;
    }
    // States set during creation are provisional; the covering rule over the finished board is
    // what the spawn animation applies.
    board.UpdateStates(false);
    ExpectStatesMatchRule(board);
    EXPECT_TRUE(scene.applied.empty());
}

TEST_F(LevelRepresentationTest, EffectsAreAppliedOnlyOnceEveryTileExists) {
    // 9 + 15 = 24 cells.
    const LevelData level = test::MakeLevel({{"XXX", "XXX", "XXX"}, {"XXXX", "XXXX", "XXXX", "XXX."}});
    scene.effectTemplates = {TileEffectType::Link};  // Crate rolls find no template and are ignored
    {
        LevelRepresentation board(level, scene);
        // Reached level 8 meets the start level 8 and is a multiple of the gap 4, and a chance of
        // 1.5 passes every draw. So each tile rolls a type, and only the Link rolls leave a trace.
        board.SpawnObjects(Offered(3), 8, 1.5f, {TileEffectType::Link, TileEffectType::Crate}, 4, 8);
        ASSERT_EQ(board.tiles.size(), 24u);
        ASSERT_FALSE(scene.applied.empty());
        std::size_t linked = 0;
        for (const auto& a : scene.applied) {
            EXPECT_EQ(a.type, TileEffectType::Link);
            EXPECT_EQ(a.tilesInUse, 24) << "an effect was applied before the board was complete";
        }
        for (IBoardTile* t : board.tiles) {
            linked += Model(t).effect == TileEffectType::Link ? 1 : 0;
        }
        // One application per linked tile: none was applied twice or lost.
        EXPECT_EQ(linked, scene.applied.size());
        EXPECT_LT(linked, 24u) << "no Crate was rolled, so the type draw is not uniform";
        // Clear gives this board's tiles back to the scene, which outlives it and serves the next
        // board.
        board.Clear();
    }
    // The highest reached level 9 is no multiple of the gap: nothing is rolled.
    scene.applied.clear();
    LevelRepresentation board(level, scene);
    board.SpawnObjects(Offered(3), 8, 1.5f, {TileEffectType::Link}, 4, 9);
    EXPECT_EQ(board.tiles.size(), 24u);
    EXPECT_TRUE(scene.applied.empty());
}

TEST_F(LevelRepresentationTest, PickingAndUndoKeepGridListAndStatesInStep) {
    // Top 2 x 2 (odd), bottom 3 x 3 (even, bigger): the two-layer example.
    const LevelData level = test::MakeLevel({{"X.", ".X"}, {"XXX", "XXX", "XXX"}});
    PreloadedLevelData preloaded;
    for (const ElementPosition p : {ElementPosition(0, 0, 0), ElementPosition(1, 1, 0)}) {
        preloaded.tiles.push_back({p, 0, TileEffectType::None, nullptr});
    }
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            // The kinds cycle through 0, 1, 2. Together with the two top tiles kind 0 occurs five
            // times, so preloaded boards need not consist of whole sets.
            preloaded.tiles.push_back({{x, y, 1}, (x + y) % 3, TileEffectType::None, nullptr});
        }
    }
    LevelRepresentation board(level, scene);
    board.SpawnObjects(preloaded, db);
    ASSERT_EQ(board.tiles.size(), 11u);
    board.UpdateStates(false);
    ExpectStatesMatchRule(board);
    // A top tile (x, y) covers (x, y), (x + 1, y), (x, y + 1) and (x + 1, y + 1) below. The tops
    // at (0, 0) and (1, 1) therefore leave just (0, 2) and (2, 0) free.
    EXPECT_FALSE(Model(board.GetTile({0, 0, 1})).isClickable);
    EXPECT_TRUE(Model(board.GetTile({0, 2, 1})).isClickable);
    EXPECT_TRUE(Model(board.GetTile({2, 0, 1})).isClickable);

    // Picking the top (0, 0) uncovers (0, 0), (1, 0), (0, 1); (1, 1) stays under the top (1, 1).
    IBoardTile& top = *board.GetTile({0, 0, 0});
    // Removal takes the tile off the grid and the list but does not end its life. It keeps its
    // position, so the same object can be added back below.
    board.RemoveObject(top);
    board.UpdateStates(true);
    EXPECT_FALSE(board.IsTileExists({0, 0, 0}));
    EXPECT_EQ(board.tiles.size(), 10u);
    ExpectListMatchesGrid(board);
    EXPECT_TRUE(Model(board.GetTile({0, 0, 1})).isClickable);
    EXPECT_TRUE(Model(board.GetTile({1, 0, 1})).isClickable);
    EXPECT_TRUE(Model(board.GetTile({0, 1, 1})).isClickable);
    EXPECT_FALSE(Model(board.GetTile({1, 1, 1})).isClickable);

    // Undo puts it back and covers them again.
    ASSERT_TRUE(board.AddObject(top));
    board.UpdateStates(true);
    ExpectListMatchesGrid(board);
    ExpectStatesMatchRule(board);
    EXPECT_FALSE(Model(board.GetTile({0, 0, 1})).isClickable);

    // Outside the grid nothing exists, and a tile cannot be put back over another one.
    EXPECT_FALSE(board.IsTileExists({3, 0, 1}));
    EXPECT_FALSE(board.IsTileExists({0, 0, 2}));
    EXPECT_FALSE(board.IsTileExists({-1, 0, 0}));
    ScopedLogCapture log;
    // This tile does not come from the scene. It may live on the stack because both adds are
    // refused and the board never keeps a pointer to it.
    ModelTile stray;
    stray.elementPosition = {1, 1, 0};
    EXPECT_FALSE(board.AddObject(stray));
    stray.elementPosition = {2, 2, 0};  // the top grid is 2 x 2
    EXPECT_FALSE(board.AddObject(stray));
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 2);
    ExpectListMatchesGrid(board);

    board.Clear();
    EXPECT_EQ(scene.TilesInUse(), 0);
    // Clearing blanks the names but keeps one entry per layer.
    EXPECT_EQ(scene.layerNames, (std::vector<std::string>{"", ""}));
}

TEST_F(LevelRepresentationTest, RelinkRefilesMovedTilesAndRecomputesStates) {
    const LevelData level = test::MakeLevel({{"X.", ".."}, {"XXX", "...", "..."}});
    PreloadedLevelData preloaded;
    preloaded.tiles = {{{0, 0, 0}, 0, TileEffectType::None, nullptr},
                       {{0, 0, 1}, 1, TileEffectType::None, nullptr},
                       {{2, 0, 1}, 2, TileEffectType::None, nullptr}};
    LevelRepresentation board(level, scene);
    board.SpawnObjects(preloaded, db);
    board.UpdateStates(false);
    IBoardTile* under = board.GetTile({0, 0, 1});
    IBoardTile* free = board.GetTile({2, 0, 1});
    EXPECT_FALSE(Model(under).isClickable);
    EXPECT_TRUE(Model(free).isClickable);
    // A shuffle swaps their places: the tile now at (2, 0) is free, the one at (0, 0) covered.
    std::swap(Model(under).elementPosition, Model(free).elementPosition);
    // Until this call the grid still files both tiles under their old cells. It files them again
    // by their own positions and refreshes the states, so no UpdateStates follows.
    board.RelinkTiles();
    EXPECT_EQ(board.GetTile({0, 0, 1}), free);
    EXPECT_EQ(board.GetTile({2, 0, 1}), under);
    EXPECT_TRUE(Model(under).isClickable);
    EXPECT_FALSE(Model(free).isClickable);
    ExpectListMatchesGrid(board);
}

TEST_F(LevelRepresentationTest, SortedTilesRunFromTheBottomLayerUpAndTopRowDown) {
    const LevelData level = test::MakeLevel({{"X.", "XX"}, {"X.X", ".X.", "XX."}});
    LevelRepresentation board(level, scene);
    // Kinds are random here and do not matter; only positions are compared.
    board.SpawnObjects(Offered(3), 10, 0.0f, {}, 4, 0);
    std::vector<ElementPosition> order;
    for (IBoardTile* t : board.GetSortedTiles()) {
        order.push_back(t->GetElementPosition());
    }
    // Layer 1 comes before layer 0. Within a layer y falls, and within a row x rises: (0, 2), (1,
    // 2), then (1, 1), then (0, 0), (2, 0).
    const std::vector<ElementPosition> expected{{0, 2, 1}, {1, 2, 1}, {1, 1, 1}, {0, 0, 1},
                                                {2, 0, 1}, {0, 1, 0}, {1, 1, 0}, {0, 0, 0}};
    EXPECT_EQ(order, expected);
}

TEST_F(LevelRepresentationTest, PreloadedEntriesThatCannotBePlacedAreSkipped) {
    const LevelData level = test::MakeLevel({{"XX", "XX"}, {"XXX", "XXX", "XXX"}});
    PreloadedLevelData preloaded;
    preloaded.tiles = {{{0, 0, 0}, 1, TileEffectType::Ice, nullptr},  {{1, 0, 0}, 2, TileEffectType::None, nullptr},
                       {{0, 0, 0}, 2, TileEffectType::None, nullptr},    // taken
                       {{2, 0, 0}, 2, TileEffectType::None, nullptr},    // outside the 2 x 2 top
                       {{0, 0, 5}, 2, TileEffectType::None, nullptr},    // no such layer
                       {{1, 1, 1}, 99, TileEffectType::None, nullptr}};  // no such kind
    // Capturing starts before the board is built, so exactly four errors means one per bad entry
    // and none from the construction or the two good entries.
    ScopedLogCapture log;
    LevelRepresentation board(level, scene);
    board.SpawnObjects(preloaded, db);
    EXPECT_EQ(board.tiles.size(), 2u);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 4);
    // The first entry for a cell wins: kind 1 stays, and the later kind 2 is dropped.
    EXPECT_EQ(board.GetTile({0, 0, 0})->GetTileData(), &db.tiles[1]);
    ASSERT_EQ(scene.applied.size(), 1u);
    EXPECT_EQ(scene.applied[0].type, TileEffectType::Ice);
    EXPECT_EQ(scene.applied[0].tile, board.GetTile({0, 0, 0}));
    ExpectListMatchesGrid(board);
}

TEST_F(LevelRepresentationTest, PartnersLeanTowardsTheFirstTilesLayerAndAbove) {
    // Four 3 x 3 / 2 x 2 layers, every cell filled. Partner weights: same layer 3, one deeper 2,
    // two deeper 1, three deeper 0, each layer higher one more.
    const LevelData level = test::MakeLevel({{"XX", "XX"}, {"XXX", "XXX", "XXX"}, {"XX", "XX"}, {"XXX", "XXX", "XXX"}});
    std::map<int, int> byDepth;  // partner layer - first layer
    for (int round = 0; round < 200; ++round) {
        const auto plan = LevelGenerator::Plan(level, Offered(6), {});
        // The layers hold 4 + 9 + 4 + 9 = 26 cells, so the last two tiles form no full set and the
        // bound leaves them out.
        for (std::size_t i = 0; i + 2 < plan.size(); i += 3) {
            for (std::size_t k = 1; k <= 2; ++k) {
                // The first tile of each set is the reference, and the two after it are its
                // partners. A negative difference means the partner lies higher.
                ++byDepth[plan[i + k].position.layerId - plan[i].position.layerId];
            }
        }
    }
    // Deeper layers are favoured less; three deeper is reached only when nothing else is left.
    EXPECT_GT(byDepth[0], byDepth[2]);
    EXPECT_GT(byDepth[1], byDepth[3]);
    EXPECT_GT(byDepth[-1], byDepth[1]);
    // Weight 0 does not forbid a cell, so the count may be above zero but must stay below a
    // fiftieth of the same-layer count.
    EXPECT_LT(byDepth[3] * 50, byDepth[0]);
}

}  // namespace
}  // namespace simmer
