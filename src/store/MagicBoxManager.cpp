#include "store/MagicBoxManager.h"

#include "frame/LobbyManager.h"
#include "lobby/LobbyMain.h"
#include "player/UserDataManager.h"

MagicBoxManager* MagicBoxManager::Instance() { return UserDataManager::Instance()->getMagicBoxManager(); }

MagicBoxManager* MagicBoxManager::existing() {
    UserDataManager* user = UserDataManager::existing();
    return user ? user->getMagicBoxManager() : nullptr;
}

void MagicBoxManager::addMoneyEffect(int kind, platform::Vec2 from, platform::Vec2 to, int index, int count,
                                     int amount) {
    const LobbyManager* lobby = LobbyManager::Instance();
    if (!lobby->lobbyMain || lobby->lobbyMain->state != LobbyMain::kTabMain) return;
    moneyEffects.push_back(MoneyEffect{kind, from, to, index, count, amount, "+" + std::to_string(amount)});
}
