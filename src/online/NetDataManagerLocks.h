#pragma once
// NetDataManager's own: the two save mutexes in the one order every path takes (this
// worker's, then the request client's). Taking them for a change counts a change of what the
// pending store holds.
#include <mutex>

#include "online/HttpRequestInfo.h"
#include "online/NetDataManager.h"

class NetDataManager::SaveLocks {
public:
    enum Use { kChanging, kReading };
    explicit SaveLocks(NetDataManager& owner, Use use = kChanging) : m_own(owner.m_saveMutex) {
        if (HttpRequestInfo* c = HttpRequestInfo::pInstance) m_client = std::unique_lock<std::mutex>(c->saveMutex);
        if (use == kChanging) ++owner.m_storeChanges;
    }

private:
    std::lock_guard<std::mutex> m_own;
    std::unique_lock<std::mutex> m_client;
};
