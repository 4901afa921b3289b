#include "Store.h"

#include <dirent.h>
#include <unistd.h>

#include <cstring>
#include <exception>

#include "Json.h"

namespace gameserver {

namespace {

const char* const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS accounts (
    id INTEGER PRIMARY KEY, player_id TEXT NOT NULL, channel INTEGER NOT NULL, nickname TEXT NOT NULL,
    login_type TEXT NOT NULL, type INTEGER NOT NULL, delete_request_time INTEGER NOT NULL,
    created_at INTEGER NOT NULL, last_login INTEGER NOT NULL, ad_free INTEGER NOT NULL,
    guild_id INTEGER NOT NULL, guild_left_at INTEGER NOT NULL, guild_changed INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS accounts_by_player ON accounts (player_id);
CREATE TABLE IF NOT EXISTS saves (account INTEGER NOT NULL, name TEXT NOT NULL, doc TEXT NOT NULL,
    PRIMARY KEY (account, name)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS assets (account INTEGER NOT NULL, idx INTEGER NOT NULL, value INTEGER NOT NULL,
    PRIMARY KEY (account, idx)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS mails (id INTEGER PRIMARY KEY, account INTEGER NOT NULL, pos INTEGER NOT NULL,
    status INTEGER NOT NULL, text_type INTEGER NOT NULL, title TEXT NOT NULL, desc TEXT NOT NULL,
    permanent INTEGER NOT NULL, reward TEXT NOT NULL, post_date INTEGER NOT NULL,
    claim_id TEXT NOT NULL DEFAULT '');
CREATE INDEX IF NOT EXISTS mails_by_account ON mails (account, pos);
CREATE TABLE IF NOT EXISTS decks (account INTEGER NOT NULL, key TEXT NOT NULL, profile TEXT NOT NULL,
    PRIMARY KEY (account, key)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS game_log (account INTEGER NOT NULL, seq INTEGER NOT NULL, entry TEXT NOT NULL,
    PRIMARY KEY (account, seq)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS guilds (id INTEGER PRIMARY KEY, name TEXT NOT NULL, flag INTEGER NOT NULL,
    emblem INTEGER NOT NULL, notice TEXT NOT NULL, exp INTEGER NOT NULL, dungeon_index INTEGER NOT NULL,
    dungeon_level INTEGER NOT NULL, dungeon_hp TEXT NOT NULL, war_point INTEGER NOT NULL,
    war_rival INTEGER NOT NULL, war_rival_war INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS guild_members (guild INTEGER NOT NULL, pos INTEGER NOT NULL, account INTEGER NOT NULL,
    type INTEGER NOT NULL, point INTEGER NOT NULL, war_point INTEGER NOT NULL, boss_damage TEXT NOT NULL,
    dungeon_damage TEXT NOT NULL, gain_id TEXT NOT NULL DEFAULT '', PRIMARY KEY (guild, pos)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS rankings (board TEXT NOT NULL, account INTEGER NOT NULL, score INTEGER NOT NULL,
    fight TEXT NOT NULL DEFAULT '', PRIMARY KEY (board, account)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS rankings_by_account ON rankings (account);
CREATE TABLE IF NOT EXISTS chat_reports (seq INTEGER PRIMARY KEY, report TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS receipts (order_id TEXT PRIMARY KEY, account INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS tokens (digest TEXT PRIMARY KEY, account INTEGER NOT NULL, expires_at INTEGER NOT NULL)
    WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS tokens_by_account ON tokens (account);
CREATE INDEX IF NOT EXISTS tokens_by_expiry ON tokens (expires_at);
)sql";

// The board whose rows also keep the account's last fight id (State::worldBossFights).
constexpr const char* kWorldBossBoard = "worldboss";

// Columns added after a store file may first have been written: an older file gains them,
// with their default, when it is opened.
struct AddedColumn {
    const char* table;
    const char* column;
    const char* definition;
};
constexpr AddedColumn kAddedColumns[] = {
    {"guild_members", "gain_id", "gain_id TEXT NOT NULL DEFAULT ''"},
    {"rankings", "fight", "fight TEXT NOT NULL DEFAULT ''"},
};

bool hasColumn(sqlite3* db, const std::string& table, const std::string& column) {
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = "SELECT " + column + " FROM " + table + " LIMIT 0";
    const bool ok = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK;
    sqlite3_finalize(stmt);
    return ok;
}

}  // namespace

// One prepared statement, bound by position from 1. Prepared once per connection and kept
// (every commit runs the same few); reset on scope exit.
class Store::Stmt {
public:
    Stmt(Store& store, const char* sql) {
        sqlite3_stmt*& cached = store.m_statements[sql];
        if (!cached && sqlite3_prepare_v2(store.m_db, sql, -1, &cached, nullptr) != SQLITE_OK) {
            sqlite3_finalize(cached);
            cached = nullptr;
        }
        m_stmt = cached;
        m_ok = m_stmt != nullptr;
    }
    ~Stmt() {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    Stmt& bind(std::int64_t v) {
        m_ok = m_ok && sqlite3_bind_int64(m_stmt, ++m_arg, v) == SQLITE_OK;
        return *this;
    }
    Stmt& bind(const std::string& v) {
        m_ok = m_ok && sqlite3_bind_text(m_stmt, ++m_arg, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT) ==
                           SQLITE_OK;
        return *this;
    }
    // Runs a statement that returns no rows; ready to be bound again.
    bool run() {
        if (!m_ok) return false;
        const int rc = sqlite3_step(m_stmt);
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        m_arg = 0;
        return m_ok = rc == SQLITE_DONE;
    }
    bool row() {
        if (!m_ok) return false;
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) return true;
        m_ok = rc == SQLITE_DONE;
        return false;
    }
    bool ok() const { return m_ok; }
    std::int64_t i64(int col) const { return sqlite3_column_int64(m_stmt, col); }
    std::string text(int col) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, col))) : std::string();
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_arg = 0;
    bool m_ok = false;
};

namespace {

std::int64_t i64(std::uint64_t v) { return static_cast<std::int64_t>(v); }

// A stored document: refused when it does not read within the one nesting limit.
bool document(const std::string& text, Json::Value* out) { return parseJson(text, out, nullptr); }

bool isSqlite(const std::string& path) {
    std::string head;
    if (!readWholeFile(path, &head)) return false;
    return head.compare(0, 16, std::string("SQLite format 3\0", 16)) == 0;
}

// Temporary files an earlier run left beside path: the old writer's path + ".XXXXXX"
// and an import cut short (path + ".importing", with its journals).
void removeLeftovers(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> doomed;
    while (dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name.size() <= base.size() + 1 || name.compare(0, base.size() + 1, base + ".") != 0) continue;
        const std::string tail = name.substr(base.size() + 1);
        bool tempName = tail.size() == 6;
        for (char c : tail) tempName = tempName && std::isalnum(static_cast<unsigned char>(c));
        if (tempName || tail.rfind("importing", 0) == 0) doomed.push_back(folder + "/" + name);
    }
    ::closedir(dir);
    for (const std::string& f : doomed) ::unlink(f.c_str());
}

}  // namespace

Store::~Store() { close(); }

void Store::close() {
    stopCheckpointer();
    for (auto& [sql, stmt] : m_statements) sqlite3_finalize(stmt);
    m_statements.clear();
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
}

bool Store::exec(const char* sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    if (error) *error = message ? message : sqlite3_errmsg(m_db);
    sqlite3_free(message);
    return false;
}

bool Store::open(const std::string& path, std::string* error) {
    removeLeftovers(path);
    std::string text;
    if (readWholeFile(path, &text) && !text.empty() && !isSqlite(path)) return importJson(path, text, error);
    m_path = path;
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        if (error) *error = path + ": " + (m_db ? sqlite3_errmsg(m_db) : "cannot open");
        close();
        return false;
    }
    sqlite3_busy_timeout(m_db, 5000);
    std::string why;
    // WAL: readers go on while a commit is written. NORMAL: a commit is in the log before the
    // reply; a killed process loses nothing, only a power cut could lose the last commits.
    if (!exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;", &why) ||
        !exec(kSchema, &why)) {
        if (error) *error = path + ": " + why;
        close();
        return false;
    }
    for (const AddedColumn& c : kAddedColumns) {
        if (hasColumn(m_db, c.table, c.column)) continue;
        const std::string alter = std::string("ALTER TABLE ") + c.table + " ADD COLUMN " + c.definition;
        if (!exec(alter.c_str(), &why)) {
            if (error) *error = path + ": " + why;
            close();
            return false;
        }
    }
    sqlite3_wal_hook(m_db, &Store::walGrew, this);
    startCheckpointer();
    return true;
}

int Store::walGrew(void* store, sqlite3*, const char*, int pages) {
    auto* self = static_cast<Store*>(store);
    if (pages >= kCheckpointPages) {
        {
            std::lock_guard<std::mutex> lock(self->m_checkpointMutex);
            self->m_checkpointDue = true;
        }
        self->m_checkpointWake.notify_one();
    }
    return SQLITE_OK;
}

void Store::startCheckpointer() {
    m_checkpointStop = false;
    m_checkpointDue = false;
    m_checkpointer = std::thread([this, path = m_path] {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;
        }
        std::unique_lock<std::mutex> lock(m_checkpointMutex);
        while (true) {
            m_checkpointWake.wait(lock, [this] { return m_checkpointDue || m_checkpointStop; });
            if (m_checkpointStop) break;
            m_checkpointDue = false;
            lock.unlock();
            // Passive: copies what no reader still needs and waits for nobody; the log is
            // then started over by the next commit.
            if (db) sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
        }
        lock.unlock();
        sqlite3_close(db);
    });
}

void Store::stopCheckpointer() {
    if (!m_checkpointer.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(m_checkpointMutex);
        m_checkpointStop = true;
    }
    m_checkpointWake.notify_one();
    m_checkpointer.join();
}

bool Store::importJson(const std::string& path, const std::string& text, std::string* error) {
    // The old file nests the documents a few levels below the top: read it with that room.
    Json::Value doc;
    State state;
    std::string why;
    if (!parseJson(text, &doc, &why, kMaxJsonDepth + 8) || !state.fromJson(doc, &why)) {
        if (error) *error = path + ": " + why;
        return false;
    }
    state.narrowIds();
    // Built beside it under a temporary name, then put in its place in one rename; the
    // original stays as path + ".imported".
    const std::string building = path + ".importing";
    ::unlink(building.c_str());
    {
        Store fresh;
        bool ok = fresh.open(building, &why) && fresh.writeAll(state, &why);
        // Out of WAL mode needs the file to itself.
        fresh.stopCheckpointer();
        if (!ok || !fresh.exec("PRAGMA journal_mode=DELETE;", &why)) {
            if (error) *error = path + ": import: " + why;
            return false;
        }
    }
    const std::string kept = path + kImportedSuffix;
    ::unlink(kept.c_str());
    if (::link(path.c_str(), kept.c_str()) != 0 || ::rename(building.c_str(), path.c_str()) != 0) {
        if (error) *error = path + ": import: " + std::strerror(errno);
        ::unlink(building.c_str());
        return false;
    }
    return open(path, error);
}

void Store::setReadOnly(bool on) { exec(on ? "PRAGMA query_only=ON;" : "PRAGMA query_only=OFF;", nullptr); }

void Store::checkpoint() {
    if (m_db) sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

// ---- Reading ----

bool Store::load(State* out, std::string* error) {
    State s;
    auto fail = [&](const std::string& what) {
        if (error) *error = m_path + ": " + what + (sqlite3_errcode(m_db) != SQLITE_OK && sqlite3_errcode(m_db) < 100
                                                        ? std::string(" (") + sqlite3_errmsg(m_db) + ")"
                                                        : std::string());
        return false;
    };
    {
        Stmt q(*this, "SELECT key, value FROM meta");
        while (q.row()) {
            const std::string key = q.text(0), value = q.text(1);
            char* end = nullptr;
            const unsigned long long n = std::strtoull(value.c_str(), &end, 10);
            if (key == "next_account_id")
                s.nextAccountId = n;
            else if (key == "next_mail_id")
                s.nextMailId = n;
            else if (key == "next_guild_id")
                s.nextGuildId = static_cast<int>(n);
            else if (key == "worldboss_id")
                s.worldBossId = static_cast<int>(n);
            else if (key == "worldboss_damage")
                s.worldBossDamage = value;
            else if (key == "guildwar_id")
                s.guildWarId = n;
        }
        if (!q.ok()) return fail("unreadable meta");
    }
    {
        Stmt q(*this,
               "SELECT id, player_id, channel, nickname, login_type, type, delete_request_time, created_at, last_login, "
               "ad_free, guild_id, guild_left_at, guild_changed FROM accounts");
        while (q.row()) {
            Account a;
            a.id = static_cast<std::uint64_t>(q.i64(0));
            a.playerId = q.text(1);
            a.channel = static_cast<int>(q.i64(2));
            a.nickname = q.text(3);
            a.loginType = q.text(4);
            a.type = static_cast<int>(q.i64(5));
            a.deleteRequestTime = static_cast<std::uint64_t>(q.i64(6));
            a.createdAt = static_cast<std::uint64_t>(q.i64(7));
            a.lastLogin = static_cast<std::uint64_t>(q.i64(8));
            a.adFree = q.i64(9) != 0;
            a.guildId = static_cast<int>(q.i64(10));
            a.guildLeftAt = static_cast<std::uint64_t>(q.i64(11));
            a.guildChanged = q.i64(12) != 0;
            s.accounts[a.id] = std::move(a);
        }
        if (!q.ok()) return fail("unreadable accounts");
    }
    {
        Stmt q(*this, "SELECT account, name, doc FROM saves");
        while (q.row()) {
            Account* a = s.account(static_cast<std::uint64_t>(q.i64(0)));
            // Read whole once, for the nesting limit; kept as its text.
            std::string text = q.text(2);
            Json::Value doc;
            if (!a || !document(text, &doc)) return fail("unreadable save document " + q.text(1));
            a->saves[q.text(1)] = SaveDoc::fromText(std::move(text));
        }
        if (!q.ok()) return fail("unreadable save documents");
    }
    {
        Stmt q(*this, "SELECT account, idx, value FROM assets");
        while (q.row()) {
            Account* a = s.account(static_cast<std::uint64_t>(q.i64(0)));
            if (!a) return fail("an asset counter of no account");
            a->assets[static_cast<int>(q.i64(1))] = q.i64(2);
        }
        if (!q.ok()) return fail("unreadable asset counters");
    }
    {
        Stmt q(*this,
               "SELECT id, account, status, text_type, title, desc, permanent, reward, post_date, claim_id FROM mails "
               "ORDER BY account, pos");
        while (q.row()) {
            Account* a = s.account(static_cast<std::uint64_t>(q.i64(1)));
            Mail m;
            m.id = static_cast<std::uint64_t>(q.i64(0));
            m.status = static_cast<int>(q.i64(2));
            m.textType = static_cast<int>(q.i64(3));
            m.permanent = q.i64(6) != 0;
            m.postDate = static_cast<std::uint64_t>(q.i64(8));
            m.claimId = q.text(9);
            if (!a || !document(q.text(4), &m.title) || !document(q.text(5), &m.desc) || !document(q.text(7), &m.reward))
                return fail("unreadable mail " + std::to_string(m.id));
            a->mails.push_back(std::move(m));
        }
        if (!q.ok()) return fail("unreadable mails");
    }
    {
        Stmt q(*this, "SELECT account, key, profile FROM decks");
        while (q.row()) {
            Account* a = s.account(static_cast<std::uint64_t>(q.i64(0)));
            if (!a) return fail("a deck of no account");
            a->decks[q.text(1)] = q.text(2);
        }
        if (!q.ok()) return fail("unreadable decks");
    }
    {
        Stmt q(*this, "SELECT account, entry FROM game_log ORDER BY account, seq");
        while (q.row()) {
            Account* a = s.account(static_cast<std::uint64_t>(q.i64(0)));
            Json::Value entry;
            if (!a || !document(q.text(1), &entry)) return fail("unreadable game log");
            a->gameLog.append(std::move(entry));
            a->storedLog = a->gameLog.size();
        }
        if (!q.ok()) return fail("unreadable game log");
    }
    {
        Stmt q(*this,
               "SELECT id, name, flag, emblem, notice, exp, dungeon_index, dungeon_level, dungeon_hp, war_point, "
               "war_rival, war_rival_war FROM guilds");
        while (q.row()) {
            Guild g;
            g.id = static_cast<int>(q.i64(0));
            g.name = q.text(1);
            g.flag = static_cast<int>(q.i64(2));
            g.emblem = static_cast<int>(q.i64(3));
            g.notice = q.text(4);
            g.exp = q.i64(5);
            g.dungeonIndex = static_cast<int>(q.i64(6));
            g.dungeonLevel = static_cast<int>(q.i64(7));
            g.dungeonHp = q.text(8);
            g.warPoint = static_cast<int>(q.i64(9));
            g.warRivalId = static_cast<int>(q.i64(10));
            g.warRivalWar = static_cast<std::uint64_t>(q.i64(11));
            s.guilds[g.id] = std::move(g);
        }
        if (!q.ok()) return fail("unreadable guilds");
    }
    {
        Stmt q(*this,
               "SELECT guild, account, type, point, war_point, boss_damage, dungeon_damage, gain_id FROM guild_members "
               "ORDER BY guild, pos");
        while (q.row()) {
            Guild* g = s.guild(static_cast<int>(q.i64(0)));
            if (!g) return fail("a member of no guild");
            GuildMember m;
            m.account = static_cast<std::uint64_t>(q.i64(1));
            m.type = static_cast<int>(q.i64(2));
            m.point = static_cast<int>(q.i64(3));
            m.warPoint = static_cast<int>(q.i64(4));
            m.bossDamage = q.text(5);
            m.dungeonDamage = q.text(6);
            m.gainId = q.text(7);
            g->members.push_back(std::move(m));
        }
        if (!q.ok()) return fail("unreadable guild members");
    }
    {
        Stmt q(*this, "SELECT board, account, score, fight FROM rankings");
        while (q.row()) {
            const std::string board = q.text(0);
            const auto account = static_cast<std::uint64_t>(q.i64(1));
            s.rankings[board][account] = static_cast<std::uint64_t>(q.i64(2));
            std::string fight = q.text(3);
            if (board == kWorldBossBoard && !fight.empty()) s.worldBossFights[account] = std::move(fight);
        }
        if (!q.ok()) return fail("unreadable rankings");
    }
    {
        Stmt q(*this, "SELECT report FROM chat_reports ORDER BY seq");
        while (q.row()) {
            Json::Value report;
            if (!document(q.text(0), &report)) return fail("unreadable chat report");
            s.chatReports.append(std::move(report));
        }
        if (!q.ok()) return fail("unreadable chat reports");
    }
    {
        Stmt q(*this, "SELECT order_id, account FROM receipts");
        while (q.row()) s.verifiedOrders[q.text(0)] = static_cast<std::uint64_t>(q.i64(1));
        if (!q.ok()) return fail("unreadable receipts");
    }
    {
        Stmt q(*this, "SELECT digest, account, expires_at FROM tokens");
        while (q.row())
            s.tokens[q.text(0)] = Token{static_cast<std::uint64_t>(q.i64(1)), static_cast<std::uint64_t>(q.i64(2))};
        if (!q.ok()) return fail("unreadable tokens");
    }
    // The state's own marks of what changed start empty.
    s.clearMarks();
    s.storedNextAccountId = s.nextAccountId;
    s.storedChat = s.chatReports.size();
    s.storedCounters = s.counters();
    *out = std::move(s);
    return true;
}

// ---- Writing ----

bool Store::eraseAccountRows(std::uint64_t id) {
    static const char* const kTables[] = {
        "DELETE FROM saves WHERE account=?",    "DELETE FROM assets WHERE account=?",
        "DELETE FROM mails WHERE account=?",    "DELETE FROM decks WHERE account=?",
        "DELETE FROM rankings WHERE account=?", "DELETE FROM game_log WHERE account=?",
        "DELETE FROM tokens WHERE account=?",   "DELETE FROM accounts WHERE id=?"};
    for (const char* sql : kTables) {
        if (!Stmt(*this, sql).bind(i64(id)).run()) return false;
    }
    return true;
}

bool Store::writeAccount(const AccountRows& rows, bool wholeLog) {
    const Account& a = rows.account;
    static const char* const kRows[] = {"DELETE FROM saves WHERE account=?", "DELETE FROM assets WHERE account=?",
                                        "DELETE FROM mails WHERE account=?", "DELETE FROM decks WHERE account=?",
                                        "DELETE FROM rankings WHERE account=?"};
    for (const char* sql : kRows) {
        if (!Stmt(*this, sql).bind(i64(a.id)).run()) return false;
    }
    // The game log only grows: only the entries past the stored ones are written.
    if (wholeLog && !Stmt(*this, "DELETE FROM game_log WHERE account=?").bind(i64(a.id)).run()) return false;
    if (!Stmt(*this,
              "INSERT OR REPLACE INTO accounts (id, player_id, channel, nickname, login_type, type, "
              "delete_request_time, created_at, last_login, ad_free, guild_id, guild_left_at, guild_changed) "
              "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)")
             .bind(i64(a.id))
             .bind(a.playerId)
             .bind(a.channel)
             .bind(a.nickname)
             .bind(a.loginType)
             .bind(a.type)
             .bind(i64(a.deleteRequestTime))
             .bind(i64(a.createdAt))
             .bind(i64(a.lastLogin))
             .bind(a.adFree ? 1 : 0)
             .bind(a.guildId)
             .bind(i64(a.guildLeftAt))
             .bind(a.guildChanged ? 1 : 0)
             .run())
        return false;
    Stmt save(*this, "INSERT INTO saves (account, name, doc) VALUES (?,?,?)");
    for (const auto& [name, doc] : a.saves) {
        if (!save.bind(i64(a.id)).bind(name).bind(doc.text()).run()) return false;
    }
    Stmt asset(*this, "INSERT INTO assets (account, idx, value) VALUES (?,?,?)");
    for (const auto& [index, value] : a.assets) {
        if (!asset.bind(i64(a.id)).bind(index).bind(value).run()) return false;
    }
    Stmt mail(*this,
              "INSERT OR REPLACE INTO mails (id, account, pos, status, text_type, title, desc, permanent, reward, "
              "post_date, claim_id) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
    std::int64_t pos = 0;
    for (const Mail& m : a.mails) {
        if (!mail.bind(i64(m.id))
                 .bind(i64(a.id))
                 .bind(pos++)
                 .bind(m.status)
                 .bind(m.textType)
                 .bind(writeCompact(m.title))
                 .bind(writeCompact(m.desc))
                 .bind(m.permanent ? 1 : 0)
                 .bind(writeCompact(m.reward))
                 .bind(i64(m.postDate))
                 .bind(m.claimId)
                 .run())
            return false;
    }
    Stmt deck(*this, "INSERT INTO decks (account, key, profile) VALUES (?,?,?)");
    for (const auto& [key, text] : a.decks) {
        if (!deck.bind(i64(a.id)).bind(key).bind(text).run()) return false;
    }
    Stmt log(*this, "INSERT OR REPLACE INTO game_log (account, seq, entry) VALUES (?,?,?)");
    std::int64_t seq = rows.logFrom;
    for (const std::string& entry : rows.newLog) {
        if (!log.bind(i64(a.id)).bind(seq++).bind(entry).run()) return false;
    }
    Stmt rank(*this, "INSERT OR REPLACE INTO rankings (board, account, score, fight) VALUES (?,?,?,?)");
    for (const auto& [board, score] : rows.scores) {
        const std::string fight = board == kWorldBossBoard ? rows.worldBossFight : std::string();
        if (!rank.bind(board).bind(i64(a.id)).bind(i64(score)).bind(fight).run()) return false;
    }
    return true;
}

bool Store::eraseGuildRows(int id) {
    return Stmt(*this, "DELETE FROM guild_members WHERE guild=?").bind(id).run() &&
           Stmt(*this, "DELETE FROM guilds WHERE id=?").bind(id).run();
}

bool Store::writeGuild(const Guild& g) {
    if (!eraseGuildRows(g.id)) return false;
    if (!Stmt(*this,
              "INSERT INTO guilds (id, name, flag, emblem, notice, exp, dungeon_index, dungeon_level, dungeon_hp, "
              "war_point, war_rival, war_rival_war) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)")
             .bind(g.id)
             .bind(g.name)
             .bind(g.flag)
             .bind(g.emblem)
             .bind(g.notice)
             .bind(g.exp)
             .bind(g.dungeonIndex)
             .bind(g.dungeonLevel)
             .bind(g.dungeonHp)
             .bind(g.warPoint)
             .bind(g.warRivalId)
             .bind(i64(g.warRivalWar))
             .run())
        return false;
    Stmt member(*this,
                "INSERT INTO guild_members (guild, pos, account, type, point, war_point, boss_damage, dungeon_damage, "
                "gain_id) VALUES (?,?,?,?,?,?,?,?,?)");
    std::int64_t pos = 0;
    for (const GuildMember& m : g.members) {
        if (!member.bind(g.id)
                 .bind(pos++)
                 .bind(i64(m.account))
                 .bind(m.type)
                 .bind(m.point)
                 .bind(m.warPoint)
                 .bind(m.bossDamage)
                 .bind(m.dungeonDamage)
                 .bind(m.gainId)
                 .run())
            return false;
    }
    return true;
}

bool Store::writeMeta(const State::Counters& c) {
    const std::pair<const char*, std::string> values[] = {
        {"version", "3"},
        {"next_account_id", std::to_string(c.nextAccountId)},
        {"next_mail_id", std::to_string(c.nextMailId)},
        {"next_guild_id", std::to_string(c.nextGuildId)},
        {"worldboss_id", std::to_string(c.worldBossId)},
        {"worldboss_damage", c.worldBossDamage},
        {"guildwar_id", std::to_string(c.guildWarId)},
    };
    Stmt put(*this, "INSERT OR REPLACE INTO meta (key, value) VALUES (?,?)");
    for (const auto& [key, value] : values) {
        if (!put.bind(std::string(key)).bind(value).run()) return false;
    }
    return true;
}

bool Store::writeToken(const std::string& digest, const Token& t) {
    return Stmt(*this, "INSERT OR REPLACE INTO tokens (digest, account, expires_at) VALUES (?,?,?)")
        .bind(digest)
        .bind(i64(t.account))
        .bind(i64(t.expiresAt))
        .run();
}

bool Store::apply(const StoreChanges& c) {
    bool ok = true;
    for (std::uint64_t id : c.erased) ok = ok && eraseAccountRows(id);
    for (const std::string& board : c.clearedBoards)
        ok = ok && Stmt(*this, "DELETE FROM rankings WHERE board=?").bind(board).run();
    for (const AccountRows& rows : c.accounts) ok = ok && writeAccount(rows, false);
    Stmt save(*this, "INSERT OR REPLACE INTO saves (account, name, doc) VALUES (?,?,?)");
    for (const auto& [account, name, doc] : c.saves) ok = ok && save.bind(i64(account)).bind(name).bind(doc.text()).run();
    for (int id : c.erasedGuilds) ok = ok && eraseGuildRows(id);
    for (const Guild& g : c.guilds) ok = ok && writeGuild(g);
    if (c.meta) {
        if (c.countersChanged) ok = ok && writeMeta(c.counters);
        Stmt put(*this, "INSERT OR REPLACE INTO chat_reports (seq, report) VALUES (?,?)");
        std::int64_t seq = c.chatFrom;
        for (const std::string& report : c.newChat) ok = ok && put.bind(seq++).bind(report).run();
    }
    Stmt order(*this, "INSERT OR REPLACE INTO receipts (order_id, account) VALUES (?,?)");
    for (const auto& [id, account] : c.newOrders) ok = ok && order.bind(id).bind(i64(account)).run();
    for (const auto& [digest, token] : c.tokens) ok = ok && writeToken(digest, token);
    for (const std::string& digest : c.droppedTokens)
        ok = ok && Stmt(*this, "DELETE FROM tokens WHERE digest=?").bind(digest).run();
    if (c.expiredBefore)
        ok = ok && Stmt(*this, "DELETE FROM tokens WHERE expires_at<=?").bind(i64(c.expiredBefore)).run();
    return ok;
}

bool Store::commit(const std::vector<const StoreChanges*>& changes, std::string* error) {
    bool any = false;
    for (const StoreChanges* c : changes) any = any || !c->empty();
    if (!any) return true;
    std::string why;
    if (!exec("BEGIN IMMEDIATE", &why)) {
        if (error) *error = why;
        return false;
    }
    bool ok = true;
    for (const StoreChanges* c : changes) ok = ok && apply(*c);
    if (!ok) why = sqlite3_errmsg(m_db);
    if (ok && !exec("COMMIT", &why)) ok = false;
    if (!ok) {
        exec("ROLLBACK", nullptr);
        if (error) *error = why;
        return false;
    }
    return true;
}

AccountRows accountRows(const State& state, const Account& a, bool wholeLog) {
    AccountRows r;
    // Copied without its game log, which may be long: only the unstored tail is written.
    r.account.id = a.id;
    r.account.playerId = a.playerId;
    r.account.channel = a.channel;
    r.account.nickname = a.nickname;
    r.account.loginType = a.loginType;
    r.account.type = a.type;
    r.account.deleteRequestTime = a.deleteRequestTime;
    r.account.createdAt = a.createdAt;
    r.account.lastLogin = a.lastLogin;
    r.account.adFree = a.adFree;
    r.account.assets = a.assets;
    r.account.saves = a.saves;
    r.account.mails = a.mails;
    r.account.decks = a.decks;
    r.account.guildId = a.guildId;
    r.account.guildLeftAt = a.guildLeftAt;
    r.account.guildChanged = a.guildChanged;
    const Json::ArrayIndex from = wholeLog ? 0 : static_cast<Json::ArrayIndex>(std::min<std::size_t>(a.storedLog, a.gameLog.size()));
    r.logFrom = from;
    for (Json::ArrayIndex i = from; i < a.gameLog.size(); ++i) r.newLog.push_back(writeCompact(a.gameLog[i]));
    for (const auto& [board, scores] : state.rankings) {
        auto it = scores.find(a.id);
        if (it != scores.end()) r.scores.emplace_back(board, it->second);
    }
    if (auto it = state.worldBossFights.find(a.id); it != state.worldBossFights.end()) r.worldBossFight = it->second;
    return r;
}

bool Store::writeAll(const State& state, std::string* error) {
    std::string why;
    if (!exec("BEGIN IMMEDIATE", &why)) {
        if (error) *error = why;
        return false;
    }
    bool ok = exec(
        "DELETE FROM meta; DELETE FROM accounts; DELETE FROM saves; DELETE FROM assets; DELETE FROM mails; "
        "DELETE FROM decks; DELETE FROM game_log; DELETE FROM guilds; DELETE FROM guild_members; "
        "DELETE FROM rankings; DELETE FROM chat_reports; DELETE FROM receipts; DELETE FROM tokens;",
        &why);
    for (const auto& [id, a] : state.accounts) ok = ok && writeAccount(accountRows(state, a, true), true);
    // Scores of ids the state holds no account for too (a board may name one).
    Stmt rank(*this, "INSERT OR REPLACE INTO rankings (board, account, score, fight) VALUES (?,?,?,?)");
    for (const auto& [board, scores] : state.rankings)
        for (const auto& [account, score] : scores) {
            std::string fight;
            if (board == kWorldBossBoard)
                if (auto it = state.worldBossFights.find(account); it != state.worldBossFights.end())
                    fight = it->second;
            ok = ok && rank.bind(board).bind(i64(account)).bind(i64(score)).bind(fight).run();
        }
    for (const auto& [id, g] : state.guilds) ok = ok && writeGuild(g);
    ok = ok && writeMeta(state.counters());
    Stmt put(*this, "INSERT INTO chat_reports (seq, report) VALUES (?,?)");
    for (Json::ArrayIndex i = 0; i < state.chatReports.size(); ++i)
        ok = ok && put.bind(static_cast<std::int64_t>(i)).bind(writeCompact(state.chatReports[i])).run();
    Stmt order(*this, "INSERT INTO receipts (order_id, account) VALUES (?,?)");
    for (const auto& [id, account] : state.verifiedOrders) ok = ok && order.bind(id).bind(i64(account)).run();
    for (const auto& [digest, token] : state.tokens) ok = ok && writeToken(digest, token);
    if (!ok && why.empty()) why = sqlite3_errmsg(m_db);
    if (ok && !exec("COMMIT", &why)) ok = false;
    if (!ok) {
        exec("ROLLBACK", nullptr);
        if (error) *error = why;
        return false;
    }
    return true;
}

}  // namespace gameserver
