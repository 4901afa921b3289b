#include "guild/LobbyGuildBoss.h"

#include "battle/GameManager.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "guild/GuildBossTryInfo.h"
#include "guild/GuildInfo.h"
#include "lobby/LobbyMain.h"
#include "player/UserDataManager.h"

namespace {
constexpr unsigned char kGuildBossMode = 9;
constexpr int kRewardTitleText = 1292;
}  // namespace

void LobbyGuildBoss::doButtonGuildBossBattleStart() {
    GuildInfo* guild = UserDataManager::Instance()->getGuildInfo();
    GuildBossTryInfo* t = guild ? guild->bossTry.get() : nullptr;
    if (!t || !guild->isCanBattle()) return;
    LobbyMain* main = LobbyManager::Instance()->lobbyMain;
    damageMeterShown = main && main->damageMeterShown ? 1 : 0;
    if (main && !main->damageMeterShown) main->doShowDamageMeter();
    t->timeLeft = static_cast<float>(t->battleTime);
    t->damageDealt = 0;
    t->shownDamage = 0;
    t->bossLevel = 1;
    t->phase = BossPhase();
    t->phase.growth = t->hpGrowth.get();
    t->army.fill(nullptr);
    t->bossActor = nullptr;
    GameManager* scene = GameManager::Instance();
    scene->stageInfo.reset();
    scene->stageInfo.battleMode = kGuildBossMode;
    scene->stageInfo.stageKind = 0;
    GameManager::startBattle(true);
    scene->waveArrived = 0;
}

void LobbyGuildBoss::doGetMustReward() {
    GuildInfo* guild = UserDataManager::Instance()->getGuildInfo();
    GuildBossTryInfo* t = guild ? guild->bossTry.get() : nullptr;
    if (!t || !t->mustReward) return;
    LobbyManager* lobby = LobbyManager::Instance();
    lobby->resetReward();
    for (const auto& r : t->fightRewards)
        if (r && r->amount > 0) lobby->addReward(r->itemId, r->amount, 0);
    lobby->setRewardCanvas(RXGraphics::Instance()->getStrData(kRewardTitleText));
    t->mustReward = 0;
}
