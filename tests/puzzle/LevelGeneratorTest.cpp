/*
 * Exercises the level generator one stage at a time: choosing which kind each set of three gets,
 * picking an entry by weight, gating the effect roll, and finally the full plan that joins kinds
 * to cells. Stages that draw from the shared random source run inside a ServicesScope, which must
 * be created first and gives repeatable draws. The kind choice takes its draws from a lambda
 * instead, and the weighted pick takes its number as an argument.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "PuzzleTestSupport.h"
#include "puzzle/board/LevelGenerator.h"

namespace simmer {
namespace {

// The result points into the caller's vector, so that vector must outlive it and must not be
// resized meanwhile.
std::vector<const TileData*> Pointers(const std::vector<TileData>& kinds) {
    std::vector<const TileData*> out;
    for (const TileData& k : kinds) {
        out.push_back(&k);
    }
    return out;
}

TEST(LevelGenerator, WalkSteersRepeatedDrawsToKindsWithFewerSets) {
    const auto kinds = test::MakeKinds(3);
    const auto offered = Pointers(kinds);
    // Draws B, B, A over kinds A, B, C.
    std::vector<int> draws{1, 1, 0};
    std::size_t next = 0;
    const auto sets = LevelGenerator::ChooseSetKinds(offered, 3, [&](int n) {
        EXPECT_EQ(n, 3);
        // at() throws on a fourth draw, so asking for more than one draw per set fails the test.
        return draws.at(next++);
    });
    EXPECT_EQ(sets, (std::vector<const TileData*>{&kinds[1], &kinds[2], &kinds[1]}));
}

TEST(LevelGenerator, SingleKindAndShuffleKeepTheSets) {
    test::ServicesScope scope(7);
    const auto one = test::MakeKinds(1);
    // The result lists one entry per set, not per tile: 10 cells need 4 sets.
    const auto sets = LevelGenerator::PrepareInitialTiles(Pointers(one), 10);
    EXPECT_EQ(sets.size(), 4u);  // ceil(10 / 3)
    for (const TileData* k : sets) {
        EXPECT_EQ(k, &one[0]);
    }
    const auto kinds = test::MakeKinds(4);
    for (int round = 0; round < 20; ++round) {
        const auto chosen = LevelGenerator::PrepareInitialTiles(Pointers(kinds), 36);
        std::map<const TileData*, int> perKind;
        for (const TileData* k : chosen) {
            ++perKind[k];
        }
        // Twelve sets over four kinds stay balanced: the walk never lets one kind run two ahead.
        ASSERT_EQ(chosen.size(), 12u);
        for (const auto& [k, n] : perKind) {
            // Twelve sets over four kinds average three each; the bounds leave one set of slack
            // either way.
            EXPECT_GE(n, 2);
            EXPECT_LE(n, 4);
        }
    }
}

TEST(LevelGenerator, PickByWeightTakesTheFirstEntryReachingR) {
    EXPECT_EQ(LevelGenerator::PickByWeight({0, 3, 3}, 0.0f), 0u);  // weight 0 still wins at r = 0
    // The weights 0, 3, 3 add up to 0, 3, 6. The first running sum that is at least r wins, so 3.0
    // still picks index 1 and 3.01 moves on to index 2. An r above the total, such as 2.5 against
    // 2, picks nothing.
    EXPECT_EQ(LevelGenerator::PickByWeight({0, 3, 3}, 0.5f), 1u);
    EXPECT_EQ(LevelGenerator::PickByWeight({0, 3, 3}, 3.0f), 1u);
    EXPECT_EQ(LevelGenerator::PickByWeight({0, 3, 3}, 3.01f), 2u);
    EXPECT_EQ(LevelGenerator::PickByWeight({0, 3, 3}, 6.0f), 2u);
    EXPECT_EQ(LevelGenerator::PickByWeight({1, 1}, 2.5f), std::nullopt);
    EXPECT_EQ(LevelGenerator::PickByWeight({}, 0.0f), std::nullopt);
}

TEST(LevelGenerator, PlanFillsEveryCellInSetsOfThree) {
    test::ServicesScope scope(3);
    const auto kinds = test::MakeKinds(5);
    const LevelData level = test::MakeLevel({{"XXX", "X.X", "XXX"}, {"XXXX", "XXXX", "XXXX", "XXXX"}});
    // 8 + 16 = 24 cells. The checks on whole sets below need a multiple of three.
    ASSERT_EQ(level.GetAmountOfFilledCells() % 3, 0);
    for (int round = 0; round < 30; ++round) {
        const auto plan = LevelGenerator::Plan(level, Pointers(kinds), {});
        ASSERT_EQ(static_cast<int>(plan.size()), level.GetAmountOfFilledCells());
        std::set<std::tuple<int, int, int>> cells;
        std::map<const TileData*, int> perKind;
        for (const PlannedTile& t : plan) {
            EXPECT_TRUE(level.GetLayer(t.position.layerId)->IsFilled(t.position.x, t.position.y));
            cells.insert({t.position.x, t.position.y, t.position.layerId});
            ++perKind[t.tileData];
            EXPECT_FALSE(t.effect.has_value());
        }
        // No cell is used twice; with the matching count and the filled check, each filled cell
        // gets exactly one tile.
        EXPECT_EQ(cells.size(), plan.size());
        for (const auto& [k, n] : perKind) {
            EXPECT_EQ(n % 3, 0);
        }
        // Tiles of one set are created together.
        for (std::size_t i = 0; i < plan.size(); i += 3) {
            EXPECT_EQ(plan[i].tileData, plan[i + 1].tileData);
            EXPECT_EQ(plan[i].tileData, plan[i + 2].tileData);
        }
    }
}

TEST(LevelGenerator, EffectRollGates) {
    test::ServicesScope scope(5);
    EffectRollSettings s;
    s.effectStartsFrom = 10;
    s.effectsPercent = 1.1f;  // every draw passes
    s.types = {TileEffectType::Crate};
    s.levelGap = 4;
    struct Case {
        int maxReached, gap;
        bool rolls;
    };
    // The reached level itself must be a multiple of the gap, not its distance from the start: 12
    // passes with start 10 and gap 4, while 10 does not.
    const Case cases[] = {{9, 4, false}, {10, 4, false}, {12, 4, true}, {16, 4, true}, {12, 0, false}};
    for (const Case& c : cases) {
        s.maxReached = c.maxReached;
        s.levelGap = c.gap;
        EXPECT_EQ(LevelGenerator::RollEffect(s).has_value(), c.rolls) << c.maxReached << " gap " << c.gap;
    }
    // With start, reached level and gap all zero the roll goes ahead, although gap 0 blocked it at
    // level 12.
    s.effectStartsFrom = 0;
    s.maxReached = 0;
    s.levelGap = 0;
    EXPECT_EQ(LevelGenerator::RollEffect(s), TileEffectType::Crate);
    s.types.clear();
    EXPECT_FALSE(LevelGenerator::RollEffect(s).has_value());
    // A type is offered again, so only the zero chance can stop this roll.
    s.types = {TileEffectType::Ice};
    s.effectsPercent = 0.0f;
    EXPECT_FALSE(LevelGenerator::RollEffect(s).has_value());
}

}  // namespace
}  // namespace simmer
