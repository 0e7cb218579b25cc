// Through the game's own screens, every frame left undrawn because it was judged still is drawn
// anyway and compared with what the screen shows: none may differ.
#include <gtest/gtest.h>

#include "harness/GameHarness.h"
#include "platform/app/Application.h"
#include "platform/render/FrameDamage.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UIRoot.h"
#include "puzzle/level/LevelController.h"

namespace simmer {
namespace {

// The game past its first-level lesson, every frame judged still drawn anyway and compared.
GameHarness::Options Checked() {
    GameHarness::Options options;
    options.checkStillFrames = true;
    options.skipLoadingMinimum = true;
    options.settings = {{"showTutorial", "false"}};
    return options;
}

// The same with every frame drawn and none compared.
GameHarness::Options Drawn() {
    GameHarness::Options options = Checked();
    options.checkStillFrames = false;
    options.drawEveryFrame = true;
    return options;
}

TEST(StillFramesGameTest, NoScreenOfTheGameIsLeftShowingAnOldFrame) {
    GameHarness harness(Checked());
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

// Frames drawn over the next `seconds` of a screen left alone.
long long DrawnOver(GameHarness& harness, double seconds) {
    const long long before = harness.App().DrawnFrames();
    harness.Seconds(seconds);
    return harness.App().DrawnFrames() - before;
}

TEST(StillFramesGameTest, TheWheelTheRecipeBookAndTheFeedbackFormRest) {
    GameHarness harness(Checked());
    ASSERT_TRUE(harness.Boot()) << harness.LastError();
    // Past the start-up: the ads have loaded and the badges have popped in.
    harness.Seconds(7.0);
    Application& app = harness.App();
    EXPECT_GE(DrawnOver(harness, 1.0), 55) << "the main menu's next level pulses";

    // The wheel's card hides the pulse on the menu under it.
    ASSERT_TRUE(harness.TapUI("FortuneWheelButton")) << harness.LastError();
    harness.Seconds(2.0);
    EXPECT_EQ(DrawnOver(harness, 3.0), 0);
    auto* next = app.UI().FindAs<Button>("LevelButton_1");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->LocalScale(), Vec2(1.0f, 1.0f));
    ASSERT_TRUE(harness.TapUI("FortuneWheel/Card/Close")) << harness.LastError();
    harness.Seconds(1.0);
    EXPECT_GE(DrawnOver(harness, 1.0), 55) << "the pulse goes on once the card is gone";

    // The recipe book over the kitchen, whose fox blinks every few seconds out of sight.
    ASSERT_TRUE(harness.TapUI("KitchenTab/Button")) << harness.LastError();
    harness.Seconds(1.0);
    ASSERT_TRUE(harness.TapUI("OpenRecipeBookButton")) << harness.LastError();
    harness.Seconds(2.0);
    EXPECT_EQ(DrawnOver(harness, 4.0), 0);
    ASSERT_TRUE(harness.TapUI("BookNextPageButton")) << harness.LastError();
    EXPECT_GT(DrawnOver(harness, 0.2), 0) << "the page turns";
    harness.Seconds(1.0);
    EXPECT_EQ(DrawnOver(harness, 4.0), 0);
    ASSERT_TRUE(harness.TapUI("RecipeBook/Card/Close")) << harness.LastError();
    harness.Seconds(1.0);
    ASSERT_TRUE(harness.TapUI("ExitKitchenButton")) << harness.LastError();
    harness.Seconds(1.0);

    // The rating's feedback form, with its text field.
    LevelController::OnLevelComplete.Raise(19);
    harness.Seconds(1.0);
    ASSERT_TRUE(harness.TapUI("RateFeedbackButton")) << harness.LastError();
    harness.Seconds(1.0);
    EXPECT_EQ(DrawnOver(harness, 3.0), 0);
    ASSERT_TRUE(harness.TapUI("RateFeedbackInput")) << harness.LastError();
    auto* field = app.UI().FindAs<InputField>("RateFeedbackInput");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->IsFocused());
    harness.Seconds(1.0);
    // Only the caret's blinks: each drawn, and once more from the kept copies.
    const long long blinking = DrawnOver(harness, InputField::BlinkPeriod * 3);
    EXPECT_GE(blinking, 10);
    EXPECT_LE(blinking, 14);
    const long long typed = app.DrawnFrames();
    app.InjectText({'Y', 'u', 'm'}, {});
    harness.Frames(1);
    EXPECT_EQ(app.DrawnFrames(), typed + 1);
    EXPECT_EQ(field->Text(), "Yum");

    EXPECT_EQ(app.StaleFrames(), 0);
}

// The main menu at rest moves only its next level's pulsing button: a frame redraws at most that
// button's own area, drawn from one picture of its face scaled, and the rest is left as it was.
TEST(StillFramesGameTest, TheRestingMainMenuRedrawsOnlyItsPulsingButton) {
    GameHarness harness(Drawn());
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
    GameHarness harness(Drawn());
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
