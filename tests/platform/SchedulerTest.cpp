/*
 * Checks that work handed to the scheduler from any thread stays queued until the frame thread
 * calls runPending, which runs it in arrival order and returns how many items it took. The test
 * thread plays the frame thread, and ScopedServices is set up before the scheduler is asked for.
 */
#include "platform/Scheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "support/LogCapture.h"
#include "support/ScopedServices.h"

using platform::Scheduler;

TEST(Scheduler, WorkFromOtherThreadsRunsOnTheDrainingThreadInArrivalOrder) {
    testsupport::ScopedServices services;
    auto* scheduler = Scheduler::getInstance();
    std::vector<int> order;  // only touched by the draining thread
    std::vector<std::thread::id> ranOn;
    std::thread producer([&] {
        for (int i = 0; i < 50; ++i) {
            scheduler->performFunctionInFrameThread([&, i] {
                order.push_back(i);
                ranOn.push_back(std::this_thread::get_id());
            });
        }
    });
    producer.join();
    // The join above means that all 50 items are already queued, so the 60 seconds are an upper
    // bound and not a delay.
    ASSERT_TRUE(scheduler->waitForPending(50, std::chrono::seconds(60)));
    EXPECT_TRUE(order.empty());  // nothing runs before the frame drains the queue
    EXPECT_EQ(scheduler->runPending(), 50u);
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
    for (auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(scheduler->pendingCount(), 0u);
}

TEST(Scheduler, WorkQueuedWhileDrainingWaitsForTheNextFrame) {
    testsupport::ScopedServices services;
    auto* scheduler = Scheduler::getInstance();
    std::vector<std::string> ran;
    scheduler->performFunctionInFrameThread([&] {
        ran.push_back("first");
        scheduler->performFunctionInFrameThread([&] { ran.push_back("chained"); });
    });
    // The chained item arrives while the first one runs, so this drain counts 1 and leaves it for
    // the next call. Otherwise work that queues itself again could hold one frame forever.
    EXPECT_EQ(scheduler->runPending(), 1u);
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    EXPECT_EQ(scheduler->runPending(), 1u);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "chained"}));
}

TEST(Scheduler, FailingWorkIsLoggedAndTheRestStillRuns) {
    testsupport::ScopedServices services;
    testsupport::LogCapture log;
    auto* scheduler = Scheduler::getInstance();
    int ran = 0;
    scheduler->performFunctionInFrameThread([] { throw std::runtime_error("boom"); });
    scheduler->performFunctionInFrameThread([&] { ++ran; });
    scheduler->performFunctionInFrameThread(std::function<void()>());  // empty work is dropped
    // Three calls were made but two count: the item that throws is still taken from the queue, the
    // empty function is not.
    EXPECT_EQ(scheduler->runPending(), 2u);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.contains("boom"));
}

TEST(Scheduler, WaitTimesOutWhenNothingArrives) {
    testsupport::ScopedServices services;
    EXPECT_FALSE(Scheduler::getInstance()->waitForPending(1, std::chrono::milliseconds(10)));
}
