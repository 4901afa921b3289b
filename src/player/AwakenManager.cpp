/*
 * Keeps the awakening lines and derives the total, its ceiling and the current costs from their
 * levels and one table row. doLevelup and doReset check the cost, move the assets, change the
 * levels and derive everything again with calBaseStat before afterChange saves. The checks read
 * what the last calBaseStat stored, so init has to come before them.
 */
#include "player/AwakenManager.h"

#include <algorithm>

#include "engine/RXStringTable.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/RXShell.h"
#include "player/SaveQueue.h"
#include "player/TableRegistry.h"
#include "player/UserDataManager.h"

namespace {
ItemInfo* items() { return UserDataManager::Instance()->getItemInfo(); }

bool isAsset(int id) { return id >= ItemInfo::FIRST && id <= ItemInfo::LAST; }
}  // namespace

void AwakenManager::init() {
    m_lines.clear();
    for (int kind = 0; kind < kLines; ++kind) m_lines.push_back(std::make_unique<AwakenInfo>(kind));
    calBaseStat();
}

void AwakenManager::calBaseStat() {
    int total = 0;
    for (const auto& line : m_lines) {
        line->calBaseStat();
        total += line->get(AwakenInfo::LEVEL).getInt();
    }
    set(TOTAL, total);
    const RXExcel& table = TableRegistry::Instance()->getTable("heroawakenlvtable");
    // The ceiling is the last row's total, so the table has to stay in ascending order.
    const int maximum = table.rowCount > 0 ? table.getInt(table.rowCount - 1, 0) : 0;
    set(MAX_TOTAL, maximum);
    // A total past the ceiling uses the last row: with a maximum of 300, a total of 305 reads the
    // costs of 300.
    const int row = table.findRow(0, std::min(total, maximum));
    // Value v lies in column v - 1: RANDOM_ITEM (2) reads column 1, RESET_AMOUNT (7) column 6.
    // Without a row all six become 0.
    for (int v = RANDOM_ITEM; v <= RESET_AMOUNT; ++v) set(v, row < 0 ? 0 : table.getInt(row, v - 1));
}

bool AwakenManager::affordable(int itemValue, int amountValue) {
    const int item = get(itemValue).getInt();
    // The range check comes before the cast, so an id that is no asset makes the cost
    // unaffordable.
    if (!isAsset(item)) return false;
    return items()->get(static_cast<ItemInfo::ETYPE>(item)) >= get(amountValue).get();
}

bool AwakenManager::isCanRandomAwaken() {
    return get(TOTAL) < get(MAX_TOTAL) && affordable(RANDOM_ITEM, RANDOM_AMOUNT);
}
bool AwakenManager::isCanSelectAwaken() {
    return get(TOTAL) < get(MAX_TOTAL) && affordable(SELECT_ITEM, SELECT_AMOUNT);
}
bool AwakenManager::isCanResetAwaken() { return affordable(RESET_ITEM, RESET_AMOUNT); }

// Matches the stored KIND, not the position in the list.
AwakenInfo* AwakenManager::getLine(int kind) {
    for (const auto& line : m_lines) {
        if (line->get(AwakenInfo::KIND) == kind) return line.get();
    }
    return nullptr;
}

bool AwakenManager::doLevelup(int kind, bool random) {
    if (get(TOTAL) >= get(MAX_TOTAL)) return false;
    if (random ? !isCanRandomAwaken() : !isCanSelectAwaken()) return false;
    bool done = false;
    if (AwakenInfo* line = getLine(kind)) {
        const int item = get(random ? RANDOM_ITEM : SELECT_ITEM).getInt();
        const RXInteger amount = get(random ? RANDOM_AMOUNT : SELECT_AMOUNT).get();
        items()->add(static_cast<ItemInfo::ETYPE>(item), RXInteger(0) - amount);
        // What was really paid is summed here, because the cost moves with the total and a reset
        // returns this sum.
        add(random ? RANDOM_SPENT : SELECT_SPENT, amount);
        line->add(AwakenInfo::LEVEL, 1);
        add(TOTAL, 1);
        // Moves the line's bonus and the costs to the new total; afterChange then works on fresh
        // values.
        calBaseStat();
        done = true;
    }
    afterChange();
    return done;
}

void AwakenManager::doReset() {
    if (get(TOTAL) == 0) return;
    if (!isCanResetAwaken()) {
        RXShell::get().showPopup(0, 0, RXStringTable::text(kTextResetShort), 0.0f);
        return;
    }
    // Charged before calBaseStat below, which replaces the reset's item and amount with those of
    // total 0.
    items()->add(static_cast<ItemInfo::ETYPE>(get(RESET_ITEM).getInt()), RXInteger(0) - get(RESET_AMOUNT).get());
    for (const auto& line : m_lines) line->set(AwakenInfo::LEVEL, 0);
    calBaseStat();
    // The refund goes to the cost items of the total-0 row, read just now.
    const int randomItem = get(RANDOM_ITEM).getInt();
    const int selectItem = get(SELECT_ITEM).getInt();
    if (isAsset(randomItem)) items()->add(static_cast<ItemInfo::ETYPE>(randomItem), get(RANDOM_SPENT).get());
    if (isAsset(selectItem)) items()->add(static_cast<ItemInfo::ETYPE>(selectItem), get(SELECT_SPENT).get());
    set(RANDOM_SPENT, 0);
    set(SELECT_SPENT, 0);
    afterChange();
    // The reset's assets and documents go up at once, through the hero screen's chain.
    RXShell::get().heroAwakeningSaved();
}

void AwakenManager::checkUpgrade() {
    badgeRandom = isCanRandomAwaken() ? 1 : 0;
    badgeSelect = isCanSelectAwaken() ? 1 : 0;
    badgeAny = badgeRandom || badgeSelect ? 1 : 0;
}

void AwakenManager::afterChange() {
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    profile->recomputeHero();
    profile->save(1);
    // The badges are set again here because both the held assets and the costs may have moved.
    checkUpgrade();
    SaveQueue::get().forcedUpdate();
}
