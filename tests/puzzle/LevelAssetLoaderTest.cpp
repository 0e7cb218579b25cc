/*
 * Checks how level and catalogue JSON becomes game data: what a good catalogue loads as, which
 * faults are refused and in what words, and how the game's own load drops bad levels and carries
 * on. The catalogue tests start from valid JSON, change it, store it as text in an in-memory asset
 * store with Install and then read it back, so a table case states only what it breaks. Install
 * has to come before the load. The store, the database and the error text belong to the fixture
 * and carry over from one load to the next within a test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PuzzleTestSupport.h"
#include "puzzle/data/LevelAssetLoader.h"
#include "puzzle/data/PreloadedLevelData.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

using nlohmann::json;

// A well-formed two-layer level: 2 x 2 over 3 x 3, 9 filled cells.
json GoodLevel() {
    // Going through WriteLevel keeps this base in the format the loader reads. The filled cells
    // are 3 + 6 = 9, a multiple of three as the loader demands. The level is not flagged
    // useInRandomizer, so a catalogue that should load needs another level with the flag or has to
    // set it.
    return json::parse(LevelAssetLoader::WriteLevel(test::MakeLevel({{"XX", "X."}, {"XXX", "X.X", "X.."}})));
}

// Only names the level files; their text comes from Install, which should be given as many levels
// as are counted here.
json Catalogue(int levelCount) {
    json c;
    for (int i = 0; i < levelCount; ++i) {
        // The first push_back turns the missing entry into an array, so a count of 0 would leave
        // out "levels" altogether.
        c["levels"].push_back("levels/l" + std::to_string(i) + ".json");
    }
    c["tiles"] = json::array();
    for (int i = 0; i < 4; ++i) {
        // Kind 0 is available from level 0, and the loader refuses a catalogue without such a
        // kind. No collectionID is given, and the kinds' values (collectionID + 1) x index are
        // then 0, 1, 2 and 3, all different.
        c["tiles"].push_back({{"name", "K" + std::to_string(i)}, {"icon", "🍎"}, {"availableFromLevel", i}});
    }
    c["backgroundData"] = json::array({{{"name", "Cream"}, {"pattern", "Gingham"}, {"baseColor", "#FFF4E0"}}});
    c["CHANGE_BACKGROUND_EVERY"] = 10;
    return c;
}

class LevelAssetLoaderTest : public ::testing::Test {
protected:
    test::MemoryAssets assets;
    LevelDatabase db;
    std::string error;

    // Overwrites files of the same name but removes none, so level files of an earlier, longer
    // install stay in the store. They do no harm as long as the new catalogue does not list them.
    void Install(const json& catalogue, const std::vector<json>& levels) {
        assets.files["puzzle/catalogue.json"] = catalogue.dump();
        for (std::size_t i = 0; i < levels.size(); ++i) {
            assets.files["levels/l" + std::to_string(i) + ".json"] = levels[i].dump();
        }
    }
    bool Load() { return LevelAssetLoader::LoadCatalogue(assets, LevelAssetLoader::CataloguePath, db, error); }
};

TEST_F(LevelAssetLoaderTest, LoadsAWellFormedCatalogue) {
    json randomLevel = GoodLevel();
    // One flagged level is enough for the whole catalogue; without it the load would be refused.
    randomLevel["useInRandomizer"] = true;
    randomLevel["coinsReward"] = 30;
    Install(Catalogue(2), {GoodLevel(), randomLevel});
    ASSERT_TRUE(Load()) << error;
    ASSERT_EQ(db.AmountOfLevels(), 2);
    EXPECT_EQ(db.levels[0].coinsReward, 20);  // default
    EXPECT_EQ(db.levels[0].elementsPerLevel, 8);
    EXPECT_EQ(db.levels[0].bottomLayerWidth, 10);
    EXPECT_EQ(db.levels[1].coinsReward, 30);
    EXPECT_TRUE(db.levels[1].useInRandomizer);
    EXPECT_EQ(db.levels[0].GetAmountOfFilledCells(), 9);
    ASSERT_EQ(db.tiles.size(), 4u);
    EXPECT_EQ(db.tiles[2].availableFromLevel, 2);
    // The JSON gives no index; it follows from the kind's place in the list.
    EXPECT_EQ(db.tiles[3].Index(), 3);
    EXPECT_EQ(db.tiles[3].PoolName(), "Tile_K3_3");
    ASSERT_EQ(db.backgroundData.size(), 1u);
    EXPECT_EQ(db.backgroundData[0].backgroundTemplate.pattern, BackgroundPattern::Gingham);
}

TEST_F(LevelAssetLoaderTest, WriteLevelRoundTrips) {
    LevelData level = test::MakeLevel({{"X.", "XX"}, {"XXX", "...", "XXX"}});
    level.layers[1].rows[0].cells[1].Effect = TileEffectType::Ice;
    // The quotes must be escaped on writing, or the text would not parse again.
    level.editorNote = "a \"quoted\" note";
    level.elementsPerLevel = 3;
    LevelData back;
    ASSERT_TRUE(LevelAssetLoader::ParseLevel(LevelAssetLoader::WriteLevel(level), "x.json", back, error)) << error;
    // Comparing text covers the written fields at once, but a field that WriteLevel left out would
    // be missing on both sides. The effect is therefore also checked on the parsed level itself.
    EXPECT_EQ(LevelAssetLoader::WriteLevel(back), LevelAssetLoader::WriteLevel(level));
    EXPECT_EQ(back.layers[1].rows[0].cells[1].Effect, TileEffectType::Ice);
}

TEST_F(LevelAssetLoaderTest, BrokenLevelsNameTheFileAndField) {
    struct Case {
        const char* what;
        std::function<void(json&)> breakIt;
        const char* expected;
    };
    // Each entry breaks a fresh good level, and the expected text is only a part of the message.
    // Filling the empty cell of the 2 x 2 layer makes 9 + 1 = 10 filled cells. The huge reward is
    // 2^32 + 20, which cut to 32 bits would pass for an ordinary 20, and the huge negative would
    // become 0; both must be refused and not wrapped.
    const Case cases[] = {
        {"short row", [](json& l) { l["layers"][1]["rows"][2]["cells"].erase(0); },
         "levels/l0.json: layers[1].rows[2].cells: has 2 cells, the other rows of the layer have 3"},
        // The layer's width is read from row 0, which must not make row 1 the one blamed.
        {"short row 0", [](json& l) { l["layers"][1]["rows"][0]["cells"].erase(0); },
         "levels/l0.json: layers[1].rows[0].cells: has 2 cells, the other rows of the layer have 3"},
        {"odd layer too short", [](json& l) { l["layers"][0]["rows"].erase(1); },
         "levels/l0.json: layers: even layers are 3 x 3 and odd layers 2 x 1"},
        {"one layer", [](json& l) { l["layers"].erase(0); }, "levels/l0.json: layers: has 1 layer(s)"},
        {"filled not multiple of three", [](json& l) { l["layers"][0]["rows"][1]["cells"][1]["IsFilled"] = true; },
         "levels/l0.json: layers: has 10 filled cells"},
        {"bad cell type", [](json& l) { l["layers"][0]["rows"][0]["cells"][0]["IsFilled"] = 1; },
         "levels/l0.json: layers[0].rows[0].cells[0].IsFilled: expected true or false"},
        {"bad effect", [](json& l) { l["layers"][0]["rows"][0]["cells"][0]["Effect"] = 9; },
         "levels/l0.json: layers[0].rows[0].cells[0].Effect"},
        {"bad reward", [](json& l) { l["coinsReward"] = "many"; }, "levels/l0.json: coinsReward: expected an integer"},
        {"huge reward", [](json& l) { l["coinsReward"] = 4294967316LL; },
         "levels/l0.json: coinsReward: is outside the 32-bit integer range"},
        {"huge negative", [](json& l) { l["elementsPerLevel"] = -4294967296LL; },
         "levels/l0.json: elementsPerLevel: is outside the 32-bit integer range"},
    };
    for (const Case& c : cases) {
        json level = GoodLevel();
        // Keeps the catalogue from also lacking a randomizer level, so the level's own fault is
        // the only one.
        level["useInRandomizer"] = true;
        c.breakIt(level);
        Install(Catalogue(1), {level});
        // Otherwise the text of the case before could satisfy the search below.
        error.clear();
        EXPECT_FALSE(Load()) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
    // The top of three layers takes the bottom's size.
    LevelData three = test::MakeLevel({{"XXX", "XXX"}, {"XX", "XX"}, {"XXX", "XXX", "XXX"}});
    // Layers 0 and 2 are both even and must agree in size, but layer 0 has only two rows.
    // ValidateLevel takes the level itself, so no file or catalogue is needed.
    EXPECT_FALSE(LevelAssetLoader::ValidateLevel(three, "three.json", error));
    EXPECT_NE(error.find("three.json: layers[0].rows: has 2 rows, its even layers are 3 x 3"), std::string::npos)
        << error;
    // Same-size layers break the half-tile offset the covering rule relies on.
    LevelData flat = test::MakeLevel({{"XXX", "XXX", "XXX"}, {"XXX", "XXX", "XXX"}});
    EXPECT_FALSE(LevelAssetLoader::ValidateLevel(flat, "flat.json", error));
    EXPECT_NE(error.find("flat.json: layers: even layers are 3 x 3 and odd layers 3 x 3"), std::string::npos);
}

TEST_F(LevelAssetLoaderTest, BrokenCataloguesAreRefused) {
    struct Case {
        const char* what;
        std::function<void(json&)> breakIt;
        const char* expected;
    };
    // The level installed for these cases is not flagged, so every catalogue here also lacks a
    // randomizer level. The first case relies on that alone; the others pass only if their own
    // fault still shows up in the error.
    const Case cases[] = {
        {"no randomizer level", [](json&) {}, "puzzle/catalogue.json: levels: no level is flagged useInRandomizer"},
        {"equal kind hashes",
         [](json& c) {
             // Kind 2 keeps its value of 2 and is the later of the two, so the message names it
             // and points back to kind 1.
             c["tiles"][1]["collectionID"] = 1;  // (1 + 1) x 1 == (0 + 1) x 2
         },
         "puzzle/catalogue.json: tiles[2].collectionID: (collectionID + 1) x index is 2, the same as "
         "tiles[1]"},
        {"missing level file", [](json& c) { c["levels"].push_back("levels/nope.json"); },
         "puzzle/catalogue.json: levels[1]: level file \"levels/nope.json\" cannot be read"},
        {"no first-level kind", [](json& c) { c["tiles"][0]["availableFromLevel"] = 1; },
         "tiles: no kind is available"},
        {"bad colour", [](json& c) { c["gridColor"] = "red"; }, "gridColor: expected a colour"},
        {"bad pattern", [](json& c) { c["backgroundData"][0]["pattern"] = "Plaid"; }, "backgroundData[0].pattern"},
        {"unknown effect template",
         [](json& c) {
             c["tileEffects"] = json::array({{{"effectType", 0}}});
         },
         "tileEffects[0].effectType: no effect of this type is built into the game"},
        {"unknown effect picture",
         [](json& c) {
             // Type 2 gets past the check for known types, so the refusal falls on the picture.
             c["tileEffects"] = json::array({{{"effectType", 2}, {"crateTileSprite", "drawn:barrel"}}});
         },
         "tileEffects[0].effectType: crateTileSprite: expected an emoji or a drawn picture"},
    };
    for (const Case& c : cases) {
        json catalogue = Catalogue(1);
        c.breakIt(catalogue);
        Install(catalogue, {GoodLevel()});
        error.clear();
        EXPECT_FALSE(Load()) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
    // Written straight into the store, since Install takes parsed JSON and could not hold this
    // text.
    assets.files["puzzle/catalogue.json"] = "{ not json";
    EXPECT_FALSE(Load());
    EXPECT_NE(error.find("puzzle/catalogue.json: (document): not valid JSON"), std::string::npos) << error;
}

TEST_F(LevelAssetLoaderTest, EveryBrokenLevelIsReportedAndTheGameLoadSkipsThem) {
    json broken = GoodLevel();
    broken["layers"].erase(0);
    json flagged = GoodLevel();
    flagged["useInRandomizer"] = true;
    json uneven = GoodLevel();
    uneven["layers"][0]["rows"][1]["cells"][1]["IsFilled"] = true;
    // Good and bad files alternate: l0 and l2 are broken, l1 and l3 are sound. The load must
    // therefore go on after a fault to find the second one.
    Install(Catalogue(4), {broken, flagged, uneven, GoodLevel()});
    std::vector<std::string> problems;
    // With a list to fill, the load reports each broken level there, and the error text repeats
    // the first entry.
    EXPECT_FALSE(LevelAssetLoader::LoadCatalogue(assets, LevelAssetLoader::CataloguePath, db, error, &problems));
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(error, problems[0]);
    EXPECT_NE(problems[0].find("levels/l0.json: layers: has 1 layer(s)"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("levels/l2.json: layers: has 10 filled cells"), std::string::npos) << problems[1];

    // The game leaves the broken files out, says so once each, and plays the others; a truncated
    // file is one of them.
    assets.files["levels/l2.json"] = uneven.dump().substr(0, 40);
    ScopedLogCapture log;
    ASSERT_TRUE(LevelAssetLoader::LoadGameCatalogue(assets, db));
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("[Level Database]: levels/l0.json: layers"));
    EXPECT_TRUE(log.Contains("[Level Database]: levels/l2.json"));
    ASSERT_EQ(db.AmountOfLevels(), 2);
    // The remaining levels close up, so an index in the database is no longer the place in the
    // catalogue: l1 becomes level 0 and l3 level 1. The asset name still tells which file a level
    // came from.
    EXPECT_EQ(db.levels[0].assetName, "levels/l1.json");
    EXPECT_EQ(db.levels[1].assetName, "levels/l3.json");

    // With no level left the game's load fails and hands nothing on.
    LevelDatabase none;
    // A fresh database is used because db still holds the two levels loaded above.
    Install(Catalogue(1), {broken});
    EXPECT_FALSE(LevelAssetLoader::LoadGameCatalogue(assets, none));
    EXPECT_EQ(none.AmountOfLevels(), 0);

    Install(Catalogue(4), {GoodLevel(), flagged, GoodLevel(), GoodLevel()});
    EXPECT_TRUE(LevelAssetLoader::LoadGameCatalogue(assets, db));
    // Loading into a database that already held two levels replaces them; adding would give six.
    EXPECT_EQ(db.AmountOfLevels(), 4);
}

// Kept levels are reused only while their file reads the same: an edited, broken or mended file is
// parsed again, and each load hands on the levels as the files now read.
TEST_F(LevelAssetLoaderTest, KeptLevelsFollowTheFilesText) {
    // The switch is static and would stay on for later tests. The destructor turns it off even
    // when a failed ASSERT leaves the test early.
    struct Keeping {
        Keeping() { LevelAssetLoader::KeepParsedLevels(true); }
        ~Keeping() { LevelAssetLoader::KeepParsedLevels(false); }
    } keeping;
    json level = GoodLevel();
    level["useInRandomizer"] = true;
    level["coinsReward"] = 30;
    Install(Catalogue(2), {GoodLevel(), level});
    ASSERT_TRUE(Load()) << error;
    // The files are unchanged, so this load may reuse the kept levels. The checks after it make
    // sure a reused level still has its reward and asset name.
    ASSERT_TRUE(Load()) << error;
    EXPECT_EQ(db.levels[1].coinsReward, 30);
    EXPECT_EQ(db.levels[1].assetName, "levels/l1.json");

    level["coinsReward"] = 40;
    // Same path, different text: reusing by path alone would still give 30.
    Install(Catalogue(2), {GoodLevel(), level});
    ASSERT_TRUE(Load()) << error;
    EXPECT_EQ(db.levels[1].coinsReward, 40);

    assets.files["levels/l1.json"] = level.dump().substr(0, 40);
    // A kept level must not stand in for a file that no longer parses.
    EXPECT_FALSE(Load());
    EXPECT_NE(error.find("levels/l1.json: (document): not valid JSON"), std::string::npos) << error;

    level["coinsReward"] = 30;
    Install(Catalogue(2), {GoodLevel(), level});
    ASSERT_TRUE(Load()) << error;
    EXPECT_EQ(db.levels[1].coinsReward, 30);
    // This file never changed, so its level may have been handed on several times; a load that
    // moved the kept cells out would leave it empty here.
    EXPECT_EQ(db.levels[0].GetAmountOfFilledCells(), 9);
}

TEST_F(LevelAssetLoaderTest, PreloadedLevelsCheckKindIds) {
    // The second tile has no effectType, so the file also shows that the field may be left out.
    const std::string good =
        R"({"tiles": [{"elementPosition": {"x": 1, "y": 0, "layerId": 1}, "tileID": 3, "effectType": 0},
                      {"elementPosition": {"x": 0, "y": 0, "layerId": 0}, "tileID": 0}]})";
    PreloadedLevelData level;
    // The 4 is the number of kinds in the catalogue, so ids 0 to 3 are accepted and the 3 used
    // here is the highest.
    ASSERT_TRUE(LevelAssetLoader::ParsePreloaded(good, "tutorial.json", 4, level, error)) << error;
    ASSERT_EQ(level.tiles.size(), 2u);
    EXPECT_EQ(level.tiles[0].elementPosition, ElementPosition(1, 0, 1));
    db.tiles = test::MakeKinds(4);
    // Turns kind ids into pointers into db.tiles, so the list must not be resized or replaced
    // while the level is in use.
    level.Initialise(db);
    EXPECT_EQ(level.tiles[0].tileData, &db.tiles[3]);

    // The same text with one kind fewer: the valid ids end at 2, and id 3 falls just outside.
    EXPECT_FALSE(LevelAssetLoader::ParsePreloaded(good, "tutorial.json", 3, level, error));
    EXPECT_NE(error.find("tutorial.json: tiles[0].tileID: kind id 3 is not in the catalogue (0..2)"), std::string::npos)
        << error;
}

}  // namespace
}  // namespace simmer
