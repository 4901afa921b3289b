/*
 * Supplies the frame pieces that castle building screens draw with, working through the shared
 * renderer. setAnchor places the layout origin for the frame, popup drawing goes between
 * beginPopupMotion and endPopupMotion, and drawBackAndBar closes the frame. The size, alpha, clip
 * and origin set here are renderer state, so they stay in force until something sets them again.
 */
#include "castle/CastleBuildingScreen.h"

#include <algorithm>

#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "graphics/SCROLL.h"
#include "lobby/LobbyMain.h"

namespace {

constexpr int kHelpRow = 3, kHelpFrame = 8;
// How far a drag may pull a list beyond its ends, in design pixels.
constexpr float kListMargin = 70.0f;
constexpr int kListFlingDivisor = 70;

}  // namespace

CastleBuildingScreen::CastleBuildingScreen() {
    RXGraphics* g = RXGraphics::Instance();
    widthScale = g->width / 720.0f;
    menuUnitAni = g->findAnimation("menu_unit");
    menuAni = takeAni("velmarch_menu");
    menu1Ani = takeAni("velmarch_menu1");
}

RXAnimationInfo* CastleBuildingScreen::takeAni(const char* name) {
    return RXGraphics::Instance()->takeAnimation(name);
}

platform::Vec2 CastleBuildingScreen::setAnchor() {
    RXGraphics* g = RXGraphics::Instance();
    g->lobbyLayoutOrigin = anchor();
    if (!menuUnitAni) menuUnitAni = g->findAnimation("menu_unit");
    lobbyMain = LobbyManager::Instance()->lobbyMain;
    return g->lobbyLayoutOrigin;
}

// The origin lies 1400 scaled pixels above the bottom edge: with height 1600 and scale 1, y is
// 200. On a shorter screen it goes negative.
platform::Vec2 CastleBuildingScreen::anchor() const {
    RXGraphics* g = RXGraphics::Instance();
    return platform::Vec2(g->width / 2.0f, g->height - 1400.0f * g->scale);
}

void CastleBuildingScreen::drawBackAndBar(unsigned char enabled) {
    if (!lobbyMain) lobbyMain = LobbyManager::Instance()->lobbyMain;
    if (LobbyMain* m = lobbyMain) {
        // The action holds a copy of the lobby pointer instead of this screen, so pressing back
        // does not touch the screen object.
        RXGraphics::Instance()->setBackButtonAction([m](int) { m->doButtonMainMenu(LobbyMain::kBarCastle); },
                                                    enabled ? 1 : 0);
        m->drawMainMenu(m->drawState == 0 ? 1 : 0);
    }
    drawFade();
}

// A scale above 1 enlarges the layer but leaves alpha at its limit: 1.1 gives size 1.1 and alpha
// 1.0. Pair it with endPopupMotion, or later drawing keeps both values.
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

void CastleBuildingScreen::drawHelpButton(platform::Vec2 base, int kind, int entry, bool input) {
    RXGraphics::Instance()->drawButton(menu1Ani, kHelpRow, kHelpFrame, base,
                                       [this, kind, entry](int) {
                                           // lobbyMain is read when the button is pressed, so a
                                           // screen not yet bound to the lobby ignores the press.
                                           if (lobbyMain) lobbyMain->doButtonShowCaseHelpPopup(kind, entry);
                                       },
                                       {.active = input});
}

void CastleBuildingScreen::setVerticalList(SCROLL* s, int count, int itemSize, float x, float top, float w,
                                           float view) {
    RXGraphics* g = RXGraphics::Instance();
    // A layout with no room left may pass a negative height; it becomes an empty window.
    view = std::max(0.0f, view);
    g->setScroll(s, count, static_cast<int>(top), itemSize, 0, static_cast<int>(kListMargin * g->scale),
                 static_cast<int>(view), 0, kListFlingDivisor, false, 0, 1.0f);
    s->windowX = x;
    s->windowY = top;
    s->windowW = std::max(0.0f, w);
    s->windowH = view;
    s->shown = s->target;
}

void CastleBuildingScreen::drawVerticalList(SCROLL* s, int count, bool input,
                                            const std::function<void(int, float)>& drawRow) {
    RXGraphics* g = RXGraphics::Instance();
    g->setScrollRect(s->windowX, s->windowY, s->windowW, s->windowH);
    const int offset = g->getScrollPos(s, input ? 1 : 0, 0);
    g->setClip(s->windowX, s->windowY, s->windowW, s->windowH, 0);
    const float half = static_cast<float>(s->itemSize) / 2.0f;
    for (int i = 0; i < count; ++i) {
        // Rows are placed from the scroll offset: offset 300 and item size 120 put row 2 at 540.
        const float y = static_cast<float>(offset + i * s->itemSize);
        if (y + half < s->windowY) continue;
        drawRow(i, y);
        if (y > g->height + half) break;
    }
    g->reSetClip();
}
