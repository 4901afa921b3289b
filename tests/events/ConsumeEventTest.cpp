/*
 * Checks spending events against the fixture's tables: how a spend turns into quest progress and a
 * running total, what is derived from them, and how the result is saved and loaded. Spending
 * enters through updateQuest, either directly or by way of the item counter. Step, notices and
 * shop affordability are read after checkUpgrade, so a test that edits a quest or a good by hand
 * calls it before looking. The festival pointer serves until the events are rebuilt; after that
 * the event has to be looked up again.
 */
#include <string>

#include "events/AssetConsumptionEventInfo.h"
#include "events/EventsFixture.h"
#include "events/LobbyEventAssetConsume.h"
#include "player/ItemInfo.h"
#include "player/PackageInfo.h"
#include "support/LogCapture.h"

namespace eventstest {
namespace {

// The fixture's gold festival (event 1008, kind 7): five steps of two gold spend quests
// (goals 1,000 x step and 3,000 x step) and a completion quest each, seven legend-shop goods.
class ConsumeEvent : public EventsFixture {
protected:
    ConsumeEvent() {
        level(12);
        // The festival is found by its place in the event list, so a change in the fixture's order
        // breaks this line first. An event of another type there would give null, which the first
        // test asserts against.
        festival = dynamic_cast<AssetConsumptionEventInfo*>(events()->getEvents()[7].get());
    }
    // Quests lie three to a step: step s has its spend quests at 3s and 3s + 1 and its completion
    // quest at 3s + 2, so quest(3) opens step 1.
    QuestInfo& quest(int i) { return *festival->quests[static_cast<std::size_t>(i)]; }
    long long progress(int i) { return quest(i).get(QuestInfo::PROGRESS).getInt64(); }
    AssetConsumptionEventInfo* festival = nullptr;
};

TEST_F(ConsumeEvent, ItsTablesBuildFiveStepsTheShopAndTheRankBands) {
    ASSERT_NE(festival, nullptr);
    EXPECT_EQ(festival->id, 1008);
    EXPECT_EQ(festival->assetType, ItemInfo::GOLD);
    ASSERT_EQ(festival->quests.size(), 15u);
    EXPECT_EQ(quest(0).texts[0], "Spend 1,000 of the festival currency");
    EXPECT_EQ(quest(2).get(QuestInfo::KIND), AssetConsumptionEventInfo::kStepQuest);
    EXPECT_EQ(festival->packages.size(), 2u);
    EXPECT_EQ(festival->legendShop.size(), 7u);
    ASSERT_EQ(festival->rankRewards.size(), 6u);
    // Band 11~100 takes group 240002, whose second pair is empty: two rewards, in the first slots.
    const EventRankReward& band = festival->rankRewards[4];
    EXPECT_EQ(band.rankFrom, 11);
    EXPECT_EQ(band.rankTo, 100);
    ASSERT_EQ(band.rewardCount, 2);
    EXPECT_EQ(band.rewards[0].itemId.getInt(), 300002);
    EXPECT_EQ(band.rewards[1].itemId.getInt(), 300001);
    EXPECT_EQ(band.rewards[1].amount.getInt(), 2000);
    EXPECT_EQ(festival->rankingBoard(), "consume");
}

TEST_F(ConsumeEvent, OnlySpendingItsAssetCountsAndTheTotalIsNeverCapped) {
    const struct {
        int item;
        long long amount;
        bool counts;
        const char* what;
    } cases[] = {
        {ItemInfo::GOLD, 500, false, "a gain"},
        {ItemInfo::JEWEL, -500, false, "another asset"},
        {ItemInfo::GOLD, 0, false, "nothing"},
        {ItemInfo::GOLD, -900, true, "a spend"},
    };
    // A spend is a negative amount of the event's own asset. Only the last row qualifies, so the
    // total afterwards is 900 and not a sum over the rows.
    for (const auto& c : cases) EXPECT_EQ(festival->updateQuest(c.item, c.amount), c.counts) << c.what;
    EXPECT_EQ(festival->totalSpent.str(), "900");
    EXPECT_EQ(progress(0), 900);
    EXPECT_EQ(progress(1), 900);
    EXPECT_EQ(progress(2), 0) << "the completion quest hears no spending";
    EXPECT_EQ(progress(3), 0) << "step 1 waits";

    // Quest 0 stands at 900, below its goal, so it takes the whole 500 and ends at 1,400 instead
    // of stopping at 1,000.
    festival->updateQuest(ItemInfo::GOLD, -500);
    EXPECT_EQ(progress(0), 1400) << "1,400 of 1,000 kept";
    // The amount lies beyond 32 bits: 900 + 500 + 5,000,000,000 gives the 5,000,001,400 expected
    // below.
    festival->updateQuest(ItemInfo::GOLD, -5000000000LL);
    EXPECT_EQ(progress(0), 1400) << "at its goal: no more";
    EXPECT_EQ(festival->totalSpent.str(), "5000001400") << "the total goes on, 64-bit";

    // Through the asset counter, as the game spends.
    UserDataManager::Instance()->getItemInfo()->set(ItemInfo::GOLD, 10000);
    // Only the add of -600 reaches the event, the set before it does not: 5,000,001,400 + 600 =
    // 5,000,002,000.
    UserDataManager::Instance()->getItemInfo()->add(ItemInfo::GOLD, -600LL);
    EXPECT_EQ(festival->totalSpent.str(), "5000002000");
}

TEST_F(ConsumeEvent, TheStepFollowsTheFirstOpenQuestAndTheCompletionQuestCountsTheRewarded) {
    festival->checkUpgrade();
    EXPECT_EQ(festival->currentStep, 0);
    EXPECT_EQ(festival->questReady, 0);
    // Progress at the goal with the reward not yet taken is what makes a quest ready; writing it
    // directly leaves the spending total out of this test.
    quest(0).set(QuestInfo::PROGRESS, 1000);
    festival->checkUpgrade();
    EXPECT_EQ(festival->questReady, 1);
    EXPECT_EQ(festival->noticeFlag, 1);
    quest(0).set(QuestInfo::REWARD_TAKEN, 1);
    festival->checkUpgrade();
    EXPECT_EQ(festival->clearCount, 1);
    EXPECT_EQ(progress(2), 1);
    // With all three quests of step 0 rewarded, the first open one is quest 3, which moves the
    // step to 1.
    quest(1).set(QuestInfo::REWARD_TAKEN, 1);
    quest(2).set(QuestInfo::REWARD_TAKEN, 1);
    festival->checkUpgrade();
    EXPECT_EQ(festival->currentStep, 1);
    // No open quest is left to follow, so the step comes from the last one: index 14 belongs to
    // step 4.
    for (auto& q : festival->quests) q->set(QuestInfo::REWARD_TAKEN, 1);
    festival->checkUpgrade();
    EXPECT_EQ(festival->currentStep, 4) << "everything rewarded: the last quest's step";
    EXPECT_EQ(festival->questReady, 0);
}

TEST_F(ConsumeEvent, TheLegendShopIsAffordableUntilBought) {
    ItemInfo* items = UserDataManager::Instance()->getItemInfo();
    // Item 300066 is what the legend goods cost. The 150 held covers the first good's 100 but not
    // the second's 200.
    items->set(static_cast<ItemInfo::ETYPE>(300066), 150);
    festival->checkUpgrade();
    EXPECT_EQ(festival->legendShop[0]->affordable, 1) << "100 of 150";
    EXPECT_EQ(festival->legendShop[1]->affordable, 0) << "200 of 150";
    EXPECT_EQ(festival->legendShopNotice, 1);
    // The flag is set without a purchase, so the 150 stay in hand. Good 0 must stop being
    // affordable because it is bought, not because the money is gone.
    festival->legendShop[0]->bought = 1;
    festival->legendShop[6]->bought = 1;
    festival->checkUpgrade();
    EXPECT_EQ(festival->legendShop[0]->affordable, 0);
    EXPECT_EQ(festival->legendShopNotice, 0);
}

TEST_F(ConsumeEvent, ItsDocumentRoundTripsAndAnotherEventsIdResetsShopCountsAndTotal) {
    festival->updateQuest(ItemInfo::GOLD, -1200);
    quest(0).set(QuestInfo::REWARD_TAKEN, 1);
    festival->legendShop[3]->bought = 1;
    const Json::Value saved = festival->getSaveData();
    EXPECT_EQ(saved["TO"].asString(), "1200");
    Json::Value first(Json::arrayValue);
    first.append(1200);
    first.append(1);
    // A quest's entry is its progress followed by its reward flag. The 1,200 is stored as spent,
    // above the goal of 1,000.
    EXPECT_EQ(saved["QUEST"]["STATUS"][0], first);

    festival->save();
    ASSERT_TRUE(isPending("asset_consume"));
    state()->init();  // a fresh login builds the events anew
    events()->calTime();
    // The rebuilt list holds new objects, so the checks go through this pointer and no longer
    // through festival.
    auto* again = dynamic_cast<AssetConsumptionEventInfo*>(events()->getEvents()[7].get());
    events()->load("asset_consume", saved);
    EXPECT_EQ(again->getSaveData(), saved);
    EXPECT_EQ(again->legendShop[3]->bought, 1);

    Json::Value older = saved;
    older["ID"] = 900;
    // Counts of 1 make the reset visible. An entry may have no package, hence the null checks here
    // and below.
    for (auto& entry : again->packages)
        if (entry->package) entry->package->buyCount = 1;
    again->load(older);
    EXPECT_EQ(again->totalSpent.str(), "0");
    EXPECT_EQ(again->legendShop[3]->bought, 0);
    for (auto& entry : again->packages) {
        if (entry->package) {
            EXPECT_EQ(entry->package->buyCount, 0);
        }
    }
    EXPECT_EQ(again->quests[0]->get(QuestInfo::REWARD_TAKEN), 1) << "quest states stay";

    // Mistyped members keep the built values; an array is ignored.
    Json::Value bad = saved;
    // The id still matches, so this load gets past the reset and meets the mistyped members. The
    // total was 0 after the load above and has to stay so, as "12a" is no whole number.
    bad["QUEST"]["STATUS"][1] = "x";
    bad["TO"] = "12a";
    bad["LEGEND_SHOP"] = 5;
    again->load(bad);
    EXPECT_EQ(again->totalSpent.str(), "0");
    again->load(Json::Value(Json::arrayValue));
}

TEST_F(ConsumeEvent, TheSharedKindsSaveUnderTheirGroupsDocument) {
    AssetConsumptionEventInfo* box = events()->getAssetEvents()[0];  // kind 10, group 0
    box->totalSpent = 77;
    box->save();
    // Group 0 goes to "asset_consume3" and group 1 to "asset_consume4", with each event under a
    // member of its own inside the document.
    ASSERT_TRUE(isPending("asset_consume3"));
    EXPECT_EQ(pending("asset_consume3")["AE_MAGIC_BOX"]["TO"].asString(), "77");
    AssetConsumptionEventInfo* book = events()->getAssetEvents()[1];  // kind 11, group 1
    EXPECT_EQ(book->rankingBoard(), "consume2");
    book->totalSpent = 5;
    book->save();
    EXPECT_EQ(pending("asset_consume4")["AE_SKILL_BOOK"]["TO"].asString(), "5");
    events()->load("asset_consume4", pending("asset_consume4"));
    EXPECT_EQ(book->totalSpent.str(), "5");
}

TEST_F(ConsumeEvent, AnAnimationNameThatCouldLeaveItsFolderIsRefused) {
    testsupport::LogCapture log;
    AssetConsumptionEventInfo* box = events()->getAssetEvents()[0];
    const struct {
        // The name is a std::string because one case holds a zero byte: with the length given as 3
        // it survives, where a plain character pointer would end after "a".
        std::string name;
        bool refused;
    } cases[] = {{"Festival0", false}, {"../x", true}, {"a/b", true}, {"a\\b", true},
                 {std::string("a\0b", 3), true}, {"", true}, {"x..y", true}};
    for (const auto& c : cases) {
        box->name = c.name;
        // A refused name comes back as an empty string, so callers can tell refusal from the
        // result alone.
        EXPECT_EQ(LobbyEventAssetConsume::animationName(*box).empty(), c.refused) << c.name;
    }
    EXPECT_TRUE(log.contains("event animation refused: \"../x\""));
    EXPECT_EQ(LobbyEventAssetConsume::animationName(*festival), "Event4");
}

}  // namespace
}  // namespace eventstest
