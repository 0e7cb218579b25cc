// The puzzle played through the whole game loop: real presses on screen, the dock's animations
// and the level ends, checked frame by frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "harness/GameHarness.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "puzzle/board/LevelRepresentation.h"
#include "puzzle/dock/DockBehavior.h"
#include "puzzle/dock/SlotBehavior.h"
#include "puzzle/dock/SlotCase.h"
#include "puzzle/effects/TileEffectDifficulty.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/RaycastController.h"
#include "puzzle/powerups/PUUIController.h"
#include "puzzle/powerups/PUUIPurchasePanel.h"
#include "puzzle/powerups/PowerUpsModule.h"
#include "puzzle/tiles/TileBehavior.h"
#include "puzzle/view/AutoplayBot.h"
#include "puzzle/view/PuzzleGame.h"
#include "utilities/Random.h"

namespace simmer {
namespace {

// Boots the puzzle with a chosen seed, presses the screen at pixel positions and steps the loop
// frame by frame, so a failing play can be repeated from its seed. The helpers below turn tiles
// into screen points and presses, and BoardWatcher checks after a frame that no tile was lost,
// doubled or wrongly cleared. Random plays use the watcher, while the bot plays whole levels to
// reach completions and rewards. Presses are injected first and take effect when frames run, so
// each test advances the harness before it looks at the result.
GameHarness::Options PuzzleOptions(std::uint64_t seed = 1) {
    GameHarness::Options options;
    options.seed = seed;
    options.game = [] { return MakePuzzleGame(); };
    // These plays start one frame after the load.
    options.settings = {{"spawnAnimation", "Instant"}};
    return options;
}

// Call this after Boot(). The reference points into the app that the harness runs, so it must not
// outlive the harness.
PuzzleGame& GameOf(GameHarness& harness) {
    auto* game = dynamic_cast<PuzzleGame*>(harness.App().Game());
    EXPECT_NE(game, nullptr);
    return *game;
}

// Tiles come in slot order with empty slots left out, so the size counts docked tiles, not slots.
std::vector<TileBehavior*> DockTiles(const DockBehavior& dock) {
    std::vector<TileBehavior*> tiles;
    for (const SlotBehavior* slot : dock.Slots()) {
        if (slot->IsOccupied()) {
            tiles.push_back(dynamic_cast<TileBehavior*>(slot->GetSlotCase()->Behavior));
        }
    }
    return tiles;
}

// Down and up land on the same point with no frame between them, which makes a tap and not a drag.
// Several calls before one Frames(1) put several taps into the same frame.
void Press(GameHarness& harness, Vec2 pixels) {
    harness.App().InjectPointer({0, PointerPhase::Down, pixels});
    harness.App().InjectPointer({0, PointerPhase::Up, pixels});
}

// The position is taken at the moment of the call, so a tile that is moving needs a fresh call for
// each press.
Vec2 ScreenOf(GameHarness& harness, const TileBehavior& tile) {
    return harness.App().WorldCamera().WorldToScreen(tile.GetTransform().Position().XY());
}

// Watches one level at a time: where every generated tile is, and how often the level ended.
class BoardWatcher {
public:
    // The level on screen started before these subscriptions existed, so Begin() is called once by
    // hand to record it. Without that call the first level's tiles would all count as ones the
    // level never generated.
    explicit BoardWatcher(LevelController& controller) : _controller(controller) {
        _bag += LevelController::OnLevelStart.Subscribe([this](int) { Begin(); });
        // A completion is also an end, so a level that both completed and failed would bring ends
        // to 2.
        _bag += LevelController::OnLevelComplete.Subscribe([this](int) { ++ends, ++completed; });
        _bag += LevelController::OnLevelFail.Subscribe([this](int) { ++ends; });
        Begin();
    }

    // Empty when every rule holds; otherwise what broke.
    std::string Check() const {
        const LevelRepresentation* board = _controller.GetLevelRepresentation();
        const DockBehavior& dock = *_controller.Dock();
        if (board == nullptr) {
            return "";
        }
        // Begin() sets ends back to 0 at each level start, so this counts the ends of one level
        // only.
        if (ends > 1) {
            return "the level ended more than once";
        }
        // Counts how often each tile is found on the board, in the dock or flying back. One is
        // right for a tile in play and zero for a cleared one.
        std::map<const TileBehavior*, int> places;
        for (IBoardTile* t : board->Tiles()) {
            auto* tile = dynamic_cast<TileBehavior*>(t);
            ++places[tile];
            // The lookup by position must lead back to the same tile, which catches a stale cell
            // or a tile whose position was not updated.
            if (board->GetTile(tile->GetElementPosition()) != t) {
                return "the grid does not hold board tile " + tile->GetElementPosition().ToString();
            }
            if (tile->IsSubmitted()) {
                return "a submitted tile is on the board";
            }
        }
        // The loop above only proves that listed tiles are in the grid. Counting filled cells
        // proves the reverse: with 30 listed tiles and 31 filled cells every lookup passes, yet
        // one cell has no tile in the list.
        int occupied = 0;
        for (std::int32_t l = 0; l < board->Layers().Count(); ++l) {
            const LayerGrid& grid = board->Layers()[l];
            for (std::int32_t x = 0; x < grid.Width(); ++x) {
                for (std::int32_t y = 0; y < grid.Height(); ++y) {
                    occupied += grid(x, y).State() ? 1 : 0;
                }
            }
        }
        if (occupied != static_cast<int>(board->Tiles().size())) {
            return "the grid and the tile list disagree";
        }
        for (TileBehavior* tile : DockTiles(dock)) {
            ++places[tile];
        }
        // Tiles on their way back from the dock belong to neither the board nor the dock, so
        // without this step they would look cleared.
        for (TileBehavior* tile : _controller.ReturningTiles()) {
            ++places[tile];
        }
        std::map<const TileData*, int> cleared;
        // Goes through the tiles recorded at level start, not those found now, since a lost tile
        // shows up only by its absence.
        for (const TileBehavior* tile : _generated) {
            const int n = places.count(tile) != 0 ? places.at(tile) : 0;
            if (n > 1) {
                return "a tile is in two places";
            }
            if (n == 0) {
                // A tile found nowhere counts as cleared, and a cleared tile must already be
                // inactive.
                if (tile->GetGameObject().ActiveSelf()) {
                    return "an active tile is neither on the board, in the dock nor flying back";
                }
                ++cleared[tile->GetTileData()];
            }
        }
        // Several matches of one kind add up, so 3 or 6 cleared tiles pass while 4 or 5 fail.
        for (const auto& [kind, count] : cleared) {
            if (count % 3 != 0) {
                return "tiles were cleared other than three of a kind";
            }
        }
        // The loop over recorded tiles cannot see a stranger, but the totals can. With 30
        // generated and 6 cleared, exactly 24 different tiles may be found, and a 25th was never
        // recorded.
        if (places.size() != _generated.size() - Sum(cleared)) {
            return "a tile appeared that the level never generated";
        }
        // Gaps are allowed while the dock is still moving tiles, so packing is checked only at
        // rest. Once an empty slot is seen, an occupied one after it is an error: full, full,
        // empty passes, but full, empty, full does not.
        if (!dock.IsBusy()) {
            bool gap = false;
            for (const SlotBehavior* slot : dock.Slots()) {
                if (!slot->IsOccupied()) {
                    gap = true;
                } else if (gap) {
                    return "the resting dock is not packed to the left";
                }
            }
        }
        return "";
    }

    int ends = 0;
    int completed = 0;
    // Includes the level already running when the watcher is made, so 2 means that one further
    // level has started.
    int levels = 0;

private:
    LevelController& _controller;
    // Check() reads these tiles even after they are cleared, so they must stay alive until the
    // next level start replaces the set.
    std::set<const TileBehavior*> _generated;
    // As the last member this is destroyed first, before the set that the handlers write to.
    SubscriptionBag _bag;

    // Runs at each level start, when the board still holds every tile, so the copy is the full
    // list that later checks compare against.
    void Begin() {
        ends = 0;
        ++levels;
        _generated.clear();
        for (TileBehavior* tile : _controller.BoardTiles()) {
            _generated.insert(tile);
        }
    }
    // Adds up the cleared tiles of all kinds.
    static std::size_t Sum(const std::map<const TileData*, int>& m) {
        std::size_t s = 0;
        for (const auto& [k, v] : m) {
            s += static_cast<std::size_t>(v);
        }
        return s;
    }
};

TEST(BoardPlayTest, OpensOnThePlayersLevelPlayableOneFrameLaterWithCoveredTilesDimmed) {
    GameHarness harness(PuzzleOptions());
    ASSERT_TRUE(harness.Boot()) << harness.LastError();
    LevelController& controller = *GameOf(harness).Controller();
    EXPECT_EQ(controller.Displayed(), 0);
    EXPECT_FALSE(controller.IsLevelLoaded());

    // A press during the spawn does nothing.
    TileBehavior* top = controller.GetClickableTiles().front();
    // The press is injected before the first frame after boot, so it arrives while the level is
    // not yet loaded. That same frame finishes the load, and the tile must still be on the board.
    Press(harness, ScreenOf(harness, *top));
    harness.Frames(1);
    EXPECT_FALSE(top->IsSubmitted());
    EXPECT_TRUE(controller.IsLevelLoaded());

    // Leaves time for the tint to reach its final value before the colour is compared.
    harness.Frames(20);
    int covered = 0;
    for (TileBehavior* tile : controller.BoardTiles()) {
        const bool open = controller.GetLevelRepresentation()->IsTileUnconcealed(tile->GetElementPosition());
        EXPECT_EQ(tile->IsClickable(), open);
        // The red channel is enough to tell the two states apart: full for an open tile, 0.7 for a
        // covered one.
        EXPECT_FLOAT_EQ(tile->IconSpriteRenderer()->GetColor().r, open ? 1.0f : 0.7f);
        covered += open ? 0 : 1;
    }
    // Without a covered tile on the board the loop would never have tested the dimmed case.
    EXPECT_GT(covered, 0);
}

TEST(BoardPlayTest, RefusedTapsChangeNothing) {
    GameHarness harness(PuzzleOptions());
    ASSERT_TRUE(harness.Boot()) << harness.LastError();
    LevelController& controller = *GameOf(harness).Controller();
    harness.Frames(2);
    const std::size_t before = controller.BoardTiles().size();

    TileBehavior* covered = nullptr;
    for (TileBehavior* tile : controller.BoardTiles()) {
        if (!tile->IsClickable()) {
            covered = tile;
        }
    }
    ASSERT_NE(covered, nullptr);
    std::string error;
    // True means only that the tile was found and tapped. The refusal is the game's own, and shows
    // in the unchanged board and empty dock below.
    ASSERT_TRUE(harness.TapTile(covered->GetElementPosition().x, covered->GetElementPosition().y, covered->LayerID()));
    // Between tiles (far left of the board), on the empty dock, and many presses in one frame.
    Press(harness, harness.App().ReferenceToPixels({20.0f, 900.0f}));
    Press(harness, harness.App().ReferenceToPixels({540.0f, 1650.0f}));
    harness.Frames(1);
    EXPECT_EQ(controller.BoardTiles().size(), before);
    EXPECT_TRUE(controller.Dock()->IsEmpty());
    // No tile exists at this cell, so here the tap itself reports failure.
    EXPECT_FALSE(harness.TapTile(99, 99, 0));
}

TEST(BoardPlayTest, RandomTappingKeepsEveryTileAccountedFor) {
    for (std::uint64_t seed : {1u, 7u, 23u}) {
        GameHarness harness(PuzzleOptions(seed));
        ASSERT_TRUE(harness.Boot()) << harness.LastError();
        LevelController& controller = *GameOf(harness).Controller();
        BoardWatcher watcher(controller);
        // The presses have their own generator, derived from the seed, so a seed fixes them as
        // well as the board.
        Random random(seed * 977);
        for (int frame = 0; frame < 1500; ++frame) {
            // The upper bound is exclusive, so about six frames in ten carry one to three presses
            // and the rest let animations run on undisturbed.
            const int presses = random.Range(0, 10) < 6 ? random.Range(1, 4) : 0;
            for (int p = 0; p < presses; ++p) {
                const std::vector<TileBehavior*> board = controller.BoardTiles();
                // About three presses in four aim at a tile, which may be covered. The others land
                // anywhere on the 1080 by 1920 reference screen, as do all presses once the board
                // is empty.
                if (!board.empty() && random.Range(0, 4) != 0) {
                    Press(harness,
                          ScreenOf(harness,
                                   *board[static_cast<std::size_t>(random.Range(0, static_cast<int>(board.size())))]));
                } else {
                    Press(harness,
                          harness.App().ReferenceToPixels({random.Range(0.0f, 1080.0f), random.Range(0.0f, 1920.0f)}));
                }
            }
            harness.Frames(1);
            // Checking after each frame catches a fault that a later frame would hide, and the
            // message gives the seed and frame to repeat it.
            const std::string broken = watcher.Check();
            ASSERT_EQ(broken, "") << "seed " << seed << ", frame " << frame;
        }
        // Guards against a play that passes only because nothing happened: the watcher starts at
        // 1, so at least one more level must have begun.
        EXPECT_GE(watcher.levels, 2) << "random play should end a level or more, seed " << seed;
    }
}

TEST(BoardPlayTest, RandomPlayWithManyEffectsAndPowerUpPressesKeepsEveryTileAccountedFor) {
    const char* buttons[] = {"HintButton", "UndoButton", "ShuffleButton", "ExtraSlotButton"};
    for (std::uint64_t seed : {3u, 11u}) {
        GameHarness harness(PuzzleOptions(seed));
        ASSERT_TRUE(harness.Boot()) << harness.LastError();
        PuzzleGame& game = GameOf(harness);
        LevelController& controller = *game.Controller();
        PuController& powerUps = game.PowerUps()->Controller();
        TileEffectDifficulty& difficulty = game.PowerUps()->Difficulty();
        TileEffectDifficultylTypes all;
        // All six stages get the same mix, so effects appear whichever stage the difficulty picks.
        for (auto* list : {&all.stage_0, &all.stage_1, &all.stage_2, &all.stage_3, &all.stage_4, &all.stage_5}) {
            *list = {TileEffectType::Unknown, TileEffectType::Crate, TileEffectType::Ice, TileEffectType::Link};
        }
        difficulty.settings.data = {all};
        difficulty.RefreshData(60.0f, 0.0f, 1, 0);
        // A stock of 50 and no level requirement let the random presses use the power-ups from the
        // first level on.
        for (const auto& settings : powerUps.Database().powerUps) {
            powerUps.SetPowerUpAmount(settings->type, 50);
            settings->requiredLevel = 0;
        }
        // The level loaded at boot was made before these settings, so it is loaded again to get a
        // board with effects. The watcher comes after this, so it records the new tiles.
        controller.LoadLevel(controller.Displayed());
        BoardWatcher watcher(controller);
        Random random(seed * 131);
        int effects = 0;
        for (int frame = 0; frame < 1500; ++frame) {
            // Sampling each 20th frame counts a long-lived effect many times, so the total only
            // shows that effects were present, not how many.
            if (frame % 20 == 0) {
                for (TileBehavior* tile : controller.BoardTiles()) {
                    effects += tile->Effect() != nullptr ? 1 : 0;
                }
            }
            const int presses = random.Range(0, 10) < 6 ? random.Range(1, 4) : 0;
            for (int p = 0; p < presses; ++p) {
                const std::vector<TileBehavior*> board = controller.BoardTiles();
                // Of the ten values, 0 presses a power-up button, 1 to 7 aim at a tile, and 8 and
                // 9 hit a random point. On an empty board 1 to 7 also become random points.
                const int roll = random.Range(0, 10);
                if (roll == 0) {
                    // Several presses of one button in a frame are refused while it is busy.
                    harness.TapUI(buttons[random.Range(0, 4)]);
                } else if (!board.empty() && roll < 8) {
                    Press(harness,
                          ScreenOf(harness,
                                   *board[static_cast<std::size_t>(random.Range(0, static_cast<int>(board.size())))]));
                } else {
                    Press(harness,
                          harness.App().ReferenceToPixels({random.Range(0.0f, 1080.0f), random.Range(0.0f, 1920.0f)}));
                }
            }
            harness.Frames(1);
            const std::string broken = watcher.Check();
            ASSERT_EQ(broken, "") << "seed " << seed << ", frame " << frame;
            for (const auto& settings : powerUps.Database().powerUps) {
                // Several presses in one frame must not spend more than is held, so the amounts
                // are checked after each frame.
                ASSERT_GE(settings->Amount(), 0);
            }
            // The purchase panel would stop the board; close it when a press opened it.
            if (game.PowerUps()->Bar()->Shop().IsOpened()) {
                game.PowerUps()->Bar()->Shop().ClosePurchasePUPanel();
            }
        }
        EXPECT_GT(effects, 0) << "the boards carried effects, seed " << seed;
        EXPECT_GE(watcher.levels, 2) << "random play should end a level or more, seed " << seed;
    }
}

TEST(BoardPlayTest, TheBotCompletesLevelsThroughRealTaps) {
    GameHarness harness(PuzzleOptions(1));
    ASSERT_TRUE(harness.Boot()) << harness.LastError();
    PuzzleGame& game = GameOf(harness);
    // The bot reports by writing text lines, and the temporary file lets the test read them back.
    // It is removed when closed.
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    AutoplayBot bot(harness.App(), *game.Controller(), 3, out);
    // The limit turns a bot that gets stuck into a failed assertion instead of an endless loop.
    for (int frame = 0; frame < 20000 && !bot.Finished(); ++frame) {
        harness.Frames(1);
        bot.Step();
    }
    ASSERT_TRUE(bot.Finished());
    // The file position is at the end after the bot's writing, so without this the loop would read
    // nothing.
    std::rewind(out);
    char line[128];
    int completedLines = 0;
    for (int n = 1; std::fgets(line, sizeof line, out) != nullptr; ++n) {
        int level = 0, taps = 0;
        // The result is 2 only when both numbers were read, so other lines the bot writes are
        // passed over.
        if (std::sscanf(line, "level %d: completed in %d taps", &level, &taps) == 2) {
            ++completedLines;
            EXPECT_GT(taps, 0);
        }
    }
    std::fclose(out);
    EXPECT_EQ(completedLines, 3);
    // Levels count from 0, so completing 0, 1 and 2 moves the furthest level reached to 3.
    EXPECT_EQ(game.Controller()->MaxReached(), 3);
    EXPECT_TRUE(harness.App().QuitRequested());
}

TEST(BoardPlayTest, RewardIsTheLevelsCoinsFirstTimeAndAQuarterOnReplay) {
    GameHarness harness(PuzzleOptions(3));
    ASSERT_TRUE(harness.Boot()) << harness.LastError();
    PuzzleGame& game = GameOf(harness);
    LevelController& controller = *game.Controller();
    int completions = 0;
    SubscriptionBag bag;
    bag += LevelController::OnLevelComplete.Subscribe([&](int) { ++completions; });
    // Plays the level on the board until it is completed.
    auto play = [&] {
        // Success is measured against the count before the play, so the lambda can be used again
        // for the replay.
        const int before = completions;
        std::FILE* sink = std::tmpfile();
        // The target of 1000 levels keeps the bot from finishing by itself. The loop stops at the
        // first completion, before the next level comes in, so the reward can still be read.
        AutoplayBot bot(harness.App(), controller, 1000, sink);
        for (int frame = 0; frame < 8000 && completions == before; ++frame) {
            harness.Frames(1);
            bot.Step();
        }
        std::fclose(sink);
        return completions == before + 1;
    };
    ASSERT_TRUE(play());
    // Fixes the base for both rewards: 20 coins the first time, and 20 / 4 = 5 on the replay.
    ASSERT_EQ(controller.Level()->coinsReward, 20);
    EXPECT_TRUE(controller.FirstTimeCompletedLevel());
    EXPECT_EQ(controller.CurrentReward(), 20);
    EXPECT_EQ(controller.MaxReached(), 1);

    harness.Seconds(1.2);  // the next level comes in; the player goes back to the first
    EXPECT_EQ(controller.Displayed(), 1);
    controller.LoadLevel(0);
    harness.Frames(2);
    ASSERT_TRUE(play());
    EXPECT_FALSE(controller.FirstTimeCompletedLevel());
    EXPECT_EQ(controller.CurrentReward(), 5);
    // Replaying level 0 must not raise or lower the progress made by its first completion.
    EXPECT_EQ(controller.MaxReached(), 1);
}

TEST(BoardPlayTest, ReturnTilesFliesWhatTheDockHoldsBackToTheirCells) {
    GameHarness harness(PuzzleOptions(5));
    ASSERT_TRUE(harness.Boot()) << harness.LastError();
    LevelController& controller = *GameOf(harness).Controller();
    harness.Frames(2);
    std::vector<TileBehavior*> picked;
    for (TileBehavior* tile : controller.GetClickableTiles()) {
        // Takes the first open tile and the next one of another kind, so the dock holds two tiles
        // that do not match each other.
        if (picked.size() < 2 && (picked.empty() || !tile->IsSameType(picked[0]))) {
            picked.push_back(tile);
        }
    }
    ASSERT_EQ(picked.size(), 2u);
    for (TileBehavior* tile : picked) {
        Press(harness, ScreenOf(harness, *tile));
        harness.Frames(1);
    }
    // Lets both tiles finish their flight into the dock before they are counted.
    harness.Seconds(0.5);
    ASSERT_EQ(DockTiles(*controller.Dock()).size(), 2u);

    int calls = 0;
    // Three are asked for but only two are held, so two come back, and the callback runs once for
    // each returned tile.
    EXPECT_TRUE(controller.ReturnTiles(3, [&] { ++calls; }));
    harness.Seconds(0.6);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(controller.Dock()->IsEmpty());
    for (TileBehavior* tile : picked) {
        EXPECT_FALSE(tile->IsSubmitted());
        EXPECT_EQ(controller.GetTile(tile->GetElementPosition()), tile);
        // A returned tile must get back the drawing order of its cell. At x 4, y 2 on layer 0 that
        // is 4 - 2 - 100 = -98, and the same cell on layer 1 gives -198.
        EXPECT_EQ(tile->SortingOrder(),
                  tile->GetElementPosition().x - tile->GetElementPosition().y - 100 * (tile->LayerID() + 1));
    }
    calls = 0;
    // With an empty dock the call returns false but still runs the callback once, so code that
    // waits for it can go on.
    EXPECT_FALSE(controller.ReturnTiles(3, [&] { ++calls; }));
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace simmer
