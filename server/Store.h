#pragma once
#include <sqlite3.h>
#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "GameState.h"

// Store: the game server's state in one SQLite database (WAL mode), a table per kind of
// record: accounts, access tokens (by their SHA-256 digest, never the token itself), save
// documents, asset counters, mails (claimed ones kept, with their status and rewards), decks,
// game log, guilds and their members, rankings (the arena's "herowar" and the tower's
// "infinity_tower" boards among them), chat reports, receipts (the delivered store orders) and
// one row per server-wide value (meta). A restarted server knows every token it issued, so a
// session stays valid until its token expires.
//
// The game log is kept here alone: it is appended to and trimmed in SQL, never read back
// into memory; so are the chat reports, which are only ever added. A start reads only the
// server-wide values and the next chat report's place (load); GameApi reads accounts,
// tokens, boards, save documents, guilds and receipts when a request first needs them
// (readAccount, readToken, readBoard, readSaves, readGuild, readReceipt, on a read-only
// connection, so as committed) and holds them as caches. What needs every guild (a list,
// a search, a ranking) reads them in one pass (eachGuild) and holds none of them. After each request it hands commit()
// a copy of what that request touched (StoreChanges); commit() writes just those records in
// one transaction, so a write costs what the records cost, whatever the number of accounts.
// A failed commit leaves the database as it was (the caller then reads back, with reload(),
// the records it had changed in memory).
//
// Every document the store gives back is parsed with the request bodies' nesting limit; a
// document is stored on its own row, so it is never deeper than the request that carried it.
//
// The write-ahead log is folded into the database by a thread of the store's own, on a
// connection of its own that reads the file before each checkpoint (a connection that has
// never read it does not know the log and copies nothing): after a commit that left the log
// past checkpointPages, a passive checkpoint runs there while commits go on (a checkpoint
// syncs the disk, and writers need not wait for that); its outcome is logged. A commit that
// finds the log past twice that waits for a checkpoint to finish. Once a checkpoint has
// copied every frame, the next commit starts the log over and cuts it back to that size
// (journal_size_limit), so it stays bounded under sustained writes. At a stop a truncating
// checkpoint on the writer's connection empties it.
//
// Schema: the meta row "version" says which numbered migrations a file has had; opening runs
// the ones it lacks (each in its own transaction) and refuses a file of a later version.
//
// Threads: one connection for reads and writes, used by one thread at a time (GameApi hands
// it on in the order the changes were made; see GameApi.h); the record readers (readSaves,
// readAccount, ...) share a read-only connection of their own, under its own lock, so
// requests read records while a commit runs.
namespace gameserver {

// A guild as its lists show it: its row, its members counted and (when asked) their boss
// damage summed.
struct GuildListing {
    int id = 0;
    std::string name;
    int flag = 0, emblem = 0, warPoint = 0;
    std::int64_t exp = 0;
    std::size_t members = 0;
    std::string bossDamage = "0";
};

// An account's rows as one request left them, copied so they can be written while other
// requests go on.
struct AccountRows {
    Account account;                    // its game log left out: newLog holds it
    std::vector<std::string> newLog;    // the entries to append to the stored log, compact
    std::vector<std::pair<std::string, std::uint64_t>> scores;  // board -> the account's score
    std::string worldBossFight;  // its last world-boss fight id, kept on its "worldboss" row
    // Its save documents written too (a new account's; otherwise only uploads change them,
    // and those write just their own rows).
    bool withSaves = true;
    // scores holds every board row of the account (rewritten whole), or only the rows set.
    bool wholeScores = true;
};

// What one request changed, as GameApi gathers it.
struct StoreChanges {
    std::vector<AccountRows> accounts;  // written whole (every table's rows; saves as withSaves says)
    // Save documents alone (a save upload changes nothing else of its account).
    std::vector<std::tuple<std::uint64_t, std::string, SaveDoc>> saves;
    std::set<std::uint64_t> erased;     // removed with every row that names them
    std::vector<Guild> guilds;          // written whole
    std::set<int> erasedGuilds;
    std::set<std::string> clearedBoards;
    bool meta = false;                  // the server-wide values and the new chat reports
    State::Counters counters;
    bool countersChanged = true;
    std::int64_t chatFrom = 0;
    std::vector<std::string> newChat;
    std::vector<std::pair<std::string, std::uint64_t>> newOrders;
    std::vector<std::pair<std::string, Token>> tokens;  // digest -> issued
    std::vector<std::string> droppedTokens;
    std::uint64_t expiredBefore = 0;    // tokens expired at this time are removed
    // The game-log batches taken (account, compact text): not written, forgotten when undone.
    std::vector<std::pair<std::uint64_t, std::string>> logBatches;
    bool empty() const {
        return accounts.empty() && saves.empty() && erased.empty() && guilds.empty() && erasedGuilds.empty() && clearedBoards.empty() &&
               !meta && newOrders.empty() && tokens.empty() && droppedTokens.empty() && expiredBefore == 0;
    }
};

// An account's rows copied out of the state, with the game-log entries it holds in memory.
// With onlyScores, just the board rows it names for the account (not wholeScores).
AccountRows accountRows(const State& state, const Account& a,
                        const std::set<std::pair<std::string, std::uint64_t>>* onlyScores = nullptr);

struct StoreOptions {
    // An existing file that is empty or not a database is moved aside (to path +
    // ".unusable-" + the time) and a new database made; without it such a file is refused.
    bool newState = false;
    // The log's size (in pages) past which a commit is followed by a checkpoint.
    int checkpointPages = 4000;
    // The game log an account keeps: its newest entries, at most this many and within these
    // bytes (the newest entry is kept whatever its size); older ones are deleted as new ones come.
    std::size_t gameLogEntries = 1000;
    std::size_t gameLogBytes = 256u << 10;
    std::function<void(const std::string&)> log;
};

class Store {
public:
    explicit Store(StoreOptions options = {}) : m_options(std::move(options)) {}
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens the database at path, making it (and its tables) when missing. A file there in
    // the JSON form of the state is imported once: the database takes its place and the
    // original is kept beside it as path + ".imported". An empty file, or one that is neither,
    // is refused (see StoreOptions::newState). The import's own temporary files left by an
    // earlier run (path + ".importing" and its journals) are removed; nothing else is. False
    // with a reason; a file it cannot read is left as it is.
    bool open(const std::string& path, std::string* error);
    bool isOpen() const { return m_db != nullptr; }
    // The server-wide values and the next chat report's place (State::storedChat): accounts,
    // tokens, save documents, boards, guilds and receipts are read when they are asked for
    // (readAccount, readToken, readSaves, readBoard, readGuild, readReceipt), the game log and
    // the chat reports never.
    bool load(State* out, std::string* error);
    // One account's save documents as committed, from any thread (on a read-only connection of
    // its own, opened on first use): false with the reason when they cannot be read or one is
    // not a document within the nesting limit.
    bool readSaves(std::uint64_t account, std::map<std::string, SaveDoc>* out, std::string* error);
    // One board's rows as committed (account -> score) and the fight ids they keep (the world
    // boss's board), on the reader's connection as readSaves.
    bool readBoard(const std::string& board, std::map<std::uint64_t, std::uint64_t>* scores,
                   std::map<std::uint64_t, std::string>* fights, std::string* error);
    // The boards with rows, as committed.
    bool boardNames(std::vector<std::string>* out, std::string* error);
    // One account with its counters, mails and decks as committed, into into (replacing what
    // it held of it; nothing when the file has no such account), on the reader's connection.
    bool readAccount(std::uint64_t id, State* into, std::string* error);
    // The token of a digest as committed; found says whether there is one.
    bool readToken(const std::string& digest, Token* out, bool* found, std::string* error);
    // One guild with its members as committed, into into (replacing what it held of it;
    // nothing when the file has no such guild), on the reader's connection.
    bool readGuild(int id, State* into, std::string* error);
    // Ids of the guilds of a name, as committed.
    bool guildsNamed(const std::string& name, std::vector<int>* out, std::string* error);
    // Every guild as committed, in the order of their ids, each handed to f (which must not
    // use the store) until it returns false; with withBossDamage, their members' boss damage
    // summed. Nothing is held.
    bool eachGuild(bool withBossDamage, const std::function<bool(const GuildListing&)>& f, std::string* error);
    // The account a receipt's order went to, as committed; found says whether it is there.
    bool readReceipt(const std::string& order, std::uint64_t* account, bool* found, std::string* error);
    // Every guild, chat report and receipt into into, but the guilds it holds already (the
    // reports it holds, not yet handed over, follow the stored ones; storedChat becomes 0).
    bool readEveryShared(State* into, std::string* error);
    // Ids of the accounts of a player id; of those with a deck under key; whether any player
    // id starts with prefix. All as committed, on the reader's connection.
    bool accountsOfPlayer(const std::string& playerId, std::vector<std::uint64_t>* out, std::string* error);
    bool accountsWithDeck(const std::string& key, std::vector<std::uint64_t>* out, std::string* error);
    bool anyPlayerIdStartingWith(const std::string& prefix, bool* any, std::string* error);
    // The whole state, every record read (a stopped server's file, for its tools and tests).
    bool loadWhole(State* out, std::string* error);
    // Every account and token into into, but those it holds already (withState's whole state).
    bool readEveryAccount(State* into, std::string* error);
    // Rows read from the file so far, on either connection (a start's reads among them).
    std::uint64_t rowsRead() const { return m_rowsRead.load(); }
    // What a failed commit left in memory that the store does not hold: read back record by
    // record (nothing else is read).
    struct Reload {
        std::set<std::uint64_t> accounts;  // every row of each (gone from the store: gone here)
        std::set<int> guilds;
        std::set<std::string> boards;  // let go from memory, read again when asked for
        std::set<std::string> tokens;  // by digest
        std::set<std::string> orders;  // receipts taken: dropped
    };
    // s's records named in what as the store holds them, its counters and the next chat
    // report's place too.
    bool reload(State& s, const Reload& what, std::string* error);
    // The changes of one or more requests, in their order, in one transaction.
    bool commit(const std::vector<const StoreChanges*>& changes, std::string* error);
    // Every record, replacing what the database held (the import, and the tests' edits).
    bool writeAll(const State& state, std::string* error);
    // After a commit: a passive checkpoint asked for when the log has grown past
    // checkpointPages (waited for past twice that).
    void checkpointIfDue();
    // Moves the whole write-ahead log into the database file and empties it (at a clean
    // stop); false with the reason when SQLite could not.
    bool checkpoint(std::string* error);
    // Frames in the write-ahead log after the last commit (the wal hook's count).
    int logPages() const { return m_walPages.load(); }
    // For tests: every later commit fails, as on a full or read-only disk.
    void setReadOnly(bool on);

    static constexpr const char* kImportedSuffix = ".imported";
    static constexpr const char* kUnusableSuffix = ".unusable-";
    // The schema's version: the number of the last migration (Store.cpp, kMigrations).
    static const int kSchemaVersion;

private:
    class Stmt;
    class ReaderStmt;
    void close();
    bool exec(const char* sql, std::string* error);
    bool writeAccount(const AccountRows& rows);
    // Appends entries to the account's stored log and drops what the caps no longer keep.
    bool appendGameLog(std::uint64_t account, const std::vector<std::string>& entries);
    // An account's rows of each table, only those that differ from the stored ones written.
    // writeKeyed: rows by key of one account (select: key, value; put: account, key, value;
    // drop: account, key).
    template <class Key, class Value, class Rows>
    bool writeKeyed(std::uint64_t account, const Rows& rows, const char* select, const char* put, const char* drop);
    bool writeAssets(const Account& a);
    bool writeMails(const Account& a);
    bool writeDecks(const Account& a);
    bool eraseAccountRows(std::uint64_t id);
    bool writeGuild(const Guild& g);
    bool eraseGuildRows(int id);
    bool writeMeta(const State::Counters& c);
    bool writeToken(const std::string& digest, const Token& t);
    bool apply(const StoreChanges& c);
    bool importJson(const std::string& path, std::string text, std::string* error);

    bool openDatabase(const std::string& path, std::string* error);
    struct Reading {
        sqlite3* db;
        const std::string& path;
        std::string* error;
        std::size_t orphans = 0;
        bool fail(const std::string& what);
    };
    bool readMeta(State& s);
    // Fed by a statement of either connection (Stmt, ReaderStmt).
    template <class Q>
    bool readAccounts(Q& q, State& s, Reading& r);
    template <class Q>
    bool readAssets(Q& q, State& s, Reading& r);
    template <class Q>
    bool readMails(Q& q, State& s, Reading& r);
    template <class Q>
    bool readDecks(Q& q, State& s, Reading& r);
    template <class Q>
    bool readGuilds(Q& q, State& s, Reading& r);
    // Into the guilds s holds (a row of another guild is counted as an orphan).
    template <class Q>
    bool readMembers(Q& q, State& s, Reading& r);
    // An account's rows of the boards s holds (no other board is read).
    bool readHeldRankings(Stmt& q, State& s, Reading& r);
    template <class Q>
    bool readTokens(Q& q, State& s, Reading& r);
    // The first column of sql's rows (at most limit), its texts bound from args.
    bool readIds(const char* sql, const std::vector<std::string>& args, std::vector<std::uint64_t>* out,
                 std::size_t limit, std::string* error);
    bool migrate(std::string* error);
    bool fileInPlace(std::string* error) const;
    void log(const std::string& line) const {
        if (m_options.log) m_options.log(line);
    }
    static int walGrew(void* store, sqlite3* db, const char* name, int pages);
    void checkpointLoop();
    void runCheckpoint();
    void stopCheckpointer();

    StoreOptions m_options;
    sqlite3* m_db = nullptr;
    std::atomic<int> m_walPages{0};
    std::pair<dev_t, ino_t> m_file{};                   // the file opened, to tell it is still the one at m_path
    std::map<const char*, sqlite3_stmt*> m_statements;  // by the text's address: literals only
    std::mutex m_readerMutex;                           // the reader and its statement
    sqlite3* m_reader = nullptr;
    std::map<const char*, sqlite3_stmt*> m_readerStatements;  // by the text's address, as m_statements
    std::atomic<std::uint64_t> m_rowsRead{0};
    // The checkpointer: its thread and connection, asked by checkpointIfDue.
    std::thread m_checkpointer;
    std::mutex m_checkpointMutex;
    std::condition_variable m_checkpointWake;
    bool m_checkpointWanted = false, m_checkpointRunning = false, m_checkpointStop = false;
    std::uint64_t m_checkpointsDone = 0;
    sqlite3* m_checkpointDb = nullptr;
    std::string m_path;
    std::string m_lastError;
};

}  // namespace gameserver
