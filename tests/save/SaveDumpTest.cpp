/*
 * Fills a temporary save store and in-memory preferences with good, unnamed and damaged entries,
 * then checks the JSON that DumpSaveData builds from them. The store file is written directly from
 * SaveFile::Encode, while encrypted preferences go through EncryptionManager, which reaches
 * world.prefs through the services SaveWorld installs. Both tests therefore create their SaveWorld
 * first.
 */
#include "save/SaveDump.h"

#include <string>

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "save/DateUtils.h"
#include "save/EncryptionManager.h"
#include "save/SaveFile.h"

namespace simmer::testing {
namespace {

// The result points into `dump`, so it is valid only while that document lives and is not changed;
// nullptr means the key is not listed.
const nlohmann::ordered_json* FindPref(const nlohmann::ordered_json& dump, std::string_view key) {
    for (const auto& entry : dump["preferences"]) {
        if (entry["key"] == key) {
            return &entry;
        }
    }
    return nullptr;
}

TEST(SaveDump, ListsEveryRecordAndPreferenceAndDecryptsOnlyWhenAsked) {
    SaveWorld world;
    GlobalSave save;
    // Three cases: a known name with valid JSON, a hash with no known name, and a known name whose
    // text does not parse.
    save.saveObjects.push_back({SaveNameHash("level"), R"({"MaxReachedLevelIndex":4})"});
    save.saveObjects.push_back({1234, R"({"unknown":true})"});
    save.saveObjects.push_back({SaveNameHash("Lives"), "{broken"});
    save._lastExitTime = world.clock.Now();
    WriteBytes(world.SaveFilePath(), SaveFile::Encode(save));
    EncryptionManager::SaveInt("currentXP", 321);
    EncryptionManager::Save<std::string>("CURRENCY_AMOUNTS", "Gems:5");
    DateUtils::Save("LastSpin", world.clock.Now());
    world.prefs.SetInt("LevelsCompleted", 7);

    const auto plain = DumpSaveData(*world.folder, world.prefs, world.settings, false);
    EXPECT_EQ(plain["save"]["status"], "ok");
    EXPECT_EQ(plain["save"]["lastExitTime"], "2024-05-01T13:45:10.0000000+02:00");
    const auto& records = plain["save"]["records"];
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]["name"], "level");
    EXPECT_EQ(records[0]["hash"], SaveNameHash("level"));
    EXPECT_EQ(records[0]["json"]["MaxReachedLevelIndex"], 4);
    EXPECT_TRUE(records[1]["name"].is_null());
    // Text that fails to parse is kept as a raw string beside the error, so a damaged record can
    // still be inspected.
    EXPECT_EQ(records[2]["json"], "{broken");
    EXPECT_TRUE(records[2].contains("error"));

    const auto* xp = FindPref(plain, "currentXP");
    ASSERT_NE(xp, nullptr);
    EXPECT_EQ((*xp)["encrypted"], true);
    EXPECT_EQ((*xp)["value"], world.prefs.GetString("currentXP"));
    EXPECT_FALSE(xp->contains("decrypted"));
    ASSERT_NE(FindPref(plain, "LevelsCompleted"), nullptr);
    // An integer preference is listed as text, hence "7" and not 7.
    EXPECT_EQ((*FindPref(plain, "LevelsCompleted"))["value"], "7");
    EXPECT_EQ((*FindPref(plain, "LastSpin"))["value"], "2024-05-01T13:45:10.0000000+02:00");
    EXPECT_FALSE(FindPref(plain, "LastSpin")->contains("encrypted"));

    const auto decrypted = DumpSaveData(*world.folder, world.prefs, world.settings, true);
    // The decrypted value keeps its type: a number here, a string for the currency text.
    EXPECT_EQ((*FindPref(decrypted, "currentXP"))["decrypted"], 321);
    EXPECT_EQ((*FindPref(decrypted, "CURRENCY_AMOUNTS"))["decrypted"], "Gems:5");
}

TEST(SaveDump, ReportsAMissingOrUnreadableStore) {
    SaveWorld world;
    EXPECT_EQ(DumpSaveData(*world.folder, world.prefs, world.settings, false)["save"]["status"], "missing");
    WriteBytes(world.SaveFilePath(), "junk");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    const std::string status = DumpSaveData(*world.folder, world.prefs, world.settings, false)["save"]["status"];
    EXPECT_EQ(status.rfind("error: ", 0), 0u) << status;
}

}  // namespace
}  // namespace simmer::testing
