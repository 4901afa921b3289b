#include "castle/CastleManager.h"

#include "battle/GameManager.h"

namespace {
constexpr int kResearchSource = 21;
}

void CastleManager::init() {
    initLabs();
    shrineActive = false;
    shrineEntries.clear();
    shrineStatBonus = 0;
    farmStatBonus = 0;
}

void CastleManager::initLabs() {
    labs.clear();
    const RXExcel& table = GameManager::Instance()->getTable("labtable");
    for (int row = 0; row < table.rowCount; ++row) {
        auto research = std::make_unique<Research>();
        research->set(LAB_ID, table.getInt(row, 0));
        research->ability.set(BuffInfo::SOURCE, kResearchSource);
        research->ability.set(BuffInfo::DATA_ID, table.getInt(row, 0));
        labs.push_back(std::move(research));
    }
}
