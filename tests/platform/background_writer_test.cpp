/*
 * Runs jobs on a thread other than the main one, in the order submitted, and checks that their
 * results and log lines come back on the main thread. The first half collects them through wait(),
 * the second through a drain of the main-thread queue. The sink writes to a local vector, so it is
 * reset before the test returns.
 */
#include "platform/background_writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/log.h"
#include "platform/main_thread.h"

using namespace canopy;

TEST(BackgroundWriter, JobsRunInOrderOffTheMainThreadAndReportBackOnIt) {
    std::vector<std::string> lines;
    log::setSink([&](log::Level, std::string_view l) { lines.emplace_back(l); });
    const auto mainId = std::this_thread::get_id();
    std::vector<int> ran, done;
    std::atomic<bool> offMain{true};
    for (int i = 0; i < 3; ++i)
        backgroundWriter().submit(
            [&, i] {
                if (std::this_thread::get_id() == mainId) offMain = false;
                ran.push_back(i);
                log::error(log::line("job ", i));
                // Job 1 reports failure: its callback gets false and stores -1, and job 2 must
                // still run.
                return i != 1;
            },
            [&, i](bool ok) {
                EXPECT_EQ(std::this_thread::get_id(), mainId);
                done.push_back(ok ? i : -i);
            });
    backgroundWriter().wait();
    EXPECT_TRUE(offMain);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(done, (std::vector<int>{0, -1, 2}));
    // The jobs' lines come out on the main thread, at the delivery, in order.
    EXPECT_EQ(lines, (std::vector<std::string>{"job 0", "job 1", "job 2"}));
    EXPECT_EQ(backgroundWriter().pending(), 0u);

    // Without a wait the result arrives with the main-thread queue, once the job is done.
    bool delivered = false;
    backgroundWriter().submit([] { return true; }, [&](bool) { delivered = true; });
    while (backgroundWriter().pending() > 0) std::this_thread::yield();
    // pending() reaches zero when the job is done, not when its callback has run.
    EXPECT_FALSE(delivered);
    mainThread().drain();
    EXPECT_TRUE(delivered);
    log::resetSink();
}
