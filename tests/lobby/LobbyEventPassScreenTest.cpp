/*
 * Drives the level pass and the treasure-box pass through the running lobby and checks what they
 * draw against the event's own records. Each test sets the level or the items, then goes through
 * open(), which hands back the screen of the event's slot. From there it reads the drawn texts and
 * buttons, taps some of them, and compares quest flags, item amounts and the queued save. Progress
 * is refreshed with checkUpgrade() before the pass opens, since the list picks its starting row
 * while opening.
 */
#include <algorithm>
#include <chrono>
#include <string>

#include "events/AssetConsumptionEventInfo.h"
#include "events/EventManager.h"
#include "events/LevelupEventInfo.h"
#include "events/LobbyEvent.h"
#include "events/LobbyEventLevelup.h"
#include "events/LobbyEventTreasureBoxLevelup.h"
#include "events/QuestInfo.h"
#include "events/TreasureBoxLevelupEventInfo.h"
#include "lobby/EventScreenFixture.h"
#include "online/HttpRequestInfo.h"
#include "player/ItemInfo.h"
#include "player/PackageInfo.h"
#include "player/RewardPayout.h"
#include "store/MagicBoxManager.h"
#include "support/SaveQueue.h"

namespace {

using Pass = LobbyEventLevelPass;

// The main lobby logged in to the local server at 2026-01-10 12:00, every fixture event
// running, the event tab's host made after the login. The level pass (event 1005) has goals
// 10, 20 and 30, the treasure-box pass (1006) goals 2 to 10.
class PassScreen : public lobbytest::EventScreenTest {
protected:
    void SetUp() override {
        // The login has to come first: startEvents works on the events and the lobby that it
        // leaves behind. Text 395 is the title the claim test expects on the reward popup.
        ServerLobbyTest::SetUp();
        startEvents({{395, "Rewards"}});
    }

    // Found by its place in the fixture's event table, as is boxPass(). If the table is reordered,
    // the cast gives null for an event of another class, and the tests use the result unchecked.
    static LevelupEventInfo* levelPass() {
        return dynamic_cast<LevelupEventInfo*>(events()->getEvents()[4].get());
    }
    static TreasureBoxLevelupEventInfo* boxPass() {
        return dynamic_cast<TreasureBoxLevelupEventInfo*>(events()->getEvents()[5].get());
    }
    // Skips the event list and calls the handler directly. The screen comes from the event's kind,
    // so the two passes give two different pointers.
    Pass* open(EventInfo* e) {
        main()->doButtonEvent(e);
        driver->frames(30);
        return host()->passScreen(LobbyEvent::slotOf(e->kind));
    }
};

TEST_F(PassScreen, ThePassesOpenFromTheEventListIntoTheirOwnScreens) {
    // Both screens exist before any pass has been opened. Keeping the pointers lets the later
    // checks prove that opening fills these same screens and makes no new ones.
    Pass* levelScreen = host()->passScreen(LobbyEvent::SLOT_LEVELUP);
    Pass* boxScreen = host()->passScreen(LobbyEvent::SLOT_TREASURE_BOX);
    ASSERT_NE(levelScreen, nullptr);
    ASSERT_NE(boxScreen, nullptr);
    EXPECT_NE(levelScreen, boxScreen);
    EXPECT_NE(dynamic_cast<LobbyEventLevelup*>(levelScreen), nullptr);
    EXPECT_NE(dynamic_cast<LobbyEventTreasureBoxLevelup*>(boxScreen), nullptr);

    // Popup 41 with the spending events of kinds 10 to 18 ended: the wheel, the seven days,
    // the hunting timer, then the passes in table order.
    for (AssetConsumptionEventInfo* e : events()->getAssetEvents()) {
        // Both dates lie before the fixture's 2026-01-10, so the event counts as over once
        // calTime() has worked from them.
        e->setTime(20251201, 20251210);
        e->calTime();
    }
    driver->frame();
    ASSERT_TRUE(tap(main()->menu2Ani, 30, LobbyMain::kEventEntryFrame));
    driver->frames(30);
    ASSERT_EQ(main()->drawState, LobbyMain::kPopupConsumeEventList);
    ASSERT_GE(main()->consumeEventList.size(), 5u);
    EXPECT_EQ(main()->consumeEventList[3]->kind, 4);
    EXPECT_EQ(main()->consumeEventList[4]->kind, 5);
    capture("level_pass_event_list");
    // The last argument counts from zero: 3 is the fourth row drawn, which matches
    // consumeEventList[3], the entry of kind 4 checked above.
    ASSERT_TRUE(tap(main()->menu2Ani, 30, 1, 3)) << "the level pass's row";
    ASSERT_TRUE(waitForTab(LobbyMain::kTabEvent));
    EXPECT_EQ(host()->eventInfo, levelPass());
    EXPECT_EQ(levelScreen->pass(), levelPass());
    driver->frames(30);
    capture("level_pass_open");
    EXPECT_TRUE(shows("LEVEL PASS"));

    // Closing returns to the main tab; the treasure-box pass opens in the other screen.
    ASSERT_TRUE(driver->backKey());
    ASSERT_TRUE(waitForTab(LobbyMain::kTabMain));
    EXPECT_EQ(open(boxPass()), boxScreen);
    EXPECT_EQ(boxScreen->pass(), boxPass());
    // The box pass was opened last, yet the level screen still holds its event: opening one pass
    // does not overwrite the other's state.
    EXPECT_EQ(levelScreen->pass(), levelPass()) << "each keeps its own event";
}

TEST_F(PassScreen, AReachedStepIsClaimedByTappingItAndTheListStartsAtTheFirstClaimable) {
    level(25);
    player()->checkUpgrade();
    LevelupEventInfo* pass = levelPass();
    // Level 25 reaches the goals 10 and 20 but not 30. With step 0 already taken, step 1 is the
    // single free reward left to claim.
    pass->quests[0]->set(QuestInfo::REWARD_TAKEN, 1);
    Pass* s = open(pass);
    ASSERT_NE(s, nullptr);
    capture("level_pass_claimable");
    // Step 1 is the first claimable row: at the top of the window, 50 x scale further down,
    // as far as the list can scroll (three rows fit the window here).
    const float wanted = static_cast<float>(s->scroll.origin - (s->scroll.itemSize + s->scroll.gap)) +
                         Pass::kClaimShift * g->scale;
    // Scrolling towards later rows makes the target smaller, so the far end is the origin less
    // range and margin. One row pitch above the origin plus the shift may lie beyond it, hence the
    // clamp, which needs lowest to be no greater than the origin.
    const float lowest = static_cast<float>(s->scroll.origin - s->scroll.range - s->scroll.margin);
    EXPECT_FLOAT_EQ(s->scroll.target, std::clamp(wanted, lowest, static_cast<float>(s->scroll.origin)));
    EXPECT_TRUE(shows("CLAIMED"));
    EXPECT_TRUE(shows("LOCKED")) << "no premium item: the premium rows are locked";
    EXPECT_EQ(countButtons(s->eventAni, Pass::kRowMain, Pass::kFramePremium), 0);
    ASSERT_EQ(countButtons(s->eventAni, Pass::kRowMain, Pass::kFrameFree), 1) << "only step 1";

    const long long gold = items()->get(ItemInfo::GOLD).getInt64();
    ASSERT_TRUE(tap(s->eventAni, Pass::kRowMain, Pass::kFrameFree));
    EXPECT_EQ(RX::buyRewardTitle(), "Rewards");
    closeRewards();
    EXPECT_EQ(items()->get(ItemInfo::GOLD).getInt64(), gold + 2000);
    EXPECT_EQ(pass->quests[1]->get(QuestInfo::REWARD_TAKEN).getInt(), 1);
    // The claim also queues a save; index 1 of STATUS is the step just claimed.
    EXPECT_EQ(testsupport::pendingSave("levelup")["QUEST"]["STATUS"][1].asInt(), 1);
    driver->frames(3);
    EXPECT_EQ(countButtons(s->eventAni, Pass::kRowMain, Pass::kFrameFree), 0) << "nothing left to claim";
    EXPECT_EQ(pass->noticeFlag, 0);

    // With the premium item the reached premium rows become claimable.
    items()->set(ItemInfo::LEVELUP_PASS, 1);
    driver->frames(2);
    capture("level_pass_premium");
    EXPECT_TRUE(shows("PREMIUM ON"));
    // Level 25 again: the premium rows at 10 and 20 are reached, the one at 30 is not.
    ASSERT_EQ(countButtons(s->eventAni, Pass::kRowMain, Pass::kFramePremium), 2);
    const long long gems = items()->get(ItemInfo::JEWEL).getInt64();
    // Without an index the tap takes the first such button, the row at goal 10, so
    // premiumQuests[0] is the one paid.
    ASSERT_TRUE(tap(s->eventAni, Pass::kRowMain, Pass::kFramePremium));
    closeRewards();
    EXPECT_EQ(items()->get(ItemInfo::JEWEL).getInt64(), gems + 100);
    EXPECT_EQ(pass->premiumQuests[0]->get(QuestInfo::REWARD_TAKEN).getInt(), 1);
}

TEST_F(PassScreen, TheSummaryAddsThePremiumRewardsPerItemUpToEachPassesLimit) {
    Pass* s = open(levelPass());
    // Rewards of the same item are added into one entry: the two gem rewards become a single 150,
    // and the keys make the second entry.
    ASSERT_EQ(s->premiumSummary().size(), 2u) << "100 + 50 gems, 3 keys";
    EXPECT_EQ(s->premiumSummary()[0].itemId.getInt(), ItemInfo::JEWEL);
    EXPECT_EQ(s->premiumSummary()[0].amount.getInt(), 150);
    EXPECT_EQ(s->premiumSummary()[1].amount.getInt(), 3);
    EXPECT_TRUE(shows("x150"));
    EXPECT_TRUE(shows("x3"));
    // Not held, not bought: the offer with its price.
    EXPECT_NE(frameButton(s->eventAni, Pass::kRowMain, Pass::kFrameBuy), nullptr);
    EXPECT_TRUE(shows(levelPass()->premiumPackage->priceText));

    ASSERT_TRUE(driver->backKey());
    ASSERT_TRUE(waitForTab(LobbyMain::kTabMain));
    player()->getMagicBoxManager()->set(MagicBoxManager::LEVEL, 5);
    level(25);
    player()->checkUpgrade();
    Pass* box = open(boxPass());
    EXPECT_EQ(box->premiumSummary().size(), 5u);
    capture("treasure_pass_open");
    EXPECT_TRUE(shows("TREASURE PASS"));
    EXPECT_TRUE(shows("x100"));
    EXPECT_TRUE(shows("x2"));
}

TEST_F(PassScreen, BoughtWithoutTheItemShowsTheMarkButKeepsThePremiumRowsLocked) {
    level(25);
    player()->checkUpgrade();
    // Bought and held are separate facts. The purchase mark alone removes the offer, while
    // claiming premium rows takes the LEVELUP_PASS item, which this test never gives.
    levelPass()->setPremiumBought();
    Pass* s = open(levelPass());
    EXPECT_TRUE(shows("PREMIUM ON"));
    EXPECT_EQ(frameButton(s->eventAni, Pass::kRowMain, Pass::kFrameBuy), nullptr) << "no offer";
    // Two premium goals are reached at level 25, so the zero comes from the missing item and not
    // from the level.
    EXPECT_EQ(countButtons(s->eventAni, Pass::kRowMain, Pass::kFramePremium), 0);
    EXPECT_TRUE(shows("LOCKED"));
}

}  // namespace
