// StoreManager: the two time passes and the blessing timer, with their part of "store".
#include <algorithm>
#include <string>

#include "engine/RXUtil.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/JsonRead.h"
#include "player/UserDataManager.h"
#include "store/StoreManager.h"

namespace {

// A pass or a deadline counts as ended once less than one second is left.
constexpr long long kOneSecond = static_cast<long long>(app::FT_SECOND);

// The unsigned difference is read as signed, so an end already behind the clock gives a negative
// count and not a huge one. An end time of zero counts as long past.
long long ticksLeft(_FILETIME end) { return static_cast<long long>(app::FT2ULL(end) - app::FT2ULL(app::FTGetNow())); }

// Whole seconds since a start; a start ahead of the clock (the clock was set back) counts as
// none, so it never adds blessing seconds.
long long secondsSince(_FILETIME start) {
    const long long elapsed = static_cast<long long>(app::FT2ULL(app::FTGetNow()) - app::FT2ULL(start));
    return elapsed > 0 ? elapsed / kOneSecond : 0;
}

bool storeManagerTimePassHeld(int item) { return UserDataManager::Instance()->getItemInfo()->holds(item); }

}  // namespace

// The list keeps ownership of the product. An index outside the list gives null, which the callers
// below test before they touch the product.
TimePassProductInfo* StoreManager::getTimePass(int index) {
    if (index < 0 || index >= static_cast<int>(timePasses.size())) return nullptr;
    return timePasses[static_cast<std::size_t>(index)].get();
}

// A permanent pass is an item held, not a far end time. Only indices 0 and 1 have such an item;
// any other index is plainly false, so this needs no range check.
bool StoreManager::isPermanentTimePass(int index) {
    if (index == 0) return storeManagerTimePassHeld(ItemInfo::AD_PASS_1);
    if (index == 1) return storeManagerTimePassHeld(ItemInfo::BLESSING_PASS_3);
    return false;
}

// The held item is asked first: it makes the pass active whatever its end time says.
bool StoreManager::getTimePassActivation(int index) {
    if (isPermanentTimePass(index)) return true;
    TimePassProductInfo* pass = getTimePass(index);
    return pass && ticksLeft(pass->endTime) >= kOneSecond;
}

// Whole seconds, rounded down: 2.9 seconds left give 2, and 0.9 give 0. A permanent pass gives 0
// too, so 0 alone does not mean inactive; getTimePassActivation tells the two apart.
long long StoreManager::getTimePassRemainTime(int index) {
    TimePassProductInfo* pass = getTimePass(index);
    if (!pass || isPermanentTimePass(index)) return 0;
    const long long left = ticksLeft(pass->endTime);
    return left >= kOneSecond ? left / kOneSecond : 0;
}

std::string StoreManager::getTimePassRemainTimeToString(int index) {
    const long long seconds = getTimePassRemainTime(index);
    return seconds > 0 ? RXUtil::TimeToString5(seconds) : " ";
}

// This query also writes: holding the permanent item clears the stored flag, and the next save
// keeps it cleared.
bool StoreManager::isCanPurchaseTimePass(int index) {
    TimePassProductInfo* pass = getTimePass(index);
    if (!pass) return false;
    if (isPermanentTimePass(index)) pass->canPurchase = false;
    return pass->canPurchase;
}

void StoreManager::setIsCanPurchaseTimePass(int index, bool flag) {
    TimePassProductInfo* pass = getTimePass(index);
    if (!pass) return;
    pass->canPurchase = flag && !isPermanentTimePass(index);
}

void StoreManager::timePassAddTime(int index, int days) {
    TimePassProductInfo* pass = getTimePass(index);
    if (!pass) return;
    // A running pass grows from its end, so paid time is kept: 3 days left plus 30 make 33. An
    // ended one starts from now and gets just the 30.
    if (ticksLeft(pass->endTime) >= kOneSecond) {
        pass->endTime = app::FTAdd(pass->endTime, days, 0, 0, 0);
    } else {
        pass->endTime = app::FTAdd(app::FTGetNow(), days, 0, 0, 0);
        // Only a blessing pass that had ended gets a full budget here. Extending a running one
        // leaves today's remaining seconds alone, so buying days does not refill the day.
        if (index == 1) blessRemainSeconds = blessDailySeconds;
    }
    save();
    checkUpgrade();
}

// Works the active flag out anew on each call: it is set only for an active pass with a started
// blessing, refilled today, that has seconds left.
void StoreManager::checkBlessDay() {
    blessActive = false;
    if (!getTimePassActivation(1)) return;
    const _FILETIME now = app::FTGetNow();
    const unsigned long long today = app::FT2DAY(now);
    const unsigned long long refillDay = app::FT2DAY(blessRefillTime);
    // A refill day later than today (the clock was set back) matches neither branch: nothing is
    // refilled and the blessing stays inactive.
    if (refillDay < today) {
        // A new day: the full budget, stopped.
        blessRefillTime = now;
        blessRemainSeconds = blessDailySeconds;
        blessStartTime = _FILETIME{};
        save();
    } else if (refillDay == today && isBlessRemainStarting()) {
        // The comparison is strict: with 600 seconds left, 599 elapsed keep it active and 600 stop
        // it.
        if (blessRemainSeconds > secondsSince(blessStartTime)) {
            blessActive = true;
        } else {
            blessRemainTimeStop();
        }
    }
}

void StoreManager::blessRemainTimeStart() {
    // A second start must not move the start time, or the seconds already run would never be
    // charged.
    if (isBlessRemainStarting()) return;
    blessStartTime = app::FTGetNow();
    checkUpgrade();
    save();
    NetDataManager::Instance()->forcedUpdate(nullptr);
}

void StoreManager::blessRemainTimeStop() {
    if (!isBlessRemainStarting()) return;
    // 600 seconds left and a run of 45 leave 555; a run of 700 leaves 0, not a negative budget.
    blessRemainSeconds = std::max(blessRemainSeconds - secondsSince(blessStartTime), 0LL);
    // Cleared before the check, whose day check would otherwise stop it again.
    blessStartTime = _FILETIME{};
    checkUpgrade();
    save();
    NetDataManager::Instance()->forcedUpdate(nullptr);
}

// While the blessing is stopped this is the stored budget; while it runs, the budget less the run
// so far. The stored value is not lowered until the stop, so repeated calls charge nothing twice.
long long StoreManager::getRemainTimeBlessing() {
    if (!isBlessRemainStarting()) return blessRemainSeconds;
    const long long left = blessRemainSeconds - secondsSince(blessStartTime);
    if (left > 0) return left;
    blessActive = false;
    // The read that finds the budget used up also ends the run, which saves and uploads.
    blessRemainTimeStop();
    return 0;
}

void StoreManager::saveTimePasses(Json::Value& document) const {
    Json::Value passes(Json::objectValue);
    for (std::size_t i = 0; i < timePasses.size(); ++i) {
        Json::Value entry(Json::arrayValue);
        entry.append(static_cast<Json::UInt64>(app::FT2ULL(timePasses[i]->endTime)));
        entry.append(timePasses[i]->canPurchase);
        // Keyed by position, as "0": [end, canPurchase], so the order of timePasses must stay the
        // same between saves.
        passes[std::to_string(i)] = entry;
    }
    document["TIME_PASS"] = passes;
}

// True when a running blessing was charged, so that memory now differs from the document read.
// Absent keys leave their fields as they were.
bool StoreManager::loadTimePasses(const Json::Value& document) {
    using jsonread::element;
    using jsonread::member;
    const Json::Value& passes = member(document, "TIME_PASS");
    // The list in memory sets the range: entries saved beyond it are ignored, and it must be
    // filled before loading.
    for (std::size_t i = 0; i < timePasses.size(); ++i) {
        const Json::Value& entry = member(passes, std::to_string(i));
        if (entry.isNull()) continue;
        timePasses[i]->endTime = app::ULL2FT(jsonread::toUInt64(element(entry, 0), 0));
        timePasses[i]->canPurchase = jsonread::toBool(element(entry, 1), false);
    }

    const Json::Value& refill = member(document, "BLESS_TIME");
    if (!refill.isNull()) blessRefillTime = app::ULL2FT(jsonread::toUInt64(refill, 0));
    // Read before the remaining seconds, whose charge below depends on this start.
    const Json::Value& start = member(document, "BLESS_REMAIN_START_TIME");
    if (!start.isNull()) blessStartTime = app::ULL2FT(jsonread::toUInt64(start, 0));
    const Json::Value& remain = member(document, "BLESS_REMAIN_TIME");
    if (!remain.isNull()) {
        // A value that is no 64-bit integer, or is negative, loads as an empty budget.
        blessRemainSeconds = remain.isInt64() ? std::max(static_cast<long long>(remain.asInt64()), 0LL) : 0;
        // A blessing that ran while the game was closed is charged for the whole absence.
        if (isBlessRemainStarting()) {
            blessRemainSeconds = std::max(blessRemainSeconds - secondsSince(blessStartTime), 0LL);
            blessStartTime = _FILETIME{};
            return true;
        }
    }
    return false;
}
