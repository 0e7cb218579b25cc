// The remote effect difficulty in the running game: a tuned difficulty outlives an offline start.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "harness/GameHarness.h"
#include "platform/storage/IPreferences.h"
#include "puzzle/effects/TileEffectDifficulty.h"

namespace simmer::testing {
namespace {

// Boots the whole game against a values file on disk, reads the difficulty back from the
// preferences, then deletes the file and restarts the same harness. The second reading can match
// the first only if the stored record survived the restart and the failed read did not replace it.
TEST(RemoteDifficultyGameTest, AnOfflineStartKeepsTheLastTunedDifficulty) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("simmer-remote-difficulty-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    const std::string values = (dir / "remote-values.json").string();
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before Boot can read it.
    std::ofstream(values) << R"({"Tile_Effect_Percent_Default":"20","Tile_Effect_Percent_Increase":"3",
                                 "Tile_Effect_Level_Gap":"4","Tile_Effect_Start_From_Level":"5"})";
    GameHarness::Options options;
    options.settings = {{"remoteValuesUrl", "file:" + values}};
    GameHarness game(options);
    ASSERT_TRUE(game.Boot()) << game.LastError();
    game.Seconds(1.0);
    const auto percent = [&game] {
        // Parsing without exceptions turns bad text into a discarded value, which is not an
        // object. That case, a missing record and a missing or non-numeric field all give -1.0,
        // which matches neither expected difficulty.
        const auto record = nlohmann::json::parse(
            game.Services().prefs->GetString(TileEffectDifficulty::RecordKey, "{}"), nullptr, false);
        return record.is_object() && record.contains("currentPercent") && record["currentPercent"].is_number()
                   ? record["currentPercent"].get<double>()
                   : -1.0;
    };
    // The percentage "20" is stored as the fraction 0.20. This must hold before the restart, or
    // the second check would prove nothing.
    ASSERT_NEAR(percent(), 0.20, 1e-6) << "the fetched values were applied";

    // Offline: the values can no longer be read, so the stored difficulty must stand.
    std::filesystem::remove(values);
    ASSERT_TRUE(game.Restart()) << game.LastError();
    game.Seconds(4.0);
    EXPECT_NEAR(percent(), 0.20, 1e-6) << "the built-in defaults would give 0.05";
    game.Shutdown();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace simmer::testing
