#include "battle/GameManager.h"

#include <string>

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
