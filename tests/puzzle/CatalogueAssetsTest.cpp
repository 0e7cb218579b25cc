/*
 * Each test loads the real asset folder into a fresh database, so a change to the content alone
 * can make these tests fail. The first test checks the data as written: counts, order of
 * introduction and limits for each level. The second builds a board from every level and checks
 * what the generator makes of it. Failures inside the loops carry the level's asset name.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "PuzzleTestSupport.h"
#include "platform/storage/AssetFolder.h"
#include "puzzle/board/LevelRepresentation.h"
#include "puzzle/board/ModelBoardScene.h"
#include "puzzle/data/LevelAssetLoader.h"

namespace simmer {
namespace {

// The shipped catalogue under assets/: it must load cleanly and every level must be playable.
class CatalogueAssetsTest : public ::testing::Test {
protected:
    test::ServicesScope services{2024};
    AssetFolder assets{SIMMER_SOURCE_ASSETS_DIR};
    LevelDatabase db;

    void SetUp() override {
        std::string error;
        // A failed load prints the loader's message and ends the setup, so neither test runs on a
        // half-filled database.
        ASSERT_TRUE(LevelAssetLoader::LoadCatalogue(assets, LevelAssetLoader::CataloguePath, db, error)) << error;
        db.Initialise();
    }
};

TEST_F(CatalogueAssetsTest, ContentHasTheShapeTheGameNeeds) {
    EXPECT_GE(db.tiles.size(), 30u);
    EXPECT_GE(db.AmountOfLevels(), 40);
    EXPECT_GE(db.backgroundData.size(), 3u);
    std::set<std::string> icons;
    for (const TileData& t : db.tiles) {
        // The insertion reports false for an icon already in the set, so two kinds that look alike
        // are caught.
        EXPECT_TRUE(icons.insert(t.tileTemplate.icon).second) << t.tileTemplate.name << " repeats a picture";
    }

    int randomized = 0;
    int big = 0;
    std::int32_t previousAvailableFrom = 0;
    for (const TileData& t : db.tiles) {
        // Equal levels are allowed, only a step back is not. After the loop the variable therefore
        // holds the latest introduction of any kind.
        EXPECT_GE(t.availableFromLevel, previousAvailableFrom) << "kinds are introduced in catalogue order";
        previousAvailableFrom = t.availableFromLevel;
    }
    EXPECT_GT(previousAvailableFrom, 0) << "no kind is introduced later in the game";
    for (std::int32_t i = 0; i < db.AmountOfLevels(); ++i) {
        const LevelData& level = *db.GetLevel(i);
        SCOPED_TRACE(level.assetName);
        EXPECT_GE(level.AmountOfLayers(), 2);
        EXPECT_LE(level.AmountOfLayers(), 6);
        // Tiles leave the board in sets of three, so any other number of cells could never be
        // cleared completely.
        EXPECT_EQ(level.GetAmountOfFilledCells() % 3, 0);
        // A level asking for more kinds than it may use would silently get fewer.
        std::int32_t eligible = 0;
        for (const TileData& t : db.tiles) {
            // Levels count from 0 here: a kind available from level 5 is first eligible for index
            // 5.
            eligible += t.availableFromLevel <= i ? 1 : 0;
        }
        EXPECT_LE(level.elementsPerLevel, eligible);
        randomized += level.useInRandomizer ? 1 : 0;
        big += level.GetAmountOfFilledCells() >= 150 ? 1 : 0;
    }
    EXPECT_GE(randomized, 3);
    EXPECT_GE(big, 1);
    EXPECT_LE(db.GetLevel(0)->GetAmountOfFilledCells(), 30) << "the first level should be gentle";
    // Only the two ends are compared, so difficulty may go up and down in between.
    EXPECT_LT(db.GetLevel(0)->Difficulty(), db.GetLevel(db.AmountOfLevels() - 1)->Difficulty());
}

TEST_F(CatalogueAssetsTest, EveryLevelGeneratesAFullBoardOfWholeSets) {
    // One scene serves all levels, so tiles that a board fails to give back add up and show in the
    // final check for 0 in use.
    ModelBoardScene scene;
    for (std::int32_t i = 0; i < db.AmountOfLevels(); ++i) {
        const LevelData& level = *db.GetLevel(i);
        SCOPED_TRACE(level.assetName);
        LevelRepresentation board(level, scene);
        board.SpawnObjects(db.AvailableForLevel(&level), 10, 0.0f, {}, 4, i);
        // A fatal check, because the counts below mean nothing on a board with missing tiles.
        ASSERT_EQ(static_cast<std::int32_t>(board.tiles.size()), level.GetAmountOfFilledCells());
        std::map<const TileData*, int> perKind;
        for (IBoardTile* t : board.tiles) {
            ++perKind[t->GetTileData()];
            EXPECT_LE(t->GetTileData()->availableFromLevel, i);
        }
        for (const auto& [kind, n] : perKind) {
            // The total being a multiple of three is not enough: 4 of one kind and 5 of another
            // make 9, yet neither can be used up.
            EXPECT_EQ(n % 3, 0) << kind->tileTemplate.name;
        }
        // The covered state is brought up to date before the loop asks which tiles are free to
        // pick.
        board.UpdateStates(false);
        int uncovered = 0;
        for (IBoardTile* t : board.tiles) {
            uncovered += board.IsTileUnconcealed(t->GetElementPosition()) ? 1 : 0;
        }
        EXPECT_GE(uncovered, 3) << "nothing to pick at the start";
        board.Clear();
    }
    EXPECT_EQ(scene.TilesInUse(), 0);
}

}  // namespace
}  // namespace simmer
