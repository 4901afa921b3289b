// GameApi: dispatch, checks, envelope; the auth, shop, mail and user endpoints.
// Ranking endpoints are in GameApiRanking.cpp, guild endpoints in GameApiGuild.cpp.
#include "GameApi.h"

#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <malloc.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <stdexcept>

namespace gameserver {

namespace {

constexpr std::uint64_t kDeletionGraceSeconds = 7 * 24 * 3600;
constexpr std::size_t kMaxNicknameBytes = 64;
// A mail claim's own id: the client makes it; more is not an id.
constexpr std::size_t kMaxClaimIdBytes = 64;

bool sameSecret(const std::string& given, const std::string& expected) {
    // Compare in constant time over the expected length; the lengths alone decide otherwise.
    if (expected.empty() || given.size() != expected.size()) return false;
    return CRYPTO_memcmp(given.data(), expected.data(), expected.size()) == 0;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool validUtf8(const std::string& s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        const unsigned char c = *p++;
        if (c < 0x80) continue;
        int more = 0;
        std::uint32_t cp = 0, min = 0;
        if ((c & 0xe0) == 0xc0) {
            more = 1, cp = c & 0x1f, min = 0x80;
        } else if ((c & 0xf0) == 0xe0) {
            more = 2, cp = c & 0x0f, min = 0x800;
        } else if ((c & 0xf8) == 0xf0) {
            more = 3, cp = c & 0x07, min = 0x10000;
        } else {
            return false;
        }
        if (end - p < more) return false;
        for (int i = 0; i < more; ++i) {
            if ((p[i] & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (p[i] & 0x3f);
        }
        p += more;
        if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    }
    return true;
}

// The documents of a save upload {"savedata":[{"type":NAME,"data":DOC},...]} that is plain
// JSON (PlainJsonReader), in the body's order, each DOC as its compact text; false for any
// other body (and out is left empty), which is then parsed whole.
bool plainSaveDocuments(const std::string& text, std::vector<std::pair<std::string, SaveDoc>>* out) {
    PlainJsonReader in(text);
    std::string key;
    bool ok = in.punct('{') && in.string(&key) && key == "savedata" && in.punct(':') && in.punct('[');
    for (bool more = ok; more && ok;) {
        // Exactly its two members, in either order.
        std::string name, doc;
        bool haveName = false, haveDoc = false;
        ok = in.punct('{');
        for (int member = 0; ok && member < 2; ++member) {
            ok = (!member || in.punct(',')) && in.string(&key) && in.punct(':');
            if (ok && key == "type" && !haveName)
                ok = haveName = in.string(&name) && !name.empty();
            else if (ok && key == "data" && !haveDoc)
                ok = haveDoc = in.value(&doc);
            else
                ok = false;
        }
        ok = ok && in.punct('}');
        if (ok) out->emplace_back(std::move(name), SaveDoc::fromText(std::move(doc)));
        more = ok && in.maybe(',');
    }
    ok = ok && in.punct(']') && in.punct('}') && in.atEnd();
    if (!ok) out->clear();
    return ok;
}

// Every text of a parsed body, member names included (an escape can make what the bytes did not).
bool validTexts(const Json::Value& v) {
    if (v.isString()) return validUtf8(v.asString());
    if (v.isObject()) {
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!validUtf8(it.name()) || !validTexts(*it)) return false;
        }
    } else if (v.isArray()) {
        for (const Json::Value& e : v) {
            if (!validTexts(e)) return false;
        }
    }
    return true;
}

bool onlyWhitespace(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// Coupons: a "CN" entry may give its last day as "d_from_today" (days from today on the
// game clock, UTC+9), so the sample configuration always holds one coupon valid today and
// one that ended yesterday; the reply carries the "d" (yyyymmdd) the client reads.
Json::Value couponRemoteConfig(const Json::Value& config, std::uint64_t now) {
    Json::Value out = config;
    // Looked up, not indexed: indexing would add a null "CN", which clients refuse.
    if (!out.isObject() || !out.isMember("CN") || !out["CN"].isObject() || !out["CN"].isMember("value")) return out;
    Json::Value* list = &out["CN"]["value"];
    if (!list->isArray()) return out;
    constexpr std::int64_t kGameClockOffset = 9 * 3600;
    for (Json::Value& coupon : *list) {
        if (!coupon.isObject() || !coupon["d_from_today"].isInt()) continue;
        const std::time_t day =
            static_cast<std::time_t>(static_cast<std::int64_t>(now) + kGameClockOffset +
                                     static_cast<std::int64_t>(coupon["d_from_today"].asInt()) * 86400);
        std::tm fields{};
        gmtime_r(&day, &fields);
        coupon["d"] = (fields.tm_year + 1900) * 10000 + (fields.tm_mon + 1) * 100 + fields.tm_mday;
        coupon.removeMember("d_from_today");
    }
    return out;
}

}  // namespace

namespace {

std::string hexOf(const unsigned char* bytes, unsigned int n) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < n; ++i) {
        out.push_back(hex[bytes[i] >> 4]);
        out.push_back(hex[bytes[i] & 15]);
    }
    return out;
}

}  // namespace

std::string sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    // Fetched once: looking the digest up by name on each call takes a lock every thread shares.
    static EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    if (!sha256 || !EVP_Digest(text.data(), text.size(), digest, &n, sha256, nullptr)) return std::string();
    return hexOf(digest, n);
}

std::string hmacSha256Hex(const std::string& key, const std::string& message) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &n))
        return std::string();
    return hexOf(digest, n);
}

std::string randomHex(std::size_t bytes) {
    std::string raw(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1) {
        throw std::runtime_error("no random bytes");
    }
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char c : raw) {
        out.push_back(hex[c >> 4]);
        out.push_back(hex[c & 15]);
    }
    return out;
}

GameApi::GameApi(ApiConfig config) : m_config(std::move(config)) {}

GameApi::~GameApi() {
    m_committerStop = true;
    m_queuedSignal.fetch_add(1);
    m_queuedSignal.notify_all();
    m_epoch.fetch_add(1);
    m_epoch.notify_all();
    if (m_committer.joinable()) m_committer.join();
}



void GameApi::setRemoteConfig(const Json::Value& config) {
    std::unique_lock<WriterFirstMutex> lock(m_mutex);
    m_config.remoteConfig = config;
}

void GameApi::setLogger(std::function<void(const std::string&)> logger) {
    std::unique_lock<WriterFirstMutex> lock(m_mutex);
    m_logger = std::move(logger);
}

void GameApi::log(const std::string& line) const {
    if (m_logger) m_logger(line);
}

void GameApi::logRequest(const std::string& line) const {
    if (!m_logger) return;
    // The first lines of each second are written, the rest counted and said once: a load
    // of thousands a second would otherwise queue every request on the log's lock.
    const auto second = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
    std::uint64_t window = m_logWindow.load();
    if (second != window && m_logWindow.compare_exchange_strong(window, second)) {
        m_logLinesInWindow = 0;
        if (const std::uint64_t left = m_logLinesLeftOut.exchange(0))
            m_logger("(" + std::to_string(left) + " request lines left out)");
    }
    if (m_logLinesInWindow.fetch_add(1) < m_config.requestLinesPerSecond)
        m_logger(line);
    else
        m_logLinesLeftOut.fetch_add(1);
}

// ---- The store and the commit turns ----

bool GameApi::openStore(std::string* error) {
    if (m_config.statePath.empty() || m_store) return true;
    auto store = std::make_unique<Store>(
        StoreOptions{m_config.newState, m_config.checkpointPages, m_config.maxGameLogEntries, m_config.maxGameLogBytes,
                     [this](const std::string& line) { log(line); }});
    State loaded;
    if (!store->open(m_config.statePath, error) || !store->load(&loaded, error)) return false;
    m_state = std::move(loaded);
    m_store = std::move(store);
    m_storeOpen = true;
    m_arenaSeeded = false;
    installFetch();
    rebuildPlayerIndex();
    // Reading (and an import) leaves much freed heap behind; give it back to the system.
    malloc_trim(0);
    return true;
}

bool GameApi::loadState(std::string* error) {
    Turn turn(*this);
    std::unique_lock<WriterFirstMutex> lock(m_mutex);
    m_store.reset();
    m_storeOpen = false;
    return openStore(error);
}

bool GameApi::saveState(std::string* error) {
    Turn turn(*this);
    std::unique_lock<WriterFirstMutex> lock(m_mutex);
    return !m_store || m_store->checkpoint(error);
}

void GameApi::setStoreReadOnly(bool on) {
    Turn turn(*this);
    std::unique_lock<WriterFirstMutex> lock(m_mutex);
    if (openStore(nullptr) && m_store) m_store->setReadOnly(on);
}

void GameApi::openStoreOrLog() {
    std::string why;
    if (!openStore(&why)) log("store: cannot open: " + why);
}

void GameApi::writeWholeState() {
    // The caller may have put a new state in place.
    installFetch();
    m_arenaSeeded = false;
    m_state.clearMarks();
    rebuildPlayerIndex();
    if (!m_store) return;
    std::string why;
    if (!m_store->writeAll(m_state, &why)) {
        log("store: the state was not written: " + why);
        return;
    }
    m_state.storedNextAccountId = m_state.nextAccountId;
    m_state.storedChat = m_state.chatReports.size();
    m_state.chatReports = Json::Value(Json::arrayValue);
    m_state.storedCounters = m_state.counters();
    // The game log's entries are the store's now.
    for (auto& [id, a] : m_state.accounts) {
        a.gameLog = Json::Value(Json::arrayValue);
        a.logBytes = 0;
    }
}

GameApi::Turn::Turn(GameApi& api) : m_api(api) {
    for (;;) {
        const std::uint32_t epoch = api.m_epoch.load();
        bool free = false;
        if (api.m_storeBusy.compare_exchange_strong(free, true)) {
            bool idle = false;
            {
                std::lock_guard<std::mutex> queue(api.m_queueMutex);
                idle = api.m_queue.empty();
            }
            if (idle) return;
            // Changes wait for their commit: the commit thread makes it first, and lets the
            // store go again when it is in.
            api.m_epoch.wait(api.releaseStore());
            continue;
        }
        api.m_epoch.wait(epoch);
    }
}

GameApi::Turn::~Turn() { m_api.releaseStore(); }

std::uint32_t GameApi::releaseStore() {
    m_storeBusy = false;
    const std::uint32_t epoch = m_epoch.fetch_add(1) + 1;
    m_epoch.notify_all();
    return epoch;
}

namespace {

// The accounts whose rows a request's changes write.
template <class F>
void eachAccountOf(const StoreChanges& c, F f) {
    for (const AccountRows& rows : c.accounts) f(rows.account.id);
    for (const auto& [account, name, doc] : c.saves) f(account);
    for (std::uint64_t id : c.erased) f(id);
}

// The boards whose rows a request's changes write.
template <class F>
void eachBoardOf(const StoreChanges& c, F f) {
    for (const AccountRows& rows : c.accounts)
        for (const auto& [board, score] : rows.scores) f(board);
    for (const std::string& board : c.clearedBoards) f(board);
}

// The guilds a request's changes write or erase, and the receipts' orders they store.
template <class F>
void eachGuildOf(const StoreChanges& c, F f) {
    for (const Guild& g : c.guilds) f(g.id);
    for (int id : c.erasedGuilds) f(id);
}
template <class F>
void eachOrderOf(const StoreChanges& c, F f) {
    for (const auto& [order, account] : c.newOrders) f(order);
}

// The tokens (by digest) a request's changes write or remove.
template <class F>
void eachTokenOf(const StoreChanges& c, F f) {
    for (const auto& [digest, token] : c.tokens) f(digest);
    for (const std::string& digest : c.droppedTokens) f(digest);
}

}  // namespace

// Drops the marks of what a change carried, unless a later ticket than through set them.
void GameApi::unmark(const StoreChanges& c, std::uint64_t through) {
    auto drop = [through](auto& pending, const auto& key) {
        auto it = pending.find(key);
        if (it != pending.end() && it->second <= through) pending.erase(it);
    };
    eachAccountOf(c, [&](std::uint64_t id) { drop(m_pending, id); });
    eachBoardOf(c, [&](const std::string& board) { drop(m_boardPending, board); });
    eachTokenOf(c, [&](const std::string& digest) { drop(m_tokenPending, digest); });
    eachGuildOf(c, [&](int id) { drop(m_guildPending, id); });
    eachOrderOf(c, [&](const std::string& order) { drop(m_orderPending, order); });
}

namespace {

}  // namespace

std::uint64_t GameApi::queueChanges(StoreChanges changes) {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    const std::uint64_t ticket = m_nextTicket++;
    eachAccountOf(changes, [&](std::uint64_t id) { m_pending[id] = ticket; });
    eachBoardOf(changes, [&](const std::string& board) { m_boardPending[board] = ticket; });
    eachTokenOf(changes, [&](const std::string& digest) { m_tokenPending[digest] = ticket; });
    eachGuildOf(changes, [&](int id) { m_guildPending[id] = ticket; });
    eachOrderOf(changes, [&](const std::string& order) { m_orderPending[order] = ticket; });
    m_queue.push_back(Queued{ticket, std::move(changes)});
    if (!m_committer.joinable()) m_committer = std::thread([this] { commitLoop(); });
    m_queuedSignal.fetch_add(1);
    m_queuedSignal.notify_one();
    return ticket;
}

std::uint64_t GameApi::pendingFor(std::uint64_t account) {
    std::lock_guard<std::mutex> queue(m_queueMutex);
    auto it = m_pending.find(account);
    return it == m_pending.end() ? 0 : it->second;
}

void GameApi::setCommitGate(std::function<bool()> gate) {
    Turn turn(*this);
    m_commitGate = std::move(gate);
}

bool GameApi::waitForWaiters(std::size_t n, std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(m_waitersMutex);
    return m_waitersChanged.wait_for(lock, timeout, [&] { return m_waiting >= n; });
}

std::uint64_t GameApi::lastQueued() {
    std::lock_guard<std::mutex> queue(m_queueMutex);
    return m_nextTicket - 1;
}

std::uint64_t GameApi::failedCommits() {
    return m_failedCommits.load();
}


void askForShortTurns() {
    struct {
        std::uint32_t size, policy;
        std::uint64_t flags;
        std::int32_t nice;
        std::uint32_t priority;
        std::uint64_t runtime, deadline, period;
    } attr{};
    attr.size = sizeof attr;
    attr.policy = SCHED_OTHER;
    attr.runtime = 100 * 1000;  // ns
    ::syscall(SYS_sched_setattr, 0, &attr, 0);
}

void GameApi::commitLoop() {
    askForShortTurns();
    for (;;) {
        const std::uint32_t signal = m_queuedSignal.load();
        bool queued = false;
        {
            std::lock_guard<std::mutex> queue(m_queueMutex);
            queued = !m_queue.empty();
        }
        // What was queued before a stop is still carried out.
        if (!queued && m_committerStop) return;
        if (!queued) {
            m_queuedSignal.wait(signal);
            continue;
        }
        const std::uint32_t epoch = m_epoch.load();
        bool free = false;
        if (!m_storeBusy.compare_exchange_strong(free, true)) {
            m_epoch.wait(epoch);  // a Turn has the store; it moves the epoch on when it lets go
            continue;
        }
        // Everything queued meanwhile goes in the next batch, until none is left.
        for (;;) {
            std::vector<Queued> batch;
            {
                std::lock_guard<std::mutex> queue(m_queueMutex);
                batch.swap(m_queue);
            }
            if (batch.empty()) {
                releaseStore();
                break;
            }
            std::vector<const StoreChanges*> all;
            for (const Queued& q : batch) all.push_back(&q.changes);
            std::string why = "the commit was made to fail";
            // No lock is held while the store writes: readers and the next writers go on.
            const bool ok = !m_store || ((!m_commitGate || m_commitGate()) && m_store->commit(all, &why));
            {
                // Committed or undone, these accounts' changes are no longer on their way.
                std::lock_guard<std::mutex> queue(m_queueMutex);
                for (const Queued& q : batch) unmark(q.changes, batch.back().ticket);
            }
            if (!ok) undoUncommitted(std::move(batch), why);
            if (ok) m_done = std::max(m_done.load(), batch.back().ticket);
            // Asks for a checkpoint; waits for one (keeping the store) only when the log has
            // outgrown them.
            if (m_store) m_store->checkpointIfDue();
            // This batch's waiters answer now.
            m_epoch.fetch_add(1);
            m_epoch.notify_all();
        }
    }
}

bool GameApi::awaitCommit(std::uint64_t ticket, std::uint64_t seenThrough, std::uint64_t failuresSeen,
                          std::string* error) {
    const std::uint64_t through = std::max(ticket, seenThrough);
    if (!through) return true;
    {
        std::lock_guard<std::mutex> lock(m_waitersMutex);
        ++m_waiting;
        m_waitersChanged.notify_all();
    }
    struct Leave {
        GameApi& api;
        ~Leave() {
            std::lock_guard<std::mutex> lock(api.m_waitersMutex);
            --api.m_waiting;
        }
    } leave{*this};
    // The commit thread carries the tickets out; each batch it ends moves the epoch on.
    for (;;) {
        const std::uint32_t epoch = m_epoch.load();
        if (m_done.load() >= through) break;
        m_epoch.wait(epoch);
    }
    // A commit failed since this request looked: its outcome is among the failed ones, or not.
    if (m_failedCommits.load() == failuresSeen) return true;
    std::lock_guard<std::mutex> lock(m_turnMutex);
    if (ticket) {
        // Its own commit's outcome, whatever came of the batches after it.
        auto failed = m_failedTickets.find(ticket);
        if (failed == m_failedTickets.end()) return true;
        if (error) *error = failed->second;
        m_failedTickets.erase(failed);
        return false;
    }
    // A reader that changed nothing: what it read was undone by a failed commit.
    if (error) *error = "what it read was undone by a failed commit";
    return false;
}

std::vector<GameApi::Queued> GameApi::discardQueued(const std::string& why) {
    std::vector<Queued> queued;
    {
        std::lock_guard<std::mutex> queue(m_queueMutex);
        queued.swap(m_queue);
        for (const Queued& q : queued) unmark(q.changes, q.ticket);
    }
    for (const Queued& q : queued) {
        m_failedTickets[q.ticket] = why;
        m_done = std::max(m_done.load(), q.ticket);
    }
    return queued;
}

StoreChanges GameApi::gatherChanges(const Account* caller) {
    StoreChanges c;
    if (!m_store) {
        m_state.clearMarks();
        return c;
    }
    std::set<std::uint64_t> ids = std::move(m_state.touched);
    if (caller) ids.insert(caller->id);
    // Accounts made by this request (seeded bots too) have ids past the stored counter.
    for (auto it = m_state.accounts.lower_bound(m_state.storedNextAccountId); it != m_state.accounts.end(); ++it)
        ids.insert(it->first);
    c.erased = std::move(m_state.erasedAccounts);
    for (std::uint64_t id : ids) {
        auto it = m_state.accounts.find(id);
        if (it == m_state.accounts.end()) {
            c.erased.insert(id);
            continue;
        }
        // A new account's rows are written whole; a stored one's without its save documents
        // and with only the board rows this request set.
        const bool fresh = id >= m_state.storedNextAccountId;
        c.accounts.push_back(accountRows(m_state, it->second, fresh ? nullptr : &m_state.touchedScores));
        c.accounts.back().withSaves = fresh;
        // Its game-log entries go to the store, which alone keeps the log.
        it->second.gameLog = Json::Value(Json::arrayValue);
        it->second.logBytes = 0;
    }
    std::set<int> guilds = std::move(m_state.touchedGuilds);
    if (!c.erased.empty())
        for (const auto& [id, g] : m_state.guilds) guilds.insert(id);
    for (int id : guilds) {
        auto it = m_state.guilds.find(id);
        if (it == m_state.guilds.end())
            c.erasedGuilds.insert(id);
        else
            c.guilds.push_back(it->second);
    }
    c.clearedBoards = std::move(m_state.clearedBoards);
    c.meta = true;
    c.counters = m_state.counters();
    c.countersChanged = !(c.counters == m_state.storedCounters);
    m_state.storedCounters = c.counters;
    // The new chat reports are the store's from now on (a failed commit puts the next one's
    // place back).
    c.chatFrom = static_cast<std::int64_t>(m_state.storedChat);
    for (const Json::Value& report : m_state.chatReports) c.newChat.push_back(writeCompact(report));
    m_state.storedChat += m_state.chatReports.size();
    m_state.chatReports = Json::Value(Json::arrayValue);
    for (const std::string& order : m_state.newOrders) {
        auto it = m_state.verifiedOrders.find(order);
        if (it != m_state.verifiedOrders.end()) c.newOrders.emplace_back(order, it->second);
    }
    for (const std::string& digest : m_state.touchedTokens) {
        auto it = m_state.tokens.find(digest);
        if (it == m_state.tokens.end())
            c.droppedTokens.push_back(digest);
        else
            c.tokens.emplace_back(digest, it->second);
    }
    c.expiredBefore = m_state.tokensExpiredBefore;
    c.logBatches = std::move(m_newLogBatches);
    m_newLogBatches.clear();
    m_state.storedNextAccountId = m_state.nextAccountId;
    m_state.clearMarks();
    return c;
}

void GameApi::undoUncommitted(std::vector<Queued> failed, const std::string& why) {
    // Nothing of the failed batch may stay, nor of any change queued after it (it may stand
    // on one): the records they touched are read back from the store, one by one, under the
    // lock; no other record is read. Their tickets answer their failure.
    std::unique_lock<WriterFirstMutex> lock(m_mutex);
    std::vector<Queued> later;
    {
        std::lock_guard<std::mutex> turns(m_turnMutex);
        ++m_failedCommits;
        for (const Queued& q : failed) {
            m_failedTickets[q.ticket] = why;
            m_done = std::max(m_done.load(), q.ticket);
        }
        later = discardQueued(why);
    }
    for (Queued& q : later) failed.push_back(std::move(q));
    std::vector<const StoreChanges*> all;
    for (const Queued& q : failed) all.push_back(&q.changes);
    restoreFromStore(all);
}

void GameApi::restoreFromStore(const std::vector<const StoreChanges*>& failed) {
    // Only the records held are read back; none is fetched on the way.
    m_playersHeldWhole.clear();
    const bool fetching = m_fetching;
    m_fetching = false;
    Store::Reload what;
    for (const StoreChanges* c : failed) {
        for (const AccountRows& rows : c->accounts) what.accounts.insert(rows.account.id);
        for (const auto& [account, name, doc] : c->saves) what.accounts.insert(account);
        what.accounts.insert(c->erased.begin(), c->erased.end());
        for (const Guild& g : c->guilds) what.guilds.insert(g.id);
        what.guilds.insert(c->erasedGuilds.begin(), c->erasedGuilds.end());
        what.boards.insert(c->clearedBoards.begin(), c->clearedBoards.end());
        for (const auto& [digest, token] : c->tokens) what.tokens.insert(digest);
        what.tokens.insert(c->droppedTokens.begin(), c->droppedTokens.end());
        for (const auto& [order, account] : c->newOrders) what.orders.insert(order);
        // A game-log batch that was not stored is new again when it comes back.
        for (const auto& [account, batch] : c->logBatches) {
            auto it = m_logBatches.find(account);
            if (it != m_logBatches.end()) it->second.erase(std::remove(it->second.begin(), it->second.end(), batch), it->second.end());
        }
    }
    for (std::uint64_t id : what.accounts)
        if (const Account* a = m_state.findAccount(id)) {
            auto indexed = m_byPlayer.find(a->playerId);
            if (indexed != m_byPlayer.end() && indexed->second.erase(id)) --m_indexed;
        }
    std::string readWhy;
    if (!m_store->reload(m_state, what, &readWhy)) log("store: cannot read back after a failed commit: " + readWhy);
    m_fetching = fetching;
    for (std::uint64_t id : what.accounts)
        if (const Account* a = m_state.findAccount(id)) {
            if (m_byPlayer[a->playerId].insert(id).second) ++m_indexed;
        }
}

bool GameApi::commitNow(std::string* error) {
    StoreChanges c = gatherChanges(nullptr);
    if (!m_store || m_store->commit({&c}, error)) return true;
    std::vector<const StoreChanges*> all{&c};
    std::vector<Queued> later;
    {
        std::lock_guard<std::mutex> turns(m_turnMutex);
        ++m_failedCommits;
        later = discardQueued(error ? *error : std::string("not committed"));
    }
    for (const Queued& q : later) all.push_back(&q.changes);
    restoreFromStore(all);
    return false;
}

void GameApi::rebuildPlayerIndex() {
    // Rebuilt after the state was read or replaced: no player is known to be held whole.
    m_playersHeldWhole.clear();
    m_byPlayer.clear();
    for (const auto& [id, a] : m_state.accounts) m_byPlayer[a.playerId].insert(id);
    m_indexed = m_state.accounts.size();
}

std::vector<Account*> GameApi::accountsOfPlayer(const std::string& playerId, bool* unreadable) {
    *unreadable = false;
    // The index follows the accounts held here; one an outside edit made shows as a count
    // that does not match. The store names the others (an account held is judged by what it
    // holds now: its player id may have changed since it was committed).
    if (m_indexed != m_state.accounts.size()) rebuildPlayerIndex();
    std::set<std::uint64_t> ids;
    if (auto it = m_byPlayer.find(playerId); it != m_byPlayer.end()) ids = it->second;
    // A player id's accounts are asked of the store until every one of them is held (an
    // account never changes its player id; new ones are held as they are made).
    const bool complete = m_playersHeldWhole.count(playerId) != 0;
    if (m_store && !complete) {
        std::vector<std::uint64_t> stored;
        std::string why;
        if (!m_store->accountsOfPlayer(playerId, &stored, &why)) {
            log("store: accounts not read: " + why);
            *unreadable = true;
            return {};
        }
        ids.insert(stored.begin(), stored.end());
    }
    std::vector<Account*> out;
    for (const std::uint64_t id : ids) {
        const bool held = m_state.accounts.count(id) != 0;
        Account* a = held ? &m_state.accounts.at(id) : fetchAccount(id, unreadable);
        if (*unreadable) return {};
        if (a && a->playerId == playerId) out.push_back(a);
    }
    if (m_store && !complete) m_playersHeldWhole.insert(playerId);
    return out;
}

Account* GameApi::loginAccount(const std::string& playerId, bool channelGiven, int channel, bool* unreadable) {
    for (Account* a : accountsOfPlayer(playerId, unreadable))
        if (!channelGiven || a->channel == channel) return m_state.account(a->id);
    return nullptr;
}

void GameApi::installFetch() {
    m_state.fetchAccount = [this](std::uint64_t id) { return fetchAccount(id); };
    m_state.fetchGuild = [this](int id) { return fetchGuild(id); };
}

Account* GameApi::fetchAccount(std::uint64_t id, bool* unreadable) {
    if (!m_store || !m_fetching || id == 0) return nullptr;
    // Not held but on its way to the store: erased by a change not yet committed.
    if (pendingFor(id)) return nullptr;
    State read;
    std::string why;
    if (!m_store->readAccount(id, &read, &why)) {
        log("store: account not read: " + why);
        if (unreadable) *unreadable = true;
        return nullptr;
    }
    auto it = read.accounts.find(id);
    if (it == read.accounts.end()) return nullptr;
    Account& a = m_state.accounts[id] = std::move(it->second);
    if (m_byPlayer[a.playerId].insert(id).second) ++m_indexed;
    return &a;
}

void GameApi::haveEveryAccount() {
    if (!m_store) return;
    std::string why;
    if (!m_store->readEveryAccount(&m_state, &why)) log("store: accounts not read: " + why);
    rebuildPlayerIndex();
}

void GameApi::dropAccountsPastBudget() {
    if (!m_store || m_state.accounts.size() <= m_config.accountCacheCount) return;
    std::lock_guard<std::mutex> queue(m_queueMutex);
    for (auto it = m_state.accounts.begin(); it != m_state.accounts.end();) {
        // A new account, and one with changes still to be committed, is the only copy.
        if (it->first >= m_state.storedNextAccountId || m_pending.count(it->first)) {
            ++it;
            continue;
        }
        auto indexed = m_byPlayer.find(it->second.playerId);
        if (indexed != m_byPlayer.end() && indexed->second.erase(it->first)) --m_indexed;
        m_playersHeldWhole.erase(it->second.playerId);
        it = m_state.accounts.erase(it);
    }
    for (auto it = m_state.tokens.begin(); it != m_state.tokens.end();)
        it = m_tokenPending.count(it->first) ? std::next(it) : m_state.tokens.erase(it);
}

int GameApi::failureResult(const std::string& endpoint) {
    static const char* const kFamilyB[] = {"v1/user/change_nickname", "v1/user/update_assets",
                                           "v1/user/update/savedata", "v1/auth/delete_account",
                                           "v1/auth/cancel/delete_account", "v1/user/report_chat"};
    if (endpoint.compare(0, 9, "v1/guild/") == 0) return 1;
    for (const char* e : kFamilyB) {
        if (endpoint == e) return 1;
    }
    return -9999;
}

bool GameApi::validSeedMails(const Json::Value& mails, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    if (!mails.isArray()) return fail("seed mails: not an array");
    for (Json::ArrayIndex i = 0; i < mails.size(); ++i) {
        const Json::Value& m = mails[i];
        std::string at = "seed mails[" + std::to_string(i) + "]";
        if (!m.isObject() || !m["title"].isObject() || !m["desc"].isObject())
            return fail(at + ": needs title and desc");
        Fields f(m);
        f.int32("text_type");
        f.boolean("is_permanent");
        for (const Json::Value& r : f.array("reward")) {
            int index = 0;
            std::int64_t value = 0;
            if (!r.isObject() || !asInt32(r["index"], &index) || !asInt64(r["value"], &value)) {
                return fail(at + ": a reward needs an integer index and value");
            }
        }
        if (f.bad()) return fail(at + ": a field of the wrong type");
    }
    return true;
}

// ---- Dispatch ----

const std::map<std::string, GameApi::Endpoint>& GameApi::endpoints() {
    static const std::map<std::string, Endpoint> table = {
        {"v1/auth/login", {"POST", false, &GameApi::login}},
        {"v1/auth/remote_data", {"GET", false, &GameApi::remoteData, true, true}},
        {"v1/auth/check/player_id", {"POST", false, &GameApi::checkPlayerId, true}},
        {"v1/auth/refresh_token", {"POST", true, &GameApi::refreshToken}},
        {"v1/auth/link_account", {"POST", true, &GameApi::linkAccount}},
        {"v1/auth/delete_account", {"POST", true, &GameApi::deleteAccount}},
        {"v1/auth/cancel/delete_account", {"POST", true, &GameApi::cancelDeleteAccount}},
        {"v1/shop/check_purchase", {"POST", true, &GameApi::checkPurchase}},
        {"v1/shop/verify_purchase", {"POST", true, &GameApi::verifyPurchase}},
        {"v1/shop/buy/mail", {"POST", true, &GameApi::buyMailStore}},
        {"v1/mails/check_unread", {"POST", true, &GameApi::checkUnreadMail, true, true}},
        {"v1/mails/refresh", {"POST", true, &GameApi::refreshMail, true, true}},
        {"v1/mails/get_reward", {"POST", true, &GameApi::mailReward}},
        {"v1/mails/delete", {"POST", true, &GameApi::deleteMail}},
        {"v1/user/buy_adfreepass", {"POST", true, &GameApi::buyAdFreePass}},
        {"v1/user/change_nickname", {"POST", true, &GameApi::changeNickname}},
        {"v1/user/update_assets", {"POST", true, &GameApi::updateAssets}},
        {"v1/user/update/savedata", {"POST", true, &GameApi::updateSaveData, true, true}},
        {"v1/user/update/gamelog", {"POST", true, &GameApi::updateGameLog}},
        {"v1/user/get/savedata", {"POST", true, &GameApi::getSaveData, true, true}},
        {"v1/user/ping", {"POST", true, &GameApi::ping, true, true}},
        {"v1/user/report_chat", {"POST", true, &GameApi::reportChat}},
        {"v1/user/get/player_data", {"POST", true, &GameApi::getPlayerData, true}},
        {"v1/user/update/deck", {"POST", true, &GameApi::updateDeck}},
        {"v1/update/deck", {"POST", true, &GameApi::updateHeroBattleDeck}},
        {"v1/post/mail/friend", {"POST", true, &GameApi::postMailToFriend}},
        {"v1/ranking/update", {"POST", true, &GameApi::rankingUpdate}},
        {"v1/ranking/get/toprankers", {"POST", true, &GameApi::topRankers}},
        {"v1/ranking/get/toprankers/country", {"POST", true, &GameApi::countryTopRankers}},
        {"v1/ranking/get/enemy", {"POST", true, &GameApi::enemies}},
        {"v1/ranking/worldboss/enter", {"POST", true, &GameApi::dungeonWorldBossEnter}},
        {"v1/ranking/worldboss/damage", {"POST", true, &GameApi::dungeonWorldBossDamage}},
        {"v1/ranking/worldboss/update_damage", {"POST", true, &GameApi::dungeonWorldBossUpdateDamage}},
        {"v1/guild/create", {"POST", true, &GameApi::guildCreate}},
        {"v1/guild/info", {"POST", true, &GameApi::guildInfo}},
        {"v1/guild/recommend", {"POST", true, &GameApi::guildRecommend}},
        {"v1/guild/join", {"POST", true, &GameApi::guildJoin}},
        {"v1/guild/search", {"POST", true, &GameApi::guildSearch}},
        {"v1/guild/leave", {"POST", true, &GameApi::guildLeave}},
        {"v1/guild/delegate", {"POST", true, &GameApi::guildDelegate}},
        {"v1/guild/withdraw", {"POST", true, &GameApi::guildWithdraw}},
        {"v1/guild/edit", {"POST", true, &GameApi::guildEdit}},
        {"v1/guild/update_exp", {"POST", true, &GameApi::guildUpdateExp}},
        {"v1/guild/boss/rankers", {"POST", true, &GameApi::guildBossRankers}},
        {"v1/guild/boss/update_damage", {"POST", true, &GameApi::guildBossUpdateDamage}},
        {"v1/guild/dungeon/info", {"POST", true, &GameApi::guildDungeonInfo}},
        {"v1/guild/dungeon/update_damage", {"POST", true, &GameApi::guildDungeonUpdateDamage}},
        {"v1/guild/dungeon/rankers", {"POST", true, &GameApi::guildDungeonRankers}},
        {"v1/guild/war/enter", {"POST", true, &GameApi::guildWarEnter}},
        {"v1/guild/war/update", {"POST", true, &GameApi::guildWarUpdate}},
    };
    return table;
}

ApiResponse GameApi::envelope(int status, int result, const Json::Value& data, const std::string& rawData) const {
    // The writer's own order: "data" first.
    if (!rawData.empty()) return ApiResponse{status, "{\"data\":" + rawData + ",\"result\":" + std::to_string(result) + "}"};
    Json::Value body;
    body["result"] = result;
    body["data"] = data.isNull() ? Json::Value(Json::objectValue) : data;
    return ApiResponse{status, writeCompact(body)};
}

std::optional<ApiResponse> GameApi::precheck(const std::string& method, const std::string& path, const Headers& headers,
                                             std::string* endpointName, std::string* tokenDigest) const {
    const std::string prefix = kApiPrefix;
    const Json::Value none(Json::objectValue);
    auto refuse = [&](int status, int result, const char* why) {
        logRequest(method + " " + path.substr(0, 200) + " -> " + std::to_string(result) + " (" + why + ")");
        return envelope(status, result, none);
    };
    if (path.compare(0, prefix.size(), prefix) != 0) return refuse(404, result::kUnknownEndpoint, "no such path");
    auto it = endpoints().find(path.substr(prefix.size()));
    if (it == endpoints().end()) return refuse(404, result::kUnknownEndpoint, "no such path");
    if (endpointName) *endpointName = it->first;
    const Endpoint& endpoint = it->second;
    if (method != endpoint.method) return refuse(405, result::kUnknownEndpoint, "wrong method");
    auto key = headers.equal_range("X-API-KEY");
    if (key.first == key.second || std::next(key.first) != key.second ||
        !sameSecret(key.first->second, m_config.apiKey)) {
        return refuse(401, result::kAuth, "API key");
    }
    if (endpoint.needsToken && (m_storeOpen || m_config.statePath.empty())) {
        // Known and not expired now; handle() asks again (it may expire meanwhile).
        auto auth = headers.equal_range("Authorization");
        std::string digest;
        if (auth.first != auth.second && std::next(auth.first) == auth.second)
            digest = bearerDigest(auth.first->second);
        if (tokenDigest) *tokenDigest = digest;
        std::shared_lock<WriterFirstMutex> lock(m_mutex);
        if (!const_cast<GameApi*>(this)->tokenValid(digest)) {
            lock.unlock();
            return refuse(401, result::kAuth, "token");
        }
    }
    return std::nullopt;
}

ApiResponse GameApi::handle(const ApiRequest& request, const std::string& peer, const Prechecked* checked) {
    const Json::Value none(Json::objectValue);
    auto refuse = [&](int status, int result, const char* why) {
        logRequest(request.method + " " + request.path.substr(0, 200) + " -> " + std::to_string(result) + " (" + why +
                   ")");
        return envelope(status, result, none);
    };
    std::string name, digest;
    auto it = checked ? endpoints().find(checked->endpoint) : endpoints().end();
    if (it != endpoints().end()) {
        name = checked->endpoint;
        digest = checked->tokenDigest;
    } else {
        if (auto refused = precheck(request.method, request.path, request.headers, &name, &digest)) return *refused;
        it = endpoints().find(name);
    }
    const Endpoint& endpoint = it->second;
    if (request.body.size() > kMaxBodyBytes) return refuse(413, result::kTooLarge, "body too large");
    const std::size_t values =
        checked && checked->bodyValues ? *checked->bodyValues : jsonValueBound(request.body);
    if (values > kMaxBodyValues) return refuse(400, result::kBadRequest, "too many values");

    Json::Value body;  // null for an empty body
    // A save upload of plain JSON is read as text: its documents are kept as the text they
    // came as, and building their trees costs more than the rest of the request.
    std::vector<std::pair<std::string, SaveDoc>> documents;
    const bool plainUpload =
        endpoint.handler == &GameApi::updateSaveData && plainSaveDocuments(request.body, &documents);
    if (plainUpload) {
        body = Json::Value(Json::objectValue);
    } else if (!onlyWhitespace(request.body)) {
        std::string why;
        if (!parseJson(request.body, &body, &why)) return refuse(400, result::kBadRequest, "body is not JSON");
    }
    // A body is an object (or nothing); only the game log's is a bare array.
    const bool arrayBody = endpoint.handler == &GameApi::updateGameLog;
    if (!body.isNull() && !body.isObject() && !(arrayBody && body.isArray()))
        return refuse(400, result::kBadRequest, "body is not an object");
    if (!validTexts(body)) return refuse(400, result::kBadRequest, "a text is not UTF-8");

    if (!m_storeOpen && !m_config.statePath.empty()) {
        std::unique_lock<WriterFirstMutex> lock(m_mutex);
        std::string why;
        if (!openStore(&why)) {
            log("store: cannot open: " + why);
            return refuse(500, failureResult(it->first), "no store");
        }
    }
    // Uploaded documents become the text they are kept as before any lock is taken.
    // (Checked here too: the lock is not held while a large body is walked.)
    bool documentsBad = false;
    if (endpoint.handler == &GameApi::updateSaveData && !plainUpload && body.isObject()) {
        const Json::Value* list = body.find("savedata", "savedata" + 8);
        if (list && !list->isNull() && !list->isArray()) documentsBad = true;
        if (list && list->isArray()) {
            for (const Json::Value& e : *list) {
                const Json::Value* type = e.isObject() ? e.find("type", "type" + 4) : nullptr;
                if (!type || !type->isString() || type->asString().empty()) {
                    documentsBad = true;
                    break;
                }
                const Json::Value* data = e.find("data", "data" + 4);
                documents.emplace_back(type->asString(), data ? SaveDoc(*data) : SaveDoc(Json::Value()));
            }
        }
    }

    // The token's digest is made before any lock is taken (precheck made it, once the store is open).
    if (endpoint.needsToken && digest.empty()) {
        auto auth = request.headers.equal_range("Authorization");
        if (auth.first != auth.second && std::next(auth.first) == auth.second) digest = bearerDigest(auth.first->second);
    }
    auto authorise = [&](Call& call) {
        if (!endpoint.needsToken) return true;
        call.tokenDigest = digest;
        call.account = accountForToken(digest);
        return call.account != nullptr;
    };
    auto run = [&](Call& call) {
        int result = result::kBadRequest;
        try {
            result = (this->*endpoint.handler)(call);
            if (result != kNeedsWrite && call.body.bad()) result = result::kBadRequest;
        } catch (const std::exception& e) {
            // A handler reads only through typed checks; this is the net under a slip in one.
            log("internal error in " + it->first + ": " + e.what());
            result = result::kBadRequest;
            call.changed = false;
        }
        return result;
    };
    // Every request answers only once what it saw is committed: its own changes (by its
    // own ticket) and those of the requests before it that it may have read.
    auto committed = [&](std::uint64_t ticket, std::uint64_t seenThrough, std::uint64_t failuresSeen) {
        std::string why;
        if (!m_store || awaitCommit(ticket, seenThrough, failuresSeen, &why)) return true;
        log("store: " + it->first + " not committed: " + why);
        return false;
    };
    auto answer = [&](const Call& call, int result) {
        logRequest(request.method + " " + request.path + " -> " + std::to_string(result));
        if (result != result::kOk) return envelope(result == result::kBadRequest ? 400 : 200, result, call.errorData);
        return envelope(200, result, call.data, call.rawData);
    };

    if (endpoint.reads) {
        Call call(body);
        call.peer = peer;
        call.documents = std::move(documents);
        call.documentsBad = documentsBad;
        std::shared_lock<WriterFirstMutex> lock(m_mutex);
        const std::uint64_t failuresSeen = failedCommits();
        if (!authorise(call)) {
            lock.unlock();
            // A token or account not held here: the writer's turn reads it from the store.
            if (!m_storeOpen) return refuse(401, result::kAuth, "token");
        } else {
            const int result = run(call);
            const std::uint64_t seenThrough = !endpoint.ownOnly ? lastQueued()
                                              : call.account    ? pendingFor(call.account->id)
                                                                : 0;
            lock.unlock();
            if (!committed(call.ticket, seenThrough, failuresSeen))
                return refuse(500, failureResult(it->first), "not committed");
            if (result != kNeedsWrite) return answer(call, result);
        }
    }

    Call call(body);
    call.peer = peer;
    call.exclusive = true;
    int result = result::kBadRequest;
    std::uint64_t seenThrough = 0, failuresSeen = 0;
    {
        std::unique_lock<WriterFirstMutex> lock(m_mutex);
        // Records not held are read from the store while this request runs.
        Fetching fetching(*this);
        failuresSeen = failedCommits();
        if (!authorise(call)) {
            lock.unlock();
            return refuse(401, result::kAuth, "token");
        }
        result = run(call);
        // A change some handler made on the way (a boss rotation, an erased account, a token) counts too.
        if (call.changed || !m_state.clearedBoards.empty() || !m_state.erasedAccounts.empty() ||
            !m_state.newOrders.empty() || !m_state.touchedTokens.empty() || m_state.tokensExpiredBefore) {
            // Only the records the request touched (account() and guild() mark them).
            StoreChanges changes = gatherChanges(call.account);
            if (!changes.empty()) call.ticket = queueChanges(std::move(changes));
        } else {
            m_state.clearMarks();
        }
        dropSavesPastBudget();
        dropBoardsPastBudget();
        dropAccountsPastBudget();
        dropGuildsPastBudget();
        dropCommittedReceipts();
        seenThrough = lastQueued();
    }
    if (!committed(call.ticket, seenThrough, failuresSeen))
        return refuse(500, failureResult(it->first), "not committed");
    return answer(call, result);
}

// ---- Accounts and tokens ----

Json::Value GameApi::issueToken(const Account& account) {
    const std::uint64_t now = m_clock.now();
    // Expired tokens go in a sweep now and then, not on every issue.
    constexpr std::uint64_t kSweepSeconds = 600;
    if (now < m_tokensSweptAt || now - m_tokensSweptAt >= kSweepSeconds) {
        const std::uint64_t latest = m_clock.latest();
        for (auto it = m_state.tokens.begin(); it != m_state.tokens.end();) {
            it = it->second.expiresAt <= latest ? m_state.tokens.erase(it) : std::next(it);
        }
        m_state.tokensExpiredBefore = latest;
        m_tokensSweptAt = now;
    }
    std::string token = randomHex(32);
    Token t{account.id, now + m_config.tokenLifetimeSeconds};
    const std::string digest = sha256Hex(token);
    m_state.tokens[digest] = t;
    m_state.touchedTokens.insert(digest);
    Json::Value v;
    v["accessToken"] = token;
    v["accessTokenExpiredAt"] = Json::UInt64(t.expiresAt);
    return v;
}

std::string GameApi::bearerDigest(const std::string& header) {
    const std::string scheme = "Bearer ";
    if (header.size() <= scheme.size() || header.compare(0, scheme.size(), scheme) != 0) return std::string();
    return sha256Hex(header.substr(scheme.size()));
}

bool GameApi::tokenPending(const std::string& digest) {
    std::lock_guard<std::mutex> queue(m_queueMutex);
    return m_tokenPending.count(digest) != 0;
}

Account* GameApi::accountForToken(const std::string& digest) {
    if (digest.empty()) return nullptr;
    auto it = m_state.tokens.find(digest);
    if (it == m_state.tokens.end()) {
        // Read from the store under the writer's lock (one dropped but not yet committed is gone).
        if (!m_store || !m_fetching || tokenPending(digest)) return nullptr;
        Token t;
        bool found = false;
        std::string why;
        if (!m_store->readToken(digest, &t, &found, &why)) log("store: token not read: " + why);
        if (!found) return nullptr;
        it = m_state.tokens.emplace(digest, t).first;
    }
    // An expired one stays until the next sweep: readers change nothing.
    // Judged by the latest time told: once expired, a clock stepping back cannot revive it.
    if (it->second.expiresAt <= m_clock.latest()) return nullptr;
    auto a = m_state.accounts.find(it->second.account);
    return a != m_state.accounts.end() ? &a->second : fetchAccount(it->second.account);
}

bool GameApi::tokenValid(const std::string& digest) {
    if (digest.empty()) return false;
    auto it = m_state.tokens.find(digest);
    Token t;
    if (it != m_state.tokens.end()) {
        t = it->second;
    } else {
        bool found = false;
        std::string why;
        if (!m_store || tokenPending(digest) || !m_store->readToken(digest, &t, &found, &why) || !found) return false;
    }
    if (t.expiresAt <= m_clock.latest()) return false;
    // Its account is held, or in the store unless erased by a change not yet committed (the
    // store drops an account's tokens with it).
    return m_state.accounts.count(t.account) || (m_store && !pendingFor(t.account));
}

bool GameApi::allowNewAccount(const std::string& peer) {
    if (m_config.accountsPerAddressPerMinute <= 0 || peer.empty()) return true;
    const auto minute = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::minutes>(std::chrono::steady_clock::now().time_since_epoch()).count());
    // Addresses of minutes gone are let go now and then, so the map holds about a minute's.
    if (m_newAccountsBy.size() > 4096)
        for (auto it = m_newAccountsBy.begin(); it != m_newAccountsBy.end();)
            it = it->second.first != minute ? m_newAccountsBy.erase(it) : std::next(it);
    auto& [at, count] = m_newAccountsBy[peer];
    if (at != minute) at = minute, count = 0;
    if (count >= m_config.accountsPerAddressPerMinute) {
        log("login from " + peer + " refused: it made " + std::to_string(count) + " accounts this minute");
        return false;
    }
    ++count;
    return true;
}

Account& GameApi::newAccount(const std::string& playerId, int channel, const std::string& nickname) {
    Account a;
    a.id = m_state.nextAccountId++;
    a.playerId = playerId;
    a.channel = channel;
    a.nickname = nickname;
    a.createdAt = m_clock.now();
    for (const Json::Value& seed : m_config.seedMails) {
        Mail m;
        m.id = m_state.nextMailId++;
        m.textType = seed.get("text_type", 1).asInt();
        m.title = seed["title"];
        m.desc = seed["desc"];
        m.permanent = seed.get("is_permanent", false).asBool();
        m.reward = seed.isMember("reward") ? seed["reward"] : Json::Value(Json::arrayValue);
        m.postDate = a.createdAt;
        a.mails.push_back(m);
    }
    m_byPlayer[a.playerId].insert(a.id);
    ++m_indexed;
    return m_state.accounts[a.id] = std::move(a);
}

bool GameApi::haveSaves(Account& a) {
    if (a.savesLoaded || !m_store) return true;
    std::string why;
    if (!m_store->readSaves(a.id, &a.saves, &why)) {
        log("store: save documents not read: " + why);
        return false;
    }
    a.savesLoaded = true;
    std::size_t bytes = 0;
    for (const auto& [name, doc] : a.saves) bytes += doc.text().size();
    m_savesHeld += bytes;
    return true;
}

std::map<std::uint64_t, std::uint64_t>* GameApi::board(const std::string& name) {
    auto held = m_state.rankings.find(name);
    if (held != m_state.rankings.end()) return &held->second;
    if (!m_store) return &m_state.rankings[name];
    // Nothing of this board waits for its commit (a board with rows on their way is held), so
    // what the store holds is the board, but for accounts erased by a change not yet in.
    std::map<std::uint64_t, std::uint64_t> scores;
    std::map<std::uint64_t, std::string> fights;
    const bool bossBoard = name == "worldboss";
    std::string why;
    if (!m_store->readBoard(name, &scores, bossBoard ? &fights : nullptr, &why)) {
        log("store: board not read: " + why);
        return nullptr;
    }
    {
        std::lock_guard<std::mutex> queue(m_queueMutex);
        for (const auto& [id, ticket] : m_pending)
            if (!m_state.accounts.count(id)) {
                scores.erase(id);
                fights.erase(id);
            }
    }
    m_boardRowsRead += scores.size();
    if (bossBoard) m_state.worldBossFights = std::move(fights);
    return &(m_state.rankings[name] = std::move(scores));
}

void GameApi::haveEveryBoard() {
    if (!m_store) return;
    std::vector<std::string> names;
    std::string why;
    if (!m_store->boardNames(&names, &why)) log("store: boards not read: " + why);
    for (const std::string& name : names) board(name);
}

std::uint64_t GameApi::storeRowsRead() const {
    std::shared_lock<WriterFirstMutex> lock(m_mutex);
    return m_store ? m_store->rowsRead() : 0;
}

void GameApi::dropBoardsPastBudget() {
    if (!m_store || m_boardRowsRead <= m_config.boardCacheRows) return;
    std::size_t kept = 0;
    std::lock_guard<std::mutex> queue(m_queueMutex);
    for (auto it = m_state.rankings.begin(); it != m_state.rankings.end();) {
        // A board with rows still to be committed is the only copy of them.
        if (m_boardPending.count(it->first)) {
            kept += it->second.size();
            ++it;
            continue;
        }
        if (it->first == "worldboss") m_state.worldBossFights.clear();
        it = m_state.rankings.erase(it);
    }
    m_boardRowsRead = kept;
}

void GameApi::dropSavesPastBudget() {
    if (!m_store || m_savesHeld.load() <= m_config.saveCacheBytes) return;
    std::size_t kept = 0;
    for (auto& [id, a] : m_state.accounts) {
        if (!a.savesLoaded) continue;
        // A new account's documents, and any still to be committed, are the only copy.
        if (id >= m_state.storedNextAccountId || pendingFor(id)) {
            for (const auto& [name, doc] : a.saves) kept += doc.text().size();
            continue;
        }
        a.saves.clear();
        a.savesLoaded = false;
    }
    m_savesHeld = kept;
}

void GameApi::eraseAccount(std::uint64_t id) {
    Account* a = m_state.account(id);
    if (!a) return;
    if (Guild* g = m_state.guild(a->guildId)) leaveGuild(*a, *g);
    for (auto& [board, scores] : m_state.rankings) scores.erase(id);
    m_state.erasedAccounts.insert(id);
    for (auto it = m_state.tokens.begin(); it != m_state.tokens.end();) {
        if (it->second.account != id) {
            ++it;
            continue;
        }
        m_state.touchedTokens.insert(it->first);
        it = m_state.tokens.erase(it);
    }
    auto indexed = m_byPlayer.find(a->playerId);
    if (indexed != m_byPlayer.end() && indexed->second.erase(id)) --m_indexed;
    m_state.accounts.erase(id);
}

Json::Value GameApi::assetsJson(const Account& account) const {
    Json::Value list(Json::arrayValue);
    for (const auto& [index, value] : account.assets) {
        Json::Value e;
        e["index"] = index;
        e["value"] = Json::Int64(value);
        list.append(e);
    }
    return list;
}

// ---- auth ----

int GameApi::login(Call& call) {
    std::string playerId = call.body.text("player_id");
    std::string nickname = call.body.text("nickname");
    std::string loginType = call.body.text("login_type", "none");
    bool channelGiven = call.body.has("channel");
    int channel = call.body.int32("channel");
    if (call.body.bad() || playerId.empty() || !(call.value.isObject())) return result::kBadRequest;

    std::uint64_t now = m_clock.now();
    bool unreadable = false;
    Account* account = loginAccount(playerId, channelGiven, channel, &unreadable);
    // Never a second account for a player whose first could not be read.
    if (unreadable) return failureResult("v1/auth/login");
    const bool expired = account && account->type == 1 && now >= account->deleteRequestTime + kDeletionGraceSeconds;
    if ((!account || expired) && !allowNewAccount(call.peer)) return failureResult("v1/auth/login");
    if (expired) {
        eraseAccount(account->id);
        account = nullptr;
    }
    if (!account) {
        account = &newAccount(playerId, channelGiven ? channel : 0, nickname);
        account->loginType = loginType;
        // A player's first login finds the seeded documents (seeded players and bots do not).
        if (m_config.seedSaves.isObject())
            for (const std::string& name : m_config.seedSaves.getMemberNames()) {
                const Json::Value& doc = m_config.seedSaves[name];
                if (doc.isObject() || doc.isArray()) account->saves[name] = doc;
            }
        // And the seeded asset counters: a decimal id with a whole non-negative amount.
        if (m_config.seedAssets.isObject())
            for (const std::string& key : m_config.seedAssets.getMemberNames()) {
                const Json::Value& amount = m_config.seedAssets[key];
                char* end = nullptr;
                const long id = std::strtol(key.c_str(), &end, 10);
                if (key.empty() || *end || id <= 0 || !amount.isIntegral() || amount.asInt64() < 0) continue;
                account->assets[static_cast<int>(id)] = amount.asInt64();
            }
        joinSeededGuild(*account);
    }
    account->lastLogin = now;
    call.account = account;
    call.changed = true;

    if (account->type == 10) {
        call.data["type"] = 10;
        return result::kOk;
    }
    Json::Value token = issueToken(*account);
    if (account->type == 1) {
        call.data["type"] = 1;
        call.data["delete_request_time"] = Json::UInt64(account->deleteRequestTime);
        call.data["accessToken"] = token;
        return result::kOk;
    }
    call.data["type"] = account->type;
    call.data["time"] = Json::UInt64(now);
    call.data["accessToken"] = token;
    call.data["remote"] = couponRemoteConfig(m_config.remoteConfig, now);
    Json::Value& user = call.data["user"];
    user["assets"] = assetsJson(*account);
    user["account_id"] = Json::UInt64(account->id);
    user["player_id"] = account->playerId;
    user["login_type"] = account->loginType;
    user["nickname"] = account->nickname;
    user["guild_id"] = account->guildId;
    user["type"] = account->type;
    user["channel"] = account->channel;
    Json::Value mails(Json::arrayValue);
    for (const Mail& m : account->mails) mails.append(mailToJson(m));
    call.data["mails"] = mails;
    return result::kOk;
}

int GameApi::remoteData(Call& call) {
    call.data["remote"] = couponRemoteConfig(m_config.remoteConfig, m_clock.now());
    return result::kOk;
}

int GameApi::checkPlayerId(Call& call) {
    std::string playerId = call.body.text("player_id");
    if (call.body.bad()) return result::kBadRequest;
    Json::Value info(Json::arrayValue);
    auto add = [&](const Account& a) {
        Json::Value e;
        e["account_id"] = Json::UInt64(a.id);
        e["channel"] = a.channel;
        info.append(e);
    };
    if (playerId.empty()) {
        // Nobody has no player id.
    } else if (m_store && !call.exclusive) {
        // The store is asked under the writer's lock (the accounts found are held from then on).
        return kNeedsWrite;
    } else if (m_store) {
        bool unreadable = false;
        for (const Account* a : accountsOfPlayer(playerId, &unreadable)) add(*a);
        if (unreadable) return failureResult("v1/auth/check/player_id");
    } else if (m_indexed == m_state.accounts.size()) {
        // A reader: the index is used only when it is known to be whole (else the accounts are read).
        auto indexed = m_byPlayer.find(playerId);
        if (indexed != m_byPlayer.end())
            for (std::uint64_t id : indexed->second) {
                auto a = m_state.accounts.find(id);
                if (a != m_state.accounts.end() && a->second.playerId == playerId) add(a->second);
            }
    } else {
        for (const auto& [id, a] : m_state.accounts)
            if (a.playerId == playerId) add(a);
    }
    call.data["info"] = info;
    return result::kOk;
}

int GameApi::refreshToken(Call& call) {
    m_state.tokens.erase(call.tokenDigest);
    m_state.touchedTokens.insert(call.tokenDigest);
    call.data["accessToken"] = issueToken(*call.account);
    return result::kOk;
}

int GameApi::linkAccount(Call& call) {
    std::string type = call.body.text("login_type");
    if (call.body.bad() || type.empty()) return result::kBadRequest;
    call.account->loginType = type;
    call.changed = true;
    return result::kOk;
}

int GameApi::deleteAccount(Call& call) {
    call.account->type = 1;
    call.account->deleteRequestTime = m_clock.now();
    call.changed = true;
    call.data["accessToken"] = issueToken(*call.account);
    return result::kOk;
}

int GameApi::cancelDeleteAccount(Call& call) {
    if (call.account->type != 1) return result::kRefused;
    call.account->type = 0;
    call.account->deleteRequestTime = 0;
    call.changed = true;
    call.data["accessToken"] = issueToken(*call.account);
    return result::kOk;
}

// ---- shop ---- (the purchase checks are GameApiShop.cpp's)

int GameApi::buyMailStore(Call& call) {
    call.body.int32("store_idx");
    if (call.body.bad()) return result::kBadRequest;
    call.data["current_assets"] = Json::Value(Json::arrayValue);
    return result::kOk;
}

// ---- mail ----

int GameApi::checkUnreadMail(Call& call) {
    int count = 0;
    for (const Mail& m : call.account->mails) count += m.status == 0;
    call.data["count"] = count;
    return result::kOk;
}

int GameApi::refreshMail(Call& call) {
    Json::Value mails(Json::arrayValue);
    for (Mail& m : call.account->mails) mails.append(mailToJson(m));
    call.data["mails"] = mails;
    return result::kOk;
}

namespace {

// The "mails" id list of a reward or delete body (absent for a null body).
bool mailIds(Fields& body, std::vector<std::uint64_t>* ids) {
    for (const Json::Value& v : body.array("mails")) {
        std::uint64_t id = 0;
        if (!asUInt64(v, &id)) return false;
        ids->push_back(id);
    }
    return !body.bad();
}

}  // namespace

int GameApi::mailReward(Call& call) {
    std::vector<std::uint64_t> ids;
    if (!mailIds(call.body, &ids)) return result::kBadRequest;
    // A claim may name itself: when its reply was lost, its retry is answered with what it
    // paid (each mail keeps the claim that took it) instead of "already taken".
    const std::string claim = call.body.text("claim_id");
    if (call.body.bad() || claim.size() > kMaxClaimIdBytes) return result::kBadRequest;
    Json::Value success(Json::arrayValue), failed(Json::arrayValue), paid(Json::arrayValue);
    auto pays = [&paid](const Mail& m) {
        Json::Value e(Json::objectValue);
        e["id"] = Json::UInt64(m.id);
        e["reward"] = m.reward;
        paid.append(e);
    };
    for (std::uint64_t id : ids) {
        auto it = std::find_if(call.account->mails.begin(), call.account->mails.end(),
                               [&](const Mail& m) { return m.id == id; });
        if (it != call.account->mails.end() && it->status == 2 && !claim.empty() && it->claimId == claim) {
            success.append(Json::UInt64(id));
            pays(*it);
            continue;
        }
        if (it == call.account->mails.end() || it->status == 2) {
            failed.append(Json::UInt64(id));
            continue;
        }
        for (const Json::Value& r : it->reward) {
            int index = 0;
            std::int64_t value = 0;
            if (asInt32(r["index"], &index) && asInt64(r["value"], &value)) {
                std::int64_t& counter = call.account->assets[index];
                counter = addClamped(counter, value);
            }
        }
        it->status = 2;
        it->claimId = claim;
        success.append(Json::UInt64(id));
        pays(*it);
        call.changed = true;
    }
    call.data["success_id_arr"] = success;
    call.data["failed_id_arr"] = failed;
    call.data["paid"] = paid;
    call.data["assets"] = assetsJson(*call.account);
    return result::kOk;
}

int GameApi::deleteMail(Call& call) {
    std::vector<std::uint64_t> ids;
    if (!mailIds(call.body, &ids)) return result::kBadRequest;
    auto& mails = call.account->mails;
    std::size_t before = mails.size();
    mails.erase(std::remove_if(mails.begin(), mails.end(),
                               [&](const Mail& m) {
                                   return !m.permanent && std::find(ids.begin(), ids.end(), m.id) != ids.end();
                               }),
                mails.end());
    call.changed = mails.size() != before;
    return result::kOk;
}

// ---- user ----

int GameApi::buyAdFreePass(Call& call) {
    call.account->adFree = true;
    call.changed = true;
    return result::kOk;
}

int GameApi::changeNickname(Call& call) {
    std::string name = call.body.text("nickname");
    if (call.body.bad() || name.empty() || name.size() > kMaxNicknameBytes) return result::kBadRequest;
    call.account->nickname = name;
    call.changed = true;
    call.data["accessToken"] = issueToken(*call.account);
    return result::kOk;
}

int GameApi::updateAssets(Call& call) {
    std::vector<std::pair<int, std::int64_t>> updates;
    for (const Json::Value& e : call.body.array("assets")) {
        int index = 0;
        std::int64_t value = 0;
        if (!e.isObject() || !asInt32(e["index"], &index) || !asInt64(e["value"], &value)) return result::kBadRequest;
        updates.emplace_back(index, value);
    }
    if (call.body.bad()) return result::kBadRequest;
    for (const auto& [index, value] : updates) call.account->assets[index] = value;
    call.changed = !updates.empty();
    return result::kOk;
}

int GameApi::updateSaveData(Call& call) {
    // handle() checked the list and made the documents' texts, in the body's order.
    if (call.documentsBad) return result::kBadRequest;
    if (call.documents.empty()) return result::kOk;
    // A reader of the state as a whole: it changes only its own account's documents, under
    // that account's lock, and queues just those rows while it holds it, so two uploads of
    // one account reach the store in the order they were made.
    std::lock_guard<std::mutex> own(accountLock(call.account->id));
    if (!haveSaves(*call.account)) return failureResult("v1/user/update/savedata");
    // The caps on what one account holds: answered with the upload's failure result.
    std::size_t names = call.account->saves.size();
    for (const auto& [name, doc] : call.documents) {
        if (doc.text().size() > m_config.maxSaveDocumentBytes) {
            log("save upload refused: a document of " + std::to_string(doc.text().size()) + " bytes");
            return failureResult("v1/user/update/savedata");
        }
        if (!call.account->saves.count(name)) ++names;
    }
    if (names > m_config.maxSaveDocuments) {
        log("save upload refused: the account would hold " + std::to_string(names) + " documents");
        return failureResult("v1/user/update/savedata");
    }
    StoreChanges c;
    for (auto& [name, doc] : call.documents) {
        c.saves.emplace_back(call.account->id, name, doc);
        m_savesHeld += doc.text().size();
        call.account->saves[name] = std::move(doc);
    }
    if (m_store) call.ticket = queueChanges(std::move(c));
    return result::kOk;
}

int GameApi::updateGameLog(Call& call) {
    // The log body is the bare array of entries.
    if (!call.value.isArray() && !call.value.isNull()) return result::kBadRequest;
    // The client sends a batch again when it did not hear that the first copy arrived; its
    // entries carry their own times, so the same text is the same batch.
    // A batch is known again by its digest; an account's last few are remembered.
    const std::string text = call.value.isArray() && !call.value.empty() ? writeCompact(call.value) : std::string();
    // Refused before it is remembered: a refused batch sent again is refused again.
    if (text.size() > m_config.maxGameLogBytes) {
        log("game log: a batch of " + std::to_string(text.size()) + " bytes refused");
        return failureResult("v1/user/update/gamelog");
    }
    const std::string batch = text.empty() ? std::string() : sha256Hex(text);
    if (!batch.empty()) {
        std::deque<std::string>& known = m_logBatches[call.account->id];
        if (std::find(known.begin(), known.end(), batch) != known.end()) {
            ++m_resentLogBatches;
            log("game log: a batch of " + std::to_string(call.value.size()) + " entries came again; kept once");
            return result::kOk;
        }
        known.push_back(batch);
        if (known.size() > kLogBatchesRemembered) known.pop_front();
    }
    Account& a = *call.account;
    for (const Json::Value& e : call.value) {
        a.gameLog.append(e);
        a.logBytes += writeCompact(e).size();
    }
    // The entries held keep within the caps too (the store trims what it holds as well).
    std::size_t drop = 0;
    for (; a.gameLog.size() - drop > m_config.maxGameLogEntries ||
           (a.logBytes > m_config.maxGameLogBytes && drop + 1 < a.gameLog.size());
         ++drop)
        a.logBytes -= std::min(a.logBytes, writeCompact(a.gameLog[static_cast<Json::ArrayIndex>(drop)]).size());
    if (drop) {
        Json::Value kept(Json::arrayValue);
        for (Json::ArrayIndex i = static_cast<Json::ArrayIndex>(drop); i < a.gameLog.size(); ++i)
            kept.append(std::move(a.gameLog[i]));
        a.gameLog = std::move(kept);
    }
    call.changed = !batch.empty();
    if (call.changed) m_newLogBatches.emplace_back(a.id, batch);
    return result::kOk;
}

int GameApi::getSaveData(Call& call) {
    Json::Value names = call.body.array("savedata");
    if (call.body.bad()) return result::kBadRequest;
    // The reply object's members in the writer's order (sorted, each once), the documents
    // spliced in as they are kept.
    std::set<std::string> wanted;
    for (const Json::Value& n : names) {
        if (!n.isString()) return result::kBadRequest;
        wanted.insert(n.asString());
    }
    std::string out = "{";
    std::lock_guard<std::mutex> own(accountLock(call.account->id));
    if (!haveSaves(*call.account)) return failureResult("v1/user/get/savedata");
    for (const std::string& name : wanted) {
        if (out.size() > 1) out += ',';
        out += writeCompact(Json::Value(name));
        out += ':';
        auto it = call.account->saves.find(name);
        out += it == call.account->saves.end() ? std::string("null") : it->second.text();
    }
    call.rawData = out + "}";
    return result::kOk;
}

int GameApi::ping(Call& call) {
    // Telling of a guild change changes the account: that takes the writer's lock.
    if (call.account->guildChanged && !call.exclusive) return kNeedsWrite;
    call.data["next_ping_ms"] = m_config.pingIntervalMs;
    call.data["time"] = Json::UInt64(m_clock.now());
    if (call.account->guildChanged) {
        call.account->guildChanged = false;
        call.changed = true;
        call.data["guild_id_changed"] = true;
        call.data["accessToken"] = issueToken(*call.account)["accessToken"];
    }
    return result::kOk;
}

int GameApi::reportChat(Call& call) {
    std::string message = call.body.text("message");
    std::string target = call.body.text("target");
    if (call.body.bad()) return result::kBadRequest;
    Json::Value report;
    report["from"] = Json::UInt64(call.account->id);
    report["target"] = target;
    report["message"] = message;
    report["time"] = Json::UInt64(m_clock.now());
    m_state.chatReports.append(report);
    call.changed = true;
    return result::kOk;
}

int GameApi::getPlayerData(Call& call) {
    // Spliced as the writer would write [{"account_id", "player_data"}]; a reader, so the
    // accounts are looked up without marking them.
    std::string out = "[";
    for (const Json::Value& v : call.body.array("account_id_arr")) {
        std::uint64_t id = 0;
        if (!asUInt64(v, &id)) return result::kBadRequest;
        auto held = m_state.accounts.find(id);
        // One not held is read from the store under the writer's lock.
        if (held == m_state.accounts.end() && m_store && !call.exclusive) return kNeedsWrite;
        Account* a = held != m_state.accounts.end() ? &held->second : fetchAccount(id);
        if (!a) continue;
        if (out.size() > 1) out += ',';
        out += "{\"account_id\":" + std::to_string(id) + ",\"player_data\":";
        std::lock_guard<std::mutex> theirs(accountLock(id));
        if (!haveSaves(*a)) return failureResult("v1/user/get/player_data");
        auto it = a->saves.find("player_data");
        out += it == a->saves.end() ? std::string("{}") : it->second.text();
        out += '}';
    }
    if (call.body.bad()) return result::kBadRequest;
    call.rawData = out + "]";
    return result::kOk;
}

int GameApi::updateDeck(Call& call) {
    if (!call.value.isObject()) return result::kBadRequest;
    std::vector<std::pair<std::string, std::string>> decks;
    for (const std::string& key : call.value.getMemberNames()) {
        const Json::Value& v = call.value[key];
        if (key.size() < 6 || key.compare(key.size() - 5, 5, "_deck") != 0) return result::kBadRequest;
        if (!v.isArray() || v.empty() || !v[0].isString()) return result::kBadRequest;
        decks.emplace_back(key, v[0].asString());
    }
    for (auto& [key, text] : decks) call.account->decks[key] = text;
    call.changed = !decks.empty();
    return result::kOk;
}

int GameApi::updateHeroBattleDeck(Call& call) {
    call.body.int32("country");
    call.body.text("type");
    call.body.array("deck");
    return call.body.bad() ? result::kBadRequest : result::kOk;
}

int GameApi::postMailToFriend(Call& call) {
    call.body.array("friends");
    if (call.body.bad()) return result::kBadRequest;
    // There are no friends on this server: nothing is sent and nothing fails.
    call.data["success"] = Json::Value(Json::arrayValue);
    call.data["failed"] = Json::Value(Json::arrayValue);
    return result::kOk;
}

}  // namespace gameserver
