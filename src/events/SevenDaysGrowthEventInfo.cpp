// SevenDaysGrowthEventInfo: days, missions, counts, notices and document "seven_days".
#include "events/SevenDaysGrowthEventInfo.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "engine/RXExcel.h"
#include "engine/RXUtil.h"
#include "player/PackageInfo.h"
#include "player/UserDataManager.h"
#include "store/PackageManager.h"
#include "store/StoreManager.h"

namespace {

enum SevenDaysGrowthEventInfoColumn : int { COL_DAY = 0, SEVEN_DAYS_GROWTH_EVENT_INFO_COL_KIND = 1, SEVEN_DAYS_GROWTH_EVENT_INFO_COL_GOAL = 2, SEVEN_DAYS_GROWTH_EVENT_INFO_COL_TEXT = 3, SEVEN_DAYS_GROWTH_EVENT_INFO_COL_REWARD = 4, COL_PACKAGE = 5 };

}  // namespace

// Rebuilds missions and packages from the table and takes today as the player's first day. Row
// order carries meaning: lastMission takes the final row as the last reward, and checkUpgrade
// counts claims from the top down.
void SevenDaysGrowthEventInfo::initQuest() {
    questDay = app::FTDefaultDayTime(app::FTGetNow());
    quests.clear();
    packages.clear();
    regularCount = 0;
    const RXExcel texts("string_event_" + GameManager::languageCode());
    const RXExcel table("7daygrowthevent");
    for (int row = 0; row < table.rowCount; ++row) {
        auto quest = std::make_unique<QuestInfo>();
        const int day = table.getInt(row, COL_DAY);
        const int goal = table.getInt(row, SEVEN_DAYS_GROWTH_EVENT_INFO_COL_GOAL);
        quest->set(DAY, day);
        quest->set(QuestInfo::KIND, table.getInt(row, SEVEN_DAYS_GROWTH_EVENT_INFO_COL_KIND));
        quest->set(QuestInfo::GOAL, goal);
        quest->texts[0] = RXUtil::replaceString(texts.getString(table.getInt(row, SEVEN_DAYS_GROWTH_EVENT_INFO_COL_TEXT)), "#VALUE#",
                                                RXUtil::addComma(RXInteger(goal)));
        quest->setReward(table.getInt(row, SEVEN_DAYS_GROWTH_EVENT_INFO_COL_REWARD));
        const int packageId = table.getInt(row, COL_PACKAGE);
        // An id of 0 or below means the row brings no package. Otherwise the package is tied to
        // the row's day.
        if (packageId > 0)
            packages.push_back(
                std::make_unique<EventPackageInfo>(PackageManager::Instance()->getPackage(packageId), day));
        // Counts the missions before the last reward, including those that count a day's claims.
        if (day != kLastRewardDay) ++regularCount;
        quests.push_back(std::move(quest));
    }
}

// Whole days since the first day, held within 0 to 6: two days after it gives 2, and ten days
// after it still gives 6, so later days keep the whole week open.
long long SevenDaysGrowthEventInfo::getQuestRemainTime() {
    const long long ticks = app::LocalFileTimeSubtract(app::FTDefaultDayTime(app::FTGetNow()), questDay);
    // A first day after today (the device clock set back) would index before day 0.
    const long long days = ticks <= 0 ? 0 : static_cast<long long>(app::FT2DAY(app::ULL2FT(static_cast<unsigned long long>(ticks))));
    currentDay = static_cast<int>(std::min<long long>(days, kDays - 1));
    return 0;
}

bool SevenDaysGrowthEventInfo::updateQuest(int missionKind, long long amount) {
    // Refreshes currentDay first, so a report just after the day changes already counts for the
    // newly opened missions.
    getQuestRemainTime();
    bool changed = false;
    for (const std::unique_ptr<QuestInfo>& quest : quests) {
        const int day = dayOf(*quest);
        // Reports for days not open yet are dropped, not stored up for later.
        if (day == kLastRewardDay || day > currentDay || quest->get(QuestInfo::KIND) != missionKind) continue;
        if (quest->get(QuestInfo::PROGRESS) >= quest->get(QuestInfo::GOAL)) continue;
        // These kinds report a standing value, the others an increase. At progress 3 of 10, a
        // report of 5 gives 5 here and 8 in the other branch.
        if (missionKind == kKindAccountLevel || missionKind == kKindBoxLevel || missionKind == kKindDayClaims)
            quest->set(QuestInfo::PROGRESS, RXInteger(amount));
        else
            quest->add(QuestInfo::PROGRESS, RXInteger(amount));
        if (quest->get(QuestInfo::PROGRESS) > quest->get(QuestInfo::GOAL))
            quest->set(QuestInfo::PROGRESS, quest->get(QuestInfo::GOAL).get());
        changed = true;
    }
    return changed;
}

// Two passes: the first counts claims and writes the day-claim progress, the second asks which
// missions can be rewarded. Joined or swapped, the second would judge the day-claim missions on
// old progress.
void SevenDaysGrowthEventInfo::checkUpgrade() {
    claimedCount = 0;
    noticeFlag = 0;
    getQuestRemainTime();
    questReady = 0;
    dayClaimable.fill(0);
    allClaimed = 1;
    std::array<int, kDays> tally{};
    for (const std::unique_ptr<QuestInfo>& quest : quests) {
        const int day = dayOf(*quest);
        if (day == kLastRewardDay) continue;
        const bool inWeek = day >= 0 && day < kDays;
        if (quest->get(QuestInfo::KIND) == kKindDayClaims) {
            // The claims of its day's missions earlier in the table, not capped at the goal.
            quest->set(QuestInfo::PROGRESS, inWeek ? tally[static_cast<std::size_t>(day)] : 0);
            continue;
        }
        if (quest->get(QuestInfo::REWARD_TAKEN) != 0) {
            if (inWeek) ++tally[static_cast<std::size_t>(day)];
        } else {
            allClaimed = 0;
        }
    }
    // Leaves out the final row, the last reward. Writing i + 1 < size rather than i < size - 1
    // keeps an empty list from wrapping the unsigned size.
    for (std::size_t i = 0; i + 1 < quests.size(); ++i) {
        QuestInfo& quest = *quests[i];
        const int day = dayOf(quest);
        if (day <= currentDay && quest.isCanReward()) {
            questReady = 1;
            if (day >= 0 && day < kDays) dayClaimable[static_cast<std::size_t>(day)] = 1;
        }
        // Unlike the tally, this includes claimed day-claim missions.
        if (quest.get(QuestInfo::REWARD_TAKEN) != 0) ++claimedCount;
    }
    if (questReady) noticeFlag = 1;
    PackageDailyReward& daily = packageDailyRewards[0];
    daily.claimable = daily.rewardCount > 0 && isCanPackageDailyReward() ? 1 : 0;
    if (daily.claimable) noticeFlag = 1;
    QuestInfo* last = lastMission();
    if (last && last->get(QuestInfo::REWARD_TAKEN) == 0 && allClaimed) questReady = 1;
}

bool SevenDaysGrowthEventInfo::isOn() {
    if (!EventInfo::isOn()) return false;
    QuestInfo* last = lastMission();
    // allClaimed is as fresh as the last checkUpgrade. It starts at 0, so the event counts as
    // running until that has been called. Without missions there is no last reward, and the date
    // window alone decides.
    return !(allClaimed && last && last->get(QuestInfo::REWARD_TAKEN) != 0);
}

Json::Value SevenDaysGrowthEventInfo::getSaveData() {
    Json::Value document(Json::objectValue);
    document["QUEST"] = missionDocument();
    document["ID"] = id;
    document["PKREWARD"] = static_cast<Json::UInt64>(app::FT2ULL(packageDailyRewards[0].lastClaimTime));
    return document;
}

void SevenDaysGrowthEventInfo::load(Json::Value document) {
    if (!document.isObject()) return;
    if (!document["ID"].isInt() || document["ID"].asInt() != id) {
        resetPackageCounts();  // an earlier run of the event: only its package counts restart
        return;
    }
    // Set only once the document is known to belong to this event id; a document of another id
    // returns above and leaves the flag alone.
    m_loaded = true;
    loadMissionDocument(document["QUEST"]);
    // A missing or mistyped time keeps the present claim time.
    if (document["PKREWARD"].isUInt64()) packageDailyRewards[0].lastClaimTime = app::ULL2FT(document["PKREWARD"].asUInt64());
}
