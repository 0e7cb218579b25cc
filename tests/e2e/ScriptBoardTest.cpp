// tap-tile presses only the named tile's own visible part, and dump-board shows the board, the
// dock and the effects from outside.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "e2e/FlowFixture.h"
#include "puzzle/board/LevelRepresentation.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/tiles/TileBehavior.h"
#include "puzzle/view/AutoplayBot.h"

namespace simmer {
namespace {

// Drives the game through script commands and compares the JSON that dump-board writes with the
// live tiles, before and after a press. The helper reuses one file in the harness's data
// directory, so each dump replaces the last. Parsing runs without exceptions: a missing or
// malformed file yields a discarded value, which fails the first test's is_object check.
nlohmann::json DumpBoard(GameHarness& harness) {
    const std::string path = harness.DataDir() + "/board.json";
    EXPECT_TRUE(harness.RunScript("dump-board " + path)) << harness.LastError();
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

TEST_F(FlowTest, TapTileRefusesAWhollyCoveredTileAndDumpBoardShowsThePick) {
    BootAtLevel(30);
    Tap("PlayButton");
    harness->Seconds(4.0);
    ASSERT_NE(Level().GetLevelRepresentation(), nullptr);

    const nlohmann::json before = DumpBoard(*harness);
    ASSERT_TRUE(before.is_object());
    const int count = before["count"].get<int>();
    ASSERT_EQ(before["tiles"].size(), static_cast<std::size_t>(count));
    EXPECT_TRUE(before["dock"]["tiles"].empty());
    for (const auto& t : before["tiles"]) {
        for (const char* field : {"x", "y", "layer", "kind", "name", "effect", "covered", "clickable"}) {
            EXPECT_TRUE(t.contains(field)) << field;
        }
    }

    // A tile with no part of its own showing: the old press at its centre took the tile above.
    TileBehavior* hidden = nullptr;
    // A tile that the tap should really pick, so it has to be clickable as well as visible.
    TileBehavior* open = nullptr;
    for (TileBehavior* tile : Level().BoardTiles()) {
        float x = 0.0f, y = 0.0f;
        const bool visible = AutoplayBot::TapPoint(harness->App(), *tile, x, y);
        if (!visible && hidden == nullptr) {
            hidden = tile;
        }
        if (visible && tile->IsClickable() && open == nullptr) {
            open = tile;
        }
    }
    ASSERT_NE(hidden, nullptr) << "level 31 has no wholly covered tile";
    ASSERT_NE(open, nullptr);
    const ElementPosition h = hidden->GetElementPosition();
    std::string error;
    EXPECT_FALSE(harness->App().TapTile(h.x, h.y, h.layerId, error));
    EXPECT_NE(error.find("no visible part"), std::string::npos) << error;
    // Gives a press that was wrongly accepted time to show up in the dock before the dump is read.
    harness->Seconds(1.0);
    EXPECT_TRUE(DumpBoard(*harness)["dock"]["tiles"].empty()) << "the refused press still picked a tile";

    // Copied by value because the position is compared again after the tile has left the board.
    const ElementPosition o = open->GetElementPosition();
    const std::string kind = before["tiles"][0]["name"].is_string() ? open->GetTileData()->tileTemplate.name : "";
    // The wait belongs to the same script, so the pick has time to finish before the next dump.
    ASSERT_TRUE(harness->RunScript("tap-tile " + std::to_string(o.x) + " " + std::to_string(o.y) + " " +
                                   std::to_string(o.layerId) + "\nwait 1"))
        << harness->LastError();
    const nlohmann::json after = DumpBoard(*harness);
    // The picked tile moves from one list to the other: one fewer on the board, exactly one in the
    // dock.
    ASSERT_EQ(after["tiles"].size(), static_cast<std::size_t>(count - 1));
    ASSERT_EQ(after["dock"]["tiles"].size(), 1u);
    EXPECT_EQ(after["dock"]["tiles"][0]["name"], kind);
    // All three coordinates must match, since tiles on different layers can share x and y.
    for (const auto& t : after["tiles"]) {
        EXPECT_FALSE(t["x"] == o.x && t["y"] == o.y && t["layer"] == o.layerId) << "the picked tile is still listed";
    }
}

TEST_F(FlowTest, DumpBoardWithoutABoardSaysSo) {
    BootToMenu();
    // At the menu no level has been loaded, so the command has to fail with a reason.
    EXPECT_FALSE(harness->RunScript("dump-board " + harness->DataDir() + "/none.json"));
    EXPECT_NE(harness->LastError().find("no board"), std::string::npos) << harness->LastError();
}

}  // namespace
}  // namespace simmer
