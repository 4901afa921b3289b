#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameState.h"

// Store: the game server's state in one SQLite database (WAL mode), a table per kind of
// record: accounts, save documents, asset counters, mails (claimed ones kept, with their
// status and rewards), decks, game log, guilds and their members, rankings (the arena's
// "herowar" and the tower's "infinity_tower" boards among them), chat reports, receipts
// (the delivered store orders) and one row per server-wide value (meta). Access tokens are
// not stored: a restarted server asks every client to log in again.
//
// GameApi keeps the whole state in memory as well and, after each request, hands commit()
// what that request touched; commit() writes just those records in one transaction, so a
// write costs what the records cost, whatever the number of accounts. A failed commit
// leaves the database as it was (the caller then reloads its memory from it).
//
// Every document the store gives back is parsed with the request bodies' nesting limit; a
// document is stored on its own row, so it is never deeper than the request that carried it.
//
// Threads: one connection; the caller serialises the calls (GameApi's lock).
namespace gameserver {

// What one request changed, as GameApi gathers it.
struct StoreChanges {
    std::set<std::uint64_t> accounts;  // written whole (rows of every table of the account)
    std::set<std::uint64_t> erased;    // removed with every row that names them
    std::set<int> guilds;              // written whole, or removed when no longer in the state
    std::set<std::string> clearedBoards;
    bool meta = false;                 // the server-wide values and the new chat reports
    std::vector<std::string> newOrders;
    bool empty() const {
        return accounts.empty() && erased.empty() && guilds.empty() && clearedBoards.empty() && !meta &&
               newOrders.empty();
    }
};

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
    // The whole state (tokens left as they are in out).
    bool load(State* out, std::string* error);
    bool commit(const State& state, const StoreChanges& changes, std::string* error);
    // Every record, replacing what the database held (the import, and the tests' edits).
    bool writeAll(const State& state, std::string* error);
    // Moves the write-ahead log into the database file (at a clean stop).
    void checkpoint();
    // For tests: every later commit fails, as on a full or read-only disk.
    void setReadOnly(bool on);
    std::uint64_t committedNextAccountId() const { return m_committedNextAccount; }
    int committedNextGuildId() const { return m_committedNextGuild; }

    static constexpr const char* kImportedSuffix = ".imported";

private:
    bool exec(const char* sql, std::string* error);
    bool writeAccount(const State& state, const Account& a);
    bool eraseAccountRows(std::uint64_t id);
    bool writeGuild(const Guild& g);
    bool eraseGuildRows(int id);
    bool writeMeta(const State& state);
    bool writeChat(const State& state);
    bool importJson(const std::string& path, const std::string& text, std::string* error);
    void remember(const State& state);

    sqlite3* m_db = nullptr;
    std::string m_path;
    // What the database holds of the counters that tell new records from old.
    std::uint64_t m_committedNextAccount = 1;
    int m_committedNextGuild = 1;
    std::size_t m_committedChat = 0;
    std::string m_lastError;
};

}  // namespace gameserver
