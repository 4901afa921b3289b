#include "castle/CastleBuildingScreen.h"

#include <algorithm>

#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"

CastleBuildingScreen::CastleBuildingScreen() {
    RXGraphics* g = RXGraphics::Instance();
    widthScale = g->width / 720.0f;
    menuUnitAni = g->findAnimation("menu_unit");
    menuAni = takeAni("velmarch_menu");
    menu1Ani = takeAni("velmarch_menu1");
}

RXAnimationInfo* CastleBuildingScreen::takeAni(const char* name) {
    RXGraphics* g = RXGraphics::Instance();
    RXAnimationInfo* a = g->findAnimation(name);
    return a ? a : g->loadAniData(name, g->scale, true, false, true);
}

platform::Vec2 CastleBuildingScreen::setAnchor() {
    RXGraphics* g = RXGraphics::Instance();
    g->lobbyLayoutOrigin = anchor();
    if (!menuUnitAni) menuUnitAni = g->findAnimation("menu_unit");
    lobbyMain = LobbyManager::Instance()->lobbyMain;
    return g->lobbyLayoutOrigin;
}

platform::Vec2 CastleBuildingScreen::anchor() const {
    RXGraphics* g = RXGraphics::Instance();
    return platform::Vec2(g->width / 2.0f, g->height - 1400.0f * g->scale);
}

void CastleBuildingScreen::drawBackAndBar(unsigned char enabled) {
    if (!lobbyMain) lobbyMain = LobbyManager::Instance()->lobbyMain;
    if (LobbyMain* m = lobbyMain) {
        RXGraphics::Instance()->setBackButtonAction([m](int) { m->doButtonMainMenu(LobbyMain::kBarCastle); },
                                                    enabled ? 1 : 0);
        m->drawMainMenu(m->drawState == 0 ? 1 : 0);
    }
    drawFade();
}

void CastleBuildingScreen::beginPopupMotion() {
    RXGraphics* g = RXGraphics::Instance();
    g->reSetClip();
    g->setAniSize(popupScale);
    g->setAlphaF(std::clamp(popupScale, 0.0f, 1.0f));
}

void CastleBuildingScreen::endPopupMotion() {
    RXGraphics* g = RXGraphics::Instance();
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
}
