// LobbyManager: the power snapshot before a change and the account level-up popup.
#include "frame/LobbyManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {
constexpr float kLevelupShowSeconds = 2.0f;
}

void LobbyManager::setBeforePower() {
    UserDataManager::Instance()->getPlayerBattleInfo()->recomputeHero();
    beforePowerTaken = true;
}

void LobbyManager::doShowLevelup() {
    levelupVisible = true;
    levelupTimer = kLevelupShowSeconds;
}
