#include "battle/GameManager.h"

#include <string>

#include "engine/RXSound.h"
#include "graphics/RXGraphics.h"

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
    RXSound::Instance()->setEffectVol(0.2f);
}

void GameManager::leaveGame() {
    releaseGameRes();
    releaseCommonUi();
    state = 0;
    drawState = 0;
}

void GameManager::releaseCommonUi() {
    if (commonUIAni) {
        RXGraphics* g = RXGraphics::Instance();
        if (g->commonUI == commonUIAni) g->commonUI = nullptr;
        g->lockAni(commonUIAni, false);
        g->freeAniData(commonUIAni, true);
        commonUIAni = nullptr;
    }
}

GameManager::~GameManager() {
    releaseCommonUi();
    // Only what a battle left loaded: a scene dropped after its renderer touches nothing else.
    if (mapManager || playerManager || fxManager || bulletManager || gameMessageManager || loadingAni)
        releaseGameRes();
    enemyGroupTable.release();
}

std::string GameManager::getName(int id) const { return text(id, true); }
std::string GameManager::getDesc(int id) const { return text(id, false); }
