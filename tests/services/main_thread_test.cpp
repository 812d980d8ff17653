/*
 * Checks how MainThreadQueue carries work from other threads to the one that drains it. Posted
 * calls wait until drain(), then run there in the order in which each thread posted them. Calls
 * that post again, throw or are cleared before a drain are covered too.
 */
#include "platform/main_thread.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "test_support.h"

using namespace canopy;

TEST(MainThreadQueue, PostsFromManyThreadsRunInOrderPerThreadOnDrain) {
    MainThreadQueue queue;
    constexpr int kThreads = 8;
    constexpr int kEach = 200;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&queue, &seen, t] {
            // Copies t and i, which are gone by the time the call runs. The calls write to seen
            // only during drain(), on the test's thread, so it needs no lock.
            for (int i = 0; i < kEach; ++i) queue.post([&seen, t, i] { seen[t].push_back(i); });
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(queue.pending(), static_cast<size_t>(kThreads * kEach));
    for (const auto& s : seen) EXPECT_TRUE(s.empty());  // nothing runs before the drain

    queue.drain();
    EXPECT_EQ(queue.pending(), 0u);
    for (const auto& s : seen) {
        ASSERT_EQ(s.size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(s[i], i);
    }
}

TEST(MainThreadQueue, RepostsWaitForNextDrainAndAThrowDoesNotStopTheRest) {
    test::LogCapture logs;
    MainThreadQueue queue;
    int runs = 0;
    // Posts itself each time it runs, so a drain that also took new calls would not end.
    std::function<void()> again = [&] {
        ++runs;
        queue.post(again);
    };
    queue.post(again);
    queue.post([] { throw std::runtime_error("bad call"); });
    bool after = false;
    queue.post([&] { after = true; });

    queue.drain();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(after);
    EXPECT_EQ(logs.count(log::Level::Error), 1);
    EXPECT_TRUE(logs.contains("bad call"));
    queue.drain();
    EXPECT_EQ(runs, 2);
    // The second drain left another repost waiting; clear() drops it, and runs stays at 2.
    queue.clear();
    queue.drain();
    EXPECT_EQ(runs, 2);
}
