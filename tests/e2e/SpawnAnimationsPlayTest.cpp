// The spawn animations on the puzzle scene: their timetables, totals and a completion that comes
// exactly once and never after the level is unloaded.
#include <gtest/gtest.h>

#include "harness/GameHarness.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "puzzle/board/LevelRepresentation.h"
#include "puzzle/data/PreloadedLevelData.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/spawn/LayerSpawnAnimation.h"
#include "puzzle/spawn/OptimisedTilesSimpleScaleTweenCase.h"
#include "puzzle/spawn/ShuffleSpawnAnimation.h"
#include "puzzle/spawn/SimpleSpawnAnimation.h"
#include "puzzle/tiles/TileBehavior.h"
#include "puzzle/view/PuzzleGame.h"

namespace simmer {
namespace {

// Boots the real puzzle game and gives the tests small hand-built boards on which to play spawn
// animations themselves. The game's own spawn animation is set to Instant, so the one under test
// is not mixed with a longer one from loading. Construction can fail: booted then stays false and
// level null, so a test checks booted before it calls Load. Load replaces the current level, after
// which the tests read the board and its layer containers through level.
struct SpawnScene {
    SpawnScene() {
        GameHarness::Options options;
        options.game = [] { return MakePuzzleGame(); };
        options.settings = {{"spawnAnimation", "Instant"}};
        harness = std::make_unique<GameHarness>(options);
        booted = harness->Boot();
        if (booted) {
            level = dynamic_cast<PuzzleGame*>(harness->App().Game())->Controller();
            harness->Frames(2);
        }
    }
    // A full 3 x 2 bottom layer under a 2 x 1 top layer with one tile, or three layers.
    void Load(int layers) {
        // Both are reset so that a second Load does not append its tiles to those of the first.
        data = LevelData{};
        preloaded = PreloadedLevelData{};
        auto layer = [](int w, int h) {
            Layer l;
            l.rows.assign(static_cast<std::size_t>(h),
                          LayerRow{std::vector<CellData>(static_cast<std::size_t>(w), CellData{true, {}})});
            return l;
        };
        if (layers == 2) {
            // Layers are listed from the top down, so index 1 is the 3 x 2 bottom layer. All six
            // tiles go there, pushed column by column, two to a column.
            data.layers = {layer(2, 1), layer(3, 2)};
            for (int x = 0; x < 3; ++x) {
                for (int y = 0; y < 2; ++y) {
                    preloaded.tiles.push_back({{x, y, 1}, x, TileEffectType::None, nullptr});
                }
            }
        } else {
            // One tile per layer, each in cell 0, 0, which is enough for every layer to have
            // something to animate.
            data.layers = {layer(3, 2), layer(2, 1), layer(3, 2)};
            for (int l = 0; l < 3; ++l) {
                preloaded.tiles.push_back({{0, 0, l}, l, TileEffectType::None, nullptr});
            }
        }
        preloaded.Initialise(*level->Database());
        level->UnloadLevel();
        level->LoadCustomLevel(data, preloaded, nullptr, false);
    }

    std::unique_ptr<GameHarness> harness;
    bool booted = false;
    LevelController* level = nullptr;
    LevelData data;
    PreloadedLevelData preloaded;
};

TEST(SpawnAnimationsPlayTest, SimpleTimetableStaggersColumnsAndRevealsTheLayerAfterItsLastColumn) {
    SpawnScene s;
    ASSERT_TRUE(s.booted) << s.harness->LastError();
    s.Load(2);
    const auto times =
        OptimisedTilesSimpleScaleTweenCase::BuildTimetable(*s.level->GetLevelRepresentation(), 0.4f, 0.07f, 0.2f);
    // Two tiles per column, and column x starts at x * 0.07: 0, 0.07 and 0.14 seconds. Each tile
    // then takes 0.4 seconds.
    const float starts[] = {0.0f, 0.0f, 0.07f, 0.07f, 0.14f, 0.14f};
    ASSERT_EQ(times.startTimes.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(times.startTimes[i], starts[i], 1e-5f) << i;
        EXPECT_NEAR(times.endTimes[i], starts[i] + 0.4f, 1e-5f) << i;
    }
    // The last column starts at 0.14 and runs 0.4, which gives 0.54.
    EXPECT_NEAR(times.total, 0.54f, 1e-5f);
    // Three columns at 0.07 each give 0.21, one stagger step after the last column starts and well
    // before it ends.
    EXPECT_NEAR(times.layerRevealTimes[1], 0.21f, 1e-5f);
}

TEST(SpawnAnimationsPlayTest, EveryVariantCompletesOnceAtItsTimeAndNeverAfterClear) {
    SpawnScene s;
    ASSERT_TRUE(s.booted) << s.harness->LastError();
    s.Load(3);
    struct Case {
        const char* name;
        std::function<std::unique_ptr<LevelSpawnAnimation>()> make;
        // Bounds in seconds on the completion time, wide enough for frame rounding.
        double earliest, latest;
    };
    const Case cases[] = {
        {"layer", [] { return std::make_unique<LayerSpawnAnimation>(); }, 1.15, 1.3},  // 3 x 0.4 s
        {"simple", [] { return std::make_unique<SimpleSpawnAnimation>(); }, 0.0, 1.5},
        {"shuffle", [] { return std::make_unique<ShuffleSpawnAnimation>(); }, 0.5, 1.0},
        {"instant", [] { return std::make_unique<InstantSpawnAnimation>(); }, 0.0, 0.1},
    };
    for (const Case& c : cases) {
        std::unique_ptr<LevelSpawnAnimation> animation = c.make();
        int completions = 0;
        // Stays negative if the animation never completes, which also fails the lower bound.
        double at = -1.0;
        double t = 0.0;
        animation->Play(*s.level->GetLevelRepresentation(), [&] {
            ++completions;
            at = t;
        });
        // Read before any frame has run, so Play itself must already have moved the containers to
        // their starting offsets.
        if (std::string(c.name) == "layer") {
            // Bottom, middle and top start 5 units right, up and left of their places.
            EXPECT_EQ(s.level->LayerContainer(2)->GetTransform().LocalPosition(), (Vec3{5.0f, 0.0f, 0.0f}));
            EXPECT_EQ(s.level->LayerContainer(1)->GetTransform().LocalPosition(), (Vec3{0.0f, 5.0f, 0.0f}));
            EXPECT_EQ(s.level->LayerContainer(0)->GetTransform().LocalPosition(), (Vec3{-5.0f, 0.0f, 0.0f}));
        }
        // 150 frames are 2.5 seconds, beyond the longest upper bound of 1.5, so a second
        // completion would still be counted. The clock advances after each frame, so a completion
        // during the first frame is recorded as 0.
        for (int frame = 0; frame < 150; ++frame) {
            s.harness->Frames(1);
            t += 1.0 / 60.0;
        }
        EXPECT_EQ(completions, 1) << c.name;
        EXPECT_GE(at, c.earliest) << c.name;
        EXPECT_LE(at, c.latest) << c.name;
        // Whatever the variant, tiles must end at full scale, and clickable exactly when nothing
        // conceals them.
        for (TileBehavior* tile : s.level->BoardTiles()) {
            EXPECT_FLOAT_EQ(tile->GetTransform().LocalScale().x, 1.0f) << c.name;
            EXPECT_EQ(tile->IsClickable(),
                      s.level->GetLevelRepresentation()->IsTileUnconcealed(tile->GetElementPosition()))
                << c.name;
        }
        if (std::string(c.name) == "layer") {
            EXPECT_EQ(s.level->LayerContainer(2)->GetTransform().LocalPosition(), (Vec3{}));
        }

        // Cleared half way: no completion, ever.
        completions = 0;
        // The same object is played again after finishing, so an animation has to be reusable.
        animation->Play(*s.level->GetLevelRepresentation(), [&] { ++completions; });
        // The instant one completes a frame after the start, so it is cleared before that.
        s.harness->Frames(std::string(c.name) == "instant" ? 0 : 10);
        animation->Clear();
        // Longer than any variant's upper bound, so a completion that survived Clear would have
        // fired by now.
        s.harness->Seconds(2.0);
        EXPECT_EQ(completions, 0) << c.name;
    }
}

}  // namespace
}  // namespace simmer
