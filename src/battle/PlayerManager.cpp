#include "battle/PlayerManager.h"

namespace {
PlayerManager* g_active = nullptr;
}

PlayerManager* PlayerManager::getActive() { return g_active; }

void PlayerManager::setActive(PlayerManager* manager) { g_active = manager; }

void PlayerManager::updatePlayers() { ++refreshCount; }
