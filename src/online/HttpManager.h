#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/RXThread.h"

class ArenaPlayerInfo;
struct BattleRankingInfo;

// The request runner: runs one numbered game API request on a detached worker and hands
// exactly one outcome back to the frame thread: the reply's effects and one success action,
// or the "Network Message !!" popup whose button follows the error code. Created and owned
// by the player state, never destroyed while a request runs.
//
// Frame thread: the action members and the starters. A starter sets the request client's
// busy flag before the worker starts, so a second starter cannot overwrite the request in
// flight; a starter called while busy is set starts nothing (logged). The worker holds the
// transfer gate for its request, so it never transfers beside the synchronisation worker;
// it touches no slot, popup or screen: its outcome is one entry of the frame thread's queue,
// which clears the busy and running flags, runs the reply's effects, then delivers.
//
// Every code 0 to 50 with a request reaches its HttpRequestInfo member; arguments the member
// takes from the caller are stored by the starter once the request is taken.
// Codes 17 and 18 run the error action on failure instead of the popup (the title's boot
// decides what follows) and keep the success slots. Code 12 and a code without a request
// only clear the flags; 13 raises the friend-list flag and 14 writes the friend file, then
// both succeed.
class HttpManager : public RXThread {
public:
    // The request codes.
    enum Code : int {
        kLogin = 0,
        kRefreshToken = 1,
        kCheckPurchase = 2,
        kVerifyPurchase = 3,
        kCheckUnreadMail = 4,
        kRefreshMail = 5,
        kRewardOneMail = 6,
        kRewardAllMail = 7,
        kDeleteOneMail = 8,
        kDeleteMails = 9,
        kBuyStore = 10,
        kAdFreePass = 11,
        kNone = 12,
        kFriendList = 13,
        kPostMailToFriend = 14,
        kLinkAccount = 15,
        kChangeNickName = 16,
        kRemoteData = 17,
        kCheckPlayerId = 18,
        kGuildCreate = 19,
        kGuildInfo = 20,
        kGuildRecommend = 21,
        kGuildJoin = 22,
        kGuildSearch = 23,
        kGuildLeave = 24,
        kGuildDelegate = 25,
        kGuildWithdraw = 26,
        kGuildInfoEdit = 27,
        kGuildBossRankers = 28,
        kGuildBossDamage = 29,
        kGuildUpdateExp = 30,
        kGuildDungeonInfo = 31,
        kGuildDungeonDamage = 32,
        kGuildDungeonRankers = 33,
        kGuildWarEnter = 34,
        kGuildWarPoint = 35,
        kUpdateRanking = 36,
        kTopRankers = 37,
        kEnemies = 38,
        kWorldBossEnter = 39,
        kWorldBossTotalDamage = 40,
        kWorldBossDamage = 41,
        kUpdateDeck = 42,
        kPlayerData = 43,
        kOnePlayerData = 44,
        kUpdateAsset = 45,
        kUpdateSaveData = 46,
        kDeleteAccount = 48,
        kCancelDeleteAccount = 49,
        kReportChat = 50,
    };
    static constexpr const char* kErrorTitle = "Network Message !!";
    static constexpr int kOkSlots = 4;

    HttpManager() = default;
    ~HttpManager() = default;

    // --- actions (frame thread)
    // Empties the error action, then the four success slots.
    void resetAction();
    // Empties the error action, then fills the first empty of slots 1 to 3; with the three
    // taken it replaces slot 4. So set the success actions first, the error action last.
    void setOkAction(std::function<void()> action);
    void setErrorAction(std::function<void()> action);

    // --- starters (frame thread)
    void doNetSendLogin();
    void doNetSendRefreshToken();
    void doNetSendGetFriendListInfo();
    void doNetSendPostMailToFriend();
    void donetSendLinkAccount();
    void doNetSendGetRemoteData();
    void doNetSendCheckPlayerID();
    void doNetSendDeleteAccount();
    void doNetSendCancelDeleteAccount();
    // Mail, shop and user (the request client's purchase texts, mail ids and store index,
    // and the player state's requested nickname are set by the caller beforehand).
    void doNetCheckBeforePurchase();
    void doNetCheckVerifyPurchase();
    void doNetCheckUnreadMail();
    void doNetRefreshMail();
    void doNetRewardOneMail();
    void doNetRewardAllMail();
    void doNetDeleteOneMail();
    void doNetDeleteMails();
    void doNetBuyStore();
    void doNetAdFreePass();
    void doNetSendChangeNickName();
    void doNetSendUpdateAsset();
    // Builds the save-document body from the pending documents (both save mutexes, the
    // synchronisation worker's first) once the request is taken, then starts the worker.
    void doNetSendUpdateSaveData();
    void doNetSendReportChat(std::string target, std::string message);
    // Guild (the create screen puts the name, flag and emblem into the guild record first).
    void doNetSendGuildCreate();
    void doNetSendGuildInfo();
    void doNetSendGuildRecommend();
    void doNetSendGuildJoin(int guildId);
    void doNetSendGuildSearch(std::string name);
    void doNetSendGuildLeave();
    void doNetSendGuildDelegate(long long accountId);
    void doNetSendGuildWithdraw(long long accountId);
    void doNetSendGuildInfoEdit(int flag, int emblem, std::string notice);
    void doNetSendGuildGetGuildBossRankers(bool isTotal);
    void doNetSendGuildUpdateGuildBossDamage(std::string damage);
    // gainId names the gain (a donation's; see HttpRequestInfo::guildExpGainId).
    void doNetSendGuildUpdateExp(int exp, std::string gainId = std::string());
    void doNetSendGetGuildDungeonInfo();
    void doNetSendGuildDungeonUpdateDamage(std::string damage);
    void doNetSendGetGuildDungeonRankers();
    void doNetSendGuildWarEnter();
    void doNetSendGuildWarUpdatePoint(int points);
    // Ranking, deck and player data; the lists and rows are borrowed until the outcome.
    void doNetSendUpdateRanking(std::string type, BattleRankingInfo* mine);
    void doNetSendGetTopRankers(std::string type, std::vector<BattleRankingInfo*>* list, BattleRankingInfo* mine);
    void doNetSendGetEnemysInfo(std::string type, std::vector<std::shared_ptr<ArenaPlayerInfo>>* list);
    void doNetSendWorldBossEnter(std::vector<BattleRankingInfo*>* list, BattleRankingInfo* mine);
    void doNetSendWorldBossGetTotalDamage();
    void doNetSendWorldBossUpdateDamage(std::string damage, BattleRankingInfo* mine);
    // Request 41 for a report the dungeon record owes: its boss, damage and fight id as kept.
    void doNetSendWorldBossReport(int bossId, std::string damage, std::string fightId, BattleRankingInfo* mine);
    void doNetSendUpdateDeck(std::string type, std::string deck);
    void doNetSendGetPlayerData(std::vector<unsigned long long> ids,
                                std::vector<std::shared_ptr<ArenaPlayerInfo>>* list);
    void doNetSendGetOnePlayerData(unsigned long long id, std::shared_ptr<ArenaPlayerInfo> record);
    // Does nothing.
    void doNetSendUploadSaveData() {}
    // Starts the request of a code; false (nothing started, logged) while a request is in
    // flight or when no worker could be made. The starters above call it. prepare runs once
    // the request is taken and before the worker starts: it stores the request's arguments,
    // so a refused starter never overwrites those of the request in flight.
    bool startRequest(int code, const std::function<void()>& prepare = nullptr);

    // Ends the program; an error popup's button action.
    void doLogOut();

    // --- the deliveries (frame thread)
    // Takes the first occupied slot (1 to 4) out and runs it; nothing when all are empty.
    void doCallBackOk();
    // Empties the success slots and opens the one-button error popup with the request
    // client's error text; its button follows the error code.
    void showErrorPopup();

    // The worker.
    int run() override;

    // Set while the worker performs a request (after taking the gate); cleared with the
    // client's busy flag when the frame thread takes the outcome.
    std::atomic<bool> running{false};
    int getRequestCode() const { return m_requestCode.load(); }
    // Workers started so far; with finishedRuns() an owner can wait for the last to end.
    int startedRuns() const { return m_started.load(); }

    // Argument fields of the requests that take them from the caller (the ranking, deck,
    // damage and report requests); the pointers are borrowed until the outcome arrives.
    std::string boardType;
    std::string deckText;
    std::vector<BattleRankingInfo*>* rankingList = nullptr;
    BattleRankingInfo* myRanking = nullptr;
    std::vector<std::shared_ptr<ArenaPlayerInfo>>* arenaList = nullptr;
    std::vector<unsigned long long> accountIds;
    unsigned long long accountId = 0;
    std::shared_ptr<ArenaPlayerInfo> arenaRecord;
    std::string damageText;
    // An owed report's boss and fight id (empty: request 41 names the present boss and a new fight).
    int damageBoss = 0;
    std::string damageFight;
    std::string reportTarget;
    std::string reportMessage;

    bool hasOkAction(int slot) const;
    bool hasErrorAction() const { return static_cast<bool>(m_errorAction); }

private:
    enum class Outcome { Empty, Success, Failure, ErrorAction };

    // The outcome on the frame thread, in this order: the flags, the effects, the delivery.
    void deliver(int code, Outcome outcome, std::function<void()> apply);

    std::function<void()> m_ok[kOkSlots];
    std::function<void()> m_errorAction;
    std::atomic<int> m_requestCode{0};
    std::atomic<int> m_started{0};
};
