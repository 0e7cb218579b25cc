/*
 * Checks a queue that takes callables through Post and runs them in Drain, on whichever thread
 * drains. One test posts from inside a running callable and finds that work only after a second
 * Drain. The other posts from several threads at once and drains after they have ended.
 */
#include "utilities/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>

namespace simmer {
namespace {

TEST(MainThreadQueueTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.Post([&] {
        ran.push_back(1);
        queue.Post([&] { ran.push_back(3); });
    });
    queue.Post([&] { ran.push_back(2); });
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_FALSE(queue.Empty());
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(queue.Empty());
}

TEST(MainThreadQueueTest, PostsFromWorkersAllRunOnTheDrainingThread) {
    MainThreadQueue queue;
    const auto mainId = std::this_thread::get_id();
    int ran = 0;
    bool allOnMain = true;
    {
        // The jthreads join when this vector leaves the inner scope, so all 4 × 250 posts are
        // queued before Drain and the plain counters need no lock.
        std::vector<std::jthread> workers;
        for (int w = 0; w < 4; ++w) {
            workers.emplace_back([&] {
                for (int i = 0; i < 250; ++i) {
                    queue.Post([&] {
                        ++ran;
                        allOnMain = allOnMain && std::this_thread::get_id() == mainId;
                    });
                }
            });
        }
    }
    queue.Drain();
    EXPECT_EQ(ran, 1000);
    EXPECT_TRUE(allOnMain);
}

}  // namespace
}  // namespace simmer
