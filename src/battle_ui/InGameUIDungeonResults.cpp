// InGameUI: the dungeons' result screens (battle modes 14 to 20 and 24) and the infinity
// tower's (mode 21): their steps and waits; the modes' actions settle the fight.
#include <functional>

#include "battle/GameManager.h"
#include "battle_ui/InGameUI.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "modes/DungeonInfo.h"
#include "modes/DungeonManager.h"
#include "modes/InfinityTowerManager.h"
#include "modes/LobbyDungeon.h"
#include "modes/LobbyInfinityTower.h"
#include "modes/ModeActions.h"
#include "online/HttpManager.h"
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

UserDataManager* user() { return UserDataManager::Instance(); }
HttpManager* http() { return user()->getHttpManager(); }
LobbyDungeon* dungeonScreen() { return LobbyManager::Instance()->lobbyDungeon; }
DungeonInfo* openDungeon() { return GameManager::Instance()->dungeon; }

// The level the player chose on the dungeon's list, and the Thor vault's roll (a test's own
// when it set one).
int chosenLevel(DungeonInfo& d) {
    const LobbyDungeon* screen = dungeonScreen();
    return screen ? screen->selectedLevel : d.getDungeonLevel();
}
std::function<int()> thorRoll() {
    const LobbyDungeon* screen = dungeonScreen();
    return screen && screen->thorRoll ? screen->thorRoll : std::function<int()>(rollThorGem);
}

}  // namespace

// --- Dungeons

void InGameUI::drawDungeonBattleWon() {
    Skeleton s;
    s.closingStep = kDungeonWonClosing;
    s.settle = [this] {
        DungeonInfo* d = openDungeon();
        DungeonManager* dungeons = user()->getDungeonManager();
        stepTime = kResultWait;
        drawState = kDungeonWonClosing;
        if (!d || !dungeons) return;
        const int chosen = chosenLevel(*d), before = d->getDungeonLevel();
        // The mana stone's deck chain runs while the closing counts down; its last action lands
        // on the step it already shows (or, late, on nothing).
        winDungeonFight(*dungeons, *d, chosen, thorRoll(), stepAction(kDungeonWonClosing));
        // The list follows the level the win opened.
        LobbyDungeon* screen = dungeonScreen();
        if (screen && chosen == before) screen->selectedLevel = d->getDungeonLevel();
    };
    s.followUp = [] {
        if (LobbyDungeon* screen = dungeonScreen()) handBackDamageMeter(screen->damageMeterShown);
    };
    drawVictorySkeleton(s);
}

void InGameUI::drawDungeonBattleLose() {
    DungeonInfo* d = openDungeon();
    DungeonManager* dungeons = user()->getDungeonManager();
    if (drawState == kFenrirDamageStart) {
        drawState = kFenrirDamageWait;
        if (!d || !dungeons ||
            !reportOwedWorldBossDamage(*dungeons, *d, stepAction(kDungeonLostClosing, true)).applied) {
            drawState = kDungeonLostClosing;
            stepTime = kResultWait;
        }
        return;
    }
    Skeleton s;
    s.closingStep = kDungeonLostClosing;
    s.settle = [this, d, dungeons] {
        if (!d || !dungeons) return;
        const int kind = d->type();
        if (kind == DungeonInfo::FENRIR) drawState = http() ? kFenrirAssetWait : kDungeonLostClosing;
        if (kind != DungeonInfo::FENRIR && kind != DungeonInfo::MANA_STONE) stepTime = 0.0f;
        loseDungeonFight(*dungeons, *d, chosenLevel(*d), thorRoll(), stepAction(kFenrirDamageStart),
                         stepAction(kDungeonLostClosing, true));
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
