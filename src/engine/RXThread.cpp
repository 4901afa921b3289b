#include "engine/RXThread.h"

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include <openssl/crypto.h>

#include "platform/Log.h"

namespace {

// Every run in flight, over all workers: counted at start and at the end of run_.
struct AllRuns {
    std::mutex mutex;
    std::condition_variable done;
    int running = 0;
};

// Never destroyed: a detached worker may still be counting its end while the process's
// statics are destroyed at exit.
AllRuns& allRuns() {
    static AllRuns* runs = new AllRuns;
    return *runs;
}

void countRun(int change) {
    AllRuns& all = allRuns();
    std::lock_guard<std::mutex> lock(all.mutex);
    all.running += change;
    if (all.running == 0) all.done.notify_all();
}

}  // namespace

int RXThread::run() { return 0; }

bool RXThread::start() {
    pthread_t thread;
    {
        std::lock_guard<std::mutex> lock(m_doneMutex);
        ++m_started;
    }
    countRun(1);
    int error = pthread_create(&thread, nullptr, &RXThread::run_, this);
    if (error != 0) {
        platform::log(std::string("worker thread not started: ") + std::strerror(error));
        countRun(-1);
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
    {
        // Notified under the lock, so a waiter may destroy the object as soon as it wakes.
        std::lock_guard<std::mutex> lock(worker->m_doneMutex);
        worker->m_result.store(result);
        ++worker->m_finished;
        worker->m_done.notify_all();
    }
    // The object is not touched past this point: its waiter may already have destroyed it.
    // The TLS library's per-thread state (a failed handshake's error queue) is freed here, not
    // by the thread's exit handlers: once the run is counted out the process may exit, and a
    // leak check at exit would find that state half torn down.
    OPENSSL_thread_stop();
    countRun(-1);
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

bool RXThread::waitEveryWorker(std::chrono::milliseconds timeout) {
    AllRuns& all = allRuns();
    std::unique_lock<std::mutex> lock(all.mutex);
    return all.done.wait_for(lock, timeout, [&all] { return all.running == 0; });
}

int RXThread::runningWorkers() {
    AllRuns& all = allRuns();
    std::lock_guard<std::mutex> lock(all.mutex);
    return all.running;
}

void RXThread::sleepSeconds(int n) {
    if (n < 1) return;
    std::this_thread::sleep_for(std::chrono::seconds(n));
}

void RXThread::sleepMilliseconds(int n) {
    if (n < 1) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(n));
}
