// InGameUI: the normal stage's won and lost screens (step machines; see the class banner).
#include <string>

#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "battle/StageProgress.h"
#include "battle_ui/InGameUI.h"
#include "engine/RXSound.h"
#include "engine/RXTime.h"
#include "frame/GameCanvas.h"
#include "frame/LobbyManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "store/LimitTimeEventManager.h"

namespace {

constexpr int kWonTitleText = 850;
// Offers: 0 after a chapter clear, 1 after a lost stage; only from this account level on.
constexpr int kOfferLevel = 10;
constexpr int kLostEmoticon = 92;
constexpr int kGameOverRowA = 9, kGameOverRowB = 10;
// Lies beyond the tickers 0 to 9 that LOST_LOAD resets, so row B's ticker gets its own reset when
// row A finishes.
constexpr int kGameOverTickerB = 13;
constexpr int kGameOverTickers = 10;
constexpr float kStageGameOverSize = 0.5f;

enum WonStep : int { WON_ENTER = 0, WON_RESULT = 1, WON_WAIT = 2 };
enum LostStep : int { LOST_ENTER = 0, LOST_LOAD = 1, LOST_ROW_A = 2, LOST_ROW_B = 3 };

PlayerBattleInfo* profile() { return UserDataManager::Instance()->getPlayerBattleInfo(); }

float stageBattleDt() {
    const RXGraphics* g = RXGraphics::Instance();
    return g->frameTime * g->battleTimeScale;
}

// The player state's request for limited-time offer n, unless it runs or the account is young.
void requestOffer(int n, bool& request) {
    // Only ever raises the request and never clears it. A missing offer manager counts as the
    // offer not running; level 9 is refused, level 10 accepted.
    UserDataManager* user = UserDataManager::Instance();
    LimitTimeEventManager* offers = user->getLimitTimeEventManager();
    if (offers && offers->isActiveLimitTimeEvent(n)) return;
    PlayerBattleInfo* p = profile();
    if (p && p->getAccountLevel() >= kOfferLevel) request = true;
}

}  // namespace

// --- Won

void InGameUI::wonActors() {
    PlayerManager* m = GameManager::Instance()->playerManager.get();
    if (!m) return;
    for (int i = 0; i < m->ownCount; ++i) {
        Player* a = m->getHero(i);
        // This runs every frame of the won screen, so the motion check is what makes the change
        // happen once per hero instead of restarting the pose.
        if (!a || a->motion == Player::VICTORY) continue;
        // The motion lock is opened just for this change and closed again, so the victory pose
        // stays.
        a->canChangeMotion = 1;
        a->setMotion(Player::VICTORY);
        a->set(Player::HP, a->get(Player::MAX_HP));
        a->canChangeMotion = 0;
    }
    for (int i = 0; i < m->enemyCount; ++i) {
        Player* e = m->getEnemy(i);
        // Enemies still standing are put into the death motion and locked there; their HP is not
        // touched.
        if (!e || e->motion == Player::DIE) continue;
        e->canChangeMotion = 1;
        e->setMotion(Player::DIE);
        e->canChangeMotion = 0;
    }
}

void InGameUI::drawGameStageBattleWon() {
    GameManager* scene = GameManager::Instance();
    // Under the small item information (state 18) the screen is only redrawn: its result work
    // and its leaving belong to the victory itself (state 11).
    const bool won = scene->state == GameManager::kStateWon;
    wonActors();
    drawFade();
    switch (drawState) {
        case WON_ENTER:
            drawState = WON_RESULT;
            // A zero timer makes the result due on the next frame in which battle time advances,
            // not in this one.
            stepTime = 0.0f;
            RXSound::Instance()->playEffect("9015.mp3");
            break;
        case WON_RESULT:
            stepTime -= stageBattleDt();
            // The timer also runs down under state 18, so the result may be overdue when state 11
            // returns and is then worked out at once.
            if (stepTime < 0.0f && won && !resultDone) doStageWonResult();
            break;
        case WON_WAIT:
            stepTime -= stageBattleDt();
            if (stepTime < 0.0f && won) leaveStageWon();
            break;
        default:
            break;
    }
}

void InGameUI::doStageWonResult() {
    // Set before the work, so the rewards cannot be given a second time.
    resultDone = true;
    GameManager* scene = GameManager::Instance();
    UserDataManager* user = UserDataManager::Instance();
    LobbyManager* lobby = LobbyManager::Instance();
    lobby->resetReward();
    // Copied before clearStage, which can move the progress on to the next chapter; the title has
    // to name the chapter just won.
    const std::string chapterName = scene->getCurrentChapter()->name;
    const StageClear clear = clearStage(*user, scene->stageInfo);
    for (const REWARD_INFO& r : clear.rewards) lobby->addReward(r.itemId, r.amount, 0);
    chapterChange = clear.advance.chapterChanged;
    if (clear.advance.offerDue) requestOffer(0, user->stageWonOffer);
    lobby->setRewardCanvas(chapterName + " " + RXGraphics::Instance()->getStrData(kWonTitleText));
    stepTime = kWonWait;
    drawState = WON_WAIT;
}

void InGameUI::leaveStageWon() {
    GameManager* scene = GameManager::Instance();
    if (chapterChange) {
        // A new chapter: the battle is built again for it.
        scene->releaseGameRes();
        scene->loadCurrentStageData();
        if (GameCanvas* canvas = GameCanvas::Instance()) canvas->setGameState(1);
        scene->setState(GameManager::kStateLoading);
        return;
    }
    // Kept before loadCurrentStageData renews the stage info, so the map is loaded again only when
    // the theme differs: from 3 to 3 the present map stays.
    const int theme = scene->stageInfo.mapTheme;
    scene->loadCurrentStageData();
    if (scene->stageInfo.mapTheme != theme && scene->mapManager)
        scene->mapManager->loadMap("MAP_" + std::to_string(static_cast<int>(scene->stageInfo.mapTheme)));
    scene->initNewStage();
    RXGraphics::Instance()->releaseAllParticleEmitter();
}

// --- Lost

void InGameUI::drawGameStageBattleLose() {
    GameManager* scene = GameManager::Instance();
    RXGraphics* g = RXGraphics::Instance();
    PlayerManager* m = scene->playerManager.get();
    // The middle of the upper area if there is one, such as 400 for a height of 800, otherwise the
    // screen centre.
    const float middle = g->upperAreaHeight > 0.0f ? g->upperAreaHeight / 2.0f : g->centerY;
    switch (drawState) {
        case LOST_ENTER:
            for (int i = 0; m && i < m->ownCount; ++i)
                if (Player* a = m->getHero(i)) a->showEmoticon(kLostEmoticon);
            drawState = LOST_LOAD;
            break;
        case LOST_LOAD:
            // An already loaded sheet is reused; doStageLostResult clears the pointer, so a later
            // defeat loads it again.
            if (!gameOverAni) gameOverAni = g->loadAniData("gameover", g->scale, true, false, true);
            for (int t = 0; t < kGameOverTickers; ++t) g->resetTicker(&tickers[static_cast<std::size_t>(t)], 1);
            drawState = LOST_ROW_A;
            scene->setAnimationSpeed(1.0f);
            RXSound::Instance()->playEffect("9016.mp3");
            break;
        case LOST_ROW_A:
            g->setAniSize(kStageGameOverSize);
            // The draw returns true once the row has played through; row B then starts on the next
            // frame from a fresh ticker.
            if (drawAni(gameOverAni, g->centerX, middle, kGameOverRowA, &tickers[0])) {
                drawState = LOST_ROW_B;
                g->resetTicker(&tickers[kGameOverTickerB], 1);
            }
            break;
        case LOST_ROW_B:
            g->setAniSize(kStageGameOverSize);
            // The draw stands first in the condition so that row B is still drawn while the state
            // or resultDone holds the result back.
            if (drawAni(gameOverAni, g->centerX, middle, kGameOverRowB, &tickers[kGameOverTickerB]) &&
                scene->state == GameManager::kStateLost && !resultDone)
                doStageLostResult();
            break;
        default:
            break;
    }
    g->setAniSize(1.0f);
}

void InGameUI::doStageLostResult() {
    resultDone = true;
    UserDataManager* user = UserDataManager::Instance();
    loseStage(*user, *GameManager::Instance());
    RXGraphics* g = RXGraphics::Instance();
    if (gameOverAni) {
        // The sheet is looked up by name and freed only if the renderer still has it; the pointer
        // is cleared either way.
        if (RXAnimationInfo* ani = g->findAnimation("gameover")) g->freeAniData(ani, true);
        gameOverAni = nullptr;
    }
    requestOffer(1, user->stageLostOffer);
}
