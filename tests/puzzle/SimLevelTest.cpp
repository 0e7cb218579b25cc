// The logic-only model against the board model it stands in for, and its dock, power-up and
// effect rules on small fixtures.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "PuzzleTestSupport.h"
#include "platform/storage/AssetFolder.h"
#include "puzzle/board/IBoardTile.h"
#include "puzzle/board/LevelRepresentation.h"
#include "puzzle/board/ModelBoardScene.h"
#include "puzzle/data/LevelAssetLoader.h"
#include "puzzle/data/TileData.h"
#include "puzzle/sim/SimBots.h"
#include "puzzle/sim/SimLevel.h"
#include "puzzle/sim/SimRunner.h"

namespace simmer {
namespace {

LevelDatabase ShippedCatalogue() {
    LevelDatabase db;
    std::string error;
    const AssetFolder assets{SIMMER_SOURCE_ASSETS_DIR};
    std::vector<std::string> problems;
    EXPECT_TRUE(LevelAssetLoader::LoadCatalogue(assets, LevelAssetLoader::CataloguePath, db, error, &problems))
        << error << (problems.empty() ? "" : problems.front());
    db.Initialise();
    return db;
}

// Same seed, same level: the model deals exactly the board the board model generates, effect
// rolls included, and both agree on what is covered as tiles leave.
TEST(SimLevel, DealsTheBoardModelsBoardAndCoveringStates) {
    const LevelDatabase db = ShippedCatalogue();
    EffectRollSettings effects;
    effects.effectStartsFrom = 0;
    effects.effectsPercent = 0.3f;
    effects.types = {TileEffectType::Unknown, TileEffectType::Crate, TileEffectType::Ice};
    effects.levelGap = 1;
    for (int index = 0; index < db.AmountOfLevels(); index += 3) {
        const LevelData& data = db.levels[static_cast<std::size_t>(index)];
        const SimLayout layout(data);
        for (std::uint64_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(::testing::Message() << data.assetName << " seed " << seed);
            test::ServicesScope services(seed);
            ModelBoardScene scene;
            LevelRepresentation board(data, scene);
            board.SpawnObjects(db.AvailableForLevel(index), effects);

            Random random(seed);
            SimLevel sim(layout);
            DealCatalogueLevel(sim, db, index, effects, random);

            ASSERT_EQ(sim.Tiles().size(), board.tiles.size());
            for (std::size_t i = 0; i < board.tiles.size(); ++i) {
                const auto* tile = static_cast<const ModelTile*>(board.tiles[i]);
                const SimTile& s = sim.Tile(static_cast<int>(i));
                ASSERT_EQ(layout.Position(s.cell), tile->elementPosition);
                ASSERT_EQ(s.kind, tile->tileData->Index());
                ASSERT_EQ(s.effect, tile->effect);
            }
            // Take tiles away in a seeded order and compare the covering rule on what is left.
            Random order(seed + 100);
            while (!board.tiles.empty()) {
                std::vector<std::pair<int, int>> left;
                for (IBoardTile* t : board.tiles) {
                    left.emplace_back(layout.CellAt(t->GetElementPosition()), t->GetTileData()->Index());
                }
                SimLevel rest(layout);
                rest.Place(left);
                for (std::size_t i = 0; i < board.tiles.size(); ++i) {
                    ASSERT_EQ(board.IsTileUnconcealed(board.tiles[i]->GetElementPosition()),
                              rest.IsUncovered(static_cast<int>(i)));
                }
                const int n = static_cast<int>(board.tiles.size());
                for (int k = 0; k < 1 + n / 8 && !board.tiles.empty(); ++k) {
                    board.RemoveObject(
                        *board.tiles[static_cast<std::size_t>(order.Range(0, static_cast<int>(board.tiles.size())))]);
                }
            }
        }
    }
}

// One layer of free tiles over a second layer: every top tile can be tapped at once.
class SimDockTest : public ::testing::Test {
protected:
    SimDockTest()
        : data(test::MakeLevel({{"XXXXXXXXX", "XXXXXXXXX"}, {"XXXXXXXXXX", "XXXXXXXXXX", "XXXXXXXXXX"}})),
          layout(data),
          level(layout) {}

    // Top-layer tiles of the given kinds ('A' = 0), then the lower layer filled with kind 25.
    void Deal(const std::string& top) {
        std::vector<std::pair<int, int>> cells;
        for (std::size_t i = 0; i < top.size(); ++i) {
            cells.emplace_back(static_cast<int>(i), top[i] - 'A');
        }
        for (int c = 18; c < layout.CellCount(); ++c) {
            cells.emplace_back(c, 25);
        }
        level.Place(cells);
    }
    std::string DockText() const {
        std::string s;
        for (const std::int16_t d : level.Dock()) {
            s += static_cast<char>('A' + level.Tile(d).kind);
        }
        return s;
    }
    void TapAll(const std::string& taps) {
        for (std::size_t i = 0; i < taps.size(); ++i) {
            ASSERT_TRUE(level.Tap(taps[i] - '0')) << "tap " << i;
        }
    }

    LevelData data;
    SimLayout layout;
    SimLevel level;
    Random random{3};
};

TEST_F(SimDockTest, InsertsBehindItsKindAndClearsThreeAlike) {
    struct Case {
        const char* top;
        const char* taps;  // tile indices
        const char* dock;
        SimOutcome outcome;
    };
    const Case cases[] = {
        {"ABCA", "0123", "AABC", SimOutcome::Playing},       {"AABA", "0123", "B", SimOutcome::Playing},
        {"ABCDEFG", "0123456", "ABCDEFG", SimOutcome::Lost}, {"ABCDFFF", "0123456", "ABCD", SimOutcome::Playing},
        {"ABCDEAA", "0123456", "BCDE", SimOutcome::Playing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        Deal(c.top);
        TapAll(c.taps);
        EXPECT_EQ(DockText(), c.dock);
        EXPECT_EQ(level.Outcome(), c.outcome);
    }
    // A full dock refuses the next tap.
    Deal("ABCDEFGH");
    TapAll("0123456");
    EXPECT_FALSE(level.Tap(7));
}

TEST_F(SimDockTest, TheLastMatchThatEmptiesBoardAndDockWins) {
    const LevelData small = test::MakeLevel({{"XX", "X."}, {"XXX", "XXX"}});
    const SimLayout smallLayout(small);
    SimLevel game(smallLayout);
    // Top (0,0) (1,0) (0,1); bottom six. Kinds: three A on top, then B B B C C C below.
    game.Place({{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {7, 2}, {8, 2}});
    int taps = 0;
    while (game.Outcome() == SimOutcome::Playing && taps < 20) {
        ASSERT_TRUE(game.Tap(GreedyChoice(game)));
        ++taps;
    }
    EXPECT_EQ(game.Outcome(), SimOutcome::Won);
    EXPECT_EQ(taps, 9);
}

TEST_F(SimDockTest, HintPullsTheMissingTilesOfTheLargestKindEvenCovered) {
    Deal("AABCDEF");
    TapAll("012");  // dock A A B
    ASSERT_EQ(DockText(), "AAB");
    // The third A lies on the lower layer at (5, 2), under the C at (4, 1).
    level.Place({{0, 0}, {1, 0}, {2, 1}, {4, 2}, {23, 0}});
    TapAll("012");
    ASSERT_FALSE(level.IsUncovered(4));
    EXPECT_TRUE(level.UsePowerUp(SimPowerUp::Hint, random));
    EXPECT_EQ(DockText(), "B");

    // Empty dock: three of one kind. Six different kinds held need two more of one, with one free
    // slot: refused.
    Deal("AAABBBCCC");
    const std::size_t onBoard = level.BoardOrder().size();
    EXPECT_TRUE(level.UsePowerUp(SimPowerUp::Hint, random));
    EXPECT_EQ(DockText(), "");
    EXPECT_EQ(level.BoardOrder().size(), onBoard - 3);
    Deal("ABCDEFGH");
    TapAll("012345");
    EXPECT_FALSE(level.UsePowerUp(SimPowerUp::Hint, random));
    EXPECT_EQ(DockText(), "ABCDEF");
}

TEST_F(SimDockTest, UndoShuffleAndExtraSlot) {
    Deal("ABAC");
    TapAll("012");  // dock A A B: B came second, the second A last
    ASSERT_EQ(DockText(), "AAB");
    EXPECT_TRUE(level.UsePowerUp(SimPowerUp::Undo, random));
    EXPECT_EQ(DockText(), "AA");
    EXPECT_TRUE(level.Tile(1).onBoard);
    EXPECT_EQ(level.TileAt(1), 1);
    EXPECT_EQ(level.BoardOrder().back(), 1);  // back on the board at the end of its order

    Deal("ABCD");
    EXPECT_FALSE(level.UsePowerUp(SimPowerUp::Undo, random));
    const std::vector<std::int16_t> before = level.BoardOrder();
    EXPECT_TRUE(level.UsePowerUp(SimPowerUp::Shuffle, random));
    EXPECT_EQ(level.BoardOrder(), before);  // same tiles, same order, new places
    std::map<int, int> cells;
    bool moved = false;
    for (const std::int16_t t : level.BoardOrder()) {
        ++cells[level.Tile(t).cell];
        moved = moved || level.Tile(t).cell != t;
        EXPECT_EQ(level.TileAt(level.Tile(t).cell), t);
    }
    EXPECT_EQ(cells.size(), level.BoardOrder().size());
    EXPECT_TRUE(moved);

    Deal("ABCDEFGH");
    EXPECT_TRUE(level.UsePowerUp(SimPowerUp::ExtraSlot, random));
    EXPECT_FALSE(level.UsePowerUp(SimPowerUp::ExtraSlot, random));
    TapAll("0123456");
    EXPECT_EQ(level.Outcome(), SimOutcome::Playing);
    TapAll("7");
    EXPECT_EQ(level.Outcome(), SimOutcome::Lost);
}

TEST_F(SimDockTest, CratesIceAndLinks) {
    // An uncovered crate breaks at the next pick anywhere; ice takes three picks while uncovered.
    Deal("ABCDE");
    level.LayEffect(0, TileEffectType::Crate, random);
    level.LayEffect(1, TileEffectType::Ice, random);
    EXPECT_FALSE(level.CanTap(0));
    TapAll("2");
    EXPECT_TRUE(level.CanTap(0));
    EXPECT_FALSE(level.CanTap(1));
    TapAll("3");
    EXPECT_FALSE(level.CanTap(1));
    TapAll("4");
    EXPECT_TRUE(level.CanTap(1));

    // A covered crate holds while three or more tiles are open.
    Deal("ABCDE");
    level.LayEffect(layout.CellCount() - 1, TileEffectType::Crate, random);
    TapAll("0");
    EXPECT_EQ(level.Tile(layout.CellCount() - 1).effect, TileEffectType::Crate);

    // Tapping one linked tile when the dock holds two of the partner's kind takes the partner first.
    Deal("BCBAA");
    level.LayEffect(0, TileEffectType::Link, random);
    const int partner = level.Tile(0).partner;
    ASSERT_EQ(partner, 1);  // its only neighbour in the top row that holds a tile... (1, 0)
    TapAll("2");
    EXPECT_EQ(DockText(), "B");
}

TEST_F(SimDockTest, WhenNoOpenTileCanBeTakenTheIceGivesWay) {
    // Two plain A, and beside them an iced A and three iced B, with nothing underneath.
    level.Place({{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}});
    for (int t = 2; t < 6; ++t) {
        level.LayEffect(t, TileEffectType::Ice, random);
    }
    EXPECT_FALSE(level.IsLevelCompletable()) << "only two of the open tiles can be taken";
    TapAll("01");
    for (int t = 2; t < 6; ++t) {
        EXPECT_TRUE(level.CanTap(t)) << "tile " << t;
    }
    TapAll("2345");
    EXPECT_EQ(level.Outcome(), SimOutcome::Won);
}

// The per-tile count of tiles a pick would uncover is kept as tiles leave, return and move; it
// must match a count from the covering rule after every kind of change.
TEST(SimLevel, WouldUncoverFollowsPicksUndoAndShuffle) {
    const LevelDatabase db = ShippedCatalogue();
    const int index = db.AmountOfLevels() - 1;
    const SimLayout layout(db.levels[static_cast<std::size_t>(index)]);
    SimLevel level(layout);
    auto counted = [&](int tile) {
        const int cell = level.Tile(tile).cell;
        int opened = 0;
        for (const int* d = layout.CoversBegin(cell); d != layout.CoversEnd(cell); ++d) {
            int above = 0;
            for (const int* a = layout.CoveredByBegin(*d); a != layout.CoveredByEnd(*d); ++a) {
                above += level.TileAt(*a) >= 0 ? 1 : 0;
            }
            opened += level.TileAt(*d) >= 0 && above == 1 ? 1 : 0;
        }
        return opened;
    };
    int checked = 0;
    for (int run = 0; run < 6; ++run) {
        Random random(RunSeed(5, run));
        DealCatalogueLevel(level, db, index, {}, random);
        Random choice(run + 1);
        while (level.Outcome() == SimOutcome::Playing) {
            const int roll = choice.Range(0, 10);
            if (roll == 0) {
                level.UsePowerUp(SimPowerUp::Undo, random);
            } else if (roll == 1) {
                level.UsePowerUp(SimPowerUp::Shuffle, random);
            } else if (GreedyChoice(level) < 0 || !level.Tap(GreedyChoice(level))) {
                break;
            }
            for (const std::int16_t tile : level.BoardOrder()) {
                ASSERT_EQ(level.WouldUncover(tile), counted(tile)) << "run " << run << ", tile " << tile;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 1000);
}

// The same seed plays the same game; the search bot wins clearly more of a hard level.
TEST(SimBots, DeterministicAndSearchBeatsGreedyOnAHardLevel) {
    const LevelDatabase db = ShippedCatalogue();
    const int hard = db.AmountOfLevels() - 1;
    SimPlayOptions greedy;
    SimPlayOptions search;
    search.bot = SimBotKind::Search;
    const SimRunStats g1 = RunLevel(db, hard, greedy, 30, 11);
    const SimRunStats g2 = RunLevel(db, hard, greedy, 30, 11);
    EXPECT_EQ(g1.wins, g2.wins);
    EXPECT_EQ(g1.taps, g2.taps);
    const SimRunStats s = RunLevel(db, hard, search, 30, 11);
    EXPECT_EQ(s.wins, RunLevel(db, hard, search, 30, 11).wins);
    EXPECT_GE(s.WinRate(), g1.WinRate() + 0.2) << "greedy " << g1.WinRate() << ", search " << s.WinRate();
}

}  // namespace
}  // namespace simmer
