/*
 * Hands work from other threads to the frame thread through one mutex-guarded queue, which is
 * swapped out whole so that no work runs under the lock.
 */
#include "platform/Scheduler.h"

#include <exception>

#include "platform/Log.h"

namespace platform {

Scheduler* Scheduler::getInstance() {
    static Scheduler* instance = new Scheduler;
    return instance;
}

void Scheduler::performFunctionInFrameThread(std::function<void()> work) {
    if (!work) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.push_back(std::move(work));
    m_queued.notify_all();
}

std::size_t Scheduler::runPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Work may queue more work without deadlock; it lands in the emptied m_queue, outside this
        // batch.
        batch.swap(m_queue);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            log(std::string("scheduled work failed: ") + e.what());
        } catch (...) {
            log("scheduled work failed");
        }
    }
    return batch.size();
}

void Scheduler::discardPending() {
    // Declared outside the locked block so that the captured objects are destroyed after the mutex
    // is released.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        dropped.swap(m_queue);
    }
}

std::size_t Scheduler::pendingCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue.size();
}

bool Scheduler::waitForPending(std::size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // Tests the size first, so work queued before the call counts too.
    return m_queued.wait_for(lock, timeout, [&] { return m_queue.size() >= count; });
}

}  // namespace platform
