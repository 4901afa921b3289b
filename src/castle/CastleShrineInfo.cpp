/*
 * Raises the shrine's level through offerings and rolls the abilities of its slots from two
 * tables. calBaseStat ties this together: it bounds the level, copies that level's prices, opens
 * slots and rolls the open ones that have no kind. initShrine has to build the slots before load,
 * which fills existing slots only and ends in calBaseStat. An offering also starts a timed period,
 * which runs out when getRemainTime is called, as proc and checkUpgrade do.
 */
#include "castle/CastleShrineInfo.h"

#include <algorithm>
#include <charconv>

#include "castle/CastleManagerClock.h"
#include "engine/RXRandomUtility.h"
#include "engine/RXSound.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/JsonRead.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"

namespace {
// From here each kind has two columns, the ends of its value range: kind 3 uses columns 13 and 14.
constexpr int kFirstRangeColumn = 7;
constexpr const char* kChangeSound = "9014.mp3";

// Fails on empty text, trailing characters and numbers beyond int, which lets load skip slot keys
// that are not plain indexes.
bool castleShrineInfoParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

ItemInfo* castleShrineInfoItems() { return UserDataManager::Instance()->getItemInfo(); }
}  // namespace

CastleShrineInfo::CastleShrineInfo() {
    setStat(VALUES);
    set(LEVEL, 1);
    loadTables();
}

void CastleShrineInfo::loadTables() {
    levelTable.load("shrinelvtable", 0);
    // The maximum level is read from the last row, so the level table has to be sorted by rising
    // level.
    buffTable.load("shrinebufftable", 0);
    set(MAX_LEVEL, levelTable.rowCount > 0 ? levelTable.getInt(levelTable.rowCount - 1, 0) : 1);
}

void CastleShrineInfo::init() {
    set(LEVEL, 1);
    set(EXP, 0);
    shrineActive = shrineNotice = shrineOpen = 0;
    shrineEndTime = _FILETIME{};
}

void CastleShrineInfo::initShrine() {
    // The player state may be built before the tables arrive; take them once they have.
    if (levelTable.rowCount == 0 || buffTable.rowCount == 0) loadTables();
    slotList.clear();
    for (int openLevel : kOpenLevels) {
        auto slot = std::make_unique<CastleOneShrineInfo>();
        // Set before calBaseStat, which compares the level with it and writes it into the locked
        // text.
        slot->set(CastleOneShrineInfo::OPEN_LEVEL, openLevel);
        slot->calBaseStat(0, buffTable);
        slotList.push_back(std::move(slot));
    }
    calBaseStat();
}

int CastleShrineInfo::levelRow() { return levelTable.findRow(0, get(LEVEL).getInt()); }

int CastleShrineInfo::upperEnd(int kind) {
    const int row = levelRow();
    if (row < 0 || kind < 0) return 0;
    // Takes the larger of the two columns, so their order in the table does not matter.
    return std::max(levelTable.getInt(row, kFirstRangeColumn + 2 * kind),
                    levelTable.getInt(row, kFirstRangeColumn + 1 + 2 * kind));
}

void CastleShrineInfo::calBaseStat() {
    levelBonus = 0;
    // Level 0 (a missing entry) has no row; nor has anything above the last row.
    if (get(LEVEL) < 1) set(LEVEL, 1);
    if (isMaxLevel()) set(LEVEL, get(MAX_LEVEL).getInt());
    const int row = levelRow();
    if (row >= 0) {
        // Value v comes from column v - 1, so the values from NEXT_EXP to START_PRICE must keep
        // the order of the table's columns. Without a row the former values stay.
        for (int v = NEXT_EXP; v <= START_PRICE; ++v) set(v, levelTable.getInt(row, v - 1));
    }
    const int level = get(LEVEL).getInt();
    for (const auto& slot : slotList) slot->calBaseStat(level, buffTable);
    // A second pass, because a roll leaves out only kinds held by open slots: all slots the level
    // opens must be open before the first roll.
    for (int i = 0; i < static_cast<int>(slotList.size()); ++i) {
        if (slotList[i]->isOpen() && slotList[i]->kind() == -1) oneChangeShrineBuff(i);
    }
    levelBonus = RXInteger(static_cast<long long>(level) * get(BONUS_PER_LEVEL).getInt());
}

void CastleShrineInfo::oneChangeShrineBuff(int j) {
    CastleOneShrineInfo* slot = getSlot(j);
    if (!slot) return;
    if (!slot->isOpen()) {
        // A closed slot loses its kind, so calBaseStat rolls a fresh one when it opens.
        slot->set(CastleOneShrineInfo::KIND, -1);
        return;
    }
    // Only kinds with a weight that no other open slot holds take part, so the draw always
    // lands on one of them (or there is none and the slot keeps its kind).
    std::vector<int> kinds;
    long long total = 0;
    for (int row = 0; row < buffTable.rowCount; ++row) {
        const int weight = buffTable.getInt(row, 0);
        if (weight <= 0) continue;
        bool held = false;
        for (int other = 0; other < static_cast<int>(slotList.size()); ++other) {
            // The slot's own kind is not excluded, so a new roll can give the same kind again.
            if (other != j && slotList[other]->isOpen() && slotList[other]->kind() == row) held = true;
        }
        if (held) continue;
        kinds.push_back(row);
        total += weight;
    }
    if (kinds.empty()) return;
    // The roll runs from 0 to total - 1. With weights 30, 50 and 20, a roll of 79 is not below 30
    // but is below 80, so the second kind is chosen; 80 gives the third.
    const int roll = RXRandomUtility::getRandomIntValue(0, static_cast<int>(std::min<long long>(total, INT32_MAX)) - 1,
                                                        RXRandomUtility::m_randomEngine);
    long long sum = 0;
    int chosen = kinds.back();
    for (int kind : kinds) {
        sum += buffTable.getInt(kind, 0);
        if (roll < sum) {
            chosen = kind;
            break;
        }
    }
    const int row = levelRow();
    // Without a row for the level both ends are 0, and so is the rolled amount.
    const int hi = row < 0 ? 0 : levelTable.getInt(row, kFirstRangeColumn + 2 * chosen);
    const int lo = row < 0 ? 0 : levelTable.getInt(row, kFirstRangeColumn + 1 + 2 * chosen);
    slot->set(CastleOneShrineInfo::KIND, chosen);
    slot->set(CastleOneShrineInfo::AMOUNT,
              RXRandomUtility::getRandomIntValue(std::min(lo, hi), std::max(lo, hi), RXRandomUtility::m_randomEngine));
    slot->set(CastleOneShrineInfo::UPPER, hi);
    // Rebuilds slotBuff and the text, which still show the former kind and amount.
    slot->calBaseStat(get(LEVEL).getInt(), buffTable);
}

bool CastleShrineInfo::isCanBuffChange() {
    return castleShrineInfoItems()->get(static_cast<ItemInfo::ETYPE>(get(CHANGE_ITEM).getInt())) >= get(CHANGE_PRICE).get();
}

bool CastleShrineInfo::isCanBuffStart() {
    return castleShrineInfoItems()->get(static_cast<ItemInfo::ETYPE>(get(START_ITEM).getInt())) >= get(START_PRICE).get();
}

// Does not test what is held; the callers check the price first. Starts and changes are both
// reported as offerings of the price paid.
void CastleShrineInfo::pay(int itemValue, int priceValue) {
    const int price = get(priceValue).getInt();
    castleShrineInfoItems()->add(static_cast<ItemInfo::ETYPE>(get(itemValue).getInt()), -static_cast<long long>(price));
    UserDataManager::Instance()->getProgressHooks().report(ProgressAction::ShrineOffering, price);
}

bool CastleShrineInfo::shrineBuffStart(bool paying) {
    if (paying && !isCanBuffStart()) return false;
    // The period is counted from now, so a start during a running period replaces the time left
    // instead of adding to it.
    shrineEndTime = app::FTAddHour(app::FTGetNow(), kPeriodHours);
    shrineActive = 1;
    // Paid before the level can rise, because calBaseStat then loads the new level's item and
    // price.
    if (paying) pay(START_ITEM, START_PRICE);
    add(EXP, get(START_PRICE).getInt());
    // One call raises the level by one at most, and experience is not used up: 950 plus a price of
    // 100 passes 1000 and stays 1050, to be compared with the next level's mark.
    if (get(EXP) >= get(NEXT_EXP).get() && !isMaxLevel()) {
        add(LEVEL, 1);
        calBaseStat();
    }
    save();
    castleShrineInfoItems()->save();
    return true;
}

bool CastleShrineInfo::shrineChangeBuffs(bool paying) {
    if (paying && !isCanBuffChange()) return false;
    // The slots change in turn, so slot 0 cannot draw the kind slot 1 holds now, although slot 1
    // is about to change as well.
    for (int i = 0; i < static_cast<int>(slotList.size()); ++i) oneChangeShrineBuff(i);
    if (paying) pay(CHANGE_ITEM, CHANGE_PRICE);
    save();
    RXSound::Instance()->playEffect(kChangeSound);
    castleShrineInfoItems()->save();
    return true;
}

void CastleShrineInfo::shrineBuffStop() {
    shrineActive = 0;
    shrineEndTime = _FILETIME{};
    save();
}

long long CastleShrineInfo::getRemainTime() {
    const long long left = castleclock::ticksUntil(shrineEndTime);
    if (left >= castleclock::kTicksPerSecond) return left / castleclock::kTicksPerSecond;
    if (shrineActive) {
        // Cleared before the recalculation, so this block runs once per period and a nested call
        // cannot enter it again.
        shrineActive = 0;
        UserDataManager* player = UserDataManager::Instance();
        auto& heroes = player->getPlayerBattleInfo()->getHeroList();
        if (!heroes.empty()) {
            heroes.front()->calBaseStat(nullptr, 1.0f);
            player->getTotalPower();
        }
    }
    return left / castleclock::kTicksPerSecond;
}

void CastleShrineInfo::proc() {
    if (!castleclock::isZero(shrineEndTime)) getRemainTime();
}

void CastleShrineInfo::checkUpgrade() {
    shrineNotice = 0;
    if (!shrineOpen) return;
    shrineNotice = isCanBuffStart() && !shrineActive ? 1 : 0;
    getRemainTime();
}

Json::Value CastleShrineInfo::toDocument() {
    Json::Value document(Json::objectValue);
    Json::Value& stats = document["STATS"] = Json::Value(Json::arrayValue);
    stats.append(get(LEVEL).getInt());
    stats.append(get(EXP).getInt());
    // The end time is stored as a 64-bit number, as load reads it back; prices and the maximum
    // level are left out because the tables supply them.
    stats.append(Json::UInt64(app::FT2ULL(shrineEndTime)));
    stats.append(static_cast<int>(shrineActive ? 1 : 0));
    Json::Value& slots = document["SHRINE"] = Json::Value(Json::objectValue);
    for (int i = 0; i < static_cast<int>(slotList.size()); ++i) {
        Json::Value fields(Json::arrayValue);
        fields.append(slotList[i]->get(CastleOneShrineInfo::OPEN).getInt());
        fields.append(slotList[i]->kind());
        fields.append(slotList[i]->get(CastleOneShrineInfo::AMOUNT).getInt());
        slots[std::to_string(i)] = fields;
    }
    return document;
}

void CastleShrineInfo::save() {
    NetDataManager::Instance()->setSaveData(NetDataManager::SAVE_FILE_NAME_castleShrineInfo, toDocument());
}

bool CastleShrineInfo::load(const Json::Value& document) {
    const Json::Value& stats = jsonread::member(document, "STATS");
    set(LEVEL, std::max(1, jsonread::toInt(jsonread::element(stats, 0), 0)));
    // Bounded here already, before calBaseStat does it again, since upperEnd below needs a level
    // that has a row.
    if (isMaxLevel()) set(LEVEL, get(MAX_LEVEL).getInt());
    set(EXP, jsonread::toInt(jsonread::element(stats, 1), 0));
    shrineEndTime = app::ULL2FT(jsonread::toUInt64(jsonread::element(stats, 2), 0));
    shrineActive = jsonread::toBool(jsonread::element(stats, 3), false) ? 1 : 0;
    const Json::Value& slots = jsonread::member(document, "SHRINE");
    if (slots.isObject()) {
        for (const std::string& key : slots.getMemberNames()) {
            int index = -1;
            CastleOneShrineInfo* slot = castleShrineInfoParseInt(key, index) ? getSlot(index) : nullptr;
            if (!slot) continue;
            const Json::Value& fields = jsonread::member(slots, key);
            slot->set(CastleOneShrineInfo::OPEN, jsonread::toInt(jsonread::element(fields, 0), 0) == 1 ? 1 : 0);
            int kind = jsonread::toInt(jsonread::element(fields, 1), -1);
            // A kind the buff table does not hold is rolled again by calBaseStat.
            if (kind < 0 || kind >= buffTable.rowCount) kind = -1;
            slot->set(CastleOneShrineInfo::KIND, kind);
            slot->set(CastleOneShrineInfo::AMOUNT, jsonread::toInt(jsonread::element(fields, 2), 0));
        }
    }
    // Every value within its kind's range at the loaded level, slots the document left out too.
    for (const auto& slot : slotList) {
        // A saved amount of 120 whose kind now ends at 100 becomes 100. Slots without a kind are
        // passed over, as a roll sets their amount.
        if (slot->kind() >= 0)
            slot->set(CastleOneShrineInfo::AMOUNT,
                      std::min(slot->get(CastleOneShrineInfo::AMOUNT).getInt(), upperEnd(slot->kind())));
    }
    // Runs once the slots are filled, so only open slots still without a kind are rolled.
    // checkUpgrade follows because its notice needs the start price loaded here.
    calBaseStat();
    checkUpgrade();
    return true;
}
