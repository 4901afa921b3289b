#include "online/NetDataManager.h"

NetDataManager* NetDataManager::Instance() {
    static NetDataManager* instance = new NetDataManager();
    return instance;
}

void NetDataManager::setSaveData(const std::string& name, const Json::Value& document) {
    std::lock_guard<std::mutex> lock(m_saveMutex);
    m_saveData[name] = document;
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
    m_okAction2 = nullptr;
    m_uploadCountdown = kUploadInterval;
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
