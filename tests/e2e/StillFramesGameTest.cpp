// Through the game's own screens, every frame left undrawn because it was judged still is drawn
// anyway and compared with what the screen shows: none may differ.
#include <gtest/gtest.h>

#include "harness/GameHarness.h"
#include "platform/app/Application.h"
#include "platform/render/FrameDamage.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/UIRoot.h"

namespace simmer {
namespace {

// A returning player on the main menu, every frame drawn (`check`: and still frames compared).
GameHarness::Options MenuOptions(bool check) {
    GameHarness::Options options;
    options.checkStillFrames = check;
    options.drawEveryFrame = !check;
    options.skipLoadingMinimum = true;
    options.settings = {{"showTutorial", "false"}};
    return options;
}

TEST(StillFramesGameTest, NoScreenOfTheGameIsLeftShowingAnOldFrame) {
    GameHarness harness(MenuOptions(true));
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

// The main menu at rest moves only its next level's pulsing button: a frame redraws at most that
// button's own area, drawn from one picture of its face scaled, and the rest is left as it was.
TEST(StillFramesGameTest, TheRestingMainMenuRedrawsOnlyItsPulsingButton) {
    GameHarness harness(MenuOptions(false));
    ASSERT_TRUE(harness.Boot()) << harness.LastError();
    harness.Seconds(4.0);
    auto& renderer = dynamic_cast<SdlRenderer&>(harness.App().Renderer());
    const UIElement* button = harness.App().UI().Find("LevelButton_1");
    ASSERT_NE(button, nullptr);
    long long redrawn = 0;
    for (int frame = 0; frame < 30; ++frame) {
        SCOPED_TRACE(frame);
        harness.Frames(1);
        const RectF r = button->PixelRect();
        const float cells = 2.0f * FrameDamage::CellSize;
        // A frame whose pulse lands on the same whole pixels as the last redraws nothing.
        EXPECT_LE(static_cast<float>(renderer.LastRedrawnPixels()), (r.w + cells) * (r.h + cells));
        EXPECT_EQ(renderer.MovedShapes(), 1u);
        redrawn += renderer.LastRedrawnPixels();
    }
    EXPECT_GT(redrawn, 0);
}

// Screens where nothing moves, once their openings have played, are neither drawn nor presented.
TEST(StillFramesGameTest, AScreenWhereNothingMovesDrawsNothing) {
    GameHarness harness(MenuOptions(false));
    ASSERT_TRUE(harness.Boot()) << harness.LastError();
    harness.Seconds(4.0);
    Application& app = harness.App();
    for (const char* open : {"BackgroundsTab/Button", "AchievementsTab/Button", "LeaderboardTab/Button"}) {
        SCOPED_TRACE(open);
        ASSERT_TRUE(harness.TapUI(open)) << harness.LastError();
        harness.Seconds(3.0);
        const long long drawn = app.DrawnFrames();
        harness.Frames(60);
        EXPECT_EQ(app.DrawnFrames(), drawn);
    }
}

}  // namespace
}  // namespace simmer
