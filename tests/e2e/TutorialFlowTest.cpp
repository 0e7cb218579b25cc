// The first-level tutorial end to end on the whole game: a fresh start plays the lesson, the taps
// of every step move it on, bad taps do not, skip and quitting leave the game sound, and a
// finished lesson is not played again.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "e2e/FlowFixture.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRoot.h"
#include "puzzle/board/LevelRepresentation.h"
#include "puzzle/data/TileData.h"
#include "puzzle/dock/DockBehavior.h"
#include "puzzle/dock/SlotBehavior.h"
#include "puzzle/dock/SlotCase.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/powerups/PUBehavior.h"
#include "puzzle/powerups/PUSettings.h"
#include "puzzle/powerups/PUUIBehavior.h"
#include "puzzle/powerups/PUUIController.h"
#include "puzzle/powerups/PUUIPurchasePanel.h"
#include "puzzle/powerups/PowerUpsModule.h"
#include "puzzle/tiles/TileBehavior.h"
#include "puzzle/tutorial/FirstLevelTutorial.h"
#include "puzzle/tutorial/TutorialCanvasController.h"
#include "puzzle/tutorial/TutorialPanel.h"
#include "save/SaveController.h"
#include "shell/flow/GameScene.h"
#include "shell/screens/UIGame.h"
#include "shell/screens/UIMainMenu.h"
#include "shell/tutorial/FirstLevelTutorialSetup.h"

namespace simmer {
namespace {

using Step = FirstLevelTutorial;

// Boots the whole game and walks through the first-level lesson by real taps on tiles and buttons,
// checking after each one the step, the panel's texts, the pointer's place and the board. The
// helpers look the lesson, panel and pointer up on every call, so they also work after a restart
// has built the game anew. Steps run in a fixed order, and a test reaches a later one only by
// playing those before it. Waits between taps let flights, animations and the change of step
// finish before anything is read.
class TutorialFlowTest : public FlowTest {
protected:
    // Only the game factory is set; the rest keeps its defaults, so the lesson is on. Tests that
    // need another setting add it to this result.
    static GameHarness::Options TutorialOptions() {
        GameHarness::Options options;
        options.game = [] { return MakeSimmerGame(); };
        return options;
    }
    void BootTutorial() {
        Boot(TutorialOptions());
        // Gives the start-up time to pass and the lesson time to open before it is looked at.
        harness->Seconds(2.6);
        ASSERT_NE(Tutorial(), nullptr);
    }
    // Null when the scene has no tutorial setup. An existing lesson may still be inactive, as
    // after a finished one or with the setting off, so tests ask IsActive as well.
    FirstLevelTutorial* Tutorial() {
        FirstLevelTutorialSetup* setup = Game().Scene()->Tutorial();
        return setup != nullptr ? setup->Tutorial() : nullptr;
    }
    TutorialPanel& Panel() { return PageOf<UIGame>()->GetTutorialPanel(); }
    std::string Title() { return Panel().Title().Text(); }
    // A hidden message reads as an empty string, whatever text its label still holds.
    std::string Message() { return Panel().Message().IsActiveSelf() ? Panel().Message().Text() : std::string(); }
    // Needs a scene with a tutorial setup; nothing is checked here.
    TutorialCanvasController& Pointer() { return *Game().Scene()->Tutorial()->Pointer(); }
    // Counts 0 when no level is loaded, so ClearBoard also stops if the board is taken away after
    // the last tile.
    int BoardCount() {
        const LevelRepresentation* board = Level().GetLevelRepresentation();
        return board != nullptr ? static_cast<int>(board->Tiles().size()) : 0;
    }
    // Taps a tile through the real tap path and lets the flight land.
    void TapTile(int x, int y, int layer) {
        // Asserts only that the tap was delivered. A blocked or covered tile may still refuse it,
        // so callers compare BoardCount or the step afterwards.
        ASSERT_TRUE(harness->TapTile(x, y, layer)) << harness->LastError();
        harness->Seconds(0.6);
    }
    void TapTile(const TileBehavior* tile) {
        ASSERT_NE(tile, nullptr);
        // Copied before the tap, since the tap may move the tile off the board.
        const ElementPosition p = tile->GetElementPosition();
        TapTile(p.x, p.y, p.layerId);
    }
    PowerUpsModule& PowerUps() { return *Game().Scene()->PowerUps(); }
    PUUIController& Bar() { return *PowerUps().Bar(); }
    // The pointer's fingertip lies on the middle of the button.
    void ExpectPointerOn(const UIElement& target) {
        ASSERT_TRUE(Pointer().IsPointerShown());
        // Compares in screen pixels with one pixel of tolerance: a button at x 100 and 80 wide
        // expects the fingertip at 140.
        const RectF rect = target.PixelRect();
        EXPECT_NEAR(Pointer().PointerPixel().x, rect.x + rect.w * 0.5f, 1.0f);
        EXPECT_NEAR(Pointer().PointerPixel().y, rect.y + rect.h * 0.5f, 1.0f);
    }
    // The pointer's fingertip lies on the tile's picture.
    void ExpectPointerOn(const TileBehavior* tile) {
        ASSERT_NE(tile, nullptr);
        ASSERT_TRUE(Pointer().IsPointerShown());
        // Tiles lie in world units and the pointer in pixels, so the tile's centre goes through
        // the world camera first.
        const Vec2 expected = harness->App().WorldCamera().WorldToScreen(
            {tile->GetTransform().Position().x, tile->GetTransform().Position().y});
        EXPECT_NEAR(Pointer().PointerPixel().x, expected.x, 1.0f);
        EXPECT_NEAR(Pointer().PointerPixel().y, expected.y, 1.0f);
    }
    void Shot(const std::string& name) {
        const std::string path = std::string(SIMMER_TEST_BINARY_DIR) + "/tutorial-" + name + ".png";
        // Checks only that the picture could be written; it is not compared with a reference, and
        // a failure does not end the test.
        EXPECT_TRUE(harness->Screenshot(path)) << harness->LastError();
    }
    // Steps 0 and 1: the apples in the order given, then the cheeses.
    void PlayFirstLevel(const std::vector<int>& appleOrder) {
        // The apples lie in row 1 and the cheeses in row 0, both on layer 1, and the list gives
        // apple columns: {1, 2, 0} taps the middle, the right and then the left one. The apples
        // must come first, because the cheeses refuse taps until they are gone.
        for (int x : appleOrder) {
            TapTile(x, 1, 1);
        }
        for (int x = 0; x < 3; ++x) {
            TapTile(x, 0, 1);
        }
        // Leaves time for the next step to set up its own board.
        harness->Seconds(1.0);
    }
    // Picks the open tile whose kind the dock holds most of, until the board is empty.
    void ClearBoard() {
        // Each pass taps one tile, so 40 is far more than the lesson's board of at most 14 needs;
        // the limit only keeps a tap that does nothing from looping forever.
        for (int guard = 0; guard < 40 && BoardCount() > 0; ++guard) {
            // Counted afresh on every pass, because a completed set leaves the dock in between.
            std::map<const TileData*, int> inDock;
            for (const SlotBehavior* slot : Level().Dock()->Slots()) {
                // Empty slots have no case, and a case being removed belongs to a set already
                // made, so neither counts towards the next one.
                if (const auto& c = slot->GetSlotCase(); c && !c->IsBeingRemoved) {
                    ++inDock[dynamic_cast<const TileBehavior*>(c->Behavior)->GetTileData()];
                }
            }
            TileBehavior* best = nullptr;
            for (TileBehavior* tile : Level().GetClickableTiles()) {
                // Strictly more is needed to replace the best, so the first tile wins a tie, and a
                // kind missing from the dock counts as 0. With two apples and one cheese in the
                // dock an open apple wins, 2 to 1, and completes its set of three. This keeps the
                // dock from filling up with single tiles.
                if (!tile->IsBlocked() &&
                    (best == nullptr || inDock[tile->GetTileData()] > inDock[best->GetTileData()])) {
                    best = tile;
                }
            }
            ASSERT_NE(best, nullptr) << "no open tile with " << BoardCount() << " on the board";
            TapTile(best);
        }
    }
};

TEST_F(TutorialFlowTest, FreshStartPlaysTheLessonAndApplesInAnyOrderLeadThePointer) {
    BootTutorial();
    FirstLevelTutorial& tutorial = *Tutorial();
    EXPECT_TRUE(tutorial.IsActive());
    EXPECT_EQ(tutorial.Progress(), Step::STEP_1_PICK_APPLES);
    EXPECT_FALSE(IsShown<UIMainMenu>());
    EXPECT_TRUE(IsShown<UIGame>());
    EXPECT_TRUE(Level().IsCustomLevel());
    EXPECT_EQ(Title(), "Welcome");
    EXPECT_EQ(Message(), "Clear the game field");
    ASSERT_EQ(tutorial.AppleTiles().size(), 3u);
    ASSERT_EQ(tutorial.CheeseTiles().size(), 3u);
    ExpectPointerOn(tutorial.AppleTiles().front());
    Shot("step0");

    // A blocked cheese refuses the tap and nothing moves on.
    TapTile(1, 0, 1);
    // Three apples and three cheeses, all still there.
    EXPECT_EQ(BoardCount(), 6);
    EXPECT_EQ(tutorial.Progress(), Step::STEP_1_PICK_APPLES);

    // The last apple first: the pointer stays on the first remaining one.
    TapTile(2, 1, 1);
    // The list shrinks with each pick, so its front is always an apple still on the board.
    ASSERT_EQ(tutorial.AppleTiles().size(), 2u);
    ExpectPointerOn(tutorial.AppleTiles().front());
    TapTile(0, 1, 1);
    ASSERT_EQ(tutorial.AppleTiles().size(), 1u);
    ExpectPointerOn(tutorial.AppleTiles().front());
    // Columns 2 and 0 are gone, which leaves the middle apple as the only target; the pointer had
    // to move on from column 0.
    EXPECT_EQ(tutorial.PointerTile(), Level().GetTile({1, 1, 1}));
    TapTile(1, 1, 1);
    EXPECT_EQ(tutorial.Progress(), Step::STEP_2_PICK_CHEESE);
    EXPECT_EQ(Title(), "Great");
    EXPECT_EQ(Message(), "Let's merge 3 other tiles");
    // The pointer gets time to reach the first cheese before its place is measured.
    harness->Seconds(0.5);
    ExpectPointerOn(tutorial.CheeseTiles().front());
    Shot("step1");
}

// Every step by taps: the hint bought with the granted coins and used, the shuffle, the pick and
// its undo, then the finish and level 0 with the power-up amounts back at their defaults.
TEST_F(TutorialFlowTest, TheWholeLessonByTapsEndsWithGoodJobAndLevelZero) {
    BootTutorial();
    FirstLevelTutorial& tutorial = *Tutorial();
    PuController& powerUps = PowerUps().Controller();
    // Taken from the settings rather than from the current amounts, because the lesson puts in
    // amounts of its own along the way.
    std::map<PUType, int> defaults;
    for (const PUBehavior* behavior : powerUps.ActivePowerUps()) {
        defaults[behavior->settings->type] = behavior->settings->defaultAmount;
    }
    PlayFirstLevel({1, 2, 0});
    ASSERT_EQ(tutorial.Progress(), Step::STEP_3_DEPTH);
    EXPECT_EQ(Title(), "Unlock tile");
    EXPECT_EQ(Message(), "On the lower layer");
    ASSERT_NE(tutorial.PyramidTile(), nullptr);
    EXPECT_EQ(tutorial.PyramidTile(), Level().GetTile({1, 1, 0}));
    ExpectPointerOn(tutorial.PyramidTile());
    ASSERT_NE(tutorial.DockTile(), nullptr);
    // The dock starts this step with a tile already in it; the hint later completes that tile's
    // set.
    EXPECT_EQ(tutorial.DockTile()->GetTileData()->Index(), FirstLevelTutorialData::DockTileKind);
    EXPECT_EQ(BoardCount(), 14);
    // The power-up bar stays hidden until its steps.
    for (const PUBehavior* behavior : powerUps.ActivePowerUps()) {
        EXPECT_FALSE(Bar().GetPanel(behavior->settings->type)->IsActiveInHierarchy());
    }
    Shot("step2");

    // A covered tile under the pyramid refuses the tap.
    TapTile(0, 0, 2);
    EXPECT_EQ(BoardCount(), 14);
    EXPECT_EQ(tutorial.Progress(), Step::STEP_3_DEPTH);

    // Read before the coins are granted, so the checks below hold for any starting balance.
    const int coins = Coins();
    TapTile(tutorial.PyramidTile());
    EXPECT_EQ(BoardCount(), 13);
    harness->Seconds(1.0);

    // Step 4: 300 coins, an empty hint button whose refill badge the pointer shows.
    ASSERT_EQ(tutorial.Progress(), Step::STEP_5_HINT);
    EXPECT_EQ(Title(), "Use a hint");
    EXPECT_EQ(Message(), "If you get stuck");
    EXPECT_EQ(Coins(), coins + FirstLevelTutorial::TutorialCoins);
    EXPECT_EQ(powerUps.Amount(PUType::Hint), 0);
    PUUIBehavior& hint = *Bar().GetPanel(PUType::Hint);
    EXPECT_TRUE(hint.IsActiveInHierarchy());
    ExpectPointerOn(hint.watchAds());
    Shot("step4");

    Tap("HintButton");
    harness->Seconds(0.5);
    PUUIPurchasePanel& shop = Bar().Shop();
    ASSERT_TRUE(shop.IsOpened());
    // The pointer gives way while the shop is open and returns to the button after the purchase.
    EXPECT_FALSE(Pointer().IsPointerShown());
    EXPECT_TRUE(shop.purchaseButtonBig().IsActiveInHierarchy());
    EXPECT_FALSE(shop.purchaseButton().IsActiveInHierarchy());
    // Price and amount come from the settings, so new balancing values do not break the test.
    const PUSettings& hintSettings = *hint.Behavior()->settings;
    Tap("PurchaseButtonBig");
    harness->Seconds(0.5);
    EXPECT_FALSE(shop.IsOpened());
    EXPECT_EQ(Coins(), coins + FirstLevelTutorial::TutorialCoins - hintSettings.price);
    // The amount was 0 before, so it now equals exactly one purchase.
    EXPECT_EQ(powerUps.Amount(PUType::Hint), hintSettings.purchaseAmount);
    ExpectPointerOn(hint);
    // Buying alone does not move the lesson on; using the hint does.
    EXPECT_EQ(tutorial.Progress(), Step::STEP_5_HINT);

    // The hint finishes the dock's set; step 5 swaps its button for the shuffle.
    Tap("HintButton");
    harness->Seconds(1.5);
    EXPECT_EQ(powerUps.Amount(PUType::Hint), hintSettings.purchaseAmount - 1);
    ASSERT_EQ(tutorial.Progress(), Step::STEP_6_SHUFFLE);
    EXPECT_EQ(Title(), "Shuffle");
    EXPECT_EQ(Message(), "If it's impossible to make more moves");
    EXPECT_FALSE(hint.IsActiveInHierarchy());
    PUUIBehavior& shuffle = *Bar().GetPanel(PUType::Shuffle);
    EXPECT_TRUE(shuffle.IsActiveInHierarchy());
    EXPECT_EQ(powerUps.Amount(PUType::Shuffle), 1);
    ExpectPointerOn(shuffle);
    Shot("step5");
    // Taken after the hint has removed its tiles, as the count that the shuffle must keep.
    const int beforeShuffle = BoardCount();

    Tap("ShuffleButton");
    harness->Seconds(1.5);
    // A shuffle rearranges the tiles and takes none away.
    EXPECT_EQ(BoardCount(), beforeShuffle);
    EXPECT_EQ(powerUps.Amount(PUType::Shuffle), 0);
    ASSERT_EQ(tutorial.Progress(), Step::STEP_7_PICK_ELEMENT);
    EXPECT_EQ(Title(), "Great!");
    EXPECT_EQ(Message(), "Let's finish the level!");
    EXPECT_FALSE(shuffle.IsActiveInHierarchy());
    ASSERT_NE(tutorial.UndoTile(), nullptr);
    ExpectPointerOn(tutorial.UndoTile());
    // Despite the list's name, its tiles are locked during this step, which leaves the undo tile
    // as the one to pick.
    for (const TileBehavior* tile : tutorial.UndoClickableTiles()) {
        EXPECT_TRUE(tile->IsBlocked());
    }
    Shot("step6");
    // Only the pointed tile can be picked now.
    const TileBehavior* other = tutorial.UndoClickableTiles().front();
    // The count for the rest of this step: the refused tap keeps it, the pick lowers it by one and
    // the undo brings it back.
    const int picking = BoardCount();
    TapTile(other);
    EXPECT_EQ(BoardCount(), picking);

    TapTile(tutorial.UndoTile());
    EXPECT_EQ(BoardCount(), picking - 1);
    ASSERT_EQ(tutorial.Progress(), Step::STEP_8_UNDO);
    EXPECT_EQ(Title(), "Undo");
    EXPECT_EQ(Message(), "If you did the wrong move");
    PUUIBehavior& undo = *Bar().GetPanel(PUType::Undo);
    EXPECT_TRUE(undo.IsActiveInHierarchy());
    EXPECT_EQ(powerUps.Amount(PUType::Undo), 1);
    ExpectPointerOn(undo);
    Shot("step7");

    Tap("UndoButton");
    harness->Seconds(1.0);
    EXPECT_EQ(BoardCount(), picking) << "the picked tile is back on the board";
    EXPECT_EQ(powerUps.Amount(PUType::Undo), 0);
    ASSERT_EQ(tutorial.Progress(), Step::STEP_9_FINISH);
    EXPECT_EQ(Title(), "Great!");
    EXPECT_EQ(Message(), "Complete the level to continue");
    EXPECT_FALSE(undo.IsActiveInHierarchy());
    EXPECT_FALSE(Pointer().IsPointerShown());
    // The locks of the pick step must be lifted here, or the board could not be cleared.
    for (const TileBehavior* tile : Level().BoardTiles()) {
        EXPECT_FALSE(tile->IsBlocked());
    }
    Shot("step8");
    ClearBoard();
    // The closing title shows only for a short while, so it is read soon after the last tile
    // lands. The longer wait below then lets level 0 replace the lesson.
    harness->Seconds(0.3);
    EXPECT_EQ(Title(), "Good job!");
    EXPECT_EQ(Message(), "");
    Shot("finish");
    harness->Seconds(1.5);
    EXPECT_TRUE(tutorial.IsFinished());
    EXPECT_FALSE(Level().IsCustomLevel());
    EXPECT_EQ(Level().LoadedLevel(), 0);
    EXPECT_TRUE(Flow().IsGameActive());
    EXPECT_FALSE(PageOf<UIGame>()->IsTutorialShown());
    for (const auto& [type, amount] : defaults) {
        // The lesson ended with purchaseAmount - 1 hints and no shuffle or undo; none of that may
        // carry over into the real game.
        EXPECT_EQ(powerUps.Amount(type), amount) << ToString(type);
    }
    // The steps showed one button at a time, so the hint's button has to be back.
    EXPECT_TRUE(Bar().GetPanel(PUType::Hint)->IsActiveInHierarchy());
    // Playing a real level afterwards would bring out any state the lesson left behind.
    ASSERT_TRUE(PlayLevel(true));
}

// Skipping counts as finishing: the lesson ends at once and the first catalogue level loads in its
// place.
TEST_F(TutorialFlowTest, SkipAtTheFirstStepPlaysLevelZeroAndASecondSkipDoesNothing) {
    BootTutorial();
    const int coins = Coins();
    Tap("TutorialSkipButton");
    harness->Seconds(1.0);
    FirstLevelTutorial& tutorial = *Tutorial();
    EXPECT_FALSE(tutorial.IsActive());
    EXPECT_TRUE(tutorial.IsFinished());
    EXPECT_FALSE(Level().IsCustomLevel());
    EXPECT_TRUE(Level().IsLevelLoaded());
    EXPECT_EQ(Level().LoadedLevel(), 0);
    EXPECT_TRUE(IsShown<UIGame>());
    EXPECT_FALSE(PageOf<UIGame>()->IsTutorialShown());
    EXPECT_FALSE(Panel().IsActiveSelf());
    EXPECT_FALSE(Pointer().IsPointerShown());
    // The coins are granted only at the hint step, so a skip this early must not change the
    // balance.
    EXPECT_EQ(Coins(), coins);
    // Every tile of level 0 can be played: nothing the lesson blocked came back from the pools.
    for (TileBehavior* tile : Level().BoardTiles()) {
        EXPECT_FALSE(tile->IsBlocked());
    }
    const int tiles = BoardCount();
    // Called directly, because the panel with its button is hidden by now. A late call must not
    // load or deal the level again, so the level number and tile count stay the same.
    FirstLevelTutorial::OnSkipButtonClicked();
    harness->Seconds(0.5);
    EXPECT_EQ(Level().LoadedLevel(), 0);
    EXPECT_EQ(BoardCount(), tiles);
    ASSERT_TRUE(PlayLevel(true));
}

TEST_F(TutorialFlowTest, QuittingMidLessonStartsItAgainAndAFinishedOneGoesToTheMenu) {
    BootTutorial();
    PlayFirstLevel({0, 1, 2});
    ASSERT_EQ(Tutorial()->Progress(), Step::STEP_3_DEPTH);
    // The restart keeps the saved data but builds the game anew, so the lesson has to be fetched
    // again through Tutorial().
    ASSERT_TRUE(harness->Restart()) << harness->LastError();
    harness->Seconds(2.6);
    ASSERT_NE(Tutorial(), nullptr);
    EXPECT_TRUE(Tutorial()->IsActive());
    // Progress within the lesson is not resumed: it was at the third board and begins again with
    // the six tiles of the first.
    EXPECT_EQ(Tutorial()->Progress(), Step::STEP_1_PICK_APPLES);
    EXPECT_EQ(BoardCount(), 6);
    // Nothing picked in the interrupted lesson may come back in the dock.
    EXPECT_TRUE(Level().Dock()->IsEmpty());

    Tap("TutorialSkipButton");
    harness->Seconds(1.0);
    // Checked before the second restart, since this is the state that must outlast it.
    ASSERT_TRUE(Tutorial()->IsFinished());
    ASSERT_TRUE(harness->Restart()) << harness->LastError();
    harness->Seconds(2.6);
    // The lesson object still exists after the restart but stays inactive, and the menu takes its
    // place.
    EXPECT_FALSE(Tutorial()->IsActive());
    EXPECT_TRUE(IsShown<UIMainMenu>());
    EXPECT_FALSE(IsShown<UIGame>());
    EXPECT_FALSE(Level().IsCustomLevel());
}

TEST_F(TutorialFlowTest, InTheWholeGameTheLessonsBoardIsNotCoveredByTheMenu) {
    // The binary's game: the tab bar, live-ops and cooking start around the lesson.
    Boot(GameHarness::Options{});
    harness->Seconds(2.6);
    ASSERT_NE(Tutorial(), nullptr);
    ASSERT_TRUE(Tutorial()->IsActive());
    EXPECT_TRUE(IsShown<UIGame>());
    EXPECT_FALSE(IsShown<UIMainMenu>());
    // Checked apart from IsShown, since the canvas has an active flag of its own.
    EXPECT_FALSE(PageOf<UIMainMenu>()->canvas->IsActiveSelf()) << "the menu's canvas would hide the board";
    Tap("TutorialSkipButton");
    harness->Seconds(2.0);
    // Skipping leads straight into a level, so the menu must not come up in between and stay over
    // the board.
    EXPECT_FALSE(PageOf<UIMainMenu>()->canvas->IsActiveSelf()) << "the first real level follows";
}

TEST_F(TutorialFlowTest, TheShowTutorialSettingOffGoesStraightToTheMenu) {
    GameHarness::Options options = TutorialOptions();
    // Settings are passed as name and text pairs and must be in place before Boot.
    options.settings.emplace_back("showTutorial", "false");
    Boot(options);
    harness->Seconds(2.6);
    EXPECT_TRUE(IsShown<UIMainMenu>());
    EXPECT_FALSE(Tutorial()->IsActive());
    // Turned off is not the same as finished: the lesson neither runs nor counts as done.
    EXPECT_FALSE(Tutorial()->IsFinished());
}

}  // namespace
}  // namespace simmer
