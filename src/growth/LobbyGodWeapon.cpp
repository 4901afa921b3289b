#include "growth/LobbyGodWeapon.h"

#include "frame/LobbyManager.h"
#include "lobby/LobbyMain.h"

void LobbyGodWeapon::drawMain(unsigned char enabled) {
    if (LobbyMain* main = LobbyManager::Instance()->lobbyMain) main->drawScreenFrame(enabled);
}
