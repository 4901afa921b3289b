#pragma once
#include <json/json.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

// Everything the game server remembers: accounts with their asset counters, save documents,
// mails and game log, ranking boards, guilds and the world boss. GameApi owns one State and
// guards it with its own lock; nothing here is thread-safe on its own.
//
// Account and mail ids count up from 1 and stay within 31 bits, as clients read them as
// 32-bit ints (a state of older ids is renumbered on its import). Access tokens are kept by their SHA-256
// digest, in memory and in the store; the token itself is never written down.
namespace gameserver {

// The server's clock in seconds since 1970: the system time plus an offset tests can set, or
// a second held until the next set (an unpaced client's game clock, which the server then
// follows instead of the wall's; advance moves a held clock on).
// latest() is the latest time the clock has told since it was last set or held: expiry is
// judged by it, so a clock that steps back (the system's, or advance() by less than zero)
// revives nothing.
class ServerClock {
public:
    std::uint64_t now() const;
    std::uint64_t latest() const;
    void set(std::uint64_t secondsSince1970);
    void hold(std::uint64_t secondsSince1970);
    void advance(std::int64_t seconds);

private:
    std::atomic<std::int64_t> m_offset{0};
    std::atomic<std::int64_t> m_held{-1};  // -1: running
    mutable std::atomic<std::uint64_t> m_latest{0};
};

struct Mail {
    std::uint64_t id = 0;
    int status = 0;  // 0 unread, 1 read, 2 rewards taken
    int textType = 1;
    Json::Value title{Json::objectValue};
    Json::Value desc{Json::objectValue};
    bool permanent = false;
    Json::Value reward{Json::arrayValue};  // [{"index", "value"}]
    std::uint64_t postDate = 0;
    // The claim that took the rewards (the client's "claim_id"; empty for none): its retry is
    // answered with what it paid.
    std::string claimId;
};

// A save document, kept as the compact JSON text it is stored and sent as: a document's tree
// takes ten times its text (a 2 kB document of numbers about 25 kB), and every reply and
// commit would write the tree back to text anyway. The text is shared between copies and
// never changed in place; assigning a tree replaces it. Reading it as a tree parses a copy.
class SaveDoc {
public:
    SaveDoc() = default;
    explicit SaveDoc(const Json::Value& doc);
    // Text already known to be compact JSON within the nesting limit.
    static SaveDoc fromText(std::string compact);
    SaveDoc& operator=(const Json::Value& doc) { return *this = SaveDoc(doc); }

    // "null" for a document never given.
    const std::string& text() const;
    Json::Value tree() const;
    operator Json::Value() const { return tree(); }
    template <class K>
    Json::Value operator[](const K& key) const {
        Json::Value t = tree();
        return t[key];
    }
    friend bool operator==(const SaveDoc& a, const SaveDoc& b) { return a.text() == b.text(); }
    friend bool operator==(const SaveDoc& a, const Json::Value& b) { return a.tree() == b; }
    friend std::ostream& operator<<(std::ostream& out, const SaveDoc& d) { return out << d.text(); }

private:
    std::shared_ptr<const std::string> m_text;
};

// A mail as the state file keeps it and the replies carry it (the same fields).
Json::Value mailToJson(const Mail& m);
bool mailFromJson(const Json::Value& v, Mail* m);

struct Account {
    std::uint64_t id = 0;
    std::string playerId;
    int channel = 0;
    std::string nickname;
    std::string loginType = "none";
    int type = 0;  // 1 deletion requested, 10 blocked, else normal
    std::uint64_t deleteRequestTime = 0;
    std::uint64_t createdAt = 0;
    std::uint64_t lastLogin = 0;
    bool adFree = false;
    std::map<int, std::int64_t> assets;
    // Its save documents. Read from the store when first asked for, and dropped again when
    // memory runs past its budget: false until they are read (saves is empty then).
    std::map<std::string, SaveDoc> saves;
    bool savesLoaded = true;
    std::vector<Mail> mails;
    std::map<std::string, std::string> decks;  // deck key ("herowar_deck") -> profile text
    // The game log's entries held in memory: with a store, only those not yet handed to it (the
    // store keeps the log and drops its oldest entries past the caps); without one, all of it.
    Json::Value gameLog{Json::arrayValue};
    int guildId = 0;
    std::uint64_t guildLeftAt = 0;
    bool guildChanged = false;  // told by the next ping
    std::size_t logBytes = 0;  // of gameLog's entries, compact
};

struct GuildMember {
    std::uint64_t account = 0;
    int type = 0;  // 1 master, 0 member
    int point = 0;
    int warPoint = 0;
    std::string bossDamage = "0";
    std::string dungeonDamage = "0";
    // The last exp gain that named itself (the client's "gain_id"; empty for none): its retry
    // is answered with the guild's exp as it stands, not counted again.
    std::string gainId{};
};

struct Guild {
    int id = 0;
    std::string name;
    int flag = 0;
    int emblem = 0;
    std::string notice;
    std::int64_t exp = 0;
    std::vector<GuildMember> members;
    int dungeonIndex = 0;
    int dungeonLevel = 1;
    std::string dungeonHp = "1000000";
    int warPoint = 0;
    // The rival matched in war warRivalWar; kept for that war so the picks hold.
    int warRivalId = 0;
    std::uint64_t warRivalWar = 0;

    GuildMember* member(std::uint64_t account);
};

struct Token {
    std::uint64_t account = 0;
    std::uint64_t expiresAt = 0;
};

struct State {
    // The server-wide values, as the store's meta rows hold them.
    struct Counters {
        std::uint64_t nextAccountId = 1, nextMailId = 1, guildWarId = 1;
        int nextGuildId = 1, worldBossId = 1;
        std::string worldBossDamage = "0";
        bool operator==(const Counters&) const = default;
    };
    Counters counters() const {
        return Counters{nextAccountId, nextMailId, guildWarId, nextGuildId, worldBossId, worldBossDamage};
    }

    std::uint64_t nextAccountId = 1;
    std::uint64_t nextMailId = 1;
    int nextGuildId = 1;
    std::map<std::uint64_t, Account> accounts;
    std::map<std::string, std::map<std::uint64_t, std::uint64_t>> rankings;  // board -> account -> score
    // With a store, the guilds read or made (its cache); without one, every guild.
    std::map<int, Guild> guilds;
    int worldBossId = 1;
    std::string worldBossDamage = "0";
    // Each account's last world-boss damage report by the fight id it named: its retry (the
    // reply was lost, or the game sends a report it still owes after a restart) is answered
    // without adding the damage again. Stored with the account's "worldboss" board row, so it
    // holds across a server restart; the board's clearing at a new boss drops them.
    std::map<std::uint64_t, std::string> worldBossFights;
    std::uint64_t guildWarId = 1;
    // With a store, only the reports not yet handed to it (the store alone keeps the others);
    // without one, all of them.
    Json::Value chatReports{Json::arrayValue};
    // Order ids of the store receipts already verified -> the account they went to; a receipt
    // is delivered once. With a store, only those read or not yet committed (the store is
    // asked for the others).
    std::map<std::string, std::uint64_t> verifiedOrders;
    std::map<std::string, Token> tokens;  // SHA-256 of the token text -> whose, until when

    // What the request in hand changed, for the store (GameApi gathers it after each request
    // and clears it): account() and guild() mark what they hand out; eraseAccount, a board's
    // clearing and a delivered receipt say so here.
    std::set<std::uint64_t> touched;
    std::set<int> touchedGuilds;
    std::set<std::uint64_t> erasedAccounts;
    std::set<std::string> clearedBoards;
    std::vector<std::string> newOrders;
    std::set<std::string> touchedTokens;  // issued or dropped
    std::set<std::pair<std::string, std::uint64_t>> touchedScores;  // (board, account) rows set
    std::uint64_t tokensExpiredBefore = 0;  // expired ones dropped (a sweep)
    void clearMarks();
    // What the store holds already: accounts below this id; chat reports before chatReports'
    // first, this many (the next one's place).
    std::uint64_t storedNextAccountId = 1;
    std::size_t storedChat = 0;
    Counters storedCounters{0, 0, 0, 0, 0, ""};

    // An account not held in accounts is asked of fetchAccount (when set), which may read it
    // into accounts: accounts then holds only the ones read (the store's cache). Guilds the
    // same, of fetchGuild.
    Account* account(std::uint64_t id);
    Guild* guild(int id);
    std::function<Account*(std::uint64_t)> fetchAccount;
    std::function<Guild*(int)> fetchGuild;
    // The same for reading only: nothing is marked.
    const Account* findAccount(std::uint64_t id) const;
    const Guild* findGuild(int id) const;

    // Gives accounts and mails ids from 1 up, in their present order, when any is past 31
    // bits; every record that names an account follows. true when it renumbered.
    bool narrowIds();

    // The persistent part (no tokens) as one document, and back. fromJson refuses a document
    // it cannot read whole and leaves the state untouched then.
    Json::Value toJson() const;
    bool fromJson(const Json::Value& doc, std::string* error);
};

// Writes text to path through a temporary file in the same folder, flushed and renamed over
// it, so a crash leaves the old file or the new one, never half of either.
// Sums that stop at the type's limits: counters add up what clients send.
template <class T>
T addClamped(T a, T b) {
    T out{};
    if (__builtin_add_overflow(a, b, &out))
        return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    return out;
}

// Arena opponents for a test account: count accounts on the "herowar" board, each with a
// nickname ("Rival 1"...), a score (first score, then 100 less each), a deck profile under
// "herowar_deck" and a battle snapshot "player_data". Returns their ids in board order.
std::vector<std::uint64_t> addArenaOpponents(State& state, int count, std::uint64_t firstScore = 1000);

bool writeFileAtomically(const std::string& path, const std::string& text, std::string* error);
bool readWholeFile(const std::string& path, std::string* out);

}  // namespace gameserver
