#pragma once
#include <sqlite3.h>

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <set>
#include <string>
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
// GameApi keeps the whole state in memory as well and, after each request, hands commit()
// a copy of what that request touched (StoreChanges); commit() writes just those records in
// one transaction, so a write costs what the records cost, whatever the number of accounts.
// A failed commit leaves the database as it was (the caller then reloads its memory from it).
//
// Every document the store gives back is parsed with the request bodies' nesting limit; a
// document is stored on its own row, so it is never deeper than the request that carried it.
//
// The write-ahead log is folded into the database by a thread of the store's own, on a
// connection of its own, once it has grown past kCheckpointPages (about 40 MB): a checkpoint
// syncs the disk, which may take long on a busy machine, and no commit waits for it (commits
// made while it syncs are still slowed by the disk, so it runs seldom).
//
// Threads: one connection for reads and writes, used by one thread at a time (GameApi hands
// it on in the order the changes were made; see GameApi.h); the checkpointer's own.
namespace gameserver {

// An account's rows as one request left them, copied so they can be written while other
// requests go on.
struct AccountRows {
    Account account;                    // its game log left out: only newLog is written
    std::int64_t logFrom = 0;           // seq of newLog's first entry
    std::vector<std::string> newLog;    // the entries past those stored, compact
    std::vector<std::pair<std::string, std::uint64_t>> scores;  // board -> the account's score
    std::string worldBossFight;  // its last world-boss fight id, kept on its "worldboss" row
};

// What one request changed, as GameApi gathers it.
struct StoreChanges {
    std::vector<AccountRows> accounts;  // written whole (rows of every table of the account)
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
    bool empty() const {
        return accounts.empty() && saves.empty() && erased.empty() && guilds.empty() && erasedGuilds.empty() && clearedBoards.empty() &&
               !meta && newOrders.empty() && tokens.empty() && droppedTokens.empty() && expiredBefore == 0;
    }
};

// An account's rows copied out of the state (with only the game log's unstored tail, or all
// of it).
AccountRows accountRows(const State& state, const Account& a, bool wholeLog);

class Store {
public:
    Store() = default;
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens the database at path, making it (and its tables) when missing. A file there in
    // the JSON form of the state is imported once: the database takes its place and the
    // original is kept beside it as path + ".imported". Leftover temporary files of earlier
    // runs beside it are removed. False with a reason; a file it cannot read is left as it is.
    bool open(const std::string& path, std::string* error);
    bool isOpen() const { return m_db != nullptr; }
    // The whole state, tokens included.
    bool load(State* out, std::string* error);
    // The changes of one or more requests, in their order, in one transaction.
    bool commit(const std::vector<const StoreChanges*>& changes, std::string* error);
    // Every record, replacing what the database held (the import, and the tests' edits).
    bool writeAll(const State& state, std::string* error);
    // Moves the write-ahead log into the database file (at a clean stop).
    void checkpoint();
    // For tests: every later commit fails, as on a full or read-only disk.
    void setReadOnly(bool on);

    static constexpr const char* kImportedSuffix = ".imported";
    static constexpr int kCheckpointPages = 10000;

private:
    class Stmt;
    void close();
    bool exec(const char* sql, std::string* error);
    bool writeAccount(const AccountRows& rows, bool wholeLog);
    bool eraseAccountRows(std::uint64_t id);
    bool writeGuild(const Guild& g);
    bool eraseGuildRows(int id);
    bool writeMeta(const State::Counters& c);
    bool writeToken(const std::string& digest, const Token& t);
    bool apply(const StoreChanges& c);
    bool importJson(const std::string& path, const std::string& text, std::string* error);

    void startCheckpointer();
    void stopCheckpointer();
    static int walGrew(void* store, sqlite3* db, const char* name, int pages);

    sqlite3* m_db = nullptr;
    std::thread m_checkpointer;
    std::mutex m_checkpointMutex;
    std::condition_variable m_checkpointWake;
    bool m_checkpointDue = false;
    bool m_checkpointStop = false;
    std::map<const char*, sqlite3_stmt*> m_statements;  // by the text's address: literals only
    std::string m_path;
    std::string m_lastError;
};

}  // namespace gameserver
