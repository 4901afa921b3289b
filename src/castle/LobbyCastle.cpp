#include "castle/LobbyCastle.h"

#include "frame/LobbyManager.h"
#include "lobby/LobbyMain.h"
#include "player/ContentsOpenManager.h"
#include "player/UserDataManager.h"

void LobbyCastle::drawMain(unsigned char enabled) {
    if (LobbyMain* main = LobbyManager::Instance()->lobbyMain) main->drawScreenFrame(enabled);
}

void LobbyCastle::doButtonMenu(int n) {
    // Castle contents 19 to 25: the block game is 20, the ruins 22, the farm 23.
    int content = -1;
    if (n == kStateBlockGame) content = 20;
    if (n == kStateRuins) content = 22;
    if (n == kStateFarm) content = 23;
    ContentsOpenManager* contents = UserDataManager::Instance()->getContentsOpenManager();
    if (content >= 0 && contents && !contents->isContensOpen(content)) {
        contents->setOpenDescStrPopup(content);
        return;
    }
    setState(n);
}

bool LobbyCastle::hideSubScreenPopup() {
    int* popup = state == kStateRuins ? &ruinsPopup : state == kStateFarm ? &farmPopup : nullptr;
    if (!popup || *popup == 0) return false;
    *popup = 0;
    return true;
}
