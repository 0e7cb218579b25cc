// Through the game's own screens, every frame left undrawn because it was judged still is drawn
// anyway and compared with what the screen shows: none may differ.
#include <gtest/gtest.h>

#include "harness/GameHarness.h"
#include "platform/app/Application.h"

namespace simmer {
namespace {

TEST(StillFramesGameTest, NoScreenOfTheGameIsLeftShowingAnOldFrame) {
    GameHarness::Options options;
    options.checkStillFrames = true;
    options.skipLoadingMinimum = true;
    options.settings = {{"showTutorial", "false"}};
    GameHarness harness(options);
    ASSERT_TRUE(harness.Boot()) << harness.LastError();
    harness.Seconds(4.0);
    for (const char* tab : {"BackgroundsTab/Button", "AchievementsTab/Button", "HomeTab/Button"}) {
        SCOPED_TRACE(tab);
        EXPECT_TRUE(harness.TapUI(tab)) << harness.LastError();
        harness.Seconds(3.0);
    }
    ASSERT_TRUE(harness.TapUI("PlayButton")) << harness.LastError();
    harness.Seconds(8.0);
    Application& app = harness.App();
    EXPECT_GT(app.StillFrames(), 0);
    EXPECT_EQ(app.StaleFrames(), 0);
}

}  // namespace
}  // namespace simmer
