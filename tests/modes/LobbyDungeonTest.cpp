// The dungeon tab as a player meets it: the whole application on the sample animations and
// the fixture tables, logged in, the tab opened from the bottom bar, its buttons tapped.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "FramePicture.h"
#include "battle/ArenaPlayerInfo.h"
#include "battle/GameManager.h"
#include "battle_ui/InGameUI.h"
#include "frame/FrameFixture.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "growth/GemManager.h"
#include "lobby/LobbyMain.h"
#include "modes/DungeonManager.h"
#include "modes/LobbyDungeon.h"
#include "modes/ModeActions.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"

namespace modestest {
namespace {

using D = DungeonInfo;

// Fixture shared by the tests below. Taps go through the driver to buttons found in the last drawn
// frame, and text is read from that frame too. A test that changes a level or a ticket count
// directly must therefore draw a frame before it looks for the result. Popups also need some
// advanced time before their buttons can be used.
class DungeonTab : public frametest::FrameTest {
protected:
    void SetUp() override {
        frametest::dropLeftoverApplication();
        copyFixtureTables();
        start();
        // Destroyed before the replacement is built. The assignment below alone would construct
        // the new table first and run the old one's destructor last, after the new strings were in
        // place.
        texts.reset();
        texts = std::make_unique<testsupport::ScopedStringTable>(std::map<int, std::string>{{kYes, "Yes"},
                                                                                            {kNo, "No"},
                                                                                            {kOk, "OK"},
                                                                                            {1255, "Fenrir"},
                                                                                            {1256, "Dia Mine"},
                                                                                            {1257, "Witch House"},
                                                                                            {1258, "Mana Stone"},
                                                                                            {1260, "Trial"},
                                                                                            {1261, "Thor"},
                                                                                            {1285, "Dungeon Reward"},
                                                                                            {1798, "Too many gems"},
                                                                                            {1509, "Gems "},
                                                                                            {1631, "Lv."}});
        enterLobby();
        state()->init();
        // Every dungeon is opened by hand, so no test depends on the player's progress to reach a
        // row.
        for (auto& d : dungeons()->dungeons) d->open = 1;
        NetDataManager::Instance()->reset();
        driver->frame();
    }
    // The application stops while the user data still exists; the instance goes afterwards, so the
    // next test builds its own.
    void TearDown() override {
        stop();
        UserDataManager::resetInstance();
    }

    static UserDataManager* state() { return UserDataManager::Instance(); }
    static DungeonManager* dungeons() { return state()->getDungeonManager(); }
    static D* dungeon(int kind) { return dungeons()->getDungeon(kind); }
    LobbyDungeon* tab() const { return lobby()->lobbyDungeon; }
    LobbyMain* main() const { return lobby()->lobbyMain; }
    // Takes a raw item id such as 300002 and casts it to the enum, so tests can compare balances
    // as plain numbers before and after an action.
    static long long asset(int id) { return state()->getItemInfo()->get(static_cast<ItemInfo::ETYPE>(id)).get(); }
    static GemManager* gems() { return state()->getPlayerBattleInfo()->getGemManager(); }

    // The bottom bar's dungeon button (third of six).
    void openTab() {
        // A sixth of the width is one button, so 2.5 of them is the middle of the third. On a
        // width of 720, w is 120 and the tap lands at x 300.
        const float w = g->width / LobbyMain::kBottomButtons;
        driver->tap(w * 2.5f, g->height - 70.0f * g->scale);
        driver->frame();
        // An ASSERT in a helper leaves the helper, not the test that called it; the failure is
        // recorded and the caller goes on.
        ASSERT_EQ(main()->state, LobbyMain::kTabDungeon);
    }
    // Finds the nth button that the last frame drew from the tab's sheet, or null. In the detail
    // row the tests use frame 2 for sweep, 3 for start, 4 for the ad, 6 and 7 for the level arrows
    // and 23 for close. In the Mana Stone row 3 starts and 4 closes.
    const testsupport::ScreenDriver::Button* button(int row, int frame, int nth = 0) const {
        return driver->findFrameButton(tab()->menuAni, row, frame, nth);
    }
    // Taps a sheet button of the last frame; false when there is none or it takes no input.
    bool tap(int row, int frame, int nth = 0) {
        const auto* b = button(row, frame, nth);
        // A button that is drawn but disabled counts as a failure here. Tests that care about the
        // difference between absent and grey call button() themselves.
        if (!b || !b->enabled) return false;
        driver->tapButton(*b);
        driver->frame();
        return true;
    }
    // Taps dungeon row kind's entry button (the rows are drawn in kind order).
    bool openDetail(int kind) {
        // Every row draws one entry button, frame 2 or (out of tickets, ad tickets left) 3.
        int index = 0;
        for (const auto& b : driver->buttons()) {
            // Both frames must be accepted: if a row showing frame 3 were skipped, the rows after
            // it would move up one place and a later kind would open the wrong dungeon.
            if (b.anim != tab()->menuAni || b.row != LobbyDungeon::kRowList || (b.frame != 2 && b.frame != 3)) continue;
            // The count goes up on each entry button passed. For kind 2 the first two are skipped
            // at index 0 and 1, and the third is tapped.
            if (index++ != kind) continue;
            driver->tapButton(b);
            // Half a second lets the popup finish opening, so the state can be checked. The
            // function returns straight after, so neither b nor the button list is used once new
            // frames are drawn.
            driver->advance(0.5f);
            return tab()->drawState == LobbyDungeon::kPopupDetail;
        }
        return false;
    }
    bool shows(const std::string& t) const { return hasText(t); }
    // Counts the texts of the last frame shaped like "23:59:59": eight characters with colons at
    // positions 2 and 5. Ticket counts such as "5/5" are too short to match.
    int countdowns() const {
        int n = 0;
        for (const std::string& t : driver->texts())
            if (t.size() == 8 && t[2] == ':' && t[5] == ':') ++n;
        return n;
    }
    void capture(const std::string& name) {
        ASSERT_TRUE(driver->writePicture(name));
    }
    std::string rewardTitle() const { return lobby()->buyRewards.canvas.text0; }
    // Adds up all entries with this id in the reward popup, so a reward split over several entries
    // still gives its total, and an id that is not there gives 0.
    long long rewardAmount(int id) const {
        long long n = 0;
        for (const auto& r : lobby()->buyRewards.rewards)
            if (r->itemId == id) n += r->amount.getInt64();
        return n;
    }
};

TEST_F(DungeonTab, FenrirAtFullRestartsItsTimerAndARowOutOfTicketsOffersItsAdTickets) {
    // Fenrir has all its tickets but a start time a day old. Opening the tab must move that time
    // to now, and the change must be queued for saving.
    dungeon(D::FENRIR)->ticketTime = app::FTAddDay(app::FTGetNow(), -1);
    openTab();
    // Compared in whole seconds, because the tab and the test read the clock at different moments.
    EXPECT_EQ(app::FT2ULL(dungeon(D::FENRIR)->ticketTime) / app::FT_SECOND,
              app::FT2ULL(app::FTGetNow()) / app::FT_SECOND);
    EXPECT_TRUE(NetDataManager::Instance()->pendingSaveData().count("dungeon"));
    driver->frame();
    EXPECT_TRUE(shows("5/5"));
    EXPECT_TRUE(shows("Fenrir"));
    EXPECT_EQ(countdowns(), 1) << "only the reset countdown: no row waits for a ticket";
    capture("dungeon-list");

    // With no tickets left the row changes three ways: its count reads 0/2, its button becomes the
    // ad button with its own 2/2, and a countdown to the next ticket appears.
    dungeon(D::DIA_MINE)->setTicketCount(0);
    driver->frame();
    EXPECT_TRUE(shows("0/2"));
    EXPECT_TRUE(shows("2/2")) << "the ad button";
    // The reset countdown plus the one for Dia Mine's next ticket.
    EXPECT_EQ(countdowns(), 2);
    ASSERT_NE(button(LobbyDungeon::kRowList, 3), nullptr);
    ASSERT_TRUE(openDetail(D::DIA_MINE));
    EXPECT_EQ(tab()->currentDungeon, dungeon(D::DIA_MINE));
    EXPECT_NE(button(LobbyDungeon::kRowDetail, 4), nullptr) << "the ad button of the detail";
    EXPECT_EQ(button(LobbyDungeon::kRowDetail, 2), nullptr) << "no sweep without tickets";
    capture("dungeon-detail-ad");
}

TEST_F(DungeonTab, TheLevelArrowsStayBetweenOneAndTheCurrentLevelAndSweepWaitsForACleardLevel) {
    // Set before the popup opens, since the selection starts at the dungeon's current level.
    dungeon(D::DIA_MINE)->set(D::LEVEL, 3);
    openTab();
    ASSERT_TRUE(openDetail(D::DIA_MINE));
    EXPECT_EQ(tab()->selectedLevel, 3);
    EXPECT_EQ(button(LobbyDungeon::kRowDetail, 7), nullptr) << "no next arrow at the current level";
    capture("dungeon-detail");
    ASSERT_TRUE(tap(LobbyDungeon::kRowDetail, 6));
    EXPECT_EQ(tab()->selectedLevel, 2);
    // The reward list follows the selected level. Dia Mine's first reward is ten times the level
    // plus one, so level 2 gives 21.
    EXPECT_EQ(dungeon(D::DIA_MINE)->rewards[0]->amount, 21);
    driver->frame();
    ASSERT_TRUE(tap(LobbyDungeon::kRowDetail, 7));
    EXPECT_EQ(tab()->selectedLevel, 3);
    driver->frame();
    EXPECT_EQ(button(LobbyDungeon::kRowDetail, 7), nullptr);
    // At the top the arrow keeps the top.
    dungeon(D::DIA_MINE)->set(D::LEVEL, 10);
    tab()->selectedLevel = 10;
    // The handler is called directly because at the current level no next arrow is drawn for a tap
    // to hit. It must leave the selection at 10 and not go to 11.
    tab()->doButtonNextLevelDungeon();
    EXPECT_EQ(tab()->selectedLevel, 10);

    ASSERT_TRUE(tap(LobbyDungeon::kRowDetail, 23));  // close
    // The popup needs time to close before the list, and with it the rows' entry buttons, can be
    // used again.
    driver->advance(0.5f);
    EXPECT_EQ(tab()->drawState, LobbyDungeon::kList);
    // At level 1 there is no cleared level below to sweep. The button is still drawn, but
    // disabled, unlike the case without tickets, where it is missing altogether.
    dungeon(D::WITCH_HOUSE)->set(D::LEVEL, 1);
    ASSERT_TRUE(openDetail(D::WITCH_HOUSE));
    const auto* sweep = button(LobbyDungeon::kRowDetail, 2);
    ASSERT_NE(sweep, nullptr);
    EXPECT_FALSE(sweep->enabled) << "grey at level 1 even with tickets";
}

TEST_F(DungeonTab, ASweepPaysTheLevelBelowTheCurrentOneOrTheTopOneAndKeepsTheSelection) {
    // The level set and the jewels its sweep must pay. Level 5 pays level 4, so 4 * 10 + 1 = 41.
    // Level 10 is the top and pays itself, so 10 * 10 + 1 = 101.
    struct Case {
        int level;
        long long jewels;
    } cases[] = {{5, 41}, {10, 101}};
    openTab();
    for (const Case& c : cases) {
        dungeon(D::DIA_MINE)->set(D::LEVEL, c.level);
        // Refilled in each round so that one sweep leaves exactly one ticket.
        dungeon(D::DIA_MINE)->setTicketCount(2);
        ASSERT_TRUE(openDetail(D::DIA_MINE));
        const long long before = asset(300002);
        ASSERT_TRUE(tap(LobbyDungeon::kRowDetail, 2));
        // The balance has already grown while the reward popup is still showing; it does not wait
        // for the popup to finish.
        EXPECT_EQ(asset(300002), before + c.jewels) << c.level;
        EXPECT_EQ(rewardAmount(300002), c.jewels);
        EXPECT_EQ(rewardTitle(), "Dungeon Reward");
        EXPECT_EQ(dungeon(D::DIA_MINE)->getTicketCount(), 1);
        EXPECT_EQ(tab()->selectedLevel, c.level);
        // The paid level's amounts must not stay in the list. After the level 5 sweep pays 41, the
        // list reads 51 again.
        EXPECT_EQ(dungeon(D::DIA_MINE)->rewards[0]->amount, c.level * 10 + 1)
            << "the list is the selected level's again";
        // The next round has to find the list free, so the reward popup is run to its end, with a
        // limit of twenty seconds, and then the detail is closed.
        ASSERT_TRUE(driver->runUntil([this] { return !lobby()->buyRewards.pending; }, std::chrono::seconds(20)));
        tab()->doButtonHidePopup();
        driver->advance(0.5f);
    }
}

TEST_F(DungeonTab, AThorSweepRollsThePaidLevelsRowAndTheGemLimitGuardsTheStart) {
    // The sweep pays the level below, so level 4 must give level 3's four gems. The two levels
    // differ in gem count, which shows which row was used.
    dungeon(D::THOR)->set(D::LEVEL, 4);
    openTab();
    // A fixed roll takes the chance out of the gem grades, so the check on the grade below has one
    // right answer.
    tab()->thorRoll = [] { return 0; };
    tab()->doButtonShowDetailDungeonInfo(D::THOR);
    driver->advance(0.5f);
    capture("dungeon-thor");
    const std::size_t before = gems()->gems.size();
    ASSERT_TRUE(tap(LobbyDungeon::kRowDetail, 2));
    EXPECT_EQ(gems()->gems.size(), before + 4) << "level 3's four gems, not the selected level 4's five";
    ASSERT_EQ(lobby()->buyRewards.rewards.size(), 4u);
    // Integer division drops the last two digits: an id such as 800215 gives 8002.
    for (const auto& r : lobby()->buyRewards.rewards) EXPECT_EQ(r->itemId.getInt() / 100, 8002) << "grade 2";
    ASSERT_TRUE(driver->runUntil([this] { return !lobby()->buyRewards.pending; }, std::chrono::seconds(20)));

    while (gems()->gems.size() < 101) gems()->makeGem(2);
    driver->frame();
    // With 101 gems the start is refused: the warning opens and the battle mode stays 0.
    ASSERT_TRUE(tap(LobbyDungeon::kRowDetail, 3));
    driver->frames(2);
    EXPECT_TRUE(popup()->isOpen);
    EXPECT_EQ(popup()->message, "Too many gems");
    EXPECT_EQ(GameManager::Instance()->stageInfo.battleMode, 0);
    // Cleared so that the isOpen check after the second start speaks for that start alone.
    popup()->reset();
    // Exactly 100 gems is still allowed, so removing one from 101 tests the edge of the limit.
    gems()->gems.pop_back();  // 100
    driver->frame();
    ASSERT_TRUE(tap(LobbyDungeon::kRowDetail, 3));
    EXPECT_EQ(GameManager::Instance()->stageInfo.battleMode, 18);
    EXPECT_FALSE(popup()->isOpen);
    EXPECT_TRUE(main()->damageMeterShown) << "the start shows the damage meter";
    EXPECT_EQ(tab()->damageMeterShown, 0);
}

TEST_F(DungeonTab, AWatchedAdAddsOneTicketAndSpendsAnAdTicket) {
    state()->getItemInfo()->set(ItemInfo::AD_PASS_1, 1);  // the ad-removal pass: no ad to watch
    openTab();                                            // the day's first reset check has run
    // Emptied after the tab has opened, so the reset check that opening runs cannot alter the
    // count this test starts from.
    dungeon(D::WITCH_HOUSE)->setTicketCount(0);
    driver->frame();
    ASSERT_TRUE(openDetail(D::WITCH_HOUSE));
    ASSERT_TRUE(tap(LobbyDungeon::kRowDetail, 4));
    EXPECT_EQ(dungeon(D::WITCH_HOUSE)->getTicketCount(), 1);
    EXPECT_EQ(dungeon(D::WITCH_HOUSE)->adTicketsLeft, 1);
    const Json::Value saved = NetDataManager::Instance()->pendingSaveData().at("dungeon");
    // Reading a missing member of a const Json::Value gives null, and null's asInt is 0. An absent
    // entry therefore fails this check and adds nothing to the saved data.
    EXPECT_EQ(saved["DUNGEON"]["2"][2].asInt(), 1);
    driver->frame();
    EXPECT_NE(button(LobbyDungeon::kRowDetail, 3), nullptr) << "the start button is back";
}

TEST_F(DungeonTab, KeptFightRewardsArePaidAtOnceAndShownOnePopupAFrame) {
    openTab();
    const long long jewels = asset(300002), gold = asset(300001);
    // Two won fights, as the victory screens settle them: spend, keep, save.
    for (int kind : {D::DIA_MINE, D::WITCH_HOUSE}) {
        // Works out the level 1 rewards before the fight is settled. For Dia Mine that is 1 * 10 +
        // 1 = 11 jewels; Witch House adds 12.
        dungeon(kind)->calBaseStat(1);
        ASSERT_TRUE(winDungeonFight(*dungeons(), *dungeon(kind), 1, rollThorGem, nullptr).applied);
    }
    EXPECT_EQ(asset(300002), jewels + 11 + 12) << "granted with the spent tickets";
    EXPECT_EQ(dungeon(D::DIA_MINE)->getTicketCount(), 1);
    EXPECT_TRUE(NetDataManager::Instance()->pendingSaveData().count("dungeon"));

    // One kept reward is shown per frame, so after this one Dia Mine's flag is cleared while Witch
    // House's is still set.
    driver->frame();  // the list pays the first
    EXPECT_EQ(dungeon(D::DIA_MINE)->rewardPending, 0);
    EXPECT_EQ(dungeon(D::WITCH_HOUSE)->rewardPending, 1);
    EXPECT_EQ(rewardAmount(300002), 11);
    EXPECT_EQ(rewardTitle(), "Dungeon Reward");
    driver->frame();
    EXPECT_EQ(dungeon(D::WITCH_HOUSE)->rewardPending, 0);
    EXPECT_EQ(rewardAmount(300002), 12);
    // A few more frames give a second payment the chance to happen; the jewels must stay at 11 +
    // 12 = 23 above the start.
    driver->frames(3);
    EXPECT_EQ(asset(300002), jewels + 23) << "shown, not paid again";
    EXPECT_EQ(asset(300001), gold + 2000);

    // A lost Fenrir fight pays and spends too, and adds no level.
    dungeon(D::FENRIR)->calBaseStat(0);
    // The two empty callbacks do nothing; the check is on what the loss itself settles. It pays
    // 50000 gold, takes the tickets from 5 to 4 and leaves the level at 1.
    ASSERT_TRUE(loseDungeonFight(*dungeons(), *dungeon(D::FENRIR), 0, rollThorGem, [] {}, [] {}).applied);
    EXPECT_EQ(asset(300001), gold + 2000 + 50000);
    EXPECT_EQ(dungeon(D::FENRIR)->getTicketCount(), 4);
    EXPECT_EQ(dungeon(D::FENRIR)->getDungeonLevel(), 1);
}

TEST_F(DungeonTab, AFenrirMilestonePaysOnce) {
    openTab();
    DungeonManager::FENRIR_REWARD_INFO* first = dungeons()->fenrirRewards[0].get();
    const long long jewels = asset(300002);
    tab()->doRewardFenrirDamage(first);
    // The second call must change nothing: the first sets taken, and the jewels grow by 300 once,
    // not 600.
    tab()->doRewardFenrirDamage(first);
    EXPECT_EQ(asset(300002), jewels + 300);
    EXPECT_EQ(first->taken, 1);
    // The preview only shows the rewards.
    tab()->doShowFenrirDamageRewardPopup(dungeons()->fenrirRewards[1].get());
    // Here popupArg means that the preview is open and is not the milestone's index. The first
    // milestone also gives 1, and closing sets it back to 0.
    EXPECT_EQ(tab()->popupArg, 1);
    tab()->doCloseFenrirDamageRewardPopup();
    EXPECT_EQ(tab()->shownMilestone, nullptr);
}

TEST_F(DungeonTab, AMilestonePreviewCentresItsRewardsWhateverSlotsTheyHold) {
    openTab();
    tab()->doShowDetailDungeonInfoOk(D::FENRIR);
    driver->advance(0.5f);
    ASSERT_EQ(tab()->drawState, LobbyDungeon::kPopupDetail);
    // The centre x of each amount label of the last frame.
    auto amountsAt = [this](const std::vector<std::string>& amounts) {
        std::vector<float> xs;
        // Walks the amounts outside and the draw list inside, so the positions come back in the
        // order asked for, whatever the drawing order. A label drawn twice gives two entries,
        // which the size check in the loop below catches.
        for (const std::string& a : amounts)
            for (const platform::DrawCommand& c : driver->drawList())
                if (c.kind == platform::DrawCommand::Kind::Label && c.text == a)
                    xs.push_back(c.screenRect.origin.x + c.screenRect.size.width / 2.0f);
        return xs;
    };
    // The second milestone holds its one reward in slot 1, the third two in slots 0 and 1.
    struct Case {
        int milestone;
        std::vector<std::string> amounts;
    };
    // The milestone numbers are indexes from zero, so 1 is the second milestone and 2 the third.
    const std::vector<Case> cases{{1, {"x100,000"}}, {2, {"x1,000", "x50"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.milestone);
        tab()->doShowFenrirDamageRewardPopup(dungeons()->fenrirRewards[static_cast<std::size_t>(c.milestone)].get());
        driver->frame();
        const std::vector<float> xs = amountsAt(c.amounts);
        // Must stop the test on a mismatch: with no labels found, the average below would divide
        // by zero.
        ASSERT_EQ(xs.size(), c.amounts.size());
        float sum = 0.0f;
        for (float x : xs) sum += x;
        // The average of the label centres must lie on the screen's centre, within two units. This
        // holds for one reward as well as for two, so a lone reward in slot 1 may not sit off to
        // the side.
        EXPECT_NEAR(sum / static_cast<float>(xs.size()), g->centerX, 2.0f);
        if (xs.size() == 2) {
            EXPECT_GT(xs[1] - xs[0], 100.0f * g->scale) << "the two stand an icon apart, in order";
        }
        // Closed and redrawn so the next round does not read labels from the previous preview.
        tab()->doCloseFenrirDamageRewardPopup();
        driver->frame();
    }
}

TEST_F(DungeonTab, AMilestoneTheWorldHasNotReachedIsGreyAndStillOpensItsPreview) {
    openTab();
    // Set before the detail opens, so even the first milestone is out of reach when the markers
    // are drawn.
    dungeons()->worldBossTotalDamage = 0;
    tab()->doShowDetailDungeonInfoOk(D::FENRIR);
    driver->advance(0.5f);
    ASSERT_EQ(tab()->drawState, LobbyDungeon::kPopupDetail);
    const auto* marker = button(LobbyDungeon::kRowDetail, 25);
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->enabled) << "a milestone below the world's damage still takes a tap";
    // Each marker is a named chest, not a bare square: a label lies inside its rectangle.
    for (int frame = 25; frame <= 27; ++frame) {
        const auto* m = button(LobbyDungeon::kRowDetail, frame);
        ASSERT_NE(m, nullptr) << frame;
        // A label belongs to the marker when its centre lies strictly inside the marker's
        // rectangle; its edges may stick out. Empty labels do not count.
        const bool named = std::any_of(driver->drawList().begin(), driver->drawList().end(), [m](const auto& c) {
            const platform::Vec2 at(c.screenRect.origin.x + c.screenRect.size.width / 2.0f,
                                    c.screenRect.origin.y + c.screenRect.size.height / 2.0f);
            const platform::Rect& r = m->rect;
            return c.kind == platform::DrawCommand::Kind::Label && !c.text.empty() && r.getMinX() < at.x &&
                   at.x < r.getMaxX() && r.getMinY() < at.y && at.y < r.getMaxY();
        });
        EXPECT_TRUE(named) << "milestone " << frame - 25 << " shows no name";
    }
    // A tap on a marker out of reach opens the preview for that same milestone, and frame 30
    // closes it again.
    EXPECT_TRUE(tap(LobbyDungeon::kRowDetail, 25));
    EXPECT_EQ(tab()->popupArg, 1);
    EXPECT_EQ(tab()->shownMilestone, dungeons()->fenrirRewards[0].get());
    EXPECT_TRUE(tap(LobbyDungeon::kRowDetail, 30));
    EXPECT_EQ(tab()->popupArg, 0);
}

TEST_F(DungeonTab, TheManaStoneFieldsTwoDistinctRivalsFromMoreThanTwoCandidates) {
    openTab();
    // A reference to the manager's own list, so the entries added here and the one removed later
    // are what the tab draws its rivals from.
    auto& candidates = state()->getPlayerBattleInfo()->manaStoneOpponents;
    for (int i = 0; i < 3; ++i) {
        auto p = std::make_shared<ArenaPlayerInfo>();
        p->nickname = "rival" + std::to_string(i);
        p->accountId = 100 + i;
        p->level = 10 + i;
        candidates.push_back(p);
    }
    // Thirty rounds make a repeated rival show up. Two independent even picks from three would
    // match one time in three, and would get through all thirty rounds about five times in a
    // million.
    for (int n = 0; n < 30; ++n) {
        tab()->doSetManaStoneTeam();
        const auto& rivals = dungeon(D::MANA_STONE)->rivals;
        ASSERT_EQ(rivals.size(), 2u);
        EXPECT_NE(rivals[0], rivals[1]);
    }
    tab()->doSetManaStoneCharAniName();
    EXPECT_EQ(tab()->heroAniKeys[0], "hero1") << "no vehicle";

    candidates.pop_back();  // two: no rivals, the empty panel
    tab()->currentDungeon = dungeon(D::MANA_STONE);
    tab()->doSetManaStoneTeam();
    EXPECT_TRUE(dungeon(D::MANA_STONE)->rivals.empty());
    tab()->doShowDetailDungeonInfoOk(D::MANA_STONE);
    driver->advance(0.5f);
    // For this dungeon the detail's start button leads to the second view, where the rivals are
    // shown, and not straight into a fight.
    ASSERT_TRUE(tap(LobbyDungeon::kRowDetail, 3));
    driver->advance(0.5f);
    EXPECT_EQ(tab()->drawState, LobbyDungeon::kSecondView);
    EXPECT_TRUE(shows("NO RIVALS"));
    EXPECT_NE(button(LobbyDungeon::kRowManaStone, 3), nullptr) << "the start button still works";
    capture("dungeon-mana-stone");
    ASSERT_TRUE(tap(LobbyDungeon::kRowManaStone, 4));
    driver->advance(0.6f);
    EXPECT_EQ(tab()->drawState, LobbyDungeon::kPopupDetail) << "closing the view brings the detail back";
}

TEST_F(DungeonTab, TheTrialViewIsRebuiltForTheSelectedLevel) {
    D* trial = dungeon(D::TRIAL);
    openTab();  // the day's first reset moved the rotation on
    trial->addDungeonLevel(2);
    tab()->doButtonShowDetailDungeonInfo(D::TRIAL);
    driver->advance(0.5f);
    ASSERT_TRUE(tap(LobbyDungeon::kRowDetail, 3));
    driver->advance(0.5f);
    ASSERT_TRUE(trial->trialEnemy);
    // The enemy's level depends on the selected level: 9 here, and 6 after one step down with the
    // arrow.
    EXPECT_EQ(trial->trialEnemy->level, 9);
    const std::string name = trial->trialEnemy->getHeroInfo()->name;
    EXPECT_FALSE(name.empty());
    EXPECT_TRUE(shows(name));
    capture("dungeon-trial");
    // The Trial view is closed with the same row and frame as the Mana Stone view.
    ASSERT_TRUE(tap(LobbyDungeon::kRowManaStone, 4));
    driver->advance(0.6f);
    ASSERT_TRUE(tap(LobbyDungeon::kRowDetail, 6));
    driver->frame();
    ASSERT_TRUE(tap(LobbyDungeon::kRowDetail, 3));
    driver->advance(0.5f);
    // The view must build its enemy again on each opening. One kept from the first visit would
    // still be level 9.
    EXPECT_EQ(trial->trialEnemy->level, 6);
}

TEST_F(DungeonTab, AContentGuideForADungeonLeadsTheHandOntoThatDungeonsEntryButton) {
    for (const int kind : {0, 2}) {
        // Guide numbers for dungeons start at 12, so kind 0 is guide 12 and kind 2 is guide 14.
        lobby()->setContensOpenGuide(12 + kind);
        // True in the first round, which starts on the main tab. There the hand must first point
        // at the bottom bar's button; in the second round the dungeon tab is already open.
        if (main()->state != LobbyMain::kTabDungeon) {
            driver->frame();
            const platform::Vec2 bar = LobbyMain::guideBarPoint(LobbyMain::kBarDungeon);
            EXPECT_NEAR(main()->guideHandTarget.x, bar.x, 0.5f) << "on the main tab: the dungeon button";
            openTab();
        }
        // Long enough for the list to settle and the hand to glide after it.
        driver->advance(2.0f);
        const testsupport::ScreenDriver::Button* entry = nullptr;
        int index = 0;
        for (const auto& b : driver->buttons()) {
            if (b.anim != tab()->menuAni || b.row != LobbyDungeon::kRowList || (b.frame != 2 && b.frame != 3)) continue;
            // Counts entry buttons as openDetail does, but keeps the match without tapping it,
            // because the guide must still be running when the hand is checked.
            if (index++ == kind) entry = &b;
        }
        ASSERT_NE(entry, nullptr) << kind;
        const platform::Vec2 target = main()->guideHandTarget;
        const platform::Rect& r = entry->rect;
        EXPECT_TRUE(target.x >= r.getMinX() && target.x <= r.getMaxX() && target.y >= r.getMinY() &&
                    target.y <= r.getMaxY())
            << kind << ": " << target.x << ", " << target.y;
        // The target is where the hand should go and the position is where it is now. Both are
        // checked, so a hand that is still on its way fails.
        EXPECT_NEAR(main()->guideHandPos.x, target.x, 2.0f) << "the hand is there";
        EXPECT_NEAR(main()->guideHandPos.y, target.y, 2.0f);
        capture("dungeon-guide-" + std::to_string(kind));
        // Ends this guide before the next round sets its own.
        lobby()->guideActive = 0;
    }
}

}  // namespace
}  // namespace modestest
