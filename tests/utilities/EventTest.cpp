/*
 * Pins down how Event behaves when its handlers, tokens or the event itself change at awkward
 * moments. Subscribe returns a Subscription that owns the registration, so a handler stays
 * attached only while its token lives. Most of the cases alter the handler list from inside a
 * Raise, where removal takes effect at once but additions wait for the next raise. SubscriptionBag
 * gathers tokens so that they end together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "utilities/Event.h"
#include "utilities/UpdateFanout.h"

namespace simmer {
namespace {

TEST(EventTest, RaisesInSubscriptionOrderAndStartsEmpty) {
    Event<int> event;
    event.Raise(1);  // no handlers: nothing to check first
    std::vector<std::string> calls;
    // The token has to be kept in a variable; a discarded one would unsubscribe the handler
    // straight away.
    Subscription a = event.Subscribe([&](int v) { calls.push_back(std::string("a").append(std::to_string(v))); });
    Subscription b = event.Subscribe([&](int v) { calls.push_back(std::string("b").append(std::to_string(v))); });
    event(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
    EXPECT_EQ(event.HandlerCount(), 2u);
}

TEST(EventTest, DestroyingOrResettingATokenUnsubscribes) {
    Event<> event;
    int calls = 0;
    {
        Subscription s = event.Subscribe([&] { ++calls; });
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(calls, 1);

    Subscription s = event.Subscribe([&] { ++calls; });
    // Moving hands over the registration without a gap, so the handler is still attached exactly
    // once.
    Subscription moved = std::move(s);
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(moved.IsActive());
    s.Reset();  // the moved-from token owns nothing
    event.Raise();
    EXPECT_EQ(calls, 2);
    moved.Reset();
    moved.Reset();
    event.Raise();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(event.HandlerCount(), 0u);
}

TEST(EventTest, HandlersMayUnsubscribeThemselvesAndOthersDuringARaise) {
    Event<> event;
    std::vector<std::string> calls;
    Subscription first, second, third;
    first = event.Subscribe([&] {
        calls.push_back("first");
        // The handler drops its own registration while it is still running, so the event must not
        // destroy the callable under it.
        first.Reset();  // itself
        third.Reset();  // a later handler: not called in this raise
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    third = event.Subscribe([&] { calls.push_back("third"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST(EventTest, HandlersAddedDuringARaiseRunFromTheNextRaise) {
    Event<> event;
    int added = 0;
    std::vector<Subscription> extra;
    Subscription s = event.Subscribe([&] { extra.push_back(event.Subscribe([&] { ++added; })); });
    event.Raise();
    EXPECT_EQ(added, 0);
    event.Raise();
    // The second raise runs the handler added by the first and adds another, which waits in turn;
    // hence 1 and not 2.
    EXPECT_EQ(added, 1);
}

TEST(EventTest, NestedRaiseAndClearDuringARaise) {
    Event<int> event;
    std::vector<int> seen;
    Subscription a = event.Subscribe([&](int depth) {
        seen.push_back(depth);
        if (depth == 0) {
            event.Raise(1);
        }
    });
    Subscription b = event.Subscribe([&](int depth) {
        seen.push_back(10 + depth);
        event.Clear();
    });
    event.Raise(0);
    // The outer raise logs 0 and raises again; the inner one logs 1, then 11, and clears the list.
    // Back in the outer raise the second handler is gone, so 10 never appears.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 11}));
    EXPECT_EQ(event.HandlerCount(), 0u);
}

TEST(EventTest, TokensOutliveTheEventAndAHandlerMayDestroyIt) {
    Subscription s;
    {
        Event<> event;
        s = event.Subscribe([] {});
    }
    EXPECT_FALSE(s.IsActive());
    s.Reset();

    auto owner = std::make_unique<Event<>>();
    int later = 0;
    // Destroying the event differs from resetting a token or calling Clear: the raise in progress
    // still finishes its list, so it can't rely on the event object after a handler returns.
    Subscription kill = owner->Subscribe([&] { owner.reset(); });
    Subscription after = owner->Subscribe([&] { ++later; });
    owner->Raise();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(later, 1) << "handlers already listed still run once the event is gone";
    kill.Reset();
    after.Reset();
}

TEST(EventTest, BagUnsubscribesEverything) {
    UpdateFanout fanout;
    float total = 0;
    {
        SubscriptionBag bag;
        bag += fanout.onUpdate.Subscribe([&](float dt) { total += dt; });
        bag += fanout.onLateUpdate.Subscribe([&](float dt) { total += 10 * dt; });
        EXPECT_EQ(bag.Size(), 2u);
        fanout.onUpdate.Raise(1.0f);
        fanout.onLateUpdate.Raise(1.0f);
    }
    fanout.onUpdate.Raise(1.0f);
    fanout.onLateUpdate.Raise(1.0f);
    // The weights 1 and 10 show that each handler ran once; raises reaching them after the bag is
    // gone would have made it 22.
    EXPECT_EQ(total, 11.0f);
}

}  // namespace
}  // namespace simmer
