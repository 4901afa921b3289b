// NetDataManager: the pending store, what the server has not acknowledged yet, kept in the
// writable folder so that the next start sends it. Any thread.
//
// The file: {"version": 1, "account": "<id>", "saves": {name: document}, "assets": {"<id>":
// value}, "log": [entries]}, and "claim": {"id": text, "mails": [ids]} while a mail claim of
// the account waits for its answer, "boards": {board: score} while a board is owed its score.
// A file that cannot be read whole is set aside (".damaged") with a log line, never half
// applied; an empty store removes the file.
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "online/HttpRequestInfo.h"
#include "online/NetDataManager.h"
#include "online/NetDataManagerLocks.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace {

constexpr int kStoreVersion = 1;

std::string writeCompact(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

// False means the file could not be opened, which the caller takes as nothing kept. Whether the
// bytes make sense is left to parseStore.
bool readWhole(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    *text = out.str();
    return true;
}

// The staging copy of the file. parseStore may have filled part of it when it fails, so
// readPendingStoreLocked merges it into the members after a full success and otherwise drops it
// whole.
struct StoredSaves {
    std::uint64_t account = 0;
    std::map<std::string, Json::Value> saves;
    std::map<std::string, long long> assets;
    Json::Value log{Json::arrayValue};
    NetDataManager::MailClaim claim;
    std::map<std::string, unsigned long long> boards;
};

// The server takes no longer claim id.
constexpr std::size_t kMaxClaimIdBytes = 64;

// The whole file or nothing; why names the first thing wrong.
bool parseStore(const std::string& text, StoredSaves* out, std::string* why) {
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &root, why)) return false;
    } catch (const Json::Exception& e) {
        *why = e.what();
        return false;
    }
    if (!root.isObject() || !root["version"].isInt() || root["version"].asInt() != kStoreVersion) {
        *why = "not a store of version " + std::to_string(kStoreVersion);
        return false;
    }
    const Json::Value& account = root["account"];
    // Nineteen digits is the longest length that always fits: 9999999999999999999 is below the
    // unsigned 64-bit limit of 18446744073709551615, while a number of twenty digits may pass it.
    // With letters, signs and the empty text refused as well, stoull below cannot throw.
    if (!account.isString() || account.asString().empty() ||
        account.asString().find_first_not_of("0123456789") != std::string::npos || account.asString().size() > 19) {
        *why = "\"account\" is not an account id";
        return false;
    }
    out->account = std::stoull(account.asString());
    const Json::Value& saves = root["saves"];
    const Json::Value& assets = root["assets"];
    const Json::Value& log = root["log"];
    if (!saves.isObject() || !assets.isObject() || !log.isArray()) {
        *why = "\"saves\", \"assets\" or \"log\" is missing or of the wrong type";
        return false;
    }
    for (const std::string& name : saves.getMemberNames()) out->saves[name] = saves[name];
    for (const std::string& id : assets.getMemberNames()) {
        // Nine digits at most keep each id within an int (999999999), which stepOpenClaim relies
        // on when it turns the carried ids back into indexes with stoi.
        if (!assets[id].isInt64() || id.empty() || id.size() > 9 || id.find_first_not_of("0123456789") != std::string::npos) {
            *why = "assets[\"" + id + "\"]: expected a counter id and a 64-bit integer";
            return false;
        }
        out->assets[id] = assets[id].asInt64();
    }
    out->log = log;
    // An absent claim is fine, as are absent boards below, but a malformed one refuses the whole
    // file.
    if (root.isMember("claim")) {
        const Json::Value& claim = root["claim"];
        const bool idOk = claim.isObject() && claim["id"].isString() && !claim["id"].asString().empty() &&
                          claim["id"].asString().size() <= kMaxClaimIdBytes;
        if (!idOk || !claim["mails"].isArray() || claim["mails"].empty()) {
            *why = "\"claim\" is not a claim id with its mails";
            return false;
        }
        for (const Json::Value& id : claim["mails"]) {
            if (!id.isInt64()) {
                *why = "\"claim\": a mail id is not a 64-bit integer";
                return false;
            }
            out->claim.mails.push_back(id.asInt64());
        }
        out->claim.id = claim["id"].asString();
        // The claim has no account of its own in the file. storeSnapshotLocked writes it only
        // under the account it belongs to, so the file's account is the right one; stepOpenClaim
        // compares it before sending.
        out->claim.account = out->account;
    }
    if (root.isMember("boards")) {
        const Json::Value& boards = root["boards"];
        if (!boards.isObject()) {
            *why = "\"boards\" is not an object";
            return false;
        }
        for (const std::string& board : boards.getMemberNames()) {
            if (board.empty() || !boards[board].isUInt64()) {
                *why = "boards[\"" + board + "\"]: expected a board name and an unsigned 64-bit score";
                return false;
            }
            out->boards[board] = boards[board].asUInt64();
        }
    }
    return true;
}

}  // namespace

// Adds the closing slash, so "saves" becomes "saves/" and paths are made by plain appending. An
// empty folder stays empty and switches the store off: reading, writing and pendingStorePath test
// for it. The locks are taken as a change, so the next savePendingStore writes even if nothing
// else moved.
void NetDataManager::setPendingStoreFolder(const std::string& folder) {
    SaveLocks locks(*this);
    m_storeFolder = folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

std::string NetDataManager::pendingStorePath() const {
    std::lock_guard<std::mutex> lock(m_saveMutex);
    return m_storeFolder.empty() ? std::string() : m_storeFolder + kPendingStoreName;
}

// Until an account is set here, storeSnapshotLocked leaves out the bodies and the queued saves and
// keeps what was carried over. netSendGetSaveData therefore calls this after dropping the queued
// documents that the download replaces.
void NetDataManager::markSavesLoaded(std::uint64_t account) {
    SaveLocks locks(*this);
    m_liveAccount = account;
}

// Call with the save mutexes held. The file is merged into the carried members once: the flag goes
// up before the read, so a missing or damaged file is not tried again. Without a folder the flag
// stays down, and a later call can still read.
void NetDataManager::readPendingStoreLocked() {
    if (m_storeRead || m_storeFolder.empty()) return;
    m_storeRead = true;
    const std::string path = m_storeFolder + kPendingStoreName;
    if (const int n = platform::removeLeftoverTemporaries(path))
        platform::log("synchronisation: removed " + std::to_string(n) + " temporary files of " + path +
                      " left by a kill");
    std::string text;
    if (!readWhole(path, &text)) return;  // nothing kept
    StoredSaves stored;
    std::string why;
    if (!parseStore(text, &stored, &why)) {
        platform::log("synchronisation: the pending saves " + path + " are unreadable (" + why +
                      "); set aside as .damaged");
        std::rename(path.c_str(), (path + ".damaged").c_str());
        return;
    }
    const bool empty = m_carrySaveData.empty() && m_carryAssets.empty() && m_carryLog.empty();
    if (!empty && m_carryAccount != stored.account) {
        platform::log("synchronisation: the pending saves of another account are dropped");
        return;
    }
    // What this process carries is newer than what an earlier one left.
    m_carryAccount = stored.account;
    // emplace leaves an existing entry alone: if counter "3" is carried with 70 and the file has
    // it with 50, 70 stays. The moved documents leave their names behind in stored, so the count
    // logged below is what the file held.
    for (auto& [name, doc] : stored.saves) m_carrySaveData.emplace(name, std::move(doc));
    for (const auto& [id, value] : stored.assets) m_carryAssets.emplace(id, value);
    if (m_carryLog.empty()) m_carryLog = stored.log;
    // So is a score this process owes a board.
    if (!stored.boards.empty() && (m_boards.empty() || m_boardsAccount == stored.account)) {
        m_boardsAccount = stored.account;
        for (const auto& [board, score] : stored.boards) m_boards.emplace(board, score);
    }
    // A claim made by this process is newer.
    if (stored.claim.open() && !m_claim.open()) {
        m_claim = stored.claim;
        platform::log("synchronisation: the mail claim " + m_claim.id + " waits for its answer from the last start");
    }
    platform::log("synchronisation: " + std::to_string(stored.saves.size()) + " documents and " +
                  std::to_string(stored.assets.size()) + " counters of account " + std::to_string(stored.account) +
                  " wait from the last start");
}

// Builds the file's content for one account, with the save mutexes held. The account of the loaded
// saves goes first, then that of the carried ones, then the claim's, then the boards'; parts that
// belong to another account are left out.
Json::Value NetDataManager::storeSnapshotLocked() const {
    std::map<std::string, Json::Value> saves;
    std::map<std::string, long long> assets;
    Json::Value log(Json::arrayValue);
    std::uint64_t account = m_liveAccount ? m_liveAccount : m_carryAccount;
    if (!account && m_claim.open()) account = m_claim.account;
    if (!account && !m_boards.empty()) account = m_boardsAccount;
    const bool claim = m_claim.open() && m_claim.account == account;
    const bool boards = !m_boards.empty() && m_boardsAccount == account;
    if (m_carryAccount == account) {
        saves = m_carrySaveData;
        assets = m_carryAssets;
        log = m_carryLog;
    }
    if (m_liveAccount) {
        // Oldest first: what is in flight, then what is pending.
        if (!m_bodiesCarried) {
            for (const Json::Value& e : m_assetBody["assets"]) assets[std::to_string(e["index"].asInt())] = e["value"].asInt64();
            for (const Json::Value& e : m_saveDataBody["savedata"]) saves[e["type"].asString()] = e["data"];
            for (const Json::Value& e : m_logBody) log.append(e);
        }
        if (const HttpRequestInfo* c = HttpRequestInfo::pInstance) {
            for (const Json::Value& e : c->saveDataBody["savedata"]) saves[e["type"].asString()] = e["data"];
        }
        // A later assignment replaces an earlier one, so the newest value is kept: counter 3 at 50
        // in flight and 70 queued is stored as 70.
        for (const auto& [name, doc] : m_saveData) saves[name] = doc;
        for (const auto& [id, value] : m_assets) assets[id] = value;
    }
    Json::Value root(Json::objectValue);
    // savePendingStore takes this empty object as the order to remove the file.
    if (saves.empty() && assets.empty() && log.empty() && !claim && !boards) return root;
    root["version"] = kStoreVersion;
    root["account"] = std::to_string(account);
    Json::Value& s = root["saves"] = Json::Value(Json::objectValue);
    for (auto& [name, doc] : saves) s[name] = doc;
    Json::Value& a = root["assets"] = Json::Value(Json::objectValue);
    for (const auto& [id, value] : assets) a[id] = Json::Int64(value);
    root["log"] = log;
    if (claim) {
        Json::Value& c = root["claim"] = Json::Value(Json::objectValue);
        c["id"] = m_claim.id;
        Json::Value& mails = c["mails"] = Json::Value(Json::arrayValue);
        for (std::int64_t id : m_claim.mails) mails.append(Json::Int64(id));
    }
    if (boards) {
        Json::Value& b = root["boards"] = Json::Value(Json::objectValue);
        for (const auto& [board, score] : m_boards) b[board] = Json::UInt64(score);
    }
    return root;
}

void NetDataManager::savePendingStore() {
    // One writer at a time, and never an older picture over a newer one.
    std::lock_guard<std::mutex> writing(m_storeMutex);
    std::string path;
    Json::Value snapshot;
    std::uint64_t changes = 0;
    {
        // Reading, because a changing lock would itself raise m_storeChanges, and each call would
        // then find something to write. The locks end with this block: disk work must not hold up
        // the threads that queue saves.
        SaveLocks locks(*this, SaveLocks::kReading);
        readPendingStoreLocked();
        if (m_storeFolder.empty() || m_storeChanges == m_storeWritten) return;
        path = m_storeFolder + kPendingStoreName;
        snapshot = storeSnapshotLocked();
        changes = m_storeChanges;
    }
    std::string error;
    if (snapshot.empty()) {
        if (std::remove(path.c_str()) != 0 && errno != ENOENT) error = std::strerror(errno);
    } else {
        platform::replaceFileAtomically(path, writeCompact(snapshot), &error);
    }
    if (!error.empty()) {
        // The next change tries again; what is in memory is still all there.
        platform::log("synchronisation: the pending saves could not be written to " + path + ": " + error);
        return;
    }
    // This is the count taken with the snapshot, not the present one: if m_storeChanges goes from
    // 7 to 8 during the write, 7 is noted here and the next call writes again. After a failure the
    // old number stays, with the same effect.
    m_storeWritten = changes;
}
