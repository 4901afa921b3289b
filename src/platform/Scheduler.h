#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// The engine's scheduler as far as other threads see it: work handed over from any thread
// is queued and run by the frame thread, in arrival order, when it drains the queue once a
// frame. The host's frame loop drains it at the start of every frame; tests drain it
// explicitly.
class Scheduler {
public:
    static Scheduler* getInstance();

    // Any thread: queues work for the frame thread.
    void performFunctionInFrameThread(std::function<void()> work);

    // Frame thread: runs what was queued before this call, oldest first, and returns how
    // many ran. Work queued while draining waits for the next drain. Work that throws is
    // logged and does not stop the rest.
    std::size_t runPending();

    std::size_t pendingCount() const;
    // Drops the queued work without running it: what queued it is going away.
    void discardPending();
    // Waits until at least count pieces of work are queued; false on time-out.
    bool waitForPending(std::size_t count, std::chrono::milliseconds timeout);

private:
    Scheduler() = default;
    ~Scheduler() = delete;  // never destroyed: other threads may still hand over work at exit

    mutable std::mutex m_mutex;
    std::condition_variable m_queued;
    std::vector<std::function<void()>> m_queue;
};

}  // namespace platform
