// The effect difficulty's steps over level completions, its record, remote refreshes and the
// types chosen by stage and step.
#include <gtest/gtest.h>

#include "PuzzleTestSupport.h"
#include "platform/core/Settings.h"
#include "puzzle/effects/TileEffectDifficulty.h"
#include "save/PreferenceRecord.h"

namespace simmer {
namespace {

using T = TileEffectType;

// Builds three stages that share stage_0 to stage_4 and differ only in stage_5, so a test can tell
// from the returned types which list was picked and, for stage_5, which stage it came from.
TileEffectDifficultySet ThreeStages() {
    TileEffectDifficultySet set;
    for (int s = 0; s < 3; ++s) {
        TileEffectDifficultylTypes stage;
        stage.stage_0 = {T::Unknown};
        stage.stage_1 = {T::Crate};
        stage.stage_2 = {T::Ice};
        stage.stage_3 = {T::Link};
        stage.stage_4 = {T::Unknown, T::Crate};
        // The cast gives Unknown for the first stage, Crate for the second and Ice for the third;
        // the cases in TypesFollowStageAndPercentStep rely on these values.
        stage.stage_5 = {static_cast<T>(s + 1)};
        set.data.push_back(stage);
    }
    return set;
}

TEST(TileEffectDifficultyTest, TheForcedPercentSettingPutsEffectsOnEveryLevelFromTheFirst) {
    test::ServicesScope scope;
    Settings settings;
    // Has to be in place before Start, since the forced values are checked right after it with no
    // level completed. 100 becomes the fraction 1.0.
    settings.Set(TileEffectDifficulty::ForcedPercentSetting, 100);
    scope.services.settings = &settings;
    TileEffectDifficulty difficulty;
    difficulty.settings = ThreeStages();
    difficulty.Start();
    EXPECT_EQ(difficulty.CurrentPercent(), 1.0f);
    EXPECT_EQ(difficulty.startingLevel, 0);
    EXPECT_EQ(difficulty.tile_Effect_Level_Gap, 1);

    // Below zero (the shipped value) it leaves the stored difficulty alone.
    settings.Set(TileEffectDifficulty::ForcedPercentSetting, -1);
    // A new object on the same preferences: had the forced start level 0 been carried over through
    // the stored record, it would show here instead of 10.
    TileEffectDifficulty unforced;
    unforced.Start();
    EXPECT_EQ(unforced.startingLevel, 10);
}

TEST(TileEffectDifficultyTest, StepsOnlyAtMultiplesOfTheGapAndRaisesThePercentPerStage) {
    test::ServicesScope scope;
    TileEffectDifficulty difficulty;
    difficulty.settings = ThreeStages();
    difficulty.Start();
    EXPECT_EQ(difficulty.CurrentPercent(), 0.0f) << "a fresh record rolls no effects";
    EXPECT_EQ(difficulty.nextLevelLabel, "Effect on next level: false");

    // None of these is a multiple of the starting gap of 4, so the step stays at 0.
    for (int m : {1, 2, 3}) {
        difficulty.OnLevelCompleted(m);
        EXPECT_EQ(difficulty.save.percentStep, 0) << m;
    }
    // Completing levels 0, 4, 8 and 12 counts each time. The fourth count wraps percentStep from 3
    // to 0 and moves stageStep from 0 to 1, which is also when the percent rises.
    const int steps[] = {1, 2, 3, 0};
    const int at[] = {0, 4, 8, 12};
    for (int i = 0; i < 4; ++i) {
        difficulty.OnLevelCompleted(at[i]);
        EXPECT_EQ(difficulty.save.percentStep, steps[i]) << at[i];
        EXPECT_EQ(difficulty.nextLevelLabel, "Effect on next level: true");
        // One past a multiple must only switch the label back; if it also stepped, the next
        // expected step would be off by one.
        difficulty.OnLevelCompleted(at[i] + 1);
        EXPECT_EQ(difficulty.nextLevelLabel, "Effect on next level: false");
    }
    EXPECT_EQ(difficulty.save.stageStep, 1);
    EXPECT_FLOAT_EQ(difficulty.CurrentPercent(), 0.06f);
    EXPECT_EQ(difficulty.percentLabel, "Current percent: 0.06%");

    // Loads straight from the preferences, proving that completing a level saves the record
    // without a separate call.
    const auto stored = PreferenceRecord::Load<TileEffectDifficultySave>(TileEffectDifficulty::RecordKey);
    EXPECT_EQ(stored.stageStep, 1);
    EXPECT_EQ(stored.percentStep, 0);
    EXPECT_FLOAT_EQ(stored.currentPercent, 0.06f);

    // A restart reads the record back.
    TileEffectDifficulty again;
    again.settings = ThreeStages();
    again.Start();
    EXPECT_FLOAT_EQ(again.CurrentPercent(), 0.06f);
    EXPECT_EQ(again.save.stageStep, 1);
}

TEST(TileEffectDifficultyTest, StageStepWrapsAfterTheLastStageAndAZeroGapCountsOnlyTheFirstLevel) {
    test::ServicesScope scope;
    TileEffectDifficulty difficulty;
    difficulty.settings = ThreeStages();
    // Level 7 is a multiple of 1 but not of 4, so the loop below counts only if Start keeps this
    // gap. With gap 1, a single count fills a whole stage.
    difficulty.tile_Effect_Level_Gap = 1;
    difficulty.Start();
    // With three stages, the third completion wraps from 2 to 0.
    const int expected[] = {1, 2, 0, 1};
    for (int i = 0; i < 4; ++i) {
        difficulty.OnLevelCompleted(7);
        EXPECT_EQ(difficulty.save.stageStep, expected[i]) << i;
    }
    difficulty.tile_Effect_Level_Gap = 0;
    difficulty.OnLevelCompleted(4);
    EXPECT_EQ(difficulty.save.stageStep, 1) << "gap 0 leaves M, so M = 4 does not count";
    difficulty.OnLevelCompleted(0);
    EXPECT_EQ(difficulty.save.stageStep, 2) << "with gap 0 the first level moves a whole stage at once";
}

TEST(TileEffectDifficultyTest, TypesFollowStageAndPercentStep) {
    test::ServicesScope scope;
    TileEffectDifficulty difficulty;
    difficulty.settings = ThreeStages();
    struct Case {
        int stageStep, percentStep;
        std::vector<T> types;
    };
    // Percent steps 1 to 5 select stage_0 to stage_4. Step 0 and steps past 5, such as 9, select
    // stage_5. A stage step beyond the table, such as 7, uses the last stage.
    const Case cases[] = {
        {0, 1, {T::Unknown}}, {0, 2, {T::Crate}}, {0, 3, {T::Ice}}, {0, 4, {T::Link}}, {0, 5, {T::Unknown, T::Crate}},
        {0, 0, {T::Unknown}}, {1, 0, {T::Crate}}, {2, 9, {T::Ice}}, {7, 0, {T::Ice}},  // beyond the stages: the last
                                                                                       // one
    };
    for (const Case& c : cases) {
        difficulty.save.stageStep = c.stageStep;
        difficulty.save.percentStep = c.percentStep;
        EXPECT_EQ(difficulty.Types(), c.types) << c.stageStep << "/" << c.percentStep;
    }
    // With no stages there is no last one to fall back on, so the result is an empty list.
    difficulty.settings.data.clear();
    EXPECT_TRUE(difficulty.Types().empty());
}

TEST(TileEffectDifficultyTest, RemoteValuesSetThePercentFromTheStageAndFeedTheRoll) {
    test::ServicesScope scope;
    TileEffectDifficulty difficulty;
    difficulty.settings = ThreeStages();
    difficulty.Start();
    // Set after Start, which reads the stored record and could replace it.
    difficulty.save.stageStep = 2;
    // The arguments are the base percent, the rise per stage, the level gap and the first level
    // with effects. At stage 2 this gives (10 + 2 * 2.5) / 100 = 0.15.
    TileEffectDifficulty::OnRemoteValues.Raise(10.0f, 2.5f, 3, 6);
    EXPECT_FLOAT_EQ(difficulty.CurrentPercent(), 0.15f);
    EXPECT_EQ(difficulty.percentLabel, "Effect percent: 0.15%");
    EXPECT_EQ(difficulty.levelGapLabel, "Effect level gap: 3");
    const EffectRollSettings roll = difficulty.RollSettings();
    EXPECT_EQ(roll.effectStartsFrom, 6);
    EXPECT_EQ(roll.levelGap, 3);
    EXPECT_FLOAT_EQ(roll.effectsPercent, 0.15f);
    EXPECT_FLOAT_EQ(PreferenceRecord::Load<TileEffectDifficultySave>(TileEffectDifficulty::RecordKey).currentPercent,
                    0.15f);
    // The event is static and outlives any one difficulty, so Stop has to detach the listener. If
    // it still listened, the next raise would give (1 + 2 * 1) / 100 = 0.03.
    difficulty.Stop();
    TileEffectDifficulty::OnRemoteValues.Raise(1.0f, 1.0f, 1, 1);
    EXPECT_FLOAT_EQ(difficulty.CurrentPercent(), 0.15f) << "a stopped difficulty no longer listens";
}

TEST(TileEffectDifficultyTest, StageListsAreReadFromTheirFileAndBadEntriesNamed) {
    TileEffectDifficultySet set;
    std::string error;
    // Each entry names just one of its lists; the others may be left out without failing the read.
    ASSERT_TRUE(TileEffectDifficultySet::FromJson(R"({"data": [{"stage_0": [1, 4]}, {"stage_5": [2]}]})", set, error));
    ASSERT_EQ(set.MaxSteps(), 2);
    EXPECT_EQ(set.data[0].stage_0, (std::vector<T>{T::Unknown, T::Link}));
    EXPECT_EQ(set.data[1].stage_5, (std::vector<T>{T::Crate}));
    // 7 lies outside the effect types, and the message gives the entry's index and the list's name
    // so the bad value can be found in the file.
    EXPECT_FALSE(TileEffectDifficultySet::FromJson(R"({"data": [{"stage_2": [7]}]})", set, error));
    EXPECT_EQ(error, "data[0].stage_2: expected a list of effect types 0..4");
    // The root must be an object holding the data list; a bare array is refused.
    EXPECT_FALSE(TileEffectDifficultySet::FromJson("[]", set, error));
}

}  // namespace
}  // namespace simmer
