#include "growth/LobbyHero.h"

#include "frame/LobbyManager.h"
#include "lobby/LobbyMain.h"

void LobbyHero::drawMain(unsigned char enabled) {
    if (LobbyMain* main = LobbyManager::Instance()->lobbyMain) main->drawScreenFrame(enabled);
}
