#include "growth/LobbyRune.h"

#include "frame/LobbyManager.h"
#include "lobby/LobbyMain.h"

void LobbyRune::drawMain(unsigned char enabled) {
    if (LobbyMain* main = LobbyManager::Instance()->lobbyMain) main->drawScreenFrame(enabled);
}
