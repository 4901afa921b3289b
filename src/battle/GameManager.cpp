#include "battle/GameManager.h"

#include <string>

#include "engine/RXSound.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "platform/UserDefault.h"
#include "player/UserDataManager.h"

namespace {

GameManager*& instanceSlot() {
    static GameManager* instance = nullptr;
    return instance;
}

}  // namespace

GameManager* GameManager::Instance() {
    GameManager*& slot = instanceSlot();
    if (!slot) slot = new GameManager();
    return slot;
}

void GameManager::resetInstance() {
    GameManager*& slot = instanceSlot();
    delete slot;
    slot = nullptr;
}

GameManager::GameManager() {
    loadExcelData();
    init();
}

std::string GameManager::getName(int id) const { return text(id, true); }
std::string GameManager::getDesc(int id) const { return text(id, false); }

// --- The frame's view of the battle

void GameManager::setState(int s) {
    state = s;
    if (s == kStateLoading) loadingStep = 0;
}

void GameManager::paint() {
    RXGraphics* g = RXGraphics::Instance();
    UserDataManager* user = UserDataManager::Instance();
    if (user->energySavingOn) g->setDraw(0);
    // The battle is not drawn yet; the lobby and its screens paint over an empty field. A won
    // battle's item information is the lobby's painter (it reaches up through the singleton).
    if (state == kStateWonItemInfo) LobbyManager::Instance()->drawSmallItemInfo();
    g->setDraw(user->openingStoryOn ? 0 : 1);
}

void GameManager::touchPressEvent(float, float, int) { ++touchEvents; }
void GameManager::touchReleaseEvent(float, float, int) { ++touchEvents; }
void GameManager::touchMoveEvent(float, float, int) { ++touchEvents; }

void GameManager::drawGameLoading() {
    RXGraphics* g = RXGraphics::Instance();
    g->setAlphaF(1.0f);
    g->setColor(8, 10, 24);
    g->fillRect(0.0f, 0.0f, g->width, g->height);
    g->fntSetSize(0.5f * g->scale);
    g->setColor(200, 200, 220);
    g->drawString(g->centerX, g->centerY + 200.0f * g->scale, "LOADING", 0x11);
    if (++loadingStep >= kLoadingSteps) setState(kStatePlaying);
}

void GameManager::releaseGameRes() {
    for (auto& a : actors) a.reset();
    if (commonUIAni) {
        RXGraphics* g = RXGraphics::Instance();
        if (g->commonUI == commonUIAni) g->commonUI = nullptr;
        g->lockAni(commonUIAni, false);
        g->freeAniData(commonUIAni, true);
        commonUIAni = nullptr;
    }
    state = 0;
    loadingStep = 0;
}

void GameManager::SetLowGraphic(unsigned char low) {
    lowGraphic = low != 0;
    platform::UserDefault::getInstance()->setStringForKey("LOWGRAPHIC", lowGraphic ? "LOW" : "HIGH");
}

void GameManager::playMusic(int n) {
    if (n == musicNumber) return;
    musicNumber = n;
    RXSound::Instance()->playMusic("map_" + std::to_string(n) + ".mp3", 1);
}
