// Popups that come on their own take turns: by turn, then in the order asked, one at a time,
// only through an open gate and while nothing holds them; asked twice while waiting they keep one
// place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/flow/PopupQueue.h"

namespace simmer {
namespace {

TEST(PopupQueueTest, PopupsOpenOneAtATimeInTheOrderAskedOnlyWhileTheGateIsOpen) {
    PopupQueue queue;
    bool free = false;
    queue.gate = [&] { return free; };
    std::vector<std::string> opened;
    std::string open;  // the one on screen
    auto ask = [&](const std::string& name) {
        queue.Enqueue({name,
                       [&, name] {
                           opened.push_back(name);
                           open = name;
                       },
                       [&, name] { return open == name; }});
    };
    ask("reward");
    ask("rating");
    ask("reward");
    queue.Update();
    EXPECT_TRUE(opened.empty()) << "the gate is shut";
    free = true;
    queue.Update();
    queue.Update();
    EXPECT_EQ(opened, std::vector<std::string>{"reward"}) << "the second waits for the first to close";
    open.clear();
    queue.Update();
    EXPECT_EQ(opened, (std::vector<std::string>{"reward", "rating"}));
    open.clear();
    queue.Update();
    EXPECT_EQ(queue.Waiting(), 0u);
    EXPECT_TRUE(queue.Showing().empty());
}

// Popups due at once open by turn whatever the order they were asked in; one withdrawn while it
// waits never opens, one asked again while it shows is not queued behind itself, and a hold keeps
// every popup back for as long as it lasts.
TEST(PopupQueueTest, TurnsHoldsAndWithdrawals) {
    PopupQueue queue;
    std::vector<std::string> opened;
    std::string open;
    auto ask = [&](const std::string& name, PopupTurn turn) {
        queue.Enqueue({name,
                       [&, name] {
                           opened.push_back(name);
                           open = name;
                       },
                       [&, name] { return open == name; }, turn});
    };
    bool busy = true;
    int owner = 0;
    queue.AddHold(&owner, [&] { return busy; });
    ask("rating", PopupTurn::Rating);
    ask("welcome", PopupTurn::Welcome);
    ask("network", PopupTurn::NoConnection);
    ask("update", PopupTurn::Update);
    ask("rating again", PopupTurn::Rating);
    queue.Update();
    EXPECT_TRUE(opened.empty()) << "held";
    busy = false;
    queue.Update();
    EXPECT_EQ(opened, std::vector<std::string>{"update"});
    ask("update", PopupTurn::Update);
    EXPECT_EQ(queue.Waiting(), 4u) << "shown, so not queued again";
    queue.Remove("network");
    open.clear();
    queue.Update();
    open.clear();
    queue.Update();
    open.clear();
    queue.Update();
    EXPECT_EQ(opened, (std::vector<std::string>{"update", "welcome", "rating", "rating again"}));
    queue.RemoveHolds(&owner);
    busy = true;
    ask("later", PopupTurn::Rating);
    open.clear();
    queue.Update();
    EXPECT_EQ(opened.back(), "later") << "the released hold no longer counts";
}

TEST(PopupQueueTest, WithoutARunningQueueAPopupOpensAtOnce) {
    ASSERT_EQ(PopupQueue::instance, nullptr);
    int opened = 0;
    PopupQueue::Request(
        "rating", PopupTurn::Rating, [&] { ++opened; }, [] { return false; });
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace simmer
