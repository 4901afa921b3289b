#pragma once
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

private:
    std::mutex m_mutex;
};
