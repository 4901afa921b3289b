/*
 * Drives the lobby's vehicle screen through its buttons and checks what is drawn together with the
 * vehicle manager's values, the item counts and the pending save. The base fixture fetches the
 * manager and the screen in SetUp, open() then moves the lobby to the vehicle tab, and press()
 * taps a button picked by its frame in one row of the menu animation. Derived fixtures add the
 * enchant tab or another screen height. A test that changes a level or the selection itself draws
 * a frame, or opens the screen, before it looks for the result.
 */
#include <memory>

#include "battle/Player.h"
#include "frame/PopupManager.h"
#include "graphics/RXAnimationInfo.h"
#include "growth/LobbyVehicle.h"
#include "growth/RideFixture.h"
#include "growth/MainHeaderInView.h"
#include "growth/VehicleManager.h"

namespace ridetest {
namespace vehiclescreentest {
namespace {

// "velmarch_menu" row 70.
constexpr int kRow = 70;
// Each button has its own frame in that row, so finding a frame tells the state: open for a
// special vehicle not yet owned, special level-up once it is. The next and equip frames serve both
// the normal and the special tab.
constexpr int kTabEnchant = 3, kTabSpecial = 5, kPrev = 9, kNext = 10, kLevelup = 21, kAllLevelup = 23, kEquip = 25, kUnequip = 26,
              kEnchant = 28, kOpen = 32, kSpecialLevelup = 34;

class VehicleScreen : public RideScreen {
protected:
    // The base SetUp runs first because the profile and the lobby read here come from it. A failed
    // assertion here keeps the test body from running.
    void SetUp() override {
        RideScreen::SetUp();
        vehicles = profile->getVehicleManager();
        screen = lobby()->lobbyVehicle;
        ASSERT_NE(screen, nullptr);
    }
    void open() {
        main()->setState(LobbyMain::kTabVehicle);
        driver->frame();
        ASSERT_EQ(main()->state, LobbyMain::kTabVehicle);
    }
    bool has(int frame) const { return button(screen->menuAni, kRow, frame) != nullptr; }
    bool press(int frame) { return tap(screen->menuAni, kRow, frame); }
    // A failed ASSERT in this helper ends the helper itself; the calling test goes on to its own
    // checks.
    void openSpecial() {
        open();
        ASSERT_TRUE(press(kTabSpecial));
        ASSERT_EQ(screen->state, LobbyVehicle::kTabSpecial);
    }
    VehicleManager* vehicles = nullptr;
    LobbyVehicle* screen = nullptr;
};

// The normal list holds two vehicles, 7601 (Horse) at index 0 and 7602 (Wolf) at index 1, and each
// end hides the button that would lead past it.
TEST_F(VehicleScreen, BrowsingTheNormalVehiclesStopsAtBothEndsAndALockedOneShowsItsLevel) {
    open();
    EXPECT_EQ(screen->state, LobbyVehicle::kTabLevelup);
    EXPECT_TRUE(shows("Horse"));
    EXPECT_FALSE(has(kPrev));
    EXPECT_TRUE(has(kNext));
    EXPECT_TRUE(has(kEquip));
    EXPECT_TRUE(shows("0 / 10"));
    capture("vehicle-levelup");
    ASSERT_TRUE(press(kNext));
    EXPECT_EQ(screen->selectedVehicle, vehicles->find(7602));
    EXPECT_TRUE(shows("Wolf"));
    EXPECT_FALSE(has(kNext)) << "no wrap to the first";
    EXPECT_TRUE(has(kPrev));
    EXPECT_FALSE(has(kEquip));
    EXPECT_TRUE(shows("Unlocks at Lv.3"));
    // No next button is left to tap here, so the handler is called directly: it has to hold the
    // index at 1 by itself. The previous handler is tried the same way at index 0.
    screen->doButtonNextVehicle();
    EXPECT_EQ(screen->selectedVehicleIndex, 1);
    ASSERT_TRUE(press(kPrev));
    EXPECT_EQ(screen->selectedVehicleIndex, 0);
    screen->doButtonPrevVehicle();
    EXPECT_EQ(screen->selectedVehicleIndex, 0);
}

TEST_F(VehicleScreen, TheBackKeyLeavesLikeTheBarsBackButtonAndAsksNoQuitQuestion) {
    open();
    ASSERT_TRUE(driver->backKey());
    driver->frame();
    EXPECT_EQ(main()->state, LobbyMain::kTabHero);
    EXPECT_FALSE(PopupManager::Instance()->isOpen) << "the quit question belongs to the main lobby";
}

TEST_F(VehicleScreen, TheLevelUpButtonsSpendTheMissingItemsAndTheTopLevelShowsMax) {
    // Of 12 items the all-level-up takes the 10 the level lacks, leaving 2, level 2 and no
    // experience. The single press then turns one more item into one point, leaving 1.
    give(kLevelItem, 12);
    open();
    ASSERT_TRUE(has(kLevelup));
    ASSERT_TRUE(press(kAllLevelup));
    EXPECT_EQ(vehicles->get(VehicleManager::LEVEL), 2);
    EXPECT_EQ(vehicles->get(VehicleManager::EXP), 0);
    EXPECT_EQ(held(kLevelItem), 2) << "exactly the ten missing";
    EXPECT_EQ(testsupport::pendingSave("vehicle")["stats"][0], 2);
    ASSERT_TRUE(press(kLevelup));
    EXPECT_EQ(vehicles->get(VehicleManager::EXP), 1);
    EXPECT_EQ(held(kLevelItem), 1);

    // The level is written directly, so calBaseStat() has to refresh the values derived from it
    // and a frame has to pass before the texts are read. Level 3 is the top one.
    vehicles->set(VehicleManager::LEVEL, 3);
    vehicles->calBaseStat();
    driver->frame();
    EXPECT_TRUE(shows("MAX"));
    EXPECT_TRUE(shows("MAXED"));
    EXPECT_FALSE(has(kLevelup));
    EXPECT_FALSE(has(kAllLevelup));
    capture("vehicle-levelup-max");
}

TEST_F(VehicleScreen, EquippingRidesTheVehicleAndGettingOffGivesTheHeroItsOwnLook) {
    // A hero actor of the test's own: the lobby's battle has not placed one.
    auto hero = std::make_unique<Player>();
    // The profile gets a plain pointer; the unique_ptr keeps ownership for the length of the test.
    profile->heroActor = hero.get();
    open();
    ASSERT_TRUE(press(kEquip));
    EXPECT_EQ(vehicles->getEquip(), vehicles->find(7601));
    ASSERT_NE(profile->heroActor->animation, nullptr);
    EXPECT_EQ(profile->heroActor->animation->name, "vehicle_horse");
    // The saved entry is 0 for the first vehicle, not its id 7601.
    EXPECT_EQ(testsupport::pendingSave("vehicle")["stats"][2], 0);
    EXPECT_TRUE(has(kUnequip));
    capture("vehicle-ridden");
    ASSERT_TRUE(press(kUnequip));
    EXPECT_EQ(vehicles->getEquip(), nullptr);
    ASSERT_NE(profile->heroActor->animation, nullptr);
    // The name just has to differ from the horse's; the null check before it catches an animation
    // that was dropped and not replaced.
    EXPECT_NE(profile->heroActor->animation->name, "vehicle_horse");
    // Cleared while the actor still exists, since the local actor is destroyed at the end of the
    // test and the profile would keep pointing at it.
    profile->heroActor = nullptr;
}

class EnchantScreen : public VehicleScreen {
protected:
    void openEnchant() {
        open();
        ASSERT_TRUE(press(kTabEnchant));
        ASSERT_EQ(screen->state, LobbyVehicle::kTabEnchant);
    }
    // Fixes the outcome of the roll: the tests pass 0 for a sure failure and 10000 for a sure
    // success. The recalculation must follow, so that the manager works with the new chance.
    void chance(int c) {
        enchantChance(c);
        vehicles->calEnchantBaseStat();
    }
};

// One enchant costs 2, so 1 item is too little. This refusal opens the popup besides showing the
// toast, while a failed roll shows the toast alone.
TEST_F(EnchantScreen, TooLittleMaterialShowsThePopupAndTheFailedToastAndChangesNothing) {
    give(kEnchantItem, 1);
    openEnchant();
    ASSERT_TRUE(press(kEnchant));
    EXPECT_TRUE(box()->isOpen);
    EXPECT_EQ(box()->message, "Not enough items");
    EXPECT_TRUE(shows("Enchant failed"));
    EXPECT_EQ(held(kEnchantItem), 1);
    EXPECT_EQ(vehicles->get(VehicleManager::ENCHANT_FIRST), 0);
}

// The cost is taken whatever the roll gives: 4 items become 2 although the level stays 0.
TEST_F(EnchantScreen, AFailedRollSpendsTheMaterialAndKeepsTheLevel) {
    give(kEnchantItem, 4);
    openEnchant();
    chance(0);
    ASSERT_TRUE(press(kEnchant));
    EXPECT_EQ(held(kEnchantItem), 2);
    EXPECT_EQ(vehicles->get(VehicleManager::ENCHANT_FIRST), 0);
    EXPECT_TRUE(shows("Enchant failed"));
    EXPECT_FALSE(box()->isOpen);
}

TEST_F(EnchantScreen, ASuccessfulEnchantSavesItsLevelForTheNextStart) {
    give(kEnchantItem, 4);
    openEnchant();
    chance(10000);
    // Selects the second enchant, so the level lands in the slot after ENCHANT_FIRST; this would
    // expose a press that raises the first one regardless.
    screen->doButtonSelectEnchantMenu(1);
    driver->frame();
    ASSERT_TRUE(press(kEnchant));
    EXPECT_EQ(vehicles->get(VehicleManager::ENCHANT_FIRST + 1), 1);
    EXPECT_TRUE(shows("Enchanted!"));
    capture("vehicle-enchant");

    // The next start reads the saved document into a fresh manager.
    Json::Value saved = testsupport::pendingSave("vehicle");
    ASSERT_TRUE(saved.isObject());
    VehicleManager restarted;
    restarted.init();
    restarted.load(saved);
    EXPECT_EQ(restarted.get(VehicleManager::ENCHANT_FIRST + 1), 1);
    // The test calls no recalculation on the new manager, so init() and load() alone must have
    // rebuilt the buff from the saved level.
    EXPECT_EQ(restarted.enchantBuffs[1].getInt(BuffInfo::VALUE), 150);
}

TEST_F(VehicleScreen, OpeningASpecialVehicleWithExactlyItsCostLeavesNoneAndLevelOne) {
    // The cost is 5, so this is the boundary where the stock equals the cost and opening must
    // still work.
    give(kOpenItem, 5);
    openSpecial();
    EXPECT_TRUE(shows("Dragon"));
    capture("vehicle-special-closed");
    ASSERT_TRUE(press(kOpen));
    VehicleInfo* dragon = vehicles->find(7651);
    EXPECT_EQ(dragon->get(VehicleInfo::LEVEL), 1);
    EXPECT_EQ(held(kOpenItem), 0);
    EXPECT_EQ(dragon->get(VehicleInfo::LEVELUP_NEED), 2);
    // Special vehicles are saved under their id as a text key, with the level as the first entry.
    EXPECT_EQ(testsupport::pendingSave("vehicle")["SPECIAL"]["7651"][0], 1);
    driver->frame();
    EXPECT_TRUE(has(kSpecialLevelup));
    EXPECT_TRUE(has(kEquip));

    // Two feeds make level 2; one press raises at most one level.
    give(kLevelItem, 5);
    ASSERT_TRUE(press(kSpecialLevelup));
    EXPECT_EQ(dragon->get(VehicleInfo::LEVEL_PROGRESS), 1);
    ASSERT_TRUE(press(kSpecialLevelup));
    EXPECT_EQ(dragon->get(VehicleInfo::LEVEL), 2);
    EXPECT_EQ(dragon->get(VehicleInfo::LEVEL_PROGRESS), 0);
    EXPECT_EQ(held(kLevelItem), 3);
    capture("vehicle-special-open");
}

TEST_F(VehicleScreen, ASpecialVehicleAtItsTopLevelShowsMaxedAndNoLevelUp) {
    VehicleInfo* dragon = vehicles->find(7651);
    // Set before the screen opens, so that its first drawing already meets the top level.
    dragon->set(VehicleInfo::LEVEL, 3);
    dragon->calBaseStat();
    openSpecial();
    EXPECT_FALSE(has(kSpecialLevelup));
    EXPECT_TRUE(shows("MAXED"));
    EXPECT_FALSE(has(kPrev));
    ASSERT_TRUE(has(kNext));
    ASSERT_TRUE(press(kNext));
    EXPECT_EQ(screen->selectedVehicle, vehicles->find(7652));
    EXPECT_FALSE(has(kNext));
    EXPECT_TRUE(has(kOpen)) << "not opened yet";
}

// --- A phone taller than the design

class TallVehicleScreen : public VehicleScreen {
protected:
    // Set in the constructor because SetUp() runs after it and needs the height by then.
    TallVehicleScreen() { screenHeight = 1600; }
};

TEST_F(TallVehicleScreen, TheTabsStandFromTheTopAndTheLevelUpButtonsFromTheBottom) {
    open();
    settle();
    capture("vehicle-tall");
    const float s = g->scale;
    // Without spare height beyond the 1400 design units, positions measured from the top and from
    // the bottom would coincide and the checks below would prove nothing.
    ASSERT_GT(g->height - 1400.0f * s, 100.0f);
    const auto* levelup = button(screen->menuAni, kRow, kLevelup);
    ASSERT_NE(levelup, nullptr);
    // The button's lower edge lies at 1190 of 1400 design units, so 210 scaled units must stay
    // beneath it on a taller screen too.
    EXPECT_NEAR(g->height - levelup->rect.getMaxY(), (1400.0f - 1190.0f) * s, 1.0f) << "from the bottom";
    // Each tab from the screen's top, and the tutorial's hand on it.
    for (int frame : {1, kTabEnchant, kTabSpecial}) {
        const auto* tab = button(screen->menuAni, kRow, frame);
        ASSERT_NE(tab, nullptr) << frame;
        EXPECT_NEAR(tab->rect.origin.y, 125.0f * s, 1.0f) << frame;
        platform::Vec2 anchor = screen->tabAnchor();
        // The position is computed with the screen's own tab anchor; it must fall inside the
        // tappable rectangle, edges included.
        const platform::Vec2 hand = g->getObjPos(screen->menuAni, kRow, frame, 0, &anchor);
        const platform::Rect& r = tab->rect;
        EXPECT_TRUE(hand.x >= r.origin.x && hand.x <= r.getMaxX() && hand.y >= r.origin.y && hand.y <= r.getMaxY())
            << frame << ": " << hand.x << "," << hand.y;
    }
}

// --- The main header above the screen, at every phone height

class VehicleScreenHeight : public VehicleScreen, public ::testing::WithParamInterface<int> {
protected:
    VehicleScreenHeight() { screenHeight = GetParam(); }
};

TEST_P(VehicleScreenHeight, TheMainHeaderStaysInViewOverTheNormalAndSpecialTabs) {
    open();
    settle();
    EXPECT_EQ(growthtest::mainHeaderHidden(*driver, g->height), "") << "level-up tab";
    ASSERT_TRUE(press(kTabSpecial));
    settle();
    EXPECT_EQ(growthtest::mainHeaderHidden(*driver, g->height), "") << "special tab";
}

// The design height, a taller screen and a shorter one; each value runs as a test of its own.
INSTANTIATE_TEST_SUITE_P(Phones, VehicleScreenHeight, ::testing::Values(1400, 1600, 1280));

}  // namespace
}  // namespace vehiclescreentest
}  // namespace ridetest
