/*
 * These tests drive the gear part of the lobby's main tab through whole frames: they find drawn
 * buttons, tap them, let time run, then compare labels, popup state and stored values. The fixture
 * wears the pieces and opens the slot content, and its helpers walk from the strip to the
 * information popup and on to the enchant popup. Tests that enchant change the live slot's chance
 * to force a result, so no random roll decides them. Button positions depend on which slots are
 * worn, and a change made directly to the data shows up only after another frame is drawn.
 */
#include <algorithm>
#include <functional>
#include <vector>

#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "growth/GodWeaponManager.h"
#include "growth/VehicleManager.h"
#include "lobby/GearActions.h"
#include "lobby/LobbyFixture.h"
#include "player/ContentsOpenManager.h"
#include "player/GearInfo.h"
#include "player/GearSlotInfo.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "store/LobbyStore.h"
#include "store/MagicBoxManager.h"
#include "store/StoreManager.h"
#include "support/SaveQueue.h"

namespace lobbytest {
namespace {

using Button = testsupport::ScreenDriver::Button;

// The main tab with six worn pieces (slots 0, 1, 3, 4, 6 and 8) and the gear-slot enchant open.
// Slot 3 holds the test's piece: HP 12,345, ATT 2,000, no DEF, attack speed 2,500 and three
// extra abilities.
class GearTest : public LobbyTest {
protected:
    // Kept as a plain int, so each use casts it back to ItemInfo::ETYPE.
    static constexpr int kStones = ItemInfo::SLOT_ENCHANT_MATERIAL;
    std::unique_ptr<testsupport::ScopedStringTable> gearTexts;

    // The base set-up comes first because profile() needs the player it creates. The two frames at
    // the end give the driver a button list that already contains the worn pieces.
    void SetUp() override {
        LobbyTest::SetUp();
        // The code under test replaces the bracketed tokens: [num] at level 1 turns text 1773 into
        // "Slot Lv.1", and [desc] takes the unlock hint.
        gearTexts = std::make_unique<testsupport::ScopedStringTable>(std::map<int, std::string>{
            {1773, "Slot Lv.[num]"}, {1777, "Slot [num] stones"}, {1228, "Crit"}, {1229, "Dodge"},
            {1230, "Block"}, {1231, "Pierce"}, {1232, "Regen"}, {1233, "Haste"}, {1278, "Locked: [desc]"}});
        profile()->gearSlotOpen = 1;
        setContent40(1);
        // Six worn slots out of a longer row leave gaps, so a button's position on the strip
        // differs from its slot number: slot 3 is the third button, index 2.
        for (int slot : {0, 1, 3, 4, 6, 8}) wear(slot);
        GearInfo& piece = profile()->getGear(3);
        // These values replace the plain ones wear() just gave slot 3 (HP 1,003, DEF 50), so they
        // must come after the loop.
        piece.set(GearInfo::HP, 12345);
        piece.set(GearInfo::ATTACK, 2000);
        // With no DEF the information popup shows the attack speed, which one of the tests reads.
        piece.set(GearInfo::DEFENCE, 0);
        piece.set(GearInfo::SPEED, 2500);
        // The extras sit at offsets 0, 2 and 5 with empty places between them, so code that reads
        // just the first two places would miss the second extra.
        piece.set(GearInfo::EXTRA_FIRST, 150);
        piece.set(GearInfo::EXTRA_FIRST + 2, 275);
        piece.set(GearInfo::EXTRA_FIRST + 5, 300);
        // Empties the log after the set-up, so that logs[0] in a test is the entry of its own
        // enchant.
        LogManager::Instance()->clear();
        driver->frames(2);
    }
    void TearDown() override {
        // The table made last goes first, before the base class tears down its own state.
        gearTexts.reset();
        LobbyTest::TearDown();
    }

    PlayerBattleInfo* profile() const { return player()->getPlayerBattleInfo(); }
    // Writes the open flag of content 40. The assertion leaves only this helper when it fails, not
    // the calling test.
    void setContent40(int open) {
        ContentsOpenInfo* info = player()->getContentsOpenManager()->getContentsOpenInfo(40);
        ASSERT_NE(info, nullptr);
        info->set(7, open);
    }
    // Fills a slot with values derived from its number, so pieces can be told apart: slot 8 gets
    // grade 1 + 8 % 5 = 4, HP 1,008 and ATT 108.
    void wear(int slot) {
        GearInfo& g = profile()->getGear(slot);
        g.set(GearInfo::SLOT, slot);
        g.set(GearInfo::GRADE, 1 + slot % 5);
        g.set(GearInfo::PRESENCE, 1);
        g.set(GearInfo::HP, 1000 + slot);
        g.set(GearInfo::ATTACK, 100 + slot);
        g.set(GearInfo::DEFENCE, 50);
        g.set(GearInfo::ICON, slot);
        g.name = "Piece " + std::to_string(slot);
    }
    // Compares whole labels, not parts of them: "47" does not match a label reading "Lv.47".
    bool shows(const std::string& text) const {
        const std::vector<std::string> t = driver->texts();
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    // Counts from zero along row 2 of the strip. The worn pieces come first (0 to 5 here), then
    // the four growth places (6 to 9).
    const Button* gearButton(int nth) const { return driver->findButton(2, nth, main()->menuAni); }
    // The result points into the driver's own button list, so use it before drawing another frame.
    // It is null when no such button was drawn, which several tests use as their check.
    const Button* menu2Button(int row, int frame) const {
        for (const Button& b : driver->buttons())
            if (b.anim == main()->menu2Ani && b.row == row && b.frame == frame) return &b;
        return nullptr;
    }
    // Opens popup 36 on the piece in slot 3 (the third worn piece) and lets it settle.
    void openInfo() {
        // Index 2 is slot 3, because slots 0, 1 and 3 are the first three worn.
        const Button* piece = gearButton(2);
        ASSERT_NE(piece, nullptr);
        ASSERT_TRUE(piece->enabled);
        driver->tapButton(*piece);
        driver->advance(0.5f);
        ASSERT_EQ(main()->drawState, LobbyMain::kPopupGearInfoEnchant);
    }
    // From popup 36, the enchant button and the close motion into popup 37.
    void openEnchant() {
        // A fatal failure inside openInfo() returns only from there. The null check below then
        // stops this helper too when popup 36 did not open.
        openInfo();
        const Button* enchant = menu2Button(0, 3);
        ASSERT_NE(enchant, nullptr);
        driver->tapButton(*enchant);
        // Long enough for popup 36 to close and popup 37 to take its place; the state changes
        // after the close motion, not at the tap.
        driver->advance(0.8f);
        ASSERT_EQ(main()->drawState, LobbyMain::kPopupGearSlotEnchant);
    }
    long long stones() const { return player()->getItemInfo()->get(static_cast<ItemInfo::ETYPE>(kStones)).getInt64(); }
};

TEST_F(GearTest, TheStripShowsTheWornPiecesOnlyWithTheirSlotBadges) {
    int buttons = 0;
    for (const Button& b : driver->buttons())
        if (b.anim == main()->menuAni && b.row == 2) ++buttons;
    // The three empty slots have none; the rune, god weapon, wing and vehicle places have theirs.
    EXPECT_EQ(buttons, 6 + 4);
    // Every slot is still at level 0, so its badge reads "0". Other labels may read "0" as well,
    // hence at least six here and an exact difference further down.
    int badges = 0;
    for (const std::string& t : driver->texts())
        if (t == "0") ++badges;
    EXPECT_GE(badges, 6);
    capture("gear-strip");

    // Only the slot flag changes between the two counts, so the difference is the six badges of
    // the worn pieces.
    profile()->gearSlotOpen = 0;
    driver->frame();
    int without = 0;
    for (const std::string& t : driver->texts())
        if (t == "0") ++without;
    EXPECT_EQ(without, badges - 6);
}

// Each growth content's place on the strip answers a tap: its screen once the content is open
// (back returns to the main tab), the content's unlock hint before.
TEST_F(GearTest, TheGrowthPlacesOpenTheirScreensOrTellWhatUnlocksThem) {
    ContentsOpenManager* contents = player()->getContentsOpenManager();
    // The order of the table is the order of the places on the strip, since the index picks the
    // button. The open functions read the live flags at each call, so the same table serves before
    // and after the contents are opened.
    struct Place {
        int content;
        int tab;
        std::function<bool()> open;
    };
    const Place places[] = {
        {26, LobbyMain::kTabRune, [&] { return contents->isContensOpen(26); }},
        {28, LobbyMain::kTabGodWeapon, [&] { return profile()->getGodWeaponManager()->contentOpen != 0; }},
        {29, LobbyMain::kTabWing, [&] { return profile()->wingOpen != 0; }},
        {27, LobbyMain::kTabVehicle, [&] { return profile()->getVehicleManager()->contentOpen != 0; }}};
    // The two frames before the lookup redraw the strip after a tab change or a closed box; the
    // two after the tap let the new screen or the hint appear.
    auto tapPlace = [&](std::size_t i) {
        driver->frames(2);
        const Button* place = gearButton(6 + static_cast<int>(i));
        ASSERT_NE(place, nullptr);
        ASSERT_TRUE(place->enabled);
        driver->tapButton(*place);
        driver->frames(2);
    };
    // Picks the expected result from the content's current state. Both branches end on the main
    // tab with no box open, which the next place needs to be tappable.
    auto check = [&](std::size_t i) {
        SCOPED_TRACE(places[i].content);
        tapPlace(i);
        if (places[i].open()) {
            EXPECT_EQ(main()->state, places[i].tab);
            EXPECT_FALSE(popup()->isOpen);
            main()->setState(LobbyMain::kTabMain);
        } else {
            EXPECT_EQ(main()->state, LobbyMain::kTabMain);
            EXPECT_TRUE(popup()->isOpen) << "the unlock hint";
            EXPECT_NE(popup()->message.find("Locked: "), std::string::npos) << popup()->message;
            closeBox();
        }
    };
    int closed = 0;
    for (std::size_t i = 0; i < std::size(places); ++i) {
        // Counts the closed places before tapping them, so the test fails if the seeded player has
        // everything open and the hint branch never ran.
        closed += !places[i].open();
        check(i);
    }
    EXPECT_GT(closed, 0) << "a closed content's place was tapped";

    // Opened, each place leads to its screen.
    profile()->wingOpen = 1;
    profile()->getGodWeaponManager()->contentOpen = 1;
    profile()->getVehicleManager()->contentOpen = 1;
    for (std::size_t i = 0; i < std::size(places); ++i) {
        // The rune content has no flag set above, so it is left out here if it is still closed.
        if (!places[i].open()) continue;
        check(i);
    }
}

// A slot that can be enchanted carries a small notice dot on its top right corner: drawn over
// the slot's level badge in that corner, and clear of the neighbouring slots of the grid.
TEST_F(GearTest, TheEnchantGridsNoticeDotsSitSmallOnTheirSlotsCornersOverTheLevelBadges) {
    openEnchant();
    // Sets the notice on each slot, so that every corner of the grid is checked, including those
    // with neighbours on several sides.
    for (int w = 0; w < PlayerBattleInfo::kGearSlots; ++w) profile()->getGearSlot(w).badge = 1;
    driver->advance(3.0f);  // past the dots' pop-in
    // The draw list holds screen pixels, so the size limits below are design sizes multiplied by
    // the scale.
    const float s = RXGraphics::Instance()->scale;
    std::vector<platform::Rect> slots;
    for (const Button& b : driver->buttons())
        if (b.anim == main()->menu2Ani && b.row == 1 && b.frame == 7) slots.push_back(b.rect);
    ASSERT_EQ(slots.size(), static_cast<std::size_t>(PlayerBattleInfo::kGearSlots));
    const std::vector<platform::DrawCommand>& list = driver->drawList();
    // Edges count as covered, so a rectangle that just touches the corner point is found.
    const auto covers = [](const platform::Rect& r, float x, float y) {
        return x >= r.getMinX() && x <= r.getMaxX() && y >= r.getMinY() && y <= r.getMaxY();
    };
    for (std::size_t k = 0; k < slots.size(); ++k) {
        const platform::Rect& slot = slots[k];
        // Y grows downwards, so the largest X with the smallest Y is the top right corner.
        const float cx = slot.getMaxX(), cy = slot.getMinY();
        // Starts at the list's size, meaning not found. The loop keeps the last match, which is
        // the one drawn on top when several small pictures cover the corner.
        std::size_t dot = list.size();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const platform::DrawCommand& c = list[i];
            // The width limit leaves out the slot's own picture and the larger panels, which cover
            // the same point.
            if (c.kind != platform::DrawCommand::Kind::Label && c.screenRect.size.width <= 20.0f * s &&
                covers(c.screenRect, cx, cy))
                dot = i;
        }
        ASSERT_LT(dot, list.size()) << "slot " << k << " has no dot on its corner";
        const platform::Rect& r = list[dot].screenRect;
        EXPECT_GE(r.size.width, 8.0f * s) << "slot " << k;
        // Mostly inside its own slot.
        EXPECT_LE(r.getMaxX() - cx, 0.4f * r.size.width) << "slot " << k;
        EXPECT_LE(cy - r.getMinY(), 0.4f * r.size.height) << "slot " << k;
        for (std::size_t o = 0; o < slots.size(); ++o) {
            if (o == k) continue;
            const platform::Rect& n = slots[o];
            // Two rectangles are apart when one ends before the other begins on at least one axis;
            // sharing an edge still counts as apart.
            const bool apart = r.getMaxX() <= n.getMinX() || n.getMaxX() <= r.getMinX() || r.getMaxY() <= n.getMinY() ||
                               n.getMaxY() <= r.getMinY();
            EXPECT_TRUE(apart) << "the dot of slot " << k << " reaches slot " << o;
        }
        // Nothing opaque drawn after it hides its middle (the level badge goes first).
        const float mx = r.getMinX() + r.size.width / 2, my = r.getMinY() + r.size.height / 2;
        // Commands are drawn in list order, so only those after the dot can cover it. Labels and
        // pictures with an opacity under 200 are passed over.
        for (std::size_t i = dot + 1; i < list.size(); ++i) {
            const platform::DrawCommand& c = list[i];
            if (c.kind == platform::DrawCommand::Kind::Label || c.opacity < 200) continue;
            EXPECT_FALSE(covers(c.screenRect, mx, my)) << "the dot of slot " << k << " is hidden";
        }
    }
    capture("gear-slot-enchant-dots");
}

TEST_F(GearTest, TheInformationShowsTheStatsWithTheSlotBonusAndTwoExtras) {
    GearSlotInfo& slot = profile()->getGearSlot(3);
    slot.set(GearSlotInfo::LEVEL, 1);
    slot.calBaseStat();
    // Set after calBaseStat(), so the bonus in force is this one, whatever the calculation wrote.
    // It is in ten-thousandths: 12,345 x 0.15 = 1,851.75, cut to 1,851 and added to give 14,196.
    slot.set(GearSlotInfo::BONUS, 1500);
    openInfo();
    EXPECT_TRUE(shows("14,196"));   // 12,345 + floor(12,345 x 1,500 / 10,000)
    // The speed is stored in ten-thousandths (2,500 is 0.250), the extras in hundredths of a
    // percent (150 is 1.50%).
    EXPECT_TRUE(shows("+0.250"));   // attack speed without DEF
    EXPECT_TRUE(shows("+1.50%"));   // the first two extras in value order
    EXPECT_TRUE(shows("+2.75%"));
    EXPECT_FALSE(shows("+3.00%"));  // the third is not shown
    EXPECT_TRUE(shows("Slot Lv.1"));
    // The slot is at level 1, so the popup carries the following level beside the current one.
    EXPECT_TRUE(shows("Slot Lv.2"));
    capture("gear-info-enchant");
}

TEST_F(GearTest, BeforeTheContentOpensThePlainPieceIsShown) {
    setContent40(0);
    // openInfo() still asserts popup 36: the closed content changes what that popup draws, not
    // which popup the strip opens.
    openInfo();
    EXPECT_TRUE(shows("12,345"));
    EXPECT_FALSE(shows("Slot Lv.0"));
    // Frame 13 takes the place of the enchant button, frame 3, while the content is closed.
    EXPECT_EQ(menu2Button(0, 3), nullptr);
    EXPECT_NE(menu2Button(0, 13), nullptr);
    capture("gear-info-plain");
}

TEST_F(GearTest, ASuccessRaisesTheLevelPaysLogsAndUploads) {
    // Raising a slot from level 0 costs 10 stones, so 25 become 15. From level 1 the cost is 20,
    // as the failure test shows.
    player()->getItemInfo()->set(static_cast<ItemInfo::ETYPE>(kStones), 25);
    openEnchant();
    capture("gear-slot-enchant");
    GearSlotInfo* slot = main()->enchantSlotInfo;
    // The popup works on the profile's own slot, not on a copy, so the chance set next reaches the
    // enchant and the new level can be read back through the same pointer.
    ASSERT_EQ(slot, &profile()->getGearSlot(3));
    // The chance is out of 10,000, so this one cannot fail.
    slot->set(GearSlotInfo::CHANCE, 10000);
    NetDataManager::Instance()->reset();
    const Button* enchant = menu2Button(1, 1);
    ASSERT_NE(enchant, nullptr);
    driver->tapButton(*enchant);
    // The outcome is settled at the tap: level, stones, log and save have all changed while the
    // animation is just starting. The animation only shows a result that already stands.
    EXPECT_EQ(main()->popupArg, LobbyMain::kEnchantAnimating);
    EXPECT_EQ(slot->get(GearSlotInfo::LEVEL), 1);
    EXPECT_EQ(stones(), 15);
    const Json::Value& logs = LogManager::Instance()->getLogs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["type"], kGearSlotEnchantLogType);
    // The letter gives the result and the number the level afterwards: "S LV1" for 0 to 1, "F LV1"
    // for a failed try that stays at 1.
    EXPECT_EQ(logs[0]["log"]["3"], "S LV1");
    EXPECT_TRUE(testsupport::pendingSave("player_battle").isObject());
    capture("gear-slot-enchanting");

    // A tap during the animation only speeds it up; the result screen waits for its play.
    driver->tap(360, 700);
    EXPECT_EQ(main()->enchantAniTicker.speed, 4.0f);
    // Three seconds outlast the rest of the animation, after which the popup moves to the result
    // by itself.
    driver->advance(3.0f);
    EXPECT_EQ(main()->popupArg, LobbyMain::kEnchantSucceeded);
    capture("gear-slot-enchant-success");
    driver->tap(360, 700);
    EXPECT_EQ(main()->popupArg, LobbyMain::kEnchantView);
}

TEST_F(GearTest, AFailurePaysTheCostAndKeepsTheLevel) {
    player()->getItemInfo()->set(static_cast<ItemInfo::ETYPE>(kStones), 25);
    GearSlotInfo& slot = profile()->getGearSlot(3);
    slot.set(GearSlotInfo::LEVEL, 1);
    slot.calBaseStat();
    openEnchant();
    // A chance of zero cannot succeed. It is set after the popup opened, on the slot the popup
    // holds.
    main()->enchantSlotInfo->set(GearSlotInfo::CHANCE, 0);
    driver->tapButton(*menu2Button(1, 1));
    EXPECT_EQ(slot.get(GearSlotInfo::LEVEL), 1);
    // The try from level 1 costs 20 stones, paid although it failed: 25 - 20 = 5.
    EXPECT_EQ(stones(), 5);
    EXPECT_EQ(LogManager::Instance()->getLogs()[0]["log"]["3"], "F LV1");
    driver->advance(3.0f);
    EXPECT_EQ(main()->popupArg, LobbyMain::kEnchantFailed);
    capture("gear-slot-enchant-fail");
    // The back key ends the result as a tap does: the slot view again, no quit question over it.
    EXPECT_TRUE(driver->backKey());
    driver->frame();
    EXPECT_EQ(main()->popupArg, LobbyMain::kEnchantView);
    EXPECT_FALSE(PopupManager::Instance()->isOpen);
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupGearSlotEnchant) << "the popup itself stays";
}

TEST_F(GearTest, StonesGoneBeforeTheTapMeanNothingIsPaidOrLogged) {
    player()->getItemInfo()->set(static_cast<ItemInfo::ETYPE>(kStones), 10);
    // Ten stones are exactly the cost at level 0, so the enchant button is offered.
    openEnchant();
    const Button* enchant = menu2Button(1, 1);
    ASSERT_NE(enchant, nullptr);
    const Button kept = *enchant;
    player()->getItemInfo()->set(static_cast<ItemInfo::ETYPE>(kStones), 0);
    // Calls the handler directly, with no frame after the stones were taken. The button on screen
    // is then out of date, and the handler's own check has to refuse.
    main()->doButtonGearSlotEnchant();
    EXPECT_EQ(main()->popupArg, LobbyMain::kEnchantView);
    EXPECT_EQ(profile()->getGearSlot(3).get(GearSlotInfo::LEVEL), 0);
    EXPECT_EQ(LogManager::Instance()->getLogs().size(), 0u);
    driver->frame();
    EXPECT_EQ(menu2Button(1, 1), nullptr);  // the button is gone with the stones
    (void)kept;
}

TEST_F(GearTest, ClosingAfterChoosingAnotherSlotReturnsToTheOriginalPiece) {
    openEnchant();
    // Remembers the piece the popup was opened with, to compare after the selection has moved away
    // from it.
    GearInfo* opened = main()->popupGear;
    main()->doButtonSlotSelect(6);
    EXPECT_EQ(main()->enchantSlot, 6);
    // Index 12 selects slot 0.
    main()->doButtonSlotSelect(12);
    EXPECT_EQ(main()->enchantSlot, 0);
    // Leaves a slot selected that is not the original 3, so closing has something to undo.
    main()->doButtonSlotSelect(6);
    driver->frame();
    // The text counts slots from one, so slot 6 reads as 7.
    EXPECT_TRUE(shows("Slot 7 stones"));
    const Button* close = menu2Button(1, 8);
    ASSERT_NE(close, nullptr);
    driver->tapButton(*close);
    driver->advance(0.8f);
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupGearInfoEnchant);
    EXPECT_EQ(main()->popupGear, opened);
    EXPECT_EQ(main()->enchantSlot, 3);
}

TEST_F(GearTest, TheShopShortcutOpensTheStoresPackagesAtTheStones) {
    // The shortcut leads to the store only while the store's content is open.
    player()->getStoreManager()->open = 1;
    openEnchant();
    const Button* shop = menu2Button(1, 15);
    ASSERT_NE(shop, nullptr);
    driver->tapButton(*shop);
    driver->advance(0.8f);
    EXPECT_EQ(main()->state, LobbyMain::kTabStore);
    // The tab change must leave no popup behind: the enchant popup is gone and popup 36 has not
    // come back.
    EXPECT_EQ(main()->drawState, 0);
    ASSERT_NE(lobby()->lobbyStore, nullptr);
    EXPECT_EQ(lobby()->lobbyStore->state, 2);
    EXPECT_EQ(lobby()->lobbyStore->packageTab, 1);
}

TEST_F(GearTest, TheUnopenedGearInformationShowsThePieceAndClosesOnATap) {
    // Opens the popup by its own entry, not through the strip, so it is the plain kind even though
    // content 40 is open.
    main()->doButtonShowGearInfoPopup(&profile()->getGear(3));
    driver->advance(0.5f);
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupGearInfo);
    EXPECT_TRUE(shows("12,345"));
    EXPECT_TRUE(shows("+1.50%"));
    capture("gear-info");
    driver->tap(360, 300);
    driver->advance(0.5f);
    EXPECT_EQ(main()->drawState, 0);
}

TEST_F(GearTest, TheEquipEffectWaitsWhileTheBoxShowsAPieceThenShakesTheStrip) {
    // While the box is in state 3 the effect holds still: ten frames pass and neither the slot nor
    // the shake changes.
    UserDataManager::Instance()->getMagicBoxManager()->setState(3);
    main()->equipEffectSlot = 4;
    main()->equipEffectTicker.reset(1);
    driver->frames(10);
    EXPECT_EQ(main()->equipEffectSlot, 4);
    EXPECT_EQ(main()->gearShakeOn, 0);
    UserDataManager::Instance()->getMagicBoxManager()->setState(0);
    bool shook = false;
    // The effect ends by setting its slot to -1. The limit of 120 frames makes an effect that
    // never ends fail the checks below and not hang the run.
    for (int i = 0; i < 120 && main()->equipEffectSlot != -1; ++i) {
        driver->frame();
        // Remembers a shake seen in any frame, because it may be over by the time the loop ends.
        shook = shook || main()->gearShakeOn;
    }
    EXPECT_TRUE(shook);
    EXPECT_EQ(main()->equipEffectSlot, -1);
    driver->advance(1.0f);
    EXPECT_EQ(main()->gearShakeOn, 0);
    // The offset has to return to exactly zero, or the strip would stay drawn out of place.
    EXPECT_EQ(main()->gearShakeX, 0.0f);
}

}  // namespace
}  // namespace lobbytest
