#include "modes/LobbyInfinityTower.h"

#include "frame/LobbyManager.h"
#include "lobby/LobbyMain.h"

void LobbyInfinityTower::drawMain(unsigned char enabled) {
    if (LobbyMain* main = LobbyManager::Instance()->lobbyMain) main->drawScreenFrame(enabled);
}
