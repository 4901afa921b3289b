#pragma once
#include <json/json.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>

// The save-synchronisation worker, as far as the records need it so far: the pending save
// documents (by save name) and asset counters (by decimal id) that the next upload sends,
// and the request to upload at the next frame. No transfer is made yet.
//
// Callers: every record's save() and every asset change, on the frame thread; asset loads
// also on a request worker. The pending maps are guarded by the worker's mutex.
// A singleton made on first use and never destroyed; reset() empties it.
class NetDataManager {
public:
    static constexpr const char* SAVE_FILE_NAME_contentsOpenInfo = "contents_open";
    // Seconds between uploads before the remote configuration's addition.
    static constexpr float kUploadInterval = 20.0f;

    static NetDataManager* Instance();

    // A copy of the document under its save name, replacing one of the same name not yet sent.
    void setSaveData(const std::string& name, const Json::Value& document);
    // The value under the decimal id, replacing one not yet sent. The four counters the
    // server keeps itself (300003, 300004, 300074, 300075) are dropped.
    void setSaveAsset(const int& index, const long long& value);
    // Upload at the next frame; the action (when given and its slot is free) runs after that
    // upload succeeds.
    void forcedUpdate(std::function<void()> action);
    // Empties the pending documents and counters.
    void reset();

    // Copies of what is pending.
    std::map<std::string, Json::Value> pendingSaveData() const;
    std::map<std::string, long long> pendingAssets() const;
    float getUploadCountdown() const;
    bool hasForcedAction() const;

private:
    NetDataManager() = default;
    ~NetDataManager() = delete;

    mutable std::mutex m_saveMutex;
    std::map<std::string, Json::Value> m_saveData;
    std::map<std::string, long long> m_assets;
    float m_uploadCountdown = kUploadInterval;
    // The success slot that forcedUpdate fills.
    std::function<void()> m_okAction2;
};
