#include "events/LobbyEvent.h"

#include "frame/LobbyManager.h"
#include "lobby/LobbyMain.h"

void LobbyEvent::drawMain(unsigned char enabled) {
    if (LobbyMain* main = LobbyManager::Instance()->lobbyMain) main->drawScreenFrame(enabled);
}
