#pragma once
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

// Base of every object that does blocking work off the frame thread. A subclass implements
// run(); start() runs it on a new POSIX thread that is detached at once, so nobody waits for
// it. Results travel back through the object's own fields, which the frame thread polls.
//
// Lifetime: the object must outlive every thread started on it; nothing joins or stops a
// worker, and destroying the object while a run() is still going is undefined behaviour.
// The game's workers are singletons or members of the player-state object, which live until
// the process ends. The destructor is protected and not virtual: a worker is never deleted
// through an RXThread pointer.
//
// Threads: the base takes no lock of its own around run(). Fields a worker writes and the
// frame thread reads (busy flags, counters) are the subclass's to make safe; the result of
// the last run is atomic.
class RXThread {
public:
    RXThread() = default;
    RXThread(const RXThread&) = delete;
    RXThread& operator=(const RXThread&) = delete;

    // The work; the base does nothing and returns 0.
    virtual int run();

    // Starts run() on a new detached thread and returns without waiting. Starting again
    // while an earlier run() goes on starts a second thread on the same object (the handle
    // then names the newer one). False when no thread could be created (logged); run()
    // then never happens.
    bool start();
    // Threads are detached at start, so nothing is joined: returns the result of the last
    // completed run().
    int join();

    int getResult() const { return m_result.load(); }
    // How many run() calls have completed, and a wait for a number of them; false on time-out.
    int finishedRuns() const;
    bool waitFinished(int runs, std::chrono::milliseconds timeout) const;
    // A wait for every run() started so far to complete (a process about to end calls it
    // before its singletons go); true at once when none is going; false on time-out.
    bool waitAllFinished(std::chrono::milliseconds timeout) const;
    // The same over every worker of the process, whatever object it runs on; true at once
    // when none is going. An unpaced run waits on it before each frame, so that no transfer
    // takes game time.
    static bool waitEveryWorker(std::chrono::milliseconds timeout);
    // Runs started on any worker and not yet completed.
    static int runningWorkers();

    // The calling thread sleeps; nothing when n < 1.
    static void sleepSeconds(int n);
    static void sleepMilliseconds(int n);

protected:
    ~RXThread() = default;

private:
    static void* run_(void* self);

    pthread_t m_thread{};  // the last thread started
    std::atomic<int> m_result{0};

    mutable std::mutex m_doneMutex;
    mutable std::condition_variable m_done;
    int m_finished = 0;
    int m_started = 0;
};
