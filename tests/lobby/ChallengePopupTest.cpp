// The challenge popup (popup 29) played through the whole frame: tabs, rows in the display
// order, claims and the taps that close it.
#include "events/ChallengeManager.h"
#include "events/LobbyPopupChallenge.h"
#include "lobby/LobbyFixture.h"
#include "player/ItemInfo.h"
#include "player/PlayerInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/SkillInfo.h"
#include "support/LogCapture.h"
#include "support/SaveQueue.h"

namespace lobbytest {
namespace {

using Button = testsupport::ScreenDriver::Button;
using State = ChallengeState;

// Drives the popup through the driver and checks the outcome in the buttons and texts drawn, in
// the player's displayList and in the queued save. Nothing here owns the managers or units it
// hands out: they belong to the player.
class ChallengePopup : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        clock.clock().setStepMicros(0);
        // Assigning straight over the old table would build the new one first and destroy the old
        // one after it. Resetting first ends the old table before the new one is made.
        texts.reset();
        texts =
            std::make_unique<testsupport::ScopedStringTable>(std::map<int, std::string>{{kOk, "OK"}, {395, "Rewards"}});
    }
    static ChallengeManager* challenges() { return player()->getChallengeManager(); }
    static PlayerInfo* hero() { return player()->getPlayerBattleInfo()->getHero(); }
    // The army's unit record, made when the fixture's army has none yet.
    static PlayerInfo* unit(int id) {
        PlayerBattleInfo* army = player()->getPlayerBattleInfo();
        PlayerInfo* u = army->findUnit(id, 0);
        return u ? u : army->addUnit(id, 1);
    }
    LobbyPopupChallenge* popupScreen() const { return lobby()->lobbyPopupChallenge; }
    // Opens the popup as its caller does and lets the opening motion end.
    void open() {
        // An ASSERT in a helper returns from the helper only, so a test that calls open() runs on
        // after a failure here.
        main()->doButtonChallenge();
        ASSERT_EQ(main()->drawState, LobbyMain::kPopupChallenge);
        driver->frames(40);
    }
    // Looks only at buttons drawn from the popup's own animation. Callers check the result for
    // null before they use it.
    const Button* frameButton(int row, int frame) const {
        return driver->findFrameButton(popupScreen()->eventAni, row, frame);
    }
    bool shows(const std::string& part) const { return driver->countTexts(part) > 0; }
    void closeRewards() {
        // A claim leaves buyRewards pending for a while, so this waits for the flag to clear, for
        // 60 seconds at the longest. The one frame after it lets the popup draw without it.
        ASSERT_TRUE(
            driver->runUntil([] { return !LobbyManager::Instance()->buyRewards.pending; }, std::chrono::seconds(60)));
        driver->frame();
    }
    long long jewels() const { return player()->getItemInfo()->getAmount(ItemInfo::ETYPE(300002)).get(); }
    // The hero-stat list's order as it should be: reached rows, then the others, by row.
    static std::vector<int> statOrder() {
        // Two passes keep the row order inside each group. With only row 2 of four reached the
        // result is 2, 0, 1, 3. Claimed rows fall in the second group together with the open ones.
        std::vector<int> order;
        const auto& list = challenges()->statQuests;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]->state == State::REACHED) order.push_back(static_cast<int>(i));
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]->state != State::REACHED) order.push_back(static_cast<int>(i));
        return order;
    }
    int claimButtons() const {
        int n = 0;
        // The conditions bind tighter than the ?:, so each matching button adds 1. The enabled
        // flag is not looked at.
        for (const Button& b : driver->buttons())
            n += b.anim == popupScreen()->eventAni && b.row == 1 && b.frame == 7 ? 1 : 0;
        return n;
    }
};

TEST_F(ChallengePopup, AClaimableRowComesFirstAndAfterItsClaimGoesBackToItsPlaceClaimed) {
    hero()->set(15, 2000);  // the critical-rate challenge, third in the table
    // The state must be REACHED before open(), because the test expects row 2 to lead the list as
    // soon as the popup is up.
    challenges()->checkUpgradeStat(hero());
    ASSERT_EQ(challenges()->statQuests[2]->state, State::REACHED);
    open();
    EXPECT_EQ(player()->displayList.front(), 2);
    EXPECT_EQ(player()->displayList, statOrder());
    EXPECT_TRUE(shows("Keen eye"));
    EXPECT_TRUE(shows("Take 15.00% less normal damage"));
    capture("challenge_hero");

    const Button* claim = frameButton(1, 7);
    ASSERT_NE(claim, nullptr);
    ASSERT_TRUE(claim->enabled);
    // Other rows may be claimable too, so the count is kept and compared with itself after the
    // claim instead of with a fixed number.
    const int claimable = claimButtons();
    const long long before = jewels();
    testsupport::LogCapture log;
    driver->tapButton(*claim);
    driver->frame();
    EXPECT_EQ(challenges()->statQuests[2]->state, State::CLAIMED);
    EXPECT_TRUE(log.contains("reward ESQR"));
    EXPECT_EQ(jewels(), before + 20) << "the first pair of group 240101";
    // The index is the row and the value is its state: both happen to be 2 here, the third row and
    // the claimed state.
    EXPECT_EQ(testsupport::pendingSave("hero_stat")["STATE"][2].asInt(), 2);
    EXPECT_EQ(player()->displayList, statOrder()) << "back among the others in row order";
    // Once claimed, row 2 is in the second group of statOrder(), where at least row 0 stands
    // before it.
    EXPECT_NE(player()->displayList.front(), 2);
    closeRewards();
    driver->frames(5);
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupChallenge) << "the claim leaves the popup open";
    EXPECT_EQ(claimButtons(), claimable - 1);
    EXPECT_TRUE(shows("CLAIMED"));
    capture("challenge_hero_claimed");
    // A second payout of the same row is impossible: the claim checks the state.
    popupScreen()->doButtonGetStatQuestReward(challenges()->statQuests[2].get());
    EXPECT_EQ(jewels(), before + 20);
}

TEST_F(ChallengePopup, TheCreatureTabShowsUnownedUnitsWithoutALevelAndTheSkillTabClaims) {
    PlayerBattleInfo* army = player()->getPlayerBattleInfo();
    // Levels 7, 3 and 0 give two owned units and one unowned, so the creature tab has both kinds
    // of row to draw.
    unit(1001)->level = 7;
    unit(1002)->level = 3;
    unit(1003)->level = 0;
    SkillBattleInfo* skills = army->getSkillBattleInfo();
    ASSERT_NE(skills->findSkill(4001, false), nullptr);
    ASSERT_NE(skills->findSkill(4003, false), nullptr);
    skills->findSkill(4001, false)->level = 0;
    skills->findSkill(4003, false)->level = 2;
    // Run after the levels are set, so that the challenge states the popup reads match them.
    challenges()->checkUpgrade();
    open();
    const Button* creatures = frameButton(0, 6);
    ASSERT_NE(creatures, nullptr);
    driver->tapButton(*creatures);
    driver->frames(3);
    EXPECT_EQ(popupScreen()->state, 1);
    // Row 1 is the claimable one and moves ahead of 0 and 2, which keep their own order.
    EXPECT_EQ(player()->displayList, (std::vector<int>{1, 0, 2})) << "the empty challenge is claimable";
    EXPECT_TRUE(shows("Lv.7"));
    EXPECT_TRUE(shows("Lv.3"));
    EXPECT_FALSE(shows("Lv.0")) << "an unowned unit shows no level";
    capture("challenge_creatures");

    // Looked up again after the creature tab was drawn. A button found before a redraw is not used
    // after it.
    const Button* skillTab = frameButton(0, 8);
    ASSERT_NE(skillTab, nullptr);
    driver->tapButton(*skillTab);
    driver->frames(3);
    EXPECT_EQ(popupScreen()->state, 2);
    capture("challenge_skills");
    // This takes the first claim button found. Since skillQuests[1] is the one claimed below, its
    // row has to be the one that button belongs to.
    const Button* claim = frameButton(1, 7);
    ASSERT_NE(claim, nullptr);
    testsupport::LogCapture log;
    driver->tapButton(*claim);
    driver->frame();
    EXPECT_TRUE(log.contains("reward ESKQR"));
    EXPECT_EQ(challenges()->skillQuests[1]->state, State::CLAIMED);
    // Checks only that the states are part of the queued document, not which values they hold.
    EXPECT_TRUE(testsupport::pendingSave("skill_collect").isMember("STATE"));
}

TEST_F(ChallengePopup, ADragScrollsWithoutClosingAndATapOnARowOutsideItsClaimCloses) {
    open();
    const float x = RXGraphics::Instance()->centerX;
    const float y = RXGraphics::Instance()->centerY;
    // The finger moves 300 units up the screen, from below the centre to above it, which is far
    // enough to count as a drag.
    driver->drag(platform::Vec2(x, y + 200.0f), platform::Vec2(x, y - 100.0f), 8);
    driver->frames(5);
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupChallenge) << "a drag taps nothing";
    // On the first row's text, away from its reward and claim places.
    driver->tap(x, y - 300.0f);
    // A drawState of 0 means no popup is up. The close is waited for because it need not be
    // finished in the frame of the tap.
    ASSERT_TRUE(driver->runUntil([this] { return main()->drawState == 0; }, std::chrono::seconds(60)));
}

TEST_F(ChallengePopup, AGaugeWhoseGoalIsTheNoReductionBaseDrawsFull) {
    // More damage taken than none: the goal of 10000 (no reduction) is not reached.
    StatQuestInfo* guard = challenges()->statQuests[3].get();
    // The state is forced to OPEN first, so the check below decides from the stat alone and not
    // from what the fixture's hero had reached.
    guard->state = State::OPEN;
    hero()->set(47, 10500);
    challenges()->checkUpgradeStat(hero());
    ASSERT_EQ(guard->state, State::OPEN);
    open();
    // Checked again because opening the popup must not move the state either: a reached row would
    // not test the gauge of an open one.
    ASSERT_EQ(guard->state, State::OPEN);
    EXPECT_TRUE(shows("Steady guard"));
    // Both sides are reductions measured from 10000. The goal of 10000 gives 0.00%, and 10500,
    // which would be 5% below zero, is shown as 0.00% too. The goal side being zero is the edge
    // case here, since a gauge cannot simply divide by it.
    EXPECT_TRUE(shows("0.00% / 0.00%"));
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupChallenge);
    capture("challenge_guard_gauge");
}

}  // namespace
}  // namespace lobbytest
