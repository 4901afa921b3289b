/*
 * Keeps the server's state in one SQLite database: opens, imports or migrates the file, reads
 * records into a State on demand and writes batches of changes in transactions. Three connections
 * share the work: m_db for writes, load and reload, m_reader (under m_readerMutex) for lookups,
 * and m_checkpointDb for the thread that copies the write-ahead log into the file. After open,
 * commit passes through apply to the row writers, and walGrew notes the log's size for
 * checkpointIfDue. Columns are read by position, so the schema, the SELECTs and the INSERTs must
 * change together.
 */
#include "Store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <type_traits>

#include "Json.h"

namespace gameserver {

namespace {

// Step 1 of the migrations. Files already past it do not run it again, so a later change of schema
// needs a step of its own. Each statement says IF NOT EXISTS, which lets the step run over a file
// that has some of the tables. The saves table made here lasts only until step 5 replaces it.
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

// Save documents move to a rowid table, found by a unique index on (account, name). A
// table without rowid keeps at most ~1 KB of a row in its leaf page, so each ~2 kB document
// spilled onto an overflow page and every upload logged two pages or more; a rowid table's
// leaf takes a row of up to ~4 KB whole, and an upload that updates the row in place logs that
// one leaf (the index is left alone).
const char* const kSavesByRowid = R"sql(
CREATE TABLE saves_by_rowid (id INTEGER PRIMARY KEY, account INTEGER NOT NULL, name TEXT NOT NULL,
    doc TEXT NOT NULL);
INSERT INTO saves_by_rowid (account, name, doc) SELECT account, name, doc FROM saves ORDER BY account, name;
DROP TABLE saves;
ALTER TABLE saves_by_rowid RENAME TO saves;
CREATE UNIQUE INDEX saves_by_key ON saves (account, name);
)sql";

// The board whose rows also keep the account's last fight id (State::worldBossFights).
constexpr const char* kWorldBossBoard = "worldboss";

// Prepares a query that names the column and never steps it: SQLite resolves names while
// compiling, so an unknown column fails there. finalize accepts the null statement a failed
// prepare leaves.
bool hasColumn(sqlite3* db, const std::string& table, const std::string& column) {
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = "SELECT " + column + " FROM " + table + " LIMIT 0";
    const bool ok = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK;
    sqlite3_finalize(stmt);
    return ok;
}

// The numbered steps from an empty file to the present schema, in order; a file's meta
// "version" is the last it has had (none: 0). Each step runs in its own transaction with the
// version written, and tolerates a file that had parts of it before versions were kept.
struct Migration {
    // Must rise from entry to entry, as migrate goes through the array once and skips what is not
    // above the file's version.
    int version;
    // Told in the log and in the message of a failed step.
    const char* what;
    // Plain SQL, or a column added when missing (table, column, definition).
    const char* sql;
    // When set, sql is a column's definition and not a statement; when null, sql is run as it
    // stands.
    const char* table = nullptr;
    const char* column = nullptr;
};
// A new file runs all five. Step 1 already creates gain_id and fight, so steps 2 and 3 find their
// columns there and only write the version. A file at version 3 runs steps 4 and 5 alone.
const Migration kMigrations[] = {
    {1, "the tables", kSchema},
    {2, "guild members keep their last named gain", "gain_id TEXT NOT NULL DEFAULT ''", "guild_members", "gain_id"},
    {3, "board rows keep the last world boss fight", "fight TEXT NOT NULL DEFAULT ''", "rankings", "fight"},
    {4, "decks found by their key", "CREATE INDEX IF NOT EXISTS decks_by_key ON decks (key, account);"},
    {5, "save documents kept in their table's leaves", kSavesByRowid},
};

}  // namespace

// One prepared statement, bound by position from 1. Prepared once per connection and kept
// (every commit runs the same few); reset on scope exit.
class Store::Stmt {
public:
    // The map's slot is taken by reference, so the first prepare fills the cache itself; a failed
    // one leaves it null and the next Stmt of this text tries again. Two live Stmts on the same
    // sql literal would share one statement with its cursor and bindings, so their scopes must not
    // overlap.
    Stmt(Store& store, const char* sql) : m_rowsRead(&store.m_rowsRead) {
        sqlite3_stmt*& cached = store.m_statements[sql];
        if (!cached && sqlite3_prepare_v2(store.m_db, sql, -1, &cached, nullptr) != SQLITE_OK) {
            sqlite3_finalize(cached);
            cached = nullptr;
        }
        m_stmt = cached;
        m_ok = m_stmt != nullptr;
    }
    // The reset ends the statement's read, which would otherwise keep its snapshot open and hold a
    // checkpoint back. Clearing the bindings lets go of the last row's texts.
    ~Stmt() {
        if (!m_stmt) return;  // it did not prepare (a table an older file lacks)
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    // Once a bind or a step has failed, m_ok stays false and later binds do nothing, so a whole
    // chain needs one check at its end.
    Stmt& bind(std::int64_t v) {
        m_ok = m_ok && sqlite3_bind_int64(m_stmt, ++m_arg, v) == SQLITE_OK;
        return *this;
    }
    Stmt& bind(const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so callers may pass temporaries
        // such as the result of writeCompact.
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
        // Positions start over at 1, so a loop can bind and run the same Stmt for one row after
        // another.
        m_arg = 0;
        // Anything but DONE counts as a failure, a returned row included, and the object then
        // refuses further work.
        return m_ok = rc == SQLITE_DONE;
    }
    // False means the end or an error, and only ok() tells them apart: a reading loop has to ask
    // it afterwards, or a broken read would pass for a short table.
    bool row() {
        if (!m_ok) return false;
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) {
            ++*m_rowsRead;
            return true;
        }
        m_ok = rc == SQLITE_DONE;
        return false;
    }
    bool ok() const { return m_ok; }
    std::int64_t i64(int col) const { return sqlite3_column_int64(m_stmt, col); }
    std::string text(int col) const {
        // The text is fetched before its length, because column_text may convert the value to
        // UTF-8 and column_bytes must count the converted form. A NULL column reads as an empty
        // text.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, col))) : std::string();
    }

private:
    std::atomic<std::uint64_t>* m_rowsRead;
    sqlite3_stmt* m_stmt = nullptr;
    int m_arg = 0;
    bool m_ok = false;
};

namespace {

// SQLite's integers are signed. The cast keeps the bits and the readers cast back, so a value of
// 2^63 or more survives the round trip, though SQL itself would order it as negative.
std::int64_t i64(std::uint64_t v) { return static_cast<std::int64_t>(v); }

// A stored document: refused when it does not read within the one nesting limit.
bool document(const std::string& text, Json::Value* out) { return parseJson(text, out, nullptr); }

// What lies at the state's path, told from its first bytes (a database is never read whole).
enum class FileKind { Missing, Empty, Database, Other };

// Sixteen bytes decide it, the length of SQLite's header text with its closing zero byte. A
// shorter file with anything in it is Other, and so is one that exists but cannot be opened; open
// then tries to read it and reports why it cannot.
FileKind fileKind(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return errno == ENOENT ? FileKind::Missing : FileKind::Other;
    char head[16] = {};
    const std::size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    if (n == 0) return FileKind::Empty;
    return n == sizeof head && std::memcmp(head, "SQLite format 3\0", 16) == 0 ? FileKind::Database : FileKind::Other;
}

// The import's temporary database (path + ".importing") and its journals, which only an
// import cut short leaves behind: the one name this store makes beside the state.
constexpr const char* kBuildingSuffix = ".importing";

// The empty suffix stands for the temporary database itself. Names that do not exist make unlink
// fail, which is ignored.
void removeLeftovers(const std::string& path) {
    for (const char* journal : {"", "-wal", "-shm", "-journal"}) {
        const std::string f = path + kBuildingSuffix + journal;
        ::unlink(f.c_str());
    }
}

// Passive passes a checkpoint makes after its first to copy what commits added meanwhile,
// before it holds writers off to copy the rest.
constexpr int kCatchUpPasses = 4;

// The writer's wait while a checkpoint holds it off: it looks again every 100 us at first,
// then every 1 ms, for about 5 s in all. SQLite's own wait sleeps in steps that grow to
// 100 ms, so a commit held off for a few milliseconds would sleep several times past them.
int busyWait(void*, int count) {
    // The waits grow from 100 us by 100 us to 1 ms at the tenth try, 5.5 ms together, and the
    // other 4990 add 1 ms each. Returning 0 then ends the blocked call with SQLITE_BUSY.
    constexpr int kSteps = 5000;
    if (count >= kSteps) return 0;
    ::usleep(static_cast<useconds_t>(std::min(1000, 100 * (count + 1))));
    return 1;
}

}  // namespace

// Taken from the last entry, 5 as the list stands, so a new step has to go at the end.
const int Store::kSchemaVersion = kMigrations[std::size(kMigrations) - 1].version;

Store::~Store() { close(); }

// The order matters. The checkpoint thread is joined first, as it works on the same file;
// statements are finalized before their connection, since sqlite3_close refuses while one remains.
// The writer goes last, so when nobody else has the file open its close folds the log into the
// database. What is closed is also nulled, so a second call, such as the destructor's after
// openDatabase failed, finds nothing to do.
void Store::close() {
    stopCheckpointer();
    {
        std::lock_guard<std::mutex> lock(m_readerMutex);
        for (auto& [sql, stmt] : m_readerStatements) sqlite3_finalize(stmt);
        m_readerStatements.clear();
        if (m_reader) sqlite3_close(m_reader);
        m_reader = nullptr;
    }
    for (auto& [sql, stmt] : m_statements) sqlite3_finalize(stmt);
    m_statements.clear();
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
}

// SQLite allocates the message, so it is given back with sqlite3_free, which accepts null. A
// script stops at its first failing statement; what ran before it stays unless the caller rolls
// back.
bool Store::exec(const char* sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    if (error) *error = message ? message : sqlite3_errmsg(m_db);
    sqlite3_free(message);
    return false;
}

// Goes by what lies at the path. A missing file is left to openDatabase, which creates it; a
// database is opened and migrated; a file of other content is tried as a JSON state and imported.
// What cannot be used is an error unless newState is set, and then it is renamed, never deleted,
// and a new database is begun in its place.
bool Store::open(const std::string& path, std::string* error) {
    // Comes first, so that an import cut short by the last run is not mistaken for anything and a
    // new one can use the name.
    removeLeftovers(path);
    const FileKind kind = fileKind(path);
    const char* const kNewStateHint = " (start with --new-state to set it aside and begin a new state)";
    // The new name ends in the time in seconds, which keeps files set aside at different times
    // apart. Without the rename nothing is started, so the old file is not overwritten.
    auto setAside = [&](const std::string& why) {
        const std::string aside = path + kUnusableSuffix + std::to_string(std::time(nullptr));
        if (::rename(path.c_str(), aside.c_str()) != 0) {
            if (error) *error = path + ": " + why + "; cannot move it aside: " + std::strerror(errno);
            return false;
        }
        // The journals follow the database they belong to. They may not exist, so the results are
        // not looked at.
        for (const char* journal : {"-wal", "-shm"}) ::rename((path + journal).c_str(), (aside + journal).c_str());
        log("store: " + path + " " + why + ": moved to " + aside + ", starting a new state");
        return true;
    };
    if (kind == FileKind::Empty) {
        if (!m_options.newState) {
            if (error) *error = path + ": the file is empty, not a state database" + kNewStateHint;
            return false;
        }
        if (!setAside("was empty")) return false;
    } else if (kind == FileKind::Other) {
        std::string text;
        if (!readWholeFile(path, &text)) {
            if (error) *error = path + ": cannot read it: " + std::strerror(errno);
            return false;
        }
        std::string why;
        // On success importJson has already opened the new database, so nothing is left to do.
        if (importJson(path, std::move(text), &why)) return true;
        if (!m_options.newState) {
            if (error) *error = why + "; the file is neither a state database nor a JSON state" + kNewStateHint;
            return false;
        }
        if (!setAside("was not a state database")) return false;
    }
    // By now the path holds a database or nothing at all, and nothing means a new file is created.
    if (openDatabase(path, error)) return true;
    // Only a database that was there before is set aside and tried again; failing to create a new
    // file is final. openDatabase has closed its connection by then, so the file is no longer in
    // use here when it is renamed.
    if (kind != FileKind::Database || !m_options.newState) {
        if (error && kind == FileKind::Database) *error += kNewStateHint;
        return false;
    }
    return setAside("was not a readable database") && openDatabase(path, error);
}

// Also opens the import's temporary database. An open connection is closed first and each failing
// path ends in close, so afterwards the store is either ready for use or has no m_db.
bool Store::openDatabase(const std::string& path, std::string* error) {
    close();
    m_path = path;
    // NOMUTEX leaves out SQLite's own lock on the connection, so only one thread at a time may use
    // m_db.
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open mostly still hands back a handle. The message is read from it before close
        // lets it go.
        if (error) *error = path + ": " + (m_db ? sqlite3_errmsg(m_db) : "cannot open");
        close();
        return false;
    }
    sqlite3_busy_handler(m_db, &busyWait, nullptr);
    std::string why;
    // WAL: readers go on while a commit is written. NORMAL: a commit is in the log before the
    // reply; a killed process loses nothing, only a power cut could lose the last commits.
    // No automatic checkpoint: checkpointIfDue runs it where its outcome is seen. The log is
    // cut back to its checkpoint size whenever it starts over.
    const std::string pragmas =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0; "
        "PRAGMA journal_size_limit=" +
        std::to_string(static_cast<long long>(m_options.checkpointPages) * 4096) + ";";
    if (!exec(pragmas.c_str(), &why) || !migrate(&why)) {
        if (error) *error = path + ": " + why;
        close();
        return false;
    }
    sqlite3_wal_hook(m_db, &Store::walGrew, this);
    struct stat st {};
    // Device and inode name the very file that was opened, whatever the path comes to mean later;
    // fileInPlace compares the two.
    m_file = ::stat(path.c_str(), &st) == 0 ? std::make_pair(st.st_dev, st.st_ino) : std::make_pair(dev_t{}, ino_t{});
    return true;
}

bool Store::fileInPlace(std::string* error) const {
    // SQLite writes on into a file that was removed (or replaced) under it, and all of it is
    // lost at the next start: a commit is refused instead.
    struct stat st {};
    if (::stat(m_path.c_str(), &st) != 0 || std::make_pair(st.st_dev, st.st_ino) != m_file) {
        if (error) *error = m_path + ": the state file is no longer there";
        return false;
    }
    const std::size_t slash = m_path.rfind('/');
    // "/srv/state.db" gives "/srv/", and a name without a slash gives ".". The folder matters as
    // well as the file, since SQLite creates its log files beside the database.
    const std::string folder = slash == std::string::npos ? "." : m_path.substr(0, slash + 1);
    if (::access(folder.c_str(), W_OK) != 0) {
        if (error) *error = folder + ": the state's folder is not writable";
        return false;
    }
    return true;
}

// Brings the file from its own version up to kSchemaVersion, one transaction per step. The change
// and the new version number commit together, so a process stopped between two steps takes up the
// next one at the following start, and a recorded step is not run twice.
bool Store::migrate(std::string* error) {
    int version = 0;
    {
        // A file made before versions were kept has no meta row (or no meta table): 0.
        Stmt q(*this, "SELECT value FROM meta WHERE key='version'");
        if (q.row()) version = std::atoi(q.text(0).c_str());
    }
    // A later version may have tables and columns the code here neither reads nor fills, so the
    // file is refused before any step is run.
    if (version > kSchemaVersion) {
        if (error)
            *error = "written by a later server (schema version " + std::to_string(version) + "; this one knows " +
                     std::to_string(kSchemaVersion) + ")";
        return false;
    }
    for (const Migration& m : kMigrations) {
        if (m.version <= version) continue;
        std::string why;
        // IMMEDIATE takes the write lock at once, so a wait for another connection happens here
        // and not halfway through the step.
        bool ok = exec("BEGIN IMMEDIATE", &why);
        if (ok && m.table) {
            // SQLite's ADD COLUMN fails on a column that exists and has no IF NOT EXISTS, so the
            // test is made here.
            if (!hasColumn(m_db, m.table, m.column)) {
                const std::string alter = std::string("ALTER TABLE ") + m.table + " ADD COLUMN " + m.sql;
                ok = exec(alter.c_str(), &why);
            }
        } else if (ok) {
            ok = exec(m.sql, &why);
        }
        const std::string put =
            "INSERT OR REPLACE INTO meta (key, value) VALUES ('version', '" + std::to_string(m.version) + "')";
        ok = ok && exec(put.c_str(), &why) && exec("COMMIT", &why);
        if (!ok) {
            // Undoes the step and ends its transaction. If BEGIN itself failed, there is none and
            // this fails too, which is ignored.
            exec("ROLLBACK", nullptr);
            if (error) *error = "migration " + std::to_string(m.version) + " (" + m.what + "): " + why;
            return false;
        }
        // version stays what the file had at the start, so a new file (0) goes through all its
        // steps without a line in the log.
        if (version > 0) log("store: " + m_path + ": migrated to version " + std::to_string(m.version) + ": " + m.what);
    }
    return true;
}

// SQLite calls this after each commit on m_db with the log's length in pages. The number is only
// noted for checkpointIfDue; an answer other than SQLITE_OK would come back as an error of the
// commit that has just been made.
int Store::walGrew(void* store, sqlite3*, const char*, int pages) {
    static_cast<Store*>(store)->m_walPages = pages;
    return SQLITE_OK;
}

// Asks the background thread for a checkpoint once the log has reached checkpointPages, and as a
// rule returns at once. With a limit of 1000, a log of 1000 to 1999 pages only wakes the thread;
// from 2000 on the caller also waits for a checkpoint to finish, which holds writing to the pace
// of the copying.
void Store::checkpointIfDue() {
    const int pages = m_walPages.load();
    if (!m_db || pages < m_options.checkpointPages) return;
    std::unique_lock<std::mutex> lock(m_checkpointMutex);
    // stopCheckpointer is waiting for the thread to end, so none may be started now.
    if (m_checkpointStop) return;
    if (!m_checkpointer.joinable()) m_checkpointer = std::thread([this] { checkpointLoop(); });
    m_checkpointWanted = true;
    m_checkpointWake.notify_all();
    if (pages < 2 * m_options.checkpointPages) return;
    // The log outgrows what the checkpoints copy: the writer waits for one begun from now.
    const std::uint64_t until = m_checkpointsDone + (m_checkpointRunning ? 2 : 1);
    // A checkpoint already running may have missed the latest commits and does not count: with 7
    // done and one running, until is 9, the end of the one after it. The wait gives up the mutex,
    // which the thread needs to count its work.
    m_checkpointWake.wait(lock, [&] { return m_checkpointsDone >= until || m_checkpointStop; });
}

// The body of the checkpoint thread, from checkpointIfDue's first request until stopCheckpointer.
// It holds the mutex except during runCheckpoint, so writers can go on asking while a checkpoint
// runs.
void Store::checkpointLoop() {
    std::unique_lock<std::mutex> lock(m_checkpointMutex);
    for (;;) {
        m_checkpointWake.wait(lock, [&] { return m_checkpointWanted || m_checkpointStop; });
        if (m_checkpointStop) return;
        // Cleared before the run and not after, so a request that comes in meanwhile is kept and
        // leads to another round.
        m_checkpointWanted = false;
        m_checkpointRunning = true;
        lock.unlock();
        runCheckpoint();
        lock.lock();
        m_checkpointRunning = false;
        ++m_checkpointsDone;
        // Has to wake everybody: the writers waiting for a finished checkpoint and this loop's own
        // wait share one condition variable.
        m_checkpointWake.notify_all();
    }
}

// Copies the log into the database over a connection of its own, kept from one run to the next.
// While the thread lives only it uses m_checkpointDb, so no lock is taken here. A failure is
// logged and nothing more: the commits are still in the log, where a later checkpoint finds them.
void Store::runCheckpoint() {
    if (!m_checkpointDb) {
        if (sqlite3_open_v2(m_path.c_str(), &m_checkpointDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK) {
            log(std::string("store: checkpoint failed: ") +
                (m_checkpointDb ? sqlite3_errmsg(m_checkpointDb) : "cannot open"));
            sqlite3_close(m_checkpointDb);
            // Nulled, so the next run tries to open it again.
            m_checkpointDb = nullptr;
            return;
        }
        // In milliseconds. Passive checkpoints never use this wait; the read below and the
        // restarting checkpoint at the end do.
        sqlite3_busy_timeout(m_checkpointDb, 5000);
    }
    // A read first: it opens the log's index on this connection, so the checkpoint sees every
    // frame committed so far.
    char* message = nullptr;
    if (sqlite3_exec(m_checkpointDb, "SELECT COUNT(*) FROM meta", nullptr, nullptr, &message) != SQLITE_OK) {
        log(std::string("store: checkpoint failed: ") + (message ? message : sqlite3_errmsg(m_checkpointDb)));
        sqlite3_free(message);
        return;
    }
    int logged = 0, copied = 0;
    // Passive: copies what no reader still needs and waits for nobody.
    const int rc = sqlite3_wal_checkpoint_v2(m_checkpointDb, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
    if (rc != SQLITE_OK) {
        log(std::string("store: checkpoint failed: ") + sqlite3_errmsg(m_checkpointDb));
        return;
    }
    // logged is the log's length and copied the part of it that is in the database by now. When
    // they differ, more passes would get no further before the reader or writer in the way is
    // done.
    if (copied < logged) {
        log("store: checkpoint copied " + std::to_string(copied) + " of " + std::to_string(logged) +
            " log pages (the rest are newer than a reader or writer in progress)");
        return;
    }
    // Commits went on meanwhile, so the log holds frames it did not copy and would not start
    // over. More passive passes copy those while commits go on, each pass fewer of them; once
    // one finds nothing new, the log is all in the file and the next commit starts it over.
    // Only when commits keep ahead of the passes are writers held off for a restarting
    // checkpoint, and then for the last pass's few frames (their copy and the disk's sync).
    int before = logged;
    // Say the first pass copied 1000 frames while 40 more were added: this one finds 1040, which
    // differs from before, and goes round again; the next finds 1040 once more and returns. Only
    // when all four passes find the log grown does the restart below run.
    for (int pass = 0; pass < kCatchUpPasses; ++pass) {
        if (sqlite3_wal_checkpoint_v2(m_checkpointDb, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied) !=
            SQLITE_OK) {
            log(std::string("store: checkpoint failed: ") + sqlite3_errmsg(m_checkpointDb));
            return;
        }
        if (copied < logged) return;  // a reader holds the rest: a later checkpoint copies it
        if (logged == before) return;
        before = logged;
    }
    const int restart = sqlite3_wal_checkpoint_v2(m_checkpointDb, nullptr, SQLITE_CHECKPOINT_RESTART, &logged, &copied);
    // SQLITE_BUSY means only that someone outlasted the wait, so it is not logged as a failure;
    // the rest is left to a later checkpoint.
    if (restart != SQLITE_OK && restart != SQLITE_BUSY)
        log(std::string("store: checkpoint failed: ") + sqlite3_errmsg(m_checkpointDb));
}

// Ends the thread and leaves the store able to start another. The lock is given up before the
// join, because the loop needs the mutex to see the stop and leave; holding it would block both
// for good. A checkpoint in progress is finished, not broken off.
void Store::stopCheckpointer() {
    {
        std::lock_guard<std::mutex> lock(m_checkpointMutex);
        m_checkpointStop = true;
        m_checkpointWake.notify_all();
    }
    if (m_checkpointer.joinable()) m_checkpointer.join();
    // Only after the join, when no thread uses the connection any more.
    if (m_checkpointDb) sqlite3_close(m_checkpointDb);
    m_checkpointDb = nullptr;
    std::lock_guard<std::mutex> lock(m_checkpointMutex);
    m_checkpointStop = false;  // a later checkpointIfDue starts it again
}

// Copies the whole log into the database and cuts it to zero length, on the writer's own
// connection. The background thread is stopped first, as two checkpoints cannot run at the same
// time. With no database open there is nothing to copy, which counts as success.
bool Store::checkpoint(std::string* error) {
    if (!m_db) return true;
    stopCheckpointer();
    int logged = 0, copied = 0;
    const int rc = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logged, &copied);
    if (rc == SQLITE_OK) {
        // The hook reports only on commits, so the noted length is put back by hand; otherwise the
        // next checkpointIfDue would go by the old one.
        m_walPages = 0;
        return true;
    }
    const std::string why = std::string("checkpoint at stop failed: ") + sqlite3_errmsg(m_db);
    log("store: " + why);
    if (error) *error = m_path + ": " + why;
    return false;
}

// Turns a JSON state file into a database without leaving the path empty at any moment: parse,
// renumber, build the database beside it, then swap the two by link and rename. Until the rename
// the original stays where it was, whatever fails. A half-built temporary database is removed here
// or by the next open.
bool Store::importJson(const std::string& path, std::string text, std::string* error) {
    // The old file nests the documents a few levels below the top: read it with that room.
    // The text, and then the tree, go as soon as they are read: the import's peak is theirs.
    Json::Value doc;
    State state;
    std::string why;
    // 208 levels in place of 200, which makes parseJson build a reader for this call alone.
    const bool parsed = parseJson(text, &doc, &why, kMaxJsonDepth + 8);
    // Swapped with an empty string because clear() may keep the buffer.
    std::string().swap(text);
    if (!parsed || !state.fromJson(doc, &why)) {
        if (error) *error = path + ": " + why;
        return false;
    }
    doc = Json::Value();
    // Before the first write, so that the database has the new ids from its beginning and no row
    // has to be renumbered.
    state.narrowIds();
    // Built beside it under a temporary name, then put in its place in one rename; the
    // original stays as path + ".imported".
    const std::string building = path + kBuildingSuffix;
    ::unlink(building.c_str());
    {
        StoreOptions options = m_options;
        options.newState = false;
        // A second Store with its own connection: openDatabase runs all the migrations on the new
        // file, which gives it the present schema. Its destructor at the end of the block closes
        // the file before it is renamed.
        Store fresh(options);
        bool ok = fresh.openDatabase(building, &why) && fresh.writeAll(state, &why);
        // Out of WAL mode needs the file to itself.
        if (!ok || !fresh.exec("PRAGMA journal_mode=DELETE;", &why)) {
            if (error) *error = path + ": import: " + why;
            return false;
        }
    }
    const std::string kept = path + kImportedSuffix;
    ::unlink(kept.c_str());
    // The link gives the original a second name, and the rename then puts the database in its
    // place in one step; between the two, the path still names the JSON file. link refuses a name
    // that exists, which is why an older copy is unlinked first.
    if (::link(path.c_str(), kept.c_str()) != 0 || ::rename(building.c_str(), path.c_str()) != 0) {
        if (error) *error = path + ": import: " + std::strerror(errno);
        ::unlink(building.c_str());
        return false;
    }
    return openDatabase(path, error);
}

// Acts on the writer's connection alone: while it is on, statements there that would change the
// database fail. m_reader is opened read-only in any case.
void Store::setReadOnly(bool on) { exec(on ? "PRAGMA query_only=ON;" : "PRAGMA query_only=OFF;", nullptr); }

// ---- Reading ----
// One reader per table, fed by the whole table's query (load) or by one record's (reload).

namespace {

// Turns a column's signed 64-bit integer into the type of the field it goes to.
template <class T>
T as(std::int64_t v) {
    return static_cast<T>(v);
}

}  // namespace

// Keys not listed, the schema's version among them, are passed over, and a key the table lacks
// leaves the field as s had it. The world boss damage stays a text, as it can outgrow 64 bits.
bool Store::readMeta(State& s) {
    Stmt q(*this, "SELECT key, value FROM meta");
    while (q.row()) {
        const std::string key = q.text(0), value = q.text(1);
        const unsigned long long n = std::strtoull(value.c_str(), nullptr, 10);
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
    return q.ok();
}

// Q is Stmt on the writer's connection or ReaderStmt on the reader's; both offer row, i64, text
// and ok. The numbers follow the order of RX_ACCOUNT_COLUMNS. A row replaces the held account of
// its id whole, so its assets, mails and decks have to be read after it and not before.
template <class Q>
bool Store::readAccounts(Q& q, State& s, Reading& r) {
    while (q.row()) {
        Account a;
        a.id = as<std::uint64_t>(q.i64(0));
        a.playerId = q.text(1);
        a.channel = as<int>(q.i64(2));
        a.nickname = q.text(3);
        a.loginType = q.text(4);
        a.type = as<int>(q.i64(5));
        a.deleteRequestTime = as<std::uint64_t>(q.i64(6));
        a.createdAt = as<std::uint64_t>(q.i64(7));
        a.lastLogin = as<std::uint64_t>(q.i64(8));
        a.adFree = q.i64(9) != 0;
        a.guildId = as<int>(q.i64(10));
        a.guildLeftAt = as<std::uint64_t>(q.i64(11));
        a.guildChanged = q.i64(12) != 0;
        a.savesLoaded = false;  // read when asked for
        s.accounts[a.id] = std::move(a);
    }
    return q.ok() || r.fail("unreadable accounts");
}

// A row whose account the state lacks is counted in r.orphans and skipped, not treated as an
// error. Mails, decks and guild members are handled the same way.
template <class Q>
bool Store::readAssets(Q& q, State& s, Reading& r) {
    while (q.row()) {
        Account* a = s.account(as<std::uint64_t>(q.i64(0)));
        if (!a) {
            ++r.orphans;
            continue;
        }
        a->assets[as<int>(q.i64(1))] = q.i64(2);
    }
    return q.ok() || r.fail("unreadable asset counters");
}

// Rows have to arrive ordered by pos, as a mail's place in the vector is the only trace of it in
// memory. One title, desc or reward that does not parse fails the whole read: a mail merely left
// out here would be deleted from the store by the next writeMails.
template <class Q>
bool Store::readMails(Q& q, State& s, Reading& r) {
    while (q.row()) {
        Account* a = s.account(as<std::uint64_t>(q.i64(1)));
        if (!a) {
            ++r.orphans;
            continue;
        }
        Mail m;
        m.id = as<std::uint64_t>(q.i64(0));
        m.status = as<int>(q.i64(2));
        m.textType = as<int>(q.i64(3));
        m.permanent = q.i64(6) != 0;
        m.postDate = as<std::uint64_t>(q.i64(8));
        m.claimId = q.text(9);
        if (!document(q.text(4), &m.title) || !document(q.text(5), &m.desc) || !document(q.text(7), &m.reward))
            return r.fail("unreadable mail " + std::to_string(m.id));
        a->mails.push_back(std::move(m));
    }
    return q.ok() || r.fail("unreadable mails");
}

// The profile is taken as text and not parsed, so its content cannot make the read fail.
template <class Q>
bool Store::readDecks(Q& q, State& s, Reading& r) {
    while (q.row()) {
        Account* a = s.account(as<std::uint64_t>(q.i64(0)));
        if (!a) {
            ++r.orphans;
            continue;
        }
        a->decks[q.text(1)] = q.text(2);
    }
    return q.ok() || r.fail("unreadable decks");
}

// The guild is put in place with no members; readMembers adds them afterwards and needs the guild
// to be there.
template <class Q>
bool Store::readGuilds(Q& q, State& s, Reading& r) {
    while (q.row()) {
        Guild g;
        g.id = as<int>(q.i64(0));
        g.name = q.text(1);
        g.flag = as<int>(q.i64(2));
        g.emblem = as<int>(q.i64(3));
        g.notice = q.text(4);
        g.exp = q.i64(5);
        g.dungeonIndex = as<int>(q.i64(6));
        g.dungeonLevel = as<int>(q.i64(7));
        g.dungeonHp = q.text(8);
        g.warPoint = as<int>(q.i64(9));
        g.warRivalId = as<int>(q.i64(10));
        g.warRivalWar = as<std::uint64_t>(q.i64(11));
        s.guilds[g.id] = std::move(g);
    }
    return q.ok() || r.fail("unreadable guilds");
}

template <class Q>
bool Store::readMembers(Q& q, State& s, Reading& r) {
    while (q.row()) {
        // Looked up in the map itself, because guild() would mark the guild as changed and might
        // ask fetchGuild for it.
        auto held = s.guilds.find(as<int>(q.i64(0)));
        Guild* g = held == s.guilds.end() ? nullptr : &held->second;
        if (!g) {
            ++r.orphans;
            continue;
        }
        GuildMember m;
        m.account = as<std::uint64_t>(q.i64(1));
        m.type = as<int>(q.i64(2));
        m.point = as<int>(q.i64(3));
        m.warPoint = as<int>(q.i64(4));
        m.bossDamage = q.text(5);
        m.dungeonDamage = q.text(6);
        m.gainId = q.text(7);
        // Appended in the order the rows come, so the query must sort by pos: writeGuild stores a
        // member under its index in this vector.
        g->members.push_back(std::move(m));
    }
    return q.ok() || r.fail("unreadable guild members");
}

bool Store::readHeldRankings(Stmt& q, State& s, Reading& r) {
    while (q.row()) {
        const std::string board = q.text(0);
        const auto account = as<std::uint64_t>(q.i64(1));
        // Only the boards held in memory: the others are read whole when asked for.
        auto held = s.rankings.find(board);
        // One row put into a board that is not held would make it look like a whole board with a
        // single account on it.
        if (held == s.rankings.end()) continue;
        held->second[account] = as<std::uint64_t>(q.i64(2));
        std::string fight = q.text(3);
        // Fight ids are kept for this board alone, and an empty one, the column's default, means
        // there is none.
        if (board == kWorldBossBoard && !fight.empty()) s.worldBossFights[account] = std::move(fight);
    }
    return q.ok() || r.fail("unreadable rankings");
}

// A row replaces the held token of the same digest; readEveryAccount, which must not lose newer
// ones, reads into a state of its own.
template <class Q>
bool Store::readTokens(Q& q, State& s, Reading& r) {
    while (q.row()) s.tokens[q.text(0)] = Token{as<std::uint64_t>(q.i64(1)), as<std::uint64_t>(q.i64(2))};
    return q.ok() || r.fail("unreadable tokens");
}

// Codes from 100 up are SQLITE_ROW and SQLITE_DONE, outcomes and not errors, so SQLite's message
// is added for lower ones only; a document that does not parse after a good step adds none. db has
// to be the connection the query ran on. Returns false, so a reader can end with q.ok() ||
// r.fail(...).
bool Store::Reading::fail(const std::string& what) {
    if (error)
        *error = path + ": " + what +
                 (sqlite3_errcode(db) != SQLITE_OK && sqlite3_errcode(db) < 100
                      ? std::string(" (") + sqlite3_errmsg(db) + ")"
                      : std::string());
    return false;
}

// Macros, so that the compiler joins them with a WHERE clause into one literal. The reader's
// statement cache goes by the text's address, and a string put together at run time would not keep
// one. The readers count columns in the order given here.
#define RX_ACCOUNT_COLUMNS                                                                                     \
    "SELECT id, player_id, channel, nickname, login_type, type, delete_request_time, created_at, last_login, " \
    "ad_free, guild_id, guild_left_at, guild_changed FROM accounts"
// pos is not among the columns, since the reader does not take it; the queries only sort by it.
#define RX_MAIL_COLUMNS \
    "SELECT id, account, status, text_type, title, desc, permanent, reward, post_date, claim_id FROM mails"
#define RX_GUILD_COLUMNS                                                                                           \
    "SELECT id, name, flag, emblem, notice, exp, dungeon_index, dungeon_level, dungeon_hp, war_point, war_rival, " \
    "war_rival_war FROM guilds"
#define RX_MEMBER_COLUMNS \
    "SELECT guild, account, type, point, war_point, boss_damage, dungeon_damage, gain_id FROM guild_members"

// Reads no accounts, guilds or boards: readAccount, readGuild and readBoard bring them in when
// they are asked for. Only the counters and the place of the next chat report are needed at a
// start. The state is built in s and moved out at the end, so a failure leaves out as it was.
bool Store::load(State* out, std::string* error) {
    State s;
    Reading r{m_db, m_path, error};
    if (!readMeta(s)) return r.fail("unreadable meta");
    {
        // Reports are only ever added: the next one's place is all a start needs of them.
        Stmt q(*this, "SELECT COALESCE(MAX(seq) + 1, 0) FROM chat_reports");
        // Such a query yields one row even for an empty table, so no row means an error. With
        // reports 0 to 4 stored it gives 5; COALESCE turns the NULL of an empty table into 0.
        if (!q.row()) return r.fail("unreadable chat reports");
        s.storedChat = as<std::size_t>(q.i64(0));
    }
    // The state's own marks of what changed start empty.
    s.clearMarks();
    s.storedNextAccountId = s.nextAccountId;
    // Notes what the store holds at this moment, so that later changes of the counters can be told
    // from it.
    s.storedCounters = s.counters();
    *out = std::move(s);
    return true;
}

// A statement on the reader's connection (opened on first use), prepared once by its text's
// address, bound by position from 1; reset on scope exit. Taken under m_readerMutex.
class Store::ReaderStmt {
public:
    // A failure leaves m_stmt null, after which bind and row do nothing and ok() is false. Callers
    // can therefore bind and loop without checks and ask ok() once at the end; the reason is
    // written to error at the moment of the failure.
    ReaderStmt(Store& store, const char* sql, std::string* error) : m_store(store), m_error(error) {
        if (!store.m_db) {
            fail("the store is closed");
            return;
        }
        // Opened on first use: an import turns its new file out of WAL mode, which takes the
        // file to one connection alone.
        if (!store.m_reader) {
            if (sqlite3_open_v2(store.m_path.c_str(), &store.m_reader, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                                nullptr) != SQLITE_OK) {
                fail(store.m_reader ? sqlite3_errmsg(store.m_reader) : "cannot open");
                sqlite3_close(store.m_reader);
                // Left null, so the next ReaderStmt tries to open the file again.
                store.m_reader = nullptr;
                return;
            }
            sqlite3_busy_timeout(store.m_reader, 5000);
        }
        sqlite3_stmt*& cached = store.m_readerStatements[sql];
        if (!cached && sqlite3_prepare_v2(store.m_reader, sql, -1, &cached, nullptr) != SQLITE_OK) {
            fail(sqlite3_errmsg(store.m_reader));
            sqlite3_finalize(cached);
            cached = nullptr;
            return;
        }
        m_stmt = cached;
    }
    ~ReaderStmt() {
        if (!m_stmt) return;
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    ReaderStmt(const ReaderStmt&) = delete;
    ReaderStmt& operator=(const ReaderStmt&) = delete;

    bool ok() const { return m_stmt != nullptr; }
    void bind(std::int64_t v) {
        if (m_stmt) sqlite3_bind_int64(m_stmt, ++m_arg, v);
    }
    void bind(const std::string& v) {
        if (m_stmt) sqlite3_bind_text(m_stmt, ++m_arg, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
    // The next row (true), or the end (false; ok() says whether it ended well).
    bool row() {
        if (!m_stmt) return false;
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) {
            ++m_store.m_rowsRead;
            return true;
        }
        // Nulling m_stmt is what turns ok() false, but it also makes the destructor pass the
        // statement by, so the reset is done here. The statement itself stays in the cache.
        if (rc != SQLITE_DONE) {
            fail(sqlite3_errmsg(m_store.m_reader));
            sqlite3_reset(m_stmt);
            m_stmt = nullptr;
        }
        return false;
    }
    std::int64_t i64(int col) const { return sqlite3_column_int64(m_stmt, col); }
    std::string text(int col) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, col))) : std::string();
    }
    // Callers use it too, for documents that do not parse, and return its false.
    bool fail(const std::string& why) {
        if (m_error) *m_error = m_store.m_path + ": " + why;
        return false;
    }

private:
    Store& m_store;
    std::string* m_error;
    sqlite3_stmt* m_stmt = nullptr;
    int m_arg = 0;
};

// The documents are gathered in a map of its own and handed over only when all rows were read, so
// a failure leaves out as it was. An account without documents gives an empty map and true.
bool Store::readSaves(std::uint64_t account, std::map<std::string, SaveDoc>* out, std::string* error) {
    std::lock_guard<std::mutex> lock(m_readerMutex);
    ReaderStmt q(*this, "SELECT name, doc FROM saves WHERE account=?", error);
    q.bind(i64(account));
    std::map<std::string, SaveDoc> docs;
    while (q.row()) {
        std::string name = q.text(0), text = q.text(1);
        // Read whole once, for the nesting limit; kept as its text.
        Json::Value doc;
        if (!document(text, &doc)) return q.fail("unreadable save document " + name + " of account " + std::to_string(account));
        // fromText takes the text as compact without looking, which holds because the writers
        // store what SaveDoc::text() gives.
        docs[std::move(name)] = SaveDoc::fromText(std::move(text));
    }
    if (!q.ok()) return false;
    *out = std::move(docs);
    return true;
}

// Reads a whole board, with the fight ids when fights is not null. Both outputs are replaced, not
// added to, and only after a complete read. A board nobody is on gives an empty map and true.
bool Store::readBoard(const std::string& board, std::map<std::uint64_t, std::uint64_t>* scores,
                      std::map<std::uint64_t, std::string>* fights, std::string* error) {
    std::lock_guard<std::mutex> lock(m_readerMutex);
    ReaderStmt q(*this, "SELECT account, score, fight FROM rankings WHERE board=?", error);
    q.bind(board);
    std::map<std::uint64_t, std::uint64_t> rows;
    std::map<std::uint64_t, std::string> kept;
    while (q.row()) {
        const auto account = static_cast<std::uint64_t>(q.i64(0));
        // The primary key is (board, account), so the rows come by rising account and each goes to
        // the map's end without a search. The hint affects speed alone; a row out of order would
        // still get its right place.
        rows.emplace_hint(rows.end(), account, static_cast<std::uint64_t>(q.i64(1)));
        std::string fight = q.text(2);
        if (!fight.empty()) kept.emplace_hint(kept.end(), account, std::move(fight));
    }
    if (!q.ok()) return false;
    *scores = std::move(rows);
    if (fights) *fights = std::move(kept);
    return true;
}

// Reads an account with its assets, mails and decks, but not its documents or scores, and replaces
// the copy held. True with no entry in into->accounts means the store has no such account. The
// mutex is held over all four queries, so no other thread uses the reader's connection between
// them.
bool Store::readAccount(std::uint64_t id, State* into, std::string* error) {
    std::lock_guard<std::mutex> lock(m_readerMutex);
    auto byId = [&](const char* sql, bool (Store::*reader)(ReaderStmt&, State&, Reading&)) {
        ReaderStmt q(*this, sql, error);
        if (!q.ok()) return false;
        q.bind(i64(id));
        Reading r{m_reader, m_path, error};
        return (this->*reader)(q, *into, r);
    };
    into->accounts.erase(id);
    if (!byId(RX_ACCOUNT_COLUMNS " WHERE id=?", &Store::readAccounts<ReaderStmt>)) return false;
    // The readers below find the account through State::account, which may call fetchAccount for
    // one that is not held. Returning here keeps that from happening under this lock.
    if (!into->accounts.count(id)) return true;
    return byId("SELECT account, idx, value FROM assets WHERE account=?", &Store::readAssets<ReaderStmt>) &&
           byId(RX_MAIL_COLUMNS " WHERE account=? ORDER BY pos", &Store::readMails<ReaderStmt>) &&
           byId("SELECT account, key, profile FROM decks WHERE account=?", &Store::readDecks<ReaderStmt>);
}

// A false return is a read that failed; true with *found false is a token the store does not have.
// out is written only for a token found.
bool Store::readToken(const std::string& digest, Token* out, bool* found, std::string* error) {
    std::lock_guard<std::mutex> lock(m_readerMutex);
    ReaderStmt q(*this, "SELECT account, expires_at FROM tokens WHERE digest=?", error);
    q.bind(digest);
    *found = q.row();
    if (*found) *out = Token{static_cast<std::uint64_t>(q.i64(0)), static_cast<std::uint64_t>(q.i64(1))};
    return q.ok();
}

// Works as readAccount does: the held copy is dropped first, and a guild the store lacks is a
// success with nothing in into->guilds.
bool Store::readGuild(int id, State* into, std::string* error) {
    std::lock_guard<std::mutex> lock(m_readerMutex);
    auto byId = [&](const char* sql, bool (Store::*reader)(ReaderStmt&, State&, Reading&)) {
        ReaderStmt q(*this, sql, error);
        if (!q.ok()) return false;
        q.bind(id);
        Reading r{m_reader, m_path, error};
        return (this->*reader)(q, *into, r);
    };
    into->guilds.erase(id);
    if (!byId(RX_GUILD_COLUMNS " WHERE id=?", &Store::readGuilds<ReaderStmt>)) return false;
    return !into->guilds.count(id) ||
           byId(RX_MEMBER_COLUMNS " WHERE guild=? ORDER BY pos", &Store::readMembers<ReaderStmt>);
}

// Nothing in the schema keeps two guilds from having one name, so all that match are given, by
// rising id. assign narrows each id to the int that guilds use.
bool Store::guildsNamed(const std::string& name, std::vector<int>* out, std::string* error) {
    std::vector<std::uint64_t> ids;
    if (!readIds("SELECT id FROM guilds WHERE name=? ORDER BY id", {name}, &ids, SIZE_MAX, error)) return false;
    out->assign(ids.begin(), ids.end());
    return true;
}

// Calls f for one guild after another, by rising id, until f returns false; stopping early still
// counts as success. f runs under m_readerMutex, so it must not call a method of this store that
// takes the same mutex: it would wait for itself. A guild without members comes through the left
// join with a count of 0 and a NULL list, which reads as an empty text.
bool Store::eachGuild(bool withBossDamage, const std::function<bool(const GuildListing&)>& f, std::string* error) {
    std::lock_guard<std::mutex> lock(m_readerMutex);
    // One pass over both tables in the guilds' order (the members' key leads with the guild);
    // the damage is a decimal text of any length, summed here rather than in SQL.
    ReaderStmt q(*this,
                 withBossDamage
                     ? "SELECT g.id, g.name, g.flag, g.emblem, g.exp, g.war_point, COUNT(m.pos), "
                       "group_concat(m.boss_damage, ',') FROM guilds g LEFT JOIN guild_members m ON m.guild = g.id "
                       "GROUP BY g.id ORDER BY g.id"
                     : "SELECT g.id, g.name, g.flag, g.emblem, g.exp, g.war_point, COUNT(m.pos), '' FROM guilds g "
                       "LEFT JOIN guild_members m ON m.guild = g.id GROUP BY g.id ORDER BY g.id",
                 error);
    while (q.row()) {
        GuildListing g;
        g.id = as<int>(q.i64(0));
        g.name = q.text(1);
        g.flag = as<int>(q.i64(2));
        g.emblem = as<int>(q.i64(3));
        g.exp = q.i64(4);
        g.warPoint = as<int>(q.i64(5));
        g.members = as<std::size_t>(q.i64(6));
        if (withBossDamage) {
            const std::string damages = q.text(7);
            // Splits the list at its commas: from "15,7" the first turn adds "15" and goes on at
            // 3; the second finds no comma, takes the rest, "7", and ends past the text.
            for (std::size_t at = 0; at < damages.size();) {
                std::size_t comma = damages.find(',', at);
                if (comma == std::string::npos) comma = damages.size();
                g.bossDamage = addDecimal(g.bossDamage, damages.substr(at, comma - at));
                at = comma + 1;
            }
        }
        if (!f(g)) return true;
    }
    return q.ok();
}

// An order the store does not know gives true with *found false, so a new receipt can be told from
// a lookup that failed.
bool Store::readReceipt(const std::string& order, std::uint64_t* account, bool* found, std::string* error) {
    std::lock_guard<std::mutex> lock(m_readerMutex);
    ReaderStmt q(*this, "SELECT account FROM receipts WHERE order_id=?", error);
    q.bind(order);
    *found = q.row();
    if (*found) *account = static_cast<std::uint64_t>(q.i64(0));
    return q.ok();
}

// Completes into with every guild, chat report and receipt of the store. What into holds already
// is kept: a held guild may carry changes not yet committed, and emplace leaves an order that is
// there alone.
bool Store::readEveryShared(State* into, std::string* error) {
    std::vector<std::uint64_t> ids;
    if (!readIds("SELECT id FROM guilds ORDER BY id", {}, &ids, SIZE_MAX, error)) return false;
    for (const std::uint64_t id : ids)
        if (!into->guilds.count(static_cast<int>(id)) && !readGuild(static_cast<int>(id), into, error)) return false;
    // Taken only now, since readIds and readGuild above lock the same mutex themselves and it is
    // not recursive.
    std::lock_guard<std::mutex> lock(m_readerMutex);
    {
        // The reports not yet handed to the store follow the stored ones.
        ReaderStmt q(*this, "SELECT report FROM chat_reports ORDER BY seq", error);
        Json::Value reports(Json::arrayValue);
        while (q.row()) {
            Json::Value report;
            if (!document(q.text(0), &report)) return q.fail("unreadable chat report");
            reports.append(std::move(report));
        }
        if (!q.ok()) return false;
        for (const Json::Value& report : into->chatReports) reports.append(report);
        into->chatReports = std::move(reports);
        // chatReports now begins with the first stored report, so none lie before it.
        into->storedChat = 0;
    }
    ReaderStmt q(*this, "SELECT order_id, account FROM receipts", error);
    while (q.row()) into->verifiedOrders.emplace(q.text(0), static_cast<std::uint64_t>(q.i64(1)));
    return q.ok();
}

// Binds args as texts in their order and collects the first column. The limit is tested before
// row(), so no row past it is fetched; callers that want every row pass SIZE_MAX.
bool Store::readIds(const char* sql, const std::vector<std::string>& args, std::vector<std::uint64_t>* out,
                    std::size_t limit, std::string* error) {
    std::lock_guard<std::mutex> lock(m_readerMutex);
    ReaderStmt q(*this, sql, error);
    for (const std::string& a : args) q.bind(a);
    std::vector<std::uint64_t> ids;
    while (ids.size() < limit && q.row()) ids.push_back(static_cast<std::uint64_t>(q.i64(0)));
    if (!q.ok()) return false;
    *out = std::move(ids);
    return true;
}

// The index on player_id is not unique, so one player id can give several accounts.
bool Store::accountsOfPlayer(const std::string& playerId, std::vector<std::uint64_t>* out, std::string* error) {
    return readIds("SELECT id FROM accounts WHERE player_id=? ORDER BY id", {playerId}, out, SIZE_MAX, error);
}

// Answered from the decks_by_key index that migration 4 adds. It is sorted by key and then
// account, so the query needs neither a walk through all decks nor a sort.
bool Store::accountsWithDeck(const std::string& key, std::vector<std::uint64_t>* out, std::string* error) {
    return readIds("SELECT account FROM decks WHERE key=? ORDER BY account", {key}, out, SIZE_MAX, error);
}

bool Store::anyPlayerIdStartingWith(const std::string& prefix, bool* any, std::string* error) {
    // An empty prefix has no last byte to raise below.
    if (prefix.empty()) return false;
    // Every text that starts with the prefix sorts between it and the prefix with its last
    // byte one higher.
    std::string past = prefix;
    // For "bot-" the upper bound is "bot.", as the dot follows the hyphen in ASCII, and "bot-17"
    // lies between the two. A range like this can use the index on player_id, and the limit of 1
    // ends the search at the first match.
    past.back() = static_cast<char>(past.back() + 1);
    std::vector<std::uint64_t> ids;
    if (!readIds("SELECT id FROM accounts WHERE player_id>=? AND player_id<?", {prefix, past}, &ids, 1, error))
        return false;
    *any = !ids.empty();
    return true;
}

// Adds the accounts into lacks and the stored tokens. An account already held is not read again,
// as it may be newer than the store's.
bool Store::readEveryAccount(State* into, std::string* error) {
    std::vector<std::uint64_t> ids;
    if (!readIds("SELECT id FROM accounts ORDER BY id", {}, &ids, SIZE_MAX, error)) return false;
    for (const std::uint64_t id : ids)
        if (!into->accounts.count(id) && !readAccount(id, into, error)) return false;
    std::lock_guard<std::mutex> lock(m_readerMutex);
    ReaderStmt q(*this, "SELECT digest, account, expires_at FROM tokens", error);
    if (!q.ok()) return false;
    Reading r{m_reader, m_path, error};
    // readTokens overwrites by digest, so it fills a state of its own here; the emplace below then
    // adds only the tokens into does not have.
    State tokens;
    if (!readTokens(q, tokens, r)) return false;
    // The tokens held already are the newer word on themselves.
    for (auto& [digest, token] : tokens.tokens) into->tokens.emplace(digest, token);
    return true;
}

// Unlike load, brings everything into memory, save documents included. load has to come first,
// because it replaces s whole while the steps after it add to it. out changes only when all of
// them succeeded.
bool Store::loadWhole(State* out, std::string* error) {
    State s;
    std::vector<std::string> boards;
    if (!load(&s, error) || !readEveryAccount(&s, error) || !readEveryShared(&s, error) || !boardNames(&boards, error))
        return false;
    for (const std::string& board : boards) {
        const bool boss = board == kWorldBossBoard;
        // The fight ids are asked for with the world boss board only: readBoard replaces the map
        // it is given, so the next board would empty it.
        if (!readBoard(board, &s.rankings[board], boss ? &s.worldBossFights : nullptr, error)) return false;
    }
    for (auto& [id, a] : s.accounts) {
        if (!readSaves(id, &a.saves, error)) return false;
        a.savesLoaded = true;
    }
    // The readers went through State::account, which marks what it hands out; without this,
    // accounts that were only read would count as changed.
    s.clearMarks();
    *out = std::move(s);
    return true;
}

// There is no list of boards anywhere else, so one without rows is not found.
bool Store::boardNames(std::vector<std::string>* out, std::string* error) {
    std::lock_guard<std::mutex> lock(m_readerMutex);
    ReaderStmt q(*this, "SELECT DISTINCT board FROM rankings", error);
    std::vector<std::string> names;
    while (q.row()) names.push_back(q.text(0));
    if (!q.ok()) return false;
    *out = std::move(names);
    return true;
}

// Drops what s holds of the listed records and reads them again on the writer's connection, so
// they are as last written. Each is erased before its query: one the store does not have then
// stays gone and does not keep a form that was never stored. It works on s in place, so after a
// false return some records may be reread and others not.
bool Store::reload(State& s, const Reload& what, std::string* error) {
    Reading r{m_db, m_path, error};
    auto byId = [&](const char* sql, std::int64_t id, bool (Store::*reader)(Stmt&, State&, Reading&)) {
        Stmt q(*this, sql);
        q.bind(id);
        return (this->*reader)(q, s, r);
    };
    if (!readMeta(s)) return r.fail("unreadable meta");
    for (const std::uint64_t id : what.accounts) {
        s.accounts.erase(id);
        // Goes over the boards held in memory; readHeldRankings then puts the stored scores back
        // into those same boards.
        for (auto& [board, scores] : s.rankings) scores.erase(id);
        if (s.rankings.count(kWorldBossBoard)) s.worldBossFights.erase(id);
        // Tokens are keyed by digest, so the account's are found by walking through all of them.
        // erase gives the iterator to go on with.
        for (auto it = s.tokens.begin(); it != s.tokens.end();)
            it = it->second.account == id ? s.tokens.erase(it) : std::next(it);
        const auto i = i64(id);
        if (!byId(RX_ACCOUNT_COLUMNS " WHERE id=?", i, &Store::readAccounts<Stmt>) ||
            !byId("SELECT account, idx, value FROM assets WHERE account=?", i, &Store::readAssets<Stmt>) ||
            !byId(RX_MAIL_COLUMNS " WHERE account=? ORDER BY pos", i, &Store::readMails<Stmt>) ||
            !byId("SELECT account, key, profile FROM decks WHERE account=?", i, &Store::readDecks<Stmt>) ||
            !byId("SELECT board, account, score, fight FROM rankings WHERE account=?", i, &Store::readHeldRankings) ||
            !byId("SELECT digest, account, expires_at FROM tokens WHERE account=?", i, &Store::readTokens<Stmt>))
            return false;
    }
    for (const int id : what.guilds) {
        s.guilds.erase(id);
        if (!byId(RX_GUILD_COLUMNS " WHERE id=?", id, &Store::readGuilds<Stmt>) ||
            !byId(RX_MEMBER_COLUMNS " WHERE guild=? ORDER BY pos", id, &Store::readMembers<Stmt>))
            return false;
    }
    // A board goes from memory whole; it is read again when next asked for.
    for (const std::string& board : what.boards) {
        s.rankings.erase(board);
        if (board == kWorldBossBoard) s.worldBossFights.clear();
    }
    for (const std::string& digest : what.tokens) {
        s.tokens.erase(digest);
        Stmt q(*this, "SELECT digest, account, expires_at FROM tokens WHERE digest=?");
        q.bind(digest);
        if (!readTokens<Stmt>(q, s, r)) return false;
    }
    // Dropped and not read again: verifiedOrders need not be complete, and an order missing from
    // it can be looked up with readReceipt.
    for (const std::string& order : what.orders) s.verifiedOrders.erase(order);
    {
        // Chat reports only grow: the next one takes the place after the last one stored.
        Stmt q(*this, "SELECT COALESCE(MAX(seq) + 1, 0) FROM chat_reports");
        if (!q.row()) return r.fail("unreadable chat reports");
        s.storedChat = as<std::size_t>(q.i64(0));
    }
    // Comes after the readers, since they mark the accounts they fill. From here on, s counts as
    // equal to the store in its counters too.
    s.clearMarks();
    s.storedNextAccountId = s.nextAccountId;
    s.storedCounters = s.counters();
    return true;
}

#undef RX_ACCOUNT_COLUMNS
#undef RX_MAIL_COLUMNS
#undef RX_GUILD_COLUMNS
#undef RX_MEMBER_COLUMNS

// ---- Writing ----

bool Store::eraseAccountRows(std::uint64_t id) {
    // Receipts are not among the tables, so an order stays used up when its account is gone. Guild
    // members are not either: their rows are written with the guild.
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

// Writes one account inside the caller's transaction. Two flags say how much is replaced: with
// wholeScores or withSaves, the account's old rows are deleted and the given ones inserted;
// without them, the listed scores are set one by one and the documents are left alone.
bool Store::writeAccount(const AccountRows& rows) {
    const Account& a = rows.account;
    if (rows.wholeScores && !Stmt(*this, "DELETE FROM rankings WHERE account=?").bind(i64(a.id)).run()) return false;
    // The INSERT further down has no conflict clause and would fail on a document stored under the
    // same name, so the old ones go first.
    if (rows.withSaves && !Stmt(*this, "DELETE FROM saves WHERE account=?").bind(i64(a.id)).run()) return false;
    // The account's row, and below its counters, mails and decks, are compared with what the
    // store holds and only the rows that differ written: most requests change one or two of
    // them, and a row rewritten unchanged still costs its pages in the log.
    if (!Stmt(*this,
              "INSERT INTO accounts (id, player_id, channel, nickname, login_type, type, "
              "delete_request_time, created_at, last_login, ad_free, guild_id, guild_left_at, guild_changed) "
              "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?) ON CONFLICT(id) DO UPDATE SET player_id=excluded.player_id, "
              "channel=excluded.channel, nickname=excluded.nickname, login_type=excluded.login_type, "
              "type=excluded.type, delete_request_time=excluded.delete_request_time, created_at=excluded.created_at, "
              "last_login=excluded.last_login, ad_free=excluded.ad_free, guild_id=excluded.guild_id, "
              "guild_left_at=excluded.guild_left_at, guild_changed=excluded.guild_changed "
              "WHERE (player_id, channel, nickname, login_type, type, delete_request_time, created_at, last_login, "
              "ad_free, guild_id, guild_left_at, guild_changed) IS NOT (excluded.player_id, excluded.channel, "
              "excluded.nickname, excluded.login_type, excluded.type, excluded.delete_request_time, "
              "excluded.created_at, excluded.last_login, excluded.ad_free, excluded.guild_id, "
              "excluded.guild_left_at, excluded.guild_changed)")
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
        if (rows.withSaves && !save.bind(i64(a.id)).bind(name).bind(doc.text()).run()) return false;
    }
    if (!writeAssets(a) || !writeMails(a) || !writeDecks(a) || !appendGameLog(a.id, rows.newLog)) return false;
    Stmt rank(*this, "INSERT OR REPLACE INTO rankings (board, account, score, fight) VALUES (?,?,?,?)");
    for (const auto& [board, score] : rows.scores) {
        // Other boards get an empty fight id, which readers take for none.
        const std::string fight = board == kWorldBossBoard ? rows.worldBossFight : std::string();
        if (!rank.bind(board).bind(i64(a.id)).bind(i64(score)).bind(fight).run()) return false;
    }
    return true;
}

// Adds the entries behind the stored ones, then trims the log to its two caps. The trim numbers
// the entries from the newest back and sums their sizes. With caps of 50 entries and 100 bytes and
// sizes of 60, 30 and 20 from the newest, the sums are 60, 90 and 110: two stay, and the third
// goes with everything older. The cast to BLOB makes length count bytes and not characters.
bool Store::appendGameLog(std::uint64_t account, const std::vector<std::string>& entries) {
    if (entries.empty()) return true;
    std::int64_t seq = 0;
    {
        // Numbering goes on from the account's highest seq, and an empty log starts at 0, so
        // entries stay in the order they were added.
        Stmt q(*this, "SELECT COALESCE(MAX(seq) + 1, 0) FROM game_log WHERE account=?");
        if (!q.bind(i64(account)).row()) return false;
        seq = q.i64(0);
    }
    Stmt put(*this, "INSERT INTO game_log (account, seq, entry) VALUES (?,?,?)");
    for (const std::string& entry : entries) {
        if (!put.bind(i64(account)).bind(seq++).bind(entry).run()) return false;
    }
    // The newest entries within both caps stay (the newest one whatever its size); the entries
    // before the oldest of them go.
    return Stmt(*this,
                "DELETE FROM game_log WHERE account=?1 AND seq < (SELECT COALESCE(MIN(seq), 9223372036854775807) "
                "FROM (SELECT seq, ROW_NUMBER() OVER w AS n, SUM(length(CAST(entry AS BLOB))) OVER w AS bytes "
                "FROM game_log WHERE account=?1 WINDOW w AS (ORDER BY seq DESC ROWS UNBOUNDED PRECEDING)) "
                "WHERE n <= ?2 AND (bytes <= ?3 OR n = 1))")
        .bind(i64(account))
        .bind(i64(m_options.gameLogEntries))
        .bind(i64(m_options.gameLogBytes))
        .run();
}

// Makes an account's stored key and value rows equal to rows and writes only the differences. With
// 1=50 and 2=9 stored and 1=50 and 3=4 given, row 1 is left alone, 3 is inserted and 2 is deleted.
// select has to give the key and then the value; put binds account, key and value, drop binds
// account and key.
template <class Key, class Value, class Rows>
bool Store::writeKeyed(std::uint64_t account, const Rows& rows, const char* select, const char* put,
                       const char* drop) {
    // Chooses the column's accessor by the type of the target at compile time, so one body serves
    // number and text keys.
    auto read = [](const Stmt& q, int col, auto* out) {
        if constexpr (std::is_same_v<std::decay_t<decltype(*out)>, std::string>)
            *out = q.text(col);
        else
            *out = q.i64(col);
    };
    std::map<Key, Value> stored;
    {
        Stmt q(*this, select);
        q.bind(i64(account));
        while (q.row()) {
            Key key{};
            Value value{};
            read(q, 0, &key);
            read(q, 1, &value);
            stored.emplace(std::move(key), std::move(value));
        }
        // A read cut short would make stored rows look absent, and they would then not be deleted
        // when they should be.
        if (!q.ok()) return false;
    }
    Stmt write(*this, put);
    for (const auto& [key, value] : rows) {
        auto it = stored.find(Key(key));
        const bool same = it != stored.end() && it->second == Value(value);
        // Struck off whether it changed or not: what is left in stored after the loop are the rows
        // the account no longer has.
        if (it != stored.end()) stored.erase(it);
        if (!same && !write.bind(i64(account)).bind(Key(key)).bind(Value(value)).run()) return false;
    }
    Stmt gone(*this, drop);
    for (const auto& [key, value] : stored) {
        if (!gone.bind(i64(account)).bind(key).run()) return false;
    }
    return true;
}

// The int indexes are widened to 64 bits, the type the stored ones are read as, so both sides
// compare alike.
bool Store::writeAssets(const Account& a) {
    return writeKeyed<std::int64_t, std::int64_t>(a.id, a.assets, "SELECT idx, value FROM assets WHERE account=?",
                                                  "INSERT OR REPLACE INTO assets (account, idx, value) VALUES (?,?,?)",
                                                  "DELETE FROM assets WHERE account=? AND idx=?");
}

// The comparison of writeKeyed for mails, keyed by id with the rest of the row as the value. pos
// is the mail's place in the vector, so taking out the first of three mails deletes its row and
// rewrites the other two with their new places.
bool Store::writeMails(const Account& a) {
    // pos, status, text_type, title, desc, permanent, reward, post_date, claim_id
    using Row = std::tuple<std::int64_t, std::int64_t, std::int64_t, std::string, std::string, std::int64_t,
                           std::string, std::int64_t, std::string>;
    std::map<std::int64_t, Row> stored;
    {
        Stmt q(*this,
               "SELECT id, pos, status, text_type, title, desc, permanent, reward, post_date, claim_id FROM mails "
               "WHERE account=?");
        q.bind(i64(a.id));
        while (q.row())
            stored.emplace(q.i64(0), Row{q.i64(1), q.i64(2), q.i64(3), q.text(4), q.text(5), q.i64(6), q.text(7),
                                         q.i64(8), q.text(9)});
        if (!q.ok()) return false;
    }
    Stmt mail(*this,
              "INSERT OR REPLACE INTO mails (id, account, pos, status, text_type, title, desc, permanent, reward, "
              "post_date, claim_id) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
    std::int64_t pos = 0;
    for (const Mail& m : a.mails) {
        // The documents are compared as compact text, the form they are stored in, so the stored
        // ones need not be parsed.
        Row row{pos++,           m.status,          m.textType,      writeCompact(m.title), writeCompact(m.desc),
                m.permanent ? 1 : 0, writeCompact(m.reward), i64(m.postDate), m.claimId};
        auto it = stored.find(i64(m.id));
        const bool same = it != stored.end() && it->second == row;
        if (it != stored.end()) stored.erase(it);
        if (same) continue;
        // The tuple holds all but the id and the account; its positions follow the INSERT's
        // columns from pos onward, and the two lists must change together.
        if (!mail.bind(i64(m.id))
                 .bind(i64(a.id))
                 .bind(std::get<0>(row))
                 .bind(std::get<1>(row))
                 .bind(std::get<2>(row))
                 .bind(std::get<3>(row))
                 .bind(std::get<4>(row))
                 .bind(std::get<5>(row))
                 .bind(std::get<6>(row))
                 .bind(std::get<7>(row))
                 .bind(std::get<8>(row))
                 .run())
            return false;
    }
    // The id is the table's primary key over all accounts, so it is enough to name the row.
    Stmt drop(*this, "DELETE FROM mails WHERE id=?");
    for (const auto& [id, row] : stored) {
        if (!drop.bind(id).run()) return false;
    }
    return true;
}

// As writeAssets, with the profiles compared as texts: one that differs in a space alone is
// written again.
bool Store::writeDecks(const Account& a) {
    return writeKeyed<std::string, std::string>(a.id, a.decks, "SELECT key, profile FROM decks WHERE account=?",
                                                "INSERT OR REPLACE INTO decks (account, key, profile) VALUES (?,?,?)",
                                                "DELETE FROM decks WHERE account=? AND key=?");
}

// Only the guild's own tables are touched. The guild_id an account carries is a column of its own
// row and changes with writeAccount.
bool Store::eraseGuildRows(int id) {
    return Stmt(*this, "DELETE FROM guild_members WHERE guild=?").bind(id).run() &&
           Stmt(*this, "DELETE FROM guilds WHERE id=?").bind(id).run();
}

// Member rows are keyed by place and not by account, which keeps the order of g.members without a
// further column. The price is that a change of place counts as a change of the row.
bool Store::writeGuild(const Guild& g) {
    // As an account's rows: only the guild's row and the member rows that differ from the
    // stored ones are written (a donation changes the guild's exp and one member's points).
    if (!Stmt(*this,
              "INSERT INTO guilds (id, name, flag, emblem, notice, exp, dungeon_index, dungeon_level, dungeon_hp, "
              "war_point, war_rival, war_rival_war) VALUES (?,?,?,?,?,?,?,?,?,?,?,?) ON CONFLICT(id) DO UPDATE SET "
              "name=excluded.name, flag=excluded.flag, emblem=excluded.emblem, notice=excluded.notice, "
              "exp=excluded.exp, dungeon_index=excluded.dungeon_index, dungeon_level=excluded.dungeon_level, "
              "dungeon_hp=excluded.dungeon_hp, war_point=excluded.war_point, war_rival=excluded.war_rival, "
              "war_rival_war=excluded.war_rival_war WHERE (name, flag, emblem, notice, exp, dungeon_index, "
              "dungeon_level, dungeon_hp, war_point, war_rival, war_rival_war) IS NOT (excluded.name, excluded.flag, "
              "excluded.emblem, excluded.notice, excluded.exp, excluded.dungeon_index, excluded.dungeon_level, "
              "excluded.dungeon_hp, excluded.war_point, excluded.war_rival, excluded.war_rival_war)")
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
    // account, type, point, war_point, boss_damage, dungeon_damage, gain_id by pos
    using Row = std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::string, std::string, std::string>;
    std::map<std::int64_t, Row> stored;
    {
        Stmt q(*this,
               "SELECT pos, account, type, point, war_point, boss_damage, dungeon_damage, gain_id FROM guild_members "
               "WHERE guild=?");
        q.bind(g.id);
        while (q.row())
            stored.emplace(q.i64(0), Row{q.i64(1), q.i64(2), q.i64(3), q.i64(4), q.text(5), q.text(6), q.text(7)});
        if (!q.ok()) return false;
    }
    Stmt member(*this,
                "INSERT OR REPLACE INTO guild_members (guild, pos, account, type, point, war_point, boss_damage, "
                "dungeon_damage, gain_id) VALUES (?,?,?,?,?,?,?,?,?)");
    std::int64_t pos = 0;
    for (const GuildMember& m : g.members) {
        const Row row{i64(m.account), m.type, m.point, m.warPoint, m.bossDamage, m.dungeonDamage, m.gainId};
        auto it = stored.find(pos);
        const bool same = it != stored.end() && it->second == row;
        if (it != stored.end()) stored.erase(it);
        if (!same && !member.bind(g.id)
                           .bind(pos)
                           .bind(std::get<0>(row))
                           .bind(std::get<1>(row))
                           .bind(std::get<2>(row))
                           .bind(std::get<3>(row))
                           .bind(std::get<4>(row))
                           .bind(std::get<5>(row))
                           .bind(std::get<6>(row))
                           .run())
            return false;
        ++pos;
    }
    // What is left in stored are the places past the end of the list. When the second of four
    // members leaves, places 1 and 2 are rewritten with those who moved up, and place 3 is deleted
    // here.
    Stmt gone(*this, "DELETE FROM guild_members WHERE guild=? AND pos=?");
    for (const auto& [at, row] : stored) {
        if (!gone.bind(g.id).bind(at).run()) return false;
    }
    return true;
}

// The keys must be the ones readMeta looks for. The schema's version lies under a key of its own,
// which only migrate writes and these rows leave alone.
bool Store::writeMeta(const State::Counters& c) {
    const std::pair<const char*, std::string> values[] = {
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

// The digest is the key, so writing a token again replaces its row, with its new expiry.
bool Store::writeToken(const std::string& digest, const Token& t) {
    return Stmt(*this, "INSERT OR REPLACE INTO tokens (digest, account, expires_at) VALUES (?,?,?)")
        .bind(digest)
        .bind(i64(t.account))
        .bind(i64(t.expiresAt))
        .run();
}

// Writes one batch inside commit's transaction, removals before additions: clearing a board
// deletes all its rows and would otherwise take along the scores the same batch sets. Each write
// is guarded by ok, so after a failure nothing more is written and the caller rolls back.
bool Store::apply(const StoreChanges& c) {
    bool ok = true;
    for (std::uint64_t id : c.erased) ok = ok && eraseAccountRows(id);
    for (const std::string& board : c.clearedBoards)
        ok = ok && Stmt(*this, "DELETE FROM rankings WHERE board=?").bind(board).run();
    for (const AccountRows& rows : c.accounts) ok = ok && writeAccount(rows);
    // Updated in place: the row keeps its id, so only its leaf is written, never the index.
    Stmt save(*this,
              "INSERT INTO saves (account, name, doc) VALUES (?,?,?) "
              "ON CONFLICT(account, name) DO UPDATE SET doc=excluded.doc");
    // Documents that come on their own, apart from their account's rows, so changing one leaves
    // the account's others unwritten.
    for (const auto& [account, name, doc] : c.saves) ok = ok && save.bind(i64(account)).bind(name).bind(doc.text()).run();
    for (int id : c.erasedGuilds) ok = ok && eraseGuildRows(id);
    for (const Guild& g : c.guilds) ok = ok && writeGuild(g);
    // Covers both the counters, written only when they changed, and the new chat reports.
    if (c.meta) {
        if (c.countersChanged) ok = ok && writeMeta(c.counters);
        Stmt put(*this, "INSERT OR REPLACE INTO chat_reports (seq, report) VALUES (?,?)");
        // The reports take the places from chatFrom on: with 5 given, two new ones become rows 5
        // and 6.
        std::int64_t seq = c.chatFrom;
        for (const std::string& report : c.newChat) ok = ok && put.bind(seq++).bind(report).run();
    }
    Stmt order(*this, "INSERT OR REPLACE INTO receipts (order_id, account) VALUES (?,?)");
    for (const auto& [id, account] : c.newOrders) ok = ok && order.bind(id).bind(i64(account)).run();
    for (const auto& [digest, token] : c.tokens) ok = ok && writeToken(digest, token);
    // After the written ones, so a token that is in both lists ends up deleted.
    for (const std::string& digest : c.droppedTokens)
        ok = ok && Stmt(*this, "DELETE FROM tokens WHERE digest=?").bind(digest).run();
    // 0 asks for no sweep. Otherwise tokens whose expiry lies at or before the given second go.
    if (c.expiredBefore)
        ok = ok && Stmt(*this, "DELETE FROM tokens WHERE expires_at<=?").bind(i64(c.expiredBefore)).run();
    return ok;
}

// Puts all the batches into one transaction, so they reach the database together or not at all.
// When none of them has anything to write, it returns true without a transaction and without
// looking at the file.
bool Store::commit(const std::vector<const StoreChanges*>& changes, std::string* error) {
    bool any = false;
    for (const StoreChanges* c : changes) any = any || !c->empty();
    if (!any) return true;
    std::string why;
    if (!fileInPlace(error)) return false;
    // Prepared once, as the rows' statements are: parsing them again was a good part of a
    // small commit's time.
    if (!Stmt(*this, "BEGIN IMMEDIATE").run()) {
        if (error) *error = sqlite3_errmsg(m_db);
        return false;
    }
    bool ok = true;
    for (const StoreChanges* c : changes) ok = ok && apply(*c);
    // COMMIT can fail too, for example on a full disk, and is then rolled back like a failed row.
    if (ok && !Stmt(*this, "COMMIT").run()) ok = false;
    // Read before the rollback, which would put its own outcome in place of the message.
    if (!ok) why = sqlite3_errmsg(m_db);
    if (!ok) {
        exec("ROLLBACK", nullptr);
        if (error) *error = why;
        return false;
    }
    return true;
}

// Copies out of the state what writeAccount needs for one account. onlyScores limits the scores to
// the listed (board, account) pairs; null takes the account's score on each board in state and
// sets wholeScores, so they replace the stored ones. withSaves is not set here: that is left to
// the caller.
AccountRows accountRows(const State& state, const Account& a,
                        const std::set<std::pair<std::string, std::uint64_t>>* onlyScores) {
    AccountRows r;
    // Copied without its game log: its entries go as text.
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
    r.account.saves = a.saves;  // shared texts: no copy of the documents
    r.account.mails = a.mails;
    r.account.decks = a.decks;
    r.account.guildId = a.guildId;
    r.account.guildLeftAt = a.guildLeftAt;
    r.account.guildChanged = a.guildChanged;
    for (const Json::Value& entry : a.gameLog) r.newLog.push_back(writeCompact(entry));
    r.wholeScores = !onlyScores;
    if (onlyScores) {
        for (const auto& [board, account] : *onlyScores) {
            if (account != a.id) continue;
            auto b = state.rankings.find(board);
            // The empty iterator only gives the variable a value when the board is not held. The
            // test below looks at b first and so never compares it.
            auto it = b == state.rankings.end() ? decltype(b->second.end()){} : b->second.find(a.id);
            // A listed pair whose board or score is no longer in the state is left out.
            if (b != state.rankings.end() && it != b->second.end()) r.scores.emplace_back(board, it->second);
        }
    } else {
        for (const auto& [board, scores] : state.rankings) {
            auto it = scores.find(a.id);
            if (it != scores.end()) r.scores.emplace_back(board, it->second);
        }
    }
    // Taken along whatever the scores are; writeAccount uses it only beside a world boss score.
    if (auto it = state.worldBossFights.find(a.id); it != state.worldBossFights.end()) r.worldBossFight = it->second;
    return r;
}

// Makes the store equal to state in one transaction; importJson fills its new database this way.
// Tables are emptied and filled again with three exceptions: meta keeps its version, and saves and
// game_log keep their rows at first, because the state may not hold all of them.
bool Store::writeAll(const State& state, std::string* error) {
    std::string why;
    if (!exec("BEGIN IMMEDIATE", &why)) {
        if (error) *error = why;
        return false;
    }
    bool ok = exec(
        "DELETE FROM meta WHERE key<>'version'; DELETE FROM accounts; DELETE FROM assets; DELETE "
        "FROM mails; "
        "DELETE FROM decks; DELETE FROM guilds; DELETE FROM guild_members; "
        "DELETE FROM rankings; DELETE FROM chat_reports; DELETE FROM receipts; DELETE FROM tokens;",
        &why);
    // The game log is only in the store: the state's entries are appended to it. Documents not
    // read yet are kept as stored. Both go with the accounts the state no longer holds.
    for (const auto& [id, a] : state.accounts) {
        AccountRows rows = accountRows(state, a);
        // An account whose documents were not read has an empty saves map. Writing that would
        // delete the stored documents, so they are left out then.
        rows.withSaves = a.savesLoaded;
        ok = ok && writeAccount(rows);
    }
    // Has to follow the loop above: the accounts table was emptied, and only now holds the ids
    // whose rows are to stay.
    ok = ok && exec("DELETE FROM game_log WHERE account NOT IN (SELECT id FROM accounts);"
                    "DELETE FROM saves WHERE account NOT IN (SELECT id FROM accounts);",
                    &why);
    // Scores of ids the state holds no account for too (a board may name one).
    Stmt rank(*this, "INSERT OR REPLACE INTO rankings (board, account, score, fight) VALUES (?,?,?,?)");
    // The accounts' own scores were written above already; OR REPLACE sets them once more to the
    // same values and adds the rows of ids without an account.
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
    // Numbered from 0 again, as the table was emptied.
    for (Json::ArrayIndex i = 0; i < state.chatReports.size(); ++i)
        ok = ok && put.bind(static_cast<std::int64_t>(i)).bind(writeCompact(state.chatReports[i])).run();
    Stmt order(*this, "INSERT INTO receipts (order_id, account) VALUES (?,?)");
    for (const auto& [id, account] : state.verifiedOrders) ok = ok && order.bind(id).bind(i64(account)).run();
    for (const auto& [digest, token] : state.tokens) ok = ok && writeToken(digest, token);
    // exec fills why itself, but a failed Stmt does not, so its message is fetched here, before
    // the rollback replaces it.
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
