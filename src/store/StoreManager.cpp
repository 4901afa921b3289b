// StoreManager: the state, the two resets, the summon levels, the notices and "store".
#include "store/StoreManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "battle/GameManager.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/JsonRead.h"
#include "player/LogManager.h"
#include "player/PackageInfo.h"
#include "player/UserDataManager.h"
#include "store/LimitTimeEventManager.h"
#include "store/PackageManager.h"

namespace {

constexpr int kValues = 9;
// A 30-pull summon, and the pulls of a rewarded-ad summon.
constexpr int kSummonPulls = 30;
// An ad summon starts at 15 pulls and gains one for each 3 of the ad count, up to 35, which a
// count of 60 reaches.
constexpr int kAdPullsBase = 15;
constexpr int kAdPullsMax = 35;
constexpr int kAdCountsPerPull = 3;
constexpr int kMonday = 1;
constexpr int kThursday = 4;
// "huntingevent" row of the blessing: column 0 seconds per day, column 1 the sell bonus.
constexpr int kBlessRow = 1;

// The result is in FILETIME ticks of 100 ns, not seconds; callers divide by FT_SECOND. The
// unsigned difference is cast to signed, so a time already past comes out negative instead of
// huge.
long long secondsUntil(_FILETIME end) {
    const long long left = static_cast<long long>(app::FT2ULL(end) - app::FT2ULL(app::FTGetNow()));
    return left;
}

Json::Value ticks(_FILETIME t) { return Json::Value(static_cast<Json::UInt64>(app::FT2ULL(t))); }

// A present value sets the time (a value of the wrong type reads as 0); a missing one leaves it.
void readTime(const Json::Value& v, _FILETIME& t) {
    if (!v.isNull()) t = app::ULL2FT(jsonread::toUInt64(v, 0));
}

// The totals: unsigned 64-bit numbers, or the doubles older versions wrote.
void readTotal(const Json::Value& v, RXInteger& total) {
    // A missing value leaves the total as it is. Doubles are taken below 1.8e19, just under 2^64
    // (about 1.845e19), so the cast cannot overflow; negative numbers and other types read as 0.
    if (v.isNull()) return;
    if (v.isUInt64()) {
        total = static_cast<unsigned long long>(v.asUInt64());
    } else if (v.isDouble() && v.asDouble() >= 0.0 && v.asDouble() < 1.8e19) {
        total = static_cast<unsigned long long>(v.asDouble());
    } else {
        total = 0;
    }
}

// Below 0 writes 0, past 64 bits the largest 64-bit number.
Json::UInt64 totalOut(const RXInteger& total) {
    if (total.sign() <= 0) return 0;
    if (!total.fitsLong() && total > RXInteger(std::numeric_limits<unsigned long long>::max()))
        return std::numeric_limits<Json::UInt64>::max();
    return static_cast<Json::UInt64>(total.getUINT64());
}

// Clamped before the cast, which would otherwise wrap: 300 becomes 255, not 44.
std::uint8_t toCount(const Json::Value& v) {
    return static_cast<std::uint8_t>(std::clamp(jsonread::toInt(v, 0), 0, 255));
}

}  // namespace

StoreManager::StoreManager() { setStat(kValues); }

StoreManager::~StoreManager() = default;

// Sets the start values that load() then overwrites, so it has to run before load() and after
// PackageManager::init, whose records initShopInfo looks up.
void StoreManager::init() {
    // A new login connects the market again at the lobby's first entry.
    marketConnectStarted = false;
    summonShop.release();
    summonShop.load("summonshop", 0);
    dailyAdSummons = static_cast<std::uint8_t>(std::clamp(summonShop.getInt(0, 0), 0, 255));

    // One day in the past: the first check runs the daily reset at once.
    const _FILETIME now = app::FTGetNow();
    dailyResetTime = app::FTAddDay(app::FTDefaultDayTime(now), -1);
    weeklyResetTime = app::GetFileTimeNextWeekDay(kMonday);
    skillAdSummonLeft = tamselAdSummonLeft = dailyAdSummons;

    set(SKILL_LEVEL, 1);
    set(TAMSEL_LEVEL, 1);
    set(DIAMOND_PER_TICKET, summonShop.getInt(0, 1));
    set(SKILL_AD_COUNT, 0);
    set(TAMSEL_AD_COUNT, 0);
    set(TAMSEL_EXP, 0);
    set(SKILL_EXP, 0);

    initShopInfo();

    RXExcel hunting("huntingevent");
    blessDailySeconds = hunting.getInt(kBlessRow, 0);
    blessSellBonus = hunting.getInt(kBlessRow, 1);
    blessRemainSeconds = blessDailySeconds;
    blessStartTime = _FILETIME{};

    timePasses.clear();
    for (int i = 0; i < kTimePasses; ++i) {
        auto pass = std::make_unique<TimePassProductInfo>();
        // Ended a day ago, so a new pass starts out expired.
        pass->endTime = app::FTAddDay(now, -1);
        timePasses.push_back(std::move(pass));
    }
}

// The lists borrow PackageInfo pointers from the catalogue and own nothing. Rows whose package id
// is not in the catalogue are skipped. A package named in several tables has one record, so the
// category written by the last loop to reach it wins.
void StoreManager::initShopInfo() {
    itemShopList.clear();
    packageShopList.clear();
    costumeShopList.clear();
    for (auto& list : costumeLists) list.clear();
    PackageManager* catalogue = PackageManager::Instance();

    RXExcel items("itemshop");
    for (int row = 0; row < items.rowCount; ++row) {
        PackageInfo* p = catalogue->getPackage(items.getInt(row, 2));
        if (!p) continue;
        p->category = items.getInt(row, 1);
        itemShopList.push_back(p);
    }
    RXExcel costumes("costumeshop2");
    for (int row = 0; row < costumes.rowCount; ++row) {
        // Column 1 at 0 keeps the row out of the shop.
        if (costumes.getInt(row, 1) == 0) continue;
        PackageInfo* p = catalogue->getPackage(costumes.getInt(row, 4));
        if (!p) continue;
        // Stored one above the table's number: table value 2 becomes category 3 and goes to
        // costumeLists[2]. A category outside 1 to 4 is listed in costumeShopList alone.
        p->category = costumes.getInt(row, 2) + 1;
        p->isNew = costumes.getInt(row, 3) != 0;
        costumeShopList.push_back(p);
        if (p->category >= 1 && p->category <= 4) costumeLists[p->category - 1].push_back(p);
    }
    RXExcel packages("packageshop2");
    for (int row = 0; row < packages.rowCount; ++row) {
        PackageInfo* p = catalogue->getPackage(packages.getInt(row, 2));
        if (!p) continue;
        p->cardFrame = packages.getInt(row, 3);
        p->category = packages.getInt(row, 1);
        p->isLargeCard = packages.getInt(row, 4) != 0;
        packageShopList.push_back(p);
    }
}

void StoreManager::clearBuyCounts(bool (*matches)(int buyType)) {
    for (const auto& p : PackageManager::Instance()->packages) {
        if (matches(p->buyType)) p->buyCount = 0;
    }
}

// Answers the whole seconds to the daily reset, and performs the reset itself once less than one
// second is left: 1.5 seconds give 1, while 0.5 seconds run the reset and give 0. The deadline
// moves before save(), so the document holds the new one and the next call counts towards it.
long long StoreManager::getRemainTime() {
    const long long left = secondsUntil(dailyResetTime);
    if (left >= static_cast<long long>(app::FT_SECOND)) return left / static_cast<long long>(app::FT_SECOND);
    dailyResetTime = app::FTAddDay(UserDataManager::Instance()->getDefaultDayTime(), 1);
    skillAdSummonLeft = tamselAdSummonLeft = dailyAdSummons;
    // The weekday of the moment the reset runs, however long ago it fell due.
    const int weekday = app::GetDayOfWeek();
    // The counts of types 4 and 6 go at each daily reset; those of the timed types 1 and 2 go when
    // that reset runs on a Thursday.
    clearBuyCounts([](int type) { return type == 4 || type == 6; });
    if (weekday == kThursday) clearBuyCounts([](int type) { return type == 1 || type == 2; });
    save();
    return 0;
}

// Works as getRemainTime does, with the next Monday as the deadline and type 5 as the weekly buy
// type.
long long StoreManager::getShopWeekRemainTime() {
    const long long left = secondsUntil(weeklyResetTime);
    if (left >= static_cast<long long>(app::FT_SECOND)) return left / static_cast<long long>(app::FT_SECOND);
    weeklyResetTime = app::GetFileTimeNextWeekDay(kMonday);
    clearBuyCounts([](int type) { return type == 5; });
    save();
    return 0;
}

// Level, experience and needed experience lie in three consecutive values, so levelIdx reaches all
// three. A call climbs at most one level and keeps the rest: need 100, held 90 and 30 pulls give
// 120, then one level up with 20 left. Experience that would cover a second level waits for the
// next call. With 0 pulls, as load() uses it, nothing is added, but the level is checked and the
// need filled in.
RXInteger StoreManager::doSummonLevel(int levelIdx, int pulls, RXInteger& total, int logType) {
    const int expIdx = levelIdx + 1;
    const int needIdx = levelIdx + 2;
    add(expIdx, pulls);
    total = total + RXInteger(pulls);

    const RXExcel& table = GameManager::Instance()->getTable("summonunitandskill");
    int level = get(levelIdx).getInt();
    // An empty table has no last level to hold the level to.
    const bool hasRows = table.rowCount > 0;
    // The last row is taken as the highest level, so the table has to be in ascending order.
    const int lastLevel = hasRows ? table.getInt(table.rowCount - 1, 0) : level;
    bool stepped = false;
    const int row = table.findRow(0, level);
    if (row >= 0) {
        const int need = table.getInt(row, 1);
        if (get(expIdx) >= need) {
            ++level;
            if (level > lastLevel) {
                level = lastLevel;  // the experience keeps growing at the last level
            } else {
                add(expIdx, -need);
            }
            stepped = true;
        }
    }
    // A level above the table finds no row and skips the step above, so it is brought down here.
    if (hasRows && level > lastLevel) level = lastLevel;
    set(levelIdx, level);
    set(needIdx, table.getInt(table.findRow(0, level), 1));
    // Pulls of 0 come from load(), and a level that changes there is not logged as a summon.
    if (stepped && pulls > 0) {
        Json::Value payload(Json::objectValue);
        payload["LV"] = level;
        payload["USE_COUNT"] = total.str();
        LogManager::Instance()->add(logType, payload);
    }
    return get(levelIdx).get();
}

RXInteger StoreManager::doSkillSummonLevel(int pulls) {
    return doSummonLevel(SKILL_LEVEL, pulls, summonSkillTotal, kLogSkillSummonLevel);
}

RXInteger StoreManager::doTamselSummonLevel(int pulls) {
    return doSummonLevel(TAMSEL_LEVEL, pulls, summonTamselTotal, kLogTamselSummonLevel);
}

// A count of 7 gives 7 / 3 = 2 steps and so 17 pulls; from 60 on the answer stays at 35.
int StoreManager::getTotalSummonCountForAD(ESUMMONTYPE kind) {
    const int count = get(kind == SUMMON_SKILL ? SKILL_AD_COUNT : TAMSEL_AD_COUNT).getInt();
    const int steps = count / kAdCountsPerPull;
    return steps < kAdPullsMax - kAdPullsBase ? kAdPullsBase + steps : kAdPullsMax;
}

// Prices the tickets missing for a 30-pull summon: with 12 held, 18 times the diamonds per ticket;
// with 30 or more, 0. The early return also means that at most 29 reaches the conversion to int.
int StoreManager::getNeedDiamondForSummon(ESUMMONTYPE kind) {
    const int ticket = kind == SUMMON_TAMSEL ? ItemInfo::UNIT_SUMMON_TICKET : ItemInfo::SKILL_SUMMON_TICKET;
    const RXInteger held = UserDataManager::Instance()->getItemInfo()->getAmount(ticket);
    if (held > RXInteger(kSummonPulls - 1)) return 0;
    return get(DIAMOND_PER_TICKET).getInt() * (kSummonPulls - static_cast<int>(held.getInt64()));
}

// A test alone: true while the id is not in costumesSeen. seeCostume and load() append the id
// themselves.
bool StoreManager::addCostumeIfNotExists(int costumeId) {
    return std::find(costumesSeen.begin(), costumesSeen.end(), costumeId) == costumesSeen.end();
}

// Asking for the two remaining times is what runs an overdue reset, so their results are dropped,
// and a save may happen in here.
void StoreManager::checkUpgrade() {
    notice = 0;
    getRemainTime();
    getShopWeekRemainTime();
    ItemInfo* items = UserDataManager::Instance()->getItemInfo();
    // Lit by tickets for a full 30-pull summon or by an ad count still below the daily number.
    tamselSummonNotice = (items->getAmount(ItemInfo::UNIT_SUMMON_TICKET) >= RXInteger(kSummonPulls) ||
                          get(TAMSEL_AD_COUNT) < static_cast<int>(dailyAdSummons))
                             ? 1
                             : 0;
    skillSummonNotice = (items->getAmount(ItemInfo::SKILL_SUMMON_TICKET) >= RXInteger(kSummonPulls) ||
                         get(SKILL_AD_COUNT) < static_cast<int>(dailyAdSummons))
                            ? 1
                            : 0;
    notice = tamselSummonNotice || skillSummonNotice ? 1 : 0;
    checkBlessDay();
}

// SUMMON is read back by position, so its order has to match load(). The needed experience is left
// out because doSummonLevel derives it from the level, and the diamonds per ticket because init()
// reads them from the table.
void StoreManager::save() {
    Json::Value document(Json::objectValue);
    Json::Value summon(Json::arrayValue);
    summon.append(ticks(dailyResetTime));
    summon.append(get(SKILL_LEVEL).getInt());
    summon.append(get(TAMSEL_LEVEL).getInt());
    summon.append(get(SKILL_EXP).getInt());
    summon.append(get(TAMSEL_EXP).getInt());
    summon.append(get(SKILL_AD_COUNT).getInt());
    summon.append(get(TAMSEL_AD_COUNT).getInt());
    summon.append(static_cast<int>(skillAdSummonLeft));
    summon.append(static_cast<int>(tamselAdSummonLeft));
    summon.append(ticks(weeklyResetTime));
    document["SUMMON"] = summon;

    // Types 0 (no limit) and 2 (window only) keep no count worth saving.
    for (const auto& p : PackageManager::Instance()->packages) {
        if (p->buyType == 0 || p->buyType == 2) continue;
        Json::Value count(Json::arrayValue);
        count.append(p->buyCount);
        // Packages lie beside the named keys under their bare id; ids are numbers, so the two
        // cannot collide.
        document[std::to_string(p->id)] = count;
    }

    saveTimePasses(document);

    // Offers are keyed by their position in the list, so a change of its order would hand a saved
    // end time to another offer.
    Json::Value offers(Json::objectValue);
    if (LimitTimeEventManager* limited = UserDataManager::Instance()->getLimitTimeEventManager()) {
        for (std::size_t j = 0; j < limited->offers.size(); ++j) {
            Json::Value entry(Json::arrayValue);
            entry.append(ticks(limited->offers[j]->endTime));
            entry.append(limited->offers[j]->bought != 0);
            offers[std::to_string(j)] = entry;
        }
    }
    document["LIMIT_TIME"] = offers;

    document["BLESS_TIME"] = ticks(blessRefillTime);
    document["BLESS_REMAIN_START_TIME"] = ticks(blessStartTime);
    document["BLESS_REMAIN_TIME"] = static_cast<Json::Int64>(blessRemainSeconds);

    Json::Value first(Json::arrayValue);
    first.append(firstPurchased);
    document["FIRST_PURCHASED"] = first;
    Json::Value seen(Json::arrayValue);
    for (int id : costumesSeen) seen.append(id);
    document["COSTUME_NEW_ALREADY"] = seen;
    // Whole 64-bit numbers: a double would round totals past 2^53.
    document["SUMMON_TAMSEL"] = totalOut(summonTamselTotal);
    document["SUMMON_SKILL"] = totalOut(summonSkillTotal);

    NetDataManager::Instance()->setSaveData(NetDataManager::SAVE_FILE_NAME_store, document);
}

// Keys missing from the document mostly leave what init() set. The result is true in every case,
// whatever the document holds.
bool StoreManager::load(Json::Value& document) {
    using jsonread::element;
    using jsonread::member;
    auto readValue = [this](const Json::Value& v, int idx) {
        if (!v.isNull()) set(idx, jsonread::toInt(v, 0));
    };

    const Json::Value& summon = member(document, "SUMMON");
    if (summon.isArray()) {
        readTime(element(summon, 0), dailyResetTime);
        readValue(element(summon, 1), SKILL_LEVEL);
        readValue(element(summon, 2), TAMSEL_LEVEL);
        readValue(element(summon, 3), SKILL_EXP);
        readValue(element(summon, 4), TAMSEL_EXP);
        readValue(element(summon, 5), SKILL_AD_COUNT);
        readValue(element(summon, 6), TAMSEL_AD_COUNT);
        if (!element(summon, 7).isNull()) skillAdSummonLeft = toCount(element(summon, 7));
        if (!element(summon, 8).isNull()) tamselAdSummonLeft = toCount(element(summon, 8));
        // The need is not in the document; a call with 0 pulls works it out once level and
        // experience are read, and may climb a level that the saved experience already covers.
        doSkillSummonLevel(0);
        doTamselSummonLevel(0);
        readTime(element(summon, 9), weeklyResetTime);
    }

    // A count present in the document is read whatever the package's buy type.
    for (const auto& p : PackageManager::Instance()->packages) {
        const Json::Value& count = member(document, std::to_string(p->id));
        if (!count.isNull()) p->buyCount = jsonread::toInt(element(count, 0), 0);
    }

    const bool blessingCharged = loadTimePasses(document);

    const Json::Value& offers = member(document, "LIMIT_TIME");
    if (LimitTimeEventManager* limited = UserDataManager::Instance()->getLimitTimeEventManager()) {
        for (std::size_t j = 0; j < limited->offers.size(); ++j) {
            const Json::Value& entry = member(offers, std::to_string(j));
            if (entry.isNull()) continue;
            limited->offers[j]->endTime = app::ULL2FT(jsonread::toUInt64(element(entry, 0), 0));
            limited->offers[j]->bought = jsonread::toBool(element(entry, 1), false) ? 1 : 0;
        }
    }

    const Json::Value& first = member(document, "FIRST_PURCHASED");
    if (!first.isNull()) firstPurchased = jsonread::toBool(element(first, 0), false);

    const Json::Value& seen = member(document, "COSTUME_NEW_ALREADY");
    if (seen.isArray()) {
        // The list outlives a return to the title: an id already there is not added again,
        // or every new login would double the list and the document.
        for (const Json::Value& id : seen) {
            if (id.isInt() && addCostumeIfNotExists(id.asInt())) costumesSeen.push_back(id.asInt());
        }
    }
    // The item id of the first reward stands for the costume. A package without rewards has none
    // to compare, and front() on an empty list would be undefined.
    for (PackageInfo* p : costumeShopList) {
        if (p->rewards.empty()) continue;
        if (!addCostumeIfNotExists(p->rewards.front()->itemId.getInt())) p->isNew = false;
    }

    readTotal(member(document, "SUMMON_TAMSEL"), summonTamselTotal);
    readTotal(member(document, "SUMMON_SKILL"), summonSkillTotal);

    // Saved once the whole document is in: a save halfway would upload a store without the
    // keys read after it.
    if (blessingCharged) save();
    // Kept last: init() leaves the daily deadline in the past, so an earlier call would run the
    // reset and save the start values before the document's own were read. Here an overdue reset
    // also clears the counts just loaded.
    checkUpgrade();
    return true;
}
