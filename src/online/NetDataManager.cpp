#include "online/NetDataManager.h"

#include "graphics/RXGraphics.h"
#include "online/HttpRequestInfo.h"
#include "player/UserDataManager.h"

NetDataManager* NetDataManager::Instance() {
    static NetDataManager* instance = new NetDataManager();
    return instance;
}

void NetDataManager::setSaveData(const std::string& name, const Json::Value& document) {
    std::lock_guard<std::mutex> lock(m_saveMutex);
    m_saveData[name] = document;
    if (HttpRequestInfo* c = HttpRequestInfo::pInstance) {
        std::lock_guard<std::mutex> clientLock(c->saveMutex);
        c->pendingSaveData[name] = document;
    }
}

void NetDataManager::withPendingLocked(const PendingFn& f) {
    std::lock_guard<std::mutex> lock(m_saveMutex);
    std::unique_lock<std::mutex> clientLock;
    if (HttpRequestInfo* c = HttpRequestInfo::pInstance) clientLock = std::unique_lock<std::mutex>(c->saveMutex);
    f(m_saveData, m_assets);
}

void NetDataManager::setSaveAsset(const int& index, const long long& value) {
    switch (index) {
        case 300003:
        case 300004:
        case 300074:
        case 300075:
            return;
        default:
            break;
    }
    std::lock_guard<std::mutex> lock(m_saveMutex);
    m_assets[std::to_string(index)] = value;
    if (HttpRequestInfo* c = HttpRequestInfo::pInstance) {
        std::lock_guard<std::mutex> clientLock(c->saveMutex);
        c->pendingAssets[std::to_string(index)] = value;
    }
}

void NetDataManager::forcedUpdate(std::function<void()> action) {
    std::lock_guard<std::mutex> lock(m_saveMutex);
    if (!m_okAction2 && action) m_okAction2 = std::move(action);
    m_uploadCountdown = 0.0f;
}

void NetDataManager::reset() {
    std::lock_guard<std::mutex> lock(m_saveMutex);
    m_saveData.clear();
    m_assets.clear();
    if (HttpRequestInfo* c = HttpRequestInfo::pInstance) {
        std::lock_guard<std::mutex> clientLock(c->saveMutex);
        c->pendingSaveData.clear();
        c->pendingAssets.clear();
        c->saveDataBody = Json::Value();
    }
    m_okAction1 = m_okAction2 = m_okAction3 = nullptr;
    m_uploadCountdown = kUploadInterval;
    m_pingCountdown = kPingInterval;
    m_pingInFlight = false;
    transferRunning = false;
    extraUploadInterval = 0;
    m_pingsRequested = m_uploadsDue = 0;
}

void NetDataManager::setOkAction(std::function<void()> action) {
    std::lock_guard<std::mutex> lock(m_saveMutex);
    m_errorAction = nullptr;
    if (!m_okAction1)
        m_okAction1 = std::move(action);
    else if (!m_okAction2)
        m_okAction2 = std::move(action);
    else
        m_okAction3 = std::move(action);
}

void NetDataManager::setErrorAction(std::function<void()> action) {
    std::lock_guard<std::mutex> lock(m_saveMutex);
    m_errorAction = std::move(action);
}

void NetDataManager::doCallBackOk() {
    std::function<void()> action;
    {
        std::lock_guard<std::mutex> lock(m_saveMutex);
        for (std::function<void()>* slot : {&m_okAction1, &m_okAction2, &m_okAction3}) {
            if (*slot) {
                action = std::move(*slot);
                *slot = nullptr;
                break;
            }
        }
    }
    // Run outside the lock: the action may queue the next one.
    if (action) action();
}

void NetDataManager::proc() {
    if (returnedFromBackground.exchange(false)) {
        UserDataManager::Instance()->checkOffLine();
        UserDataManager::Instance()->checkUpgrade();
        forcedUpdate(nullptr);
    }
    const float dt = RXGraphics::Instance()->frameTime;
    std::lock_guard<std::mutex> lock(m_saveMutex);
    if (!m_pingInFlight) {
        m_pingCountdown -= dt;
        if (m_pingCountdown < 0.0f && !busy) {
            m_pingCountdown = kPingInterval;
            ++m_pingsRequested;
        }
    }
    m_uploadCountdown -= dt;
    if (m_uploadCountdown < 0.0f && !busy) {
        m_uploadCountdown = kUploadInterval;
        ++m_uploadsDue;
    }
}

void NetDataManager::doNetSendUpdatePing() {
    std::lock_guard<std::mutex> lock(m_saveMutex);
    m_pingCountdown = kPingInterval;
    ++m_pingsRequested;
}

std::map<std::string, Json::Value> NetDataManager::pendingSaveData() const {
    std::lock_guard<std::mutex> lock(m_saveMutex);
    return m_saveData;
}

std::map<std::string, long long> NetDataManager::pendingAssets() const {
    std::lock_guard<std::mutex> lock(m_saveMutex);
    return m_assets;
}

float NetDataManager::getUploadCountdown() const {
    std::lock_guard<std::mutex> lock(m_saveMutex);
    return m_uploadCountdown;
}

bool NetDataManager::hasForcedAction() const {
    std::lock_guard<std::mutex> lock(m_saveMutex);
    return static_cast<bool>(m_okAction2);
}
