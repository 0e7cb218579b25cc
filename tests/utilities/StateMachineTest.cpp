/*
 * Tests a state machine keyed by an enum, or by int in one case, whose states carry enter, update
 * and exit callbacks. The fixture registers a recording state for each phase, and the tests
 * compare the recorded call order. The main rule under test is that a transition requested inside
 * a callback waits until that callback has returned, while one requested from outside takes effect
 * at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utilities/Log.h"
#include "utilities/StateMachine.h"

namespace simmer {
namespace {

enum class Phase { Idle, Playing, Paused, Over };

std::string Name(Phase p) {
    switch (p) {
        case Phase::Idle:
            return "Idle";
        case Phase::Playing:
            return "Playing";
        case Phase::Paused:
            return "Paused";
        case Phase::Over:
            return "Over";
    }
    // Reached only by a value outside the enum; the switch covers each named phase.
    return "?";
}

// Every state records its enter, update and exit calls; a test adds transitions to them.
class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (Phase p : {Phase::Idle, Phase::Playing, Phase::Paused, Phase::Over}) {
            Add(p);
        }
    }
    // Adding a phase again replaces its callbacks, which is how a test changes a state that SetUp
    // already registered. The call is recorded before the test's own callback runs, so whatever
    // that callback causes appears after it in calls. The callbacks are captured by copy because
    // the parameters end with this function.
    void Add(Phase p, std::function<void()> onEnter = {}, std::function<void(float)> onUpdate = {},
             std::function<void()> onExit = {}) {
        machine.AddState(p, {[this, p, onEnter] {
                                 calls.push_back("enter " + Name(p));
                                 if (onEnter) {
                                     onEnter();
                                 }
                             },
                             [this, p, onUpdate](float dt) {
                                 calls.push_back("update " + Name(p));
                                 if (onUpdate) {
                                     onUpdate(dt);
                                 }
                             },
                             [this, p, onExit] {
                                 calls.push_back("exit " + Name(p));
                                 if (onExit) {
                                     onExit();
                                 }
                             }});
    }
    StateMachine<Phase> machine;
    std::vector<std::string> calls;
};

TEST_F(StateMachineTest, TransitionsExitThenEnterAndTrackPreviousState) {
    std::vector<std::pair<Phase, Phase>> changes;
    Subscription s = machine.onStateChanged.Subscribe([&](Phase from, Phase to) { changes.emplace_back(from, to); });
    EXPECT_FALSE(machine.IsRunning());
    // Updating before Start does nothing, so calls holds no entry for it.
    machine.Update(0.1f);
    machine.Start(Phase::Idle);
    machine.RequestTransition(Phase::Playing);
    machine.Update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Playing", "update Playing"}));
    EXPECT_EQ(machine.Current(), Phase::Playing);
    EXPECT_EQ(machine.Previous(), Phase::Idle);
    EXPECT_TRUE(machine.IsIn(Phase::Playing));
    // Start is not reported as a change; only the move from Idle to Playing is.
    EXPECT_EQ(changes, (std::vector<std::pair<Phase, Phase>>{{Phase::Idle, Phase::Playing}}));

    calls.clear();
    machine.Stop();
    EXPECT_EQ(calls, (std::vector<std::string>{"exit Playing"}));
    EXPECT_FALSE(machine.IsRunning());
}

TEST_F(StateMachineTest, TransitionsFromCallbacksWaitUntilTheCallbackReturns) {
    Add(Phase::Playing, [this] { machine.RequestTransition(Phase::Paused); });
    Add(Phase::Paused, {}, [this](float) {
        machine.RequestTransition(Phase::Over);
        calls.push_back("still in Paused update");
    });
    Add(Phase::Over, {}, {}, {});
    machine.Start(Phase::Playing);
    // Paused is requested inside Playing's enter. The machine finishes that enter, then makes the
    // transition before Start returns, without updating either state.
    EXPECT_EQ(calls, (std::vector<std::string>{"enter Playing", "exit Playing", "enter Paused"}));
    calls.clear();
    machine.Update(0.1f);
    // The line logged after the request comes before "exit Paused", so the request did not
    // interrupt the running update.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"update Paused", "still in Paused update", "exit Paused", "enter Over"}));
    EXPECT_EQ(machine.Previous(), Phase::Paused);
}

TEST_F(StateMachineTest, LastRequestWinsAndExitMayRedirect) {
    Add(Phase::Idle, {}, [this](float) {
        // Of two requests made in one callback the later replaces the earlier, so Paused is never
        // entered.
        machine.RequestTransition(Phase::Paused);
        machine.RequestTransition(Phase::Playing);
    });
    Add(Phase::Playing, {}, {}, [this] { machine.RequestTransition(Phase::Over); });
    machine.Start(Phase::Idle);
    machine.Update(0.1f);
    EXPECT_EQ(machine.Current(), Phase::Playing);
    calls.clear();
    // Playing's exit asks for Over while the machine is on its way to Idle. Idle is still entered
    // first and then left for Over, so the redirect does not cancel the move under way.
    machine.RequestTransition(Phase::Idle);
    EXPECT_EQ(calls, (std::vector<std::string>{"exit Playing", "enter Idle", "exit Idle", "enter Over"}));
    EXPECT_EQ(machine.Current(), Phase::Over);
}

TEST_F(StateMachineTest, ReenteringAndUnknownStates) {
    ScopedLogCapture log;
    machine.Start(Phase::Idle);
    // Requesting the current state is a real transition: it exits and enters again.
    machine.RequestTransition(Phase::Idle);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Idle"}));

    StateMachine<int> numbers;
    // The empty braces register a state without callbacks, which the machine must accept.
    numbers.AddState(1, {});
    numbers.Start(1);
    numbers.RequestTransition(2);
    // A request for an unregistered state is logged and leaves the current state as it was.
    EXPECT_EQ(numbers.Current(), 1);
    EXPECT_TRUE(log.Contains("[StateMachine]: no state 2"));
}

}  // namespace
}  // namespace simmer
