#pragma once
// The save-synchronisation worker: keeps the server's copy of the player's progress up to
// date. Records hand their save documents to setSaveData, asset changes go through
// setSaveAsset, the game log collects in LogManager; proc() runs the upload and ping timers
// once per lobby frame and starts one task at a time on a detached worker (upload, save
// download, ping with the token check, token refresh, log). At login the save download hands
// every document to its owner (NetDataManagerLoads.cpp).
//
// Index of this file's sources:
//   NetDataManager.cpp ........ queueing, slots, timers, starters, the task table, failures
//   NetDataManagerWire.cpp .... the transfer with its attempts and statistics, the replies
//   NetDataManagerLoads.cpp ... the save names the download asks for and their owners
//   NetDataManagerStore.cpp ... the pending store in the writable folder
//
// Threads: every public member but run() is called on the frame thread. A task holds the
// request runner's transfer gate from its first step to its last, so the two never transfer
// at once. The worker only transfers and reads replies; everything that changes game state or
// the screen (success and failure deliveries, the loads of a downloaded save set, the ping's
// guild change, the refreshed token) is handed to the frame thread through platform::Scheduler
// and runs there in arrival order. busy stays set until a task's last step is done.
// Locks: this worker's save mutex, then the request client's saveMutex, around the pending
// maps, the client's mirrors of them, the upload bodies and the carry-over.
//
// Nothing queued is lost to a failed transfer: the entries of an unsent or failed body go back
// to pending unless a newer entry for that id or name came meanwhile, and the failure path
// moves what is pending into a carry-over tagged with the account id, which the next save
// download of that account uploads first. reset() drops everything; resetForLogin() carries
// over what is pending too and keeps the carry-over. Bodies are the JSON writer's compact output, sent unchanged.
// The pending store (NetDataManagerStore.cpp) keeps all of that on disk until the server has
// acknowledged it: pending, in flight and carried over, tagged with the account, replaced
// atomically at the end of every frame that changed it and after every task. The next start
// reads it back as the carry-over, so a close, a crash or a kill loses no change the game
// has shown, and the next save download of that account sends it before it reads the
// server's copy (its counters then become the device's too: they are newer than the login's).
// A singleton made on first use and never destroyed.
#include <json/json.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/RXThread.h"

class UserDataManagerBase;

class NetDataManager : public RXThread {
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

    enum Task : int {
        TASK_UPLOAD = 0,
        TASK_GET_SAVE_DATA = 1,
        TASK_SAVE_DATA_AND_LOG = 2,
        TASK_PING = 3,
        TASK_REFRESH_TOKEN = 4,
        TASK_LOG = 5,
    };

    static constexpr const char* kPathUpdateAssets = "v1/user/update_assets";
    static constexpr const char* kPathUpdateSaveData = "v1/user/update/savedata";
    static constexpr const char* kPathUpdateLog = "v1/user/update/gamelog";
    static constexpr const char* kPathGetSaveData = "v1/user/get/savedata";
    static constexpr const char* kPathPing = "v1/user/ping";
    static constexpr const char* kPathRefreshToken = "v1/auth/refresh_token";
    static constexpr const char* kPopupTitle = "Network Message !!";

    // Seconds between uploads before the remote configuration's addition.
    static constexpr float kUploadInterval = 20.0f;
    // Seconds between pings until a ping reply names another interval.
    static constexpr float kPingInterval = 30.0f;
    // Tries per transfer, with a pause of kRetryPauseSeconds between them.
    static constexpr int kAttempts = 3;
    static constexpr int kRetryPauseSeconds = 1;
    // Transfer times that make up the running average.
    static constexpr int kTimeSamples = 50;
    // The server keeps these counters itself; they are never uploaded.
    static bool isServerKeptAsset(int index);

    // One transfer attempt: posts body (when not empty) to url, fills reply and the transfer's
    // total seconds. NoHandle: nothing could be set up, so no further attempt is made.
    enum class AttemptResult { Ok, Failed, NoHandle };
    struct AttemptRequest {
        std::string url;
        std::string body;
        std::string apiKeyHeader;
        std::string accessToken;  // empty: no bearer line
        std::string caFile;
        long timeoutMs = 0;
        long connectTimeoutMs = 0;
    };
    using Attempt = std::function<AttemptResult(const AttemptRequest& request, std::string* reply, double* seconds,
                                                std::string* error)>;

    static NetDataManager* Instance();

    // --- queueing
    // A copy of the document under its save name, replacing one of the same name not yet sent.
    void setSaveData(const std::string& name, const Json::Value& document);
    // Forgets the documents not yet sent under the names a save download carries (those of
    // a null value aside): they were made from the login's blank records, and the downloaded
    // copies are the player's. A carry-over of an earlier failure and a body in flight stay.
    void dropPendingDocuments(const Json::Value& downloaded);
    // The value under the decimal id, replacing one not yet sent; server-kept ids are dropped.
    void setSaveAsset(const int& index, const long long& value);
    // The request client's own uploads (its codes 45 and 46): f runs with this worker's
    // pending documents and counters while this worker's mutex and then the client's
    // saveMutex are held, so f may touch the client's mirrors as well.
    using PendingFn =
        std::function<void(std::map<std::string, Json::Value>& saveData, std::map<std::string, long long>& assets)>;
    void withPendingLocked(const PendingFn& f);
    // The upload bodies' arrays, in map order: {"type": name, "data": document} and
    // {"index": id, "value": amount}.
    static Json::Value saveDataArray(const std::map<std::string, Json::Value>& documents);
    static Json::Value assetArray(const std::map<std::string, long long>& counters);

    // --- success and error actions
    // Upload at the next frame; the action goes into slot 2 when that slot is free (true), else
    // it is dropped (false).
    bool forcedUpdate(std::function<void()> action);
    // Empties the error action, then fills the first empty of slots 1 and 2; with both taken
    // it replaces slot 3.
    void setOkAction(std::function<void()> action);
    // Kept, never run: every failure goes through showErrorPopup.
    void setErrorAction(std::function<void()> action);
    // The success delivery: takes the first non-empty of slots 1, 2, 3 out and runs it.
    void doCallBackOk();
    // The failure delivery: slots emptied, the popup with the last error text, what is pending
    // into the carry-over, the return to the title; -15 makes the popup's button end the program.
    void showErrorPopup();

    // --- per frame and lifetime
    // The return from the background, then the ping timer, then the upload timer.
    void proc();
    // Drops everything pending: the maps, the bodies, the client's mirrors, the carry-over;
    // clears the ping-in-flight flag. Timers and actions stay.
    void reset();
    // The login's reset: as reset(), but what is pending for the account whose saves were
    // loaded joins the carry-over, and the carry-over stays for the save download.
    void resetForLogin();
    // The ping interval and countdown back at 30 s.
    void initPing();
    // Everything as at creation (pending, carry-over, actions, timers, flags, statistics, the
    // attempt and pause hooks), for hosts restarting the game and tests. No task may run.
    void restoreStartState();
    // Waits until no task runs; false on time-out.
    bool waitIdle(std::chrono::milliseconds timeout);

    // --- starters: nothing while a task runs
    void doNetSendUpdateAssets();
    void doNetSendGetSaveData();
    void doNetSendUpdatePing();
    void doNetSendRefreshToken();
    void doNetSendUpdateLog();

    // --- the worker (NetDataManager.cpp, NetDataManagerWire.cpp)
    int run() override;
    bool netSendUpdateAssets();
    bool netSendUpdateSaveData();
    bool netSendUpdateLog();
    bool netSendGetSaveData();
    bool netSendUpdatePing();
    bool netSendRefreshToken();
    // The attempts of one transfer; the first argument is not used.
    bool sendCurl(void* unused, const std::string& url, const std::string& body, std::string& reply);

    // --- the save download's routing (NetDataManagerLoads.cpp)
    // The names the download asks for, in table order.
    static const std::vector<std::string>& downloadNames();
    // Frame thread: hands each non-null member of a reply's "data" to its owner (event
    // documents and unknown names to EventManager::load afterwards, in name order), sets the
    // new-account flag when none had a value, then rebuilds what depends on them. A value
    // that is not an object is skipped; an owner that cannot read its document is logged and
    // the rest go on. False, with nothing loaded, when data is not an object.
    static bool applySaveSet(UserDataManagerBase* user, const Json::Value& data);
    // Frame thread: every owner of a downloaded name writes its document (the queue of the
    // next upload takes them as any save does); the documents under the download's names as
    // they are now pending, by name. What applySaveSet reads back is what this wrote.
    static std::map<std::string, Json::Value> saveEveryDocument(UserDataManagerBase* user);

    // --- state the frame reads
    std::atomic<bool> busy{false};
    std::atomic<bool> uploadStopped{false};
    // Set while a task that uploads or downloads save documents runs (not a ping, a refresh
    // or a log step alone).
    std::atomic<bool> transferRunning{false};
    // Set by the success of the ping sent on returning to the foreground, consumed by proc.
    std::atomic<bool> returnedFromBackground{false};
    // Seconds the remote configuration adds to the upload interval ("NET_UPDATE_TIMER").
    int extraUploadInterval = 0;
    bool isPingInFlight() const { return m_pingInFlight.load(); }
    void setPingInFlight(bool on) { m_pingInFlight = on; }
    int getTask() const { return m_task.load(); }
    int getErrorCode() const;
    std::string getErrorText() const;
    // Pings started, for the host's log and tests.
    int pingsRequested() const { return m_pingsRequested.load(); }

    // Transfer times in seconds: the last successful one and the highest running average.
    double getLastTransferTime() const;
    double getHighestAverageTransferTime() const;
    int getTransferSamples() const;

    // Copies of what is pending and of the carry-over.
    std::map<std::string, Json::Value> pendingSaveData() const;
    std::map<std::string, long long> pendingAssets() const;
    bool hasCarryOver() const;
    std::uint64_t carryOverAccount() const;
    std::map<std::string, Json::Value> carryOverSaveData() const;
    std::map<std::string, long long> carryOverAssets() const;
    Json::Value carryOverLog() const;
    float getUploadCountdown() const { return m_uploadCountdown; }
    float getPingCountdown() const { return m_pingCountdown; }
    // 0 sends a ping (with the clock synchronisation) at the next frame.
    void setPingCountdown(float seconds) { m_pingCountdown = seconds; }
    float getPingInterval() const { return m_pingInterval.load(); }
    bool hasForcedAction() const;

    // --- the pending store (NetDataManagerStore.cpp)
    static constexpr const char* kPendingStoreName = "pending_saves.json";
    // The folder the store lives in ("" switches it off: nothing is read or written). The
    // application's launch sets the writable path; restoreStartState switches it off.
    void setPendingStoreFolder(const std::string& folder);
    std::string pendingStorePath() const;
    // Frame thread, at the save download: the records hold this account's saves from now on,
    // so what they queue is the player's and goes into the store.
    void markSavesLoaded(std::uint64_t account);
    // Any thread: writes the store when something it holds changed since the last write (a
    // steady frame does nothing). Reads the store first when this start has not yet.
    void savePendingStore();

    // --- the open mail claim
    // A mail claim whose every attempt went unanswered may have been carried out by the
    // server: what it paid is not on the device yet, so no absolute counter upload may go
    // until the claim is answered. It waits in the pending store with the saves (any start
    // of its account sends it again), and the next upload or save download of that account
    // sends it (under its own id, so the server answers with what it paid) before any
    // counter; its credit then goes onto the device and into the counters of that upload, what
    // it pays besides counters is granted, and its mails are marked claimed in the mailbox.
    // Only that answer closes it: a refusal may be a busy server's while the claim went through.
    struct MailClaim {
        std::string id;
        std::vector<std::int64_t> mails;
        std::uint64_t account = 0;
        bool open() const { return !id.empty(); }
    };
    static constexpr const char* kPathMailClaim = "v1/mails/get_reward";
    MailClaim openMailClaim() const;
    // An empty id closes it. reset() keeps it (it is the account's, whatever is dropped);
    // restoreStartState() drops it.
    void setOpenMailClaim(const MailClaim& claim);
    // Whether counters of the account are held back by an open claim.
    bool countersHeldFor(std::uint64_t account) const;

    // --- the owed board scores
    // A ranking board's score waits like a document until the server applied it: the latest
    // score of each board of the account (the server keeps the last one it is told), in the
    // pending store, sent again by every upload of that account and after its save download
    // until one is answered with a success. Its own request takes it off; a failure keeps it.
    static constexpr const char* kPathRankingUpdate = "v1/ranking/update";
    void oweBoardScore(std::uint64_t account, const std::string& board, unsigned long long score);
    // The server applied this score: owed no more (unless a newer one came meanwhile).
    void boardScoreTaken(std::uint64_t account, const std::string& board, unsigned long long score);
    std::map<std::string, unsigned long long> owedBoardScores() const;

    // --- hooks for hosts and tests: empty puts back libcurl and RXThread::sleepSeconds.
    void setAttempt(Attempt attempt);
    void setPause(std::function<void(int seconds)> pause);

private:
    // Holds this worker's save mutex and then the client's: the one order every path takes.
    class SaveLocks;
    NetDataManager() = default;
    ~NetDataManager() = delete;

    struct Wire;
    // What a task needs of the request client, taken on the frame thread at its start.
    struct Settings {
        std::string baseUrl;
        std::string apiKeyHeader;
        std::string caFile;
        long timeoutMs = 0;
        long connectTimeoutMs = 0;
        std::uint64_t account = 0;
    };

    // A task needs the request client with a game server to talk to.
    static bool canStart();
    bool startTask(Task task);
    void finishTask();
    void post(std::function<void()> work);
    void fail(int code, const std::string& text, bool fromTable);
    // A body step: true without a transfer when the body has no entries.
    bool stepAssets();
    bool stepSaveData();
    bool stepLog();
    // The envelope of a reply; data receives "data" (an empty object when absent). answered
    // (when given) tells whether the server answered with a result, even a refusal.
    bool transfer(const char* path, const std::string& body, Json::Value* data, bool* answered = nullptr);
    void readPingReply(const Json::Value& data);
    // The open claim of the live account sent again before the counters: true when none is
    // open or the server answered it (its credit is then on the counters about to go up and,
    // through the frame thread, on the device).
    bool stepOpenClaim();
    // Every owed board score of the task's account sent again; one the server refuses or does
    // not answer stays owed, and the task goes on (a board is not worth the title).
    void stepBoards();
    void deliverFailure(Task task);
    void deliverExpiredLogin();
    void moveToCarryOverLocked(std::uint64_t account);
    // Under both save mutexes: the entries of the asset and save-document bodies back into
    // pending, unless a newer entry of the id or name is there; the bodies emptied.
    void foldBodiesBackLocked();
    void queueDocumentLocked(const std::string& name, const Json::Value& document);
    void queueAssetLocked(const std::string& index, long long value);
    void clearPendingLocked(bool keepCarryOver);
    // Under both save mutexes: the store's file merged under the carry-over, once a start.
    void readPendingStoreLocked();
    // Under both save mutexes: what the store holds now ("account", "saves", "assets", "log").
    Json::Value storeSnapshotLocked() const;

    mutable std::mutex m_saveMutex;
    std::map<std::string, Json::Value> m_saveData;
    std::map<std::string, long long> m_assets;
    Json::Value m_saveDataBody{Json::objectValue};
    Json::Value m_assetBody{Json::objectValue};
    Json::Value m_logBody{Json::arrayValue};
    // The carry-over of a failed synchronisation, for the account it belongs to.
    std::map<std::string, Json::Value> m_carrySaveData;
    std::map<std::string, long long> m_carryAssets;
    Json::Value m_carryLog{Json::arrayValue};
    std::uint64_t m_carryAccount = 0;
    // Under m_saveMutex.
    MailClaim m_claim;
    std::map<std::string, unsigned long long> m_boards;
    std::uint64_t m_boardsAccount = 0;
    // The bodies of the save download's first steps are the carry-over's.
    bool m_bodiesCarried = false;
    // The account whose downloaded saves the records hold (0: none yet this login): only
    // then is what is pending the player's and kept in the store.
    std::uint64_t m_liveAccount = 0;
    // The pending store: its folder, whether this start has read it, and the change count
    // (under m_saveMutex) against the one last written (under m_storeMutex).
    std::string m_storeFolder;
    bool m_storeRead = false;
    std::uint64_t m_storeChanges = 0;
    std::uint64_t m_storeWritten = 0;
    mutable std::mutex m_storeMutex;

    // Slots 1 to 3 and the error action: frame thread, under m_saveMutex.
    std::function<void()> m_okAction1;
    std::function<void()> m_okAction2;
    std::function<void()> m_okAction3;
    std::function<void()> m_errorAction;
    // A forced upload waits for the upload timer.
    bool m_forcedWaiting = false;

    // Frame thread.
    float m_uploadCountdown = kUploadInterval;
    float m_pingCountdown = kPingInterval;
    std::atomic<float> m_pingInterval{kPingInterval};
    std::atomic<unsigned long long> m_serverTime{0};
    std::atomic<bool> m_pingInFlight{false};
    std::atomic<int> m_task{TASK_UPLOAD};
    std::atomic<int> m_pingsRequested{0};
    // Taken at a task's start on the frame thread.
    Settings m_settings;
    unsigned long long m_tokenExpiry = 0;
    unsigned long long m_tokenRefresh = 0;

    mutable std::mutex m_errorMutex;
    int m_errorCode = 0;
    std::string m_errorText;

    mutable std::mutex m_statMutex;
    double m_lastTransferTime = 0.0;
    std::vector<double> m_samples;
    double m_highestAverage = 0.0;

    mutable std::mutex m_hookMutex;
    Attempt m_attempt;
    std::function<void(int)> m_pause;

    std::mutex m_idleMutex;
    std::condition_variable m_idle;
};
