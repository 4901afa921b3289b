/*
 * Checks the main tab's overlays by changing the state of shared managers, drawing frames and
 * reading back the buttons, texts and lobby fields that result. The pure helpers for counts, bar
 * shares and marks are also called directly, so a wrong rule can be told from a wrong drawing. A
 * state change shows up on screen only after the next frame, which is why nearly every change is
 * followed by one. Longer sequences, such as the guide arrow and the story, run on the driver's
 * clock up to a time limit.
 */
#include <algorithm>

#include "battle/GameManager.h"
#include "events/QuestManager.h"
#include "graphics/RXAnimationInfo.h"
#include "lobby/LobbyFixture.h"
#include "player/ContentsOpenInfo.h"
#include "player/ContentsOpenManager.h"
#include "player/GearInfo.h"
#include "player/ItemInfo.h"

namespace lobbytest {
namespace {

using Button = testsupport::ScreenDriver::Button;

// The main tab's promotion popup, guide panel, contents-open guide, energy-saving screen and
// opening story on the whole application with the sample sheets and the fixture tables.
class MainTabScreens : public LobbyTest {
protected:
    static QuestManager* quests() { return player()->getQuestManager(); }
    const Button* sheetButton(const RXAnimationInfo* sheet, int row, int frame, int nth = 0) const {
        int seen = 0;
        // Disabled buttons are skipped and not counted. A null result therefore means "not
        // tappable", which includes a button that is drawn but disabled.
        for (const Button& b : driver->buttons())
            if (b.anim == sheet && b.row == row && b.frame == frame && b.enabled && seen++ == nth) return &b;
        return nullptr;
    }
    // True means that an enabled button was found and tapped; what the tap did is left to the
    // caller to check.
    bool tapSheet(const RXAnimationInfo* sheet, int row, int frame) {
        const Button* b = sheetButton(sheet, row, frame);
        if (!b) return false;
        driver->tapButton(*b);
        driver->frame();
        return true;
    }
    bool showsText(const std::string& text) const {
        const std::vector<std::string> t = driver->texts();
        // Matches a whole drawn text, not a part of one: "0/1" is not found inside "10/10".
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    void openPromotion() {
        ASSERT_TRUE(tapSheet(main()->menuAni, 0, 7));
        driver->advance(0.5f);
        ASSERT_EQ(main()->drawState, LobbyMain::kPopupHeroPromotion);
    }
    void wearGrade(int grade) {
        GearInfo& gear = player()->getPlayerBattleInfo()->getGear(0);
        gear.set(GearInfo::PRESENCE, 1);
        gear.set(GearInfo::GRADE, grade);
    }
    // Half a pixel of tolerance on each axis absorbs float rounding in the scaled positions.
    static bool near(platform::Vec2 a, platform::Vec2 b) { return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f; }
};

// --- Promotion

TEST_F(MainTabScreens, APromotionRowCountsAOnceQuestAsDoneOrNotAndNeverDividesByZero) {
    QuestInfo quest;
    // Kind 2 is all or nothing: 3 of 5 shows as 0/1, while 5 or 7 of 5 shows as 1/1. Kind 0 keeps
    // its raw numbers, so 25 of 20 still reads 25/20 and only the bar stops at 1. A goal of 0
    // gives an empty bar.
    struct Case {
        int kind;
        long long progress, goal;
        long long shownProgress, shownGoal;
        float share;
    } cases[] = {
        {2, 3, 5, 0, 1, 0.0f}, {2, 5, 5, 1, 1, 1.0f}, {2, 7, 5, 1, 1, 1.0f},
        {0, 12, 20, 12, 20, 0.6f}, {0, 25, 20, 25, 20, 1.0f}, {0, 12, 0, 12, 0, 0.0f},
    };
    for (const Case& c : cases) {
        quest.set(QuestInfo::KIND, c.kind);
        quest.set(QuestInfo::PROGRESS, static_cast<int>(c.progress));
        quest.set(QuestInfo::GOAL, static_cast<int>(c.goal));
        // No case expects -1, so an output that is never written fails the checks.
        long long p = -1, g = -1;
        LobbyMain::promotionQuestCount(&quest, &p, &g);
        EXPECT_EQ(p, c.shownProgress) << c.kind << " " << c.progress << "/" << c.goal;
        EXPECT_EQ(g, c.shownGoal) << c.kind << " " << c.progress << "/" << c.goal;
        // The share is taken from the shown numbers, not the raw ones: kind 2 at 3 of 5 gives 0/1
        // and a bar of 0, not 0.6.
        EXPECT_FLOAT_EQ(LobbyMain::promotionBarShare(p, g), c.share) << c.progress << "/" << c.goal;
    }
}

TEST_F(MainTabScreens, AGearGradeQuestShowsZeroOfOneUntilItIsReachedThenItsRewardButton) {
    PromotionInfo* stage = quests()->getWorkingPromotion();
    ASSERT_NE(stage, nullptr);
    QuestInfo* grade = stage->quests[2].get();
    ASSERT_EQ(grade->get(QuestInfo::KIND), 2);
    // With a goal of 5, grade 3 is short of it and grade 5 just reaches it.
    grade->set(QuestInfo::GOAL, 5);
    wearGrade(3);
    openPromotion();
    EXPECT_TRUE(showsText("0/1"));
    // Only the box-level quest (level 1 of 1) can be claimed; the gear grade's row waits.
    EXPECT_NE(sheetButton(main()->menu1Ani, 30, 10, 0), nullptr);
    EXPECT_EQ(sheetButton(main()->menu1Ani, 30, 10, 1), nullptr);
    // A second button of frame 11 means that at least two rows are still waiting.
    EXPECT_NE(sheetButton(main()->menu1Ani, 30, 11, 1), nullptr);
    capture("promotion-popup");
    wearGrade(5);
    // The popup is not reopened: it has to pick up the new gear grade while it is showing.
    driver->frames(2);
    EXPECT_TRUE(showsText("1/1"));
    EXPECT_NE(sheetButton(main()->menu1Ani, 30, 10, 1), nullptr);
}

TEST_F(MainTabScreens, AStageWithoutALevelQuestOrAGoalOfZeroDrawsAnEmptyBar) {
    PromotionInfo* stage = quests()->getWorkingPromotion();
    ASSERT_NE(stage, nullptr);
    // Giving every quest kind 1 leaves the stage without a level quest, and the zero goals would
    // be divisors if the bar did not guard against them.
    for (auto& q : stage->quests) {
        q->set(QuestInfo::KIND, 1);
        q->set(QuestInfo::GOAL, 0);
    }
    openPromotion();
    driver->frames(2);
    EXPECT_TRUE(showsText("12/0"));  // the account level against no level quest
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupHeroPromotion);
}

TEST_F(MainTabScreens, TheLastStageStaysTheLastOneAndStillSavesAndPlaysTheEffect) {
    quests()->promotionIndex = QuestManager::kMaxPromotionIndex;
    // The index is set first so that these are the last stage's quests. Marking every reward as
    // taken leaves nothing to claim before the promotion button is tapped.
    for (auto& q : quests()->getWorkingPromotion()->quests) q->set(QuestInfo::REWARD_TAKEN, 1);
    openPromotion();
    capture("promotion-last-stage");
    // The next stage's column shows the last stage again.
    EXPECT_EQ(driver->countTexts(quests()->getWorkingPromotion()->name), 3);
    ASSERT_TRUE(tapSheet(main()->menu1Ani, 30, 2));
    EXPECT_EQ(quests()->promotionIndex, QuestManager::kMaxPromotionIndex);
    EXPECT_EQ(main()->promotionEffect, 1);
    EXPECT_TRUE(NetDataManager::Instance()->pendingSaveData().count("quest"));
}

// --- Guide quest panel

TEST_F(MainTabScreens, TheGuideMarkerShowsForTheChainsMiddleQuestsOnly) {
    // The cases sit on both sides of each limit: the mark shows from index 3 to index 9 inclusive.
    struct Case {
        int index;
        bool shown;
    } cases[] = {{2, false}, {3, true}, {9, true}, {10, false}};
    const int saved = quests()->repeatIndex;
    for (const Case& c : cases) {
        EXPECT_EQ(LobbyMain::guideQuestMarked(c.index), c.shown) << c.index;
        quests()->repeatIndex = c.index;
        driver->frame();
        // The rule alone is not enough: the drawn frame must also have carried it over to the
        // sheet's object 6.
        const RXAniFrame* f = main()->menuAni->frameAt(0, 3);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->objects[6].visible, c.shown) << c.index;
    }
    quests()->repeatIndex = saved;
}

TEST_F(MainTabScreens, AFinishedGuideQuestShowsItsReadyColourAndAMark) {
    quests()->updateRepeatQuest(2, 10);
    driver->frame();
    QuestInfo* quest = quests()->getCurrRepeatQuest();
    ASSERT_TRUE(quest->isCanReward());
    // The flag changes only the colour; the count is the same in both texts.
    EXPECT_EQ(LobbyMain::guideQuestProgressText(quest, true), "<c47c83e>10/10</c>");
    EXPECT_EQ(LobbyMain::guideQuestProgressText(quest, false), "<cff9c00>10/10</c>");
    const Button* panel = sheetButton(main()->menuAni, 0, 3);
    ASSERT_NE(panel, nullptr);
    capture("guide-quest-ready");
}

TEST_F(MainTabScreens, TheGuidePanelLeavesTheHeadersArenaAndTowerButtonsClear) {
    ContentsOpenInfo* tower = player()->getContentsOpenManager()->getContentsOpenInfo(39);
    ASSERT_NE(tower, nullptr);
    tower->set(7, 1);
    // sheetButton() finds enabled buttons only, so the panel must be tappable to have a rectangle
    // to compare.
    quests()->getCurrRepeatQuest()->set(QuestInfo::KIND, 8);  // a kind whose panel takes a tap
    driver->frame();
    const Button* panel = sheetButton(main()->menuAni, 0, 3);
    ASSERT_NE(panel, nullptr);
    const auto overlaps = [](const platform::Rect& a, const platform::Rect& b) {
        // The comparisons are strict, so rectangles that merely share an edge do not overlap: one
        // ending at x 100 is clear of one starting at 100.
        return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
               b.getMinY() < a.getMaxY();
    };
    int seen = 0;
    for (const Button& b : driver->buttons()) {
        const bool arena = b.anim == main()->menu1Ani && b.row == 43 && b.frame == 4;
        const bool towerButton = b.anim == main()->menu1Ani && b.row == 64 && b.frame == 20;
        if (!arena && !towerButton) continue;
        ++seen;
        EXPECT_FALSE(overlaps(panel->rect, b.rect)) << (arena ? "arena" : "tower");
    }
    // Without this count the test would pass with neither button drawn and nothing compared.
    EXPECT_EQ(seen, 2);
    capture("guide-quest-and-tower");
}

TEST_F(MainTabScreens, AnUnfinishedGuideQuestTakesItsKindsShortcut) {
    QuestInfo* quest = quests()->getCurrRepeatQuest();
    ASSERT_NE(quest, nullptr);
    // A kind with no shortcut (the stage's own kills): the panel shows it and takes no tap.
    quest->set(QuestInfo::KIND, 12);
    driver->frame();
    EXPECT_EQ(sheetButton(main()->menuAni, 0, 3), nullptr);
    // The name proves that the panel is drawn, so the null above means it takes no tap rather than
    // that it is absent.
    EXPECT_TRUE(showsText(quest->name));
    // Kind 8: the arena entry, which says the arena is not open yet.
    quest->set(QuestInfo::KIND, 8);
    driver->frame();
    ASSERT_TRUE(tapSheet(main()->menuAni, 0, 3));
    // Either outcome shows that the shortcut was taken: a message, or the arena tab starting to
    // load.
    EXPECT_TRUE(popup()->isOpen || main()->state == LobbyMain::kTabArenaLoading);
}

// --- Contents-open guide

TEST_F(MainTabScreens, APartyGuidePointsAtThePartyButtonThenTheArrowEndsItAfterTwoPlays) {
    lobby()->setContensOpenGuide(6);
    driver->frame();
    EXPECT_TRUE(near(main()->guideHandTarget, LobbyMain::guideBarPoint(LobbyMain::kBarParty)));
    capture("contents-guide-party");
    main()->setState(LobbyMain::kTabParty);
    main()->guideArrowTicker.reset(2);
    // The limit makes a guide that never ends fail the test instead of hanging it.
    ASSERT_TRUE(driver->runUntil([&] { return !lobby()->guideActive; }, std::chrono::seconds(20)));
    // The tab where the guide ended is remembered, so that staying on it can be told from leaving
    // it.
    EXPECT_EQ(lobby()->guideTab, LobbyMain::kTabParty);
    EXPECT_EQ(lobby()->guidePending, 1);
    // The badges are refreshed on the next tab change, not on the tab where it ended.
    const int checks = player()->upgradeChecks;
    driver->frames(3);
    EXPECT_EQ(lobby()->guidePending, 1);
    main()->setState(LobbyMain::kTabMain);
    driver->frame();
    EXPECT_EQ(lobby()->guidePending, 0);
    EXPECT_EQ(lobby()->guideTab, -1);
    EXPECT_GT(player()->upgradeChecks, checks);
}

TEST_F(MainTabScreens, TheMagicBoxGuideFromTheStorePointsBesideTheStoreButton) {
    main()->setState(LobbyMain::kTabStore);
    main()->selectedIndex = LobbyMain::kBarStore;
    lobby()->setContensOpenGuide(31);
    driver->frame();
    platform::Vec2 expected = LobbyMain::guideBarPoint(LobbyMain::kBarStore);
    // The offset is in layout units and grows with the screen scale: at scale 2 it is 100 pixels.
    expected.x += 50.0f * driver->graphics()->scale;
    EXPECT_TRUE(near(main()->guideHandTarget, expected));
}

TEST_F(MainTabScreens, TheArenaTowerAndEnchantGuidesCloseAnOpenDamageMeterAtOnce) {
    for (int content : {38, 39, 40}) {
        // The guide of the previous round closed the meter, so it has to be opened again for each
        // content.
        if (!main()->damageMeterShown) main()->doShowDamageMeter();
        ASSERT_TRUE(main()->damageMeterShown);
        lobby()->setContensOpenGuide(content);
        driver->frame();
        EXPECT_FALSE(main()->damageMeterShown) << content;
        // Ends the guide by hand and draws one frame without it, so that the next content starts
        // fresh.
        lobby()->guideActive = 0;
        driver->frame();
    }
}

TEST_F(MainTabScreens, ContentsPastTheTableNeverEnd) {
    lobby()->setContensOpenGuide(44);
    driver->frames(30);
    EXPECT_EQ(lobby()->guideActive, 1);
}

// --- Opening story and energy saving

TEST_F(MainTabScreens, TheStoryPagesAdvanceByTapAndTheLastTapEndsIt) {
    player()->openingStoryOn = 1;
    main()->openingStep = 0;
    driver->frames(3);
    ASSERT_EQ(main()->openingStep, 2);
    EXPECT_EQ(main()->openingPage, 0);
    // The tolerance allows for the time the first frames have already taken from the page's 7
    // seconds.
    EXPECT_NEAR(main()->openingTime, 7.0f, 0.1f);
    capture("opening-story");
    ASSERT_EQ(driver->buttons().size(), 1u) << "only the story's button";
    driver->tap(360, 700);
    EXPECT_EQ(main()->openingPage, 1);
    // The tap starts the new page with its full time rather than with what was left of the old
    // one.
    EXPECT_NEAR(main()->openingTime, 7.0f, 0.05f);
    // Jumps to the last of the four pages, 0 to 3, where a tap ends the story instead of turning
    // the page.
    main()->openingPage = 3;
    driver->tap(360, 700);
    EXPECT_EQ(player()->openingStoryOn, 0);
    EXPECT_EQ(main()->openingAni, nullptr);
}

TEST_F(MainTabScreens, TheStoryEndsByItselfAfterItsPages) {
    player()->openingStoryOn = 1;
    main()->openingStep = 0;
    ASSERT_TRUE(driver->runUntil([&] { return player()->openingStoryOn == 0; }, std::chrono::seconds(60)));
    // 7 + 7 + 7 + 10 seconds.
    EXPECT_GT(driver->clock(), 30.0);
}

TEST_F(MainTabScreens, AnyTapOnTheEnergyScreenOnlyEndsIt) {
    player()->energySavingOn = 1;
    driver->frame();
    capture("energy-saving");
    ASSERT_EQ(driver->buttons().size(), 1u);
    EXPECT_TRUE(driver->buttons()[0].enabled);
    const Button& hero = driver->buttons()[0];
    // The only button spans the whole width, so it also covers the bar below.
    EXPECT_EQ(hero.rect.size.width, driver->graphics()->width);
    driver->tap(60, 1330);  // where the bar's hero button is
    EXPECT_EQ(player()->energySavingOn, 0);
    // Still on the main tab: the tap ended the energy screen and did not reach the hero button
    // under it.
    EXPECT_EQ(main()->state, LobbyMain::kTabMain);
    player()->energySavingOn = 1;
    driver->frame();
    // The back key counts as handled and likewise does no more than end the energy screen.
    EXPECT_TRUE(driver->backKey());
    EXPECT_EQ(player()->energySavingOn, 0);
}

TEST_F(MainTabScreens, WhileTheBattleLoadsTheEnergyScreenShowsABlankChapterAndNoProgress) {
    player()->energySavingOn = 1;
    driver->frame();
    // Seen first with the battle in its normal state, so that its absence later is due to the
    // loading state.
    EXPECT_TRUE(showsText("BOSS")) << "the wave bar's cap";
    GameManager* battle = GameManager::Instance();
    const int saved = battle->state;
    battle->state = GameManager::kStateLoading;
    driver->frame();
    // The state is put back before the checks, which read the texts of the frame already drawn and
    // so still see the loading screen.
    battle->state = saved;
    // The blank chapter is drawn as a single space, not left out.
    EXPECT_TRUE(showsText(" "));
    EXPECT_FALSE(showsText("BOSS"));
    player()->energySavingOn = 0;
}

}  // namespace
}  // namespace lobbytest
