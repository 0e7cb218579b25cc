// The one-time level compensation: lost levels come back with coins, once per installation.
#include <gtest/gtest.h>

#include "e2e/FlowFixture.h"
#include "platform/core/Services.h"
#include "platform/core/Settings.h"
#include "platform/storage/IPreferences.h"
#include "platform/ui/Popup.h"
#include "platform/ui/UIRoot.h"
#include "puzzle/level/LevelController.h"
#include "shell/screens/LevelSaveRestore.h"
#include "shell/screens/UIMainMenu.h"

namespace simmer {
namespace {

// Checks how a version string becomes a number, then runs the level restore in a booted app and
// follows the levels and coins it gives back. BootRestoring() boots first, because it writes the
// restore version and the completed count into the running services, and then waits for the
// restore to act on them. When progress was lost, the completed count plus 5 becomes the reached
// level, and 15 coins are paid for each of those levels, either after the pop-up closes or after a
// restart with it still open.
TEST(LevelSaveRestoreVersion, ReadsTheMajorAndFirstMinorPartAsANumber) {
    EXPECT_FLOAT_EQ(LevelSaveRestore::VersionNumber("1.4.2"), 1.4f);
    EXPECT_FLOAT_EQ(LevelSaveRestore::VersionNumber("0.1.0"), 0.1f);
    EXPECT_FLOAT_EQ(LevelSaveRestore::VersionNumber("2"), 2.0f);
    EXPECT_FLOAT_EQ(LevelSaveRestore::VersionNumber("beta"), -1.0f);
    EXPECT_FLOAT_EQ(LevelSaveRestore::VersionNumber(""), -1.0f);
}

class LevelRestore : public FlowTest {
protected:
    // Boots as the release that restores, with `completed` levels counted and nothing reached.
    void BootRestoring(int completed) {
        Boot();
        // Uses the number of the running build, so the restore applies to it whatever its version
        // is.
        harness->Services().settings->Set("levelRestoreVersion", LevelSaveRestore::VersionNumber(SIMMER_VERSION));
        harness->Services().prefs->SetInt(GameController::LevelsCompletedKey, completed);
        harness->Seconds(2.8);
    }
    Popup* RestorePopup() { return harness->App().UI().FindAs<Popup>("LevelRestorePopup"); }
};

TEST_F(LevelRestore, GivesBackTheLostLevelsPlusFiveAndPaysWhenThePopupCloses) {
    BootRestoring(12);
    const int coins = Coins();
    ASSERT_NE(RestorePopup(), nullptr);
    EXPECT_TRUE(RestorePopup()->IsOpen());
    // 12 completed plus 5 gives 17. The displayed level is one lower, 16, and the menu caption one
    // higher, 18.
    EXPECT_EQ(Level().MaxReached(), 17);
    EXPECT_EQ(Level().Displayed(), 16);
    EXPECT_EQ(harness->Services().prefs->GetInt(LevelSaveRestore::RestoredKey, 0), 1);
    EXPECT_EQ(PageOf<UIMainMenu>()->PlayButton().Caption().Text(), "Play lv. 18");
    EXPECT_EQ(Coins(), coins);  // paid when the player closes the pop-up
    Tap("LevelRestorePopup/Close");
    harness->Seconds(2.0);
    EXPECT_EQ(Coins(), coins + 15 * 17);
    harness->Seconds(2.0);
    // The second wait shows that the 15 * 17 = 255 coins are paid a single time.
    EXPECT_EQ(Coins(), coins + 15 * 17);
}

TEST_F(LevelRestore, NothingIsRestoredWhenNoProgressWasLost) {
    BootRestoring(0);
    ASSERT_NE(RestorePopup(), nullptr);
    EXPECT_FALSE(RestorePopup()->IsOpen());
    // A completed count of 0 stays 0; the extra 5 levels are not given on their own.
    EXPECT_EQ(Level().MaxReached(), 0);
}

TEST_F(LevelRestore, QuittingWithThePopupOpenStillPaysTheCoins) {
    BootRestoring(3);
    const int coins = Coins();
    ASSERT_TRUE(RestorePopup()->IsOpen());
    ASSERT_TRUE(harness->Restart());
    harness->Seconds(2.8);
    // 3 completed plus 5 gives 8 levels, so 8 * 15 = 120 coins.
    EXPECT_EQ(Coins(), coins + 15 * 8);
    EXPECT_EQ(Level().MaxReached(), 8);
    EXPECT_FALSE(RestorePopup()->IsOpen());  // once per installation
}

}  // namespace
}  // namespace simmer
