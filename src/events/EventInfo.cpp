// EventInfo: identity, the date window and the missions. The package daily rewards are in
// EventInfoPackageReward.cpp.
#include "events/EventInfo.h"

#include "player/PackageInfo.h"
#include "player/UserDataManager.h"
#include "store/StoreManager.h"

EventInfo::EventInfo() {
    // Until a claim: a day ago, so every set is claimable once the event runs.
    for (PackageDailyReward& set : packageDailyRewards) set.lastClaimTime = app::FTAdd(app::FTGetNow(), -1, 0, 0, 0);
}

bool EventInfo::isOn() {
    const _FILETIME now = app::FTGetNow();
    return app::CompareFileTime(&startTime, &now) < 0 && app::CompareFileTime(&now, &endTime) < 0;
}

bool EventInfo::updateQuest(int questKind, long long amount) {
    bool changed = false;
    // The |= runs addProgress on every quest. A short-circuiting || would stop at the first one
    // that changed and leave the rest without the amount.
    for (const std::unique_ptr<QuestInfo>& quest : quests) changed |= quest->addProgress(questKind, amount);
    return changed;
}

void EventInfo::setTime(int start, int end) {
    startDate = start;
    endDate = end;
}

void EventInfo::calTime() {
    // The yyyymmdd number is split by division: 20301105 gives year 2030, then 1105 / 100 = 11 for
    // the month and 5 for the day.
    app::DateToFileTime(startDate / 10000, startDate % 10000 / 100, startDate % 100, 0, 0, 0, startTime);
    app::DateToFileTime(endDate / 10000, endDate % 10000 / 100, endDate % 100, 23, 59, 59, endTime);
}

long long EventInfo::getRemainTime() {
    // Without this test an event already over would give a negative number.
    if (!isOn()) return 0;
    return app::LocalFileTimeSubtract(endTime, app::FTGetNow()) / static_cast<long long>(app::FT_SECOND);
}

long long EventInfo::getRemainTimeMinus5Min() {
    if (!isOn()) return 0;
    // isOn() tests the real end and not the shifted one, so two minutes before the end this gives
    // -180 and not 0.
    return app::LocalFileTimeSubtract(app::FTAddMin(endTime, -5), app::FTGetNow()) /
           static_cast<long long>(app::FT_SECOND);
}

void EventInfo::release() {
    // The vectors own their entries, so any raw quest or package pointer taken from them dangles
    // after this.
    quests.clear();
    packages.clear();
}

void EventInfo::resetPackageBuyCounts() {
    for (const std::unique_ptr<EventPackageInfo>& entry : packages)
        if (entry->package) entry->package->buyCount = 0;
    UserDataManager::Instance()->getStoreManager()->save();
}
