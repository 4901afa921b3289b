/*
 * Checks the wings first as plain records, calling their level and training methods directly, and
 * then through the wing screen's level, trait and skin tabs. The screen tests open the tab, tap
 * buttons by row and frame or call a handler, and compare the drawn result with the profile, the
 * item stock and the pending documents. Values derived from a level are refreshed with
 * calBaseStat() after a test writes the level itself. The last tests repeat the layout checks on
 * other screen heights.
 */
#include "growth/WingFixture.h"
#include "growth/MainHeaderInView.h"
#include "player/LogManager.h"

namespace growthtest {
namespace {

// --- The record

TEST_F(WingScreen, ASpecialWingWithoutGradeRowsCannotOpen) {
    // Far more than the 20 feathers an opening costs, so a refusal cannot come from the stock.
    give(kFeathers, 1000);
    WingInfo* bare = wingAt(4);
    bare->calBaseStat();
    // Without grade rows the top level is 0, so a wing nobody owns already counts as finished.
    EXPECT_TRUE(bare->isMaxLevel());
    EXPECT_FALSE(bare->canLevelup());
    // Called although canLevelup() said no: the method has to refuse by itself and take nothing.
    bare->doLevelup(1);
    EXPECT_EQ(bare->get(WingInfo::LEVEL), 0);
    EXPECT_EQ(have(kFeathers), 1000);

    WingInfo* special = wingAt(3);
    special->calBaseStat();
    EXPECT_TRUE(special->canLevelup()) << "20 feathers open it";
    EXPECT_EQ(special->get(WingInfo::GRADE_VALUE), 200) << "grade 1's value while not owned";
    special->doLevelup(1);
    EXPECT_EQ(special->get(WingInfo::LEVEL), 1);
    EXPECT_EQ(have(kFeathers), 980);
    // Opening took 20 of the 1000 feathers. From level 1 on the price comes from the grade rows
    // instead, so the amount changes from 20 to 10, and the next value is that of grade 2.
    EXPECT_EQ(special->get(WingInfo::LEVELUP_AMOUNT), 10);
    EXPECT_EQ(special->get(WingInfo::NEXT_GRADE_VALUE), 400);
}

TEST_F(WingScreen, TrainingSpendsWhatTheLevelStillNeedsAndRaisesItAtMostOnce) {
    // The need is 10. With 9 owned and progress 3, the missing 7 are spent, the level rises and
    // the progress starts at 0. With progress 12 nothing is missing, so the level rises for free,
    // and the 2 above the need are not carried over.
    const struct {
        long long owned, progress;
        bool all;
        bool result;
        long long progressAfter, levels, spent;
    } cases[] = {
        {5, 3, true, true, 8, 0, 5},    // not enough to finish
        {9, 3, true, true, 0, 1, 7},    // finishes with what is needed
        {1, 9, false, true, 0, 1, 1},   // one item completes the level
        {0, 3, true, false, 3, 0, 0},   // nothing to feed
        {5, 12, true, true, 0, 1, 0},   // a progress above the need spends nothing and grants nothing
    };
    for (const auto& c : cases) {
        // Each case starts from level 1 again, because the level and the progress are shared
        // through the profile and the case before may have raised them.
        profile->set(PlayerBattleInfo::WING_LEVEL, 1);
        profile->set(PlayerBattleInfo::WING_TRAINING, static_cast<int>(c.progress));
        give(kFeathers, c.owned);
        WingInfo* w = wingAt(0);
        w->calBaseStat();
        ASSERT_EQ(w->get(WingInfo::LEVELUP_AMOUNT), 10);
        EXPECT_EQ(w->doTraining(c.all), c.result) << c.owned << "/" << c.progress;
        EXPECT_EQ(progress(), c.progressAfter) << c.owned << "/" << c.progress;
        EXPECT_EQ(wingLevel(), 1 + c.levels) << c.owned << "/" << c.progress;
        EXPECT_EQ(have(kFeathers), c.owned - c.spent) << c.owned << "/" << c.progress;
    }
    // The newest entry comes from the last case: level 2 reached, 0 feathers used and 5 still
    // held. A level gained without spending is therefore logged as well.
    const Json::Value& logs = LogManager::Instance()->getLogs();
    ASSERT_GT(logs.size(), 0u);
    const Json::Value& last = logs[logs.size() - 1];
    EXPECT_EQ(last["type"].asInt(), 5);
    EXPECT_EQ(last["log"]["NORMAL"].asInt(), 2);
    EXPECT_EQ(last["log"]["USED_ITEM_IDX"].asInt(), kFeathers);
    EXPECT_EQ(last["log"]["USED_ITEM_AMOUNT"].asInt(), 0);
    EXPECT_EQ(last["log"]["HAVE_AMOUNT"].asInt(), 5);
}

TEST_F(WingScreen, AtTheTopLevelTheNextBonusIsTheCurrentOneAndAHigherLevelIsLowered) {
    WingInfo* w = wingAt(0);
    profile->set(PlayerBattleInfo::WING_LEVEL, 2);
    w->calBaseStat();
    EXPECT_EQ(w->get(WingInfo::HERO_BONUS), 200);
    EXPECT_EQ(w->get(WingInfo::NEXT_HERO_BONUS), 300);
    // Level 9 lies beyond the five rows. calBaseStat() writes the top level 5 back into the
    // profile, and as no row follows, the next bonus repeats the current 500.
    profile->set(PlayerBattleInfo::WING_LEVEL, 9);
    w->calBaseStat();
    EXPECT_EQ(wingLevel(), 5);
    EXPECT_TRUE(w->isMaxLevel());
    EXPECT_EQ(w->get(WingInfo::HERO_BONUS), 500);
    EXPECT_EQ(w->get(WingInfo::NEXT_HERO_BONUS), 500);
    EXPECT_FALSE(w->canLevelup());
}

// --- The level-up tab

TEST_F(WingScreen, NextAndPreviousWrapAroundTheNormalWings) {
    openWings();
    ASSERT_EQ(wing->state, LobbyWing::kTabLevelup);
    ASSERT_EQ(wing->normalWings.size(), 3u);
    EXPECT_EQ(wing->selectedWing, wingAt(0));
    settle();
    capture("wing-levelup");
    // Unlike the vehicle list, this one wraps: previous goes from index 0 to 2, and next from 2
    // back to 0.
    ASSERT_TRUE(tap(kLevelRow, 17));  // previous on the first
    EXPECT_EQ(wing->selectedWing, wingAt(2));
    EXPECT_EQ(wing->selectedIndex, 2);
    ASSERT_TRUE(tap(kLevelRow, 18));  // next on the last
    EXPECT_EQ(wing->selectedWing, wingAt(0));
    EXPECT_EQ(wing->selectedIndex, 0);
}

TEST_F(WingScreen, ALockedWingShowsItsUnlockLevelInPlaceOfTheAttachButton) {
    openWings();
    ASSERT_TRUE(tap(kLevelRow, 17));  // 8003, worn from wing level 5
    EXPECT_TRUE(shows("Opens at Lv.5"));
    // Frames 10 and 11 are attach and detach; a locked wing may offer neither.
    EXPECT_EQ(button(kLevelRow, 10), nullptr);
    EXPECT_EQ(button(kLevelRow, 11), nullptr);
}

TEST_F(WingScreen, AttachingReachesTheHeroAndDetachingLeavesNoWing) {
    openWings();
    ASSERT_TRUE(shows("Equip"));
    ASSERT_TRUE(tap(kLevelRow, 10));
    // The profile keeps the position in the wing list, the hero actor the wing's id: 0 here stands
    // for 8001 there. Both use -1 for no wing.
    EXPECT_EQ(profile->equippedWing, 0);
    // The lobby may have no hero actor at this moment, so its part is checked when there is one.
    if (profile->heroActor) {
        EXPECT_EQ(profile->heroActor->wingIndex, 8001);
    }
    EXPECT_EQ(saved().count("wing"), 1u);
    EXPECT_EQ(saved().count("player_battle"), 1u);
    driver->frame();
    EXPECT_TRUE(shows("EQUIPPED"));
    EXPECT_TRUE(shows("Unequip"));
    ASSERT_TRUE(tap(kLevelRow, 11));
    EXPECT_EQ(profile->equippedWing, -1);
    if (profile->heroActor) {
        EXPECT_EQ(profile->heroActor->wingIndex, -1);
    }
    driver->frame();
    EXPECT_FALSE(shows("EQUIPPED"));
    EXPECT_NE(button(kLevelRow, 10), nullptr);
}

TEST_F(WingScreen, DuringTheLevelUpEffectTheTabTakesNoInput) {
    give(kFeathers, 30);
    // One short of the 10 needed, so a single feather completes the level and starts the effect.
    profile->set(PlayerBattleInfo::WING_TRAINING, 9);
    openWings();
    ASSERT_TRUE(tap(kLevelRow, 2));  // the last feather of the level
    EXPECT_EQ(wingLevel(), 2);
    EXPECT_TRUE(wing->effectOn);
    EXPECT_EQ(saved().count("player_battle"), 1u);
    // The buttons must still be drawn but disabled, the two for changing tabs included.
    for (int frame : {2, 3, 17, 18, 10, 7, 9}) {
        const Button* b = button(kLevelRow, frame);
        ASSERT_NE(b, nullptr) << frame;
        EXPECT_FALSE(b->enabled) << frame;
    }
    // The limit of 200 frames lets the test fail at the next line instead of hanging if the effect
    // does not end.
    for (int i = 0; i < 200 && wing->effectOn; ++i) driver->frame();
    EXPECT_FALSE(wing->effectOn);
    driver->frame();
    EXPECT_TRUE(button(kLevelRow, 2)->enabled);
    EXPECT_TRUE(button(kLevelRow, 2)->repeat);
    // The first tap left 29 feathers, and the new level needs 10 more, hence 19 at the end.
    ASSERT_TRUE(tap(kLevelRow, 3));  // train all: the 10 of the level, from 29
    EXPECT_EQ(wingLevel(), 3);
    EXPECT_EQ(have(kFeathers), 19);
}

// --- The trait tree

TEST_F(WingScreen, TheTreeRestsAgainstTheViewsEdges) {
    openWings();
    wing->doButtonTap(LobbyWing::kTabTrait);
    driver->frame();
    ASSERT_EQ(wing->state, LobbyWing::kTabTrait);
    settle();
    capture("wing-traits");
    // An edge of the tree is drawn at treeOffset plus its coordinate in the extent. A small tree
    // starting at -50 thus rests on a view starting at 200 with an offset of 200 - (-50) = 250,
    // the value the last loop expects.
    const platform::Rect view = wing->treeView, extent = wing->treeExtent;
    // A tree wider than the view is needed for the drags below; a narrower one would rest on the
    // left edge in both directions.
    ASSERT_GT(extent.size.width, view.size.width);
    const float cx = view.origin.x + view.size.width / 2, cy = view.origin.y + view.size.height / 2;
    // Starts in the middle of the view and pulls much farther than the tree can go, so the end
    // position comes from the limit and not from the length of the drag.
    driver->drag(platform::Vec2(cx, cy), platform::Vec2(cx + 2000, cy + 2000), 10);
    settle();
    EXPECT_NEAR(wing->treeOffset.x + extent.origin.x, view.origin.x, 1.0f) << "the left edge on the view's";
    EXPECT_NEAR(wing->treeOffset.y + extent.origin.y, view.origin.y, 1.0f) << "the top edge on the view's";
    driver->drag(platform::Vec2(cx, cy), platform::Vec2(cx - 3000, cy - 3000), 10);
    settle();
    EXPECT_NEAR(wing->treeOffset.x + extent.getMaxX(), view.getMaxX(), 1.0f);
    EXPECT_NEAR(wing->treeOffset.y + extent.getMaxY(), view.getMaxY(), 1.0f);
    // A tree smaller than the view rests against its near edges, wherever it was headed.
    for (float offset : {-500.0f, 0.0f, 900.0f})
        EXPECT_FLOAT_EQ(LobbyWing::clampTreeAxis(offset, -50.0f, 100.0f, 200.0f, 400.0f), 250.0f) << offset;
}

TEST_F(WingScreen, ALockedNodeShowsNoUpgradeButtonAndNoDot) {
    give(kCrystals, 100);
    // Meets the condition of node B. Node C stays locked because it needs B at level 2, and with
    // 100 crystals the price cannot be the reason.
    node(0)->set(WingTraitInfo::LEVEL, 1);
    node(0)->calBaseStat();
    openWings();
    wing->doButtonTap(LobbyWing::kTabTrait);
    settle();
    EXPECT_EQ(wing->selectedNode, node(0));
    ASSERT_NE(button(kSkinRow, 3), nullptr) << "an open node's upgrade";
    // Node C needs node B at level 2.
    wing->doButtonSelectWingTrait(node(2));
    driver->frame();
    EXPECT_FALSE(wing->isCanTreeLevelUp(node(2)));
    EXPECT_EQ(button(kSkinRow, 3), nullptr);
    // The nodes are drawn from row 65, frame 0, in the order of the trait list, so the third one
    // is node C.
    const Button* cButton = button(65, 0, 2);
    ASSERT_NE(cButton, nullptr);
    EXPECT_FALSE(hasDot(cButton));
    EXPECT_TRUE(hasDot(button(65, 0, 1))) << "node B is open and affordable";
    // Levelling node B twice opens node C.
    wing->doButtonSelectWingTrait(node(1));
    driver->frame();
    ASSERT_TRUE(tap(kSkinRow, 3));
    // The effect of the first level has to end before the second tap can count.
    for (int i = 0; i < 200 && wing->effectOn; ++i) driver->frame();
    ASSERT_TRUE(tap(kSkinRow, 3));
    EXPECT_EQ(node(1)->get(WingTraitInfo::LEVEL), 2);
    // Two levels at 3 crystals each, 100 - 6; the level of node A was set directly and cost
    // nothing.
    EXPECT_EQ(have(kCrystals), 94);
    EXPECT_TRUE(wing->isCanTreeLevelUp(node(2)));
    EXPECT_EQ(saved().count("wing"), 1u);
}

// --- The skin tab

TEST_F(WingScreen, AnOwnedUnequippedSpecialWingAlwaysShowsADotOnAttach) {
    // With no feathers no upgrade is affordable, so the dot on attach can come just from the wing
    // being owned and not worn.
    give(kFeathers, 0);
    openWings();
    wing->doButtonTap(LobbyWing::kTabSkin);
    settle();
    ASSERT_EQ(wing->specialWings.size(), 2u);
    EXPECT_EQ(button(kSkinRow, 5), nullptr) << "not owned: no attach";
    wingAt(3)->set(WingInfo::LEVEL, 1);
    wingAt(3)->calBaseStat();
    driver->frame();
    const Button* attach = button(kSkinRow, 5);
    ASSERT_NE(attach, nullptr);
    EXPECT_TRUE(hasDot(attach));
    capture("wing-skins");
    ASSERT_TRUE(tap(kSkinRow, 5));
    // The position in the whole wing list, not in the list of special wings, where the same wing
    // stands first.
    EXPECT_EQ(profile->equippedWing, 3);
    EXPECT_NE(button(kSkinRow, 6), nullptr);

    // Opening the other needs its rows: it has none.
    wing->doButtonWingSkinSelect(wingAt(4));
    // Enough feathers for an opening, so the refusal below rests on the absent grade rows alone.
    give(kFeathers, 100);
    driver->frame();
    EXPECT_TRUE(shows("MAX"));
    wing->doButtonWingSkinUpgrade();
    EXPECT_EQ(wingAt(4)->get(WingInfo::LEVEL), 0);
    EXPECT_EQ(have(kFeathers), 100);
}

// --- A phone taller than the design

class TallWingScreen : public WingScreen {
protected:
    TallWingScreen() { screenHeight = 1600; }
};

TEST_F(TallWingScreen, TheTabsStandFromTheTopTheTrainingFromTheBottomAndTheTreeViewTakesTheHeight) {
    openWings();
    settle();
    capture("wing-tall");
    // The part of the screen that exceeds the scaled design height. The next check demands a clear
    // amount of it, as otherwise top and bottom distances could not be told apart.
    const float design = 1400.0f * g->scale, above = g->height - design;
    ASSERT_GT(above, 100.0f);
    // Where they stand on the design's own height, from its top and from its bottom.
    const Button* level = button(kLevelRow, 4);
    const Button* train = button(kLevelRow, 2);
    ASSERT_NE(level, nullptr);
    ASSERT_NE(train, nullptr);
    EXPECT_NEAR(level->rect.origin.y, 125.0f * g->scale, 1.0f) << "the tabs from the screen's top, under the header";
    EXPECT_NEAR(g->height - train->rect.getMaxY(), 190.0f * g->scale, 1.0f) << "the training from the bottom";
    // The tutorial's hand on each tab, where the screen draws it.
    for (int frame : {7, 9}) {
        const Button* tab = button(kLevelRow, frame);
        ASSERT_NE(tab, nullptr) << frame;
        platform::Vec2 anchor = wing->tabAnchor();
        // The position is asked for the frame before the button's own, 6 for button 7 and 8 for
        // button 9, and still has to fall inside that button.
        const platform::Vec2 hand = g->getObjPos(wing->menuAni, kLevelRow, frame - 1, 0, &anchor);
        const platform::Rect& r = tab->rect;
        EXPECT_TRUE(hand.x >= r.origin.x && hand.x <= r.getMaxX() && hand.y >= r.origin.y && hand.y <= r.getMaxY())
            << frame << ": " << hand.x << "," << hand.y;
    }
    wing->doButtonTap(LobbyWing::kTabTrait);
    driver->frame();
    settle();
    capture("wing-traits-tall");
    // At a scale of 1, a height of 1600 leaves 200 spare and the view grows from 440 to 640. Its
    // top stays at 380, so all the growth goes downwards.
    EXPECT_NEAR(wing->treeView.size.height, 440.0f * g->scale + above, 1.0f) << "the view takes the spare height";
    EXPECT_NEAR(wing->treeView.origin.y, 380.0f * g->scale, 1.0f);
}

// --- The main header above the screen, at every phone height

class WingScreenHeight : public WingScreen, public ::testing::WithParamInterface<int> {
protected:
    // The parameter is already available in the constructor, and the height has to be set before
    // SetUp() starts the application.
    WingScreenHeight() { screenHeight = GetParam(); }
};

TEST_P(WingScreenHeight, TheMainHeaderStaysInViewOverEveryTab) {
    openWings();
    settle();
    EXPECT_EQ(mainHeaderHidden(*driver, g->height), "") << "level tab";
    // The level tab was checked above, since openWings() lands on it; these are the other two.
    for (int tab : {LobbyWing::kTabTrait, LobbyWing::kTabSkin}) {
        wing->doButtonTap(tab);
        driver->frame();
        settle();
        EXPECT_EQ(mainHeaderHidden(*driver, g->height), "") << "tab " << tab;
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, WingScreenHeight, ::testing::Values(1400, 1600, 1280));

}  // namespace
}  // namespace growthtest
