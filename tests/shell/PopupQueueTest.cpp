// Popups that come on their own take turns: in the order asked, one at a time, only through an
// open gate; asked twice while waiting they keep one place.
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
        queue.Enqueue({name, [&, name] { opened.push_back(name); open = name; }, [&, name] { return open == name; }});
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

TEST(PopupQueueTest, WithoutARunningQueueAPopupOpensAtOnce) {
    ASSERT_EQ(PopupQueue::instance, nullptr);
    int opened = 0;
    PopupQueue::Request("rating", [&] { ++opened; }, [] { return false; });
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace simmer
