/*
 * Counts each caller around its blocking lock, so waiting() sees those not yet through.
 */
#include "online/TransferGate.h"

TransferGate& TransferGate::Instance() {
    static TransferGate* gate = new TransferGate();
    return *gate;
}

std::unique_lock<std::mutex> TransferGate::acquire() {
    ++m_waiting;
    std::unique_lock<std::mutex> lock(m_mutex);
    --m_waiting;
    return lock;
}
