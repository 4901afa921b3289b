#include "frame/LobbyManager.h"

LobbyManager* LobbyManager::Instance() {
    static LobbyManager* instance = new LobbyManager();
    return instance;
}
