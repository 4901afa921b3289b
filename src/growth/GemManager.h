#pragma once
#include <json/json.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "growth/GemInfo.h"
#include "player/BuffInfo.h"

// The player's gems: the gem list in the order they were made or loaded, six equip slots
// (one gem per slot), the set abilities of the three kinds and the summed list of what the
// equipped gems give, which the hero's stats read. Saved as the array document "gem".
// Owned by the account profile; frame thread only (the login's download hands the document
// to the frame thread before load runs).
//
// A document from the server may hold anything: a non-array is ignored, an element that is
// not an array is skipped, wrong types read as 0, an equip slot outside 0 to 5 loads
// unequipped, and a data id outside its table gives an ability of type -1.
class GemManager {
public:
    static constexpr int kSlots = 6;
    static constexpr int kKinds = 3;
    static constexpr int kSetLevels = 3;
    static constexpr int kNoSet = -1;

    void init() {}
    // The set ability list from "gemsetability": three per row (set levels 0 to 2), row k the
    // set of kind k; a missing row leaves that kind without a set ability.
    void initSetBuffs();
    // A random gem of a grade (every draw from the game's engine), appended; not saved.
    GemInfo* makeGem(int grade);
    // "gem": one array per gem, [grade, kind, slot, equip slot, level, [main id, [sub id,
    // sub value], ...], lock, experience]; nothing is handed over without gems.
    void save();
    Json::Value saveDocument();
    // Replaces the gems with the document's; false (nothing changed) for a non-array.
    bool load(Json::Value& document);

    // Set level per kind: 2 equipped gems of a kind 0, 3 gives 1, 4 or more 2, else -1.
    void checkSetBuff();
    // Rebuilds the summed list: the equipped gems' main and sub abilities slot by slot, then
    // the set abilities in force, kind by kind.
    std::vector<std::unique_ptr<BuffInfo>>& getEquipGemBuffs();
    // Merges one ability: one entry per type, whose number (the display value for the rate
    // types 51 to 62, the value otherwise) is the sum.
    void addInEquipGemBuffs(BuffInfo* ability);
    // The summed list as last built (the hero's stats read it).
    std::vector<std::unique_ptr<BuffInfo>>& equipGemBuffs() { return m_summed; }
    // Red dots: an empty slot for which some gem exists.
    void checkUpgrade();

    // The filtered list: the gems of a slot, in gem-list order.
    std::vector<GemInfo*>& getGemSlotList(int slot);
    // The filtered list for levelling target: gems neither locked, equipped nor the target,
    // of grade at most maxGrade, highest grade first (list order kept within a grade); every
    // material mark is cleared first.
    std::vector<GemInfo*>& getGemSlotListForLevelup(GemInfo* target, int maxGrade);

    // Equips into the gem's slot (unequipping the gem there), saves and recomputes.
    void equipSlot(GemInfo* gem);
    // Nothing for a gem that is not equipped; otherwise empties its slot, saves and recomputes.
    void unEquipSlot(GemInfo* gem);
    bool isInSlot(GemInfo* gem) { return gem && gem->equipSlot() > -1; }
    // Deletes a gem from the list (and its equip slot, should it hold one).
    void deleteGem(GemInfo* gem);

    GemInfo* equipped(int slot) const;
    int setLevel(int kind) const;
    // The set ability of a kind at a set level, or null.
    BuffInfo* setBuff(int kind, int level) const;

    // The reward id of a gem: 800000 + 100 x grade + 10 x kind + slot.
    static int rewardId(GemInfo& gem) { return 800000 + 100 * gem.grade() + 10 * gem.kind() + gem.slot(); }

    std::vector<std::unique_ptr<GemInfo>> gems;
    std::vector<GemInfo*> filtered;
    bool redDot = false;
    std::array<bool, kSlots> slotRedDots{};

private:
    std::array<GemInfo*, kSlots> m_equip{};
    std::vector<std::unique_ptr<BuffInfo>> m_setBuffs;
    std::array<std::int8_t, kKinds> m_setLevels{kNoSet, kNoSet, kNoSet};
    std::vector<std::unique_ptr<BuffInfo>> m_summed;
};
