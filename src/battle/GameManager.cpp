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
    TableRegistry::resetInstance();
}

GameManager::GameManager() {
    // The tables load when the registry is made: at the latest here, earlier when a record
    // read one first.
    TableRegistry::Instance();
    init();
    RXSound::Instance()->setEffectVol(0.2f);
    // The frames of the modes that have their own.
    modeProcedures = {
        {8, [](GameManager* g) { g->procGuildDungeonBattle(); }},
        {9, [](GameManager* g) { g->procGuildBossBattle(); }},
        {14, [](GameManager* g) { g->procDiaMineDungeon(); }},
        {15, [](GameManager* g) { g->procWitchHouseDungeon(); }},
        {16, [](GameManager* g) { g->procYGGDrasilDungeon(); }},
        {17, [](GameManager* g) { g->procFenriirDungeon(); }},
        {18, [](GameManager* g) { g->procThorDungeon(); }},
        {19, [](GameManager* g) { g->procManaStoneDungeon(); }},
        {20, [](GameManager* g) { g->procTrialDungeon(); }},
        {21, [](GameManager* g) { g->procInfinityTower(); }},
        {22, [](GameManager* g) { g->procArenaBattle(); }},
        {23, [](GameManager* g) { g->procGuildBattle(); }},
        {24, [](GameManager* g) { g->procWitchHouseDungeon(); }},
    };
}

std::function<void()> GameManager::guardAction(std::function<void()> action) const {
    const unsigned int made = battleGeneration;
    return [made, action = std::move(action)] {
        // A late reply of an earlier battle leaves the running one alone.
        if (GameManager::Instance()->battleGeneration != made) return;
        if (action) action();
    };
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
