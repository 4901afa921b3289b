#pragma once
#include <json/json.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>

// The save-synchronisation worker, as far as the records and the frame need it so far: the
// pending save documents (by save name) and asset counters (by decimal id) that the next
// upload sends, the request to upload at the next frame, the three success slots with their
// delivery, the per-frame timers and the return-from-background flag. No transfer is made
// yet: an upload or a ping that falls due is only counted, and its success is delivered by
// whoever stands in for the transfer (doCallBackOk, handed to the frame thread).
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
    // Empties the error action, then fills the first empty of slots 1 and 2; with both
    // taken it replaces slot 3.
    void setOkAction(std::function<void()> action);
    void setErrorAction(std::function<void()> action);
    // The success delivery (frame thread): takes the first non-empty of slots 1, 2, 3 out and
    // runs it.
    void doCallBackOk();
    // Per lobby frame: the return from the background (offline reward, badges, an upload at
    // once), then the ping and upload countdowns.
    void proc();
    // Asks for a ping now and restarts the ping countdown.
    void doNetSendUpdatePing();
    // Empties the pending documents, counters and success slots; the timers start again.
    void reset();

    // Set by the success of the ping sent on returning to the foreground, consumed by proc.
    std::atomic<bool> returnedFromBackground{false};
    std::atomic<bool> busy{false};
    // Set while an upload or a download of the save documents runs.
    std::atomic<bool> transferRunning{false};
    // Seconds the remote configuration adds to the upload interval ("NET_UPDATE_TIMER").
    int extraUploadInterval = 0;
    bool isPingInFlight() const { return m_pingInFlight.load(); }
    // Set by the synchronisation worker while its ping request runs.
    void setPingInFlight(bool on) { m_pingInFlight = on; }
    // Transfers that fell due (no transfer is made yet).
    int pingsRequested() const { return m_pingsRequested; }
    int uploadsDue() const { return m_uploadsDue; }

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
    static constexpr float kPingInterval = 30.0f;
    // Success slots 1 to 3; forcedUpdate fills slot 2.
    std::function<void()> m_okAction1;
    std::function<void()> m_okAction2;
    std::function<void()> m_okAction3;
    std::function<void()> m_errorAction;
    std::atomic<bool> m_pingInFlight{false};
    float m_pingCountdown = kPingInterval;
    int m_pingsRequested = 0;
    int m_uploadsDue = 0;
};
