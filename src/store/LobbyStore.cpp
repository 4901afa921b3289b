#include "store/LobbyStore.h"

#include "frame/LobbyManager.h"
#include "lobby/LobbyMain.h"
#include "online/HivePlugin.h"
#include "online/HttpRequestInfo.h"

#include "graphics/RXGraphics.h"

void LobbyStore::drawSummonNeedItems(const platform::Vec2& pos, int type, unsigned char) {
    RXGraphics* g = RXGraphics::Instance();
    g->fntSetSize(0.4f * g->scale);
    g->setColor(255, 230, 150);
    g->drawString(pos.x, pos.y, type == 0 ? "Skill summon" : "Unit summon", 0x11);
}

void LobbyStore::drawMain(unsigned char enabled) {
    LobbyMain* main = LobbyManager::Instance()->lobbyMain;
    // The goods tabs take no input while a platform purchase or a game API request runs.
    const bool input = enabled != 0 && !HivePlugin::Instance()->purchaseRunning && !HivePlugin::Instance()->sdkBusy &&
                       !(HttpRequestInfo::pInstance && HttpRequestInfo::pInstance->busy);
    switch (state) {
        case kStateCharge:
            drawStoreCharge(input);
            break;
        case kStatePackage:
            drawStorePackage(input);
            break;
        case kStateCostume:
            drawStoreCostume(input);
            break;
        default:
            if (main) main->drawScreenFrame(enabled);
            return;
    }
    if (main) main->drawMainMenu(input);
}

void LobbyStore::doButtonTap(int tab) {
    constexpr int kPackages = 2, kCostumes = 3;
    if (tab == kPackages || tab == kCostumes) {
        LobbyManager::Instance()->doShowUnderConstructionPopup();
        return;
    }
    if (tab < 0 || tab >= kPackages) return;
    selectedTab = tab;
    setState(tab);
}
