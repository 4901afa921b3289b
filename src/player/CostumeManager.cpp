/*
 * Keeps the costume list in table order, with ownership and four equip slots, and saves both. A
 * slot holds a list index, not a costume id, and -1 when empty; getEquipCostumeInfo() turns it
 * into a costume and isInSlot() relies on that. init() has to come before load(), which writes
 * into the existing costumes and slots.
 */
#include "player/CostumeManager.h"

#include "player/JsonRead.h"
#include "player/PlayerBattleInfo.h"
#include "player/SaveQueue.h"
#include "player/TableRegistry.h"
#include "player/UserDataManager.h"

namespace {
const char* const kSlotKeys[CostumeManager::kSlots] = {"EQUIP", "EQUIP1", "EQUIP2", "EQUIP3"};
}

void CostumeManager::init() {
    m_costumes.clear();
    slots.fill(-1);
    const RXExcel& table = TableRegistry::Instance()->getTable("herocostumetable2");
    for (int row = 0; row < table.rowCount; ++row) {
        auto costume = std::make_unique<CostumeInfo>();
        costume->init(row);
        m_costumes.push_back(std::move(costume));
    }
}

void CostumeManager::save() {
    Json::Value document(Json::objectValue);
    for (int i = 0; i < kSlots; ++i) document[kSlotKeys[i]] = static_cast<int>(slots[i]);
    Json::Value& stats = document["STATS"] = Json::Value(Json::arrayValue);
    for (const auto& costume : m_costumes) stats.append(costume->owned == 1 ? 1 : 0);
    SaveQueue::get().setSaveData("costume", document);
}

bool CostumeManager::load(const Json::Value& document) {
    // Without the first slot key the document is refused before anything is changed.
    if (jsonread::member(document, kSlotKeys[0]).isNull()) return false;
    for (int i = 0; i < kSlots; ++i) {
        const Json::Value& v = jsonread::member(document, kSlotKeys[i]);
        if (!v.isInt()) continue;
        // Kept as written; the lookups treat an index outside the list as an empty slot.
        slots[i] = static_cast<std::int16_t>(v.asInt());
    }
    const Json::Value& stats = jsonread::member(document, "STATS");
    if (stats.isArray()) {
        const int n = std::min(static_cast<int>(stats.size()), getCount());
        // Ownership is matched by position: STATS of 1, 0, 1 marks rows 0 and 2 as owned. Costumes
        // past the end of a shorter array keep their state.
        for (int i = 0; i < n; ++i) m_costumes[i]->owned = jsonread::toInt(stats[i], 0) == 1 ? 1 : 0;
    }
    return true;
}

CostumeInfo* CostumeManager::findCostumeInfo(int id) {
    for (const auto& costume : m_costumes) {
        if (costume->id == id) return costume.get();
    }
    return nullptr;
}

int CostumeManager::getCostumeArrayIdx(CostumeInfo* costume) {
    for (int i = 0; i < getCount(); ++i) {
        if (m_costumes[i].get() == costume) return i;
    }
    return -1;
}

CostumeInfo* CostumeManager::getEquipCostumeInfo(int slot) {
    if (slot < 0 || slot >= kSlots) return nullptr;
    const int index = slots[slot];
    return index >= 0 && index < getCount() ? m_costumes[index].get() : nullptr;
}

bool CostumeManager::isInSlot(CostumeInfo* costume) {
    for (int i = 0; i < kSlots; ++i) {
        if (getEquipCostumeInfo(i) == costume) return true;
    }
    return false;
}

// An unknown id gives 0, which a costume may also have as its look.
int CostumeManager::getCostumeAniIdx(int id) {
    CostumeInfo* costume = findCostumeInfo(id);
    return costume ? costume->look : 0;
}

// Ownership is set first, so recomputeHero() and save() both run with the costume already owned.
// Adding an owned costume succeeds again and marks it new once more; isNew is not part of the
// save.
bool CostumeManager::addCostume(int id) {
    CostumeInfo* costume = findCostumeInfo(id);
    if (!costume) return false;
    costume->owned = 1;
    costume->isNew = 1;
    UserDataManager::Instance()->getPlayerBattleInfo()->recomputeHero();
    save();
    return true;
}
