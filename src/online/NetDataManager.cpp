// NetDataManager: queueing, success and error actions, timers, starters, the task table and
// the failure path. The transfers and replies are in NetDataManagerWire.cpp.
#include "online/NetDataManager.h"
#include "online/NetDataManagerLocks.h"
#include "player/RXShell.h"

#include "engine/RXTime.h"
#include "graphics/RXGraphics.h"
#include "online/HttpRequestInfo.h"
#include "online/TransferGate.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

// The row of the server-error table shown when the login has run out.
constexpr int kExpiredLoginCode = -9999;
// The result that ends the program from the failure popup.
constexpr int kEndProgramCode = -15;

// The client when it exists; the mirrors only live in it.
HttpRequestInfo* client() { return HttpRequestInfo::pInstance; }

}  // namespace

NetDataManager* NetDataManager::Instance() {
    static NetDataManager* instance = new NetDataManager();
    return instance;
}

bool NetDataManager::isServerKeptAsset(int index) {
    return index == ItemInfo::PEMBERLO || index == ItemInfo::PEMBERLO_FREE || index == ItemInfo::BONUS_JEWEL ||
           index == ItemInfo::BONUS_TIME_TICKET;
}

// [SECTION] queueing

void NetDataManager::queueDocumentLocked(const std::string& name, const Json::Value& document) {
    m_saveData[name] = document;
    if (HttpRequestInfo* c = client()) c->pendingSaveData[name] = document;
}

void NetDataManager::queueAssetLocked(const std::string& index, long long value) {
    m_assets[index] = value;
    if (HttpRequestInfo* c = client()) c->pendingAssets[index] = value;
}

void NetDataManager::setSaveData(const std::string& name, const Json::Value& document) {
    SaveLocks locks(*this);
    queueDocumentLocked(name, document);
}

void NetDataManager::dropPendingDocuments(const Json::Value& downloaded) {
    if (!downloaded.isObject()) return;
    SaveLocks locks(*this);
    HttpRequestInfo* c = client();
    for (const std::string& name : downloaded.getMemberNames()) {
        if (downloaded[name].isNull()) continue;
        m_saveData.erase(name);
        if (c) c->pendingSaveData.erase(name);
    }
}

Json::Value NetDataManager::saveDataArray(const std::map<std::string, Json::Value>& documents) {
    Json::Value docs(Json::arrayValue);
    for (const auto& [name, doc] : documents) {
        Json::Value e(Json::objectValue);
        e["type"] = name;
        e["data"] = doc;
        docs.append(e);
    }
    return docs;
}

Json::Value NetDataManager::assetArray(const std::map<std::string, long long>& counters) {
    Json::Value assets(Json::arrayValue);
    for (const auto& [index, value] : counters) {
        Json::Value e(Json::objectValue);
        e["index"] = std::stoi(index);
        e["value"] = Json::Int64(value);
        assets.append(e);
    }
    return assets;
}

void NetDataManager::withPendingLocked(const PendingFn& f) {
    SaveLocks locks(*this);
    f(m_saveData, m_assets);
}

void NetDataManager::setSaveAsset(const int& index, const long long& value) {
    if (isServerKeptAsset(index)) return;
    SaveLocks locks(*this);
    queueAssetLocked(std::to_string(index), value);
}

NetDataManager::MailClaim NetDataManager::openMailClaim() const {
    std::lock_guard<std::mutex> lock(m_saveMutex);
    return m_claim;
}

void NetDataManager::setOpenMailClaim(const MailClaim& claim) {
    SaveLocks locks(*this);
    m_claim = claim.open() ? claim : MailClaim();
}

void NetDataManager::oweBoardScore(std::uint64_t account, const std::string& board, unsigned long long score) {
    std::lock_guard<std::mutex> lock(m_saveMutex);
    // One account's scores at a time: another's would be sent under this login.
    if (m_boardsAccount != account) m_boards.clear();
    m_boardsAccount = account;
    m_boards[board] = score;
    ++m_storeChanges;
}

void NetDataManager::boardScoreTaken(std::uint64_t account, const std::string& board, unsigned long long score) {
    std::lock_guard<std::mutex> lock(m_saveMutex);
    if (m_boardsAccount != account) return;
    const auto it = m_boards.find(board);
    if (it == m_boards.end() || it->second != score) return;
    m_boards.erase(it);
    ++m_storeChanges;
}

std::map<std::string, unsigned long long> NetDataManager::owedBoardScores() const {
    std::lock_guard<std::mutex> lock(m_saveMutex);
    return m_boards;
}

bool NetDataManager::countersHeldFor(std::uint64_t account) const {
    std::lock_guard<std::mutex> lock(m_saveMutex);
    return m_claim.open() && m_claim.account == account;
}

void NetDataManager::foldBodiesBackLocked() {
    if (m_bodiesCarried) {
        // The carry-over still holds all of them.
        m_bodiesCarried = false;
        m_assetBody = Json::Value(Json::objectValue);
        m_saveDataBody = Json::Value(Json::objectValue);
        m_logBody = Json::Value(Json::arrayValue);
        return;
    }
    const Json::Value& assets = m_assetBody["assets"];
    if (assets.isArray()) {
        for (const Json::Value& e : assets) {
            const std::string index = std::to_string(e["index"].asInt());
            if (!m_assets.count(index)) queueAssetLocked(index, e["value"].asInt64());
        }
    }
    const Json::Value& docs = m_saveDataBody["savedata"];
    if (docs.isArray()) {
        for (const Json::Value& e : docs) {
            const std::string name = e["type"].asString();
            if (!m_saveData.count(name)) queueDocumentLocked(name, e["data"]);
        }
    }
    m_assetBody = Json::Value(Json::objectValue);
    m_saveDataBody = Json::Value(Json::objectValue);
}

void NetDataManager::clearPendingLocked(bool keepCarryOver) {
    m_bodiesCarried = false;
    m_liveAccount = 0;
    m_saveData.clear();
    m_assets.clear();
    m_saveDataBody = Json::Value(Json::objectValue);
    m_assetBody = Json::Value(Json::objectValue);
    m_logBody = Json::Value(Json::arrayValue);
    if (HttpRequestInfo* c = client()) {
        c->pendingSaveData.clear();
        c->pendingAssets.clear();
        c->saveDataBody = Json::Value();
    }
    if (!keepCarryOver) {
        m_carrySaveData.clear();
        m_carryAssets.clear();
        m_carryLog = Json::Value(Json::arrayValue);
        m_carryAccount = 0;
    }
}

void NetDataManager::moveToCarryOverLocked(std::uint64_t account) {
    foldBodiesBackLocked();
    if (account != m_carryAccount) {
        m_carrySaveData.clear();
        m_carryAssets.clear();
        m_carryLog = Json::Value(Json::arrayValue);
        m_carryAccount = account;
    }
    // What is pending is newer than what an earlier failure carried.
    for (auto& [name, doc] : m_saveData) m_carrySaveData[name] = doc;
    for (auto& [index, value] : m_assets) m_carryAssets[index] = value;
    for (const Json::Value& entry : m_logBody) m_carryLog.append(entry);
    m_saveData.clear();
    m_assets.clear();
    m_logBody = Json::Value(Json::arrayValue);
    if (HttpRequestInfo* c = client()) {
        c->pendingSaveData.clear();
        c->pendingAssets.clear();
        c->saveDataBody = Json::Value();
    }
}

void NetDataManager::reset() {
    {
        SaveLocks locks(*this);
        clearPendingLocked(false);
    }
    m_pingInFlight = false;
}

void NetDataManager::resetForLogin() {
    {
        SaveLocks locks(*this);
        // What an earlier start left is carried over before the login's start values come.
        readPendingStoreLocked();
        // So is what the session that ends here queued and did not send (a return to the
        // title drops no upload first): the game has shown it, a claim's mark beside its
        // credited reward, and the next save download of that account sends it before it
        // reads the server's copy.
        if (m_liveAccount) moveToCarryOverLocked(m_liveAccount);
        clearPendingLocked(true);
    }
    m_pingInFlight = false;
}

void NetDataManager::initPing() {
    m_pingInterval = kPingInterval;
    m_pingCountdown = kPingInterval;
}

void NetDataManager::restoreStartState() {
    {
        // As a fresh process: the store's file stays for the next start to read.
        std::lock_guard<std::mutex> writing(m_storeMutex);
        SaveLocks locks(*this);
        m_storeFolder.clear();
        m_storeRead = false;
        m_storeChanges = m_storeWritten = 0;
        m_claim = MailClaim();
        m_boards.clear();
        m_boardsAccount = 0;
    }
    reset();
    {
        std::lock_guard<std::mutex> lock(m_saveMutex);
        m_okAction1 = m_okAction2 = m_okAction3 = m_errorAction = nullptr;
        m_forcedWaiting = false;
    }
    initPing();
    m_uploadCountdown = kUploadInterval;
    m_serverTime = 0;
    m_task = TASK_UPLOAD;
    m_pingsRequested = 0;
    busy = false;
    transferRunning = false;
    uploadStopped = false;
    returnedFromBackground = false;
    extraUploadInterval = 0;
    m_tokenExpiry = m_tokenRefresh = 0;
    {
        std::lock_guard<std::mutex> lock(m_errorMutex);
        m_errorCode = 0;
        m_errorText.clear();
    }
    {
        std::lock_guard<std::mutex> lock(m_statMutex);
        m_lastTransferTime = m_highestAverage = 0.0;
        m_samples.clear();
    }
    setAttempt(nullptr);
    setPause(nullptr);
}

bool NetDataManager::waitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(m_idleMutex);
    return m_idle.wait_for(lock, timeout, [this] { return !busy.load(); });
}

// [SECTION] success and error actions

bool NetDataManager::forcedUpdate(std::function<void()> action) {
    bool stored = false;
    {
        std::lock_guard<std::mutex> lock(m_saveMutex);
        if (!m_okAction2 && action) {
            m_okAction2 = std::move(action);
            stored = true;
        }
        m_forcedWaiting = true;
    }
    m_uploadCountdown = 0.0f;
    return stored;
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

bool NetDataManager::hasForcedAction() const {
    std::lock_guard<std::mutex> lock(m_saveMutex);
    return static_cast<bool>(m_okAction2);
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

void NetDataManager::showErrorPopup() { deliverFailure(static_cast<Task>(m_task.load())); }

void NetDataManager::deliverFailure(Task task) {
    const int code = getErrorCode();
    const std::string text = getErrorText();
    std::uint64_t account = 0;
    if (UserDataManagerBase* user = UserDataManager::Instance()) account = user->accountId;
    {
        SaveLocks locks(*this);
        m_okAction1 = m_okAction2 = m_okAction3 = nullptr;
        if (task == TASK_GET_SAVE_DATA) {
            // Before the saves are loaded nothing pending is the player's: start values only.
            // The carry-over stays as it is for the next try.
            foldBodiesBackLocked();
            m_saveData.clear();
            m_assets.clear();
            m_logBody = Json::Value(Json::arrayValue);
            if (HttpRequestInfo* c = client()) {
                c->pendingSaveData.clear();
                c->pendingAssets.clear();
            }
        } else {
            // Kept for the next login of this account instead of dropped.
            moveToCarryOverLocked(account);
        }
    }
    m_pingInFlight = false;
    RXShell& shell = RXShell::get();
    shell.showPopup(0, 0, text, 0.0f);
    shell.setPopupTitle(kPopupTitle);
    shell.returnToTitle(false);
    if (code == kEndProgramCode) shell.setPopupAction(0, [] { RXShell::get().exitGame(); }, true);
}

void NetDataManager::deliverExpiredLogin() {
    std::string text;
    if (HttpRequestInfo* c = client()) text = c->getErrorMessage(kExpiredLoginCode);
    {
        std::lock_guard<std::mutex> lock(m_errorMutex);
        m_errorText = text;
    }
    post([this, text] {
        std::uint64_t account = UserDataManager::Instance()->accountId;
        {
            SaveLocks locks(*this);
            moveToCarryOverLocked(account);
        }
        m_pingInFlight = false;
        RXShell& shell = RXShell::get();
        shell.showPopup(0, 0, text, 0.0f);
        shell.setPopupTitle(kPopupTitle);
        shell.returnToTitle(false);
    });
}

// [SECTION] per frame

void NetDataManager::proc() {
    if (returnedFromBackground.exchange(false)) {
        UserDataManager::Instance()->checkOffLine();
        UserDataManager::Instance()->checkUpgrade();
        forcedUpdate(nullptr);
    }
    const float dt = RXGraphics::Instance()->frameTime;
    const HttpRequestInfo* c = client();
    auto blocked = [&] { return busy.load() || uploadStopped.load() || (c && c->busy.load()); };

    if (m_pingInFlight) {
        // The countdown stands still until the reply's server time has been applied.
        if (const unsigned long long serverTime = m_serverTime.exchange(0)) {
            if (HttpRequestInfo* c2 = client()) c2->doSyncTime(serverTime);
            m_pingInFlight = false;
        }
    } else {
        m_pingCountdown -= dt;
        if (m_pingCountdown < 0.0f && !blocked()) doNetSendUpdatePing();
    }

    m_uploadCountdown -= dt;
    if (m_uploadCountdown < 0.0f && !blocked()) {
        m_uploadCountdown = kUploadInterval + static_cast<float>(extraUploadInterval);
        bool pending = !LogManager::Instance()->getLogs().empty();
        bool forced = false;
        {
            std::lock_guard<std::mutex> lock(m_saveMutex);
            pending = pending || !m_saveData.empty() || !m_assets.empty() || !m_logBody.empty() ||
                      (!m_boards.empty() && m_boardsAccount == UserDataManager::Instance()->accountId);
            forced = m_forcedWaiting;
            m_forcedWaiting = false;
        }
        if (pending) {
            doNetSendUpdateAssets();
        } else if (forced) {
            // Nothing to send is an upload that succeeded: its action must not wait forever.
            post([this] { doCallBackOk(); });
        }
    }
}

// [SECTION] starters

bool NetDataManager::canStart() {
    const HttpRequestInfo* c = client();
    if (c && !c->baseUrl.empty()) return true;
    static std::once_flag said;
    std::call_once(said, [] { platform::log("synchronisation: no game server configured; nothing is sent"); });
    return false;
}

bool NetDataManager::startTask(Task task) {
    HttpRequestInfo* c = client();
    m_settings.baseUrl = c->baseUrl;
    m_settings.apiKeyHeader = c->apiKeyHeader;
    m_settings.caFile = c->caFile();
    m_settings.timeoutMs = c->timeoutMs();
    m_settings.connectTimeoutMs = c->connectTimeoutMs();
    m_settings.account = UserDataManager::Instance()->accountId;
    m_task = task;
    busy = true;
    transferRunning = task == TASK_UPLOAD || task == TASK_GET_SAVE_DATA || task == TASK_SAVE_DATA_AND_LOG;
    uploadStopped = false;
    if (start()) return true;
    // No thread: nothing runs, so nothing may stay taken.
    {
        SaveLocks locks(*this);
        foldBodiesBackLocked();
    }
    finishTask();
    return false;
}

void NetDataManager::finishTask() {
    // What the task's steps acknowledged leaves the store before the next one starts.
    savePendingStore();
    {
        std::lock_guard<std::mutex> lock(m_idleMutex);
        transferRunning = false;
        busy = false;
    }
    m_idle.notify_all();
}

void NetDataManager::post(std::function<void()> work) {
    platform::Scheduler::getInstance()->performFunctionInFrameThread(std::move(work));
}

void NetDataManager::doNetSendUpdateAssets() {
    if (busy || !canStart()) return;
    // Before the mutexes: the profile's save queues its document and takes them itself.
    if (PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo()) {
        profile->highestAveragePing = getHighestAverageTransferTime();
        profile->save(1);
    }
    {
        SaveLocks locks(*this);
        foldBodiesBackLocked();
        m_saveDataBody["savedata"] = saveDataArray(m_saveData);
        m_assetBody["assets"] = assetArray(m_assets);
        // Added to what an earlier failed log step left, never in its place.
        for (const Json::Value& entry : LogManager::Instance()->getLogs()) m_logBody.append(entry);
        LogManager::Instance()->clear();
        m_saveData.clear();
        m_assets.clear();
        HttpRequestInfo* c = client();
        c->pendingSaveData.clear();
        c->pendingAssets.clear();
    }
    startTask(TASK_UPLOAD);
}

void NetDataManager::doNetSendGetSaveData() {
    if (busy || !canStart()) return;
    const std::uint64_t account = UserDataManager::Instance()->accountId;
    {
        SaveLocks locks(*this);
        readPendingStoreLocked();
        foldBodiesBackLocked();
        const bool carried = !m_carrySaveData.empty() || !m_carryAssets.empty() || !m_carryLog.empty();
        if (carried && account == m_carryAccount) {
            // What the last failure kept goes out before the server's copy is read back. It
            // stays in the carry-over until all of it has arrived.
            m_saveDataBody["savedata"] = saveDataArray(m_carrySaveData);
            m_assetBody["assets"] = assetArray(m_carryAssets);
            for (const Json::Value& entry : m_logBody) m_carryLog.append(entry);
            m_logBody = m_carryLog;
            m_bodiesCarried = true;
        } else if (carried) {
            platform::log("synchronisation: the carried-over saves of another account are dropped");
            m_carrySaveData.clear();
            m_carryAssets.clear();
            m_carryLog = Json::Value(Json::arrayValue);
            m_carryAccount = 0;
        }
    }
    startTask(TASK_GET_SAVE_DATA);
}

void NetDataManager::doNetSendUpdatePing() {
    if (busy) return;
    ++m_pingsRequested;
    m_pingCountdown = m_pingInterval.load();
    if (!canStart()) return;
    const UserDataManagerBase* user = UserDataManager::Instance();
    m_tokenExpiry = app::FT2ULL(user->tokenExpiryTime);
    m_tokenRefresh = app::FT2ULL(user->tokenRefreshTime);
    m_pingInFlight = true;
    m_serverTime = 0;
    {
        // The ping's log step carries what was logged since the last upload.
        std::lock_guard<std::mutex> lock(m_saveMutex);
        for (const Json::Value& entry : LogManager::Instance()->getLogs()) m_logBody.append(entry);
        ++m_storeChanges;
    }
    LogManager::Instance()->clear();
    if (!startTask(TASK_PING)) m_pingInFlight = false;
}

void NetDataManager::doNetSendRefreshToken() {
    if (busy || !canStart()) return;
    startTask(TASK_REFRESH_TOKEN);
}

void NetDataManager::doNetSendUpdateLog() {
    if (busy || !canStart()) return;
    if (LogManager::Instance()->getLogs().empty()) return;
    {
        std::lock_guard<std::mutex> lock(m_saveMutex);
        for (const Json::Value& entry : LogManager::Instance()->getLogs()) m_logBody.append(entry);
        ++m_storeChanges;
    }
    LogManager::Instance()->clear();
    startTask(TASK_LOG);
}

// [SECTION] the task table

int NetDataManager::run() {
    bool ok = true;
    {
        // The runner's gate for the whole task: no request runs between its steps.
        std::unique_lock<std::mutex> gate = TransferGate::Instance().acquire();
        switch (m_task.load()) {
            case TASK_UPLOAD:
                ok = stepOpenClaim() && stepAssets() && stepSaveData() && stepLog();
                if (ok) stepBoards();
                break;
            case TASK_GET_SAVE_DATA:
                ok = stepOpenClaim() && stepAssets() && stepSaveData() && stepLog();
                if (ok) {
                    std::lock_guard<std::mutex> lock(m_saveMutex);
                    ++m_storeChanges;
                    if (m_bodiesCarried) {
                        // The server now holds the carried counters: they are newer than
                        // what the login read, so the device takes them too.
                        if (!m_carryAssets.empty()) {
                            post([assets = assetArray(m_carryAssets)] {
                                UserDataManager::Instance()->getItemInfo()->load(assets, 0);
                            });
                        }
                        m_bodiesCarried = false;
                        m_carrySaveData.clear();
                        m_carryAssets.clear();
                        m_carryLog = Json::Value(Json::arrayValue);
                        m_carryAccount = 0;
                    }
                }
                ok = ok && netSendGetSaveData();
                // After the download: a board's owner that owes it by its document sends the same.
                if (ok) stepBoards();
                break;
            case TASK_SAVE_DATA_AND_LOG:
                ok = stepSaveData() && stepLog();
                break;
            case TASK_PING: {
                ok = netSendUpdatePing();
                if (!ok) break;  // its failure ends the task: one popup, nothing more sent
                post([this] { doCallBackOk(); });
                const unsigned long long now = app::FT2ULL(app::FTGetNow());
                // No expiry known means no login has given one yet.
                if (m_tokenExpiry != 0 && m_tokenExpiry < now) {
                    deliverExpiredLogin();
                    finishTask();
                    return 0;
                }
                if (m_tokenRefresh != 0 && m_tokenRefresh < now) netSendRefreshToken();
                if (!stepLog()) {
                    ok = false;
                    break;
                }
                finishTask();
                return 0;
            }
            case TASK_REFRESH_TOKEN:
                ok = netSendRefreshToken();
                break;
            case TASK_LOG:
                ok = stepLog();
                break;
            default:
                break;
        }
        if (!ok) {
            SaveLocks locks(*this);
            foldBodiesBackLocked();
        }
    }
    const Task task = static_cast<Task>(m_task.load());
    if (ok)
        post([this] { doCallBackOk(); });
    else
        post([this, task] { deliverFailure(task); });
    finishTask();
    return ok ? 0 : 1;
}
