// The first-level tutorial's authored levels and the checks its loader makes, and the registry
// the tutorials share.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "PuzzleTestSupport.h"
#include "platform/storage/AssetFolder.h"
#include "puzzle/board/LevelRepresentation.h"
#include "puzzle/board/ModelBoardScene.h"
#include "puzzle/data/LevelAssetLoader.h"
#include "puzzle/tutorial/FirstLevelTutorialData.h"
#include "puzzle/tutorial/ITutorial.h"
#include "puzzle/tutorial/TutorialBaseSave.h"
#include "puzzle/tutorial/TutorialController.h"

namespace simmer {
namespace {

// Loads the real catalogue and the authored tutorial data afresh for each test, so a mistake in
// the asset files fails here and not in play.
class TutorialContentTest : public ::testing::Test {
protected:
    test::ServicesScope services{7};
    AssetFolder assets{SIMMER_SOURCE_ASSETS_DIR};
    LevelDatabase db;
    FirstLevelTutorialData data;

    // The catalogue has to come first, because its tile count is passed to the tutorial's Load. A
    // failed ASSERT in SetUp keeps the test body from running on half-loaded data.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(LevelAssetLoader::LoadCatalogue(assets, LevelAssetLoader::CataloguePath, db, error)) << error;
        db.Initialise();
        ASSERT_TRUE(FirstLevelTutorialData::Load(assets, FirstLevelTutorialData::AssetPath,
                                                 static_cast<std::int32_t>(db.tiles.size()), data, error))
            << error;
    }

    using Cells = std::set<std::tuple<int, int, int>>;
    // Collects the open cells as a set, so that a test can compare the whole answer at once
    // whatever order the board lists its tiles in.
    static Cells Uncovered(const LevelRepresentation& board) {
        Cells result;
        for (IBoardTile* t : board.Tiles()) {
            const ElementPosition& p = t->GetElementPosition();
            if (board.IsTileUnconcealed(p)) {
                result.emplace(p.x, p.y, p.layerId);
            }
        }
        return result;
    }
    // Searches the tiles one by one and gives null for a cell that holds none, so callers check
    // the result before using it.
    static IBoardTile* At(const LevelRepresentation& board, ElementPosition p) {
        for (IBoardTile* t : board.Tiles()) {
            if (t->GetElementPosition() == p) {
                return t;
            }
        }
        return nullptr;
    }
};

TEST_F(TutorialContentTest, FirstLevelHoldsTheAppleRowOverTheCheeseRowAllOpen) {
    ModelBoardScene scene;
    LevelRepresentation board(data.firstLevelData, scene);
    board.SpawnObjects(data.firstPreloadedLevelData, db);
    // Three apples and three cheeses make six, so together with the lookups below this rules out
    // stray tiles.
    ASSERT_EQ(board.Tiles().size(), 6u);
    for (int x = 0; x < 3; ++x) {
        const IBoardTile* apple = At(board, {x, 1, 1});
        const IBoardTile* cheese = At(board, {x, 0, 1});
        ASSERT_NE(apple, nullptr);
        ASSERT_NE(cheese, nullptr);
        EXPECT_EQ(apple->GetTileData()->tileTemplate.name, "Apple");
        EXPECT_EQ(cheese->GetTileData()->tileTemplate.name, "Cheese");
    }
    // Nothing lies over them: the lesson only blocks the cheeses for a while.
    EXPECT_EQ(Uncovered(board).size(), 6u);
}

// The second board must read as the lesson goes: only the top tile to start with, four freed
// under it, one apple left for the hint, and never enough kinds left to fill the dock.
TEST_F(TutorialContentTest, SecondLevelFreesThePyramidAndCannotBeLost) {
    ModelBoardScene scene;
    LevelRepresentation board(data.thirdLevelData, scene);
    board.SpawnObjects(data.thirdPreloadedLevelData, db);
    const ElementPosition pyramid{1, 1, 0};
    // Comparing the full set also proves that every tile of the lower layer starts covered.
    EXPECT_EQ(Uncovered(board), (Cells{{1, 1, 0}}));
    IBoardTile* top = At(board, pyramid);
    ASSERT_NE(top, nullptr);
    // The top tile is of the same kind as the tile the dock starts with, so picking it makes a
    // pair there.
    EXPECT_EQ(top->GetTileData()->Index(), FirstLevelTutorialData::DockTileKind);

    board.RemoveObject(*top);
    // A tile covers the cells at its own x and y and one less in the layer below: {1, 1, 0} held
    // down x 0 to 1 and y 0 to 1 of layer 1.
    EXPECT_EQ(Uncovered(board), (Cells{{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}}));

    // The dock now holds two apples; the hint takes the one apple left on the board.
    std::vector<IBoardTile*> apples;
    std::map<int, int> kinds;
    for (IBoardTile* t : board.Tiles()) {
        if (t->GetTileData()->Index() == FirstLevelTutorialData::DockTileKind) {
            apples.push_back(t);
        }
    }
    ASSERT_EQ(apples.size(), 1u);
    // Removed after the search loop, since taking a tile out while walking the board's list could
    // invalidate the iteration.
    board.RemoveObject(*apples.front());
    // Counted only now, with the apples gone from the board, so the map holds just what the player
    // still has to clear.
    for (IBoardTile* t : board.Tiles()) {
        ++kinds[t->GetTileData()->Index()];
    }
    // With at most three kinds no seven dock tiles can be without a set of three.
    EXPECT_LE(kinds.size(), 3u);
    for (const auto& [kind, count] : kinds) {
        // Whole sets of each kind are needed as well, or tiles would be left over at the end.
        EXPECT_EQ(count % 3, 0) << "kind " << kind;
    }
}

// CheckLevel holds a tile list and the starting dock against a shape. Each tile needs a filled
// cell of its own, each kind must come in threes with the dock counted in, and the filled cells
// left empty must match the number of dock tiles.
TEST(TutorialLevelCheckTest, RefusesLaidOutLevelsThatDoNotFitTheirShape) {
    // Shape: top 1 x 1 (empty), bottom 2 x 2 with three cells filled.
    const LevelData shape = test::MakeLevel({{"."}, {"XX", "X."}});
    auto tiles = [](std::vector<std::pair<ElementPosition, int>> entries) {
        PreloadedLevelData level;
        for (const auto& [p, kind] : entries) {
            level.tiles.push_back({p, kind});
        }
        return level;
    };
    // The error is a fragment to look for, so a case pins the reason for the refusal without
    // fixing the full wording.
    struct Case {
        const char* what;
        PreloadedLevelData level;
        std::vector<std::int32_t> dock;
        const char* error;  // empty: accepted
    };
    // The shape has three filled cells, all in layer 1. Two tiles of kind 2 with a 2 in the dock
    // pass: 2 + 1 = 3 is a set and 3 - 2 = 1 cell is left for the dock tile. With a 4 in the dock
    // the cells still add up but the set does not, and with an empty dock one cell is unaccounted
    // for.
    const Case cases[] = {
        {"whole set on the shape", tiles({{{0, 0, 1}, 2}, {{1, 0, 1}, 2}, {{0, 1, 1}, 2}}), {}, ""},
        {"tile on an empty cell",
         tiles({{{0, 0, 1}, 2}, {{1, 0, 1}, 2}, {{1, 1, 1}, 2}}),
         {},
         "tiles[2].elementPosition"},
        {"tile outside the layers", tiles({{{0, 0, 5}, 2}}), {}, "tiles[0].elementPosition"},
        {"two tiles on one cell", tiles({{{0, 0, 1}, 2}, {{0, 0, 1}, 2}, {{0, 1, 1}, 2}}), {}, "holds a second tile"},
        {"broken set", tiles({{{0, 0, 1}, 2}, {{1, 0, 1}, 2}, {{0, 1, 1}, 3}}), {}, "kind 2 has 2 tile(s)"},
        {"dock tile completes the set", tiles({{{0, 0, 1}, 2}, {{1, 0, 1}, 2}}), {2}, ""},
        {"dock tile of another kind", tiles({{{0, 0, 1}, 2}, {{1, 0, 1}, 2}}), {4}, "not whole sets"},
        {"a cell left without its dock tile", tiles({{{0, 0, 1}, 2}, {{1, 0, 1}, 2}}), {}, "1 filled cell(s)"},
    };
    for (const Case& c : cases) {
        std::string error;
        const bool ok = FirstLevelTutorialData::CheckLevel(shape, c.level, c.dock, "t.json", error);
        if (std::string_view(c.error).empty()) {
            EXPECT_TRUE(ok) << c.what << ": " << error;
        } else {
            EXPECT_FALSE(ok) << c.what;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
            // Searching backwards from position 0 can match only at the very start, so this checks
            // that the message begins with the file name.
            EXPECT_EQ(error.rfind("t.json: ", 0), 0u) << c.what << ": " << error;
        }
    }
}

TEST(TutorialLevelCheckTest, LoadNamesTheBrokenFileAndField) {
    test::MemoryAssets assets;
    // Every file named here is supplied below except missing.json, so the load can fail only on
    // that one.
    assets.files["tutorial.json"] = R"({"tileDisableColor": "#123456", "firstLevelData": "a.json",
        "firstPreloadedLevelData": "a_tiles.json", "thirdLevelData": "b.json", "thirdPreloadedLevelData": "missing.json"})";
    // One empty cell on top, and under it a 2 x 2 layer with three cells filled, which the three
    // tiles of kind 1 in a_tiles.json cover as one set.
    const std::string shape = R"({"layers": [{"rows": [{"cells": [{"IsFilled": false}]}]},
        {"rows": [{"cells": [{"IsFilled": true}, {"IsFilled": true}]}, {"cells": [{"IsFilled": true}, {"IsFilled": false}]}]}]})";
    assets.files["a.json"] = shape;
    assets.files["b.json"] = shape;
    assets.files["a_tiles.json"] = R"({"tiles": [{"elementPosition": {"x": 0, "y": 0, "layerId": 1}, "tileID": 1},
        {"elementPosition": {"x": 1, "y": 0, "layerId": 1}, "tileID": 1},
        {"elementPosition": {"x": 0, "y": 1, "layerId": 1}, "tileID": 1}]})";
    FirstLevelTutorialData out;
    std::string error;
    EXPECT_FALSE(FirstLevelTutorialData::Load(assets, "tutorial.json", 5, out, error));
    EXPECT_EQ(error, "missing.json: (document): cannot be read");

    // The level fields are gone too, yet the error names the colour: it is checked before them.
    assets.files["tutorial.json"] = R"({"tileDisableColor": "grey"})";
    EXPECT_FALSE(FirstLevelTutorialData::Load(assets, "tutorial.json", 5, out, error));
    EXPECT_EQ(error, "tutorial.json: tileDisableColor: expected a colour \"#RRGGBB\"");
}

// ---- registry ---------------------------------------------------------------------------------

struct CountingTutorial final : ITutorial {
    explicit CountingTutorial(TutorialID id) : id(id) {}
    TutorialID GetTutorialID() const override { return id; }
    bool IsActive() const override { return false; }
    bool IsFinished() const override { return false; }
    std::int32_t Progress() const override { return 0; }
    // Turns true with the first call, which lets the controller see that no second one is needed.
    bool IsInitialised() const override { return initialised > 0; }
    void Initialise() override { ++initialised; }
    void StartTutorial() override {}
    void FinishTutorial() override {}
    TutorialID id;
    int initialised = 0;
};

TEST(TutorialControllerTest, GetTutorialInitialisesOnceAndFindsOnlyRegisteredOnes) {
    CountingTutorial first(TutorialID::FirstLevel);
    TutorialController::RegisterTutorial(&first);
    // Registering the same tutorial again must not add a second entry.
    TutorialController::RegisterTutorial(&first);
    EXPECT_EQ(std::count(TutorialController::registeredTutorials.begin(), TutorialController::registeredTutorials.end(),
                         &first),
              1);
    EXPECT_EQ(TutorialController::GetTutorial(TutorialID::None), nullptr);
    EXPECT_EQ(TutorialController::GetTutorial(TutorialID::FirstLevel), &first);
    EXPECT_EQ(TutorialController::GetTutorial(TutorialID::FirstLevel), &first);
    // Two lookups found it, but only the first had to initialise it.
    EXPECT_EQ(first.initialised, 1);

    // The registry is static and holds a pointer to this local object, so it must be taken out
    // before the test ends or later tests would find a dangling entry.
    TutorialController::RemoveTutorial(&first);
    EXPECT_EQ(TutorialController::GetTutorial(TutorialID::FirstLevel), nullptr);
    TutorialController::RemoveTutorial(&first);  // a second removal is harmless
    // Progress is stored under this name, so a change to the prefix or to the ID's text would
    // leave existing progress unfound.
    EXPECT_EQ(TutorialBaseSave::RecordName(TutorialID::FirstLevel), "TUTORIAL:FirstLevel");
}

}  // namespace
}  // namespace simmer
