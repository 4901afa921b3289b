/*
 * Drives the rune screen by taps and frames and checks three things together: the profile's runes,
 * coins and sets, the popup state, and what was drawn or saved. The first tests call the rune
 * record directly; the later ones open the tab and go through summon, detail, set list and book.
 * Most steps run frames between a press and a check of the picture, because buttons and texts are
 * read from a drawn frame. The last test runs the same fixture against a server on loopback and
 * waits for the uploads.
 */
#include "engine/RXRandomUtility.h"
#include "growth/RuneFixture.h"
#include "player/LogManager.h"

namespace growthtest {
namespace {

// --- The record

TEST_F(RuneScreen, AnUnownedRuneShowsItsFirstLevelsValueButAddsNothing) {
    RuneInfo* r = runeAt(0);
    // Level 0 already shows the 100 of level 1, yet the total below stays 0 until a rune is owned.
    // A rune at level 3 then adds 3 x 100 = 300.
    EXPECT_EQ(r->get(RuneInfo::BONUS), 100);
    EXPECT_EQ(r->get(RuneInfo::SLOT_KIND), 0);
    EXPECT_EQ(runeAt(29)->get(RuneInfo::SLOT_KIND), 5);
    EXPECT_EQ(r->name, "Rune 0");
    EXPECT_FALSE(r->canLevelup());
    UserDataManager::Instance()->getTotalRuneStatBouns();
    EXPECT_EQ(UserDataManager::Instance()->totalRuneStatBonus, 0);
    own(1, 3);
    UserDataManager::Instance()->getTotalRuneStatBouns();
    EXPECT_EQ(UserDataManager::Instance()->totalRuneStatBonus, 300);
}

TEST_F(RuneScreen, ALevelNeedsMoreCoinsThanItsCostAndTheValueGrowsButTheAbilityDoesNot) {
    RuneInfo* r = own(0);
    EXPECT_EQ(r->getLevelupCost(), 200) << "base + 2 x step from level 1";
    // The comparison is strict: 200 coins against a cost of 200 is refused with nothing paid,
    // while 201 pays and leaves 1. At level 2 the cost becomes 100 + 50 x 3 = 250.
    setCoins(200);
    EXPECT_FALSE(r->canLevelup());
    r->doLevelup(1);
    EXPECT_EQ(r->get(RuneInfo::LEVEL), 1);
    EXPECT_EQ(coins(), 200);
    setCoins(201);
    r->doLevelup(1);
    EXPECT_EQ(r->get(RuneInfo::LEVEL), 2);
    EXPECT_EQ(coins(), 1);
    EXPECT_EQ(r->getLevelupCost(), 250);
    EXPECT_FALSE(r->isMaxLevel());
    r->set(RuneInfo::LEVEL, 5);
    // BONUS follows the level, 5 x 100 = 500, while the ability keeps the table's value of 200 and
    // takes over just the level.
    r->calBaseStat();
    EXPECT_EQ(r->get(RuneInfo::BONUS), 500);
    EXPECT_EQ(r->ability.getInt(BuffInfo::VALUE), 200);
    EXPECT_EQ(r->ability.getInt(BuffInfo::LEVEL), 5);
}

TEST_F(RuneScreen, TheFreeLevelOwnsARuneWithoutCoins) {
    setCoins(50);
    RuneInfo* r = runeAt(4);
    // An argument of 0 raises the level without a charge, where the test above passes 1 and pays.
    // This takes a rune from level 0 to owned.
    r->doLevelup(0);
    EXPECT_EQ(r->get(RuneInfo::LEVEL), 1);
    EXPECT_TRUE(r->canUse());
    EXPECT_EQ(coins(), 50);
}

// --- The summon

TEST_F(RuneScreen, ExactlyThePriceSummonsAndLeavesNoCoins) {
    // A summon accepts coins equal to its price, unlike a level-up, which needs at least one more
    // than its cost.
    setCoins(100);
    openRunes();
    // Notice dots pop in during the screen's first second, so hasDot needs a settled screen.
    settle();
    const Button* summon = button(kMainRow, 6);
    ASSERT_NE(summon, nullptr);
    EXPECT_TRUE(hasDot(summon));
    EXPECT_TRUE(shows("100"));
    EXPECT_FALSE(shownRed("100"));
    capture("rune-main");
    ASSERT_TRUE(tap(kMainRow, 6));
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(profile->getRuneHaveCount(), 1);
    EXPECT_EQ(profile->get(PlayerBattleInfo::RUNE_SUMMON_LEVEL), 1);
    EXPECT_EQ(rune->drawState, LobbyRune::kPopupSummon);
    ASSERT_NE(rune->lastSummoned, nullptr);
    driver->frame();
    EXPECT_TRUE(shows(rune->lastSummoned->name + " summoned!"));
    settle();
    capture("rune-summoned");
    const auto docs = saved();
    EXPECT_EQ(docs.count("rune"), 1u);
    EXPECT_EQ(docs.count("player_battle"), 1u) << "the summon level is saved with the rune it paid for";
    // The summon level is now 1, whose row costs 200, and no coins are left: the price turns red
    // and the dot goes.
    driver->frame();
    EXPECT_TRUE(shownRed("200")) << "the next price, short";
    settle();
    EXPECT_FALSE(hasDot(button(kMainRow, 6)));
}

TEST_F(RuneScreen, TheCoinHelpAndTheTopicHelpAreBothOnTheScreen) {
    setCoins(100);
    openRunes();
    settle();
    // Both are the lobby's help button (row 3 frame 7 of "velmarch_menu1"): the coin's drawn
    // larger, the topic's plain; each must be wholly on the screen.
    const RXGraphics* g = RXGraphics::Instance();
    int helps = 0;
    for (const auto& b : driver->buttons()) {
        // Matching the animation as well as row and frame keeps other animations' buttons out of
        // the count.
        if (b.anim != main()->menu1Ani || b.row != 3 || b.frame != 7) continue;
        ++helps;
        EXPECT_GE(b.rect.origin.x, 0.0f) << helps;
        EXPECT_LE(b.rect.origin.x + b.rect.size.width, g->width) << helps;
    }
    EXPECT_EQ(helps, 2);
}

TEST_F(RuneScreen, TooFewCoinsOrNoUnownedRunePaysNothing) {
    // 99 coins is one short of the first price. In the second half coins are plentiful and the
    // missing candidate is the reason, so a null result must come with no charge and no rise of
    // the summon level.
    setCoins(99);
    EXPECT_EQ(rune->doSummonRune(), nullptr);
    EXPECT_EQ(coins(), 99);
    for (int i = 0; i < kRunes; ++i) own(i);
    setCoins(1000);
    EXPECT_EQ(rune->doSummonRune(), nullptr) << "nothing left to grant";
    EXPECT_EQ(coins(), 1000);
    EXPECT_EQ(profile->get(PlayerBattleInfo::RUNE_SUMMON_LEVEL), 0);
}

TEST_F(RuneScreen, TheLastUnownedRuneIsGrantedAndTheButtonTurnsToMaxAtOnce) {
    for (int i = 0; i < kRunes; ++i)
        if (i != 17) own(i);
    // Level 29 is what 29 earlier summons would have left. The price table ends at level 2, so its
    // last price of 300 applies and the 300 coins are just enough.
    profile->set(PlayerBattleInfo::RUNE_SUMMON_LEVEL, 29);
    setCoins(300);
    openRunes();
    EXPECT_TRUE(shows("300")) << "past the table the last row's price";
    // A copy of the random engine's state: if it still compares equal after the tap, no number was
    // drawn from it.
    const auto engine = RXRandomUtility::m_randomEngine;
    ASSERT_TRUE(tap(kMainRow, 6));
    EXPECT_EQ(rune->lastSummoned, runeAt(17));
    EXPECT_TRUE(RXRandomUtility::m_randomEngine == engine) << "no draw for a single candidate";
    EXPECT_EQ(coins(), 0);
    EXPECT_TRUE(rune->allOwned);
    EXPECT_EQ(button(kMainRow, 6), nullptr);
    EXPECT_TRUE(shows("MAX"));
}

// --- Slots, detail, equip

TEST_F(RuneScreen, AnEmptySlotOpensOnTheFirstRuneOfItsKindAnOccupiedOneOnItsRune) {
    openRunes();
    ASSERT_TRUE(tap(kMainRow, 4, 2));  // slot 2
    EXPECT_EQ(rune->drawState, LobbyRune::kPopupDetail);
    EXPECT_EQ(rune->selectedKind, 2);
    ASSERT_EQ(rune->detailList.size(), 5u);
    // Kind 2 holds the runes at indexes 10 to 14, so an empty slot 2 opens on index 10.
    EXPECT_EQ(rune->detailList[static_cast<std::size_t>(rune->selectedRune)], runeAt(10));
    settle();
    EXPECT_TRUE(shows("Not owned"));
    capture("rune-detail-empty");
    ASSERT_TRUE(driver->backKey());
    settle();
    EXPECT_EQ(rune->drawState, LobbyRune::kPopupNone);

    // Index 13 has id 7001 + 13 = 7014, the id put into the slot next. It is not the first of its
    // kind, so the popup must have found it by the slot's content.
    own(13, 4);
    set(0)[2] = 7014;
    driver->frame();
    ASSERT_TRUE(tap(kMainRow, 4, 2));
    EXPECT_EQ(rune->detailList[static_cast<std::size_t>(rune->selectedRune)], runeAt(13));
    settle();
    EXPECT_TRUE(shows("Lv.4"));
    EXPECT_TRUE(shows("Unequip"));
}

TEST_F(RuneScreen, EquipReplacesTheSlotAndTheSameRuneSitsInSeveralSets) {
    own(10);
    own(11);
    set(0)[2] = 7011;
    set(1)[2] = 7012;
    openRunes();
    ASSERT_TRUE(tap(kMainRow, 4, 2));
    // Position 1 in the list of kind 2 is index 11, id 7012. Set 1 already holds that rune and
    // must keep it when set 0 takes it too.
    rune->doButtonDetailSelectRune(1);
    settle();
    EXPECT_TRUE(shows("Equip"));
    ASSERT_TRUE(tap(kDetailRow, 2));
    EXPECT_EQ(set(0)[2], 7012);
    EXPECT_EQ(set(1)[2], 7012);
    EXPECT_EQ(saved().count("rune"), 1u);
    // The equip effect plays on the slot once the popup has closed; until its play ends the
    // slot takes no tap.
    for (int i = 0; i < 60 && rune->drawState != LobbyRune::kPopupNone; ++i) driver->frame();
    ASSERT_EQ(rune->drawState, LobbyRune::kPopupNone);
    // Plays are counted over the whole run, so the count is taken just before the effect runs and
    // compared with one more.
    const int sounds = testsupport::ScreenDriver::soundPlays("equip0.mp3");
    EXPECT_TRUE(rune->equipEffectOn);
    driver->advance(1.0f);
    EXPECT_FALSE(rune->equipEffectOn);
    EXPECT_EQ(testsupport::ScreenDriver::soundPlays("equip0.mp3"), sounds + 1) << "once, at the effect's second frame";
}

TEST_F(RuneScreen, TheEquippingSlotCannotBeTappedUntilItsEffectEnds) {
    own(0);
    openRunes();
    ASSERT_TRUE(tap(kMainRow, 4, 0));
    settle();
    ASSERT_TRUE(tap(kDetailRow, 2));
    // The loop is bounded so that a popup that fails to close ends in the assertion below instead
    // of hanging the test.
    for (int i = 0; i < 20 && rune->drawState != LobbyRune::kPopupNone; ++i) driver->frame();
    ASSERT_EQ(rune->drawState, LobbyRune::kPopupNone);
    // Buttons are read from the last frame drawn, so one more frame is needed with the popup
    // closed and the effect running.
    driver->frame();
    ASSERT_TRUE(rune->equipEffectOn);
    int slots = 0;
    for (const auto& b : driver->buttons())
        if (b.anim == rune->menuAni && b.row == kMainRow && b.frame == 4) ++slots;
    EXPECT_EQ(slots, 5) << "the equipping slot has no button";
    while (rune->equipEffectOn) driver->frame();
    // The slot's button comes back with the next frame drawn after the effect has ended.
    driver->frame();
    EXPECT_TRUE(tap(kMainRow, 4, 0));
    EXPECT_EQ(rune->drawState, LobbyRune::kPopupDetail);
}

TEST_F(RuneScreen, TheDetailsLevelUpHoldsAndRefusesAtExactlyTheCost) {
    own(0);
    set(0)[0] = 7001;
    setCoins(200);
    openRunes();
    ASSERT_TRUE(tap(kMainRow, 4, 0));
    settle();
    const Button* up = button(kDetailRow, 1);
    ASSERT_NE(up, nullptr);
    EXPECT_TRUE(up->repeat);
    EXPECT_FALSE(hasDot(up));
    EXPECT_TRUE(shownRed("200"));
    // The button still takes the tap at exactly the cost; it is the level-up that refuses, and the
    // level stays at 1.
    ASSERT_TRUE(tap(kDetailRow, 1));
    EXPECT_EQ(runeAt(0)->get(RuneInfo::LEVEL), 1);
    setCoins(1000);
    ASSERT_TRUE(tap(kDetailRow, 1));
    EXPECT_EQ(runeAt(0)->get(RuneInfo::LEVEL), 2);
    // 1000 - 200 = 800: one tap buys one level, even though the button repeats while held.
    EXPECT_EQ(coins(), 800);
    EXPECT_EQ(rune->drawState, LobbyRune::kPopupDetail) << "the popup stays open";
    EXPECT_TRUE(rune->levelupEffectOn);
    EXPECT_EQ(saved().count("rune"), 1u);
}

// --- The power toast over the detail popup, at every phone height

class RuneScreenHeight : public RuneScreen, public ::testing::WithParamInterface<int> {
protected:
    // The height is set in the constructor because the application starts in SetUp, which runs
    // later and needs the value by then.
    RuneScreenHeight() { screenHeight = GetParam(); }
};

TEST_P(RuneScreenHeight, ALevelUpsPowerToastStandsClearOfTheRunesName) {
    // The detail popup fills the screen; the toast of its level-up rises into its top band and
    // stands there for a second or two: the rune's name lies below its stand.
    own(0);
    openRunes();
    ASSERT_TRUE(tap(kMainRow, 4, 0));
    settle();
    ASSERT_EQ(rune->drawState, LobbyRune::kPopupDetail);
    // The toast is raised directly with a difference of 7, so its place can be measured without
    // depending on what a level-up adds.
    lobby()->showPowerDifference(RXInteger(7LL));
    ASSERT_TRUE(lobby()->powerChangedVisible);
    driver->advance(1.5f);
    ASSERT_TRUE(lobby()->powerChangedVisible) << "still standing";
    // The bounds start inverted. If no part of the toast is drawn, top stays above bottom in value
    // and the ASSERT_LT below fails instead of passing on an empty area.
    float toastTop = 1e9f, toastBottom = -1e9f;
    const platform::Rect* name = nullptr;
    for (const platform::DrawCommand& c : driver->drawList()) {
        // Parts under one unit wide or high are left out, since they show nothing but could
        // stretch the measured area.
        const bool empty = c.screenRect.size.width < 1.0f || c.screenRect.size.height < 1.0f;
        if (c.node && c.node->getName() == "power toast" && c.kind != platform::DrawCommand::Kind::Label && !empty) {
            toastTop = std::min(toastTop, c.screenRect.origin.y);
            toastBottom = std::max(toastBottom, c.screenRect.getMaxY());
        }
        if (c.kind == platform::DrawCommand::Kind::Label && c.text == "Rune 0") name = &c.screenRect;
    }
    capture("rune-detail-toast-" + std::to_string(GetParam()));
    ASSERT_LT(toastTop, toastBottom) << "the toast is drawn";
    ASSERT_NE(name, nullptr) << "the rune's name";
    // y grows downwards, so the name is clear of the toast when its top is at or below the toast's
    // lowest edge.
    EXPECT_GE(name->origin.y, toastBottom) << "the toast ends at " << toastBottom << ", the name starts at "
                                           << name->origin.y;
}

INSTANTIATE_TEST_SUITE_P(Phones, RuneScreenHeight, ::testing::Values(1400, 1600, 1280));

// --- Sets and the book

TEST_F(RuneScreen, ASetChangeShowsTheToastButSavesNothing) {
    // Set 1 gets an owned rune while set 0 stays empty, so the two sets differ when the choice
    // moves between them.
    own(0);
    set(1)[0] = 7001;
    openRunes();
    ASSERT_TRUE(tap(kMainRow, 8));
    EXPECT_EQ(rune->drawState, LobbyRune::kPopupSets);
    settle();
    ASSERT_TRUE(shows("Set2"));
    capture("rune-sets");
    const Button* bar = driver->findButton(4, 0, main()->menuAni);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->enabled) << "the bottom bar reacts under the set list";
    // The first entry of the list chooses index 1, shown as "Set2" because the labels count from
    // 1.
    ASSERT_TRUE(tap(kPopupRow, 2, 0));
    EXPECT_EQ(profile->runeDeckIndex, 1);
    EXPECT_EQ(rune->drawState, LobbyRune::kPopupNone);
    EXPECT_EQ(saved().count("rune"), 0u);
    EXPECT_TRUE(shows("Set2"));

    // A restart before any rune save: the previous set comes back from the last document.
    Json::Value stored(Json::objectValue);
    // Stands for the last saved document, which still names set 0. Loading it overwrites the
    // unsaved choice of set 1.
    stored["SET_IDX"] = 0;
    ASSERT_TRUE(profile->loadRune(stored));
    EXPECT_EQ(profile->runeDeckIndex, 0);
}

TEST_F(RuneScreen, TheSetButtonClosesAnyPopupAndOtherPopupsBlockTheBar) {
    openRunes();
    ASSERT_TRUE(tap(kMainRow, 9));
    EXPECT_EQ(rune->drawState, LobbyRune::kPopupBook);
    settle();
    const Button* bar = driver->findButton(4, 0, main()->menuAni);
    // The bar may be missing or merely disabled under the book; either way it takes no press.
    EXPECT_TRUE(bar == nullptr || !bar->enabled);
    EXPECT_EQ(button(kMainRow, 8), nullptr) << "the book clears the view's buttons";
    // Called directly, because the book has removed the button that would normally lead here.
    rune->doShowChangeRuneSet();
    EXPECT_EQ(rune->drawState, LobbyRune::kPopupNone);
    driver->frame();
    ASSERT_TRUE(tap(kMainRow, 8));
    // The first tap opens the list and the second closes it without choosing, so the set index
    // stays 0.
    ASSERT_TRUE(tap(kMainRow, 8));
    EXPECT_EQ(rune->drawState, LobbyRune::kPopupNone) << "the set button closes its own list";
    EXPECT_EQ(profile->runeDeckIndex, 0);
}

TEST_F(RuneScreen, TheBookHasAHeaderBeforeEachKind) {
    own(0);
    own(29);
    set(0)[5] = 7030;
    openRunes();
    ASSERT_TRUE(tap(kMainRow, 9));
    // 30 runes and 6 headers make 36 entries. Rune i stands at i + i / 5 + 1: rune 5 at 7 and rune
    // 29 at 35. bookRune returns null for a header, as at 0 and 6.
    EXPECT_EQ(rune->scrollCount, 36);
    EXPECT_EQ(rune->bookRune(0), nullptr);
    EXPECT_EQ(rune->bookRune(1), runeAt(0));
    EXPECT_EQ(rune->bookRune(5), runeAt(4));
    EXPECT_EQ(rune->bookRune(6), nullptr);
    EXPECT_EQ(rune->bookRune(7), runeAt(5));
    EXPECT_EQ(rune->bookRune(35), runeAt(29));
    settle();
    EXPECT_TRUE(shows("Kind A"));
    EXPECT_TRUE(shows("OWNED"));
    capture("rune-book");
    // Entry 30 is the header of the last kind, so scrolling there brings rune 29, which sits in
    // slot 5, into view.
    g->setScrollMenuPos(&rune->bookScroll, 30);
    driver->advance(1.0f);
    EXPECT_TRUE(shows("EQUIPPED"));
    EXPECT_TRUE(shows("Rune 29"));
}

TEST_F(RuneScreen, AReturnToTheTabKeepsTheOpenPopup) {
    openRunes();
    ASSERT_TRUE(tap(kMainRow, 4, 1));
    settle();
    main()->setState(LobbyMain::kTabMain);
    driver->frame();
    // openRunes runs a second time on the same screen object, and entering the tab must not reset
    // its drawState.
    openRunes();
    EXPECT_EQ(rune->drawState, LobbyRune::kPopupDetail);
}

TEST_F(RuneScreen, TheHeroScreensRunePlaceOpensTheTabAndBackReturnsToTheHero) {
    main()->setState(LobbyMain::kTabHero);
    driver->frames(2);
    platform::Vec2 origin = g->lobbyLayoutOrigin;
    const platform::Vec2 place = g->getObjPos(rune->menuAni, 23, 11, 9, &origin);
    // Checked before the tap, so that a place computed wrongly fails here and not as a missing tab
    // change.
    ASSERT_NE(driver->buttonAt(place.x, place.y), nullptr);
    driver->tap(place.x, place.y);
    driver->frame();
    EXPECT_EQ(main()->state, LobbyMain::kTabRune);
    ASSERT_TRUE(driver->backKey());
    driver->frame();
    // Back returns to the tab the rune screen was entered from, here the hero tab and not the main
    // one.
    EXPECT_EQ(main()->state, LobbyMain::kTabHero);
}

// The rune screen logged in to the project's own HTTPS game server on loopback.
using RuneOnline = OnLoopback<RuneScreen>;

TEST_F(RuneOnline, TheServerReceivesTheRuneAndTheProfileAfterASummon) {
    setCoins(100);
    openRunes();
    ASSERT_TRUE(tap(kMainRow, 6));
    // The upload runs over a real connection, so the test polls until both documents have arrived,
    // for at most 60 seconds, instead of counting frames.
    EXPECT_TRUE(driver->runUntil([this] { return uploaded({"rune", "player_battle"}); }, std::chrono::seconds(60), true))
        << "the rune and the profile uploaded";
}

}  // namespace
}  // namespace growthtest
