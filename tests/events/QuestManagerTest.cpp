/*
 * Checks three quest families that share one manager and one save document: daily quests with
 * completion rewards, a chain of repeat quests, and promotions. Progress comes in through
 * dailyQuestIncrease and updateRepeatQuest or is read from the player's state by proc, which also
 * runs the daily reset. checkUpgrade then works out the notices from progress and taken flags. The
 * chain and the promotions are each tracked by an index that must stay inside its table, also
 * after loading a damaged document.
 */
#include "EventsFixture.h"
#include "modes/ArenaManager.h"
#include "modes/DungeonManager.h"
#include "support/LogCapture.h"

namespace eventstest {
namespace {

class QuestManagerTest : public EventsFixture {
protected:
    // The server offset is global and would otherwise shift the clock of the tests that run later.
    ~QuestManagerTest() override { app::RelTime.clear(); }
    QuestInfo& daily(int i) { return *quests()->dailyQuests[i]; }
    QuestInfo& repeat(int i) { return *quests()->repeatQuests[i]; }
    static long long progress(QuestInfo& q) { return q.get(QuestInfo::PROGRESS).get().get(); }
    // The game clock's sub-second part comes from the server offset.
    static void offsetMillis(int ms) { app::RelTime.set(app::ULL2FT(static_cast<unsigned long long>(ms) * 10000)); }
    // Marks the first n daily quests as taken and the rest as untaken, so earlier calls leave no
    // trace. The refresh at the end is needed because the notice is stored, not worked out when
    // read.
    void takeDaily(int n) {
        for (int i = 0; i < static_cast<int>(quests()->dailyQuests.size()); ++i)
            daily(i).set(QuestInfo::REWARD_TAKEN, i < n ? 1 : 0);
        quests()->checkUpgrade();
    }
    // Completes the current repeat quest and moves the chain on.
    void claimCurrent() {
        QuestInfo* q = quests()->getCurrRepeatQuest();
        // Progress is written directly, past the add and set rules, so the helper finishes a quest
        // of either mode.
        q->get(QuestInfo::PROGRESS) = q->get(QuestInfo::GOAL);
        quests()->nextApplyRepeatQuest();
    }
};

TEST_F(QuestManagerTest, TheTablesBuildTheThreeFamilies) {
    ASSERT_EQ(quests()->dailyQuests.size(), 8u);
    EXPECT_EQ(daily(0).get(QuestInfo::ID), 83001);
    EXPECT_EQ(daily(0).get(QuestInfo::GOAL), 100);
    EXPECT_EQ(daily(0).name, "Defeat 100 enemies");
    ASSERT_EQ(daily(0).rewardCount, 2);
    EXPECT_EQ(quests()->completionRewards[0].itemId, 300002);
    EXPECT_EQ(quests()->completionRewards[0].amount, 50);
    ASSERT_EQ(quests()->repeatQuests.size(), 5u);
    EXPECT_EQ(repeat(1).get(QuestInfo::FINAL_GOAL), 30);  // 10 + 10 x (3 - 1)
    EXPECT_EQ(repeat(1).name, "Reach account level 10");
    ASSERT_EQ(quests()->promotions.size(), 6u);
    EXPECT_EQ(quests()->promotions[2]->name, "Knight");
    EXPECT_EQ(quests()->promotions[2]->get(PromotionInfo::HP), 200);
    ASSERT_EQ(quests()->promotions[2]->quests.size(), 3u);
    EXPECT_EQ(quests()->promotions[2]->quests[1]->get(QuestInfo::GOAL), 3);
}

TEST_F(QuestManagerTest, DailyProgressStopsAtTheGoalAndCompletionRewardsNeedThreePerStep) {
    quests()->dailyQuestIncrease(0, 60);
    // 60 + 60 would be 120; the goal of 100 caps it.
    quests()->dailyQuestIncrease(0, 60);
    EXPECT_EQ(progress(daily(0)), 100);
    // The amount does not fit a 32-bit int, so the cap to the goal of 300 has to be applied while
    // the sum is still 64 bits wide. Narrowing first would give a wrong, possibly negative,
    // progress.
    quests()->dailyQuestIncrease(4, 3000000000LL);  // a spend beyond 32 bits still caps
    EXPECT_EQ(progress(daily(4)), 300);
    EXPECT_TRUE(quests()->dailyNotice);

    // Without progress no quest is claimable, so in the cases below the notice can come only from
    // a completion reward.
    for (auto& q : quests()->dailyQuests) q->set(QuestInfo::PROGRESS, 0);
    struct Case {
        int taken;
        bool reward0Taken;
        bool notice, can0, can1;
    };
    // Reward i needs 3 x (i + 1) taken quests: 3 for reward 0 and 6 for reward 1. With 5 taken and
    // reward 0 already claimed nothing is left, so the notice goes off again.
    const Case cases[] = {{2, false, false, false, false},
                          {3, false, true, true, false},
                          {6, true, true, false, true},
                          {5, true, false, false, false}};
    for (const Case& c : cases) {
        quests()->completionTaken.fill(0);
        quests()->completionTaken[0] = c.reward0Taken;
        takeDaily(c.taken);
        EXPECT_EQ(quests()->getDailyQuestSuccessCount(), c.taken);
        EXPECT_EQ(quests()->dailyNotice != 0, c.notice) << c.taken;
        EXPECT_EQ(quests()->isCanCompletionReward(0), c.can0) << c.taken;
        EXPECT_EQ(quests()->isCanCompletionReward(1), c.can1) << c.taken;
    }
    // The display list puts the claimable quests first.
    takeDaily(0);
    daily(5).set(QuestInfo::PROGRESS, 2);
    // Quest 5 is the only claimable one and moves to the front; the others keep their table order.
    quests()->getClearDailyQuestList();
    EXPECT_EQ(state()->displayList, (std::vector<int>{5, 0, 1, 2, 3, 4, 6, 7}));
}

TEST_F(QuestManagerTest, AnUnchangedDocumentIsQueuedOnce) {
    quests()->save();
    ASSERT_TRUE(isPending("quest"));
    // Emptying the queue does not make the manager forget what it last saved, so the second save
    // finds an equal document and queues nothing.
    NetDataManager::Instance()->reset();
    quests()->save();
    EXPECT_FALSE(isPending("quest"));
    // The increase saves by itself; no call to save is needed after it.
    quests()->dailyQuestIncrease(1, 1);
    EXPECT_TRUE(isPending("quest"));
    // A loaded document counts as saved.
    Json::Value doc = quests()->getSaveData();
    NetDataManager::Instance()->reset();
    quests()->load(doc);
    quests()->save();
    EXPECT_FALSE(isPending("quest"));
}

TEST_F(QuestManagerTest, TheResetInTheLastSecondIsThatMidnightsAndDoesNotRepeat) {
    quests()->proc();  // the first frame of a login resets at once
    _FILETIME next;
    app::DateToFileTime(2026, 1, 2, 0, 0, 0, next);
    EXPECT_EQ(app::FT2ULL(quests()->dailyResetTime), app::FT2ULL(next));

    at(2026, 1, 1, 23, 59, 59);
    // 0.8 s remain until midnight, so the reset runs a little early and must move its own time on
    // to the next midnight, January 3. Otherwise the progress of 2 made at 23:59:59.6 would be
    // wiped by a second reset, either at once or after midnight.
    offsetMillis(200);  // 23:59:59.2
    daily(1).set(QuestInfo::PROGRESS, 3);
    quests()->proc();
    EXPECT_EQ(progress(daily(1)), 0);  // the reset is due within the last second
    offsetMillis(600);                 // 23:59:59.6
    quests()->dailyQuestIncrease(1, 2);
    quests()->proc();
    EXPECT_EQ(progress(daily(1)), 2);
    at(2026, 1, 2, 0, 0, 0);
    offsetMillis(500);  // 00:00:00.5
    quests()->proc();
    EXPECT_EQ(progress(daily(1)), 2);
    // The next one is the following midnight.
    at(2026, 1, 2, 23, 59, 59);
    offsetMillis(0);
    // Exactly one second is left here, and the reset is not due yet. It needs less than that, as
    // with the 0.8 s above.
    quests()->proc();
    EXPECT_EQ(progress(daily(1)), 2);
    at(2026, 1, 3, 0, 0, 0);
    quests()->proc();
    EXPECT_EQ(progress(daily(1)), 0);
}

TEST_F(QuestManagerTest, TheDocumentRoundTripsAndMistypedMembersReadAsBuilt) {
    quests()->dailyQuestIncrease(2, 7);
    daily(0).set(QuestInfo::PROGRESS, 100);
    daily(0).set(QuestInfo::REWARD_TAKEN, 1);
    quests()->completionTaken[2] = 1;
    claimCurrent();
    quests()->promotions[0]->quests[1]->set(QuestInfo::REWARD_TAKEN, 1);
    const Json::Value saved = quests()->getSaveData();

    quests()->init();
    // Loading works on a copy, so the saved document stays untouched for the comparison.
    Json::Value copy = saved;
    quests()->load(copy);
    EXPECT_EQ(quests()->getSaveData(), saved);
    EXPECT_EQ(quests()->repeatIndex, 1);
    // The shown quest is a pointer into the table, so load has to set it again along with the
    // index.
    EXPECT_EQ(quests()->shownRepeatQuest, &repeat(1));

    quests()->init();
    // The state right after init is the yardstick: each mistyped member below must leave its part
    // as built, without stopping the rest of the load.
    const Json::Value built = quests()->getSaveData();
    Json::Value wrong;
    wrong["TIMER"] = "soon";
    wrong["DAILY"]["83001"] = "x";
    wrong["DAILY"]["83002"][0] = "y";
    wrong["DAILY"]["REWARD"] = 1;
    wrong["REPEAT"]["IDX"] = "2";
    wrong["REPEAT"]["84001"] = Json::Value(Json::arrayValue);
    wrong["PROMO"] = 7;
    quests()->load(wrong);
    EXPECT_EQ(quests()->getSaveData(), built);
    Json::Value notAnObject = 3;
    quests()->load(notAnObject);
    EXPECT_EQ(quests()->getSaveData(), built);
}

TEST_F(QuestManagerTest, ASetModeLevelQuestCompletesPastItsGoalAndShowsTheLevel) {
    level(35);
    claimCurrent();  // 84001 -> 84002, account level, set mode
    ASSERT_EQ(quests()->repeatIndex, 1);
    // The quest takes the current level of 35 as soon as the chain reaches it, without waiting for
    // a level-up. Its goal is 10, so it is claimable right away.
    EXPECT_EQ(progress(repeat(1)), 35);
    EXPECT_TRUE(quests()->isCanCurrRepeatQuestReward());
    quests()->updateRepeatQuest(0, 50);
    // Set mode replaces the value, so this is 50 and not 35 + 50, and the goal does not cap it.
    EXPECT_EQ(progress(repeat(1)), 50);
    // Another kind is ignored and saves nothing.
    NetDataManager::Instance()->reset();
    quests()->updateRepeatQuest(2, 5);
    EXPECT_FALSE(isPending("quest"));
    // Add mode is capped.
    quests()->repeatIndex = 0;
    quests()->updateRepeatQuest(2, 500);
    // This quest counts up instead, and an addition of 500 stops at its goal of 10.
    EXPECT_EQ(progress(repeat(0)), 10);
}

TEST_F(QuestManagerTest, TheChainSkipsLockedContentStartsTheDiaMineAtItsLevelAndWraps) {
    DungeonManager* dungeons = state()->getDungeonManager();
    level(35);
    claimCurrent();  // 84002
    claimCurrent();  // dia mine and arena locked: 84005
    // Indexes 2 and 3 are passed over because their content is locked, so the chain goes from 1
    // straight to 4 instead of stopping at a quest that cannot be done.
    EXPECT_EQ(quests()->repeatIndex, 4);
    // The repetition is already raised when the quest is claimed, but the taken flag stays set
    // until the chain wraps.
    EXPECT_EQ(repeat(1).get(QuestInfo::REPEAT), 2);
    EXPECT_EQ(repeat(1).get(QuestInfo::REWARD_TAKEN), 1);

    claimCurrent();  // the last row: back to the first, every quest re-armed
    EXPECT_EQ(quests()->repeatIndex, 0);
    for (auto& q : quests()->repeatQuests) {
        EXPECT_EQ(progress(*q), 0);
        EXPECT_EQ(q->get(QuestInfo::REWARD_TAKEN), 0);
    }
    // The goal grows by 10 with each repetition: 10, then 20, up to the final goal of 30. The name
    // is rebuilt to match.
    EXPECT_EQ(repeat(1).get(QuestInfo::GOAL), 20);  // second repetition
    EXPECT_EQ(repeat(1).name, "Reach account level 20");
    EXPECT_EQ(repeat(4).get(QuestInfo::GOAL), 10);

    dungeons->getDungeon(1)->open = 1;
    // Level 5 means four levels cleared, so the quest starts with 4 against a goal of 3.
    dungeons->getDungeon(1)->set(DungeonInfo::LEVEL, 5);
    claimCurrent();  // 84002 again
    claimCurrent();  // the dia mine: progress = level - 1, already past its goal of 3
    ASSERT_EQ(quests()->repeatIndex, 2);
    EXPECT_EQ(progress(repeat(2)), 3);  // added, so capped at the goal
    EXPECT_TRUE(quests()->isCanCurrRepeatQuestReward());
    // The arena is opened before the claim because the chain checks for locked content while it
    // moves on.
    state()->getArenaManager()->open = 1;
    claimCurrent();
    EXPECT_EQ(quests()->repeatIndex, 3);
}

TEST_F(QuestManagerTest, PromotionsClimbToTheLastAllowedIndexAndGiveTheirBonus) {
    EXPECT_EQ(quests()->getCurrentPromotion(), nullptr);  // index 0: no bonus
    EXPECT_FALSE(quests()->isCanPromotionUpgrade());
    level(25);
    state()->getPlayerBattleInfo()->getGear(3).set(GearInfo::GRADE, 4);
    state()->getPlayerBattleInfo()->getGear(3).set(GearInfo::PRESENCE, 1);
    // This grade is higher than the one in slot 3. If the empty slot counted, the progress below
    // would be 6 instead of 4.
    state()->getPlayerBattleInfo()->getGear(5).set(GearInfo::GRADE, 6);  // an empty slot does not count
    state()->getPlayerBattleInfo()->getGear(5).set(GearInfo::PRESENCE, -1);
    // The promotion steps are not fed by events here; proc reads the level and the gear grade from
    // the player's state.
    quests()->proc();
    auto& first = quests()->promotions[0]->quests;
    EXPECT_EQ(progress(*first[0]), 25);
    EXPECT_EQ(progress(*first[2]), 4);
    quests()->checkUpgrade();
    EXPECT_TRUE(quests()->promotionNotice);
    // An upgrade needs the rewards of all steps to be taken; reaching the goals is not enough.
    for (auto& q : first) q->set(QuestInfo::REWARD_TAKEN, 1);
    ASSERT_TRUE(quests()->isCanPromotionUpgrade());
    ASSERT_TRUE(quests()->doPromotionUpgrade());
    ASSERT_NE(quests()->getCurrentPromotion(), nullptr);
    EXPECT_EQ(quests()->getCurrentPromotion()->get(PromotionInfo::HP), 100);
    EXPECT_EQ(quests()->getCurrentPromotion()->get(PromotionInfo::ATT), 20);
    EXPECT_EQ(quests()->findPromotion(2), quests()->getCurrentPromotion());
    EXPECT_EQ(quests()->findPromotion(99), nullptr);

    quests()->promotionIndex = 5;
    // The steps are taken here too, so only the end of the table can be what refuses the upgrade.
    for (auto& q : quests()->promotions[5]->quests) q->set(QuestInfo::REWARD_TAKEN, 1);
    EXPECT_FALSE(quests()->doPromotionUpgrade());
    EXPECT_EQ(quests()->promotionIndex, 5);

    // A table of three rows stops at its last.
    quests()->promotions.resize(3);
    quests()->promotionIndex = 2;
    for (auto& q : quests()->promotions[2]->quests) q->set(QuestInfo::REWARD_TAKEN, 1);
    EXPECT_FALSE(quests()->doPromotionUpgrade());
    EXPECT_EQ(quests()->promotionIndex, 2);
}

TEST_F(QuestManagerTest, SavedIndexesOutsideTheirTablesLoadClamped) {
    testsupport::LogCapture log;
    struct Case {
        int repeatIdx, promoIdx, repeatAfter, promoAfter;
    };
    // The two indexes are corrected differently. A repeat index of 999 starts the chain over at 0,
    // while a promotion index of 999 falls to the last row, 5. Negative values become 0 for both,
    // and 3 and 4 lie inside their tables and stay.
    for (const Case& c : {Case{999, 999, 0, 5}, Case{-3, -3, 0, 0}, Case{3, 4, 3, 4}}) {
        Json::Value doc;
        doc["REPEAT"]["IDX"] = c.repeatIdx;
        doc["PROMO"]["IDX"] = c.promoIdx;
        quests()->load(doc);
        EXPECT_EQ(quests()->repeatIndex, c.repeatAfter) << c.repeatIdx;
        EXPECT_EQ(quests()->promotionIndex, c.promoAfter) << c.promoIdx;
        // The pointer must match the corrected index, not the saved one.
        EXPECT_EQ(quests()->shownRepeatQuest, &repeat(c.repeatAfter));
    }
    EXPECT_TRUE(log.contains("quest: repeat index 999"));
    EXPECT_TRUE(log.contains("quest: promotion index -3"));
    quests()->promotions.resize(2);
    Json::Value doc;
    doc["PROMO"]["IDX"] = 5;
    quests()->load(doc);
    // With two rows left the last index is 1, so a saved 5 comes down to it.
    EXPECT_EQ(quests()->promotionIndex, 1);
}

}  // namespace
}  // namespace eventstest
