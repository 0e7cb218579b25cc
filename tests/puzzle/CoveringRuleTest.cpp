#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "PuzzleTestSupport.h"
#include "puzzle/board/CoveringRule.h"

namespace simmer {
namespace {

using Cell = std::tuple<int, int, int>;  // x, y, layer

bool Covered(const LevelData& level, ElementPosition pos, const std::set<Cell>& tiles) {
    return !IsUnconcealed(level, pos, [&](int x, int y, int l) { return tiles.contains({x, y, l}); });
}

// Top layer 0 is 2 x 2 (odd), bottom layer 1 is 3 x 3 (even, the bigger one).
const LevelData TwoLayers = test::MakeLevel({{"XX", "XX"}, {"XXX", "XXX", "XXX"}});

TEST(CoveringRule, TwoLayerFootprints) {
    struct Case {
        ElementPosition bottom;
        std::set<Cell> coveringTops;
    };
    const Case cases[] = {
        {{1, 1, 1}, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}},
        {{2, 2, 1}, {{1, 1, 0}}},
        {{0, 2, 1}, {{0, 1, 0}}},
        {{0, 0, 1}, {{0, 0, 0}}},
    };
    for (const Case& c : cases) {
        for (int x = 0; x < 2; ++x) {
            for (int y = 0; y < 2; ++y) {
                const bool expected = c.coveringTops.contains({x, y, 0});
                EXPECT_EQ(Covered(TwoLayers, c.bottom, {{x, y, 0}}), expected)
                    << c.bottom.ToString() << " under top (" << x << "," << y << ")";
            }
        }
    }
}

TEST(CoveringRule, TopLayerIsAlwaysUncoveredAndRemovalUncovers) {
    std::set<Cell> tiles;
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            tiles.insert({x, y, 1});
        }
    }
    tiles.insert({0, 0, 0});
    tiles.insert({1, 1, 0});
    EXPECT_FALSE(Covered(TwoLayers, {0, 0, 0}, tiles));
    // With both tops, (1,1) is under both; removing (0,0) uncovers (0,0), (1,0), (0,1) but not (1,1).
    tiles.erase({0, 0, 0});
    EXPECT_FALSE(Covered(TwoLayers, {0, 0, 1}, tiles));
    EXPECT_FALSE(Covered(TwoLayers, {1, 0, 1}, tiles));
    EXPECT_FALSE(Covered(TwoLayers, {0, 1, 1}, tiles));
    EXPECT_TRUE(Covered(TwoLayers, {1, 1, 1}, tiles));
    EXPECT_TRUE(Covered(TwoLayers, {2, 2, 1}, tiles));
}

TEST(CoveringRule, EveryHigherLayerCountsAndSmallerGridsLookDownLeft) {
    // 3 x 3, 2 x 2, 3 x 3 from the top: the top layer is even like the bottom.
    const LevelData three = test::MakeLevel({{"XXX", "XXX", "XXX"}, {"XX", "XX"}, {"XXX", "XXX", "XXX"}});
    EXPECT_TRUE(Covered(three, {1, 1, 2}, {{1, 1, 0}}));
    EXPECT_FALSE(Covered(three, {1, 1, 2}, {{0, 1, 0}}));
    // A middle (smaller) tile at (1,1) lies under top cells (1,1), (2,1), (1,2), (2,2).
    for (const Cell& top : std::set<Cell>{{1, 1, 0}, {2, 1, 0}, {1, 2, 0}, {2, 2, 0}}) {
        EXPECT_TRUE(Covered(three, {1, 1, 1}, {top}));
    }
    EXPECT_FALSE(Covered(three, {1, 1, 1}, {{0, 0, 0}}));
    // A bottom tile is covered by the smaller middle layer's four neighbours around it.
    EXPECT_TRUE(Covered(three, {1, 1, 2}, {{0, 0, 1}}));
    EXPECT_FALSE(Covered(three, {2, 2, 2}, {{0, 0, 1}}));
}

TEST(CoveringRule, OddBiggerLayoutMirrorsTheOffsets) {
    // Bottom 2 x 2 (even, smaller), top 3 x 3 (odd, bigger).
    const LevelData level = test::MakeLevel({{"XXX", "XXX", "XXX"}, {"XX", "XX"}});
    ASSERT_FALSE(level.IsEvenLayerBigger());
    for (const Cell& top : std::set<Cell>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}) {
        EXPECT_TRUE(Covered(level, {0, 0, 1}, {top}));
    }
    EXPECT_FALSE(Covered(level, {0, 0, 1}, {{2, 2, 0}}));
    EXPECT_TRUE(Covered(level, {1, 1, 1}, {{2, 2, 0}}));
}

}  // namespace
}  // namespace simmer
