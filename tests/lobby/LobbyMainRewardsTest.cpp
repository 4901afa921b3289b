// The main lobby's reward popups, timers and time tickets, played through the whole frame.
#include "castle/CastleManager.h"
#include "events/Day7AttendanceManager.h"
#include "events/EventManager.h"
#include "events/HuntingEventInfo.h"
#include "events/New7DayManager.h"
#include "events/QuestManager.h"
#include "frame/DialogueManager.h"
#include "lobby/LobbyFixture.h"
#include "lobby/LobbyQuestLayout.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "store/LobbyStore.h"
#include "store/StoreManager.h"
#include "support/LogCapture.h"
#include "support/SaveQueue.h"

namespace lobbytest {
namespace lobbymainrewardstest {
namespace {

using Button = testsupport::ScreenDriver::Button;

// The extras test gives its six rewards the ids from kExtraItem to kExtraItem + 5.
constexpr int kGold = 300001, kJewel = 300002, kExtraItem = 300005;

// Plays the lobby's rewards on a clock the tests set themselves. The usual path is to change the
// player's state, open a popup through main(), wait for its drawState, tap by animation row and
// frame, then compare owned amounts, log entries and pending saves.
class Rewards : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // The base fixture's table has to be gone before its replacement is built, or its
        // destructor would run after the new table was in place.
        texts.reset();
        texts = std::make_unique<testsupport::ScopedStringTable>(std::map<int, std::string>{{kYes, "Yes"},
                                                                                            {kNo, "No"},
                                                                                            {kOk, "OK"},
                                                                                            {kLocked, "Locked: [desc]"},
                                                                                            {kResetWindow, "Resetting"},
                                                                                            {1442, "Away"},
                                                                                            {1954, "Start?"},
                                                                                            {1955, "Pause?"},
                                                                                            {1956, "No time left"}});
        // With no step the clock stands still between the tests' own moves, which is why an
        // absence of exactly 400 seconds can be asserted after many frames.
        clock.clock().setStepMicros(0);
        // The log manager is a singleton. Entries left from an earlier test would add to the
        // counts taken through logsOf().
        LogManager::Instance()->clear();
        // Starts from 18 fresh laboratory lines, so a bonus comes just from the line a test fills
        // in. lineAt(6) needs the list to be at least that long.
        lab()->lines.clear();
        for (int i = 0; i < 18; ++i) lab()->lines.push_back(std::make_unique<CastleOneLabInfo>());
    }

    // The game clock at that time.
    void at(int y, int mo, int d, int h, int mi, int s = 0) {
        // Sets an absolute time and may go backwards, as the spending list test does from 2027 to
        // 2026.
        clock.clock().setMicros(testsupport::deviceMicros(y, mo, d, h, mi, s));
    }
    CastleLabInfo* lab() const { return player()->getCastleManager()->getLabInfo(); }
    long long owned(int id) const { return player()->getItemInfo()->getAmount(id).get(); }

    // The button drawn from that frame of a row of anim in the last frame; null when none.
    const Button* frameButton(const RXAnimationInfo* anim, int row, int frame) const {
        // Returns the first match as a pointer into the driver's list. Tests that need the place
        // after further frames copy its centre.
        for (const Button& b : driver->buttons())
            if (b.anim == anim && b.row == row && b.frame == frame) return &b;
        return nullptr;
    }
    bool tap(const RXAnimationInfo* anim, int row, int frame) {
        const Button* b = frameButton(anim, row, frame);
        // A missing or disabled button gives false, so an ASSERT_TRUE around tap() also proves
        // that the button was there and could be used.
        if (!b || !b->enabled) return false;
        driver->tapButton(*b);
        // One frame is drawn after the tap so that the caller can check its effect at once.
        driver->frame();
        return true;
    }
    bool shows(const std::string& part) const {
        for (const std::string& t : driver->texts())
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
    bool waitFor(int drawState) {
        // A drawState of 0 means that no popup is open, so waitFor(0) waits for the current one to
        // finish closing.
        return driver->runUntil([this, drawState] { return main()->drawState == drawState; }, std::chrono::seconds(60));
    }
    void closeRewards() {
        // Waits for the reward list to close by itself. A failed ASSERT here leaves just this
        // helper, and the calling test goes on.
        ASSERT_TRUE(
            driver->runUntil([] { return !LobbyManager::Instance()->buyRewards.pending; }, std::chrono::seconds(60)));
        driver->frame();
    }
    // The game-log entries of a type.
    std::vector<Json::Value> logsOf(int type) const {
        std::vector<Json::Value> out;
        for (const Json::Value& e : LogManager::Instance()->getLogs())
            if (e["type"].asInt() == type) out.push_back(e["log"]);
        return out;
    }

    // --- offline
    // Away for that long, then back: the accrual and the popup it opens.
    void awayFor(long long seconds) {
        // The absence is made by dating the departure back, not by moving the clock, so "now" is
        // unchanged for the checks that follow.
        player()->offlineLeaveTime =
            app::FT2ULL(app::FTGetNow()) - static_cast<std::uint64_t>(seconds) * app::FT_SECOND;
        // Accrues the rewards for the time away; the frames after it let the lobby open the popup.
        player()->checkOffLine();
        driver->frames(2);
    }
    OffLineInfo& offline() const { return player()->offLineInfo; }
};

// --- Offline reward

TEST_F(Rewards, OffLinePopupShowsTheAwayTimeTheRatesAndTheLaboratoryBonus) {
    testsupport::ScreenDriver::addSound("100003.mp3");
    // One second short of the limit. Another test stays away for exactly 300 seconds and gets the
    // popup, so the limit itself counts.
    awayFor(299);
    EXPECT_EQ(main()->drawState, 0) << "under five minutes";

    // A VALUE of 1050 shows as +10%: the half percent is dropped before the amounts are worked
    // out. 60 x 10 minutes = 600 becomes 660, where 10.5% would have given 663.
    lab()->lineAt(6)->set(CastleOneLabInfo::LEVEL, 1);
    lab()->lineAt(6)->set(CastleOneLabInfo::VALUE, 1050);
    // This rate is in tenths per minute: 15 is shown as 1.5/m, ten minutes give 15 jewels, and
    // 16.5 with the bonus is cut to 16.
    offline().defaultTemplates[1].amount = 15;
    awayFor(600);
    ASSERT_TRUE(waitFor(LobbyMain::kPopupOffLine));
    driver->frames(30);
    EXPECT_TRUE(shows("Away")) << "UI text 1442";
    EXPECT_TRUE(shows("(+10%)"));
    EXPECT_TRUE(shows("00:10:00"));
    EXPECT_TRUE(shows("60/m"));
    EXPECT_TRUE(shows("1.5/m")) << "tenths per minute";
    EXPECT_TRUE(shows("x660")) << "60 x 10 minutes, +10 %";
    EXPECT_TRUE(shows("x16")) << "15 x 10 / 10, +10 % (floor)";
    EXPECT_EQ(testsupport::ScreenDriver::soundPlays("100003.mp3"), 1);
    capture("offline_reward");

    // Read just before the claim, so that the checks compare differences and not the fixture's
    // starting amounts.
    const long long gold = owned(kGold), jewels = owned(kJewel);
    // In row 47, frame 5 is the plain claim and frame 4 the claim with the ad.
    ASSERT_TRUE(tap(main()->menu1Ani, 47, 5));
    EXPECT_EQ(owned(kGold), gold + 660);
    EXPECT_EQ(owned(kJewel), jewels + 16);
    const std::vector<Json::Value> logs = logsOf(8);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["300001"].asUInt(), 660u);
    EXPECT_EQ(logs[0]["AD"].asInt(), 0);
    EXPECT_FALSE(logs[0].isMember(std::to_string(kExtraItem))) << "the extras need the ad";
    // In the save, "offline" holds the time of leaving at index 0 and the seconds still to be paid
    // at index 1. A claim has to move the first to now and clear the second, or a restart would
    // pay the same absence again.
    const Json::Value saved = testsupport::pendingSave("player_battle");
    ASSERT_TRUE(saved.isObject());
    EXPECT_EQ(saved["offline"][1].asUInt(), 0u) << "no seconds left to pay";
    EXPECT_EQ(saved["offline"][0].asUInt64(), app::FT2ULL(app::FTGetNow())) << "the away time starts now";
}

TEST_F(Rewards, OffLineExtraRewardsStandCentredFiveARow) {
    // The amounts' centre x of the last frame, in the order given.
    auto amountsAt = [this](int from, int n) {
        // The amounts are 101, 102 and so on, so each label's text identifies one reward and the
        // positions come out in reward order.
        std::vector<float> xs;
        for (int i = from; i < from + n; ++i)
            for (const platform::DrawCommand& c : driver->drawList())
                if (c.kind == platform::DrawCommand::Kind::Label && c.text == "x" + std::to_string(101 + i))
                    xs.push_back(c.screenRect.origin.x + c.screenRect.size.width / 2.0f);
        return xs;
    };
    // One, three and five rewards fit a single row. Seven need a full row and a second one of two.
    for (int count : {1, 3, 5, 7}) {
        SCOPED_TRACE(count);
        // The results are written directly, without accrual, so the popup shows exactly this
        // count.
        offline().extraResults.assign(static_cast<std::size_t>(count), REWARD_INFO{});
        for (int i = 0; i < count; ++i) {
            offline().extraResults[static_cast<std::size_t>(i)].itemId = kExtraItem;
            offline().extraResults[static_cast<std::size_t>(i)].amount = 101 + i;
        }
        main()->doShowOffLine();
        driver->frames(30);
        for (int row = 0; row * 5 < count; ++row) {
            // For a count of 7, row 0 has min(5, 7) = 5 rewards and row 1 has min(5, 2) = 2.
            const int n = std::min(5, count - row * 5);
            const std::vector<float> xs = amountsAt(row * 5, n);
            ASSERT_EQ(static_cast<int>(xs.size()), n) << "row " << row;
            float sum = 0.0f;
            for (std::size_t k = 0; k < xs.size(); ++k) {
                sum += xs[k];
                // The first label has no left neighbour to measure from. The spacing is 120 layout
                // units, so it is multiplied by the screen scale before it is compared.
                if (k > 0) {
                    EXPECT_NEAR(xs[k] - xs[k - 1], 120.0f * g->scale, 2.0f) << "an icon apart, in order";
                }
            }
            // For evenly spaced labels the mean of their centres is the centre of the row, whether
            // the number is odd or even.
            EXPECT_NEAR(sum / static_cast<float>(n), g->centerX, 2.0f) << "row " << row;
        }
        if (count == 1) capture("offline_reward_one_extra");
        // Closed and given time to finish, so that the next count opens a new popup instead of
        // meeting the old one's close motion.
        main()->hidePopup(-1, 1, 0);
        driver->frames(30);
    }
}

TEST_F(Rewards, AClaimPaysOnceWhateverArrivesDuringTheCloseOrAfterIt) {
    awayFor(1200);
    ASSERT_TRUE(waitFor(LobbyMain::kPopupOffLine));
    driver->frames(30);
    const long long gold = owned(kGold), extra = owned(kExtraItem);
    // Has to be read before the claim, which sets the stored result to zero.
    const long long paid = offline().defaultResults[0].amount.getInt();
    ASSERT_GT(paid, 0);
    ASSERT_TRUE(tap(main()->menu1Ani, 47, 5));
    // The close motion still draws the claim button: a second tap pays nothing.
    tap(main()->menu1Ani, 47, 5);
    // Calls the handler directly, so the protection against a second payment must lie in the claim
    // and not in the button being gone.
    main()->doButtonGetOffLineReward(0);
    ASSERT_TRUE(waitFor(0));
    // An ad completion that comes after the plain claim.
    main()->doADGetOffLineReward();
    // Three further attempts were made after the first claim, yet the total has risen by one
    // payment, and the extras of the late ad have not come at all.
    EXPECT_EQ(owned(kGold), gold + paid);
    EXPECT_EQ(owned(kExtraItem), extra);
    EXPECT_EQ(logsOf(8).size(), 1u);
    EXPECT_EQ(offline().defaultResults[0].amount.getInt(), 0) << "what was paid is gone";
    closeRewards();

    // The next return accrues from the new away time only.
    clock.clock().advanceSeconds(400);
    // The claim restarted the absence, so this is 400 seconds and not 1600 with the paid 1200
    // added. It is above the 300 second limit, so a new reward is pending.
    player()->checkOffLine();
    EXPECT_EQ(player()->offlineSeconds, 400u);
    EXPECT_EQ(offline().pending, 1);
}

TEST_F(Rewards, OnlyExtrasAccruedOpenThePopupAndThePlainClaimPaysNothing) {
    // With the default rates at zero, the extras alone have to be enough to open the popup.
    for (REWARD_INFO& t : offline().defaultTemplates) t.amount = 0;
    // Extra rates are in thousandths per minute: 250 x 7 minutes = 1750, which pays one whole
    // item.
    offline().extraTemplates[0].amount = 250;
    awayFor(7 * 60);
    ASSERT_TRUE(waitFor(LobbyMain::kPopupOffLine));
    EXPECT_EQ(offline().extraResults[0].amount.getInt(), 1) << "1750 / 1000, floor";
    driver->frames(30);
    const long long extra = owned(kExtraItem), gold = owned(kGold);
    ASSERT_TRUE(tap(main()->menu1Ani, 47, 5));
    EXPECT_EQ(owned(kExtraItem), extra);
    EXPECT_EQ(owned(kGold), gold);
    const std::vector<Json::Value> logs = logsOf(8);
    ASSERT_EQ(logs.size(), 1u);
    // "AD" is the sole key: amounts of zero are left out of the log, and so are extras that were
    // not paid.
    EXPECT_EQ(logs[0].getMemberNames(), std::vector<std::string>{"AD"});
    // The claim uses up the absence even though it paid nothing, so the extras cannot be collected
    // afterwards by another claim.
    EXPECT_EQ(player()->offlineSeconds, 0u);
    EXPECT_EQ(offline().pending, 0);
}

TEST_F(Rewards, TheAdClaimPaysTheExtrasTooAndSixExtrasMakeTwoRows) {
    // A copy, not a reference, because the list it comes from is cleared on the next line.
    const REWARD_INFO first = offline().extraTemplates[0];
    offline().extraTemplates.clear();
    offline().extraResults.clear();
    for (int k = 0; k < 6; ++k) {
        REWARD_INFO t = first;
        t.itemId = kExtraItem + k;
        t.amount = 1000;
        offline().extraTemplates.push_back(t);
        // The results list is kept parallel to the templates, with the same items in the same
        // order. Its amounts start at zero and are filled by the accrual.
        t.amount = 0;
        offline().extraResults.push_back(t);
    }
    // Five minutes at 1000 thousandths per minute make 5 of each extra, the amount checked after
    // the claim.
    awayFor(300);
    ASSERT_TRUE(waitFor(LobbyMain::kPopupOffLine));
    EXPECT_EQ(main()->offLineRewardList.size(), 6u);
    // The scroll counts rows and not rewards: six extras take two rows.
    EXPECT_EQ(main()->rewardScroll.count, 2) << "five a row";
    driver->frames(30);
    capture("offline_reward_extras");
    const long long extra = owned(kExtraItem);
    // With the ad-free pass the ad's reward comes at once.
    player()->getStoreManager()->timePassAddTime(0, 30);
    // The ad's button. The pass added above lets the reward come within this tap, so no ad
    // completion has to be simulated.
    ASSERT_TRUE(tap(main()->menu1Ani, 47, 4));
    EXPECT_EQ(owned(kExtraItem), extra + 5);
    const std::vector<Json::Value> logs = logsOf(8);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["AD"].asInt(), 1);
    EXPECT_EQ(logs[0][std::to_string(kExtraItem)].asUInt(), 5u);
}

// --- Daily quests and attendance

TEST_F(Rewards, DailyQuestClaimsRecheckAndUseTheirTagsAndNumbers) {
    QuestManager* q = player()->getQuestManager();
    ASSERT_GE(q->dailyQuests.size(), 5u);
    EXPECT_EQ(LobbyDailyQuestPopup::questNumber(83005), 5);
    QuestInfo* quest = q->dailyQuests[0].get();
    // The id is changed so that the number drawn can be told apart from the quest's place in the
    // list, which is 1.
    quest->set(QuestInfo::ID, 83012);
    // Progress equal to the goal is what makes a quest claimable.
    quest->set(QuestInfo::PROGRESS, quest->get(QuestInfo::GOAL).getInt());
    main()->doShowDailyQuest();
    driver->frames(2);
    EXPECT_TRUE(shows("12. ")) << "the id's offset from 83000";
    capture("daily_quests");

    // Starts before the claim, because the reward tag is checked through the log line the claim
    // writes.
    testsupport::LogCapture log;
    main()->doButtonGetRewardDailyQuest(quest);
    EXPECT_TRUE(log.contains("reward EDQR83012"));
    // From here on the quest counts as taken, which also makes it one of the nine needed further
    // down.
    EXPECT_EQ(quest->get(QuestInfo::REWARD_TAKEN), 1);
    // Taken: a second claim (a stale button) changes nothing.
    const long long jewels = owned(kJewel), gold = owned(kGold);
    main()->doButtonGetRewardDailyQuest(quest);
    EXPECT_EQ(owned(kJewel), jewels);
    EXPECT_EQ(owned(kGold), gold);

    // Count reward 2 needs nine taken quests.
    while (q->dailyQuests.size() < 9) q->dailyQuests.push_back(std::make_unique<QuestInfo>());
    // Marks indexes 0 to 7 and leaves the ninth open, so the first request is refused by exactly
    // one quest.
    for (int i = 0; i < 8; ++i) q->dailyQuests[static_cast<std::size_t>(i)]->set(QuestInfo::REWARD_TAKEN, 1);
    // The handler is called without a button, so it has to count the taken quests itself.
    main()->doButtonGetCountRewardDailyQuest(2);
    EXPECT_EQ(q->completionTaken[2], 0) << "eight taken";
    q->dailyQuests[8]->set(QuestInfo::REWARD_TAKEN, 1);
    main()->doButtonGetCountRewardDailyQuest(2);
    EXPECT_TRUE(log.contains("reward EDQDR2"));
    EXPECT_EQ(q->completionTaken[2], 1);
    // Read after the count reward was paid, so that the repeated request can be compared with it.
    const long long afterCount = owned(kJewel);
    main()->doButtonGetCountRewardDailyQuest(2);
    EXPECT_EQ(owned(kJewel), afterCount) << "taken once";
}

TEST_F(Rewards, AnOpenRewardPopupTakesEveryTapAndTheBackKeyAndTheQuestsBeneathAnswerOnceItCloses) {
    QuestManager* q = player()->getQuestManager();
    main()->doShowDailyQuest();
    driver->frame();
    // Held by reference: a claim reorders the player's list, and the search for the second quest
    // further down has to see the new order.
    const std::vector<int>& order = player()->displayList;
    ASSERT_GE(order.size(), 2u);
    // The display list holds indexes into dailyQuests, so going from a row to its quest takes two
    // steps. The quest pointers stay good while rows move, because the quests are owned singly
    // through pointers.
    QuestInfo* first = q->dailyQuests[static_cast<std::size_t>(order[0])].get();
    QuestInfo* second = q->dailyQuests[static_cast<std::size_t>(order[1])].get();
    for (QuestInfo* quest : {first, second}) {
        // Both quests are made claimable. If the second were not, its staying untaken would prove
        // nothing about the popup over it.
        quest->set(QuestInfo::PROGRESS, quest->get(QuestInfo::GOAL).getInt());
        quest->set(QuestInfo::REWARD_TAKEN, 0);
    }
    ASSERT_TRUE(waitFor(LobbyDailyQuestPopup::kPopupId));
    driver->frames(30);
    // Turns a row number into the point to tap, from the same layout helper for every row.
    auto claim = [](int row) {
        const platform::Rect r = questlayout::onScreen(questlayout::rowButton(row));
        return platform::Vec2(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
    };
    const platform::Vec2 firstClaim = claim(0);
    driver->tap(firstClaim.x, firstClaim.y);
    driver->frames(2);
    ASSERT_EQ(first->get(QuestInfo::REWARD_TAKEN), 1);
    ASSERT_TRUE(lobby()->buyRewards.pending);
    // A claimed quest moves down the list: the second one's row as it now stands.
    int secondRow = -1;
    // Searches by quest and not by number, since the row it had before the claim may now hold
    // another one.
    for (int r = 0; r < static_cast<int>(order.size()); ++r)
        if (q->dailyQuests[static_cast<std::size_t>(order[static_cast<std::size_t>(r)])].get() == second) secondRow = r;
    ASSERT_GE(secondRow, 0);
    // Makes sure the button really lies above the popup's own touch area. If the layout moved it
    // lower, the taps below would no longer test the uncovered part.
    ASSERT_LT(claim(secondRow).y, RXGraphics::Instance()->centerY - 100.0f);
    const platform::Vec2 secondClaim = claim(secondRow);

    // The second CLAIM lies under the popup's upper half, where its own touch area does not reach.
    for (int i = 0; i < 3; ++i) {
        driver->tap(secondClaim.x, secondClaim.y);
        driver->frames(3);
    }
    EXPECT_EQ(second->get(QuestInfo::REWARD_TAKEN), 0) << "the CLAIM under the reward popup took a tap";
    // The back key is the popup's, as a tap (the first ends its flash, the next closes it): the
    // quests stay open under it.
    for (int i = 0; i < 6 && lobby()->buyRewards.pending; ++i) {
        EXPECT_TRUE(driver->backKey()) << "no back action over the reward popup";
        driver->frames(5);
    }
    EXPECT_FALSE(lobby()->buyRewards.pending) << "the back key did not close the reward popup";
    // An open popup here would mean that the back key had passed through to the lobby's own back
    // action.
    EXPECT_FALSE(PopupManager::Instance()->isOpen) << "the back key reached the lobby beneath";
    EXPECT_EQ(main()->drawState, LobbyDailyQuestPopup::kPopupId) << "the back key closed the quests beneath";
    EXPECT_EQ(second->get(QuestInfo::REWARD_TAKEN), 0);

    // Closed: the CLAIM answers again.
    driver->tap(secondClaim.x, secondClaim.y);
    // This tap is at the same point as the blocked ones, so the closed reward popup is the one
    // difference.
    driver->frames(2);
    EXPECT_EQ(second->get(QuestInfo::REWARD_TAKEN), 1);
}

TEST_F(Rewards, AnUnfinishedQuestLeadsToWhereItIsDone) {
    QuestManager* q = player()->getQuestManager();
    QuestInfo* summon = nullptr;
    for (auto& quest : q->dailyQuests)
        if (quest->get(QuestInfo::KIND) == 2) summon = quest.get();
    // The quest list has to contain a quest of KIND 2, the one that leads to the unit summons.
    ASSERT_NE(summon, nullptr);
    // With no progress the same handler takes its other path: it closes the quests and goes to the
    // store instead of paying.
    summon->set(QuestInfo::PROGRESS, 0);
    main()->doShowDailyQuest();
    driver->frame();
    main()->doButtonGetRewardDailyQuest(summon);
    EXPECT_EQ(main()->drawState, 0);
    EXPECT_EQ(main()->state, LobbyMain::kTabStore);
    EXPECT_EQ(lobby()->lobbyStore->selectedSummonTab, 1) << "the unit summons";
}

TEST_F(Rewards, TheHeaderColumnOpensTheDailyQuestsAndTheAttendanceAndNothingElseCoversTheField) {
    driver->frame();
    // The stand-in openers that sat over the battle field are gone.
    for (const std::string& t : driver->texts())
        for (const char* standIn : {"QUESTS", "QUESTS!", "DAYS", "DAYS!"}) EXPECT_NE(t, standIn);
    // In row 43 of the header, frame 0 is the daily quests and frame 2 the attendance.
    ASSERT_TRUE(tap(main()->menu1Ani, 43, 0)) << "the header's daily-quest button";
    EXPECT_EQ(main()->drawState, LobbyDailyQuestPopup::kPopupId);
    // Clears the popup at once, without its close motion, so the header is free for the second
    // tap.
    main()->drawState = 0;
    driver->frame();
    ASSERT_TRUE(tap(main()->menu1Ani, 43, 2));
    ASSERT_TRUE(waitFor(LobbyMain::kPopupReward7Days));
    EXPECT_EQ(main()->rewardScroll.count, 7) << "opened through doShowReward7Days, with its list";
}

TEST_F(Rewards, AttendanceClaimsOnceADayAndRestartsAfterTheSeventhDay) {
    Day7AttendanceManager* days = player()->getDay7AttendanceManager();
    ASSERT_EQ(days->days.size(), 7u);
    // A fixed date before the first frame, so that the following days can be counted from 5
    // January.
    at(2026, 1, 5, 10, 0);
    driver->frame();
    ASSERT_TRUE(tap(main()->menu1Ani, 43, 2)) << "the header's attendance button";
    ASSERT_TRUE(waitFor(LobbyMain::kPopupReward7Days));
    driver->frames(30);
    capture("attendance");
    testsupport::LogCapture log;
    ASSERT_TRUE(tap(main()->menu1Ani, 48, 3));
    EXPECT_TRUE(days->days[0].claimed);
    EXPECT_EQ(days->currentIndex, 1);
    EXPECT_FALSE(days->isCanReward(1)) << "tomorrow";
    // The same day's second claim goes straight to the handler with the next index, and must be
    // refused by the date.
    main()->doButtonGetReward7Days(1);
    EXPECT_FALSE(days->days[1].claimed) << "the claim checks the day, not the button";
    const Json::Value saved = testsupport::pendingSave("day7");
    EXPECT_EQ(saved["DAY_IDX"].asInt(), 1);
    // Moves one day per pass: d = 1 is 6 January and d = 6 is 11 January. With the tapped claim
    // that makes seven claims on seven days.
    for (int d = 1; d < 7; ++d) {
        at(2026, 1, 5 + d, 10, 0);
        main()->doButtonGetReward7Days(d);
    }
    // After index 6 the position wraps to 0 and the seven claimed flags are cleared, so the next
    // round can start.
    EXPECT_EQ(days->currentIndex, 0) << "after the seventh day the first again";
    for (const Day7AttendanceInfo& d : days->days) EXPECT_FALSE(d.claimed);
    // The capture began before the first tap, so the count includes that claim. The refused one on
    // the first day must not add a line.
    int claims = 0;
    for (const std::string& line : log.lines()) claims += line.find("reward E7R") != std::string::npos ? 1 : 0;
    EXPECT_EQ(claims, 7);
}

TEST_F(Rewards, TheNewSevenDayCellOfTodayPaysOnceAndThePopupStays) {
    New7DayManager* seven = player()->getNew7DayManager();
    player()->new7DaysOn = 1;
    // Puts the next claim time one day into the past, which makes today's cell available without
    // moving the clock.
    seven->nextClaimTime = app::FTAdd(app::FTGetNow(), -1, 0, 0, 0);
    main()->doButtonNew7DayPopup();
    ASSERT_TRUE(waitFor(LobbyMain::kPopupNew7Day));
    driver->frames(30);
    capture("new_seven_day");
    const long long jewels = owned(kJewel);
    testsupport::LogCapture log;
    ASSERT_TRUE(tap(main()->menu2Ani, 15, 3));
    EXPECT_TRUE(log.contains("reward EN7R"));
    EXPECT_EQ(owned(kJewel), jewels + 10) << "the first reward of day 1's group";
    EXPECT_TRUE(seven->claimed[0]);
    EXPECT_EQ(seven->currentIndex, 1);
    EXPECT_FALSE(seven->isCanReward(1)) << "tomorrow";
    // A second request on the same day, made past the button. The jewels must stay where the first
    // claim left them.
    main()->doButtonNew7DayReward();
    EXPECT_EQ(owned(kJewel), jewels + 10);
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupNew7Day) << "the popup stays open";
    // These fields are in the same "day7" save as the attendance, under keys of their own.
    const Json::Value saved = testsupport::pendingSave("day7");
    EXPECT_EQ(saved["NEW_7DAY_IDX"].asInt(), 1);
    EXPECT_EQ(saved["NEW_7DAY"][0].asInt(), 1);
}

TEST_F(Rewards, TheFirstPurchaseOfferListsItsGroupWhileTheStoreIsOpen) {
    StoreManager* store = player()->getStoreManager();
    // With the store closed the request must do nothing. The same call after opening it shows that
    // this flag alone decided.
    store->open = 0;
    main()->doShowFirstPurchaseRewardPopup();
    EXPECT_EQ(main()->drawState, 0) << "the store is not open";
    store->open = 1;
    main()->doShowFirstPurchaseRewardPopup();
    ASSERT_EQ(main()->drawState, LobbyMain::kPopupFirstPurchase);
    EXPECT_EQ(main()->firstPurchaseRewardCount, 2);
    EXPECT_EQ(main()->firstPurchaseRewards[1].itemId.getInt(), kGold);
    driver->frames(30);
    capture("first_purchase");
    // The offer is drawn from its own animation, so it is looked up by name instead of through one
    // of main()'s animations.
    RXAnimationInfo* offer = RXGraphics::Instance()->findAnimation("Package1");
    ASSERT_TRUE(tap(offer, 3, 1));
    ASSERT_TRUE(waitFor(0));
    // The offer's button does not buy: it closes the popup and leads to the store tab.
    EXPECT_EQ(main()->state, LobbyMain::kTabStore);
}

// --- Hourly supply

TEST_F(Rewards, TheSupplyOfTheHourOpensOnceAndMidnightClearsTheClaims) {
    ASSERT_EQ(player()->limitSupplyRewards.size(), 3u);
    // 12:30 lies in the first supply window, index 0. The visit at 18:10 further down falls into
    // index 1.
    at(2026, 1, 5, 12, 30);
    // Calling init() again stands for entering the lobby anew, when a supply that is due gets its
    // popup on the next frame.
    main()->init();
    driver->frame();
    ASSERT_EQ(main()->drawState, LobbyMain::kPopupTimeLimitSupply);
    driver->frames(30);
    capture("hourly_supply");
    const long long jewels = owned(kJewel);
    driver->tap(360.0f, 1100.0f);
    driver->frame();
    EXPECT_GT(owned(kJewel), jewels);
    EXPECT_EQ(player()->limitSupplyTaken[0], 1);
    ASSERT_TRUE(waitFor(0));
    // The reward list has to be gone before the next visit, or it would still lie over the lobby.
    closeRewards();

    at(2026, 1, 5, 12, 45);
    main()->init();
    driver->frame();
    EXPECT_NE(main()->drawState, LobbyMain::kPopupTimeLimitSupply) << "claimed this hour";
    // Another window on the same day. The claim for index 0 stays recorded and must not block
    // index 1.
    at(2026, 1, 5, 18, 10);
    main()->init();
    driver->frame();
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupTimeLimitSupply);
    EXPECT_EQ(main()->timeLimitSupplyIndex, 1);
    main()->doGetTimeLimitSupply();
    ASSERT_TRUE(waitFor(0));
    EXPECT_EQ(player()->limitSupplyTaken[1], 1);

    // Half past midnight on the next day is outside the supply windows, so the claims are cleared
    // while nothing becomes ready.
    at(2026, 1, 6, 0, 30);
    main()->checkTimLimitSupply();
    for (unsigned char taken : player()->limitSupplyTaken) EXPECT_EQ(taken, 0);
    EXPECT_FALSE(main()->timeLimitSupplyReady);
}

// The reward list over the main tab takes every touch that lands on it: a tap that closes it
// over the gear strip's stat button opens nothing, nor does a finger held on it while it closes
// by itself and lifted only then.
TEST_F(Rewards, TheRewardListTakesItsTapsEvenWhenItClosesUnderTheFinger) {
    // Opens and claims the supply of that hour and leaves its reward list pending. An ASSERT that
    // fails inside returns from the lambda alone.
    auto claimSupply = [this](int hour) {
        at(2026, 1, 5, hour, 30);
        main()->init();
        driver->frame();
        ASSERT_EQ(main()->drawState, LobbyMain::kPopupTimeLimitSupply);
        driver->frames(30);
        driver->tap(360.0f, 1100.0f);
        ASSERT_TRUE(waitFor(0));
        ASSERT_TRUE(lobby()->buyRewards.pending);
    };
    driver->frame();
    const Button* stats = frameButton(main()->menuAni, 0, 5);
    ASSERT_NE(stats, nullptr);
    ASSERT_TRUE(stats->enabled);
    // The centre is copied because the frames that follow redraw the buttons. From here on the
    // name hides the at() helper in this test; the lambda above was written before it and still
    // calls the helper.
    const platform::Vec2 at = stats->center();
    claimSupply(12);
    // The first tap may just end the list's flash, so several are allowed. The loop stops as soon
    // as the list is gone, since one more tap would rightly open the stat sheet.
    for (int i = 0; i < 4 && lobby()->buyRewards.pending; ++i) {
        driver->tap(at.x, at.y);
        driver->frames(3);
    }
    closeRewards();
    EXPECT_EQ(main()->drawState, 0) << "the close tap opened what lies beneath";

    // The supply at 12 is already taken, so the second list needs the window at 18.
    claimSupply(18);
    // The finger goes down on the list and comes up after it has closed. The release, now over the
    // bare button, must not count as a tap on it.
    driver->press(at.x, at.y);
    ASSERT_TRUE(
        driver->runUntil([this] { return !lobby()->buyRewards.pending; }, std::chrono::seconds(10)));
    driver->frame();
    driver->release(at.x, at.y);
    driver->frames(3);
    EXPECT_EQ(main()->drawState, 0) << "the finger the list took reached beneath it";
    // The next tap is the button's.
    driver->tap(at.x, at.y);
    driver->frames(3);
    // Shows that the point really is the stat button, so the two checks for 0 above could have
    // failed.
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupHeroStat);
}

// The battle popup comes over the lobby when a stage is cleared and closes by itself; the
// lobby stays open around it. Its frame covers the header column's QUEST and 7 DAYS: a touch on
// the frame (a tap, a press held while the popup closes under it, a drag onto a button) reaches
// neither, then or in the frames after; once it is gone the same tap is the button's, and the
// lobby beside the frame answers while it shows.
TEST_F(Rewards, TheBattlePopupsFrameTakesEveryTouchOnItAndTheLobbyAroundItStaysOpen) {
    // Strict comparisons: a point on the frame's edge does not count as covered.
    auto inside = [](const platform::Rect& r, platform::Vec2 p) {
        return r.origin.x < p.x && p.x < r.getMaxX() && r.origin.y < p.y && p.y < r.getMaxY();
    };
    driver->frame();
    const Button* questButton = frameButton(main()->menu1Ani, 43, 0);
    const Button* daysButton = frameButton(main()->menu1Ani, 43, 2);
    const Button* statsButton = frameButton(main()->menuAni, 0, 5);
    ASSERT_NE(questButton, nullptr);
    ASSERT_NE(daysButton, nullptr);
    ASSERT_NE(statsButton, nullptr);
    // Centres are kept as values, since the buttons are redrawn many times before the last use.
    const platform::Vec2 quest = questButton->center(), days = daysButton->center(), stats = statsButton->center();
    // Clears what an earlier popup collected, adds 500 gold and shows it as a stage reward. The 20
    // frames let it appear before it is touched.
    auto openPopup = [this] {
        lobby()->resetReward();
        lobby()->addReward(kGold, 500, 0);
        lobby()->setRewardCanvas("Stage 3");
        driver->frames(20);
        ASSERT_TRUE(lobby()->battleRewards.pending);
    };
    openPopup();
    // The popup's frame, the largest thing it draws.
    platform::Rect frame;
    // Goes through what the popup drew, recognised by its node name, and keeps the rectangle with
    // the largest area.
    for (const platform::DrawCommand& c : driver->drawList())
        if (c.node && c.node->getName() == RX::kRewardPopupDrawTag &&
            c.screenRect.size.width * c.screenRect.size.height > frame.size.width * frame.size.height)
            frame = c.screenRect;
    capture("battle_reward_over_lobby");
    // These checks hold the layout to what the cases assume: both buttons under the frame and the
    // stat button beside it. If the layout changed, the test would stop here instead of passing
    // without a covered button.
    for (const platform::Vec2 at : {quest, days})
        ASSERT_TRUE(inside(frame, at)) << "the frame covers the button at " << at.x << "," << at.y;
    ASSERT_FALSE(inside(frame, stats));
    // Inside the frame, away from the buttons and the reward's icon.
    const platform::Vec2 onFrame(frame.getMaxX() - 12.0f, frame.getMaxY() - 12.0f);

    enum class Touch { Tap, HeldWhileItCloses, Drag };
    struct Case {
        const char* name;
        platform::Vec2 at;
        Touch touch;
    };
    for (const Case& c :
         {Case{"tap over QUEST", quest, Touch::Tap}, Case{"tap over 7 DAYS", days, Touch::Tap},
          Case{"held over QUEST", quest, Touch::HeldWhileItCloses},
          Case{"held over 7 DAYS", days, Touch::HeldWhileItCloses}, Case{"drag onto QUEST", onFrame, Touch::Drag}}) {
        SCOPED_TRACE(c.name);
        // An earlier touch may or may not have closed the popup, so a new one is opened just when
        // none is pending.
        if (!lobby()->battleRewards.pending) openPopup();
        switch (c.touch) {
            case Touch::Tap:
                driver->tap(c.at.x, c.at.y);
                break;
            case Touch::HeldWhileItCloses:
                // The press lands while the popup is up, and the release comes one frame after it
                // has closed. The whole touch still belongs to the popup.
                driver->press(c.at.x, c.at.y);
                ASSERT_TRUE(
                    driver->runUntil([this] { return !lobby()->battleRewards.pending; }, std::chrono::seconds(10)))
                    << "the popup closes by itself";
                driver->frame();
                driver->release(c.at.x, c.at.y);
                break;
            case Touch::Drag:
                // Starts on an empty part of the frame and ends on QUEST, so the button sees a
                // release without a press of its own.
                driver->drag(c.at, quest, 6);
                break;
        }
        // A few more frames, because a touch that was passed on late would open its popup after
        // the release.
        driver->frames(3);
        EXPECT_EQ(main()->drawState, 0) << "the touch on the frame opened what lies beneath";
        // Puts the state back even when the check failed, so that one bad case does not spoil the
        // next.
        main()->drawState = 0;
        driver->frame();
    }

    // Beside the frame the lobby answers while the popup shows.
    openPopup();
    driver->tap(stats.x, stats.y);
    driver->frames(3);
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupHeroStat);
    // Closes the stat sheet at once, so that QUEST is free when the battle popup has run out.
    main()->drawState = 0;
    ASSERT_TRUE(driver->runUntil([this] { return !lobby()->battleRewards.pending; }, std::chrono::seconds(10)));
    driver->frame();
    driver->tap(quest.x, quest.y);
    driver->frames(3);
    EXPECT_EQ(main()->drawState, LobbyDailyQuestPopup::kPopupId) << "the button answers once the popup is gone";
}

// As the window hands a click to the game: press and release through the director, both
// between two frames or one frame apart, at any time of the guide quest's reward list. The
// close tap over the gear strip's stat button reaches the list only.
TEST_F(Rewards, AGuideQuestRewardsCloseClickReachesOnlyTheListWhateverItsTiming) {
    QuestManager* q = player()->getQuestManager();
    driver->frame();
    const Button* stats = frameButton(main()->menuAni, 0, 5);
    ASSERT_NE(stats, nullptr);
    // Copied before the loop, because the button itself is redrawn in every frame.
    const platform::Vec2 at = stats->center();
    struct Case {
        float after;  // seconds from the claim
        bool held;    // press and release a frame apart
    };
    // Four moments after the claim, each with a quick click and a held one. Between them they
    // reach different stages of the list's motion.
    for (const Case c : {Case{0.8f, false}, Case{1.3f, false}, Case{1.8f, false}, Case{2.3f, false},
                         Case{0.8f, true}, Case{1.3f, true}, Case{1.8f, true}, Case{2.3f, true}}) {
        SCOPED_TRACE(testing::Message() << c.after << " s, " << (c.held ? "held" : "quick"));
        // Fetched again in each pass, since a claim can move the guide on to another quest.
        QuestInfo* quest = q->getCurrRepeatQuest();
        ASSERT_NE(quest, nullptr);
        quest->set(QuestInfo::PROGRESS, quest->get(QuestInfo::GOAL).getInt());
        quest->set(QuestInfo::REWARD_TAKEN, 0);
        // The panel back in its place after the last claim.
        driver->frames(240);
        ASSERT_TRUE(q->isCanCurrRepeatQuestReward());
        ASSERT_TRUE(tap(main()->menuAni, 0, 3)) << "no guide panel to claim";
        ASSERT_TRUE(lobby()->buyRewards.pending);
        // Turns seconds into frames at 60 a second: 0.8 s is 48 frames.
        driver->frames(static_cast<int>(c.after * 60.0f));
        // If the list had already gone, the click would rightly reach the button, and the case
        // would say nothing about the list.
        ASSERT_TRUE(lobby()->buyRewards.pending) << "the list closed by itself before the click";
        // In the quick case, press and release both arrive before the next frame, so a button that
        // looks at the touch state once per frame could miss or misplace the click.
        driver->pressId(0, at.x, at.y);
        if (c.held) driver->frame();
        driver->releaseId(0, at.x, at.y);
        driver->frame();
        // Waits until the list has closed, then a few frames more, so that a stat sheet opened
        // late is still noticed.
        closeRewards();
        driver->frames(10);
        EXPECT_EQ(main()->drawState, 0) << "the close click opened the stat sheet beneath";
        main()->drawState = 0;
    }
}

// The same click over a GO of the daily quests that a CLAIM's reward list covers: it closes the
// list and leaves the quests as they were, the store unopened.
TEST_F(Rewards, ADailyQuestRewardsCloseClickOverAGoReachesOnlyTheList) {
    QuestManager* q = player()->getQuestManager();
    main()->doShowDailyQuest();
    ASSERT_TRUE(waitFor(LobbyDailyQuestPopup::kPopupId));
    driver->frames(30);
    const std::vector<int>& order = player()->displayList;
    ASSERT_GE(order.size(), 3u);
    // The last row of the list is used because it lies low enough to be under the reward list.
    const platform::Rect go = questlayout::onScreen(questlayout::rowButton(static_cast<int>(order.size()) - 1));
    const platform::Vec2 at(go.origin.x + go.size.width / 2, go.origin.y + go.size.height / 2);
    ASSERT_GT(at.y, RXGraphics::Instance()->centerY) << "the GO lies under the list's own touch area";
    const platform::Rect first = questlayout::onScreen(questlayout::rowButton(0));
    const platform::Vec2 claim(first.origin.x + first.size.width / 2, first.origin.y + first.size.height / 2);
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "quick");
        // Looked up in each pass: the quest claimed before has moved down, so row 0 now belongs to
        // a different one.
        QuestInfo* quest = q->dailyQuests[static_cast<std::size_t>(order[0])].get();
        quest->set(QuestInfo::PROGRESS, quest->get(QuestInfo::GOAL).getInt());
        quest->set(QuestInfo::REWARD_TAKEN, 0);
        driver->frames(2);
        driver->tap(claim.x, claim.y);
        driver->frames(2);
        ASSERT_TRUE(lobby()->buyRewards.pending);
        driver->frames(108);  // 1.8 s
        // The list must still be up when the click comes, or the GO would take it rightly.
        ASSERT_TRUE(lobby()->buyRewards.pending);
        driver->pressId(0, at.x, at.y);
        if (held) driver->frame();
        driver->releaseId(0, at.x, at.y);
        driver->frame();
        closeRewards();
        driver->frames(10);
        // A GO leads away from the main tab, so an unchanged tab together with the quests still
        // open shows that nothing beneath was reached.
        EXPECT_EQ(main()->state, LobbyMain::kTabMain) << "the close click took the GO beneath";
        EXPECT_EQ(main()->drawState, LobbyDailyQuestPopup::kPopupId);
    }
}

TEST_F(Rewards, AnHourThatPassedWhileTheSupplyWasOpenGrantsNothingAndCloses) {
    // Ten seconds before the window ends the popup opens. The clock then moves to five seconds
    // past one o'clock, and the claim has to check the hour again.
    at(2026, 1, 5, 12, 59, 50);
    main()->init();
    driver->frame();
    ASSERT_EQ(main()->drawState, LobbyMain::kPopupTimeLimitSupply);
    at(2026, 1, 5, 13, 0, 5);
    const long long jewels = owned(kJewel);
    driver->tap(360.0f, 1100.0f);
    ASSERT_TRUE(waitFor(0)) << "the popup is never left without a way out";
    EXPECT_EQ(owned(kJewel), jewels);
    // A missed supply must not be recorded as taken either.
    for (unsigned char taken : player()->limitSupplyTaken) EXPECT_EQ(taken, 0);

    DialogueManager::Instance()->running = true;
    // At 12:10 the supply would be ready, so the running dialogue is the one thing that holds it
    // back.
    at(2026, 1, 5, 12, 10);
    main()->checkTimLimitSupply();
    EXPECT_FALSE(main()->timeLimitSupplyReady) << "not during a tutorial";
    // The dialogue manager is a singleton, so the flag would otherwise carry over into later
    // tests.
    DialogueManager::Instance()->running = false;
}

// --- Blessing and hunting

TEST_F(Rewards, ABlessingStartsAndPausesThroughItsQuestions) {
    StoreManager* store = player()->getStoreManager();
    store->timePassAddTime(1, 30);
    // Ten minutes of blessing time, of which the pause has to leave exactly the unused part.
    store->blessRemainSeconds = 600;
    main()->doButtonBlessing();
    ASSERT_TRUE(waitFor(LobbyMain::kPopupHuntingEvent));
    driver->frames(30);
    capture("blessing");
    // In row 74, frame 12 starts the blessing and frame 13 pauses it. Each opens a question first,
    // and nothing changes until it is answered.
    ASSERT_TRUE(tap(main()->menu1Ani, 74, 12));
    ASSERT_TRUE(popup()->isOpen);
    EXPECT_EQ(popup()->message, "Start?");
    popup()->doButton0();
    driver->frames(20);
    ASSERT_TRUE(store->isBlessRemainStarting());
    // The start time is copied so that the second start, one minute later, can be shown not to
    // move it.
    const _FILETIME started = store->blessStartTime;
    clock.clock().advanceSeconds(60);
    main()->doBlessingStart(true);
    EXPECT_EQ(app::FT2ULL(store->blessStartTime), app::FT2ULL(started)) << "a second start keeps the first";
    // 60 + 65 = 125 seconds have run since the first start, which leaves 600 - 125 = 475. Had the
    // second start counted, just 65 would be gone and 535 left.
    clock.clock().advanceSeconds(65);
    driver->frame();
    ASSERT_TRUE(tap(main()->menu1Ani, 74, 13));
    EXPECT_EQ(popup()->message, "Pause?");
    popup()->doButton0();
    driver->frames(20);
    EXPECT_FALSE(store->isBlessRemainStarting());
    EXPECT_EQ(store->blessRemainSeconds, 475) << "125 s of 600";

    // With nothing left, the request must end in the notice and not start a blessing of zero
    // length.
    store->blessRemainSeconds = 0;
    driver->frame();
    main()->doButtonBlessingStart(true);
    EXPECT_EQ(popup()->message, "No time left");
    EXPECT_FALSE(store->isBlessRemainStarting());
}

// --- Spending events

TEST_F(Rewards, TheSpendingListShowsTheOnesThatAreOnAndClosingOpensNone) {
    EventManager* events = player()->getEventManager();
    // The event times are worked out before the clock is moved. The windows shown below run from
    // 15 December to 31 January, so March is outside them and 10 January inside.
    events->calTime();
    at(2027, 3, 1, 12, 0);
    main()->doShowConsumeEventListPopup();
    EXPECT_TRUE(main()->consumeEventList.empty()) << "none is on";
    // The list opens even when it is empty, so it has to be closed before it is shown again.
    main()->doButtonHidePopup();
    ASSERT_TRUE(waitFor(0));

    at(2026, 1, 10, 12, 0);
    main()->doShowConsumeEventListPopup();
    ASSERT_EQ(main()->consumeEventList.size(), 19u) << "kinds 10 to 18, then the other events with a view";
    // The nine spending kinds come first and in order: index 0 is kind 10 and index 8 is kind 18.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(main()->consumeEventList[static_cast<std::size_t>(i)]->kind, 10 + i);
    // The wheel, the seven days, the hunting timer, the two passes, the dice board, the
    // festivals and the bingo, in table order.
    const int others[10] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 7};
    // The ten others follow from index 9. Kind 7 appears twice among them, so they are compared by
    // position and not by looking up a kind.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(main()->consumeEventList[static_cast<std::size_t>(9 + i)]->kind, others[i]);
    driver->frames(30);
    EXPECT_TRUE(shows("12/15  00:05    ~    01/31  23:55"));
    EXPECT_TRUE(shows("12/15  00:00    ~    01/31  23:55")) << "kinds 13, 14 and 17";
    capture("spending_events");
    ASSERT_TRUE(driver->backKey());
    ASSERT_TRUE(waitFor(0));
    EXPECT_EQ(main()->state, LobbyMain::kTabMain) << "closing opens no event";

    main()->doShowConsumeEventListPopup();
    driver->frames(30);
    // Frame 1 of row 30 is the button of a listed event; the first one drawn is taken.
    const Button* row = frameButton(main()->menu2Ani, 30, 1);
    ASSERT_NE(row, nullptr);
    driver->tapButton(*row);
    ASSERT_TRUE(waitFor(0));
    EXPECT_EQ(main()->state, LobbyMain::kTabEvent) << "the chosen event's screen";
}

TEST_F(Rewards, SpendingEventDatesAndTheWeeklyWindow) {
    EventInfo e;
    // There is no direct way used here to write a date into the event: the clock is set to the
    // wanted moment and read back, first for the end and then for the start.
    at(2026, 12, 7, 23, 59, 59);
    e.endTime = app::FTGetNow();
    at(2026, 12, 1, 0, 0, 0);
    e.startTime = app::FTGetNow();
    e.kind = 10;
    // A start at midnight is shown as 00:05, or as 00:00 for kinds 13, 14 and 17. An end at
    // 23:59:59 is shown as 23:55 for both groups.
    EXPECT_EQ(LobbyMain::consumeEventDates(e), "12/01  00:05    ~    12/07  23:55");
    for (int kind : {13, 14, 17}) {
        e.kind = kind;
        EXPECT_EQ(LobbyMain::consumeEventDates(e), "12/01  00:00    ~    12/07  23:55") << kind;
    }
    // 2026-01-07 is a Wednesday.
    struct Case {
        // The break runs from Wednesday 23:55 up to and including Thursday 00:05. The four cases
        // stand on both sides of each edge: 23:54 and 00:06 are valid, 23:55 and 00:05 are not.
        int day, hour, minute;
        bool valid;
    } cases[] = {{7, 23, 54, true}, {7, 23, 55, false}, {8, 0, 5, false}, {8, 0, 6, true}};
    for (const Case& c : cases) {
        at(2026, 1, c.day, c.hour, c.minute);
        EXPECT_EQ(LobbyMain::isConsumeEventValidDayTime(), c.valid) << c.day << " " << c.hour << ":" << c.minute;
    }
}

// --- Time tickets

class Tickets : public Rewards {
protected:
    void own(int tickets) {
        ItemInfo* items = player()->getItemInfo();
        // Takes away whatever is held before adding, so that own() sets an exact number however
        // often it is called.
        items->addAmount(ItemInfo::TIME_TICKET, -items->getAmount(ItemInfo::TIME_TICKET).get(), "T");
        items->addAmount(ItemInfo::TIME_TICKET, tickets, "T");
    }
    void open(long long secondsLeft, const std::string& tag = "CDT") {
        // The end lies the given number of seconds from now. The clock stands still, so that is
        // also the time left when the popup reads it.
        const _FILETIME end = app::FTAdd(app::FTGetNow(), 0, 0, 0, static_cast<int>(secondsLeft));
        // The callback notes the count at the moment of spending. The popup clears
        // reduceTicketCount afterwards, so reading it later would give 0.
        main()->doButtonShowUseReduceTimeTicketPopup(end, tag, [this] { spent.push_back(main()->reduceTicketCount); });
        driver->frames(30);
    }
    // One entry for each time the callback ran, holding the tickets used. An empty list means that
    // nothing was spent.
    std::vector<int> spent;
};

TEST_F(Tickets, ThePreselectionAndTheStepsFollowTheTimeLeftAndTheTicketsOwned) {
    // A ticket takes off 300 seconds, and the preselection is rounded up: 300 s needs 1, 301 s
    // needs 2, and 3000 s would need 10 but is cut to the tickets owned.
    struct Case {
        long long left;
        int owned, preselected;
        std::vector<int> steps;  // counts after each +1
    } cases[] = {
        {450, 10, 2, {2}},     // 3 tickets overshoot by 450 s
        {600, 10, 2, {3, 3}},  // 3 overshoot by exactly 300 s, a fourth is refused
        {1, 10, 1, {}},       {300, 10, 1, {}}, {301, 10, 2, {}}, {3000, 1, 1, {1}},  // capped at what is owned
        {3000, 0, 0, {0}},
    };
    for (const Case& c : cases) {
        // Set before the popup opens, because the preselection is limited by the number held at
        // that moment.
        own(c.owned);
        open(c.left);
        EXPECT_EQ(main()->reduceTicketCount, c.preselected) << c.left << " " << c.owned;
        for (int expected : c.steps) {
            main()->doButtonTicketSetQuantity(1);
            EXPECT_EQ(main()->reduceTicketCount, expected) << c.left << " " << c.owned;
        }
        if (c.owned == 0) {
            driver->frame();
            EXPECT_TRUE(shows("0/ 0"));
            EXPECT_EQ(frameButton(main()->menu1Ani, 6, 15), nullptr) << "no use button";
        }
        // Closes without using anything, so spent has to be empty after all the cases.
        main()->doButtonHidePopup();
        ASSERT_TRUE(waitFor(0));
    }
    EXPECT_TRUE(spent.empty());
}

TEST_F(Tickets, OnlyTheUseButtonSpendsAndTheCallbackSeesTheCount) {
    own(5);
    open(900);
    capture("time_tickets");
    // 900 seconds need three tickets of the five owned, which leaves the remaining time shown
    // below at zero.
    EXPECT_TRUE(shows("3/ 5"));
    EXPECT_TRUE(shows("00:00:00"));
    // Backdrop, close, shop and the back key spend nothing.
    driver->tap(10.0f, 10.0f);
    ASSERT_TRUE(waitFor(0));
    open(900);
    // In row 6, frame 16 closes, frame 18 goes to the shop and frame 15 uses the tickets.
    ASSERT_TRUE(tap(main()->menu1Ani, 6, 16));
    ASSERT_TRUE(waitFor(0));
    open(900);
    ASSERT_TRUE(driver->backKey());
    ASSERT_TRUE(waitFor(0));
    open(900);
    ASSERT_TRUE(tap(main()->menu1Ani, 6, 18));
    driver->frames(30);
    EXPECT_EQ(main()->state, LobbyMain::kTabStore);
    EXPECT_TRUE(spent.empty());
    EXPECT_EQ(owned(ItemInfo::TIME_TICKET), 5);
    // The shop button left the main tab, so the lobby is taken back before the popup opens again.
    main()->setState(LobbyMain::kTabMain);

    testsupport::LogCapture log;
    open(900, "MBT");
    ASSERT_TRUE(tap(main()->menu1Ani, 6, 15));
    ASSERT_TRUE(waitFor(0));
    ASSERT_EQ(spent, std::vector<int>{3});
    EXPECT_EQ(owned(ItemInfo::TIME_TICKET), 2);
    // After the spend both the count and the stored callback are cleared, so a later call cannot
    // run the same action again.
    EXPECT_EQ(main()->reduceTicketCount, 0);
    EXPECT_FALSE(main()->reduceTicketAction);
}

TEST_F(Tickets, TicketsSpentElsewhereWhileOpenAreNotSpentTwice) {
    own(4);
    open(1200);
    ASSERT_EQ(main()->reduceTicketCount, 4);
    // The popup still has 4 selected while just 1 is left. The use button must compare with what
    // is owned now.
    own(1);  // spent on another timer meanwhile
    ASSERT_TRUE(tap(main()->menu1Ani, 6, 15));
    ASSERT_TRUE(waitFor(0));
    // The callback is given the reduced count, so the timer is shortened by the one ticket that
    // was really paid.
    EXPECT_EQ(spent, std::vector<int>{1});
    EXPECT_EQ(owned(ItemInfo::TIME_TICKET), 0);

    own(2);
    open(1200);
    // This time none is left. The popup still closes, but the list of spends keeps its single
    // entry.
    own(0);
    ASSERT_TRUE(tap(main()->menu1Ani, 6, 15));
    ASSERT_TRUE(waitFor(0));
    EXPECT_EQ(spent.size(), 1u) << "none left: no spend and no callback";
}

TEST_F(Tickets, ASecondOpeningReplacesTheTagAndTheCallback) {
    own(3);
    int first = 0;
    const _FILETIME end = app::FTAdd(app::FTGetNow(), 0, 0, 0, 600);
    main()->doButtonShowUseReduceTimeTicketPopup(end, "CLT", [&first] { ++first; });
    // Opened over the first without closing it. The later tag and callback must replace the
    // earlier ones as a pair, or the tickets would shorten the wrong timer.
    main()->doButtonShowUseReduceTimeTicketPopup(end, "CRT", [this] { spent.push_back(main()->reduceTicketCount); });
    driver->frames(30);
    EXPECT_EQ(main()->reduceTicketTag, "CRT");
    ASSERT_TRUE(tap(main()->menu1Ani, 6, 15));
    ASSERT_TRUE(waitFor(0));
    EXPECT_EQ(first, 0);
    // 600 seconds take two of the three tickets, reported once and through the second callback.
    EXPECT_EQ(spent, std::vector<int>{2});
}

}  // namespace
}  // namespace lobbymainrewardstest
}  // namespace lobbytest
