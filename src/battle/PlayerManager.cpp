#include "battle/PlayerManager.h"

namespace {
PlayerManager* g_active = nullptr;
}

PlayerManager* PlayerManager::getActive() { return g_active; }

void PlayerManager::setActive(PlayerManager* manager) { g_active = manager; }

void PlayerManager::updatePlayers() { ++refreshCount; }

Player* PlayerManager::getHero(int index) const {
    if (index < 0 || index >= getHeroCount()) return nullptr;
    return heroes[static_cast<std::size_t>(index)];
}
