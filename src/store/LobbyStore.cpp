#include "store/LobbyStore.h"

#include "frame/LobbyManager.h"
#include "lobby/LobbyMain.h"

#include "graphics/RXGraphics.h"

void LobbyStore::drawSummonNeedItems(const platform::Vec2& pos, int type, unsigned char) {
    RXGraphics* g = RXGraphics::Instance();
    g->fntSetSize(0.4f * g->scale);
    g->setColor(255, 230, 150);
    g->drawString(pos.x, pos.y, type == 0 ? "Skill summon" : "Unit summon", 0x11);
}

void LobbyStore::drawMain(unsigned char enabled) {
    if (LobbyMain* main = LobbyManager::Instance()->lobbyMain) main->drawScreenFrame(enabled);
}

void LobbyStore::doButtonTap(int tab) {
    constexpr int kPackages = 2, kCostumes = 3;
    if (tab == kPackages || tab == kCostumes) {
        LobbyManager::Instance()->doShowUnderConstructionPopup();
        return;
    }
    if (tab >= 0 && tab < kPackages) selectedTab = tab;
}
