#include "events/LobbyLimitTimeEvent.h"

#include "frame/LobbyManager.h"
#include "lobby/LobbyMain.h"

void LobbyLimitTimeEvent::drawMain(unsigned char enabled) {
    if (LobbyMain* main = LobbyManager::Instance()->lobbyMain) main->drawScreenFrame(enabled);
}
