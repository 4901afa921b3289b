/*
 * Holds the decks as rows of borrowed unit pointers and answers slot lookups for the current row
 * alone, while clearing empties every row. The slots' open flags are a snapshot that changes only
 * when setSlotOpen runs again, and the lookups don't consult them.
 */
#include "growth/NormalBattleInfo.h"

#include <cstdio>

#include "engine/RXStringTable.h"
#include "player/ContentsOpenManager.h"
#include "player/UserDataManager.h"

namespace {
constexpr int kTextOpensAt = 1631;
}

void NormalBattleInfo::init(int decks) {
    // At least one deck is kept, since getCurrDeck indexes without a check.
    m_decks.assign(decks > 0 ? decks : 1, {});
    m_current = 0;
}

void NormalBattleInfo::reset() {
    resetAllDeckSlotIdx();
    m_current = 0;
}

PlayerInfo* NormalBattleInfo::getSlot(int slot) {
    if (slot < 0 || slot >= kSlots) return nullptr;
    return getCurrDeck()[slot];
}

int NormalBattleInfo::isInSlot(PlayerInfo* unit) {
    // Empty slots hold null, so a null unit would otherwise match the first empty one.
    if (!unit) return -1;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (getCurrDeck()[slot] == unit) return slot;
    }
    return -1;
}

void NormalBattleInfo::resetAllDeckSlotIdx() {
    for (auto& deck : m_decks) deck.fill(nullptr);
}

void NormalBattleInfo::setSlotOpen() {
    ContentsOpenManager* contents = UserDataManager::Instance()->getContentsOpenManager();
    for (int i = 0; i < kSlots; ++i) {
        const int index = kFirstSlotContent + i;
        slotOpen[i] = contents->isContensOpen(index) ? 1 : 0;
        ContentsOpenInfo* entry = contents->getContentsOpenInfo(index);
        char level[16] = "00";
        // Padded to two digits: level 7 gives "07", and a missing entry leaves "00".
        if (entry) std::snprintf(level, sizeof level, "%02d", entry->getInt(ContentsOpenInfo::ACCOUNT_LEVEL));
        unlockTexts[i] = RXStringTable::text(kTextOpensAt) + level;
    }
}
