#pragma once
#include <atomic>
#include <mutex>

// The one right to talk to the game API. The request runner holds it for one request, the
// save-synchronisation worker for a whole task, so the two never transfer at once and no one
// checks one flag and then sets another. Taken on workers only: the frame thread never
// waits on it. The busy flags stay for the screens to read.
class TransferGate {
public:
    static TransferGate& Instance();

    // Blocks until the gate is free; the gate is held while the lock lives.
    std::unique_lock<std::mutex> acquire();
    // The gate when it is free now, else an empty lock.
    std::unique_lock<std::mutex> tryAcquire() { return std::unique_lock<std::mutex>(m_mutex, std::try_to_lock); }
    // Workers blocked in acquire() now: behind a holder that never lets go (a probe copy's held
    // synchronisation) they will not run, and a wait for the workers must not count on them.
    int waiting() const { return m_waiting.load(); }

private:
    std::mutex m_mutex;
    std::atomic<int> m_waiting{0};
};
