// InGameUI: the guild dungeon (mode 8) and guild boss (mode 9) result screens: the rewards the
// damage earned prepared, a ticket used, the assets uploaded, then the guild's request chain;
// each closes 5 s of battle time after its chain has ended or failed.
#include <algorithm>

#include "battle/GameManager.h"
#include "battle_ui/InGameUI.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "guild/GuildActions.h"
#include "guild/GuildBossTryInfo.h"
#include "guild/GuildDungeonInfo.h"
#include "guild/GuildDungeonManager.h"
#include "guild/GuildInfo.h"
#include "guild/LobbyGuildMain.h"
#include "lobby/LobbyMain.h"
#include "online/HttpManager.h"
#include "player/UserDataManager.h"

namespace {

constexpr float kGuildResultsResultWait = 5.0f;
constexpr float kGameOverSize = 0.5f;
constexpr int kGameOverClosingTicker = 13;
// The two wait steps have no case in drawGuildDefeat: the switch falls to its default and nothing
// moves until an HTTP action writes drawState. That is why each request needs both an ok and an
// error action.
constexpr int kAssetWait = 99, kChainStart = 98, kChainWait = 97, kClosing = 6;
constexpr int kGuildBossMission = 2;
constexpr int kGuildBossExp = 1;

float battleDt() {
    const RXGraphics* g = RXGraphics::Instance();
    return g->frameTime * g->battleTimeScale;
}

UserDataManager* guildResultsUser() { return UserDataManager::Instance(); }
HttpManager* guildResultsHttp() { return guildResultsUser()->getHttpManager(); }
// Returns a borrowed pointer, null both without a manager and without an open dungeon, so callers
// need one check only.
GuildDungeonInfo* openGuildDungeon() {
    GuildDungeonManager* dungeons = guildResultsUser()->getGuildDungeonManager();
    return dungeons ? dungeons->openDungeon : nullptr;
}
GuildBossTryInfo* bossTry() {
    GuildInfo* guild = guildResultsUser()->getGuildInfo();
    return guild ? guild->bossTry.get() : nullptr;
}
LobbyGuildMain* guildScreen() { return LobbyManager::Instance()->lobbyGuildMain; }


}  // namespace

// --- The steps both screens share after the defeat skeleton's start (0 and 4): 5 settles
// (prepare returns false when there is nothing to settle) and uploads the assets, waiting in
// 99; 98 starts the chain, waiting in 97; 6 closes 5 s after the chain.

void InGameUI::drawGuildDefeat(const std::function<bool()>& prepare, const std::function<void()>& startChain,
                               const std::function<void()>& followUp) {
    if (drawState == 0 || drawState == 4) {
        Skeleton s;
        s.closingStep = kClosing;
        drawDefeatSkeleton(s);
        return;
    }
    RXGraphics* g = RXGraphics::Instance();
    switch (drawState) {
        case 5:
            g->setAniSize(kGameOverSize);
            // Closing is the step unless an upload is really sent: when prepare returns false or
            // there is no HTTP manager, the screen still ends. Only the branch below replaces it
            // with the wait.
            drawState = kClosing;
            g->resetTicker(&tickers[kGameOverClosingTicker], 1);
            if (prepare()) {
                if (HttpManager* h = guildResultsHttp()) {
                    drawState = kAssetWait;
                    h->setOkAction(stepAction(kChainStart));
                    // A failed upload skips the score chain altogether and goes straight to
                    // closing.
                    h->setErrorAction(stepAction(kClosing));
                    h->doNetSendUpdateAsset();
                }
            }
            // Set once here but counted down only in the closing step, so time spent waiting for
            // the server takes nothing off the 5 seconds.
            stepTime = kGuildResultsResultWait;
            break;
        case kChainStart:
            // The wait step must be set before the chain starts. With no record or HTTP manager,
            // startChain sets drawState to closing before it returns; setting 97 afterwards would
            // overwrite that and leave the screen waiting forever.
            drawState = kChainWait;
            startChain();
            break;
        case kClosing:
            g->setAniSize(kGameOverSize);
            stepTime -= battleDt();
            if (stepTime < 0.0f) leaveDefeat(followUp);
            break;
        default:
            break;
    }
    // The animation size is shared renderer state, so it goes back to 1 after steps that set it to
    // 0.5.
    g->setAniSize(1.0f);
}

// --- Guild dungeon

void InGameUI::drawGameGuildDungeonBattleLose() {
    auto prepare = [] {
        GuildDungeonManager* dungeons = guildResultsUser()->getGuildDungeonManager();
        // A missing manager or a result that was not applied gives false, and then neither the
        // upload nor the score request is sent.
        return dungeons && endGuildDungeonFight(*dungeons).applied;
    };
    drawGuildDefeat(prepare, [this] { doNetSendGuildDungeonScore(); }, [] {
        // The dungeon screen remembers whether the meter was hidden, the boss screen whether it
        // was shown, so only this one is negated.
        if (LobbyGuildMain* screen = guildScreen()) handBackDamageMeter(!screen->guildDungeon.meterWasHidden);
    });
}

// First of three requests: damage, rankers, dungeon info. Each success handler installs the next
// pair of actions before sending, and any failure or missing object jumps to
// netUpdateGuildDungeonInfoOk, the common exit.
void InGameUI::doNetSendGuildDungeonScore() {
    GuildDungeonInfo* open = openGuildDungeon();
    HttpManager* h = guildResultsHttp();
    if (!open || !h) return netUpdateGuildDungeonInfoOk();
    GameManager* scene = GameManager::Instance();
    h->setOkAction(scene->guardAction([this] { netSendGuildDungeonScoreOk(); }));
    h->setErrorAction(scene->guardAction([this] { netUpdateGuildDungeonInfoOk(); }));
    h->doNetSendGuildDungeonUpdateDamage(open->damageDealt.str());
}

void InGameUI::netSendGuildDungeonScoreOk() {
    HttpManager* h = guildResultsHttp();
    if (!h) return netUpdateGuildDungeonInfoOk();
    GameManager* scene = GameManager::Instance();
    h->setOkAction(scene->guardAction([this] { netUpdateGuildDungeonRankingOk(); }));
    h->setErrorAction(scene->guardAction([this] { netUpdateGuildDungeonInfoOk(); }));
    h->doNetSendGetGuildDungeonRankers();
}

void InGameUI::netUpdateGuildDungeonRankingOk() {
    HttpManager* h = guildResultsHttp();
    if (!h) return netUpdateGuildDungeonInfoOk();
    GameManager* scene = GameManager::Instance();
    h->setOkAction(scene->guardAction([this] { netUpdateGuildDungeonInfoOk(); }));
    // The last request ends the chain the same way whether it succeeds or fails.
    h->setErrorAction(scene->guardAction([this] { netUpdateGuildDungeonInfoOk(); }));
    h->doNetSendGetGuildDungeonInfo();
}

// Reached by failures as well as by the final success, so nothing here may assume that fresh
// dungeon info has arrived.
void InGameUI::netUpdateGuildDungeonInfoOk() { drawState = kClosing; }

// --- Guild boss

void InGameUI::drawGameGuildBossBattleLose() {
    auto prepare = [] {
        GuildInfo* guild = guildResultsUser()->getGuildInfo();
        GuildBossTryInfo* t = bossTry();
        // Checked before anything is changed, so a missing guild or record leaves the ticket, the
        // mission count and the rewards untouched.
        if (!guild || !t) return false;
        t->mustReward = 1;
        // Each payable reward: base x level reached / 100, at most its cap.
        t->fightRewards.resize(t->levelRewards.size());
        // fightRewards runs parallel to levelRewards by index; an empty base slot is skipped
        // rather than removed, so later indices still match.
        for (std::size_t i = 0; i < t->levelRewards.size(); ++i) {
            const REWARD_INFO* base = t->levelRewards[i].get();
            if (!base) continue;
            auto& pay = t->fightRewards[i];
            // The copy is made once and then reused. Item and amount are refreshed below, while
            // the cap in extra stays the one the copy holds.
            if (!pay) pay = std::make_unique<REWARD_INFO>(*base);
            pay->itemId = base->itemId;
            // Multiplying before dividing keeps the fraction until the end, which is then cut off:
            // a base of 250 at level 30 pays 75, at level 3 it pays 7. With a cap of 50 the 75
            // becomes 50.
            long long amount = base->amount.getInt64() * t->bossLevel / 100;
            if (amount > pay->extra) amount = pay->extra;
            pay->amount = amount;
        }
        // Step 5 runs prepare and moves on in the same frame, so the mission count and the ticket
        // change once per defeat.
        guild->guildMissionValueIncrease(kGuildBossMission, 1);
        guild->doUseTicket();
        return true;
    };
    drawGuildDefeat(prepare, [this] { doNetSendGuildBossScore(); }, [] {
        if (LobbyGuildMain* screen = guildScreen()) handBackDamageMeter(screen->guildBoss.meterWasShown);
    });
}

void InGameUI::doNetSendGuildBossScore() {
    GuildBossTryInfo* t = bossTry();
    HttpManager* h = guildResultsHttp();
    if (!t || !h) return netGuildBossError();
    GameManager* scene = GameManager::Instance();
    h->setOkAction(scene->guardAction([this] { netSendGuildBossScoreOk(); }));
    h->setErrorAction(scene->guardAction([this] { netGuildBossError(); }));
    h->doNetSendGuildUpdateGuildBossDamage(t->damageDealt.str());
}

void InGameUI::netSendGuildBossScoreOk() {
    HttpManager* h = guildResultsHttp();
    if (!h) return netGuildBossError();
    GameManager* scene = GameManager::Instance();
    h->setOkAction(scene->guardAction([this] { netUPdateGuildBossGuildRankingOk(); }));
    h->setErrorAction(scene->guardAction([this] { netGuildBossError(); }));
    h->doNetSendGuildGetGuildBossRankers(false);
}

void InGameUI::netUpdateGuildBossRankingOk() {
    HttpManager* h = guildResultsHttp();
    if (!h) return netGuildBossError();
    GameManager* scene = GameManager::Instance();
    h->setOkAction(scene->guardAction([this] { netUPdateGuildBossGuildRankingOk(); }));
    h->setErrorAction(scene->guardAction([this] { netGuildBossError(); }));
    h->doNetSendGuildGetGuildBossRankers(true);
}

// Asked for only after the ranking request has succeeded; an earlier failure in the chain ends at
// netGuildBossError and sends no experience update.
void InGameUI::netUPdateGuildBossGuildRankingOk() {
    HttpManager* h = guildResultsHttp();
    if (!h) return netGuildBossError();
    GameManager* scene = GameManager::Instance();
    h->setOkAction(scene->guardAction([this] { netSendGuildExpOk(); }));
    h->setErrorAction(scene->guardAction([this] { netGuildBossError(); }));
    h->doNetSendGuildUpdateExp(kGuildBossExp);
}

void InGameUI::netSendGuildExpOk() { drawState = kClosing; }
void InGameUI::netGuildBossError() { drawState = kClosing; }
