/*
 * Tests coroutines driven by a runner: Start runs a routine up to its first wait, and each Update
 * resumes those whose wait is over. The small routines here write to a log or a counter, so a test
 * can read the exact order of events. Many tests concern lifetime: stopping a routine from
 * outside, from itself or from another routine, and the runner or an owner being destroyed. A
 * guard object inside the coroutine frame shows when that frame goes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utilities/GameTime.h"
#include "utilities/Routine.h"

namespace simmer {
namespace {

// Sets a flag when the coroutine frame holding it is destroyed.
struct FrameGuard {
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

class RoutineRunnerTest : public ::testing::Test {
protected:
    // One frame of `seconds` real time, scaled by the game clock's time scale.
    void Frame(float seconds) {
        time.Advance(seconds);
        // The clock must advance first, because the runner is given the deltas that Advance has
        // just computed.
        runner.Update(time.deltaTime, time.unscaledDeltaTime);
    }
    GameTime time;
    RoutineRunner runner;
    std::vector<std::string> log;
};

Routine Steps(std::vector<std::string>& log) {
    log.push_back("start");
    co_await WaitFrame{};
    log.push_back("frame 1");
    co_await WaitFrame{};
    log.push_back("frame 2");
}

TEST_F(RoutineRunnerTest, StartRunsToTheFirstWaitAndEachFrameWaitTakesOneUpdate) {
    RoutineHandle h = runner.Start(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(h.IsRunning());
    // No time passes in these frames, which shows that WaitFrame counts updates and not seconds.
    Frame(0.0f);
    EXPECT_EQ(log.back(), "frame 1");
    Frame(0.0f);
    EXPECT_EQ(log.back(), "frame 2");
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(runner.RunningCount(), 0u);
}

Routine Immediate(int& runs) {
    ++runs;
    co_return;
}

TEST_F(RoutineRunnerTest, ARoutineWithoutWaitsEndsInsideStart) {
    int runs = 0;
    // The routine has already finished when Start returns, so the handle is never running and the
    // Stop below has nothing to do.
    RoutineHandle h = runner.Start(Immediate(runs));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(h.IsRunning());
    h.Stop();
}

Routine Timed(std::vector<std::string>& log) {
    co_await WaitSeconds{1.0f};
    log.push_back("game");
}

Routine Realtime(std::vector<std::string>& log) {
    co_await WaitSecondsRealtime{1.0f};
    log.push_back("real");
}

TEST_F(RoutineRunnerTest, WaitSecondsUsesScaledGameTimeAndRealtimeDoesNot) {
    runner.Start(Timed(log));
    runner.Start(Realtime(log));
    time.timeScale = 0.0f;
    // Two real seconds pass while game time stands still, so only the realtime wait of 1 s can
    // end.
    for (int i = 0; i < 20; ++i) {
        Frame(0.1f);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"real"})) << "time scale 0 freezes game-time waits";

    time.timeScale = 0.5f;
    // At half speed each of these frames adds 0.5 s of game time, so the 1 s wait ends on the
    // second.
    Frame(1.0f);
    EXPECT_EQ(log.size(), 1u);
    Frame(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"real", "game"}));
}

// ready is taken by reference so that the condition sees the test's later change; a copy would
// stay false for good.
Routine Until(const bool& ready, std::vector<std::string>& log) {
    co_await WaitUntil{[&] { return ready; }};
    log.push_back("ready");
}

TEST_F(RoutineRunnerTest, WaitUntilResumesOnTheFirstUpdateWhereTheConditionHolds) {
    bool ready = false;
    runner.Start(Until(ready, log));
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_TRUE(log.empty());
    ready = true;
    EXPECT_TRUE(log.empty()) << "checked by Update only";
    Frame(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"ready"}));
}

// Loop-scoped locals across condition waits: GCC 12 once destroyed them twice here (caught by ASan).
Routine CountBatches(const int& ready, std::vector<std::string>& log) {
    for (int i = 0; i < 3; ++i) {
        // 64 characters do not fit the small-string buffer of the common standard libraries, so
        // batch owns heap memory and a second destruction would be noticed.
        std::string batch(64, static_cast<char>('a' + i));
        auto arrived = [&ready, &i, &batch] { return ready > i && batch.size() == 64; };
        co_await WaitUntil{arrived};
        log.push_back(batch.substr(0, 1));
    }
}

TEST_F(RoutineRunnerTest, ConditionWaitsInALoopKeepTheirLocals) {
    int ready = 0;
    runner.Start(CountBatches(ready, log));
    // Each step first runs an update with the condition still false, then raises ready and runs
    // another. That lets exactly one batch through per step.
    for (int step = 1; step <= 3; ++step) {
        Frame(0.1f);
        ready = step;
        Frame(0.1f);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

Routine Guarded(bool& destroyed, int& resumes) {
    // The guard lives in the coroutine frame. As the loop never ends by itself, destroyed can only
    // turn true when the runner destroys the frame.
    FrameGuard guard{&destroyed};
    for (;;) {
        co_await WaitFrame{};
        ++resumes;
    }
}

TEST_F(RoutineRunnerTest, StopDestroysTheFrameAndNeverResumes) {
    bool destroyed = false;
    int resumes = 0;
    RoutineHandle h = runner.Start(Guarded(destroyed, resumes));
    Frame(0.1f);
    EXPECT_EQ(resumes, 1);
    h.Stop();
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(h.IsRunning());
    h.Stop();
    // An update after Stop must leave resumes at 1.
    Frame(0.1f);
    EXPECT_EQ(resumes, 1);
}

Routine StopsItself(RoutineHandle& self, bool& destroyed, std::vector<std::string>& log) {
    FrameGuard guard{&destroyed};
    co_await WaitFrame{};
    self.Stop();
    log.push_back("after stop");  // runs on to the next wait, then the frame goes
    co_await WaitFrame{};
    log.push_back("never");
}

TEST_F(RoutineRunnerTest, ARoutineMayStopItself) {
    bool destroyed = false;
    RoutineHandle self;
    // The routine takes self by reference because the handle is only assigned after Start returns.
    // By the time Update resumes the routine and it calls self.Stop, the handle refers to it.
    self = runner.Start(StopsItself(self, destroyed, log));
    Frame(0.1f);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(self.IsRunning());
    Frame(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"after stop"}));
}

Routine Child(std::vector<std::string>& log, std::string name) {
    log.push_back(name + " start");
    co_await WaitFrame{};
    log.push_back(name + " frame");
}

Routine Starter(RoutineRunner& runner, std::vector<std::string>& log, RoutineHandle& child) {
    co_await WaitFrame{};
    child = runner.Start(Child(log, "child"));
    log.push_back("started");
}

// The child runs to its first wait inside Start, so "child start" comes before "started". The
// Update already in progress does not count for that wait, which ends in the next one.
TEST_F(RoutineRunnerTest, RoutinesStartedDuringUpdateRunAtOnceAndResumeNextUpdate) {
    RoutineHandle child;
    runner.Start(Starter(runner, log, child));
    Frame(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"child start", "started"}));
    EXPECT_TRUE(child.IsRunning());
    Frame(0.1f);
    EXPECT_EQ(log.back(), "child frame");
}

Routine Stopper(RoutineHandle& victim) {
    co_await WaitFrame{};
    victim.Stop();
}

TEST_F(RoutineRunnerTest, StoppingALaterRoutineDuringUpdateKeepsItFromResuming) {
    bool destroyed = false;
    int resumes = 0;
    RoutineHandle victim;
    // The order of the two starts matters: the stopper resumes first and stops the victim before
    // its turn in the same Update. The victim is passed by reference as its handle is filled in
    // one line later.
    runner.Start(Stopper(victim));
    victim = runner.Start(Guarded(destroyed, resumes));
    Frame(0.1f);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(resumes, 0);
}

Routine StopsEverything(RoutineRunner& runner, bool& destroyed) {
    FrameGuard guard{&destroyed};
    co_await WaitFrame{};
    // This frame is executing while it is being stopped, so it cannot be destroyed here. It goes
    // when control reaches the next wait.
    runner.StopAll();
    co_await WaitFrame{};
}

TEST_F(RoutineRunnerTest, StopAllFromInsideARoutine) {
    bool selfDestroyed = false, otherDestroyed = false;
    int resumes = 0;
    runner.Start(StopsEverything(runner, selfDestroyed));
    runner.Start(Guarded(otherDestroyed, resumes));
    Frame(0.1f);
    EXPECT_TRUE(selfDestroyed);
    EXPECT_TRUE(otherDestroyed);
    // The other routine was started second, so StopAll reaches it before its first resume.
    EXPECT_EQ(resumes, 0);
    EXPECT_EQ(runner.RunningCount(), 0u);
}

TEST_F(RoutineRunnerTest, OwnerStopsItsRoutinesWhenDestroyed) {
    bool mine = false, other = false;
    int resumes = 0;
    runner.Start(Guarded(other, resumes));
    RoutineHandle h;
    {
        // The owner's destructor stops only what was started through it; the routine started
        // directly on the runner keeps running.
        RoutineOwner owner(&runner);
        h = owner.Start(Guarded(mine, resumes));
        EXPECT_TRUE(h.IsRunning());
    }
    EXPECT_TRUE(mine);
    EXPECT_FALSE(other);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(runner.RunningCount(), 1u);
    runner.StopAll();  // the other routine's guard points at this test's locals
    EXPECT_TRUE(other);
}

TEST(RoutineLifetimeTest, RunnerDestructionDestroysFramesAndOwnersOutliveIt) {
    bool destroyed = false;
    int resumes = 0;
    RoutineHandle h;
    // The owner is declared outside the block so that it outlives the runner it points at. The
    // StopAll and Stop calls after the block must then work with no runner left.
    RoutineOwner owner;
    {
        RoutineRunner runner;
        owner.SetRunner(&runner);
        h = owner.Start(Guarded(destroyed, resumes));
    }
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(h.IsRunning());
    owner.StopAll();
    h.Stop();
}

Routine Inner(std::vector<std::string>& log, bool& destroyed) {
    FrameGuard guard{&destroyed};
    log.push_back("inner start");
    co_await WaitSeconds{0.5f};
    log.push_back("inner end");
}

Routine Outer(std::vector<std::string>& log, bool& innerDestroyed) {
    log.push_back("outer start");
    // Awaiting a routine starts it at once, so "inner start" is logged while the runner's Start is
    // still in progress. Outer goes on only when Inner has ended.
    co_await Inner(log, innerDestroyed);
    log.push_back("outer after inner");
    co_await WaitFrame{};
    log.push_back("outer end");
}

TEST_F(RoutineRunnerTest, ARoutineCanAwaitAnother) {
    bool innerDestroyed = false;
    RoutineHandle h = runner.Start(Outer(log, innerDestroyed));
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    Frame(0.25f);
    EXPECT_EQ(log.size(), 2u);
    // The two quarters add up to Inner's 0.5 s. Inner ends and Outer continues within the same
    // Update, up to Outer's own frame wait.
    Frame(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer after inner"}));
    // The awaited frame is already gone although Outer is still waiting.
    EXPECT_TRUE(innerDestroyed);
    Frame(0.0f);
    EXPECT_EQ(log.back(), "outer end");
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineRunnerTest, StoppingAnAwaitingRoutineDestroysTheAwaitedOneToo) {
    bool innerDestroyed = false;
    RoutineHandle h = runner.Start(Outer(log, innerDestroyed));
    // Inner is in the middle of its wait here. Its frame has to go together with Outer's, or it
    // would be left with nobody waiting for it.
    h.Stop();
    EXPECT_TRUE(innerDestroyed);
    Frame(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
}

}  // namespace
}  // namespace simmer
