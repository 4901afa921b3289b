// InGameUI: the dungeons' result screens (battle modes 14 to 20 and 24) and the infinity
// tower's (mode 21): tickets, levels, pending rewards, repeat quests and their uploads.
#include <string>

#include "battle/GameManager.h"
#include "battle_ui/InGameUI.h"
#include "events/QuestManager.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "modes/DungeonInfo.h"
#include "modes/DungeonManager.h"
#include "modes/InfinityTowerManager.h"
#include "modes/LobbyDungeon.h"
#include "modes/LobbyInfinityTower.h"
#include "online/HttpManager.h"
#include "online/NetDataManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

constexpr float kResultWait = 5.0f;
constexpr float kTowerDefeatWait = 1.0f;
// The dungeon screens' closing steps; Fenrir's defeat waits in 99 (assets), 98 (starts the
// damage upload) and 97 (damage and deck).
constexpr int kDungeonWonClosing = 2, kDungeonLostClosing = 6;
constexpr int kFenrirAssetWait = 99, kFenrirDamageStart = 98, kFenrirDamageWait = 97;
constexpr int kTowerWait = 2, kTowerClosing = 3;
constexpr int kTowerLostWait = 6, kTowerLostClosing = 7;
constexpr int kDiaMineRepeatQuest = 3, kWitchHouseRepeatQuest = 4;

UserDataManager* user() { return UserDataManager::Instance(); }
HttpManager* http() { return user()->getHttpManager(); }
LobbyDungeon* dungeonScreen() { return LobbyManager::Instance()->lobbyDungeon; }
DungeonInfo* openDungeon() { return GameManager::Instance()->dungeon; }

std::string faceText() {
    PlayerBattleInfo* p = user()->getPlayerBattleInfo();
    return p ? p->getPlayerFaceInfoJsonData() : std::string();
}


// The combat-power board's row gets the last computed power, then goes to the board.
void refreshPowerRanking() {
    PlayerBattleInfo* p = user()->getPlayerBattleInfo();
    HttpManager* h = http();
    if (!p || !h) return;
    p->powerRanking.score = user()->totalPower;
    h->doNetSendUpdateRanking("battlepower", &p->powerRanking);
}

// The mana stone's chain: its deck, then the power ranking, then the step.
void manaStoneChain(InGameUI* ui, int step, bool restart) {
    HttpManager* h = http();
    PlayerBattleInfo* p = user()->getPlayerBattleInfo();
    if (!h || !p) return;
    // The upload goes whatever screen shows by then; only the step is this screen's.
    h->setOkAction(refreshPowerRanking);
    h->setOkAction(ui->stepAction(step, restart));
    h->setErrorAction(ui->stepAction(step, restart));
    p->saveDeck();
    h->doNetSendUpdateDeck("battlepower", faceText());
}

}  // namespace

// --- Dungeons

void InGameUI::drawDungeonBattleWon() {
    Skeleton s;
    s.closingStep = kDungeonWonClosing;
    s.settle = [this] {
        DungeonInfo* d = openDungeon();
        stepTime = kResultWait;
        drawState = kDungeonWonClosing;
        if (!d) return;
        LobbyDungeon* screen = dungeonScreen();
        d->doTicketDeduction();
        if (screen) screen->mustRewardSave();
        // Only a win of the highest unlocked level (below the last) raises it.
        int chosen = screen ? screen->selectedLevel : d->getDungeonLevel();
        if (chosen == d->getDungeonLevel() && chosen < d->getMaxDungeonLevel()) {
            d->addDungeonLevel(1);
            chosen = d->getDungeonLevel();
            if (screen) screen->selectedLevel = chosen;
            d->calBaseStat(chosen);
        }
        if (DungeonManager* dungeons = user()->getDungeonManager()) dungeons->save();
        const int kind = d->type();
        QuestManager* quests = user()->getQuestManager();
        if (quests && kind == DungeonInfo::DIA_MINE)
            quests->updateRepeatQuest(kDiaMineRepeatQuest, d->getDungeonLevel() - 1);
        if (quests && kind == DungeonInfo::WITCH_HOUSE)
            quests->updateRepeatQuest(kWitchHouseRepeatQuest, d->getDungeonLevel() - 1);
        // The chain runs while the closing counts down; its last action lands on the step it
        // already shows (or, late, on nothing).
        if (kind == DungeonInfo::MANA_STONE) {
            manaStoneChain(this, kDungeonWonClosing, false);
            NetDataManager::Instance()->forcedUpdate(nullptr);
        }
    };
    s.followUp = [] {
        if (LobbyDungeon* screen = dungeonScreen()) handBackDamageMeter(screen->damageMeterShown);
    };
    drawVictorySkeleton(s);
}

void InGameUI::drawDungeonBattleLose() {
    DungeonInfo* d = openDungeon();
    if (drawState == kFenrirDamageStart) {
        drawState = kFenrirDamageWait;
        HttpManager* h = http();
        DungeonManager* dungeons = user()->getDungeonManager();
        if (!h || !d || !dungeons || !dungeons->owesWorldBossDamage()) {
            drawState = kDungeonLostClosing;
            stepTime = kResultWait;
            return;
        }
        h->setOkAction([] {
            if (PlayerBattleInfo* p = user()->getPlayerBattleInfo()) p->saveDeck();
            if (HttpManager* next = http()) next->doNetSendUpdateDeck("worldboss", faceText());
        });
        h->setOkAction(stepAction(kDungeonLostClosing, true));
        h->setErrorAction(stepAction(kDungeonLostClosing, true));
        d->syncFenrirFight();
        // The report the settling made owed; a failure leaves it owed for the next chance.
        const DungeonManager::WorldBossReport owed = *dungeons->owedWorldBossDamage;
        h->doNetSendWorldBossReport(owed.bossId, owed.damage, owed.fightId, &d->myRanking);
        return;
    }
    Skeleton s;
    s.closingStep = kDungeonLostClosing;
    s.settle = [this, d] {
        if (!d) return;
        LobbyDungeon* screen = dungeonScreen();
        const int kind = d->type();
        if (kind == DungeonInfo::FENRIR) {
            if (screen) screen->mustRewardSave();
            // The board gets the damage the fight dealt; the panel's shown copy lags behind it.
            d->syncFenrirFight();
            d->myRanking.score = d->get(DungeonInfo::FENRIR_DAMAGE);
            // Owed from here, saved with the dungeons: neither a failed asset upload nor a
            // failed report loses the fight's damage.
            if (DungeonManager* dungeons = user()->getDungeonManager())
                dungeons->oweWorldBossDamage(d->get(DungeonInfo::FENRIR_DAMAGE).str());
            d->doTicketDeduction();
            drawState = kFenrirAssetWait;
            if (HttpManager* h = http()) {
                h->setOkAction(stepAction(kFenrirDamageStart));
                h->setErrorAction(stepAction(kDungeonLostClosing, true));
                h->doNetSendUpdateAsset();
            } else {
                drawState = kDungeonLostClosing;
            }
        } else if (kind == DungeonInfo::MANA_STONE) {
            manaStoneChain(this, kDungeonLostClosing, true);
        } else {
            stepTime = 0.0f;
        }
        if (DungeonManager* dungeons = user()->getDungeonManager()) dungeons->save();
    };
    s.followUp = [d] {
        LobbyDungeon* screen = dungeonScreen();
        if (!screen) return;
        screen->doButtonHidePopup();
        // The list is rebuilt even when it already shows.
        screen->state = -1;
        screen->setState(0);
        if (d) RXGraphics::Instance()->setScrollMenuPos(&screen->scroll, d->type());
        handBackDamageMeter(screen->damageMeterShown);
    };
    drawDefeatSkeleton(s);
}

// --- Tower

void InGameUI::drawInfinityTowerBattleWon() {
    Skeleton s;
    s.closingStep = kTowerClosing;
    s.settle = [this] {
        InfinityTowerManager* tower = user()->getInfinityTowerManager();
        stepTime = kResultWait;
        drawState = http() ? kTowerWait : kTowerClosing;
        if (!tower) return;
        LobbyManager::Instance()->resetReward();
        // Rewards, the hero's HP share, the next floor, save and upload, then the ranking and
        // deck chain, which moves the screen on when it ends or fails.
        tower->setBattleWon(GameManager::Instance()->getHeroActor(), advanceAction());
    };
    s.followUp = [] {
        if (LobbyInfinityTower* screen = LobbyManager::Instance()->lobbyInfinityTower) {
            screen->setScroll(0);
            handBackDamageMeter(screen->damageMeterShown);
        }
    };
    drawVictorySkeleton(s);
}

void InGameUI::drawInfinityTowerBattleLose() {
    if (drawState == kTowerLostWait) drawState = kTowerLostClosing;
    Skeleton s;
    s.closingStep = kTowerLostClosing;
    s.stepZero = &InGameUI::enemiesCheer;
    s.settle = [this] { stepTime = kTowerDefeatWait; };
    s.followUp = [] {
        if (LobbyInfinityTower* screen = LobbyManager::Instance()->lobbyInfinityTower)
            handBackDamageMeter(screen->damageMeterShown);
    };
    drawDefeatSkeleton(s);
}
