/*
 * Covers three rules: a quest report reaches the running events of its kind once the account is
 * level five, an event is on strictly between the ends of its days, and a mission's progress stops
 * at its goal. The first test fills the manager's list with recording events, which count what
 * they hear, their saves and their notice checks. The other two build an event and a quest manager
 * of their own.
 */
#include <gtest/gtest.h>

#include "events/EventManager.h"
#include "events/QuestManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerStateScope.h"
#include "player/RecordingEvent.h"
#include "support/ScopedClock.h"

namespace {

using testsupport::makeEvent;

class EventManagerTest : public ::testing::Test {
protected:
    // Must stay declared before `events`: members initialise in this order, so the pointer is
    // taken only once the scope stands.
    testsupport::PlayerStateScope scope;
    EventManager* events = UserDataManager::Instance()->getEventManager();
    void level(int l) { UserDataManager::Instance()->getPlayerBattleInfo()->set(PlayerBattleInfo::ACCOUNT_LEVEL, l); }
};

TEST_F(EventManagerTest, EveryRunningEventOfTheKindHearsFromLevelFive) {
    auto a = makeEvent(7), b = makeEvent(7), off = makeEvent(7, false), other = makeEvent(9);
    // `b` hears the report but answers that nothing changed, which is what keeps its save count at
    // 0.
    b->changes = false;
    events->getEvents() = {a, b, off, other};

    level(4);
    events->updateQuest(7, 300001, 10);
    EXPECT_TRUE(a->heard.empty());
    EXPECT_EQ(a->checks, 0);  // not even the notices

    level(5);
    events->updateQuest(7, 300001, 10);
    const std::vector<std::pair<int, long long>> once = {{300001, 10}};
    EXPECT_EQ(a->heard, once);
    EXPECT_EQ(b->heard, once);
    EXPECT_TRUE(off->heard.empty());
    EXPECT_TRUE(other->heard.empty());
    EXPECT_EQ(a->saves, 1);
    EXPECT_EQ(b->saves, 0);  // nothing changed, nothing saved
    // The notice check goes to the whole list, the stopped event and the other kind included. The
    // count is 1 because the level 4 call added none.
    for (auto& e : {a, b, off, other}) EXPECT_EQ(e->checks, 1);
}

TEST_F(EventManagerTest, TheWindowIsOpenStrictlyBetweenItsDays) {
    testsupport::ScopedClock clock(0);
    EventInfo e;
    e.setTime(20240301, 20240301);
    EXPECT_FALSE(e.isOn());  // not timed yet
    e.calTime();
    const std::vector<std::pair<_FILETIME, bool>> cases = {
        {app::FTSetTime(2024, 3, 1, 0, 0, 0), false},
        {app::FTSetTime(2024, 3, 1, 0, 0, 1), true},
        {app::FTSetTime(2024, 3, 1, 23, 59, 58), true},
        {app::FTSetTime(2024, 3, 1, 23, 59, 59), false},
    };
    // FILETIME counts 100 ns steps from 1601, so the epoch comes off before dividing down to Unix
    // seconds. Game time 00:00:01 on 1 March is 15:00:01 on 29 February on the device.
    for (auto [at, on] : cases) {
        // The game clock is the device clock plus nine hours.
        clock.clock().setSeconds(static_cast<long long>((app::FT2ULL(at) - app::FT_UNIX_EPOCH) / app::FT_SECOND) -
                                 app::GAME_FRAME_OFFSET_SECONDS);
        EXPECT_EQ(e.isOn(), on) << app::FTDateTimeToLongDetail(at);
    }
}

TEST(QuestProgress, MissionsOfTheKindGrowUpToTheirGoal) {
    QuestManager quests;
    for (auto [kind, goal, progress] :
         std::vector<std::tuple<int, int, int>>{{4, 100, 90}, {4, 100, 100}, {2, 100, 0}}) {
        auto q = std::make_unique<QuestInfo>();
        q->set(QuestInfo::KIND, kind);
        q->set(QuestInfo::GOAL, goal);
        q->set(QuestInfo::PROGRESS, progress);
        quests.dailyQuests.push_back(std::move(q));
    }
    // 90 + 25 would be 115 and is cut to 100, the full mission stays at 100, and kind 2 is not
    // touched.
    quests.dailyQuestIncrease(4, 25);
    EXPECT_EQ(quests.dailyQuests[0]->get(QuestInfo::PROGRESS), 100);
    EXPECT_EQ(quests.dailyQuests[1]->get(QuestInfo::PROGRESS), 100);
    EXPECT_EQ(quests.dailyQuests[2]->get(QuestInfo::PROGRESS), 0);
    EXPECT_TRUE(quests.dailyQuests[0]->isCanReward());
}

}  // namespace
