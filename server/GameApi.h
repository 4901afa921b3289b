#pragma once
#include <json/json.h>
#include <pthread.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>  // std::shared_lock
#include <string>
#include <thread>
#include <vector>

#include "Api.h"
#include "GameState.h"
#include "Json.h"
#include "Store.h"

// GameApi: the game API's protocol, free of any transport. handle() takes one request and
// returns its status and envelope; it never throws and never answers anything but an
// envelope {"result": int, "data": ...}. Every path lies under "/api/"; each endpoint has one
// method (POST, or GET for the remote configuration).
//
// Checks, in this order: the path and method, the "X-API-KEY" header, and for every endpoint
// but the login, the remote configuration and the player-id check, a bearer token that is
// known and not expired (these from the headers alone: precheck(), which the transport runs
// once, before it reads a body, and whose word it hands to handle()); then the body's size
// (kMaxBodyBytes), its count of values
// (kMaxBodyValues) and its JSON. A failed check answers a non-zero result and changes nothing.
//
// State: with a statePath, the store (Store.h) is the state and memory holds caches of it:
// accounts, tokens and guilds read when a request first names them, boards when one first
// asks for them, save documents when an account's are first asked for, each dropped again past
// its budget (ApiConfig) once nothing of it is left to commit; a receipt's order looked up by
// its key; the game log and the chat reports in the store alone.
// Without one, the state lives in memory only. Each request's
// changes are committed whole (within one transaction, which may carry the changes of other
// requests made at the same time) before its reply. A failed commit answers the
// request's failure result (failureResult()), is logged with its reason, and leaves nothing
// of the request behind: the records it touched are read back from the store (nothing else).
//
// Threads: handle() may be called from many threads at once. A reader-writer lock guards the
// state in memory (writers first): the endpoints that only read (save download, mail list,
// ping, ...) share it, and so does the save upload, which changes only its own account's
// documents under that account's lock; every other change holds it alone while it runs. No
// lock is held while the store writes: each request's changes are queued, in the order they
// were made, before the lock is let go, and the request waits for them to be committed before
// it answers. Whoever finds changes queued and the store free writes all of them in one
// transaction (a group commit); each request is answered by the outcome of the commit that
// carried its changes. A failed commit fails every request whose changes were queued by then
// too (they may stand on the failed ones), and what they touched is read back. A request
// that changed nothing answers once the changes it may have read are committed (for the
// endpoints that read only the caller's account, that account's), and fails when a commit
// failed meanwhile: nobody is answered with data that is later undone.
// Logging: one line per request (method, path, result), at most requestLinesPerSecond a
// second (the rest counted in one line); never a header or a body, so keys and tokens stay
// out of the log.
namespace gameserver {

// A reader-writer lock that lets a waiting writer in before readers that come after it
// (glibc's default lets a stream of readers keep a writer out indefinitely).
class WriterFirstMutex {
public:
    WriterFirstMutex() {
        pthread_rwlockattr_t attr;
        pthread_rwlockattr_init(&attr);
        pthread_rwlockattr_setkind_np(&attr, PTHREAD_RWLOCK_PREFER_WRITER_NONRECURSIVE_NP);
        pthread_rwlock_init(&m_lock, &attr);
        pthread_rwlockattr_destroy(&attr);
    }
    ~WriterFirstMutex() { pthread_rwlock_destroy(&m_lock); }
    WriterFirstMutex(const WriterFirstMutex&) = delete;
    WriterFirstMutex& operator=(const WriterFirstMutex&) = delete;
    void lock() { pthread_rwlock_wrlock(&m_lock); }
    void unlock() { pthread_rwlock_unlock(&m_lock); }
    void lock_shared() { pthread_rwlock_rdlock(&m_lock); }
    void unlock_shared() { pthread_rwlock_unlock(&m_lock); }

private:
    pthread_rwlock_t m_lock;
};

struct ApiConfig {
    std::string apiKey;
    Json::Value remoteConfig{Json::objectValue};  // "data"."remote" of the login and remote-data replies
    Json::Value seedMails{Json::arrayValue};      // copied into every new account's mail box
    // Save documents by save name ({"skill": {...}, "gear": [...]}) a player's new account starts with.
    Json::Value seedSaves{Json::objectValue};
    // Asset counters by decimal asset id ({"300019": 3000}) a player's new account starts with.
    Json::Value seedAssets{Json::objectValue};
    // The seeded guild (by name) a player's new account starts as a member of; empty, or a guild
    // that is not there or is full: none.
    std::string seedGuild;
    std::uint64_t tokenLifetimeSeconds = 24 * 3600;
    int pingIntervalMs = 30000;
    std::string statePath;  // empty: the state lives in memory only
    // An existing state file that is empty or not a database is set aside and a new one
    // begun (the program's --new-state); otherwise it is refused.
    bool newState = false;
    // The write-ahead log's size (pages of 4 KiB) past which a commit is followed by a checkpoint.
    int checkpointPages = 4000;
    // What one account may hold; past a cap a request answers its failure result (the game
    // log drops its oldest entries instead, a batch larger than the whole log excepted).
    std::size_t maxSaveDocuments = 128;
    std::size_t maxSaveDocumentBytes = 1u << 20;
    std::size_t maxGameLogEntries = 1000;
    std::size_t maxGameLogBytes = 256u << 10;
    // Save documents held in memory once read or uploaded: past this many bytes, those of
    // every account with nothing left to commit are dropped (read again when asked for).
    std::size_t saveCacheBytes = 64u << 20;
    // Board rows held in memory once read: past this many read, every board with nothing left
    // to commit is dropped (read again when asked for). About 80 bytes a row.
    std::size_t boardCacheRows = 1u << 20;
    // Accounts held in memory once read (without their save documents): past this many, every
    // one with nothing left to commit is dropped, and the tokens held too.
    std::size_t accountCacheCount = 20000;
    // Guilds held in memory once read (with their members): past this many, every one with
    // nothing left to commit is dropped. Receipts are held only until they are committed.
    std::size_t guildCacheCount = 2000;
    // New accounts one address may make in a minute (0: no cap; the program sets one).
    int accountsPerAddressPerMinute = 0;
    // Lines of single requests written per second at most (the rest are counted).
    std::uint64_t requestLinesPerSecond = 50;
    // The shared world boss: the ids it rotates through, one every period (0: the first id
    // for good). A new boss starts with no damage and an empty board.
    std::vector<int> worldBossIds{1};
    std::uint64_t worldBossPeriodSeconds = 0;
    // The arena population (GameApiArena.cpp): {"league_bands": [lowest score of league 0, 1, ...],
    // "players": [{"nickname", "level", "job", "power", "score", "deck": face text or null,
    // "player_data": document}]}, seeded once into the "herowar" board.
    Json::Value arenaPopulation{Json::objectValue};
    // The real-money packages a verified purchase delivers, by market product id:
    // {"pkg_x": {"id": package id, "reward": [{"index": item, "value": amount}]}} (shopCatalogue).
    Json::Value shopPackages{Json::objectValue};
    // The key the store signs its receipts with (the store stand-in reads the same one);
    // empty: no receipt is accepted.
    std::string receiptKey;
};

// What precheck() let through: the endpoint's name and the digest of the token it judged
// (empty when it judged none). The transport hands it to handle(), which then does not check
// the same headers again.
// Asks the scheduler to give the calling thread turns of 100 us (sched_setattr's runtime for
// a normal thread, which needs no privilege; kernels without it leave the thread as it was):
// woken, it is let onto a processor sooner, and its work, far shorter than that, is seldom
// cut. The commit thread runs so, and so do the threads that serve requests, which wait for
// its commits: on a busy machine each wake-up would otherwise wait for a full turn.
void askForShortTurns();

struct Prechecked {
    std::string endpoint;
    std::string tokenDigest;
    // The body's bound on values (jsonValueBound), when the transport counted it for its budget.
    std::optional<std::size_t> bodyValues;
};

class GameApi {
public:
    explicit GameApi(ApiConfig config);
    ~GameApi();

    // peer: the client's address, for the cap on new accounts (empty: unknown, no cap).
    // checked: what precheck() said of this request's headers, when it was asked (nullptr:
    // handle() asks it).
    ApiResponse handle(const ApiRequest& request, const std::string& peer = std::string(),
                       const Prechecked* checked = nullptr);
    // The checks of a request's headers alone, made before its body is read: the path and
    // method, the API key and (where one is needed) a token known and not expired. The
    // refusal to answer, or nullopt to read the body; endpointName gets the endpoint's name,
    // tokenDigest the digest of the token it judged (when it judged one).
    std::optional<ApiResponse> precheck(const std::string& method, const std::string& path, const Headers& headers,
                                        std::string* endpointName = nullptr,
                                        std::string* tokenDigest = nullptr) const;

    ServerClock& clock() { return m_clock; }

    // The store at statePath: loadState opens it (a missing file is an empty state, a JSON
    // state of the old form is imported once; an unreadable file is refused and left as it
    // is) and reads it; handle() opens it on first use otherwise. saveState folds the
    // write-ahead log into the file (each request has committed already). Both do nothing
    // without a statePath.
    bool loadState(std::string* error);
    bool saveState(std::string* error);
    // For tests: every later commit fails (as on a full or read-only disk), or works again.
    void setStoreReadOnly(bool on);
    // For tests: called on the committing thread before each batch is written; false fails
    // that batch as a full disk would. Empty: none.
    void setCommitGate(std::function<bool()> gate);
    // Rows the store has read from its file so far (0 without one).
    std::uint64_t storeRowsRead() const;
    // For tests: true once n requests wait for their commit (or for those they read).
    bool waitForWaiters(std::size_t n, std::chrono::milliseconds timeout);

    // What a request answers when its changes could not be committed: the result its client
    // reports for a failed transfer of that request (-9999, or 1 for the nickname, asset,
    // save-data, account-deletion, chat-report and guild requests).
    static int failureResult(const std::string& endpoint);

    // Game-log batches that came again after their first copy was applied (a reply lost on
    // the way): not appended twice, counted here.
    int resentLogBatches() const {
        std::shared_lock<WriterFirstMutex> lock(m_mutex);
        return m_resentLogBatches;
    }

    void setRemoteConfig(const Json::Value& config);
    void setLogger(std::function<void(const std::string&)> logger);

    // Runs f on the state under the lock, for tests and the control route, with every account,
    // token, save document and board read; with a store, the whole state is written to it afterwards (f may have
    // changed anything), in its turn.
    template <class F>
    auto withState(F f) {
        Turn turn(*this);
        std::unique_lock<WriterFirstMutex> lock(m_mutex);
        openStoreOrLog();
        haveEveryAccount();
        haveEveryShared();
        for (auto& [id, a] : m_state.accounts) haveSaves(a);
        haveEveryBoard();
        struct WriteAfter {
            GameApi* api;
            ~WriteAfter() { api->writeWholeState(); }
        } writeAfter{this};
        return f(m_state);
    }

    // The guild seed: sample guilds with bot members (accounts of their own with a small
    // "player_data"), and the guild dungeons' HP rule ("dungeons": [{"hp", "hp_growth"}], HP at
    // level L = hp + hp x hp_growth / 10000 x (L - 1)). A guild whose name the state already
    // holds is left alone, so a state file keeps its guilds over restarts. Checked whole first:
    // a seed with a field of the wrong kind changes nothing.
    bool seedGuilds(const Json::Value& seed, std::string* error);
    // Sample rankers of the boards "infinity_tower" and "worldboss" ({"infinity_tower": [{"nickname", "score",
    // "level", "job", "power"}]}): a bot account each with its face document and "BASE"; a bot the state already
    // holds is left alone. Checked whole first.
    bool seedTowerRankers(const Json::Value& seed, std::string* error);

    // The real-money packages of the readable "packagetable" and "rewardtable" (the data-table
    // tool's form: "columns", "stringColumns", "rows"): every package of price item 0 with a
    // product id, its rewards those of the first row of its reward group (pairs above 0, at
    // most six). False with the place of the first fault.
    static bool shopCatalogue(const Json::Value& packageTable, const Json::Value& rewardTable, Json::Value* out,
                              std::string* error);

    // Checks a configuration of seed mails: an array of objects with "title" and "desc"
    // objects, an optional "text_type", "is_permanent" and a "reward" array.
    static bool validSeedMails(const Json::Value& mails, std::string* error);

private:
    struct Call {
        explicit Call(const Json::Value& v) : body(v), value(v) {}
        Fields body;
        const Json::Value& value;
        Account* account = nullptr;
        std::string tokenDigest;
        std::string peer;
        Json::Value data{Json::objectValue};
        // The reply's "data" as JSON text already (documents spliced in as stored); wins over data.
        std::string rawData;
        // The save upload's documents as text, made before the lock was taken.
        std::vector<std::pair<std::string, SaveDoc>> documents;
        bool documentsBad = false;
        // What a refused call still tells (the guild left, on the rejoin wait).
        Json::Value errorData{Json::objectValue};
        bool changed = false;
        bool exclusive = false;  // runs under the exclusive lock
        std::uint64_t ticket = 0;  // its changes' place in the commit queue
    };
    using Handler = int (GameApi::*)(Call&);
    struct Endpoint {
        const char* method;
        bool needsToken;
        Handler handler;
        // Runs under the shared lock: changes nothing (or answers kNeedsWrite), or only what it
        // guards itself (the save upload: its account's documents, under accountLock).
        bool reads = false;
        // Reads nothing but the caller's own account: it waits only for that account's
        // changes still being committed, not for everyone's.
        bool ownOnly = false;
    };
    // A reader's answer when the request turns out to change something after all: it runs
    // again under the exclusive lock.
    static constexpr int kNeedsWrite = -0x7ffffff0;

    // The store's connection alone, for work that uses it outside a request (withState, the
    // seeds, the checkpoint): waits until every queued commit is done.
    class Turn {
    public:
        explicit Turn(GameApi& api);
        ~Turn();
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

    private:
        GameApi& m_api;
    };
    friend class Turn;
    static const std::map<std::string, Endpoint>& endpoints();

    ApiResponse envelope(int status, int result, const Json::Value& data, const std::string& rawData = {}) const;
    // Under the exclusive lock: the store open and read (once).
    bool openStore(std::string* error);
    // Under the exclusive lock: a copy of what the request changed, and the state's marks
    // cleared (the store is taken to hold it from now on).
    StoreChanges gatherChanges(const Account* caller);
    // Under the exclusive lock: the changes queued for commit; their ticket.
    std::uint64_t queueChanges(StoreChanges changes);
    // With no lock held: returns once the ticket's changes are committed (true) or undone
    // (false, with the reason). The commit thread (commitLoop) commits everything queued in
    // one transaction (a group commit).
    // A request without changes of its own (ticket 0) waits for the tickets up to seenThrough
    // (those queued while it read) and fails when a commit failed since failuresSeen.
    bool awaitCommit(std::uint64_t ticket, std::uint64_t seenThrough, std::uint64_t failuresSeen, std::string* error);
    std::uint64_t lastQueued();
    // The last ticket queued with changes of this account and not yet committed (0: none).
    std::uint64_t pendingFor(std::uint64_t account);
    std::uint64_t failedCommits();
    // Under the exclusive lock, for work that holds the turn already: gathers and commits.
    bool commitNow(std::string* error);
    struct Queued;
    // With no lock held, the store this thread's: the failed batch's tickets and every one
    // queued after them fail; what they changed is read back from the store.
    void undoUncommitted(std::vector<Queued> failed, const std::string& why);
    // Holding the store, under the exclusive lock and m_turnMutex: every queued ticket fails;
    // returns them.
    std::vector<Queued> discardQueued(const std::string& why);
    // Holding the store: lets it go and wakes every waiter; the epoch it moved to.
    std::uint32_t releaseStore();
    // Under the exclusive lock: the records the failed changes touched, as the store holds them.
    void restoreFromStore(const std::vector<const StoreChanges*>& failed);
    void writeWholeState();
    void openStoreOrLog();
    // Accounts by player id, for the login and the player-id check.
    void rebuildPlayerIndex();
    // Under the exclusive lock: the accounts of a player id, held or read from the store, in
    // the order of their ids; unreadable when the store could not say (none then).
    std::vector<Account*> accountsOfPlayer(const std::string& playerId, bool* unreadable);
    Account* loginAccount(const std::string& playerId, bool channelGiven, int channel, bool* unreadable);
    // Accounts not held are read from the store (State::fetchAccount) only under the exclusive
    // lock, while m_fetching says so: readers under the shared one change nothing, and answer
    // kNeedsWrite for what is not held. nullptr for none (unreadable set when it could not be read).
    void installFetch();
    // Under the exclusive lock: fetching on for its scope.
    struct Fetching {
        explicit Fetching(GameApi& api) : m_api(api), m_was(api.m_fetching) { api.m_fetching = true; }
        ~Fetching() { m_api.m_fetching = m_was; }
        Fetching(const Fetching&) = delete;
        Fetching& operator=(const Fetching&) = delete;

    private:
        GameApi& m_api;
        bool m_was;
    };
    Account* fetchAccount(std::uint64_t id, bool* unreadable = nullptr);
    // Under the exclusive lock: every account and token read (withState).
    void haveEveryAccount();
    // Under the exclusive lock: past ApiConfig::accountCacheCount accounts held, those with
    // nothing left to commit go from memory, and the tokens likewise.
    void dropAccountsPastBudget();
    // A token dropped or issued by a change not yet committed.
    bool tokenPending(const std::string& digest);
    // Under either lock, changing nothing: a token known (held or stored), not expired, of an
    // account that is there.
    bool tokenValid(const std::string& digest);
    // Under m_queueMutex: the pending marks of a change dropped, unless a later ticket than
    // through set them.
    void unmark(const StoreChanges& c, std::uint64_t through);
    void log(const std::string& line) const;
    void logRequest(const std::string& line) const;
    Json::Value issueToken(const Account& account);
    // The digest of an "Authorization" header's bearer token (empty for none); the account of
    // a token digest that is known and not expired (changes nothing).
    static std::string bearerDigest(const std::string& header);
    Account* accountForToken(const std::string& digest);
    // Guards an account's save documents while the state is shared (uploads and downloads
    // run side by side); under the exclusive lock nobody else is in.
    std::mutex& accountLock(std::uint64_t id) { return m_accountLocks[id % m_accountLocks.size()]; }
    Account& newAccount(const std::string& playerId, int channel, const std::string& nickname);
    // The account's save documents in memory, read from the store when they are not (under the
    // account's lock or the exclusive lock); false, and said, when they cannot be read.
    bool haveSaves(Account& a);
    // Under the exclusive lock: past the cache's budget, the documents of every account with
    // nothing left to commit go from memory.
    void dropSavesPastBudget();
    // Under the exclusive lock: a board's rows, read from the store when they are not held
    // (and held from then on); nullptr, and said, when they cannot be read.
    std::map<std::uint64_t, std::uint64_t>* board(const std::string& name);
    // Under the exclusive lock: every board read (withState).
    void haveEveryBoard();
    // Under the exclusive lock: past the budget of board rows read, every board held goes from
    // memory but those with rows still to be committed.
    void dropBoardsPastBudget();
    // Under the exclusive lock: false (and said) when peer made its minute's share of accounts.
    bool allowNewAccount(const std::string& peer);
    void eraseAccount(std::uint64_t id);
    Json::Value assetsJson(const Account& account) const;
    Json::Value guildJson(const Guild& guild);
    Json::Value guildListEntry(const GuildListing& guild) const;
    static GuildListing listingOf(const Guild& guild, bool withBossDamage);
    // Under the exclusive lock: every guild in the order of their ids, each handed to f until
    // it returns false: the ones held as held (their changes may not be committed yet), the
    // others as the store has them, none erased by a change still on its way. Nothing is
    // read into memory. False (and said) when the store could not be read.
    bool listGuilds(bool withBossDamage, const std::function<bool(const GuildListing&)>& f);
    bool listEveryGuild(bool withBossDamage, std::vector<GuildListing>* out);
    // Under the exclusive lock: the guild of a name, held or read (not marked); nullptr for
    // none, unreadable set when the store could not say.
    Guild* guildNamed(const std::string& name, bool* unreadable);
    // A guild not held, read from the store under the exclusive lock (State::fetchGuild);
    // nullptr for none, and for one erased by a change not yet committed.
    Guild* fetchGuild(int id);
    bool guildPending(int id);
    // Under the exclusive lock: every guild, chat report and receipt read (withState).
    void haveEveryShared();
    // Under the exclusive lock: past ApiConfig::guildCacheCount guilds held, those with
    // nothing left to commit go from memory; so do the receipts already committed.
    void dropGuildsPastBudget();
    void dropCommittedReceipts();
    // Under the exclusive lock: whether an order was delivered, and to whom (held or stored);
    // false when the store could not say.
    bool deliveredOrder(const std::string& order, std::uint64_t* account, bool* delivered);
    void leaveGuild(Account& account, Guild& guild);
    Guild* callersGuild(Call& call, bool mustBeMaster, int* result);
    int refuseRejoin(Call& call, const Account& account);
    // A player's new account joins the seeded guild (ApiConfig::seedGuild) when it has room.
    void joinSeededGuild(Account& account);
    std::string dungeonHp(int index, int level) const;
    std::string deckKey(const std::string& board) const;
    int rankOf(const std::string& board, std::uint64_t account);

    // auth
    int login(Call& call);
    int remoteData(Call& call);
    int checkPlayerId(Call& call);
    int refreshToken(Call& call);
    int linkAccount(Call& call);
    int deleteAccount(Call& call);
    int cancelDeleteAccount(Call& call);
    // shop and mail
    int checkPurchase(Call& call);
    int verifyPurchase(Call& call);
    int buyMailStore(Call& call);
    int checkUnreadMail(Call& call);
    int refreshMail(Call& call);
    int mailReward(Call& call);
    int deleteMail(Call& call);
    // user and save synchronisation
    int buyAdFreePass(Call& call);
    int changeNickname(Call& call);
    int updateAssets(Call& call);
    int updateSaveData(Call& call);
    int updateGameLog(Call& call);
    int getSaveData(Call& call);
    int ping(Call& call);
    int reportChat(Call& call);
    int getPlayerData(Call& call);
    int updateDeck(Call& call);
    int updateHeroBattleDeck(Call& call);
    int postMailToFriend(Call& call);
    // ranking (GameApiRanking.cpp)
    int rankingUpdate(Call& call);
    int topRankers(Call& call);
    int countryTopRankers(Call& call);
    int enemies(Call& call);
    int worldBossEnter(Call& call);
    int worldBossDamage(Call& call);
    int worldBossUpdateDamage(Call& call);
    // the dungeons' shared world boss (GameApiDungeon.cpp): the rotation, then the board
    // true when a new boss took over.
    bool rotateWorldBoss();
    int dungeonWorldBossEnter(Call& call);
    int dungeonWorldBossDamage(Call& call);
    int dungeonWorldBossUpdateDamage(Call& call);
    // guild (GameApiGuild.cpp)
    int guildCreate(Call& call);
    int guildInfo(Call& call);
    int guildRecommend(Call& call);
    int guildJoin(Call& call);
    int guildSearch(Call& call);
    int guildLeave(Call& call);
    int guildDelegate(Call& call);
    int guildWithdraw(Call& call);
    int guildEdit(Call& call);
    int guildUpdateExp(Call& call);
    int guildBossRankers(Call& call);
    int guildBossUpdateDamage(Call& call);
    int guildDungeonInfo(Call& call);
    int guildDungeonUpdateDamage(Call& call);
    int guildDungeonRankers(Call& call);
    int guildWarEnter(Call& call);
    int guildWarUpdate(Call& call);

    // --- The arena boards (GameApiArena.cpp)
    // Checks a population document; false with the place of the first fault.
public:
    static bool validArenaPopulation(const Json::Value& population, std::string* error);

private:
    // Adds the population's players once (accounts whose player id is "arena:" + nickname).
    void seedArena();
    // The league of a "herowar" score: the last configured band it reaches (without bands,
    // one league per 1000 points, at most 9).
    int arenaLeague(std::uint64_t score) const;
    // For each league, its three best players as board rows.
    Json::Value topRankersPerLeague();

    ApiConfig m_config;
    ServerClock m_clock;
    mutable WriterFirstMutex m_mutex;
    State m_state;
    std::unique_ptr<Store> m_store;
    std::atomic<bool> m_storeOpen{false};
    std::array<std::mutex, 64> m_accountLocks;
    std::atomic<std::size_t> m_savesHeld{0};  // bytes of documents read or uploaded since the last drop
    std::size_t m_boardRowsRead = 0;  // board rows read since the last drop (under the exclusive lock)
    bool m_fetching = false;          // set and read under the exclusive lock, read under the shared one
    bool m_arenaSeeded = false;       // the arena population is known to be in the state
    std::map<std::string, std::set<std::uint64_t>> m_byPlayer;
    std::set<std::string> m_playersHeldWhole;  // player ids whose every account is held (accountsOfPlayer)
    std::size_t m_indexed = 0;  // accounts the index was built over
    std::uint64_t m_tokensSweptAt = 0;
    // The commit queue: tickets are handed out and queued under the exclusive lock, in the
    // order of the changes; m_done is the last ticket committed or undone; m_failedTickets the
    // undone ones not yet told (each waiter takes its own), m_failedCommits how many commits
    // failed so far. m_storeBusy: a batch or a Turn is using the store's connection; whoever
    // set it (by exchange) alone writes m_done and the store. m_epoch moves on each time a
    // batch ends and each time the store is let go; waiters sleep on it. The waiters take no
    // lock on the way while no commit has failed: under load a lock they all pass through
    // would be held by whichever of them the scheduler has just put aside.
    struct Queued {
        std::uint64_t ticket;
        StoreChanges changes;
    };
    std::mutex m_queueMutex;                           // m_queue, m_nextTicket and m_pending; taken last of all
    std::map<std::uint64_t, std::uint64_t> m_pending;  // account -> its last uncommitted ticket
    std::map<std::string, std::uint64_t> m_boardPending;  // board -> the last uncommitted ticket with its rows
    std::map<std::string, std::uint64_t> m_tokenPending;  // token digest -> the last uncommitted ticket with it
    std::map<int, std::uint64_t> m_guildPending;          // guild -> the last uncommitted ticket writing or erasing it
    std::map<std::string, std::uint64_t> m_orderPending;  // receipt's order -> its uncommitted ticket
    std::vector<Queued> m_queue;
    std::mutex m_turnMutex;  // m_failedTickets, and m_failedCommits' changes
    std::atomic<bool> m_storeBusy{false};
    std::atomic<std::uint32_t> m_epoch{0};
    std::uint64_t m_nextTicket = 1;
    std::atomic<std::uint64_t> m_done{0};
    std::map<std::uint64_t, std::string> m_failedTickets;
    std::mutex m_waitersMutex;  // m_waiting (waitForWaiters)
    std::condition_variable m_waitersChanged;
    std::size_t m_waiting = 0;
    std::function<bool()> m_commitGate;
    // The commit thread, started with the first queued change and ended (once what is queued
    // is in) by the destructor: it alone commits batches. A thread that only commits gives the
    // store back within its first share of a processor, where a request's thread committing
    // after its own work was, on a busy machine, put aside with the store in hand and every
    // upload waiting behind it; it asks for short turns, so that it is let on soon once woken.
    // m_queuedSignal moves on with each change queued.
    void commitLoop();
    std::thread m_committer;
    std::atomic<std::uint32_t> m_queuedSignal{0};
    std::atomic<bool> m_committerStop{false};
    // Written under m_turnMutex; read without it by every request, which must not queue on
    // the lock the commits hand over with.
    std::atomic<std::uint64_t> m_failedCommits{0};
    // The game-log batches applied last, by account (the SHA-256 of their compact text, the
    // newest last), and the ones resent. A resend follows its lost reply closely: a few do.
    static constexpr std::size_t kLogBatchesRemembered = 16;
    std::map<std::uint64_t, std::deque<std::string>> m_logBatches;
    std::vector<std::pair<std::uint64_t, std::string>> m_newLogBatches;  // of the request in hand
    // Accounts made by address in its present minute (steady clock): minute, count.
    std::map<std::string, std::pair<std::uint64_t, int>> m_newAccountsBy;
    int m_resentLogBatches = 0;
    struct DungeonHp {
        std::uint64_t hp = 1000000;
        int growth = 0;
    };
    std::vector<DungeonHp> m_dungeonHp;
    std::function<void(const std::string&)> m_logger;
    mutable std::atomic<std::uint64_t> m_logWindow{0};
    mutable std::atomic<std::uint64_t> m_logLinesInWindow{0};
    mutable std::atomic<std::uint64_t> m_logLinesLeftOut{0};
};

// The shop catalogue from packagetable.json and rewardtable.json of a folder of readable tables
// (the sample content's Data folder).
bool loadShopCatalogue(const std::string& dataFolder, Json::Value* out, std::string* error);

// Lowercase hexadecimal SHA-256 of a text, and HMAC-SHA256 of a message under a key; n random
// bytes as lowercase hexadecimal.
std::string sha256Hex(const std::string& text);
std::string hmacSha256Hex(const std::string& key, const std::string& message);
std::string randomHex(std::size_t bytes);

}  // namespace gameserver
