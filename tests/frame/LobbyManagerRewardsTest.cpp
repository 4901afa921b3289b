/*
 * Drives the running lobby by frames, taps and the back key, then checks its reward lists, popups
 * and broadcast queue together with what the player's records hold afterwards. The popup tests
 * follow one path: reset a list, fill it directly or through a reward rule, open its canvas, then
 * advance frames while watching the list's phase, page and pending values. Those values come from
 * the same LobbyManager the screen paints, so a test can compare its state with the texts on
 * screen. Balances, passes and logs are read through the UserDataManager and LogManager
 * singletons, so tests take a starting balance or clear the log before acting.
 */
#include <algorithm>
#include <cstdlib>

#include "FrameFixture.h"
#include "FramePicture.h"
#include "IconFixture.h"
#include "frame/RewardSlots.h"
#include "lobby/LobbyMain.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/PackageInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/RXShell.h"
#include "player/RewardPayout.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManager.h"
#include "store/PassItems.h"
#include "store/StoreManager.h"

namespace frametest {
namespace {

// Fills every field that a reused entry could leak (flag 3, extra 9, the cached display text),
// clears the list and takes the first entry again. The pointer must be the same while the contents
// are new, so code holding a REWARD_INFO pointer across a growing list stays valid, but after
// clear() the same address can describe another reward.
TEST(RewardSlots, AnEntryTakenAgainAfterAClearIsFreshAndKeepsItsPlace) {
    RewardSlots list;
    REWARD_INFO* first = list.add(RXCryptoInteger(300001), RXCryptoInteger(1234567), 3);
    first->extra = 9;
    // Fills the cached text on purpose. Without it the later check for an empty displayText would
    // pass even if reuse kept the old cache.
    first->amount.value.setString();
    ASSERT_FALSE(first->amount.value.displayText.empty());
    // The loop adds 129 entries to the one above, which makes 130, and the entry at index i
    // carries item id i, so index 129 must read 129.
    for (int i = 1; i < 130; ++i) list.add(RXCryptoInteger(i), RXCryptoInteger(i));  // three blocks
    EXPECT_EQ(list.size(), 130u);
    EXPECT_EQ(list[0], first) << "growing moves no entry";
    EXPECT_EQ(list[129]->itemId, 129);
    list.clear();
    EXPECT_TRUE(list.empty());
    // The call without a flag must give 0, although this slot last held 3.
    REWARD_INFO* again = list.add(RXCryptoInteger(300002), RXCryptoInteger(5));
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->flag, 0);
    EXPECT_EQ(again->extra, 0);
    EXPECT_EQ(again->itemId, 300002);
    EXPECT_EQ(again->amount, 5);
    EXPECT_TRUE(again->amount.value.displayText.empty()) << "as a fresh copy";
    // Walks the list by its iterator as well as by index: the reused entry has to be met exactly
    // once.
    int n = 0;
    for (REWARD_INFO* r : list) n += r == again;
    EXPECT_EQ(n, 1);
}

// The whole application in the main lobby, on the fixture tables and the item rows of the
// painters, with the sample animations.
class RewardPopupTest : public FrameTest {
protected:
    void SetUp() override {
        // The tables have to be on disk before start(), which brings the application up on them.
        writeIconTables(paths.resourceRoot());
        start();
        // Registered before any popup opens, so that the play count read by the battle popup test
        // includes its first sound.
        testsupport::ScreenDriver::addSound("rewardpopup.mp3");
        enterLobby();
        // The records a login would have made.
        UserDataManager::Instance()->init();
        UserDataManager::Instance()->getPlayerBattleInfo()->getSkillBattleInfo()->initSkillInfo();
    }

    ItemInfo* items() const { return UserDataManager::Instance()->getItemInfo(); }

    bool shows(const std::string& t) const { return hasText(t); }

    // With RX_TEST_PICTURES set, the last frame as a PNG in that folder, for looking at.
    void picture(const std::string& name) const {
        driver->writePicture(name);
    }

    // Frames until done() holds; the seconds of frame time that took, or -1 after 30 s.
    double until(const std::function<bool()>& done) {
        // The condition is tested before the first frame, so one that already holds returns 0 and
        // paints nothing. Callers compare the result with 0.0 or more, which turns the -1 of a
        // timeout into a failure. The clock is the driver's, so the results measure frame time and
        // not how long the test machine took.
        const double start = driver->clock();
        while (!done()) {
            if (driver->clock() - start > 30.0) return -1.0;
            driver->frame();
        }
        return driver->clock() - start;
    }
};

// Seven rewards at three a page give pages of 3, 3 and 1, with amounts 1,000 to 1,002, then 1,003
// to 1,005, then 1,006. The amounts differ so that a text on screen tells which page is showing.
// No tap is made, so each change comes from the popup's own timing.
TEST_F(RewardPopupTest, TheBattlePopupShowsPagesOfThreeForTheirTimesAndClosesByItself) {
    LobbyManager* l = lobby();
    l->resetReward();
    for (int i = 0; i < 7; ++i) l->addReward(RXCryptoInteger(300001), RXCryptoInteger(1000 + i), 0);
    l->setRewardCanvas("VICTORY");
    EXPECT_EQ(testsupport::ScreenDriver::soundPlays("rewardpopup.mp3"), 1);
    LobbyManager::RewardList& list = l->battleRewards;
    // Timing starts where phase becomes 1 and not at the opening call, because the opening phase
    // would otherwise be counted into the first page's 2.46 seconds.
    ASSERT_GE(until([&] { return list.phase == 1; }), 0.0);
    const double page0 = driver->clock();
    // 1.3 seconds is well inside the 2.46 of a page, so the page is still the first when its texts
    // are read.
    driver->advance(1.3f);
    EXPECT_TRUE(shows("1,000") && shows("1,001") && shows("1,002"));
    EXPECT_FALSE(shows("1,003"));
    EXPECT_TRUE(shows("VICTORY"));
    picture("battle_reward_page0");
    ASSERT_GE(until([&] { return list.page == 1; }), 0.0);
    const double page1 = driver->clock();
    // The tolerance absorbs the whole-frame steps in which until() notices a change.
    EXPECT_NEAR(page1 - page0, 2.46, 0.05);
    ASSERT_GE(until([&] { return list.page == 2; }), 0.0);
    const double page2 = driver->clock();
    EXPECT_NEAR(page2 - page1, 2.46, 0.05);
    driver->advance(0.6f);
    EXPECT_TRUE(shows("1,006"));
    EXPECT_FALSE(shows("1,003"));
    ASSERT_GE(until([&] { return list.canvas.popupOpening == 0; }), 0.0);
    // The last page is measured to the moment the popup starts to close, which comes sooner than a
    // page turn: 1.82 seconds instead of 2.46.
    EXPECT_NEAR(driver->clock() - page2, 1.82, 0.05);
    // Closing ends in two steps: popupOpening drops to 0 first, and the list counts as finished
    // when pending is false. By then its entries are gone too, so rewards must not be read after
    // that point.
    ASSERT_GE(until([&] { return !list.pending; }), 0.0);
    EXPECT_TRUE(list.rewards.empty());
    // The texts belong to the last painted frame, so one more is painted before checking that the
    // popup has gone.
    driver->frame();
    EXPECT_FALSE(shows("1,006"));
}

// Nine rewards at four a page give three pages: 101 to 104, 105 to 108, and 109 alone. The test
// covers both ways a page turns, by countdown and by tap, and the two taps that must turn nothing:
// one during the opening flash and one on an icon.
TEST_F(RewardPopupTest, TheRewardListPagesByFourEveryThreeSecondsOrAtATap) {
    LobbyManager* l = lobby();
    l->resetBuyReward();
    for (int i = 0; i < 9; ++i) l->addBuyReward(RXCryptoInteger(300001), RXCryptoInteger(101 + i));
    l->setBuyRewardCanvas(&l->buyRewards.canvas, l->rewardList(l->buyRewards), "REWARDS");
    LobbyManager::RewardList& list = l->buyRewards;
    EXPECT_EQ(list.pages, 3);
    // A tap during the flash ends it and turns no page.
    driver->frame();
    ASSERT_EQ(list.phase, 0);
    // The tap comes while phase is still 0. It moves the list to phase 1 on the next frame, and
    // page has to stay 0.
    driver->tap(360, 1100);
    driver->frame();
    EXPECT_EQ(list.phase, 1);
    EXPECT_EQ(list.page, 0);
    driver->advance(1.0f);
    EXPECT_TRUE(shows("101") && shows("104"));
    EXPECT_FALSE(shows("105"));
    picture("reward_list_page0");
    // The countdown turns the page after 3 s.
    ASSERT_GE(until([&] { return list.page == 1; }), 0.0);
    driver->advance(1.0f);
    EXPECT_TRUE(shows("105") && shows("108"));
    // A tap on a currency icon opens its information and turns no page.
    driver->tap(90, 700);
    EXPECT_TRUE(l->lobbyMain->itemInfoOpen);
    EXPECT_EQ(l->lobbyMain->itemInfoId, 300001);
    EXPECT_EQ(list.page, 1);
    driver->advance(0.5f);
    picture("reward_list_item_info");
    driver->tap(360, 1100);  // closes the information
    driver->advance(0.5f);
    EXPECT_FALSE(l->lobbyMain->itemInfoOpen);
    EXPECT_EQ(list.page, 1);
    // A tap on the popup elsewhere turns it.
    driver->tap(360, 1100);
    EXPECT_EQ(list.page, 2);
    driver->advance(0.5f);
    EXPECT_TRUE(shows("109"));
    EXPECT_FALSE(shows("105"));
    // A tap on the last page has no page to turn to, so it closes the popup, and the list empties
    // itself as it finishes.
    driver->tap(360, 1100);
    ASSERT_GE(until([&] { return !list.pending; }), 0.0);
    EXPECT_TRUE(list.rewards.empty());
}

// Four rewards fill one page, their icons 180 apart at x = 90, 270, 450 and 630. Each kind of item
// answers a tap differently: a unit and a skill open a lobby popup, an ordinary item opens the
// information panel, and the last one lets the tap through to the list.
TEST_F(RewardPopupTest, ATapOnAnIconOpensItsInformationAndTurnsNoPage) {
    LobbyManager* l = lobby();
    l->resetBuyReward();
    const int ids[] = {1002, 4001, 16002, 60001};
    // payReward() both grants the item and lists it in buyRewards, so no addBuyReward() call is
    // needed here.
    for (int id : ids) RX::payReward(RXCryptoInteger(id), RXCryptoInteger(1), "TestP");
    // Granted before the popup shows: the unit and the skill are the player's.
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    EXPECT_EQ(profile->findUnit(1002, 0)->level, 1);
    l->setBuyRewardCanvas(&l->buyRewards.canvas, l->rewardList(l->buyRewards), "");
    driver->advance(1.2f);
    // For each tap: its x, the drawState expected afterwards (0 for no popup), and whether the
    // information panel must be open.
    const struct {
        float x;
        int popup;
        bool panel;
    } taps[] = {{90, LobbyMain::kPopupUnitInfo, false},
                {270, LobbyMain::kPopupSkillInfo, false},
                {450, 0, true},
                {630, 0, false}};  // an extra item has no information button: the tap turns (closes)
    for (const auto& t : taps) {
        driver->tap(t.x, 700);
        EXPECT_EQ(l->lobbyMain->drawState, t.popup) << t.x;
        EXPECT_EQ(l->lobbyMain->itemInfoOpen, t.panel) << t.x;
        // The last tap closes the popup, so the checks below that it is still open on page 0 do
        // not apply to it.
        if (t.popup == 0 && !t.panel) break;
        EXPECT_EQ(l->buyRewards.page, 0);
        EXPECT_EQ(l->buyRewards.canvas.popupOpening, 1) << t.x;
        // Outside the information closes it: below the panel, inside the skill popup's shade.
        driver->tap(360, t.popup == LobbyMain::kPopupSkillInfo ? 1100 : 1300);
        // Its closing animation, well inside the list's three seconds a page.
        for (int f = 0; f < 90 && (l->lobbyMain->drawState != 0 || l->lobbyMain->itemInfoOpen); ++f) driver->frame();
    }
    // With a single page, the tap that would turn it closes the popup instead.
    EXPECT_EQ(l->buyRewards.canvas.popupOpening, 0);
}

// Covers the edges of the page count. Eight rewards divide evenly into two pages of four, with no
// empty third page, and an empty list gives 0 pages and 0 entries without failing.
TEST_F(RewardPopupTest, EightRewardsMakeTwoPagesAndAnEmptyListClosesAtItsFirstAdvance) {
    LobbyManager* l = lobby();
    l->resetBuyReward();
    for (int i = 0; i < 8; ++i) l->addBuyReward(RXCryptoInteger(300001), RXCryptoInteger(1));
    l->setBuyRewardCanvas(&l->buyRewards.canvas, l->rewardList(l->buyRewards), "");
    EXPECT_EQ(l->buyRewards.pages, 2);
    EXPECT_EQ(l->buyRewards.count, 4);
    l->resetBuyReward();
    l->setBuyRewardCanvas(&l->buyRewards.canvas, l->rewardList(l->buyRewards), "");
    EXPECT_EQ(l->buyRewards.pages, 0);
    EXPECT_EQ(l->buyRewards.count, 0);
    // Even with nothing to show, the popup stays pending for at least 3 seconds. A timeout returns
    // -1 and fails the same comparison.
    EXPECT_GE(until([&] { return !l->buyRewards.pending; }), 3.0);
}

// The same item id takes two routes. takeServerGrantedReward() acts on the store's pass and leaves
// the currency balance alone, while payReward() raises the balance and leaves the pass's expiry
// alone. Both list the reward. The end times are compared exactly, which needs FTGetNow() to give
// one time throughout, and no frame is run in this test.
TEST_F(RewardPopupTest, TimePassCurrenciesTheServerSetActOnTheStoreAndGrantedOnesDoNot) {
    LobbyManager* l = lobby();
    StoreManager* store = UserDataManager::Instance()->getStoreManager();
    const RXInteger before = items()->get(ItemInfo::BLESSING_PASS_2);
    l->resetBuyReward();
    takeServerGrantedReward(RXCryptoInteger(300054), RXCryptoInteger(1), "TestP");
    EXPECT_TRUE(store->getTimePassActivation(1));
    EXPECT_TRUE(store->timePasses[1]->canPurchase);
    const unsigned long long now = app::FT2ULL(app::FTGetNow());
    const unsigned long long in15Days = app::FT2ULL(app::FTAddDay(app::FTGetNow(), 15));
    EXPECT_EQ(app::FT2ULL(store->timePasses[1]->endTime), in15Days);
    EXPECT_GT(in15Days, now);
    EXPECT_EQ(items()->get(ItemInfo::BLESSING_PASS_2), before);
    // A second one extends from the expiry, not from now.
    takeServerGrantedReward(RXCryptoInteger(300054), RXCryptoInteger(1), "TestP");
    // Two grants of 15 days add up to 30 from now, because the second starts at the first one's
    // expiry. Counting from now again would leave it at 15.
    EXPECT_EQ(app::FT2ULL(store->timePasses[1]->endTime), app::FT2ULL(app::FTAddDay(app::FTGetNow(), 30)));
    // Granted by the rule: the currency, and the pass left alone.
    const _FILETIME expiry = store->timePasses[1]->endTime;
    RX::payReward(RXCryptoInteger(300054), RXCryptoInteger(1), "TestP");
    EXPECT_EQ(items()->get(ItemInfo::BLESSING_PASS_2), before + RXInteger(1));
    EXPECT_EQ(app::FT2ULL(store->timePasses[1]->endTime), app::FT2ULL(expiry));
    // Two grants from the server and one from the rule make three entries. Equal item ids are not
    // merged.
    EXPECT_EQ(l->buyRewards.rewards.size(), 3u) << "each one is listed";
    // Pass 0 is still inactive after all the grants of 300054, which shows that they touched pass
    // 1 alone. Item 300060 is the one that activates pass 0.
    EXPECT_FALSE(store->getTimePassActivation(0));
    takeServerGrantedReward(RXCryptoInteger(300060), RXCryptoInteger(1), "TestP");
    EXPECT_TRUE(store->getTimePassActivation(0));
    takeServerGrantedReward(RXCryptoInteger(300055), RXCryptoInteger(1), "TestP");
    EXPECT_EQ(app::FT2ULL(store->blessRefillTime), app::FT2ULL(app::FTGetNow()));
}

// Every box, the frame's shell in front of them included, lists and grants nothing: the rule
// grants once (RX::payReward), and what it granted is listed once.
TEST_F(RewardPopupTest, TheRewardBoxesOnlyShowWhatTheRulesGranted) {
    LobbyManager* l = lobby();
    StoreManager* store = UserDataManager::Instance()->getStoreManager();
    RXShell& shell = RXShell::get();
    // Starts from an empty log, so that the later check proves that none of the boxes wrote an
    // entry.
    LogManager::Instance()->clear();
    const RXInteger gold = items()->get(ItemInfo::GOLD);
    const RXInteger passes = items()->get(ItemInfo::BLESSING_PASS_2);
    l->resetBuyReward();
    l->addBuyReward(RXCryptoInteger(ItemInfo::GOLD), RXCryptoInteger(700));
    l->addBuyReward(RXCryptoInteger(300054), RXCryptoInteger(1));
    shell.addReward(RXCryptoInteger(ItemInfo::GOLD), RXCryptoInteger(600), "TestP");
    shell.addReward(RXCryptoInteger(300054), RXCryptoInteger(1), "TestP");
    l->resetReward();
    l->addReward(RXCryptoInteger(ItemInfo::GOLD), RXCryptoInteger(800), 0);
    shell.addStageReward(RXCryptoInteger(ItemInfo::GOLD), RXCryptoInteger(900));
    l->resetSpecialReward();
    l->addSpecialReward(ItemInfo::GOLD, RXInteger(1000));
    EXPECT_EQ(items()->get(ItemInfo::GOLD), gold);
    EXPECT_EQ(items()->get(ItemInfo::BLESSING_PASS_2), passes);
    EXPECT_FALSE(store->getTimePassActivation(1));
    EXPECT_TRUE(LogManager::Instance()->getLogs().empty());
    // Two entries added through the lobby and two through the shell share buyRewards. The battle
    // list likewise holds one from each, and the special reward is counted in neither.
    EXPECT_EQ(l->buyRewards.rewards.size(), 4u);
    EXPECT_EQ(l->battleRewards.rewards.size(), 2u);
    l->setBuyRewardCanvas(&l->buyRewards.canvas, l->rewardList(l->buyRewards), "");
    driver->advance(1.0f);
    EXPECT_TRUE(shows("700"));

    // Empties the four entries listed above, so that the count of 1 below measures payReward()
    // alone.
    l->resetBuyReward();
    RX::payReward(RXCryptoInteger(ItemInfo::GOLD), RXCryptoInteger(500), "TestP");
    EXPECT_EQ(items()->get(ItemInfo::GOLD), gold + RXInteger(500)) << "granted once, by the rule";
    EXPECT_EQ(l->buyRewards.rewards.size(), 1u) << "and listed once";
}

// Follows one currency through both reward rules and expects its balances to stay still.
// payReward() still writes one log entry and lists the amount, so neither a log entry nor a shown
// reward proves that this currency was credited.
TEST_F(RewardPopupTest, TheTwoPoolCurrencyIsLoggedAndShownButNeverGrantedByTheRewardRules) {
    LobbyManager* l = lobby();
    LogManager::Instance()->clear();
    const RXInteger paid = items()->get(ItemInfo::PEMBERLO);
    l->resetBuyReward();
    RX::payReward(RXCryptoInteger(300003), RXCryptoInteger(100), "TestP");
    EXPECT_EQ(items()->get(ItemInfo::PEMBERLO), paid);
    EXPECT_EQ(LogManager::Instance()->getLogs().size(), 1u);
    l->setBuyRewardCanvas(&l->buyRewards.canvas, l->rewardList(l->buyRewards), "");
    driver->advance(1.0f);
    EXPECT_TRUE(shows("100"));
    // Nor as a battle's reward.
    REWARD_INFO pemberlo;
    pemberlo.itemId = 300004;
    pemberlo.amount = 9;
    RX::grantBattleReward(pemberlo);
    EXPECT_EQ(items()->get(ItemInfo::PEMBERLO), paid);
    // Compared with 0 and not with a saved balance, so the check relies on the fixture player
    // starting with none in this pool.
    EXPECT_EQ(items()->get(ItemInfo::PEMBERLO_FREE), RXInteger(0));
}

// The second argument is the kind. Messages of kind 0 queue up to 16, so 4 of the 20 are dropped,
// and a message of kind 1 then clears the full queue and stands alone in it.
TEST_F(RewardPopupTest, ABroadcastOfAKindOtherThanZeroReplacesTheQueue) {
    LobbyManager* l = lobby();
    for (int i = 0; i < 20; ++i) l->setBroadCastMessage("corner " + std::to_string(i), 0, app::FTGetNow(), 0, 0, 0);
    EXPECT_EQ(l->broadcastMessages.size(), 16u);  // the rest dropped
    l->setBroadCastMessage("everyone", 1, app::FTGetNow(), 0, 0, 0);
    ASSERT_EQ(l->broadcastMessages.size(), 1u);
    EXPECT_EQ(l->broadcastMessages.front()->text, "everyone");
}

// One call has two owners. In game the battle's state changes and the lobby's stays at main, and
// out of game the lobby's own state changes. The back key starts the close, and the earlier state
// returns some frames later, so the test waits for it.
TEST_F(RewardPopupTest, TheSmallInformationBoxClosesByBackToThePreviousState) {
    LobbyManager* l = lobby();
    GameManager* battle = GameManager::Instance();
    // In game the battle shows it, and goes on to its won state after the close.
    l->doButtonShowSmallItemInfo(300001);
    EXPECT_EQ(battle->state, GameManager::kStateWonItemInfo);
    EXPECT_EQ(l->state, LobbyManager::kStateMain);
    driver->advance(0.5f);
    picture("small_item_info_in_game");
    EXPECT_TRUE(driver->backKey());
    ASSERT_GE(until([&] { return battle->state == GameManager::kStateWon; }), 0.0);
    // Out of game the lobby shows it in state 30 and returns to the state it came from.
    canvas()->setGameState(0);
    // Lets a frame run in the new game state before the button is pressed again.
    driver->frame();
    l->doButtonShowSmallItemInfo(300001);
    EXPECT_EQ(l->state, LobbyManager::kStateSmallItemInfo);
    driver->advance(0.5f);
    picture("small_item_info");
    EXPECT_TRUE(hasText("HERO"));  // the lobby underneath
    EXPECT_TRUE(driver->backKey());
    ASSERT_GE(until([&] { return l->state == LobbyManager::kStateMain; }), 0.0);
}

TEST_F(RewardPopupTest, TheTipAndTheCampMissionPaintAndLeadBack) {
    LobbyManager* l = lobby();
    l->doShowTip(1, 1);
    EXPECT_EQ(l->state, LobbyManager::kStateTip);
    driver->advance(0.5f);
    EXPECT_TRUE(hasText("HERO"));  // the lobby shows underneath
    EXPECT_TRUE(driver->backKey());
    ASSERT_GE(until([&] { return l->state == LobbyManager::kStateMain; }), 0.0);
    l->doShowCampMission();
    EXPECT_EQ(l->state, LobbyManager::kStateCampMission);
    driver->frame();
    EXPECT_TRUE(hasText("HERO"));
}

// Builds a package of three rewards and checks the texts painted for it: 1500 is written with a
// separator as "x1,500", and small amounts appear as "x30" and "x2".
TEST_F(RewardPopupTest, ThePurchaseConfirmationShowsThePackagesRewardsWithAmountsAndBadges) {
    PackageInfo package;
    for (auto [id, amount] : {std::pair{300001, 1500}, std::pair{300002, 30}, std::pair{60001, 2}}) {
        auto r = std::make_unique<REWARD_INFO>();
        r->itemId = id;
        r->amount = amount;
        package.rewards.push_back(std::move(r));
    }
    // confirmPackage is a plain pointer to a local object, so it has to be set back to null before
    // this test returns. The checks in between are EXPECTs, which carry on after a failure and so
    // still reach that reset.
    UserDataManager::Instance()->confirmPackage = &package;
    popup()->setPopup(12, 1, "Buy this package?", 0.0f);
    driver->advance(0.5f);
    picture("package_confirmation");
    EXPECT_TRUE(hasText("x1,500") && hasText("x30") && hasText("x2"));
    // Takes the whole list of texts, because hasText() tells that a badge is there but not how
    // many times.
    const auto all = driver->texts();
    // Jewels carry no badge: the first reward the "first" one, the crate the other.
    EXPECT_EQ(std::count(all.begin(), all.end(), "BEST"), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), "+"), 1);
    UserDataManager::Instance()->confirmPackage = nullptr;
    // The amounts disappear with the next paint after the pointer is cleared, although nothing
    // here closes the popup.
    driver->frame();
    EXPECT_FALSE(hasText("x1,500"));
}

}  // namespace
}  // namespace frametest
