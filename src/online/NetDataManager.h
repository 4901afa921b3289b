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
// also on a request worker. The pending maps are guarded by the worker's mutex; the request
// client's mirrors of them are filled at the same time, under its saveMutex taken second.
// A singleton made on first use and never destroyed; reset() empties it.
class NetDataManager {
public:
    // Save names, in the order the save download asks for them (all but "player_data", the
    // battle snapshot other players fight). The text, not the constant's name, goes on the wire.
    static constexpr const char* SAVE_FILE_NAME_BLOCKINFO = "block";
    static constexpr const char* SAVE_FILE_NAME_castleFarmInfo = "castle_farm";
    static constexpr const char* SAVE_FILE_NAME_castleHouseInfo = "castle_house";
    static constexpr const char* SAVE_FILE_NAME_castleInfo = "castle";
    static constexpr const char* SAVE_FILE_NAME_castleLabInfo = "castle_lab";
    static constexpr const char* SAVE_FILE_NAME_castleRuins = "castle_ruins";
    static constexpr const char* SAVE_FILE_NAME_castleShrineInfo = "castle_shrine";
    static constexpr const char* SAVE_FILE_NAME_contentsOpenInfo = "contents_open";
    static constexpr const char* SAVE_FILE_NAME_day7 = "day7";
    static constexpr const char* SAVE_FILE_NAME_dungeonInfo = "dungeon";
    static constexpr const char* SAVE_FILE_NAME_gearInfo = "gear";
    static constexpr const char* SAVE_FILE_NAME_gemInfo = "gem";
    static constexpr const char* SAVE_FILE_NAME_godweaponInfo = "godweapon";
    static constexpr const char* SAVE_FILE_NAME_magicBox = "magic_box";
    static constexpr const char* SAVE_FILE_NAME_normaBattleInfo = "normal_battle";
    static constexpr const char* SAVE_FILE_NAME_playerBattle = "player_battle";
    static constexpr const char* SAVE_FILE_NAME_questInfo = "quest";
    static constexpr const char* SAVE_FILE_NAME_runeInfo = "rune";
    static constexpr const char* SAVE_FILE_NAME_skillInfos = "skill";
    static constexpr const char* SAVE_FILE_NAME_skillBattle = "skill_battle";
    static constexpr const char* SAVE_FILE_NAME_store = "store";
    static constexpr const char* SAVE_FILE_NAME_unitInfo = "unit";
    static constexpr const char* SAVE_FILE_NAME_vehicle = "vehicle";
    static constexpr const char* SAVE_FILE_NAME_wingInfo = "wing";
    static constexpr const char* SAVE_FILE_NAME_guild = "guild";
    static constexpr const char* SAVE_FILE_NAME_arena = "arena";
    static constexpr const char* SAVE_FILE_NAME_costume = "costume";
    static constexpr const char* SAVE_FILE_NAME_challenge_stat = "hero_stat";
    static constexpr const char* SAVE_FILE_NAME_challenge_tamsel = "tamsel_collect";
    static constexpr const char* SAVE_FILE_NAME_challenge_skill = "skill_collect";
    static constexpr const char* SAVE_FILE_NAME_event_roulette = "roulette";
    static constexpr const char* SAVE_FILE_NAME_event_seven_days = "seven_days";
    static constexpr const char* SAVE_FILE_NAME_event_hunting = "hunting";
    static constexpr const char* SAVE_FILE_NAME_event_levelup = "levelup";
    static constexpr const char* SAVE_FILE_NAME_event_treasurebox_levelup = "treasurebox_levelup";
    static constexpr const char* SAVE_FILE_NAME_event_asset_consume = "asset_consume";
    static constexpr const char* SAVE_FILE_NAME_event_asset_consume2 = "event";
    static constexpr const char* SAVE_FILE_NAME_event_dice_board = "dice_board";
    static constexpr const char* SAVE_FILE_NAME_event_bingo = "money_consume";
    static constexpr const char* SAVE_FILE_NAME_coupon = "coupon";
    static constexpr const char* SAVE_FILE_NAME_event_asset_consume3 = "asset_consume3";
    static constexpr const char* SAVE_FILE_NAME_event_asset_consume4 = "asset_consume4";
    static constexpr const char* SAVE_FILE_NAME_player_data = "player_data";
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
    // Empties the pending documents, counters and success slots, and the request client's
    // mirrors of them; the timers start again.
    void reset();
    // The request client's own uploads (its codes 45 and 46): f runs with this worker's
    // pending documents and counters while this worker's mutex and then the client's
    // saveMutex are held, so f may touch the client's mirrors as well.
    using PendingFn =
        std::function<void(std::map<std::string, Json::Value>& saveData, std::map<std::string, long long>& assets)>;
    void withPendingLocked(const PendingFn& f);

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
