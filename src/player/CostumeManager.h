#pragma once
#include <json/json.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "player/CostumeInfo.h"

// The hero costumes, one per row of "herocostumetable2" in table order, and the four equip
// slots (a list index, -1 = empty). Saves the document "costume":
// {"EQUIP", "EQUIP1", "EQUIP2", "EQUIP3": slot indexes, "STATS": [1 owned / 0 per costume]}.
// Indexes are list positions, so the table order is part of the document's meaning.
// Owned by the account profile; frame thread (load also on the save download's worker).
class CostumeManager {
public:
    static constexpr int kSlots = 4;

    void init();
    void save();
    // Nothing changes and false without "EQUIP"; what is missing or not a number keeps its
    // value.
    bool load(const Json::Value& document);
    bool load() { return true; }

    CostumeInfo* findCostumeInfo(int id);
    int getCostumeArrayIdx(CostumeInfo* costume);
    // Null for an empty slot, a slot outside 0 to 3 or an index outside the list.
    CostumeInfo* getEquipCostumeInfo(int slot);
    // Null matches an empty slot.
    bool isInSlot(CostumeInfo* costume);
    int getCostumeAniIdx(int id);
    // Owned and new, the hero recomputed, saved; false for an id without a costume.
    bool addCostume(int id);

    int getCount() const { return static_cast<int>(m_costumes.size()); }
    CostumeInfo* at(int index) { return m_costumes[index].get(); }

    std::string fileName = "costume.json";
    // The owned costumes' abilities summed by type (the hero screen rebuilds it); records
    // owned here.
    std::vector<std::unique_ptr<BuffInfo>> totalBuffList;
    std::array<std::int16_t, kSlots> slots{-1, -1, -1, -1};

private:
    std::vector<std::unique_ptr<CostumeInfo>> m_costumes;
};
