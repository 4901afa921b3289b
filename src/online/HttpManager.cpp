/*
 * Runs one numbered request at a time on a worker and brings its outcome back to the frame thread.
 * A starter passes its code, and where needed a step that stores arguments, to startRequest(),
 * which claims the client's busy flag before a worker exists. run() takes the transfer gate, picks
 * the client call by code and queues deliver() with the outcome and the reply's deferred effects.
 * deliver() frees the flag, then finishes with the success, popup or error-action path. Requests
 * share argument fields, which works because busy stays set from the starter until delivery.
 */
#include "online/HttpManager.h"

#include "online/HttpRequestInfo.h"
#include "online/TransferGate.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"
#include "player/RXShell.h"
#include "player/UserDataManager.h"

// [SECTION] actions

void HttpManager::resetAction() {
    // Only the actions go; a request in flight carries on. If it then succeeds, its effects still
    // run but no success action follows, and if it fails with the popup, the default button action
    // is empty.
    m_errorAction = nullptr;
    for (auto& slot : m_ok) slot = nullptr;
}

// Slots run in index order, not in the order they were set. With 1 to 3 filled and slot 1 already
// delivered, the next action set lands in slot 1 and runs before those waiting in 2 and 3.
void HttpManager::setOkAction(std::function<void()> action) {
    m_errorAction = nullptr;
    for (int i = 0; i < kOkSlots - 1; ++i) {
        if (!m_ok[i]) {
            m_ok[i] = std::move(action);
            return;
        }
    }
    // Reached with slots 1 to 3 taken, and slot 4 is written without a look at what it holds: of
    // five actions set in a row, the fourth is replaced by the fifth.
    m_ok[kOkSlots - 1] = std::move(action);
}

void HttpManager::setErrorAction(std::function<void()> action) { m_errorAction = std::move(action); }

// Slots are numbered from 1 here while the array starts at 0. The range test comes before the
// index, so 0 and 5 give false instead of reading outside the four entries.
bool HttpManager::hasOkAction(int slot) const {
    return slot >= 1 && slot <= kOkSlots && static_cast<bool>(m_ok[slot - 1]);
}

// [SECTION] starters

bool HttpManager::startRequest(int code, const std::function<void()>& prepare) {
    HttpRequestInfo* client = HttpRequestInfo::Instance();
    // Taken here rather than on the worker: a second starter before the worker ran would
    // otherwise overwrite the code and arguments of the request in flight.
    if (client->busy.exchange(true)) {
        platform::log("request runner: request " + std::to_string(code) + " not started: request " +
                      std::to_string(m_requestCode.load()) + " is in flight");
        return false;
    }
    // Code and arguments must be in place before start(), because the worker reads them as soon as
    // it has the gate.
    m_requestCode = code;
    if (prepare) prepare();
    // Counted before the worker exists, so a worker that runs at once is already included in
    // startedRuns(); the count is taken back if none could be made.
    ++m_started;
    if (!start()) {
        --m_started;
        // Without a worker no deliver() will come to clear the flag, so it is cleared here; left
        // set, it would refuse the requests that follow.
        client->busy = false;
        platform::log("request runner: request " + std::to_string(code) + " not started: no worker");
        return false;
    }
    return true;
}

// These starters drop the result of startRequest(), so a refusal shows in the log and not to their
// caller.
void HttpManager::doNetSendLogin() { startRequest(kLogin); }
void HttpManager::doNetSendRefreshToken() { startRequest(kRefreshToken); }
void HttpManager::doNetSendGetFriendListInfo() { startRequest(kFriendList); }
void HttpManager::doNetSendPostMailToFriend() { startRequest(kPostMailToFriend); }
void HttpManager::donetSendLinkAccount() { startRequest(kLinkAccount); }
void HttpManager::doNetSendGetRemoteData() { startRequest(kRemoteData); }
void HttpManager::doNetSendCheckPlayerID() { startRequest(kCheckPlayerId); }
void HttpManager::doNetSendDeleteAccount() { startRequest(kDeleteAccount); }
void HttpManager::doNetSendCancelDeleteAccount() { startRequest(kCancelDeleteAccount); }

void HttpManager::doNetCheckBeforePurchase() { startRequest(kCheckPurchase); }
void HttpManager::doNetCheckVerifyPurchase() { startRequest(kVerifyPurchase); }
void HttpManager::doNetCheckUnreadMail() { startRequest(kCheckUnreadMail); }
namespace {
// The owed deletes, copied here on the frame thread: the worker reads only the copy.
void carryMailDeletes() {
    HttpRequestInfo::Instance()->carriedMailDeletes = UserDataManager::Instance()->owedMailDeletes;
}
}  // namespace

// The copy is made as the prepare step, so a refused refresh or delete leaves the list of a
// request in flight untouched.
void HttpManager::doNetRefreshMail() { startRequest(kRefreshMail, carryMailDeletes); }
void HttpManager::doNetRewardOneMail() { startRequest(kRewardOneMail); }
void HttpManager::doNetRewardAllMail() { startRequest(kRewardAllMail); }
void HttpManager::doNetDeleteOneMail() { startRequest(kDeleteOneMail); }
void HttpManager::doNetDeleteMails() { startRequest(kDeleteMails, carryMailDeletes); }
void HttpManager::doNetBuyStore() { startRequest(kBuyStore); }
void HttpManager::doNetAdFreePass() { startRequest(kAdFreePass); }
void HttpManager::doNetSendChangeNickName() { startRequest(kChangeNickName); }
void HttpManager::doNetSendUpdateAsset() { startRequest(kUpdateAsset); }

void HttpManager::doNetSendUpdateSaveData() {
    // The body is built on the calling thread, before the worker starts; the worker then makes its
    // call without touching the pending documents from run().
    startRequest(kUpdateSaveData, [] { HttpRequestInfo::Instance()->buildSaveDataBody(); });
}

void HttpManager::doNetSendReportChat(std::string target, std::string message) {
    // Capturing the parameters by reference is sound because prepare runs inside startRequest(),
    // before this function returns. A lambda kept for the worker would have to own its strings
    // instead. When the start is refused, the moves don't happen.
    startRequest(kReportChat, [&] {
        reportTarget = std::move(target);
        reportMessage = std::move(message);
    });
}

void HttpManager::doNetSendGuildCreate() { startRequest(kGuildCreate); }
void HttpManager::doNetSendGuildInfo() { startRequest(kGuildInfo); }
void HttpManager::doNetSendGuildRecommend() { startRequest(kGuildRecommend); }
void HttpManager::doNetSendGuildJoin(int guildId) {
    startRequest(kGuildJoin, [&] { HttpRequestInfo::Instance()->guildJoinId = guildId; });
}
void HttpManager::doNetSendGuildSearch(std::string name) {
    startRequest(kGuildSearch, [&] { HttpRequestInfo::Instance()->guildSearchName = std::move(name); });
}
void HttpManager::doNetSendGuildLeave() { startRequest(kGuildLeave); }
void HttpManager::doNetSendGuildDelegate(long long id) {
    startRequest(kGuildDelegate, [&] { HttpRequestInfo::Instance()->targetAccountId = id; });
}
void HttpManager::doNetSendGuildWithdraw(long long id) {
    // Uses the same field as the delegate request; the request code alone decides what is done
    // with the account id.
    startRequest(kGuildWithdraw, [&] { HttpRequestInfo::Instance()->targetAccountId = id; });
}
void HttpManager::doNetSendGuildInfoEdit(int flag, int emblem, std::string notice) {
    startRequest(kGuildInfoEdit, [&] {
        HttpRequestInfo* c = HttpRequestInfo::Instance();
        c->guildEditFlag = flag;
        c->guildEditEmblem = emblem;
        c->guildEditNotice = std::move(notice);
    });
}
void HttpManager::doNetSendGuildGetGuildBossRankers(bool isTotal) {
    startRequest(kGuildBossRankers, [&] { HttpRequestInfo::Instance()->guildBossTotal = isTotal; });
}
void HttpManager::doNetSendGuildUpdateGuildBossDamage(std::string damage) {
    startRequest(kGuildBossDamage, [&] { HttpRequestInfo::Instance()->guildBossDamage = std::move(damage); });
}
void HttpManager::doNetSendGuildUpdateExp(int exp, std::string gainId) {
    startRequest(kGuildUpdateExp, [&] {
        HttpRequestInfo* c = HttpRequestInfo::Instance();
        c->guildExpGain = exp;
        c->guildExpGainId = std::move(gainId);
    });
}
void HttpManager::doNetSendGetGuildDungeonInfo() { startRequest(kGuildDungeonInfo); }
void HttpManager::doNetSendGuildDungeonUpdateDamage(std::string damage) {
    // damageText also serves the world boss requests. One request in flight at a time keeps the
    // two uses apart.
    startRequest(kGuildDungeonDamage, [&] { damageText = std::move(damage); });
}
void HttpManager::doNetSendGetGuildDungeonRankers() { startRequest(kGuildDungeonRankers); }
void HttpManager::doNetSendGuildWarEnter() { startRequest(kGuildWarEnter); }
void HttpManager::doNetSendGuildWarUpdatePoint(int points) {
    startRequest(kGuildWarPoint, [&] { HttpRequestInfo::Instance()->guildWarPoint = points; });
}

void HttpManager::doNetSendUpdateRanking(std::string type, BattleRankingInfo* mine) {
    // Sets just the fields that run() reads for this code. rankingList may still hold the pointer
    // of an earlier request, so the case for this code must not start using it unless it is stored
    // here too.
    startRequest(kUpdateRanking, [&] {
        boardType = std::move(type);
        myRanking = mine;
    });
}
void HttpManager::doNetSendGetTopRankers(std::string type, std::vector<BattleRankingInfo*>* list,
                                         BattleRankingInfo* mine) {
    startRequest(kTopRankers, [&] {
        boardType = std::move(type);
        rankingList = list;
        myRanking = mine;
    });
}
void HttpManager::doNetSendGetEnemysInfo(std::string type, std::vector<std::shared_ptr<ArenaPlayerInfo>>* list) {
    startRequest(kEnemies, [&] {
        boardType = std::move(type);
        arenaList = list;
    });
}
void HttpManager::doNetSendWorldBossEnter(std::vector<BattleRankingInfo*>* list, BattleRankingInfo* mine) {
    startRequest(kWorldBossEnter, [&] {
        rankingList = list;
        myRanking = mine;
    });
}
void HttpManager::doNetSendWorldBossGetTotalDamage() { startRequest(kWorldBossTotalDamage); }
void HttpManager::doNetSendWorldBossUpdateDamage(std::string damage, BattleRankingInfo* mine) {
    startRequest(kWorldBossDamage, [&] {
        damageText = std::move(damage);
        // This starter shares its code with doNetSendWorldBossReport(), and run() tells them apart
        // by damageFight. Were the fight id of an earlier report left in place, this damage would
        // be sent under that old boss and fight.
        damageBoss = 0;
        damageFight.clear();
        myRanking = mine;
    });
}
void HttpManager::doNetSendWorldBossReport(int bossId, std::string damage, std::string fightId,
                                           BattleRankingInfo* mine) {
    // The fight id must not be empty: run() would then take the call without a boss, and bossId
    // would go unused.
    startRequest(kWorldBossDamage, [&] {
        damageText = std::move(damage);
        damageBoss = bossId;
        damageFight = std::move(fightId);
        myRanking = mine;
    });
}
void HttpManager::doNetSendUpdateDeck(std::string type, std::string deck) {
    startRequest(kUpdateDeck, [&] {
        boardType = std::move(type);
        deckText = std::move(deck);
    });
}
void HttpManager::doNetSendGetPlayerData(std::vector<unsigned long long> ids,
                                         std::vector<std::shared_ptr<ArenaPlayerInfo>>* list) {
    startRequest(kPlayerData, [&] {
        accountIds = std::move(ids);
        arenaList = list;
    });
}
void HttpManager::doNetSendGetOnePlayerData(unsigned long long id, std::shared_ptr<ArenaPlayerInfo> record) {
    startRequest(kOnePlayerData, [&] {
        accountId = id;
        // The member shares ownership of the record, and delivery does not reset it, so the record
        // lives on at least until a later request of this kind replaces it.
        arenaRecord = std::move(record);
    });
}

void HttpManager::doLogOut() { RXShell::get().endScene(); }

// [SECTION] the worker

int HttpManager::run() {
    // Held for the whole request: the synchronisation worker holds it for a whole task, so
    // the two never transfer at once.
    std::unique_lock<std::mutex> gate = TransferGate::Instance().acquire();
    // A plain read is enough: busy keeps a starter from changing the code before deliver(). The
    // local copy travels with the outcome.
    const int code = m_requestCode.load();
    // Set after the gate is taken, so a worker still waiting for the gate has busy set and running
    // false.
    running = true;
    HttpRequestInfo* client = HttpRequestInfo::Instance();
    // The request members get this to fill in on the worker, but it runs later on the frame
    // thread, after run() may have returned. A step that needs one of the locals below must
    // therefore hold its own copy.
    HttpRequestInfo::ApplyStep apply;
    Outcome outcome = Outcome::Success;
    // The request itself runs while the first argument is evaluated; perform() merely turns its
    // bool into an outcome. The second argument picks how a failure is delivered, by popup or by
    // the error action.
    auto perform = [&](bool ok, Outcome onFailure) { outcome = ok ? Outcome::Success : onFailure; };
    switch (code) {
        case kLogin:
            perform(client->httpRequestLogin(&apply), Outcome::Failure);
            break;
        case kRefreshToken:
            perform(client->httpRequestRefreshToken(&apply), Outcome::Failure);
            break;
        case kFriendList:
            // No transfer takes place: outcome keeps its initial Success, so the flag is raised on
            // the frame thread and the next success action follows.
            apply = [] { UserDataManager::Instance()->friendListFlag = true; };
            break;
        case kPostMailToFriend:
            // The friend file goes through the shared file reader: frame thread.
            apply = [] { UserDataManager::Instance()->saveFriendData(); };
            break;
        case kLinkAccount:
            perform(client->httpRequestLinkAccount(&apply), Outcome::Failure);
            break;
        case kRemoteData:
            // ErrorAction instead of Failure means that no popup opens and the success slots
            // survive, so the error action can start another request that still uses them.
            perform(client->httpRequestGetRemoteData(&apply), Outcome::ErrorAction);
            break;
        case kCheckPlayerId:
            perform(client->httpRequestGetCheckPlayerID(&apply), Outcome::ErrorAction);
            break;
        case kCheckPurchase: {
            // Local copies give the call texts that stay the same for its whole length.
            const std::string product = client->checkProductId, index = client->checkIndex;
            perform(client->httpRequestCheckPurchase(product, index, &apply), Outcome::Failure);
            break;
        }
        case kVerifyPurchase: {
            const std::string receipt = client->verifyReceipt;
            perform(client->httpRequestVerifyPurchase(receipt, &apply), Outcome::Failure);
            break;
        }
        case kCheckUnreadMail:
            perform(client->httpRequestCheckUnreadMailExist(&apply), Outcome::Failure);
            break;
        case kRefreshMail:
            perform(client->httpRequestGetRefreshMail(&apply), Outcome::Failure);
            break;
        case kRewardOneMail:
            perform(client->httpRequestOneMailsReward(client->rewardMailId, &apply), Outcome::Failure);
            break;
        case kRewardAllMail:
            perform(client->httpRequestAllMailsReward(&apply), Outcome::Failure);
            break;
        case kDeleteOneMail:
            perform(client->httpRequestDeleteOneMail(client->deleteMailId, &apply), Outcome::Failure);
            break;
        case kDeleteMails:
            perform(client->httpRequestDeleteMails(&apply), Outcome::Failure);
            break;
        case kBuyStore:
            perform(client->httpRequestBuyStore(client->buyStoreIndex, &apply), Outcome::Failure);
            break;
        case kAdFreePass:
            perform(client->httpRequestBuyAdfreepass(&apply), Outcome::Failure);
            break;
        case kChangeNickName:
            perform(client->httpRequestChangeNickName(&apply), Outcome::Failure);
            break;
        case kGuildCreate:
            perform(client->httpRequestGuildCreate(&apply), Outcome::Failure);
            break;
        case kGuildInfo:
            perform(client->httpRequestGuildInfo(&apply), Outcome::Failure);
            break;
        case kGuildRecommend:
            perform(client->httpRequestGuildRecommend(&apply), Outcome::Failure);
            break;
        case kGuildJoin:
            perform(client->httpRequestGuildJoin(&apply), Outcome::Failure);
            break;
        case kGuildSearch:
            perform(client->httpRequestGuildSearch(&apply), Outcome::Failure);
            break;
        case kGuildLeave:
            perform(client->httpRequestGuildLeave(&apply), Outcome::Failure);
            break;
        case kGuildDelegate:
            perform(client->httpRequestGuildDelegate(&apply), Outcome::Failure);
            break;
        case kGuildWithdraw:
            perform(client->httpRequestGuildWithdraw(&apply), Outcome::Failure);
            break;
        case kGuildInfoEdit:
            perform(client->httpRequestGuildInfoEdit(&apply), Outcome::Failure);
            break;
        case kGuildBossRankers:
            perform(client->httpRequestGuildGetGuildBossRankers(&apply), Outcome::Failure);
            break;
        case kGuildBossDamage:
            perform(client->httpRequestGuildUpdateGuildBossDamage(&apply), Outcome::Failure);
            break;
        case kGuildUpdateExp:
            perform(client->httpRequestGuildUpdateExp(&apply), Outcome::Failure);
            break;
        case kGuildDungeonInfo:
            perform(client->httpRequesGetGuildDungeonInfo(&apply), Outcome::Failure);
            break;
        case kGuildDungeonDamage: {
            const std::string damage = damageText;
            perform(client->httpRequesUpdateGuildDungeonDamage(damage, &apply), Outcome::Failure);
            break;
        }
        case kGuildDungeonRankers:
            perform(client->httpRequesGetGuildDungeonRankers(&apply), Outcome::Failure);
            break;
        case kGuildWarEnter:
            perform(client->httpRequestGuildWarEnter(&apply), Outcome::Failure);
            break;
        case kGuildWarPoint:
            perform(client->httpRequestGuildWarUpdatePoint(&apply), Outcome::Failure);
            break;
        case kUpdateRanking: {
            const std::string type = boardType;
            perform(client->httpRequestUpdateMyRankingScore(type, myRanking, &apply), Outcome::Failure);
            break;
        }
        case kTopRankers: {
            const std::string type = boardType;
            perform(client->httpRequestGetTopRankers(type, rankingList, myRanking, &apply), Outcome::Failure);
            break;
        }
        case kEnemies: {
            const std::string type = boardType;
            perform(client->httpRequestGetEnemies(type, arenaList, &apply), Outcome::Failure);
            break;
        }
        case kWorldBossEnter:
            perform(client->httpRequestWorldBossEnter(rankingList, myRanking, &apply), Outcome::Failure);
            break;
        case kWorldBossTotalDamage:
            perform(client->httpRequestWorldBossGetTotalDamage(&apply), Outcome::Failure);
            break;
        case kWorldBossDamage: {
            const std::string damage = damageText, fight = damageFight;
            // The fight id selects the overload. With damageBoss 3 and damageFight "a", boss 3 and
            // fight "a" are sent along with the damage; with damageFight empty, damageBoss is
            // ignored.
            perform(fight.empty()
                        ? client->httpRequestWorldBossUpdateDamage(damage, myRanking, &apply)
                        : client->httpRequestWorldBossUpdateDamage(damageBoss, damage, fight, myRanking, &apply),
                    Outcome::Failure);
            break;
        }
        case kUpdateDeck: {
            const std::string type = boardType, deck = deckText;
            perform(client->httpRequestUpdateDeck(type, deck, &apply), Outcome::Failure);
            break;
        }
        case kPlayerData: {
            const std::vector<unsigned long long> ids = accountIds;
            perform(client->httpRequestGetPlayerData(ids, arenaList, &apply), Outcome::Failure);
            break;
        }
        case kOnePlayerData: {
            // A second owner for the length of the call, so the record cannot go away under the
            // request even if the field is changed.
            const std::shared_ptr<ArenaPlayerInfo> record = arenaRecord;
            perform(client->httpRequestGetOnePlayerData(accountId, record, &apply), Outcome::Failure);
            break;
        }
        case kUpdateAsset:
            perform(client->httpRequestUpdateAsset(&apply), Outcome::Failure);
            break;
        case kUpdateSaveData:
            perform(client->httpRequestUpdateSaveData(&apply), Outcome::Failure);
            break;
        case kReportChat: {
            const std::string target = reportTarget, message = reportMessage;
            perform(client->httpRequestReportChat(target, message, &apply), Outcome::Failure);
            break;
        }
        case kDeleteAccount:
            perform(client->httpRequestDeleteAccount(&apply), Outcome::Failure);
            break;
        case kCancelDeleteAccount:
            perform(client->httpRequestCancelDeleteAccount(&apply), Outcome::Failure);
            break;
        // An Empty outcome is still queued, because deliver() is what clears busy. A number
        // without a case, such as 47, ends here as well and runs neither an action nor the popup.
        default:
            // Code 12 and the codes without a request here.
            outcome = Outcome::Empty;
            break;
    }
    // Released before the outcome is queued, so the synchronisation worker need not wait for the
    // frame thread. Busy is still set, so no second request starts from here in the meantime.
    gate.unlock();
    // A request may have filled apply before it failed; dropping it keeps a half-handled reply
    // from taking effect.
    if (outcome != Outcome::Success) apply = nullptr;
    // The entry holds a bare this, so the manager must outlive the queue entry, not just the
    // worker. mutable lets apply be moved out of the closure rather than copied. The entry may run
    // before this function returns, so nothing after it should touch request state.
    platform::Scheduler::getInstance()->performFunctionInFrameThread(
        [this, code, outcome, apply = std::move(apply)]() mutable { deliver(code, outcome, std::move(apply)); });
    return 0;
}

// [SECTION] deliveries

void HttpManager::deliver(int code, Outcome outcome, std::function<void()> apply) {
    // Both flags are cleared before any effect or action runs, so that an action can start the
    // next request. Cleared afterwards, they would have that starter refused.
    HttpRequestInfo::Instance()->busy = false;
    running = false;
    switch (outcome) {
        case Outcome::Empty:
            return;
        case Outcome::Success:
            // The effects come first so that the success action sees the reply already applied. A
            // request may succeed without leaving any, hence the test.
            if (apply) apply();
            doCallBackOk();
            return;
        case Outcome::Failure:
            showErrorPopup();
            return;
        case Outcome::ErrorAction: {
            platform::log("request runner: request " + std::to_string(code) + " failed; its error action decides");
            // A copy: the action may set the next one.
            std::function<void()> action = m_errorAction;
            // The error action stays set after it runs, unlike a success slot, and would run again
            // on a later failure until it is replaced or emptied. With none set, the failure
            // leaves just the log line.
            if (action) action();
            return;
        }
    }
}

// One success uses up one slot, which is how a chain is built: with A in slot 1 and B in slot 2,
// the first success runs A and the second runs B. Slots are not tied to a request code.
void HttpManager::doCallBackOk() {
    for (auto& slot : m_ok) {
        if (!slot) continue;
        std::function<void()> action = std::move(slot);
        // A moved-from std::function has no guaranteed state, so the slot is emptied explicitly.
        // This comes before the call because the action may fill the slot again; emptying it
        // afterwards would lose the new action.
        slot = nullptr;
        action();
        return;
    }
}

void HttpManager::showErrorPopup() {
    // The actions still waiting belonged to a chain that has now broken. Left in place, they would
    // run on the success of some later request.
    for (auto& slot : m_ok) slot = nullptr;
    HttpRequestInfo* client = HttpRequestInfo::Instance();
    RXShell& shell = RXShell::get();
    shell.showPopup(0, 0, client->errorText, 0.0f);
    shell.setPopupTitle(kErrorTitle);
    std::function<void()> action;
    // The error code outranks the error action: for the codes listed here m_errorAction is not
    // used, even when one is set.
    switch (client->errorCode) {
        case -15:
        case -106:
        case -105:
            action = [] { RXShell::get().exitGame(); };
            break;
        case -11:
            // The login is gone: back to the title at the next lobby paint, popup or not.
            shell.returnToTitle(false);
            // The return is requested at once and not through the button, so action stays empty
            // for -11.
            break;
        case -133:
        case -113:
            action = [this] { doLogOut(); };
            break;
        default:
            // Copied, so the button keeps this action even if m_errorAction changes while the
            // popup is open. For an unlisted code such as -200 with no error action set, the
            // button gets an empty one.
            action = m_errorAction;
            break;
    }
    shell.setPopupAction(0, std::move(action), true);
}
