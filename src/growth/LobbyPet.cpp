#include "growth/LobbyPet.h"

#include "frame/LobbyManager.h"
#include "lobby/LobbyMain.h"

void LobbyPet::drawMain(unsigned char enabled) {
    if (LobbyMain* main = LobbyManager::Instance()->lobbyMain) main->drawScreenFrame(enabled);
}
