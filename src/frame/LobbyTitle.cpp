#include "frame/LobbyTitle.h"

#include "battle/GameManager.h"
#include "battle_ui/InGameUI.h"
#include "frame/GameCanvas.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"

void LobbyTitle::init() {
    RXUICanvas::init();
    state = 0;
    drawState = 0;
}

void LobbyTitle::paint() {
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    g->setAlphaF(1.0f);
    g->setColor(14, 18, 40);
    g->fillRect(0.0f, 0.0f, g->width, g->height);
    g->setColor(40, 52, 110);
    g->fillRect(60.0f * s, g->centerY - 330.0f * s, g->width - 120.0f * s, 180.0f * s);
    g->setColor(250, 230, 170);
    g->fntSetSize(1.0f * s);
    g->drawString(g->centerX, g->centerY - 240.0f * s, "IDLE ARMY", 0x11);

    g->fntSetSize(0.5f * s);
    g->setColor(255, 255, 255);
    if (drawState == kConflictDrawState) {
        g->drawString(g->centerX, g->centerY, "This account was opened on another device.", 0x11);
        g->drawString(g->centerX, g->centerY + 60.0f * s, "Touch to start again.", 0x11);
    } else {
        // Blinks once a second.
        if (static_cast<int>(g->screenClock * 2.0f) % 2 == 0)
            g->drawString(g->centerX, g->centerY + 300.0f * s, "TOUCH TO START", 0x11);
    }
    g->drawEmptyButton(
        0.0f, 0.0f, g->width, g->height, [this](int) { doTouchStart(); }, true, nullptr, 0, 0);
}

void LobbyTitle::doTouchStart() {
    if (drawState == kConflictDrawState) {
        state = 0;
        drawState = 0;
        return;
    }
    enterGame();
}

void LobbyTitle::enterGame() {
    ++entered;
    InGameUI::Instance()->speedBonus = 0.0f;
    if (GameCanvas* canvas = GameCanvas::Instance()) canvas->setGameState(1);
    GameManager::Instance()->setState(GameManager::kStateLoading);
    LobbyManager::Instance()->setState(2, 1);
}
