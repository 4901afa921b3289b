#include "guild/LobbyGuildBattle.h"

#include "battle/GameManager.h"
#include "guild/GuildBattleEnemyGuildInfo.h"
#include "guild/GuildInfo.h"
#include "modes/ArenaManager.h"
#include "modes/ArenaPlayerInfo.h"
#include "player/UserDataManager.h"

namespace {
constexpr unsigned char kGuildWarMode = 23;
constexpr unsigned char kVersusMapTheme = 11;
}  // namespace

void LobbyGuildBattle::doButtonStartBattle(std::shared_ptr<ArenaPlayerInfo> opponent) {
    UserDataManager* user = UserDataManager::Instance();
    GuildInfo* guild = user->getGuildInfo();
    ArenaManager* arena = user->getArenaManager();
    GuildBattleEnemyGuildInfo* war = guild ? guild->enemyGuild.get() : nullptr;
    if (!war || !arena || !war->canBattle()) return;
    if (!opponent) opponent = war->selectedOpponent;
    if (!opponent) return;
    war->selectOpponent(opponent);
    // The versus frame and armies read the opponent from the arena.
    arena->opponent = opponent;
    arena->battleTimeLeft = GameManager::kGuildWarSeconds;
    GameManager* scene = GameManager::Instance();
    scene->stageInfo.reset();
    scene->stageInfo.battleMode = kGuildWarMode;
    scene->stageInfo.mapTheme = kVersusMapTheme;
    scene->stageInfo.stageKind = 0;
    GameManager::startBattle(true);
}
