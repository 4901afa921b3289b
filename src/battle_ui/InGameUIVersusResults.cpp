// InGameUI: the victory and defeat skeletons of the special modes' result screens, the return
// to the normal stage, and the arena and guild war screens.
#include <string>

#include "battle/ArenaPlayerInfo.h"
#include "battle/GameManager.h"
#include "battle_ui/InGameUI.h"
#include "engine/RXSound.h"
#include "events/EventManager.h"
#include "frame/GameCanvas.h"
#include "frame/LobbyManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "guild/GuildBattleEnemyGuildInfo.h"
#include "guild/GuildInfo.h"
#include "lobby/LobbyMain.h"
#include "modes/ArenaManager.h"
#include "modes/LobbyArena.h"
#include "online/HttpManager.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"

namespace {

constexpr int kRewardTitleText = 1292;
constexpr int kGameOverFirstRow = 9, kGameOverLastRow = 10;
constexpr int kVersusResultsGameOverTickers = 10;
// Lies outside tickers 0 to 9, which step 4 resets, so the closing row gets its own start when
// step 5 ends.
constexpr int kVersusResultsGameOverClosingTicker = 13;
constexpr float kVersusResultsGameOverSize = 0.5f;
constexpr float kVersusResultsResultWait = 5.0f;
// The arena's and guild war's waiting and closing steps.
constexpr int kVictoryWait = 2, kVictoryClosing = 3;
// The defeat skeleton moves to 6 by itself before it settles, so a single advance from there lands
// on 7.
constexpr int kDefeatWait = 6, kDefeatClosing = 7;
constexpr int kOpponentBeaten = 1, kOpponentLostTo = 2;

float versusResultsBattleDt() {
    // Waits run on battle time: at a scale of 2 the 5 second wait lasts 2.5 real seconds.
    const RXGraphics* g = RXGraphics::Instance();
    return g->frameTime * g->battleTimeScale;
}

float battleViewMiddle() {
    const RXGraphics* g = RXGraphics::Instance();
    return g->upperAreaHeight > 0.0f ? g->upperAreaHeight / 2.0f : g->centerY;
}

ArenaManager* arena() { return UserDataManager::Instance()->getArenaManager(); }
HttpManager* versusResultsHttp() { return UserDataManager::Instance()->getHttpManager(); }
GuildBattleEnemyGuildInfo* war() {
    GuildInfo* guild = UserDataManager::Instance()->getGuildInfo();
    return guild ? guild->enemyGuild.get() : nullptr;
}

// Granted rewards through the battle reward popup.
void showRewards(const std::vector<REWARD_INFO>& rewards) {
    LobbyManager* lobby = LobbyManager::Instance();
    // Cleared first so that rewards left from an earlier popup do not show among these. An empty
    // list still reaches setRewardCanvas.
    lobby->resetReward();
    for (const REWARD_INFO& r : rewards) lobby->addReward(r.itemId, r.amount, 0);
    lobby->setRewardCanvas(RXGraphics::Instance()->getStrData(kRewardTitleText));
}

// A raised league change opens its popup on the arena screen.
void leagueChangeCheck() {
    ArenaManager* a = arena();
    LobbyArena* screen = LobbyManager::Instance()->lobbyArena;
    if (a && a->leagueChangePending && screen) screen->doShowLeagueChangeEvent();
}

// Both success and error move the screen on, so a failed request never leaves it waiting.
void requestAdvancing(InGameUI* ui, const std::function<void(HttpManager*)>& send) {
    // drawState must already stand on the waiting step when this is called, because the answer
    // adds 1 to whatever it finds: 2 becomes 3 after a victory, 6 becomes 7 after a defeat.
    // Without an HttpManager the step is made at once.
    HttpManager* h = versusResultsHttp();
    if (!h) {
        ui->drawState += 1;
        return;
    }
    h->setOkAction(ui->advanceAction());
    h->setErrorAction(ui->advanceAction());
    send(h);
}

}  // namespace

// --- Actions

void InGameUI::holdMotion(Player* a, int motion) {
    // The flag is 1 just around setMotion and stays 0 afterwards, even if it was 1 before the
    // call.
    a->canChangeMotion = 1;
    a->setMotion(motion);
    a->canChangeMotion = 0;
}

void InGameUI::handBackDamageMeter(unsigned char shownAtStart) {
    LobbyMain* main = LobbyManager::Instance()->lobbyMain;
    if (!shownAtStart && main) main->doShowDamageMeter();
}

void InGameUI::enemiesCheer() {
    PlayerManager* m = GameManager::Instance()->playerManager.get();
    // The manager is tested in the loop condition, so a missing one simply ends the loop. Enemies
    // already in VICTORY are passed over so that their motion is not set again.
    for (int i = 0; m && i < m->enemyCount; ++i)
        if (Player* e = m->getEnemy(i); e && e->motion != Player::VICTORY) holdMotion(e, Player::VICTORY);
}

std::function<void()> InGameUI::stepAction(int step, bool restart) {
    return GameManager::Instance()->guardAction([this, step, restart] {
        drawState = step;
        if (restart) stepTime = kVersusResultsResultWait;
    });
}

std::function<void()> InGameUI::advanceAction() {
    // Relative, unlike stepAction: run twice from 2 it would end at 4, past the closing step.
    return GameManager::Instance()->guardAction([this] { drawState += 1; });
}

// --- Skeletons

void InGameUI::drawVictorySkeleton(const Skeleton& s) {
    GameManager* scene = GameManager::Instance();
    RXGraphics* g = RXGraphics::Instance();
    // The motions are put right on each call, not just at step 0: living heroes go to VICTORY,
    // dead ones stay dead, and enemies still standing fall.
    if (PlayerManager* m = scene->playerManager.get()) {
        for (int i = 0; i < m->ownCount; ++i)
            if (Player* a = m->getHero(i); a && a->motion != Player::DIE && a->motion != Player::VICTORY)
                holdMotion(a, Player::VICTORY);
        for (int i = 0; i < m->enemyCount; ++i)
            if (Player* e = m->getEnemy(i); e && e->motion != Player::DIE) holdMotion(e, Player::DIE);
    }
    // One step per call. A step between 1 and the closing one matches no branch, so there the
    // skeleton waits until drawState is changed from outside.
    if (drawState == 0) {
        drawState = 1;
        drawFade();
        stepTime = 0.0f;
        RXSound::Instance()->playEffect("9015.mp3");
        scene->altLoadingScreen = 1;
        if (s.stepZero) s.stepZero();
    } else if (drawState == 1) {
        drawFade();
        // Settle has to move drawState off 1; while it stays there, settle runs again on the next
        // call.
        if (s.settle) s.settle();
    } else if (drawState == s.closingStep) {
        g->resetButton();
        // A tap anywhere sets the wait to 0, and the next subtraction takes it below 0, which ends
        // the screen early.
        g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, [this](int) { stepTime = 0.0f; }, true, nullptr, 0, 0);
        drawFade();
        stepTime -= versusResultsBattleDt();
        if (stepTime < 0.0f) {
            returnToNormalStage();
            if (s.followUp) s.followUp();
        }
    }
}

void InGameUI::drawDefeatSkeleton(const Skeleton& s) {
    GameManager* scene = GameManager::Instance();
    RXGraphics* g = RXGraphics::Instance();
    switch (drawState) {
        case 0:
            drawState = 4;
            scene->altLoadingScreen = 1;
            if (s.stepZero) s.stepZero();
            break;
        case 4:
            // Loaded once and kept; freeGameOver clears the pointer, so the next defeat loads it
            // anew.
            if (!gameOverAni) gameOverAni = g->loadAniData("gameover", g->scale, true, false, true);
            for (int t = 0; t < kVersusResultsGameOverTickers; ++t) g->resetTicker(&tickers[static_cast<std::size_t>(t)], 1);
            drawState = 5;
            scene->setAnimationSpeed(1.0f);
            if (s.stepFour) s.stepFour();
            break;
        case 5:
            g->setAniSize(kVersusResultsGameOverSize);
            if (drawAni(gameOverAni, g->centerX, battleViewMiddle(), kGameOverFirstRow, &tickers[0])) {
                // The step is changed before settle runs, since settle may raise it further at
                // once: without an HttpManager 6 becomes 7 inside that call.
                drawState = 6;
                g->resetTicker(&tickers[kVersusResultsGameOverClosingTicker], 1);
                if (s.settle) s.settle();
            }
            break;
        default:
            // Tested here because the closing step comes from the skeleton and cannot be a case
            // label. The waiting step 6 leaves without drawing.
            if (drawState != s.closingStep) break;
            g->setAniSize(kVersusResultsGameOverSize);
            stepTime -= versusResultsBattleDt();
            // drawAni stands first in the condition so that the row is drawn on each frame, also
            // while the wait is still running. Leaving needs both its true result and a wait below
            // 0.
            if (drawAni(gameOverAni, g->centerX, battleViewMiddle(), kGameOverLastRow,
                        &tickers[kVersusResultsGameOverClosingTicker]) &&
                stepTime < 0.0f)
                leaveDefeat(s.followUp);
            break;
    }
    g->setAniSize(1.0f);
}

void InGameUI::freeGameOver() {
    RXGraphics* g = RXGraphics::Instance();
    if (RXAnimationInfo* ani = g->findAnimation("gameover")) g->freeAniData(ani, true);
    gameOverAni = nullptr;
}

void InGameUI::leaveDefeat(const std::function<void()>& followUp) {
    // The defeat rows are drawn at half size; a follow-up that rebuilds a list reads its rows'
    // areas through the draw size and would lay them out at half height.
    RXGraphics::Instance()->setAniSize(1.0f);
    freeGameOver();
    returnToNormalStage();
    if (followUp) followUp();
}

void InGameUI::returnToNormalStage() {
    GameManager* scene = GameManager::Instance();
    // The stage data come first and the loading state last, after the battle's resources are
    // released.
    scene->loadCurrentStageData();
    if (GameCanvas* canvas = GameCanvas::Instance()) canvas->setGameState(1);
    scene->releaseGameRes();
    scene->setState(GameManager::kStateLoading);
}

// --- Arena

void InGameUI::drawArenaBattleWon() {
    // The skeleton is built anew on each call; which of its callbacks runs depends on drawState.
    Skeleton s;
    s.closingStep = kVictoryClosing;
    s.stepZero = [] {
        if (ArenaManager* a = arena()) a->addBattleLog(a->opponent, 1);
    };
    s.settle = [this] {
        ArenaManager* a = arena();
        if (!a) return;
        LobbyManager::Instance()->resetReward();
        if (a->opponent) a->opponent->resultMark = kOpponentBeaten;
        showRewards(a->grantFightRewards());
        if (EventManager* events = UserDataManager::Instance()->getEventManager()) events->updateQuest(8, 7, 1);
        stepTime = kVersusResultsResultWait;
        // Leaving step 1 here keeps the rewards from being granted again on the next frame. It
        // must come before closeFight, whose continuation advances from this step.
        drawState = kVictoryWait;
        a->closeFight(true, [this] {
            requestAdvancing(this, [](HttpManager* h) { h->doNetSendUpdateRanking("herowar", nullptr); });
        });
    };
    s.followUp = leagueChangeCheck;
    drawVictorySkeleton(s);
}

void InGameUI::drawArenaBattleLose() {
    Skeleton s;
    s.closingStep = kDefeatClosing;
    s.stepZero = &InGameUI::enemiesCheer;
    s.stepFour = [] {
        ArenaManager* a = arena();
        if (!a) return;
        if (a->opponent) a->opponent->resultMark = kOpponentLostTo;
        a->addBattleLog(a->opponent, 0);
    };
    // No waiting step is set in here, as the skeleton already stands at 6.
    s.settle = [this] {
        stepTime = kVersusResultsResultWait;
        ArenaManager* a = arena();
        if (!a) return;
        showRewards(a->grantFightRewards());
        a->closeFight(false, [this] {
            requestAdvancing(this, [](HttpManager* h) { h->doNetSendUpdateRanking("herowar", nullptr); });
        });
    };
    s.followUp = leagueChangeCheck;
    drawDefeatSkeleton(s);
}

// --- Guild war

void InGameUI::drawGuildBattleWon() {
    Skeleton s;
    s.closingStep = kVictoryClosing;
    s.settle = [this] {
        GuildBattleEnemyGuildInfo* w = war();
        stepTime = kVersusResultsResultWait;
        // Without an enemy guild there is nothing to grant or send, so the wait is skipped.
        if (!w) {
            drawState = kVictoryClosing;
            return;
        }
        // Read before doBattleWon, so the number sent does not depend on what that call leaves
        // behind; the lambda keeps its own copy.
        const int points = w->winPoint.getInt();
        // The rewards, points, the opponent's mark and its round slot, the guild saved and an
        // upload asked.
        showRewards(w->doBattleWon());
        drawState = kVictoryWait;
        requestAdvancing(this, [points](HttpManager* h) { h->doNetSendGuildWarUpdatePoint(points); });
    };
    drawVictorySkeleton(s);
}

void InGameUI::drawGuildBattleLose() {
    Skeleton s;
    s.closingStep = kDefeatClosing;
    s.stepZero = &InGameUI::enemiesCheer;
    s.settle = [this] {
        stepTime = kVersusResultsResultWait;
        GuildBattleEnemyGuildInfo* w = war();
        if (!w) {
            drawState = kDefeatClosing;
            return;
        }
        const int points = w->losePoint.getInt();
        w->doBattleLost();
        requestAdvancing(this, [points](HttpManager* h) { h->doNetSendGuildWarUpdatePoint(points); });
    };
    s.followUp = leagueChangeCheck;
    drawDefeatSkeleton(s);
}
