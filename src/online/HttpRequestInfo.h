#pragma once
// The game API client: one blocking HTTPS request per member, to the configured base URL
// plus an endpoint path ("v1/..."), with the fixed headers, TLS peer and host verification
// against the configured CA, the reply envelope {"result", "data"}, the two families of
// transfer errors and the server-error texts. Beside it: the server time sync, the name
// shortening of ranking lists, the UTF-8 helpers and a gzip inflater.
//
// Threads: made on the frame thread (the first lobby paint) before any request; request
// members run on worker threads, one request at a time (callers keep to that through
// `busy`). A member never writes player state: it transfers, parses and checks the reply on
// its worker and hands back, with true, an apply step that the request runner runs on the
// frame thread before the success action. `errorCode` and `errorText` belong to the request
// in flight and are read after the member has returned. `busy` and `loadingStep` are read
// every frame, so they are atomic. `saveMutex` guards the pending-save mirrors and the access
// token; the synchronisation worker's own mutex is always taken before it.
//
// Failures: a failed transfer leaves the endpoint family's code and text; a reply that is
// not JSON, not an object, or holds a value that cannot be read as asked leaves only the text
// "parser failed!!"; a server result other than 0 leaves its code and its row of the
// server-error table. Every failure text is also copied into HivePlugin's last error text.
// The API key and the access token never go to a log.
#include <json/json.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/RXTime.h"
#include "graphics/RXUICanvas.h"
#include "online/ApiSettings.h"

class ArenaPlayerInfo;
class MailInfo;
class UserDataManagerBase;
struct BattleRankingInfo;

// It is a canvas only to reach the renderer's string tables; it draws nothing, takes no input.
class HttpRequestInfo : public RXUICanvas {
public:
    // The reply's effects on player state, run on the frame thread after a member succeeded.
    using ApplyStep = std::function<void()>;
    // Reads the reply's "data" on the worker and returns the apply step (empty: nothing to
    // apply). A value it cannot convert (a Json exception) fails the request as a reply that
    // does not parse.
    using ReplyReader = std::function<ApplyStep(const Json::Value& data)>;
    // Sees the request header block of each transfer (tests check the headers and their
    // order). It holds the API key and the token: never log it.
    using HeaderObserver = std::function<void(const std::string& headerBlock)>;
    // Sees a non-zero "result" before the usual failure; true when it has set errorCode and
    // errorText itself (a request that reports some codes in its own way).
    using ResultHook = std::function<bool(int result)>;

    // Transfer failures, by endpoint.
    enum class ErrorFamily {
        Network,         // errorCode -9999, row 18 of the server-error table
        ConnectionText,  // errorCode 1, kConnectionErrorText
    };

    static constexpr int kNetworkErrorCode = -9999;
    static constexpr int kConnectionErrorCode = 1;
    static constexpr const char* kConnectionErrorText = "Connection ERROR (TIME OUT!!!)";
    static constexpr const char* kParserFailedText = "parser failed!!";

    // The client, made on first use with the configured settings.
    static HttpRequestInfo* Instance();
    // Destroys the client so the next Instance() makes a fresh one; for hosts shutting down
    // and tests. No request may be running.
    static void destroyInstance();
    static HttpRequestInfo* pInstance;

    // Reads ApiSettings::load(); the other form takes them as given (tests, hosts).
    HttpRequestInfo();
    explicit HttpRequestInfo(const ApiSettings& settings);
    ~HttpRequestInfo() override;

    void init() override {}

    // --- members, in the order the rest of the game knows them
    std::atomic<bool> busy{false};
    std::string errorText;
    std::int32_t errorCode = 0;
    std::string apiKeyHeader;  // "X-API-KEY: " + the key
    std::string baseUrl;
    std::string checkProductId;
    std::string purchaseUniqueId;
    std::string purchaseToken;
    std::string checkIndex;
    std::string verifyReceipt;
    bool transactionFinished = false;
    std::string appId;
    std::int32_t buyStoreIndex = 0;
    std::int32_t unreadMailCount = 0;
    std::int64_t rewardMailId = 0;
    std::int64_t deleteMailId = 0;
    // The deletes of claimed mails the player state owes (UserDataManagerBase::owedMailDeletes),
    // copied on the frame thread when a refresh or a delete-all starts: that request carries them.
    std::vector<std::int64_t> carriedMailDeletes;
    std::vector<std::int64_t> rewardSuccessIds;
    std::vector<std::int64_t> rewardFailedIds;
    std::string rankingType;
    std::string rankingValueText;
    std::vector<std::int64_t> mailFriendIds;
    std::atomic<std::int32_t> loadingStep{0};
    std::int64_t targetAccountId = 0;
    std::int32_t guildJoinId = 0;
    std::string guildSearchName;
    std::int32_t guildEditFlag = 0;
    std::int32_t guildEditEmblem = 0;
    std::string guildEditNotice;
    bool guildBossTotal = false;
    std::string guildBossDamage;
    std::int32_t guildExpGain = 0;
    // A donation's name for its gain ("" for none): the server counts a named gain once, so
    // a second try after a lost reply is answered with what the first made of the guild.
    std::string guildExpGainId;
    std::int32_t guildWarPoint = 0;
    std::mutex saveMutex;
    Json::Value saveDataBody;
    std::map<std::string, Json::Value> pendingSaveData;
    std::map<std::string, std::int64_t> pendingAssets;

    // --- the wire
    // One blocking transfer; reply receives the body. True when the transfer completed,
    // whatever the HTTP status; otherwise errorText is libcurl's text for the failure
    // (copied into HivePlugin's last error text) or, when no handle could be made, untouched.
    bool sendCurl(const std::string& url, const std::string& body, std::string& reply, int isGet);
    // libcurl's write callback: appends size x count bytes to reply and takes them all.
    static std::size_t appendResponseBody(void* data, std::size_t size, std::size_t count, std::string* reply);

    // The steps every request member shares: the URL, the transfer (GET when isGet), the
    // family's failure, the envelope check and the reading of "data" (an empty object when
    // absent). On true, apply holds the reply's effects (a no-op when read is empty or gave
    // none). errorCode and errorText are left as they were on success.
    bool request(const std::string& path, const std::string& body, const ReplyReader& read, ApplyStep* apply,
                 int isGet = 0, const ResultHook& onResult = nullptr);
    // The envelope check and the reading of "data" of a completed transfer (request's steps
    // after the transfer).
    bool readReply(const std::string& reply, const ReplyReader& read, ApplyStep* apply,
                   const ResultHook& onResult = nullptr);
    // The family of an endpoint path.
    static ErrorFamily familyOf(const std::string& path);
    // The body of a request: styled JSON, members in ascending key order, a line feed at the end.
    static std::string makeBody(const Json::Value& fields) { return fields.toStyledString(); }

    // The access token sent as the bearer line, read at each transfer; empty sends none.
    void setAccessToken(const std::string& token);
    std::string getAccessToken();

    void setHeaderObserver(HeaderObserver observer);

    // --- account and configuration requests (HttpRequestInfoAccount.cpp)
    // Each runs on the request worker; on true *apply holds the reply's effects on the
    // player state, which the runner runs on the frame thread before the success action.
    // The login, the deletion and its cancellation first drop every pending upload, so
    // that happens even when the transfer then fails.
    bool httpRequestLogin(ApplyStep* apply);
    bool httpRequestRefreshToken(ApplyStep* apply);
    bool httpRequestLinkAccount(ApplyStep* apply);
    bool httpRequestGetRemoteData(ApplyStep* apply);
    bool httpRequestGetCheckPlayerID(ApplyStep* apply);
    bool httpRequestDeleteAccount(ApplyStep* apply);
    bool httpRequestCancelDeleteAccount(ApplyStep* apply);

    // The login body: the fixed test fields, the device player id, and "channel" only when
    // a channel is selected (not -1).
    Json::Value loginFields(const std::string& devicePlayerId, std::int32_t selectedChannel) const;
    // The link request's "login_type" for the platform login type, compared whole.
    static std::string linkLoginType(const std::string& platformLoginType);
    // Stores a token object {"accessToken", "accessTokenExpiredAt"} in the player state and
    // as the bearer line, under saveMutex (every request thread reads them).
    void storeUserToken(const Json::Value& token);

    // One element of a reply's "mails" as the worker reads it (a value that cannot be read
    // as asked throws Json::Exception, failing the reply as one that does not parse). The
    // texts of table mails and the item names are looked up on the frame thread.
    struct MailEntry {
        std::int64_t id = 0;
        std::int16_t status = 0;
        bool tableText = false;
        // "text_type" (1 when absent).
        int textType = 1;
        int titleRow = -1;
        int descRow = -1;
        bool hasArg = false;
        int arg = 0;
        std::string title;  // free text
        std::string text;
        bool permanent = false;
        // The English free text speaks of a purchase (MailInfo::isPurchaseText).
        bool purchase = false;
        // At most MailInfo::kMaxRewards, none of amount 0.
        std::vector<std::pair<int, unsigned long long>> rewards;
        unsigned long long postDate = 0;
    };
    static MailEntry readMailEntry(const Json::Value& mail);
    // The record of an entry (frame thread): table texts with "#rank#" filled, then, with
    // fillItemNames, "#ITEM_NAME#" in the title replaced by the first two rewards' names
    // joined by join. An unread entry counts in the state's unread count and sets its
    // new-mail flag.
    static std::unique_ptr<MailInfo> makeMail(const MailEntry& entry, bool fillItemNames, const std::string& join,
                                              UserDataManagerBase* state);
    // An item's name in mails: the paired currencies by their UI texts, others by their table.
    static std::string mailItemName(int itemId);

    // --- mail, shop and user requests (HttpRequestInfoMail.cpp)
    bool httpRequestCheckPurchase(const std::string& productId, const std::string& index, ApplyStep* apply);
    // True for any successful reply; transactionFinished tells whether the store may finish
    // the purchase ("Verify Error" in HivePlugin's last error text when not).
    bool httpRequestVerifyPurchase(const std::string& receipt, ApplyStep* apply);
    bool httpRequestCheckUnreadMailExist(ApplyStep* apply);
    // Rebuilds the mail list in the reply's reverse order. A failed refresh leaves the list
    // and the unread count as they were. After the reply, the carried deletes and those of the
    // listed mails the server holds as claimed go in one delete; a claimed mail is never listed,
    // and one whose delete was not answered stays owed.
    bool httpRequestGetRefreshMail(ApplyStep* apply);
    // A claim carries its own "claim_id" and is tried up to kClaimAttempts times: a retry of a
    // claim the server carried out (its reply was lost) is answered with what it paid, which
    // the reply's apply step puts on the device once. A claim that got no reply at all, or only
    // a refusal after an attempt that went unheard, stays open (NetDataManager::openMailClaim,
    // kept with the pending saves): the next claim of the
    // same account sends it again, under the same id, with its own mails added, and the next
    // upload sends it before any counter; until then no counter upload goes.
    static constexpr int kClaimAttempts = 3;
    bool httpRequestOneMailsReward(std::int64_t mailId, ApplyStep* apply);
    // Every mail of the list that is not permanent with status 0 or 1; none sends null.
    bool httpRequestAllMailsReward(ApplyStep* apply);
    // The claim sent without a reply yet ("" when none), for the host's log and tests.
    std::string openMailClaim() const;
    bool httpRequestDeleteOneMail(std::int64_t mailId, ApplyStep* apply);
    // Every mail of the list that is not permanent with a status other than 0, then the carried
    // deletes not among them; afterwards exactly the mails sent leave the list and are owed no more.
    bool httpRequestDeleteMails(ApplyStep* apply);
    bool httpRequestBuyStore(std::int32_t index, ApplyStep* apply);
    bool httpRequestBuyAdfreepass(ApplyStep* apply);
    bool httpRequestChangeNickName(ApplyStep* apply);
    // The pending asset mirror, sent even when empty; afterwards only the entries sent (same
    // id and value) leave both pending maps.
    bool httpRequestUpdateAsset(ApplyStep* apply);
    // saveDataBody as the writer made it. Afterwards the body is emptied; a failed upload
    // puts its documents back to pending unless newer ones of the same name were queued.
    bool httpRequestUpdateSaveData(ApplyStep* apply);
    bool httpRequestReportChat(const std::string& target, const std::string& message, ApplyStep* apply);
    // The code-46 body from the pending documents in ascending save-name order, both pending
    // maps of documents emptied; under the synchronisation worker's mutex, then saveMutex.
    void buildSaveDataBody();
    // The mail ids of the bulk requests, in list order.
    static std::vector<std::int64_t> bulkRewardIds(const UserDataManagerBase* state);
    static std::vector<std::int64_t> bulkDeleteIds(const UserDataManagerBase* state);
    // A compact JSON text (no indentation, no line breaks).
    static std::string compactJson(const Json::Value& value);

    // --- ranking, deck and player-data requests (modes/HttpRequestInfoRanking.cpp)
    // Lists and rows are the caller's and untouched until the apply step; a list owns its
    // rows (emptying it deletes them).
    bool httpRequestGetTopRankers(const std::string& type, std::vector<BattleRankingInfo*>* rows,
                                  BattleRankingInfo* own, ApplyStep* apply);
    bool httpRequestGetCountryTopRankers(const std::string& type, std::vector<BattleRankingInfo*>* rows,
                                         BattleRankingInfo* own, ApplyStep* apply);
    bool httpRequestUpdateMyRankingScore(const std::string& type, BattleRankingInfo* own, ApplyStep* apply);
    bool httpRequestGetEnemies(const std::string& type, std::vector<std::shared_ptr<ArenaPlayerInfo>>* players,
                               ApplyStep* apply);
    bool httpRequestUpdateDeck(const std::string& type, const std::string& profile, ApplyStep* apply);
    bool httpRequestWorldBossEnter(std::vector<BattleRankingInfo*>* rows, BattleRankingInfo* own, ApplyStep* apply);
    bool httpRequestWorldBossGetTotalDamage(ApplyStep* apply);
    // The fight's damage for the board, under a "fight_id" of its own, tried up to
    // kDamageReportAttempts times: a retry of a report whose reply was lost is not counted again.
    static constexpr int kDamageReportAttempts = 3;
    bool httpRequestWorldBossUpdateDamage(const std::string& damage, BattleRankingInfo* own, ApplyStep* apply);
    // The same for a report the dungeon record owes (its boss, damage and fight id); its
    // answer makes the record owe it no more.
    bool httpRequestWorldBossUpdateDamage(int bossId, const std::string& damage, const std::string& fightId,
                                          BattleRankingInfo* own, ApplyStep* apply);
    // No ids: true without a request.
    bool httpRequestGetPlayerData(const std::vector<unsigned long long>& ids,
                                  std::vector<std::shared_ptr<ArenaPlayerInfo>>* players, ApplyStep* apply);
    bool httpRequestGetOnePlayerData(unsigned long long id, std::shared_ptr<ArenaPlayerInfo> player, ApplyStep* apply);
    // Uncalled members.
    bool httpRequestUpdateHeroBattleDeck(const std::string& type, const std::string* decks, ApplyStep* apply);
    bool httpRequestPostMailtoFriend(ApplyStep* apply);
    bool httpRequestGetSaveData(const std::vector<std::string>&) { return false; }
    // The deck key of a board ("herowar_deck"...); "battlepower_deck" for a board outside
    // the profile boards.
    static std::string deckKeyOf(const std::string& type);

    // --- guild requests (guild/HttpRequestInfoGuild.cpp)
    bool httpRequestGuildCreate(ApplyStep* apply);
    bool httpRequestGuildInfo(ApplyStep* apply);
    bool httpRequestGuildRecommend(ApplyStep* apply);
    bool httpRequestGuildJoin(ApplyStep* apply);
    bool httpRequestGuildSearch(ApplyStep* apply);
    bool httpRequestGuildLeave(ApplyStep* apply);
    bool httpRequestGuildDelegate(ApplyStep* apply);
    bool httpRequestGuildWithdraw(ApplyStep* apply);
    bool httpRequestGuildInfoEdit(ApplyStep* apply);
    bool httpRequestGuildGetGuildBossRankers(ApplyStep* apply);
    bool httpRequestGuildUpdateGuildBossDamage(ApplyStep* apply);
    bool httpRequestGuildUpdateExp(ApplyStep* apply);
    bool httpRequesGetGuildDungeonInfo(ApplyStep* apply);
    bool httpRequesUpdateGuildDungeonDamage(const std::string& damage, ApplyStep* apply);
    bool httpRequesGetGuildDungeonRankers(ApplyStep* apply);
    bool httpRequestGuildWarEnter(ApplyStep* apply);
    bool httpRequestGuildWarUpdatePoint(ApplyStep* apply);
    // The text of a refused create or join (-201): UI text 1151, and while the six-hour wait
    // lasts "(" + the leave time + ")".
    static std::string rejoinWaitText(long long remainSeconds, _FILETIME leftAt);

    // --- errors and time
    // Row of the server-error table for a result code (row 18 for any code not listed).
    std::string getErrorMessage(int code) const;
    static int errorRow(int code);
    // Sets the game clock's offset from a server time in seconds since 1970, in one step.
    void doSyncTime(unsigned long long serverTime);

    // --- text helpers
    // A ranking name shortened to 14 width units (ASCII 1, any other character 2), with ".."
    // when cut; "Tamsel" shows as "Rozade".
    static std::string getStringMaxSizeCut(const std::string& name);
    // Every occurrence of from replaced, scanning on after each inserted copy.
    static std::string replaceAll(std::string text, const std::string& from, const std::string& to);
    static bool utf8_check_is_valid(const std::string& text);
    // Characters by their lead bytes, up to the first byte that cannot lead one.
    static int utf8_length(const std::string& text);
    // The first n characters, ending early at a bad lead byte or a character cut by the end.
    static std::string utf8_substr(const std::string& text, unsigned long n);
    // The player's stored country index.
    int getLocalCodeToIndex() const;

    const std::string& caFile() const { return m_caFile; }
    long timeoutMs() const { return m_timeoutMs; }
    long connectTimeoutMs() const { return m_connectTimeoutMs; }

private:
    void failTransfer(ErrorFamily family);
    void failWith(int code, const std::string& text);
    // The synchronisation worker's pending uploads and this client's mirrors, all dropped.
    void dropPendingUploads();
    // The claim of these mails (or the open one), sent with its attempts.
    bool mailClaim(const std::vector<std::int64_t>& ids, ApplyStep* apply);

    std::string m_caFile;
    long m_timeoutMs = ApiSettings::kDefaultTimeoutMs;
    long m_connectTimeoutMs = ApiSettings::kDefaultConnectTimeoutMs;
    // The test login's fixed fields; never logged.
    std::string m_loginNickname;
    std::string m_loginToken;
    std::string m_loginDeviceId;
    // Under saveMutex.
    std::string m_accessToken;
    HeaderObserver m_headerObserver;
};

// Inflates a gzip stream (gzip header required), 4096 output bytes at a time. Throws
// std::runtime_error "inflateInit2 failed" or "inflate failed" (a damaged or cut stream).
std::string decompressGzip(const std::string& data);
