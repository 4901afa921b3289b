#include "engine/RXThread.h"

#include <cstring>
#include <string>
#include <thread>

#include "platform/Log.h"

int RXThread::run() { return 0; }

bool RXThread::start() {
    pthread_t thread;
    {
        std::lock_guard<std::mutex> lock(m_doneMutex);
        ++m_started;
    }
    int error = pthread_create(&thread, nullptr, &RXThread::run_, this);
    if (error != 0) {
        platform::log(std::string("worker thread not started: ") + std::strerror(error));
        std::lock_guard<std::mutex> lock(m_doneMutex);
        --m_started;
        return false;
    }
    m_thread = thread;
    pthread_detach(thread);
    return true;
}

int RXThread::join() { return m_result.load(); }

void* RXThread::run_(void* self) {
    RXThread* worker = static_cast<RXThread*>(self);
    int result = worker->run();
    // Notified under the lock, so a waiter may destroy the object as soon as it wakes.
    std::lock_guard<std::mutex> lock(worker->m_doneMutex);
    worker->m_result.store(result);
    ++worker->m_finished;
    worker->m_done.notify_all();
    return nullptr;
}

int RXThread::finishedRuns() const {
    std::lock_guard<std::mutex> lock(m_doneMutex);
    return m_finished;
}

bool RXThread::waitFinished(int runs, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(m_doneMutex);
    return m_done.wait_for(lock, timeout, [&] { return m_finished >= runs; });
}

bool RXThread::waitAllFinished(std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(m_doneMutex);
    return m_done.wait_for(lock, timeout, [&] { return m_finished >= m_started; });
}

void RXThread::sleepSeconds(int n) {
    if (n < 1) return;
    std::this_thread::sleep_for(std::chrono::seconds(n));
}

void RXThread::sleepMilliseconds(int n) {
    if (n < 1) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(n));
}
