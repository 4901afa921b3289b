/*
 * Tests that start() runs run() on a detached thread, that several runs can overlap, and that
 * their end can be waited for by object or for all objects together. The worker classes use a
 * mutex and a condition variable to hold a run at a known point, so the checks don't depend on
 * timing. Because the threads are detached, the tests wait for runs to finish before the worker
 * object goes out of scope.
 */
#include "engine/RXThread.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace rxthreadtest {
namespace {

// An upper limit for the waits, so that a lost signal shows up as a failed check and not as a
// hang.
constexpr auto kWait = std::chrono::seconds(5);

// Runs once a go signal has come, records where and how it ran, and returns 7.
class ReportingWorker : public RXThread {
public:
    int run() override {
        std::unique_lock<std::mutex> lock(mutex);
        // Waiting releases the mutex, which lets the test set the flag. If no signal comes in
        // time, go is false and the run reports itself as not detached.
        bool go = cv.wait_for(lock, kWait, [this] { return started; });
        pthread_attr_t attr;
        // Starts as a value that is neither detach state, so a failed query can't pass for a
        // detached thread.
        int detachState = -1;
        if (pthread_getattr_np(pthread_self(), &attr) == 0) {
            pthread_attr_getdetachstate(&attr, &detachState);
            pthread_attr_destroy(&attr);
        }
        detached = go && detachState == PTHREAD_CREATE_DETACHED;
        ranOn = std::this_thread::get_id();
        ++runs;
        reported = true;
        cv.notify_all();
        return 7;
    }

    std::mutex mutex;
    std::condition_variable cv;
    bool started = false;
    bool reported = false;
    bool detached = false;
    int runs = 0;
    std::thread::id ranOn;
};

// Each run waits until two runs are under way at once.
class MeetingWorker : public RXThread {
public:
    int run() override {
        std::unique_lock<std::mutex> lock(mutex);
        ++arrived;
        cv.notify_all();
        // The first run gives up the mutex while it waits, so the second can enter and raise the
        // count to 2. If runs were made one after another, the first would time out and met would
        // stay below 2.
        if (cv.wait_for(lock, kWait, [this] { return arrived >= 2; })) ++met;
        return arrived;
    }
    std::mutex mutex;
    std::condition_variable cv;
    int arrived = 0;
    int met = 0;
};

}  // namespace

TEST(RXThread, StartRunsOnceOnADetachedThreadAndReports) {
    ReportingWorker worker;
    ASSERT_TRUE(worker.start());
    {
        std::unique_lock<std::mutex> lock(worker.mutex);
        worker.started = true;  // start() has returned: the thread must be detached by now
        worker.cv.notify_all();
        ASSERT_TRUE(worker.cv.wait_for(lock, kWait, [&] { return worker.reported; }));
        EXPECT_EQ(worker.runs, 1);
        EXPECT_TRUE(worker.detached);
        EXPECT_NE(worker.ranOn, std::this_thread::get_id());
    }
    ASSERT_TRUE(worker.waitFinished(1, kWait));
    EXPECT_EQ(worker.getResult(), 7);
    // The run is over, so join() returns at once with the same stored result.
    EXPECT_EQ(worker.join(), 7);
    EXPECT_EQ(worker.finishedRuns(), 1);
}

TEST(RXThread, TwoStartsRunConcurrently) {
    MeetingWorker worker;
    ASSERT_TRUE(worker.start());
    // The second start uses the same object while its first run may still be going.
    ASSERT_TRUE(worker.start());
    ASSERT_TRUE(worker.waitFinished(2, kWait));
    std::lock_guard<std::mutex> lock(worker.mutex);
    EXPECT_EQ(worker.arrived, 2);
    EXPECT_EQ(worker.met, 2);  // neither waited for the other to end
}

TEST(RXThread, BaseRunReturnsZero) {
    struct Plain : RXThread {};
    Plain plain;
    EXPECT_EQ(plain.join(), 0);  // nothing started: nothing to wait for
    ASSERT_TRUE(plain.start());
    ASSERT_TRUE(plain.waitFinished(1, kWait));
    EXPECT_EQ(plain.getResult(), 0);
}

TEST(RXThread, SleepsBelowOneReturnAtOnce) {
    auto before = std::chrono::steady_clock::now();
    RXThread::sleepSeconds(0);
    RXThread::sleepSeconds(-3);
    RXThread::sleepMilliseconds(0);
    RXThread::sleepMilliseconds(-1);
    // The limit is below one second, so even the shortest whole-second sleep would fail, as would
    // a negative time taken as a large unsigned one.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
}

namespace {

// Runs until it is let go.
class GatedWorker : public RXThread {
public:
    int run() override {
        std::unique_lock<std::mutex> lock(mutex);
        // The result of the wait is ignored: the run ends after the time limit even if it was not
        // let go.
        cv.wait_for(lock, kWait, [this] { return go; });
        return 1;
    }
    void letGo() {
        // The flag changes under the mutex, so the signal can't slip in between the run's check of
        // the flag and its going to sleep.
        std::lock_guard<std::mutex> lock(mutex);
        go = true;
        cv.notify_all();
    }
    std::mutex mutex;
    std::condition_variable cv;
    bool go = false;
};

}  // namespace

TEST(RXThread, TheWaitForEveryWorkerEndsOnlyOnceTheRunsOfAllObjectsHaveEnded) {
    // The running count covers the whole process, so leftovers from earlier tests must be gone
    // before exactly 2 can be expected.
    ASSERT_TRUE(RXThread::waitEveryWorker(kWait)) << "a run of another test is still going";
    GatedWorker first, second;
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(second.start());
    EXPECT_EQ(RXThread::runningWorkers(), 2);
    // A wait of 0 ms works as a plain query: it reports whether all runs have ended without
    // holding up the test.
    EXPECT_FALSE(RXThread::waitEveryWorker(std::chrono::milliseconds(0)));
    first.letGo();
    // Makes sure the first run has ended, so that the next check can fail to complete only because
    // of the second worker.
    ASSERT_TRUE(first.waitFinished(1, kWait));
    EXPECT_FALSE(RXThread::waitEveryWorker(std::chrono::milliseconds(0))) << "the second still runs";
    second.letGo();
    EXPECT_TRUE(RXThread::waitEveryWorker(kWait));
    EXPECT_EQ(RXThread::runningWorkers(), 0);
}
}  // namespace rxthreadtest
