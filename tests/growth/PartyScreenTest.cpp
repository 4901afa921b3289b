/*
 * Drives the party tab of the running application by taps and checks what follows in the deck, the
 * battle, the popups, the sounds and the pending saves. A test first gives itself units with
 * own(), then opens the tab, and taps boxes of the layout or cells of the grid. Time is moved on
 * by hand between taps, because popups, cells and lists have to finish their motion before they
 * can be pressed or read. Sound counts and pending saves run on through a test, so a count is
 * compared with an earlier one and saves are reset before the step that matters.
 */
#include <cstdio>

#include "frame/PopupManager.h"
#include "growth/PartyFixture.h"
#include "player/ContentsOpenManager.h"
#include "store/LobbyStore.h"

namespace growthtest {
namespace {

using partylayout::Box;

TEST_F(PartyScreen, TheGridShowsEveryUnitButTheGodWeaponOneAndAClosedSlotItsOpeningLevel) {
    own(0, 3, 4);
    openParty();
    // Twelve units less the god-weapon one give eleven cells; at five a row that is two full rows
    // and a third with one cell.
    EXPECT_EQ(party->shownCount, 11);
    EXPECT_EQ(party->scroll.count, 3) << "five cells a row";
    driver->advance(0.5f);  // the cells pop in one after another
    // Eleven cells, and the lobby header's experience under the screen.
    EXPECT_EQ(countTexts(" / "), 12);
    // The search matches part of a text. The unit is at level 3, where the fixture table asks for
    // 100 copies, and "4 / 100" contains "4 / 10".
    EXPECT_TRUE(shows("4 / 10")) << "copies on hand over copies needed";
    EXPECT_TRUE(shows("Deck 1"));
    capture("party-grid");

    decks()->slotOpen[4] = 0;
    ContentsOpenInfo* entry = UserDataManager::Instance()->getContentsOpenManager()->getContentsOpenInfo(10);
    ASSERT_NE(entry, nullptr);
    // Entry 10 supplies the opening level written on the closed slot at index 4; level 5 is drawn
    // with two digits, as Lv.05.
    entry->set(ContentsOpenInfo::ACCOUNT_LEVEL, 5);
    party->init();
    // Closed once more after init, so that the frame below draws a locked slot whatever init did
    // to the flags.
    decks()->slotOpen[4] = 0;
    driver->frame();
    EXPECT_TRUE(shows("Lv.05"));
    EXPECT_TRUE(shows("Locked"));
}

TEST_F(PartyScreen, EquipAllFillsTheOpenSlotsWithTheLastOwnedUnitsAndTheyJoinTheBattle) {
    // Index 6 is the god-weapon unit and is skipped. Taken from the end of the list, the owned
    // ones are 7, 5, 4, 3, 2, which fill the five slots and leave 1 and 0 out.
    for (int i : {0, 1, 2, 3, 4, 5, 7}) own(i);  // seven owned
    const int equipSounds = testsupport::ScreenDriver::soundPlays("equip0.mp3");
    openParty();
    ASSERT_TRUE(tapDesign(partylayout::kEquipAllButton));
    const int expected[] = {7, 5, 4, 3, 2};
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(decks()->getSlot(j), unit(expected[j])) << j;
        EXPECT_TRUE(onField(unit(expected[j]))) << j;
    }
    // Their equip animations start 0.1 s apart.
    EXPECT_NEAR(party->equipDelay[1], 0.1f, 0.05f);
    for (int j = 1; j < 4; ++j) EXPECT_NEAR(party->equipDelay[j + 1] - party->equipDelay[j], 0.1f, 1e-4f) << j;
    EXPECT_TRUE(NetDataManager::Instance()->pendingSaveData().count("normal_battle"));
    // Longer than the last start at about 0.4 s, so all five pending marks are cleared and each
    // sound has played.
    driver->advance(1.5f);
    for (int j = 0; j < 5; ++j) EXPECT_FALSE(party->equipPending[j]) << j;
    EXPECT_EQ(testsupport::ScreenDriver::soundPlays("equip0.mp3") - equipSounds, 5) << "once per equip";
    capture("party-equipped");
}

TEST_F(PartyScreen, EquipAllWithTwoOwnedFillsTwoSlotsAndWithNoneOffersTheStore) {
    own(3);
    own(9);
    openParty();
    ASSERT_TRUE(tapDesign(partylayout::kEquipAllButton));
    EXPECT_EQ(decks()->getSlot(0), unit(9));
    EXPECT_EQ(decks()->getSlot(1), unit(3));
    for (int j = 2; j < 5; ++j) EXPECT_EQ(decks()->getSlot(j), nullptr) << j;

    // Level 0 makes both units unowned again, and setSlot then rebuilds the slots, which empties
    // them. Without that call they would stay in the deck, since a refused fill removes nobody.
    unit(3)->level = 0;
    unit(9)->level = 0;
    decks()->setSlot();
    driver->advance(0.5f);
    ASSERT_TRUE(tapDesign(partylayout::kEquipAllButton));
    PopupManager* popup = PopupManager::Instance();
    ASSERT_TRUE(popup->isOpen);
    EXPECT_EQ(popup->message, "No units yet. Summon?");
    EXPECT_EQ(popup->twoButtons, 1);
    for (int j = 0; j < 5; ++j) EXPECT_EQ(decks()->getSlot(j), nullptr) << j;
    // Accepting the offer leads to the store with its summon tab 1 selected.
    popup->doButton0();
    driver->advance(0.5f);
    EXPECT_EQ(lobby()->lobbyMain->state, LobbyMain::kTabStore);
    ASSERT_NE(lobby()->lobbyStore, nullptr);
    EXPECT_EQ(lobby()->lobbyStore->selectedSummonTab, 1);
}

TEST_F(PartyScreen, ADeckSwitchTakesTheOldUnitsOutAtOnceAndFieldsTheNewOnesATenthLater) {
    for (int i : {0, 1, 2}) own(i);
    openParty();
    ASSERT_TRUE(tapDesign(partylayout::kEquipAllButton));  // deck 1: units 2, 1, 0
    // Decks are counted from 0 here and from 1 on screen, so this is Deck 2. It fields unit 0
    // alone, which deck 1 also holds, so the switch has a unit that must be back afterwards and
    // two that must not.
    decks()->getDeck(1).indices[0] = 0;
    decks()->setSlot();
    driver->advance(0.5f);
    ASSERT_TRUE(onField(unit(2)));
    // Drops the save left by the equip-all, so the one read at the end can only come from the
    // switch.
    NetDataManager::Instance()->reset();

    ASSERT_TRUE(tapDesign(partylayout::kDeckButton));
    EXPECT_EQ(party->tab, LobbyParty::kTabDecks);
    // The list slides in: a row pressed on the way is gone from under the finger by the lift.
    driver->advance(0.5f);
    // The rows with a button are those of the decks not in use: the first is deck 2.
    const testsupport::ScreenDriver::Button* row2 = nullptr;
    // Rows are told from other buttons by size and place, in design units times the scale: wider
    // than 600 and lower than 300. The first match is kept.
    for (const auto& b : driver->buttons())
        if (!row2 && b.enabled && b.rect.size.width > 600 * g->scale && b.rect.origin.y > 300 * g->scale) row2 = &b;
    ASSERT_NE(row2, nullptr);
    const platform::Vec2 at = row2->center();
    driver->press(at.x, at.y);
    driver->frame();
    driver->release(at.x, at.y);
    driver->frame();  // the tap's frame
    EXPECT_FALSE(onField(unit(2)));
    EXPECT_FALSE(onField(unit(1)));
    EXPECT_EQ(decks()->getDeckInUse(), 0) << "not yet";
    // Just past the tenth of a second after which the new deck comes into use.
    driver->advance(0.12f);
    EXPECT_EQ(decks()->getDeckInUse(), 1);
    EXPECT_TRUE(onField(unit(0)));
    EXPECT_FALSE(onField(unit(1)));
    driver->frame();
    EXPECT_TRUE(shows("Deck 2"));
    const auto saved = NetDataManager::Instance()->pendingSaveData();
    ASSERT_TRUE(saved.count("normal_battle"));
    // The saved number counts from 0, so 1 stands for the deck shown as Deck 2.
    EXPECT_EQ(saved.at("normal_battle")["USE_IDX"].asInt(), 1);
    capture("party-decks");
}

TEST_F(PartyScreen, TheUnitPopupOffersEquipOrUnequipOnlyForOwnedUnits) {
    own(0);
    own(1);
    own(2, 1, 0);
    openParty();
    driver->advance(0.5f);
    // Slot 0 after equipping unit 0 alone: the unequip button.
    decks()->addSlot(unit(0));
    driver->frame();
    ASSERT_TRUE(tapDesign(partylayout::slotRect(0)));
    settle();
    EXPECT_EQ(party->state, LobbyParty::kStateUnitInfo);
    EXPECT_TRUE(shows("Unequip"));
    capture("party-unit-info");
    // Unequip: the actor leaves the battle in that frame.
    driver->frame();
    // addSlot above changed the deck without going through the screen. The slot's field entry is
    // cleared and the join called by hand, so that the unequip has an actor to remove.
    decks()->onField[0] = nullptr;
    battle()->slotPlayerJoinNormalBattle(0, 0);
    ASSERT_TRUE(onField(unit(0)));
    ASSERT_TRUE(tapDesign(partylayout::kInfoEquipButton));
    EXPECT_FALSE(onField(unit(0)));
    EXPECT_EQ(decks()->getSlot(0), nullptr);
    settle();
    EXPECT_EQ(party->state, LobbyParty::kStateNone);

    // Outside the deck: the equip button; the grid's cell 1 is unit 1.
    ASSERT_TRUE(tapCell(1));
    settle();
    EXPECT_TRUE(hasText("Equip"));
    EXPECT_TRUE(hasText("LEVEL UP"));
    EXPECT_FALSE(hasText("Unequip"));
    party->doButtonHideUnitInfoPopup();
    settle();
    // Not owned: no buttons at all.
    ASSERT_TRUE(tapCell(5));
    settle();
    EXPECT_FALSE(hasText("Equip"));
    EXPECT_FALSE(hasText("Unequip"));
    EXPECT_FALSE(hasText("LEVEL UP"));
    party->doButtonHideUnitInfoPopup();
    settle();

    // With every open slot full, equip says so and leaves the battle alone.
    for (int j = 1; j < 5; ++j) decks()->slotOpen[j] = 0;
    decks()->addSlot(unit(2));
    ASSERT_TRUE(tapCell(1));
    settle();
    ASSERT_TRUE(tapDesign(partylayout::kInfoEquipButton));
    EXPECT_TRUE(PopupManager::Instance()->isOpen);
    EXPECT_EQ(PopupManager::Instance()->message, "The deck is full");
    EXPECT_FALSE(onField(unit(1)));
}

TEST_F(PartyScreen, LevelUpAllRaisesAsFarAsTheCopiesGoAndShowsBothLevels) {
    // 25 copies pay 10 for level 2 and 10 for level 3; the 5 left do not cover the 100 of the
    // next. Unit 2's 3 copies do not cover its first 10, so it is missing from the results.
    PlayerInfo* rich = own(4, 1, 25);
    own(2, 1, 3);
    const int sounds = testsupport::ScreenDriver::soundPlays("5016.mp3");
    openParty();
    driver->advance(0.3f);
    NetDataManager::Instance()->reset();
    ASSERT_TRUE(tapDesign(partylayout::kLevelupAllButton));
    EXPECT_EQ(rich->level, 3);
    EXPECT_EQ(rich->expOnHand, 5);
    EXPECT_EQ(unit(2)->level, 1);
    ASSERT_EQ(party->levelupResults.size(), 1u);
    EXPECT_EQ(party->state, LobbyParty::kStateAllLevelup);
    EXPECT_TRUE(NetDataManager::Instance()->pendingSaveData().count("unit"));
    EXPECT_EQ(testsupport::ScreenDriver::soundPlays("5016.mp3") - sounds, 1);
    driver->advance(1.5f);
    EXPECT_TRUE(shows("Lv.1 > Lv.3"));
    EXPECT_TRUE(shows("LEVEL UP!"));
    capture("party-levelup-all");
    party->doButtonHideUnitInfoPopup();
    settle();
    EXPECT_EQ(party->state, LobbyParty::kStateNone);

    // Nothing left to raise: no popup, no save.
    NetDataManager::Instance()->reset();
    ASSERT_TRUE(tapDesign(partylayout::kLevelupAllButton));
    EXPECT_EQ(party->state, LobbyParty::kStateNone);
    EXPECT_FALSE(NetDataManager::Instance()->pendingSaveData().count("unit"));
    EXPECT_EQ(testsupport::ScreenDriver::soundPlays("5016.mp3") - sounds, 1);
}

TEST_F(PartyScreen, OneLevelUpSpendsTheCopiesOrSaysWhyNot) {
    // 12 copies less 10 leave 2, too few for a second level at the same price. The popup stays
    // open between the two presses.
    PlayerInfo* u = own(1, 1, 12);
    const int sounds = testsupport::ScreenDriver::soundPlays("5016.mp3");
    openParty();
    driver->advance(0.5f);
    ASSERT_TRUE(tapCell(1));
    settle();
    ASSERT_TRUE(tapDesign(partylayout::kInfoLevelupButton));
    EXPECT_EQ(u->level, 2);
    EXPECT_EQ(u->expOnHand, 2);
    EXPECT_EQ(u->levelupEffect, 1);
    EXPECT_EQ(testsupport::ScreenDriver::soundPlays("5016.mp3") - sounds, 1);
    ASSERT_TRUE(tapDesign(partylayout::kInfoLevelupButton));
    EXPECT_EQ(u->level, 2) << "two copies do not cover ten";
    EXPECT_EQ(PopupManager::Instance()->message, "Not enough copies");
}

}  // namespace
}  // namespace growthtest
