#include "guild/LobbyGuildDungeon.h"

#include "battle/GameManager.h"
#include "battle_ui/SkillBattleInfo.h"
#include "engine/RXStringTable.h"
#include "events/RewardPayout.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "guild/GuildDungeonInfo.h"
#include "guild/GuildDungeonManager.h"
#include "lobby/LobbyMain.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {
constexpr unsigned char kGuildDungeonMode = 8;
constexpr int kRewardTitleText = 1285;
constexpr const char* kRewardReason = "GDR";
}  // namespace

void LobbyGuildDungeon::doButtonStartDungeon() {
    GuildDungeonManager* dungeons = UserDataManager::Instance()->getGuildDungeonManager();
    LobbyManager* lobby = LobbyManager::Instance();
    if (!dungeons || !dungeons->canBattle()) return;
    if (lobby->isMidnightBattleImpossible()) {
        lobby->doShowMidnightBattleImpossiblePopup();
        return;
    }
    GuildDungeonInfo* open = dungeons->getDungeon(dungeons->activeDungeon);
    if (!open) return;
    LobbyMain* main = lobby->lobbyMain;
    damageMeterShown = main && main->damageMeterShown ? 1 : 0;
    if (main && !main->damageMeterShown) main->doShowDamageMeter();
    dungeons->openDungeon = open;
    open->calBaseStat(open->getDungeonLevel());
    open->damageDealt = 0;
    open->shownDamage = 0;
    open->timeLeft = static_cast<float>(open->battleTime);
    open->army.fill(nullptr);
    open->bossActor = nullptr;
    GameManager* scene = GameManager::Instance();
    scene->stageInfo.reset();
    scene->stageInfo.mapTheme = static_cast<unsigned char>(open->mapTheme);
    scene->stageInfo.battleMode = kGuildDungeonMode;
    scene->stageInfo.stageKind = 0;
    GameManager::startBattle(true);
    scene->waveArrived = 0;
    scene->arrivalWait = GameManager::kDungeonArrivalWait;
    PlayerBattleInfo* p = UserDataManager::Instance()->getPlayerBattleInfo();
    if (SkillBattleInfo* skills = p ? p->getSkillBattleInfo() : nullptr) skills->skillCoolTimeReset(true);
}

void LobbyGuildDungeon::mustRewardSave() {
    GuildDungeonManager* dungeons = UserDataManager::Instance()->getGuildDungeonManager();
    GuildDungeonInfo* open = dungeons ? dungeons->openDungeon : nullptr;
    if (!open) return;
    rewards.clear();
    for (const auto& r : open->rewards)
        if (r) rewards.push_back(std::make_unique<REWARD_INFO>(*r));
    open->mustReward = 1;
}

void LobbyGuildDungeon::doGetMustDungeonReward() {
    UserDataManager* user = UserDataManager::Instance();
    GuildDungeonManager* dungeons = user->getGuildDungeonManager();
    if (!dungeons) return;
    // The first dungeon, in kind order, whose fight left its rewards pending.
    GuildDungeonInfo* owed = nullptr;
    for (int kind = 0; kind < GuildDungeonManager::kDungeons && !owed; ++kind) {
        GuildDungeonInfo* d = dungeons->getDungeon(kind);
        if (d && d->mustReward) owed = d;
    }
    if (!owed) return;
    LobbyManager::Instance()->resetBuyReward();
    for (const auto& r : rewards)
        if (r && r->amount > 0) RX::addBuyReward(*r, kRewardReason);
    RX::setBuyRewardCanvas(RXStringTable::text(kRewardTitleText));
    rewards.clear();
    owed->mustReward = 0;
    user->getItemInfo()->save();
    user->checkUpgrade();
    NetDataManager::Instance()->forcedUpdate(nullptr);
}
