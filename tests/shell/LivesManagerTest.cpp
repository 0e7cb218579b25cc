/*
 * Plays the lives system through hours of simulated time and checks both the count and what a view
 * is told. LivesManager's static calls act on the instance that StartRun creates, and
 * RecordingCounter keeps the last state it was shown. Step lets time pass in a running game, while
 * JumpClock moves the clock at once, as when the game was closed or the clock was changed. The
 * arithmetic rests on five lives at most and twenty minutes for each refill. The last test covers
 * the countdown text by itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "ShellFixture.h"
#include "save/SaveController.h"
#include "shell/lives/CountdownFormat.h"
#include "shell/lives/LivesManager.h"

namespace simmer {
namespace {

constexpr double Minute = 60.0;

// A counter that keeps what it was last told.
struct RecordingCounter : ILivesCounter {
    // No test expects -1, so a counter that was never told anything cannot pass by chance.
    int count = -1;
    bool infinite = false;
    bool full = false;
    std::optional<TimeSpan> duration;
    void SetLivesCount(int n) override { count = n; }
    void SetInfinite(bool flag) override { infinite = flag; }
    void SetDuration(TimeSpan span) override {
        duration = span;
        // A countdown and the full text exclude each other: each call clears the other's state, so
        // the fields show which came last.
        full = false;
    }
    void FullText() override {
        full = true;
        duration.reset();
    }
    // -1 stands for no countdown and lies far from each time the tests expect.
    double SecondsLeft() const { return duration ? duration->TotalSeconds() : -1.0; }
};

class LivesManagerTest : public ::testing::Test {
protected:
    test::ShellWorld world;
    std::unique_ptr<LivesManager> lives;
    RecordingCounter counter;

    void StartRun() {
        lives = std::make_unique<LivesManager>(LivesData{});
        // Registered before Start, so that the first state Start shows reaches the counter.
        LivesManager::AddIndicator(&counter);
        lives->Start();
    }
    // Quits the game as a player would, then starts it again after `closedSeconds`.
    void Reopen(double closedSeconds) {
        // The order matters: the manager goes while its world is still running, the clock jumps
        // between the runs, and the next load then sees the gap. The counter is cleared so that
        // old values cannot satisfy a check.
        lives.reset();
        world.EndRun();
        world.JumpClock(closedSeconds);
        world.BeginRun();
        counter = RecordingCounter{};
        StartRun();
    }
};

TEST_F(LivesManagerTest, FirstStartIsFullAndShowsTheFullText) {
    StartRun();
    EXPECT_EQ(LivesManager::Lives(), 5);
    EXPECT_TRUE(LivesManager::IsMaxLives());
    EXPECT_EQ(counter.count, 5);
    EXPECT_TRUE(counter.full);
    EXPECT_FALSE(lives->IsRefillRunning());
}

TEST_F(LivesManagerTest, RefillsCountDownAndGrantALifePerSpan) {
    StartRun();
    LivesManager::RemoveLife();
    EXPECT_EQ(LivesManager::Lives(), 4);
    EXPECT_TRUE(lives->IsRefillRunning());
    world.Step(10 * Minute);
    EXPECT_NEAR(counter.SecondsLeft(), 10 * Minute, 0.5);
    // The total is now 20:01, one second past a full span.
    world.Step(10 * Minute + 1);
    EXPECT_EQ(LivesManager::Lives(), 5);
    EXPECT_TRUE(counter.full);
    EXPECT_FALSE(lives->IsRefillRunning());
}

TEST_F(LivesManagerTest, SpendingDuringARefillKeepsTheRunningCountdown) {
    StartRun();
    LivesManager::RemoveLife();
    world.Step(5 * Minute);
    LivesManager::RemoveLife();
    EXPECT_EQ(LivesManager::Lives(), 3);
    world.Step(1);
    // Five minutes of the first span were used before the second life was spent. A restarted
    // countdown would show almost 20 minutes here instead of 14:59.
    EXPECT_NEAR(counter.SecondsLeft(), 15 * Minute - 1, 0.5);
    world.Step(15 * Minute);
    EXPECT_EQ(LivesManager::Lives(), 4);
}

TEST_F(LivesManagerTest, SpendingAtZeroIsRefusedAndAddingStopsAtTheMaximum) {
    StartRun();
    // Seven is two more than there are lives, so the last two calls must be refused without going
    // below zero. The seven additions test the upper end in the same way.
    for (int i = 0; i < 7; ++i) {
        LivesManager::RemoveLife();
    }
    EXPECT_EQ(LivesManager::Lives(), 0);
    EXPECT_EQ(counter.count, 0);
    for (int i = 0; i < 7; ++i) {
        LivesManager::AddLife();
    }
    EXPECT_EQ(LivesManager::Lives(), 5);
}

TEST_F(LivesManagerTest, ClosedWithTwoAndReopenedAfterFortyFiveMinutesGivesFourWithFiveCounted) {
    StartRun();
    LivesManager::RemoveLife();
    LivesManager::RemoveLife();
    LivesManager::RemoveLife();
    ASSERT_EQ(LivesManager::Lives(), 2);
    // 45 minutes are two spans of 20 and 5 left over: 2 + 2 = 4 lives, with 15 minutes to go.
    Reopen(45 * Minute);
    EXPECT_EQ(LivesManager::Lives(), 4);
    EXPECT_NEAR(counter.SecondsLeft(), 15 * Minute, 0.5);
    EXPECT_TRUE(lives->IsRefillRunning());
    world.Step(15 * Minute + 1);
    EXPECT_EQ(LivesManager::Lives(), 5);
}

TEST_F(LivesManagerTest, ClosedWithNoneAndReopenedHoursLaterIsFull) {
    StartRun();
    for (int i = 0; i < 5; ++i) {
        LivesManager::RemoveLife();
    }
    Reopen(3 * 60 * Minute);
    EXPECT_EQ(LivesManager::Lives(), 5);
    EXPECT_TRUE(counter.full);
    EXPECT_FALSE(lives->IsRefillRunning());
    LivesManager::RemoveLife();
    world.Step(1);
    EXPECT_NEAR(counter.SecondsLeft(), 20 * Minute - 1, 0.5);  // surplus time was dropped
}

TEST(LivesClockJumpTest, AJumpWhileRunningGrantsWhatARestartWould) {
    // 0 lives, then an hour and seven minutes pass: three lives with seven minutes counted.
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "restarted" : "running");
        test::ShellWorld world;
        RecordingCounter counter;
        auto lives = std::make_unique<LivesManager>(LivesData{});
        LivesManager::AddIndicator(&counter);
        lives->Start();
        for (int i = 0; i < 5; ++i) {
            LivesManager::RemoveLife();
        }
        world.Step(1.0);
        if (restart) {
            lives.reset();
            world.EndRun();
            world.JumpClock(67 * Minute);
            world.BeginRun();
            lives = std::make_unique<LivesManager>(LivesData{});
            LivesManager::AddIndicator(&counter);
            lives->Start();
        } else {
            world.JumpClock(67 * Minute);
        }
        // The running manager notices the jump when it next updates, so a short step is needed
        // before the checks.
        world.Step(0.5);
        EXPECT_EQ(LivesManager::Lives(), 3);
        EXPECT_EQ(counter.count, 3);
        // 67 = 3 * 20 + 7, which leaves 13 minutes, less the 1.5 seconds stepped before and after
        // the jump.
        EXPECT_NEAR(counter.SecondsLeft(), 13 * Minute - 1.5, 1.0);
        lives.reset();
    }
}

TEST_F(LivesManagerTest, AStoredCountAboveTheMaximumIsClampedOnLoad) {
    StartRun();
    // Set on the live record itself, which goes round the limit that AddLife keeps. Reopening then
    // stores it and loads it again.
    SaveController::GetSaveObject<LivesSave>(LivesManager::RecordName)->livesCount = 1000;
    Reopen(0);
    EXPECT_EQ(LivesManager::Lives(), 5);
    EXPECT_EQ(counter.count, 5);
    EXPECT_TRUE(counter.full);
}

TEST_F(LivesManagerTest, ClockSetBackGivesNothingUntilItCatchesUp) {
    StartRun();
    LivesManager::RemoveLife();
    world.Step(1);
    world.JumpClock(-2 * 60 * Minute);
    // The clock now reads about 90 minutes before the life was spent (-120 + 30), so no span has
    // passed by its account.
    world.Step(30 * Minute);
    EXPECT_EQ(LivesManager::Lives(), 4);
    EXPECT_GT(counter.SecondsLeft(), 20 * Minute);  // a span longer than one refill
    Reopen(0);
    EXPECT_EQ(LivesManager::Lives(), 4);
    // From 90 minutes before to 30 minutes after the life was spent: one span is over, and the
    // fifth life is due.
    world.JumpClock(2 * 60 * Minute);
    world.Step(1);
    EXPECT_EQ(LivesManager::Lives(), 5);
}

TEST_F(LivesManagerTest, InfiniteLivesForTwoHoursCostNothingAndEndFull) {
    StartRun();
    LivesManager::RemoveLife();
    LivesManager::RemoveLife();
    // The length is in seconds. Starting fills the lives to five and ends the refill that was
    // running.
    LivesManager::StartInfiniteLives(2 * 60 * Minute);
    EXPECT_EQ(LivesManager::Lives(), 5);
    EXPECT_TRUE(counter.infinite);
    EXPECT_FALSE(lives->IsRefillRunning());
    world.Step(1);
    LivesManager::RemoveLife();
    EXPECT_EQ(LivesManager::Lives(), 5);
    EXPECT_NEAR(counter.SecondsLeft(), 2 * 60 * Minute - 1, 0.5);

    // Survives a restart part-way through.
    Reopen(60 * Minute);
    EXPECT_TRUE(LivesManager::IsInfinite());
    EXPECT_TRUE(counter.infinite);
    world.Step(1);
    // Two hours less the 60 minutes closed and the two single seconds stepped.
    EXPECT_NEAR(counter.SecondsLeft(), 60 * Minute - 2, 0.5);

    world.Step(60 * Minute);
    EXPECT_FALSE(LivesManager::IsInfinite());
    EXPECT_FALSE(counter.infinite);
    EXPECT_TRUE(counter.full);
    EXPECT_EQ(LivesManager::Lives(), 5);
    EXPECT_FALSE(lives->IsInfiniteRoutineRunning());
    // Spending costs a life again as soon as the infinite time is over.
    LivesManager::RemoveLife();
    EXPECT_EQ(LivesManager::Lives(), 4);
}

TEST_F(LivesManagerTest, InfiniteLivesThatEndedWhileClosedAreFiniteAtStart) {
    StartRun();
    LivesManager::StartInfiniteLives(60 * Minute);
    Reopen(2 * 60 * Minute);
    EXPECT_FALSE(LivesManager::IsInfinite());
    EXPECT_EQ(LivesManager::Lives(), 5);
    EXPECT_TRUE(counter.full);
}

TEST_F(LivesManagerTest, AViewRegisteredLaterIsRefreshedAtOnce) {
    StartRun();
    LivesManager::RemoveLife();
    world.Step(60);
    RecordingCounter late;
    ASSERT_TRUE(LivesManager::AddIndicator(&late));
    EXPECT_EQ(late.count, 4);
    EXPECT_NEAR(late.SecondsLeft(), 19 * Minute, 0.5);
    // The view is a local and the manager outlives it, so it must be removed before this scope
    // ends. After that it keeps 4, although the count drops to 3.
    LivesManager::RemoveIndicator(&late);
    LivesManager::RemoveLife();
    EXPECT_EQ(late.count, 4);
}

TEST(CountdownFormatTest, AuthoredPatterns) {
    const auto at = [](int h, int m, int s) {
        // The extra ticks add a fraction of a second, which none of the expected texts shows.
        return TimeSpan{(static_cast<std::int64_t>(h) * 3600 + m * 60 + s) * DateTime::TicksPerSecond + 4'000'000};
    };
    EXPECT_EQ(FormatCountdown("{0:mm\\:ss}", at(0, 4, 7)), "04:07");
    EXPECT_EQ(FormatCountdown("{0:hh\\:mm\\:ss}", at(1, 59, 59)), "01:59:59");
    // With no day in the pattern the hours run past 24. The next pattern has one, so 30 hours
    // become 1 day and 06 hours.
    EXPECT_EQ(FormatCountdown("{0:hh\\:mm\\:ss}", at(30, 0, 5)), "30:00:05");
    EXPECT_EQ(FormatCountdown("{0:d\\.hh\\:mm}", at(30, 2, 0)), "1.06:02");
    // A text without the {0:...} wrapper is taken as a pattern itself: quoted parts are copied, a
    // single m is not padded and ss is.
    EXPECT_EQ(FormatCountdown("m'min' ss's'", at(0, 3, 9)), "3min 09s");
}

}  // namespace
}  // namespace simmer
