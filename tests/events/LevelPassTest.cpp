/*
 * Checks two level passes whose steps are reached by a level rather than by adding up actions. A
 * feed through updateQuest puts the level into the steps, a step at or past its goal becomes
 * claimable, and the premium track counts only while the player holds its item. What was taken and
 * the bought flag go through a save document; progress does not, so it returns with the next feed.
 * The tests work on the fixture's shared event list and look events up by position, so a rebuild
 * of that list calls for a new lookup.
 */
#include <string>

#include "events/EventsFixture.h"
#include "events/LevelupEventInfo.h"
#include "events/QuestInfo.h"
#include "events/TreasureBoxLevelupEventInfo.h"
#include "player/ItemInfo.h"
#include "player/PackageInfo.h"
#include "store/MagicBoxManager.h"

namespace eventstest {
namespace {

// The fixture's level pass (event 1005: goals 10, 20, 30; premium 100 gems, 50 gems, 3 magic
// box keys) and treasure-box pass (event 1006: goals 2 to 10, five distinct premium items).
class LevelPass : public EventsFixture {
protected:
    LevelPass() {
        level(12);
        // Position 4 holds event 1005 and position 5 event 1006. A cast to the wrong type gives
        // null, which the first test asserts before it uses either pointer.
        pass = dynamic_cast<LevelupEventInfo*>(events()->getEvents()[4].get());
        box = dynamic_cast<TreasureBoxLevelupEventInfo*>(events()->getEvents()[5].get());
    }
    static ItemInfo* items() { return state()->getItemInfo(); }
    static bool claimable(const std::vector<std::unique_ptr<QuestInfo>>& steps, std::size_t i) {
        return steps[i]->isCanReward();
    }
    static long long progress(const std::vector<std::unique_ptr<QuestInfo>>& steps, std::size_t i) {
        return steps[i]->get(QuestInfo::PROGRESS).getInt64();
    }
    LevelupEventInfo* pass = nullptr;
    TreasureBoxLevelupEventInfo* box = nullptr;
};

TEST_F(LevelPass, TheLaddersPairEachLevelsFreeAndPremiumRewardAndFindThePremiumPackage) {
    ASSERT_NE(pass, nullptr);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(pass->quests.size(), 3u);
    ASSERT_EQ(pass->premiumQuests.size(), 3u);
    EXPECT_EQ(pass->quests[1]->get(QuestInfo::ID).getInt(), 1);
    EXPECT_EQ(pass->quests[1]->get(QuestInfo::GOAL).getInt(), 20);
    EXPECT_EQ(pass->premiumQuests[1]->get(QuestInfo::GOAL).getInt(), 20);
    EXPECT_EQ(pass->quests[1]->rewards[0].amount.getInt(), 2000);
    EXPECT_EQ(pass->premiumQuests[2]->rewards[0].itemId.getInt(), ItemInfo::MAGIC_BOX);
    ASSERT_NE(pass->premiumPackage, nullptr);
    EXPECT_EQ(pass->premiumPackage->id, 500001);  // row 0 of the premium table
    ASSERT_NE(box->premiumPackage, nullptr);
    EXPECT_EQ(box->premiumPackage->id, 500002);  // row 1
    EXPECT_EQ(box->quests.size(), 5u);
    EXPECT_EQ(pass->getQuestRemainTime(), 0);
}

TEST_F(LevelPass, AFeedReachesTheStepsAtOrBelowTheLevelAndPremiumOnlyCountsWithItsItem) {
    // 25 is past the goals 10 and 20 but short of 30, so steps 0 and 1 open and step 2 does not.
    EXPECT_TRUE(pass->updateQuest(0, 25));
    EXPECT_TRUE(claimable(pass->quests, 0));
    EXPECT_TRUE(claimable(pass->quests, 1));
    EXPECT_FALSE(claimable(pass->quests, 2));
    EXPECT_EQ(progress(pass->quests, 0), 25) << "set, not added; past the goal";

    // Without the premium item the premium track never counts, whatever its progress.
    for (auto& s : pass->quests) s->set(QuestInfo::REWARD_TAKEN, 1);
    // With the three free steps taken, only the premium track could raise the notice, so a 0 here
    // shows that it is not counted.
    pass->checkUpgrade();
    EXPECT_EQ(pass->noticeFlag, 0);
    EXPECT_FALSE(pass->isPremiumActivation());
    items()->set(ItemInfo::LEVELUP_PASS, 1);
    EXPECT_TRUE(pass->isPremiumActivation());
    pass->checkUpgrade();
    EXPECT_EQ(pass->noticeFlag, 1) << "premium steps 0 and 1 are reached";
    // The feed of 25 came before the item was held, yet the step with goal 20 is claimable now.
    // Premium progress is recorded without the item; holding it only makes that progress count.
    EXPECT_TRUE(claimable(pass->premiumQuests, 1));
    EXPECT_FALSE(claimable(pass->premiumQuests, 2));
}

TEST_F(LevelPass, ALowerFeedKeepsReachedStepsAndLowersOnlyTheOpenOnes) {
    pass->updateQuest(0, 25);
    // The return value says whether a step changed. Here only the step with goal 30 moves, from 25
    // to 15, and that is enough for true.
    EXPECT_TRUE(pass->updateQuest(0, 15));
    EXPECT_EQ(progress(pass->quests, 0), 25) << "reached: kept";
    EXPECT_EQ(progress(pass->quests, 1), 25) << "reached: kept";
    EXPECT_EQ(progress(pass->quests, 2), 15) << "open: takes the lower level";
    EXPECT_FALSE(pass->updateQuest(0, 15)) << "the same level again changes nothing";
}

TEST_F(LevelPass, TheDocumentRoundTripsWhatWasTakenAndTheBoughtFlag) {
    pass->updateQuest(0, 25);
    pass->quests[0]->set(QuestInfo::REWARD_TAKEN, 1);
    pass->premiumQuests[1]->set(QuestInfo::REWARD_TAKEN, 1);
    pass->setPremiumBought();
    const Json::Value doc = pass->getSaveData();
    EXPECT_EQ(doc["ID"].asInt(), 1005);
    EXPECT_EQ(doc["QUEST"]["STATUS"].size(), 3u);
    EXPECT_EQ(doc["PREMIUM"]["ISBUY"].asInt(), 1);

    // init builds the events anew, so the pass is fetched again and the fixture's earlier pointers
    // are not used after this.
    events()->init();
    events()->calTime();
    auto* fresh = dynamic_cast<LevelupEventInfo*>(events()->getEvents()[4].get());
    ASSERT_NE(fresh, nullptr);
    fresh->load(doc);
    // The documents are equal although step 0 stands at 25 in the old pass and at 0 in the new
    // one: progress is not part of the document.
    EXPECT_EQ(fresh->getSaveData(), doc);
    EXPECT_EQ(fresh->quests[0]->get(QuestInfo::REWARD_TAKEN).getInt(), 1);
    EXPECT_EQ(progress(fresh->quests, 0), 0) << "restored by the next feed";
    EXPECT_TRUE(fresh->isPremiumBought());

    // Through the manager, under its save name.
    events()->load("levelup", doc);
    EXPECT_EQ(fresh->premiumQuests[1]->get(QuestInfo::REWARD_TAKEN).getInt(), 1);
}

TEST_F(LevelPass, ForeignOrDamagedDocumentsReadAsUntaken) {
    const auto parse = [](const std::string& text) {
        Json::Value v;
        Json::Reader().parse(text, v);
        return v;
    };
    // Expected flags for steps 0 and 2 and for the bought flag. In the long document the entries
    // after the third have no step and are ignored, and the text "x" in second place does not stop
    // the third entry from being read. In the short one the steps without an entry stay untaken.
    const struct {
        const char* text;
        int taken0, taken2, bought;
        const char* what;
    } cases[] = {
        {R"({"ID":999,"QUEST":{"STATUS":[1,1,1]},"PREMIUM":{"ISBUY":1}})", 0, 0, 0, "another event"},
        {R"({"ID":1005,"QUEST":{"STATUS":"1"},"PREMIUM":[1]})", 0, 0, 0, "mistyped tracks"},
        {R"({"ID":1005,"QUEST":{"STATUS":[1,"x",1,1,1,1]},"PREMIUM":{"ISBUY":true}})", 1, 1, 1, "longer than the ladder"},
        {R"({"ID":1005,"QUEST":{"STATUS":[1]}})", 1, 0, 0, "shorter"},
        {R"([1,2,3])", 0, 0, 0, "not an object"},
    };
    for (const auto& c : cases) {
        // A rebuild before each load keeps the flags of one case from showing up in the next.
        events()->init();
        auto* fresh = dynamic_cast<LevelupEventInfo*>(events()->getEvents()[4].get());
        fresh->load(parse(c.text));
        EXPECT_EQ(fresh->quests[0]->get(QuestInfo::REWARD_TAKEN).getInt(), c.taken0) << c.what;
        EXPECT_EQ(fresh->quests[2]->get(QuestInfo::REWARD_TAKEN).getInt(), c.taken2) << c.what;
        EXPECT_EQ(fresh->bought, c.bought) << c.what;
    }
}

TEST_F(LevelPass, ThePlayersBadgePassFeedsBothPassesAndSavesThem) {
    level(25);
    state()->getMagicBoxManager()->set(MagicBoxManager::LEVEL, 5);
    // One call feeds both passes from different sources: the account level 25 goes to the level
    // pass, and the magic box level 5 to the treasure-box pass. Both levels must be set before it.
    state()->checkUpgrade();
    EXPECT_EQ(progress(pass->quests, 1), 25);
    EXPECT_EQ(progress(box->quests, 1), 5);
    EXPECT_EQ(progress(box->quests, 0), 5);
    EXPECT_TRUE(claimable(box->quests, 1));
    EXPECT_FALSE(claimable(box->quests, 2));
    EXPECT_EQ(pending("levelup")["ID"].asInt(), 1005);
    EXPECT_EQ(pending("treasurebox_levelup")["ID"].asInt(), 1006);
    EXPECT_EQ(pass->noticeFlag, 1);
}

}  // namespace
}  // namespace eventstest
