#include "growth/LobbyVehicle.h"

#include "frame/LobbyManager.h"
#include "lobby/LobbyMain.h"

void LobbyVehicle::drawMain(unsigned char enabled) {
    if (LobbyMain* main = LobbyManager::Instance()->lobbyMain) main->drawScreenFrame(enabled);
}
