/*
 * Checks a seven-day mission event: which day is open, how missions gain progress, when rewards
 * become claimable, and how the state is saved and restored. The tests move the clock or the
 * stored first day, then call getQuestRemainTime to refresh the current day or checkUpgrade to
 * refresh claim counts and flags. Those derived fields are read only after such a call, since
 * setting a mission's values directly does not update them.
 */
#include "EventsFixture.h"
#include "events/SevenDaysGrowthEventInfo.h"
#include "player/LogManager.h"
#include "player/PackageInfo.h"

namespace eventstest {
namespace {

// The fixture's seven-day growth event 1002 ("7daygrowthevent"): 13 regular missions over
// days 0 to 6 (day 2: three ordinary ones, then a kind-7 mission of goal 3) and the last reward.
class SevenDaysGrowth : public EventsFixture {
protected:
    // Looked up by kind, which finds only a running event: the same call returns null once the
    // last reward is taken.
    SevenDaysGrowth() { growth = dynamic_cast<SevenDaysGrowthEventInfo*>(events()->getEvent(1).get()); }
    QuestInfo& mission(int i) { return *growth->quests[static_cast<std::size_t>(i)]; }
    void claimAllBut(int except) {
        // Stops one short of the end to leave out the last reward; writing i + 1 also avoids
        // unsigned wraparound on an empty list.
        for (std::size_t i = 0; i + 1 < growth->quests.size(); ++i)
            if (static_cast<int>(i) != except) growth->quests[i]->set(QuestInfo::REWARD_TAKEN, 1);
    }
    SevenDaysGrowthEventInfo* growth = nullptr;
};

TEST_F(SevenDaysGrowth, TheCurrentDayCountsWholeGameDaysFromTheFirstDayCappedAtTheLast) {
    ASSERT_NE(growth, nullptr);
    EXPECT_EQ(growth->regularCount, 13);
    ASSERT_EQ(growth->packages.size(), 2u);
    EXPECT_EQ(growth->packages[1]->value, 1) << "a package carries its mission's day";
    const _FILETIME today = app::FTDefaultDayTime(app::FTGetNow());
    struct Case {
        // The offset is in days from today: -2 puts the first day two days back and reads as day
        // 2, while -10 would be day 10 and is capped at 6.
        int firstDayOffset, day;
    };
    // The first day after today (the clock set back) reads as day 0.
    for (const Case& c : {Case{0, 0}, Case{-2, 2}, Case{-10, 6}, Case{1, 0}}) {
        growth->questDay = app::FTAdd(today, c.firstDayOffset, 0, 0, 0);
        growth->getQuestRemainTime();
        EXPECT_EQ(growth->currentDay, c.day) << c.firstDayOffset;
    }
    growth->questDay = today;
    // One second before the next date the count is still 2, so a part day is not rounded up.
    at(2026, 1, 3, 23, 59, 59);
    growth->getQuestRemainTime();
    EXPECT_EQ(growth->currentDay, 2);
}

TEST_F(SevenDaysGrowth, OnlyOpenedDaysTakeProgressAndAbsoluteKindsReplaceIt) {
    // Kind 1 (account level) of goal 30 on day 0.
    for (auto [amount, shown] : {std::pair{25, 25}, {28, 28}, {40, 30}}) {
        // Replacement shows in the second step: 25 then 28 reads 28, where adding would have hit
        // the goal of 30. The third amount, 40, is cut to 30.
        EXPECT_TRUE(growth->updateQuest(1, amount));
        EXPECT_EQ(mission(0).get(QuestInfo::PROGRESS).getInt(), shown) << amount;
    }
    EXPECT_FALSE(growth->updateQuest(1, 50)) << "at its goal";
    // Kind 2 adds; the day-1 mission of that kind is still locked.
    EXPECT_TRUE(growth->updateQuest(2, 2));
    EXPECT_TRUE(growth->updateQuest(2, 2));
    EXPECT_EQ(mission(1).get(QuestInfo::PROGRESS).getInt(), 4);
    EXPECT_EQ(mission(4).get(QuestInfo::PROGRESS).getInt(), 0);
    at(2026, 1, 2, 9, 0, 0);
    growth->updateQuest(2, 1);
    // Only the 1 added after opening counts; the 4 gathered while the mission was locked is not
    // credited later.
    EXPECT_EQ(mission(4).get(QuestInfo::PROGRESS).getInt(), 1) << "day 1 opened";
    EXPECT_FALSE(growth->updateQuest(0, 1)) << "the last reward takes no progress";
}

TEST_F(SevenDaysGrowth, TheDayClaimsMissionCountsEarlierClaimsOfItsDay) {
    at(2026, 1, 3, 9, 0, 0);  // day 2
    mission(5).set(QuestInfo::REWARD_TAKEN, 1);
    mission(6).set(QuestInfo::REWARD_TAKEN, 1);
    growth->checkUpgrade();
    // Missions 5 to 7 are day 2's ordinary ones and mission 8 counts their claims. Two claims give
    // 2 of 3; the third, followed by another checkUpgrade, makes it claimable.
    EXPECT_EQ(mission(8).get(QuestInfo::PROGRESS).getInt(), 2);
    EXPECT_FALSE(mission(8).isCanReward());
    EXPECT_EQ(growth->dayClaimable[2], 0);
    mission(7).set(QuestInfo::REWARD_TAKEN, 1);
    growth->checkUpgrade();
    EXPECT_TRUE(mission(8).isCanReward());
    EXPECT_EQ(growth->dayClaimable[2], 1);
    EXPECT_EQ(growth->noticeFlag, 1);
    EXPECT_EQ(growth->claimedCount, 3);
}

TEST_F(SevenDaysGrowth, AllClaimedOffersTheLastRewardAndTakingItEndsTheEvent) {
    claimAllBut(8);  // every regular mission but the day-2 kind-7 one
    growth->checkUpgrade();
    EXPECT_EQ(growth->allClaimed, 1) << "kind 7 does not count";
    // 13 regular missions less the unclaimed one at index 8.
    EXPECT_EQ(growth->claimedCount, 12);
    EXPECT_EQ(growth->questReady, 1);
    EXPECT_TRUE(growth->isOn());
    growth->lastMission()->set(QuestInfo::REWARD_TAKEN, 1);
    growth->checkUpgrade();
    EXPECT_EQ(growth->claimedCount, 12) << "never the last reward";
    EXPECT_FALSE(growth->isOn());
    EXPECT_EQ(events()->getEvent(1), nullptr);
}

TEST_F(SevenDaysGrowth, TheDocumentRoundTripsAndAForeignIdResetsOnlyPackages) {
    mission(2).set(QuestInfo::PROGRESS, 3);
    mission(2).set(QuestInfo::REWARD_TAKEN, 1);
    growth->questDay = app::FTAdd(app::FTDefaultDayTime(app::FTGetNow()), -3, 0, 0, 0);
    const Json::Value doc = growth->getSaveData();
    // Wipes the missions first, so the equality below can hold only if load restores them.
    growth->initQuest();
    EXPECT_EQ(mission(2).get(QuestInfo::PROGRESS).getInt(), 0);
    growth->load(doc);
    EXPECT_EQ(growth->getSaveData(), doc);
    growth->getQuestRemainTime();
    EXPECT_EQ(growth->currentDay, 3);

    ASSERT_NE(growth->packages[0]->package, nullptr);
    growth->packages[0]->package->buyCount = 1;
    Json::Value foreign = doc;
    foreign["ID"] = 1;
    // This zero would overwrite mission 2's progress if the foreign document's missions were read;
    // the 3 must remain.
    foreign["QUEST"]["STATUS"][2][0] = 0;
    growth->load(foreign);
    EXPECT_EQ(growth->packages[0]->package->buyCount, 0);
    EXPECT_EQ(mission(2).get(QuestInfo::PROGRESS).getInt(), 3);
    Json::Value mistyped;
    // The id matches here, so the bad values themselves are tested: a string where a mission's row
    // belongs and a negative time must both leave the state unchanged.
    mistyped["ID"] = growth->id;
    mistyped["QUEST"]["STATUS"] = Json::Value(Json::arrayValue);
    mistyped["QUEST"]["STATUS"].append("x");
    mistyped["QUEST"]["TIME"] = -5;
    growth->load(mistyped);
    EXPECT_EQ(growth->getSaveData(), doc);
}

}  // namespace
}  // namespace eventstest
