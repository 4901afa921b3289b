#include "growth/LobbyWing.h"

#include "frame/LobbyManager.h"
#include "lobby/LobbyMain.h"

void LobbyWing::drawMain(unsigned char enabled) {
    if (LobbyMain* main = LobbyManager::Instance()->lobbyMain) main->drawScreenFrame(enabled);
}
