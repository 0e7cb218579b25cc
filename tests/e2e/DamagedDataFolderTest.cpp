// A data folder whose preferences database was damaged (overwritten, as a restored backup or a
// stray write leaves it): the game starts on a fresh store, keeps the damaged file aside, says so
// once, and `simmer data dump` still shows the save records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/DataDump.h"
#include "harness/GameHarness.h"
#include "platform/storage/AssetFolder.h"
#include "platform/storage/SqlitePreferences.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

namespace fs = std::filesystem;

void Overwrite(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The files of the folder whose names start with `prefix`.
int CountStartingWith(const std::string& dir, const std::string& prefix) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        count += entry.path().filename().string().rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return count;
}

// A folder the game has played in once, whose preferences file was then overwritten.
class DamagedDataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        GameHarness::Options options;
        options.skipLoadingMinimum = true;
        harness = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(harness->Boot()) << harness->LastError();
        harness->Seconds(1.0);
        harness->Shutdown();
        Overwrite(harness->DataDir() + "/" + SqlitePreferences::FileName, std::string(4096, 'x'));
    }
    std::unique_ptr<GameHarness> harness;
};

TEST_F(DamagedDataFolder, ADamagedPreferencesStoreIsSetAsideAndPlayGoesOn) {
    GameHarness& harness = *this->harness;

    {
        ScopedLogCapture log;
        ASSERT_TRUE(harness.Boot()) << harness.LastError();
        harness.Seconds(1.0);
        EXPECT_EQ(log.Count("was damaged"), 1);
        EXPECT_EQ(log.Count("[Preferences] could not"), 0);
    }
    harness.Shutdown();
    EXPECT_EQ(CountStartingWith(harness.DataDir(), "prefs.sqlite.damaged-"), 1);

    // The fresh store is the one the next start reads, with nothing more to set aside.
    ScopedLogCapture log;
    ASSERT_TRUE(harness.Boot()) << harness.LastError();
    harness.Seconds(0.5);
    EXPECT_EQ(log.Count("was damaged"), 0);
    harness.Shutdown();
    EXPECT_EQ(CountStartingWith(harness.DataDir(), "prefs.sqlite.damaged-"), 1);
}

TEST_F(DamagedDataFolder, TheDataDumpShowsTheSaveRecordsBesideADamagedPreferencesStore) {
    GameHarness& harness = *this->harness;

    AppConfig config;
    config.dataDir = harness.DataDir();
    config.assetsDir = AssetFolder::FindDefaultAssetRoot().value_or("");
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = RunDataDump(config, false);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0) << err;
    EXPECT_NE(err.find("could not be read"), std::string::npos) << err;
    const nlohmann::json dump = nlohmann::json::parse(out, nullptr, false);
    ASSERT_FALSE(dump.is_discarded()) << out;
    EXPECT_EQ(dump["save"]["status"], "ok");
    EXPECT_FALSE(dump["save"]["records"].empty());
    // Looking changes nothing: the damaged file is left where it is.
    EXPECT_EQ(CountStartingWith(harness.DataDir(), "prefs.sqlite.damaged-"), 0);
}

}  // namespace
}  // namespace simmer
