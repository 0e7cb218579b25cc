/*
 * Checks the figures derived from a level's cells, the arithmetic of board positions, and the
 * choices the level database makes for levels, tile kinds, backgrounds and difficulty. Many of
 * those choices are random, so the tests repeat the draw and check what must hold for any result:
 * membership, range, distinctness or a change from the last pick. The database tests share a
 * fixture whose AddLevels fills the catalogue, and whose service scope holds the preferences where
 * the background choice is stored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "PuzzleTestSupport.h"
#include "puzzle/data/ElementPosition.h"
#include "puzzle/data/LevelDatabase.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

using test::MakeKinds;
using test::MakeLevel;
using test::ServicesScope;

// Accepts 0 to 145 filled cells, 81 at the bottom plus 64 on top; a larger count would index past
// the top grid.
LevelData LevelWithFilled(int filled, int elementsPerLevel) {
    // Two layers 9 x 9 (bottom) and 8 x 8; fill the bottom first.
    std::vector<std::string> bottom(9, std::string(9, '.'));
    std::vector<std::string> top(8, std::string(8, '.'));
    for (int i = 0; i < filled; ++i) {
        if (i < 81) {
            // Cells fill row by row: i = 10 lands in row 1, column 1, and i = 81 is the first to
            // go to the top grid, at row 0, column 0.
            bottom[static_cast<std::size_t>(i / 9)][static_cast<std::size_t>(i % 9)] = 'X';
        } else {
            top[static_cast<std::size_t>((i - 81) / 8)][static_cast<std::size_t>((i - 81) % 8)] = 'X';
        }
    }
    LevelData level = MakeLevel({top, bottom});
    level.elementsPerLevel = elementsPerLevel;
    return level;
}

TEST(LevelData, SetsAndDifficulty) {
    struct Case {
        int filled, kinds;
        int sets;
        float difficulty;
    };
    // Sets are filled cells divided by three with the remainder dropped, so 25 gives 8. Difficulty
    // is sets per kind, rounded to tenths and never below 1: 5 sets over 8 kinds is 0.625 and
    // still reports 1.0. Halves go to the even tenth, so 1.25 becomes 1.2 but 3.75 becomes 3.8.
    const Case cases[] = {
        {25, 8, 8, 1.0f},    // 8 sets over 8 kinds
        {75, 8, 25, 3.1f},   // 3.125 -> 3.1
        {15, 8, 5, 1.0f},    // fewer sets than kinds
        {15, 4, 5, 1.2f},    // 1.25: the half goes to the even tenth
        {81, 8, 27, 3.4f},   // 3.375 -> 3.4
        {45, 4, 15, 3.8f},   // 3.75 -> 3.8
        {30, 0, 10, 10.0f},  // no kinds counts as one
    };
    for (const Case& c : cases) {
        const LevelData level = LevelWithFilled(c.filled, c.kinds);
        EXPECT_EQ(level.SetsAmount(), c.sets) << c.filled;
        EXPECT_FLOAT_EQ(level.Difficulty(), c.difficulty) << c.filled << " / " << c.kinds;
    }
}

TEST(LevelData, LayerSizesFollowParityFromTheBottom) {
    const LevelData level = MakeLevel({{"XXX", "XXX", "XXX"}, {"XX", "XX"}, {"XXX", "XXX", "XXX"}});
    EXPECT_EQ(level.EvenLayerSize(), (Int2{3, 3}));
    EXPECT_EQ(level.OddLayerSize(), (Int2{2, 2}));
    EXPECT_TRUE(level.IsEvenLayerBigger());
    // Parity counts from the bottom, which is the last index. With three layers, index 0 is two
    // steps above the bottom and therefore even.
    EXPECT_TRUE(level.IsEvenLayer(0));
    EXPECT_FALSE(level.IsEvenLayer(1));
    EXPECT_EQ(level.LayerSize(1), (Int2{2, 2}));
    // Indices outside the range give null at the layer, row and cell level, so callers can probe
    // past an edge if they check the result.
    EXPECT_EQ(level.GetLayer(3), nullptr);
    EXPECT_EQ(level.GetLayer(-1), nullptr);
    EXPECT_EQ(level.GetLayer(0)->GetRow(3), nullptr);
    EXPECT_EQ(level.GetLayer(0)->GetRow(0)->GetCell(-1), nullptr);
    EXPECT_EQ(level.GetAmountOfFilledCells(), 22);
}

TEST(ElementPosition, HashTextAndNeighbours) {
    // The values fit the pairing (x + y)(x + y + 1) / 2 + y: for (2, 3) that is 15 + 3 = 18. The
    // layer adds nothing, as (1, 0, 3) still gives 1, so stacked cells may share a hash and
    // equality has to tell them apart.
    EXPECT_EQ(ElementPosition(0, 0, 0).GetHashCode(), 0);
    EXPECT_EQ(ElementPosition(1, 0, 3).GetHashCode(), 1);
    EXPECT_EQ(ElementPosition(0, 1, 0).GetHashCode(), 2);
    EXPECT_EQ(ElementPosition(2, 3, 0).GetHashCode(), 18);
    EXPECT_EQ(ElementPosition::Empty().GetHashCode(), 0);
    EXPECT_EQ(ElementPosition(2, 3, 1).ToString(), "(x:2, y:3, layerId:1)");
    const ElementPosition p(4, 5, 2);
    // Up lowers y and bottom raises it, so rows count downwards, and a neighbour stays on the same
    // layer.
    EXPECT_EQ(p.UpNeighbourPos(), ElementPosition(4, 4, 2));
    EXPECT_EQ(p.RightNeighbourPos(), ElementPosition(5, 5, 2));
    EXPECT_EQ(p.BottomNeighbourPos(), ElementPosition(4, 6, 2));
    EXPECT_EQ(p.LeftNeighbourPos(), ElementPosition(3, 5, 2));
    EXPECT_NE(ElementPosition(1, 1, 0), ElementPosition(1, 1, 1));
}

class LevelDatabaseTest : public ::testing::Test {
protected:
    ServicesScope scope;
    LevelDatabase db;

    // Appends to db.levels, so the flagged indices match catalogue indices only while the
    // catalogue is empty beforehand. Growing the vector can also invalidate pointers to levels
    // taken earlier.
    void AddLevels(int count, std::set<int> randomized) {
        for (int i = 0; i < count; ++i) {
            LevelData level = LevelWithFilled(9, 8);
            level.useInRandomizer = randomized.contains(i);
            db.levels.push_back(level);
        }
    }
};

TEST_F(LevelDatabaseTest, GetRandomMapsAuthoredLevelsThenDrawsFlaggedOrLastPlayed) {
    AddLevels(10, {3, 7});
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(db.GetRandom(i, 5, false), i);
    }
    // Index 10 is past the ten authored levels. Passing true returns the last played level, here
    // 5, without a draw.
    EXPECT_EQ(db.GetRandom(10, 5, true), 5);
    std::set<int> seen;
    // Level 5 is not flagged but may be drawn because it was played last. If the three were
    // equally likely, 300 draws would miss one of them with a chance below 1e-50.
    for (int round = 0; round < 300; ++round) {
        const int r = db.GetRandom(10, 5, false);
        EXPECT_TRUE(r == 3 || r == 5 || r == 7) << r;
        seen.insert(r);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 5, 7}));
}

TEST_F(LevelDatabaseTest, GetRandomNeverHangsWithoutARandomizerLevel) {
    ScopedLogCapture log;
    EXPECT_EQ(db.GetRandom(0, -1, false), -1);  // empty catalogue
    AddLevels(4, {});
    // With no flagged level the last played one is returned. When there is none either, passed as
    // -1, the result is the final catalogue index, 3 of 4 levels.
    EXPECT_EQ(db.GetRandom(4, 2, false), 2);
    EXPECT_EQ(db.GetRandom(6, -1, false), 3);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 2);
}

TEST_F(LevelDatabaseTest, AvailableForLevelKeepsCountAndOrderRules) {
    // Thirteen levels are needed so that index 12, where the late kind opens, exists.
    AddLevels(13, {0});
    db.tiles = MakeKinds(11, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12});
    db.levels[0].elementsPerLevel = 8;
    bool anyReordered = false;
    for (int round = 0; round < 20; ++round) {
        const auto kinds = db.AvailableForLevel(0);
        ASSERT_EQ(kinds.size(), 8u);
        // A kind offered twice would collapse in the set and bring its size below 8.
        EXPECT_EQ(std::set<const TileData*>(kinds.begin(), kinds.end()).size(), 8u);
        for (const TileData* k : kinds) {
            EXPECT_NE(k, &db.tiles[10]) << "a kind from level 12 was offered";
        }
        // The pointers go into one vector, so sorted pointers mean catalogue order. One sorted
        // round could be chance, hence the test asks for a single reordered round among twenty.
        anyReordered = anyReordered || !std::is_sorted(kinds.begin(), kinds.end());
    }
    EXPECT_TRUE(anyReordered);

    // Five eligible with room for eight: all, in catalogue order.
    db.tiles = MakeKinds(5);
    const auto all = db.AvailableForLevel(&db.levels[0]);
    ASSERT_EQ(all.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(all[i], &db.tiles[i]);
    }

    // The kind from level 12 appears at catalogue index 12, never before; elementsPerLevel 0 means 1.
    db.tiles = MakeKinds(2, {0, 12});
    for (int l = 0; l < 12; ++l) {
        // Room for eight kinds ensures that the count of 1 comes from availability and not from
        // the level's own limit.
        db.levels[static_cast<std::size_t>(l)].elementsPerLevel = 8;
        EXPECT_EQ(db.AvailableForLevel(l).size(), 1u) << l;
    }
    db.levels[12].elementsPerLevel = 8;
    EXPECT_EQ(db.AvailableForLevel(12).size(), 2u);
    db.levels[12].elementsPerLevel = 0;
    EXPECT_EQ(db.AvailableForLevel(12).size(), 1u);

    // A level outside the catalogue gets the kinds of level 0.
    const LevelData stranger = LevelWithFilled(9, 8);
    EXPECT_EQ(db.AvailableForLevel(&stranger).size(), 1u);
}

TEST_F(LevelDatabaseTest, BackgroundChoiceSwitchesPerGroupAndPersists) {
    EXPECT_EQ(db.GetBackground(0), nullptr);
    db.backgroundData.resize(2);
    // Groups 0 and 1 equal the stored index only when it matches; 2 and beyond always differ.
    int last = LevelDatabase::LastBackgroundID();
    // A fresh scope starts with stored index 0, which the next call relies on to match group 0.
    EXPECT_EQ(last, 0);
    EXPECT_EQ(db.GetBackground(5), &db.backgroundData[0]);  // group 0 == stored 0: stays
    // Levels 20 to 25 are all in group 2, which no index of two backgrounds can equal, so every
    // call has to switch. The stored index therefore alternates 1, 0, 1, 0, 1, 0.
    for (int call = 0; call < 6; ++call) {
        const BackgroundData* bg = db.GetBackground(20 + call);
        const int now = LevelDatabase::LastBackgroundID();
        EXPECT_NE(now, last);
        EXPECT_EQ(bg, &db.backgroundData[static_cast<std::size_t>(now)]);
        EXPECT_EQ(scope.prefs.GetInt("LastBackgroundIDSave"), now);
        last = now;
    }
    // One background: always index 0.
    db.backgroundData.resize(1);
    // With a single background there is nothing else to switch to, so the rule that the pick must
    // differ gives way.
    EXPECT_EQ(db.GetBackground(40), &db.backgroundData[0]);
    EXPECT_EQ(LevelDatabase::LastBackgroundID(), 0);
    // CHANGE_BACKGROUND_EVERY 0 puts every level in group 0.
    db.backgroundData.resize(3);
    // Zero must not be used as a divisor. The stored index is 0 here, so it matches group 0 and
    // the background stays.
    db.CHANGE_BACKGROUND_EVERY = 0;
    EXPECT_EQ(db.GetBackground(99), &db.backgroundData[0]);
}

TEST_F(LevelDatabaseTest, LastAvailableBackground) {
    EXPECT_EQ(db.GetLastAvailableBackgroundData(5), nullptr);
    db.backgroundData.resize(3);
    db.backgroundData[0].availableFromLevel = 0;
    db.backgroundData[1].availableFromLevel = 5;
    db.backgroundData[2].availableFromLevel = 10;
    // The argument is a zero-based index, and availableFromLevel is compared with index + 1: index
    // 4 already reaches the background from level 5, while index 8 gives 9 and falls short of 10.
    // Tile kinds differ, since theirs opens at the index itself.
    EXPECT_EQ(db.GetLastAvailableBackgroundData(0), &db.backgroundData[0]);
    EXPECT_EQ(db.GetLastAvailableBackgroundData(4), &db.backgroundData[1]);
    EXPECT_EQ(db.GetLastAvailableBackgroundData(8), &db.backgroundData[1]);
    EXPECT_EQ(db.GetLastAvailableBackgroundData(9), &db.backgroundData[2]);
    db.backgroundData.resize(1);
    db.backgroundData[0].availableFromLevel = 3;
    EXPECT_EQ(db.GetLastAvailableBackgroundData(0), nullptr);
}

TEST_F(LevelDatabaseTest, DifficultyTuningUsesTheSizeBands) {
    struct Case {
        int sets, layers;
        float lo, hi;
    };
    // Few sets or few layers alone put a level in the lowest band, as 19 sets and 2 layers show.
    // The top band is reached at 40 sets on 5 layers; 39 sets on 5 layers or 45 on 4 drop to 2.4
    // to 3.2.
    const Case cases[] = {{19, 6, 1.0f, 1.7f}, {50, 2, 1.0f, 1.7f}, {25, 6, 2.0f, 2.4f}, {35, 3, 2.0f, 2.4f},
                          {40, 5, 3.0f, 4.0f}, {39, 5, 2.4f, 3.2f}, {45, 4, 2.4f, 3.2f}};
    for (const Case& c : cases) {
        for (int round = 0; round < 50; ++round) {
            const float d = LevelDatabase::GetDifficulty(c.sets, c.layers);
            EXPECT_GE(d, c.lo - 1e-4f) << c.sets << "," << c.layers;
            EXPECT_LE(d, c.hi + 1e-4f) << c.sets << "," << c.layers;
            // The drawn difficulty has to be a whole number of tenths, within float error.
            EXPECT_NEAR(d * 10.0f, std::round(d * 10.0f), 1e-3f);
        }
    }
    AddLevels(3, {0});
    // The kind count is sets divided by difficulty: 10 / 1.0 = 10 and 10 / 1.7 = 5.9, rounded to
    // 6. Starting from 99, outside that range, guarantees a change, so index 1 must be in the
    // returned list.
    db.levels[1] = LevelWithFilled(30, 99);  // 10 sets on 2 layers: d in [1.0, 1.7] -> 6..10 kinds
    const auto changed = db.AdjustLevelsDifficulty();
    EXPECT_GE(db.levels[1].elementsPerLevel, 6);
    EXPECT_LE(db.levels[1].elementsPerLevel, 10);
    EXPECT_NE(std::find(changed.begin(), changed.end(), 1), changed.end());
}

}  // namespace
}  // namespace simmer
