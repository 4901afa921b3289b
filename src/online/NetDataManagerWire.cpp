// NetDataManager: the transfer with its attempts and statistics, the body steps and the
// replies of the six endpoints. Worker thread, except the hooks.
#include <curl/curl.h>

#include <map>
#include <memory>
#include <set>
#include <utility>

#include "engine/RXTime.h"
#include "engine/RXTransferPool.h"
#include "online/HivePlugin.h"
#include "online/HttpRequestInfo.h"
#include "online/NetDataManager.h"
#include "online/NetDataManagerLocks.h"
#include "platform/Log.h"
#include "player/ItemInfo.h"
#include "player/RXShell.h"
#include "player/UserDataManager.h"

namespace {

// target is the reply string set with CURLOPT_WRITEDATA. libcurl calls this for each piece
// received and ends the transfer when the result differs from size times count, so the helper's
// return value is passed on as it is.
std::size_t netDataManagerWireWriteCallback(char* data, std::size_t size, std::size_t count, void* target) {
    return HttpRequestInfo::appendResponseBody(data, size, count, static_cast<std::string*>(target));
}

// One libcurl attempt on the same wire as the request client (a pooled handle: HTTPS only
// with peer and host verification, no signals, the connection kept for the next transfer):
// the same headers in the same order, the same time-outs.
NetDataManager::AttemptResult curlAttempt(const NetDataManager::AttemptRequest& request, std::string* reply,
                                          double* seconds, std::string* error) {
    RXTransferPool::Transfer transfer = RXTransferPool::Instance()->take(request.url, request.caFile);
    // Nothing was sent and no error text is set; sendCurl gives up at once on this result instead
    // of pausing and trying again.
    if (!transfer) return NetDataManager::AttemptResult::NoHandle;
    curl_slist* headers = nullptr;
    for (const std::string& line : {std::string("Content-Type: application/json"),
                                    std::string("Accept-Encoding: gzip,compress,br"), request.apiKeyHeader}) {
        headers = curl_slist_append(headers, line.c_str());
    }
    if (!request.accessToken.empty())
        headers = curl_slist_append(headers, ("Authorization: Bearer " + request.accessToken).c_str());
    CURL* h = transfer.handle();
    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    // libcurl keeps the pointer and does not copy the body, so request must stay unchanged until
    // perform is done. The explicit size below spares it from measuring up to the first zero byte.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.c_str());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &netDataManagerWireWriteCallback);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, reply);
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    // The HTTP status is not looked at here: a complete reply counts as Ok, and transfer judges it
    // by its JSON.
    const CURLcode result = transfer.perform();
    if (result == CURLE_OK) {
        double total = 0.0;
        curl_easy_getinfo(h, CURLINFO_TOTAL_TIME, &total);
        *seconds = total;
    } else {
        *error = curl_easy_strerror(result);
    }
    transfer = RXTransferPool::Transfer();  // before the header list it points at goes
    curl_slist_free_all(headers);
    return result == CURLE_OK ? NetDataManager::AttemptResult::Ok : NetDataManager::AttemptResult::Failed;
}

std::string netDataManagerWireWriteCompact(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

}  // namespace

// [SECTION] hooks and statistics

void NetDataManager::setAttempt(Attempt attempt) {
    // sendCurl copies the hook when it starts, so a new one counts from the next transfer on, not
    // for the retries of one already running. An empty function brings back curlAttempt.
    std::lock_guard<std::mutex> lock(m_hookMutex);
    m_attempt = std::move(attempt);
}

void NetDataManager::setPause(std::function<void(int)> pause) {
    std::lock_guard<std::mutex> lock(m_hookMutex);
    m_pause = std::move(pause);
}

double NetDataManager::getLastTransferTime() const {
    std::lock_guard<std::mutex> lock(m_statMutex);
    return m_lastTransferTime;
}

// The highest value the running average has reached while samples were gathered, not the present
// average and not the slowest single transfer.
double NetDataManager::getHighestAverageTransferTime() const {
    std::lock_guard<std::mutex> lock(m_statMutex);
    return m_highestAverage;
}

int NetDataManager::getTransferSamples() const {
    std::lock_guard<std::mutex> lock(m_statMutex);
    return static_cast<int>(m_samples.size());
}

int NetDataManager::getErrorCode() const {
    std::lock_guard<std::mutex> lock(m_errorMutex);
    return m_errorCode;
}

std::string NetDataManager::getErrorText() const {
    std::lock_guard<std::mutex> lock(m_errorMutex);
    return m_errorText;
}

// Returns a copy, so that callers such as saveEveryDocument can walk it without holding
// m_saveMutex while the queue goes on changing.
std::map<std::string, Json::Value> NetDataManager::pendingSaveData() const {
    std::lock_guard<std::mutex> lock(m_saveMutex);
    return m_saveData;
}

std::map<std::string, long long> NetDataManager::pendingAssets() const {
    std::lock_guard<std::mutex> lock(m_saveMutex);
    return m_assets;
}

bool NetDataManager::hasCarryOver() const {
    std::lock_guard<std::mutex> lock(m_saveMutex);
    return !m_carrySaveData.empty() || !m_carryAssets.empty() || !m_carryLog.empty();
}

std::uint64_t NetDataManager::carryOverAccount() const {
    std::lock_guard<std::mutex> lock(m_saveMutex);
    return m_carryAccount;
}

std::map<std::string, Json::Value> NetDataManager::carryOverSaveData() const {
    std::lock_guard<std::mutex> lock(m_saveMutex);
    return m_carrySaveData;
}

std::map<std::string, long long> NetDataManager::carryOverAssets() const {
    std::lock_guard<std::mutex> lock(m_saveMutex);
    return m_carryAssets;
}

Json::Value NetDataManager::carryOverLog() const {
    std::lock_guard<std::mutex> lock(m_saveMutex);
    return m_carryLog;
}

// [SECTION] the transfer

bool NetDataManager::sendCurl(void*, const std::string& url, const std::string& body, std::string& reply) {
    Attempt attempt;
    std::function<void(int)> pause;
    {
        // The hooks are copied here and run outside the lock, since attempts and pauses can last
        // seconds and would block setAttempt and setPause.
        std::lock_guard<std::mutex> lock(m_hookMutex);
        attempt = m_attempt ? m_attempt : Attempt(&curlAttempt);
        pause = m_pause ? m_pause : std::function<void(int)>(&RXThread::sleepSeconds);
    }
    AttemptRequest request;
    request.url = url;
    request.body = body;
    request.apiKeyHeader = m_settings.apiKeyHeader;
    request.caFile = m_settings.caFile;
    request.timeoutMs = m_settings.timeoutMs;
    request.connectTimeoutMs = m_settings.connectTimeoutMs;
    // Failed attempts are repeated up to kAttempts in all, with a pause between two but none after
    // the last. A reply that arrived ends the loop whatever it says: a refusal by the server is
    // not repeated here.
    for (int n = 1; n <= kAttempts; ++n) {
        // Read at each attempt: a refresh between two steps changes it.
        if (HttpRequestInfo* c = HttpRequestInfo::pInstance) request.accessToken = c->getAccessToken();
        // A failed attempt may have left part of a reply, which the next one would append to.
        reply.clear();
        double seconds = 0.0;
        std::string error;
        const AttemptResult result = attempt(request, &reply, &seconds, &error);
        if (result == AttemptResult::NoHandle) return false;
        if (result == AttemptResult::Ok) {
            std::lock_guard<std::mutex> lock(m_statMutex);
            m_lastTransferTime = seconds;
            // Samples gather until there are kTimeSamples of them; after that only the last time
            // moves. With room for three, times of 2, 1 and 6 seconds give averages of 2, 1.5 and
            // 3, so the highest goes from 2 to 3.
            if (static_cast<int>(m_samples.size()) < kTimeSamples) {
                m_samples.push_back(seconds);
                double sum = 0.0;
                for (double s : m_samples) sum += s;
                const double average = sum / static_cast<double>(m_samples.size());
                if (average > m_highestAverage) m_highestAverage = average;
            }
            return true;
        }
        {
            std::lock_guard<std::mutex> lock(m_errorMutex);
            m_errorText = error;
        }
        HivePlugin::Instance()->setLastErrorText(error);
        if (n < kAttempts) pause(kRetryPauseSeconds);
    }
    return false;
}

void NetDataManager::fail(int code, const std::string& text, bool fromTable) {
    {
        std::lock_guard<std::mutex> lock(m_errorMutex);
        m_errorCode = code;
        m_errorText = text;
    }
    if (fromTable) HivePlugin::Instance()->setLastErrorText(text);
}

// Sends one request and judges the reply. True means a JSON object whose "result" is 0, null or
// absent, with *data filled; otherwise *data is left alone. *answered tells a refusal (true) from
// a failed transfer or an unreadable reply (false), a difference stepOpenClaim puts in its log.
bool NetDataManager::transfer(const char* path, const std::string& body, Json::Value* data, bool* answered) {
    if (answered) *answered = false;
    std::string reply;
    HttpRequestInfo* c = HttpRequestInfo::pInstance;
    auto tableText = [c](int code) { return c ? c->getErrorMessage(code) : std::string(); };
    if (!sendCurl(nullptr, m_settings.baseUrl + path, body, reply)) {
        // Logged before fail, which overwrites the transfer's own error text with the one from the
        // table.
        platform::log(std::string("synchronisation: ") + path + ": transfer failed: " + getErrorText());
        fail(HttpRequestInfo::kNetworkErrorCode, tableText(HttpRequestInfo::kNetworkErrorCode), true);
        return false;
    }
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string why;
    bool parsed = false;
    try {
        parsed = reader->parse(reply.data(), reply.data() + reply.size(), &root, &why) && root.isObject();
    } catch (const Json::Exception&) {
        parsed = false;  // nesting past the reader's limit
    }
    // Indexing adds a null when "result" is absent, so {"data": {}} passes as success, {"result":
    // 12} is a refusal with code 12 and {"result": "x"} counts as unreadable. root is indexed only
    // after a good parse, because indexing a non-object by name can throw.
    const Json::Value& result = parsed ? root["result"] : root;
    if (!parsed || !(result.isNull() || result.isInt())) {
        // The code keeps its last value; only the text says what happened.
        std::lock_guard<std::mutex> lock(m_errorMutex);
        m_errorText = HttpRequestInfo::kParserFailedText;
        platform::log(std::string("synchronisation: ") + path + ": the reply is not JSON");
        return false;
    }
    const int code = result.isNull() ? 0 : result.asInt();
    if (answered) *answered = true;
    if (code != 0) {
        platform::log(std::string("synchronisation: ") + path + ": result " + std::to_string(code));
        fail(code, tableText(code), true);
        return false;
    }
    *data = root.isMember("data") ? root["data"] : Json::Value(Json::objectValue);
    return true;
}

// [SECTION] the body steps

bool NetDataManager::stepAssets() {
    std::string body;
    {
        std::lock_guard<std::mutex> lock(m_saveMutex);
        const Json::Value& assets = m_assetBody["assets"];
        if (!assets.isArray() || assets.empty()) return true;
        body = netDataManagerWireWriteCompact(m_assetBody);
    }
    // On failure the body stays, for a later try and for the store's snapshot. Unlike the two
    // steps below, this one does not raise uploadStopped.
    if (!netSendUpdateAssets()) return false;
    std::lock_guard<std::mutex> lock(m_saveMutex);
    // Counted by hand, because this lock is the plain mutex and not SaveLocks. Without it
    // savePendingStore could see no change and leave the acknowledged counters in the file.
    ++m_storeChanges;
    m_assetBody = Json::Value(Json::objectValue);
    return true;
}

// Sends the save documents as one body and empties it once the server has accepted it. The mutex
// is released before netSendUpdateSaveData, which takes it again itself and would otherwise
// deadlock.
bool NetDataManager::stepSaveData() {
    {
        std::lock_guard<std::mutex> lock(m_saveMutex);
        const Json::Value& docs = m_saveDataBody["savedata"];
        if (!docs.isArray() || docs.empty()) return true;
    }
    if (!netSendUpdateSaveData()) {
        uploadStopped = true;
        return false;
    }
    std::lock_guard<std::mutex> lock(m_saveMutex);
    ++m_storeChanges;
    m_saveDataBody = Json::Value(Json::objectValue);
    return true;
}

bool NetDataManager::stepLog() {
    std::size_t sent = 0;
    {
        std::lock_guard<std::mutex> lock(m_saveMutex);
        if (m_logBody.empty()) return true;
        sent = m_logBody.size();
    }
    if (!netSendUpdateLog()) {
        // The entries stay for the next log step.
        uploadStopped = true;
        return false;
    }
    std::lock_guard<std::mutex> lock(m_saveMutex);
    ++m_storeChanges;
    // Entries added while the step ran were not sent: they stay.
    Json::Value rest(Json::arrayValue);
    // Relies on the log growing only at its end: with sent at 3 and five entries now, those at 3
    // and 4 are kept and the first three go.
    for (Json::ArrayIndex i = static_cast<Json::ArrayIndex>(sent); i < m_logBody.size(); ++i) rest.append(m_logBody[i]);
    m_logBody = rest;
    return true;
}

// Repeats a mail claim that still waits for its answer, then settles what it paid with the
// counters on the device. True means that no claim is open for this account or that the server
// answered with success; false leaves the claim open.
bool NetDataManager::stepOpenClaim() {
    MailClaim claim;
    {
        std::lock_guard<std::mutex> lock(m_saveMutex);
        if (!m_claim.open() || m_claim.account != m_settings.account) return true;
        claim = m_claim;
    }
    Json::Value request(Json::objectValue);
    Json::Value& mails = request["mails"] = Json::Value(Json::arrayValue);
    for (std::int64_t id : claim.mails) mails.append(Json::Int64(id));
    request["claim_id"] = claim.id;
    Json::Value data;
    bool answered = false;
    const bool ok = transfer(kPathMailClaim, netDataManagerWireWriteCompact(request), &data, &answered);
    platform::log("synchronisation: the open mail claim " + claim.id +
                  (ok ? " is answered" : answered ? " is refused" : " is still unanswered"));
    // Unanswered, it may still have been carried out: nothing of the counters may go. A
    // refusal says no more (it may be a busy server's, while an earlier attempt went through):
    // only what the server paid closes it.
    if (!ok) return false;
    // What the claim paid, by counter, and the mails it took.
    std::map<int, long long> paid;
    std::vector<std::pair<std::string, std::vector<std::pair<int, long long>>>> grants;
    std::vector<std::int64_t> taken;
    if (data.isObject()) {
        for (const Json::Value& mail : data["paid"]) {
            if (!mail.isObject()) continue;
            std::vector<std::pair<int, long long>> rewards;
            for (const Json::Value& r : mail["reward"]) {
                if (!r.isObject() || !r["index"].isInt() || !r["value"].isInt64()) continue;
                // paid sums over the mails while grants keeps each reward apart: mails 7 and 8
                // giving 100 and 50 of counter 3 make paid[3] 150, and two grants tagged "M7" and
                // "M8".
                paid[r["index"].asInt()] += r["value"].asInt64();
                rewards.emplace_back(r["index"].asInt(), r["value"].asInt64());
            }
            grants.emplace_back("M" + mail["id"].asString(), std::move(rewards));
            taken.push_back(mail["id"].asInt64());
        }
    }
    // Counters for which the device's value wins over the server's in the posted step below.
    std::set<int> held;
    {
        SaveLocks locks(*this);
        // If another claim took its place during the transfer, that one must stay open.
        if (m_claim.id == claim.id) m_claim = MailClaim();
        // The counters about to go up (and those queued since) are the device's, without the
        // credit: they go up with it. The others are the server's, which has it.
        Json::Value& body = m_assetBody["assets"];
        if (body.isArray()) {
            for (Json::Value& e : body) {
                const int index = e["index"].asInt();
                held.insert(index);
                // With 150 paid, a body holding counter 3 at 200 goes up as 350. Sent as 200, it
                // would overwrite the server's credit.
                if (const auto p = paid.find(index); p != paid.end()) e["value"] = Json::Int64(e["value"].asInt64() + p->second);
            }
        }
        // For carried bodies the store writes the carried copy, so that copy needs the same
        // credit; otherwise a restart would send the old values.
        if (m_bodiesCarried) {
            for (auto& [id, value] : m_carryAssets) {
                if (const auto p = paid.find(std::stoi(id)); p != paid.end()) value += p->second;
            }
        }
        for (const auto& [id, value] : m_assets) held.insert(std::stoi(id));
    }
    if (!data.isObject() || !data["assets"].isArray()) return true;
    // The player state is changed in a posted step, which may run after this function has
    // returned; hence everything is captured by value.
    post([assets = data["assets"], paid, held, grants, taken] {
        UserDataManager* state = UserDataManager::Instance();
        ItemInfo* items = state->getItemInfo();
        // Claimed now: a mailbox still listing them offers them to no second claim, which
        // would be answered as this one and paid again.
        state->markMailsClaimed(taken);
        Json::Value merged(Json::arrayValue);
        for (const Json::Value& e : assets) {
            if (!e.isObject() || !e["index"].isInt()) continue;
            Json::Value kept = e;
            const int index = e["index"].asInt();
            // A held counter takes the device's present value plus the credit: 180 on the device
            // and 150 paid give 330, whatever the server listed. One not held takes the server's
            // value, which already includes the payment, so adding it again would pay twice.
            if (held.count(index)) {
                const auto p = paid.find(index);
                kept["value"] = Json::Int64(items->get(static_cast<ItemInfo::ETYPE>(index)).getInt64() +
                                            (p != paid.end() ? p->second : 0));
            }
            merged.append(kept);
        }
        items->load(merged, 0);
        // Counted as the mailbox counts its grants, one per reward and mail; what is not an
        // asset counter (a unit, a skill) the mailbox would have granted is granted here.
        for (const auto& [tag, rewards] : grants) {
            for (const auto& [index, value] : rewards) {
                items->addLog(RXCryptoInteger(index), RXCryptoInteger(value), tag);
                // Counters inside this range came in with the load, so handing them to addItem as
                // well would grant them twice; the rest, such as a unit, reach the player through
                // addItem.
                if (index >= ItemInfo::FIRST && index <= ItemInfo::LAST) {
                    // The server paid it, and the load above took it: the ledger hears it here.
                    ItemInfo::ledger(index, value, tag);
                    continue;
                }
                REWARD_INFO reward{0, RXCryptoInteger(index), RXCryptoInteger(value), 0};
                state->addItem(&reward);
            }
        }
    });
    return true;
}

// Each owed score is sent by itself, and a failure neither stops the others nor is reported to the
// caller. The scores are copied first so that m_saveMutex is not held during a transfer.
void NetDataManager::stepBoards() {
    std::map<std::string, unsigned long long> owed;
    {
        std::lock_guard<std::mutex> lock(m_saveMutex);
        if (m_boardsAccount != m_settings.account) return;
        owed = m_boards;
    }
    for (const auto& [board, score] : owed) {
        Json::Value body(Json::objectValue);
        body["score"] = Json::UInt64(score);
        body["type"] = board;
        Json::Value data;
        if (transfer(kPathRankingUpdate, netDataManagerWireWriteCompact(body), &data)) {
            boardScoreTaken(m_settings.account, board, score);
            platform::log("synchronisation: the score " + std::to_string(score) + " owed to the board " + board +
                          " went up");
        } else {
            platform::log("synchronisation: the score owed to the board " + board + " stays owed");
        }
    }
}

// [SECTION] the six transfers

bool NetDataManager::netSendUpdateAssets() {
    std::string body;
    {
        // The text is made under the lock and sent without it, here and in the two transfers
        // below, so queuing saves does not wait for the network.
        std::lock_guard<std::mutex> lock(m_saveMutex);
        body = netDataManagerWireWriteCompact(m_assetBody);
    }
    Json::Value data;
    return transfer(kPathUpdateAssets, body, &data);
}

bool NetDataManager::netSendUpdateSaveData() {
    std::string body;
    {
        std::lock_guard<std::mutex> lock(m_saveMutex);
        // Sent as the writer made it: the escapes inside texts keep the JSON whole.
        body = netDataManagerWireWriteCompact(m_saveDataBody);
    }
    Json::Value data;
    return transfer(kPathUpdateSaveData, body, &data);
}

bool NetDataManager::netSendUpdateLog() {
    std::string body;
    {
        std::lock_guard<std::mutex> lock(m_saveMutex);
        body = netDataManagerWireWriteCompact(m_logBody);
    }
    Json::Value data;
    return transfer(kPathUpdateLog, body, &data);
}

bool NetDataManager::netSendGetSaveData() {
    Json::Value request(Json::objectValue);
    Json::Value& names = request["savedata"];
    names = Json::Value(Json::arrayValue);
    for (const std::string& name : downloadNames()) names.append(name);
    Json::Value data;
    if (!transfer(kPathGetSaveData, netDataManagerWireWriteCompact(request), &data)) return false;
    // transfer puts an empty object where "data" is absent, so this catches a "data" that is
    // present but null or of another type.
    if (!data.isObject()) {
        // Read as "no documents" it would make a new account of this one.
        std::lock_guard<std::mutex> lock(m_errorMutex);
        m_errorText = HttpRequestInfo::kParserFailedText;
        return false;
    }
    // What the blank records queued before their documents came (the store's first daily
    // reset saves it) would overwrite the downloaded copies at the next upload.
    post([data] {
        NetDataManager* net = NetDataManager::Instance();
        // The order matters: dropping comes before markSavesLoaded, after which the store's
        // snapshot includes the queued documents, and both come before the new state is applied.
        net->dropPendingDocuments(data);
        net->markSavesLoaded(UserDataManager::Instance()->accountId);
        applySaveSet(UserDataManager::Instance(), data);
    });
    return true;
}

bool NetDataManager::netSendUpdatePing() {
    Json::Value data;
    if (!transfer(kPathPing, "{}", &data)) return false;
    readPingReply(data);
    post([] { RXShell::get().checkUpdateRequired(); });
    return true;
}

void NetDataManager::readPingReply(const Json::Value& data) {
    if (!data.isObject()) {
        m_pingInFlight = false;
        return;
    }
    const Json::Value& next = data["next_ping_ms"];
    // A value of 30000 gives 30 seconds. A missing, zero or negative one keeps the present
    // interval.
    if (next.isInt() && next.asInt() > 0) m_pingInterval = static_cast<float>(next.asInt()) / 1000.0f;
    const Json::Value& time = data["time"];
    const unsigned long long serverTime = time.isUInt64() ? time.asUInt64() : 0;
    if (serverTime != 0)
        m_serverTime = serverTime;
    else
        m_pingInFlight = false;  // nothing to apply: the timers and the periodic work go on
    // The member's presence is the signal and its value is not read: guildLeft is called even when
    // no usable token came with it.
    if (data.isMember("guild_id_changed")) {
        const Json::Value& token = data["accessToken"];
        const std::string text = token.isString() ? token.asString() : std::string();
        // The server expects the new token from the next transfer on.
        if (!text.empty()) {
            if (HttpRequestInfo* c = HttpRequestInfo::pInstance) c->setAccessToken(text);
        }
        post([text] {
            UserDataManagerBase* user = UserDataManager::Instance();
            user->getReplyHooks().guildLeft();
            if (!text.empty()) user->accessToken = text;
        });
    }
}

// A good reply without a usable token still returns true and leaves the old one in place. The text
// sits one level down, as {"accessToken": {"accessToken": text}} inside the data.
bool NetDataManager::netSendRefreshToken() {
    Json::Value data;
    if (!transfer(kPathRefreshToken, "{}", &data)) return false;
    const Json::Value& token = data.isObject() ? data["accessToken"] : Json::Value::nullSingleton();
    const Json::Value& text = token.isObject() ? token["accessToken"] : Json::Value::nullSingleton();
    if (!text.isString() || text.asString().empty()) return true;
    // Set at once for the transfers, because sendCurl reads it at each attempt; the player state
    // receives the whole token object later, in the posted step.
    if (HttpRequestInfo* c = HttpRequestInfo::pInstance) c->setAccessToken(text.asString());
    post([token] { UserDataManager::Instance()->updateUserToket(token); });
    return true;
}
