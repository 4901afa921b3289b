/*
 * Checks how a deck record fills, cleans, saves and reloads its decks of unit indices. A deck
 * stores positions in the owner's unit list next to resolved unit pointers; load reads the
 * positions, and setSlot then checks them against ownership and open slots and fills the pointers.
 * Adding and removing work on the deck in use, while setSlot cleans the other decks too.
 */
#include <gtest/gtest.h>

#include <json/json.h>

#include <cstdio>
#include <vector>

#include "player/ContentsOpenManager.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/PlayerStateScope.h"
#include "player/UserDataManager.h"

namespace {

// The account profile's deck record over a unit list of eight units, 0 to 5 owned.
class DeckRecord : public ::testing::Test {
protected:
    testsupport::PlayerStateScope scope;
    PlayerBattleInfo* profile = nullptr;
    NormalBattleInfo* decks = nullptr;

    void SetUp() override {
        profile = UserDataManager::Instance()->getPlayerBattleInfo();
        profile->init();
        profile->getUnitList().clear();
        // The first argument repeats after four units, so units 0 and 4 share it and a deck has to
        // tell them apart by list position.
        for (int i = 0; i < 8; ++i) {
            PlayerInfo* u = profile->addUnit(1001 + i % 4, 0);
            // Level 0 marks a unit as not owned, which is what setSlot looks at when it empties a
            // slot.
            u->level = i < 6 ? 1 : 0;
            u->set(PlayerInfo::ATTACK, 100 * (i + 1));
            u->set(PlayerInfo::DEFENCE, 10);
            u->set(PlayerInfo::HP, 50);
        }
        decks = profile->getNormalBattleInfo();
        // The slots of a fresh record are closed, so without this addSlot would refuse every unit
        // and setSlot would empty the decks.
        openSlots({1, 1, 1, 1, 1});
    }
    void openSlots(std::vector<unsigned char> open) {
        for (std::size_t i = 0; i < open.size(); ++i) decks->slotOpen[i] = open[i];
    }
    PlayerInfo* unit(int i) { return profile->getUnitList()[static_cast<std::size_t>(i)].get(); }
    // The default of -1 reads the deck in use. The copy is cut to the slot count, so the expected
    // lists hold five entries.
    std::vector<int> indices(int deck = -1) {
        DeckInfo& d = deck < 0 ? decks->getCurrDeck() : decks->getDeck(deck);
        return std::vector<int>(d.indices.begin(), d.indices.begin() + decks->getSlotCount());
    }
    void loadDeck0(const char* json) {
        Json::Value doc;
        ASSERT_TRUE(Json::Reader().parse(json, doc));
        // load alone keeps indices of closed slots and resolves no units; setSlot has to follow
        // before getSlot or the cleaned indices can be checked.
        ASSERT_TRUE(decks->load(doc));
        decks->setSlot();
    }
};

TEST_F(DeckRecord, AFreshRecordHasFiveClosedEmptyDecksWithDeckZeroInUse) {
    NormalBattleInfo fresh;
    fresh.init(5);
    EXPECT_EQ(fresh.getSlotCount(), 5);
    EXPECT_EQ(fresh.getDeckInUse(), 0);
    for (int d = 0; d < NormalBattleInfo::kDecks; ++d)
        for (int j = 0; j < 5; ++j) EXPECT_EQ(fresh.getDeck(d).indices[j], -1);
    for (int j = 0; j < 5; ++j) EXPECT_EQ(fresh.slotOpen[j], 0);
    EXPECT_EQ(fresh.getTotalPower(), 0);
    // Positions just outside 0 to 4 give null instead of reading past the slots.
    EXPECT_EQ(fresh.getSlot(5), nullptr);
    EXPECT_EQ(fresh.getSlot(-1), nullptr);
}

TEST_F(DeckRecord, SetSlotDropsRepeatsUnitsNoLongerOwnedAndClosedSlotsButKeepsAnIndexPastTheList) {
    loadDeck0(R"({"USE_IDX": 0, "0": [4, 4, 2, -1, -1], "1": [6, 1, 9, -1, 3]})");
    // The repeated 4 is blanked where it stands; the 2 behind it does not move up.
    EXPECT_EQ(indices(), (std::vector<int>{4, -1, 2, -1, -1}));
    EXPECT_EQ(decks->getSlot(0), unit(4));
    EXPECT_EQ(decks->getSlot(2), unit(2));
    // Deck 1: unit 6 is not owned, 9 lies past the list (its slot stays empty, the index stays).
    EXPECT_EQ(indices(1), (std::vector<int>{-1, 1, 9, -1, 3}));
    EXPECT_EQ(decks->getDeck(1).units[2], nullptr);

    unit(4)->level = 0;  // no longer owned: gone from every deck
    // Puts the unit back into the deck that is not in use, to show that setSlot cleans that one as
    // well.
    decks->getDeck(1).indices[0] = 4;
    openSlots({1, 1, 1, 1, 0});
    // Unit 3 is owned, so the closed slot is the sole reason for this index to vanish.
    decks->getDeck(1).indices[4] = 3;
    decks->setSlot();
    EXPECT_EQ(indices(), (std::vector<int>{-1, -1, 2, -1, -1}));
    EXPECT_EQ(indices(1), (std::vector<int>{-1, 1, 9, -1, -1})) << "a closed slot holds nothing";
}

TEST_F(DeckRecord, AddSlotTakesTheFirstOpenEmptySlotAndRefusesARepeat) {
    openSlots({1, 0, 1, 0, 0});
    ASSERT_TRUE(decks->addSlot(unit(0)));
    EXPECT_FALSE(decks->addSlot(unit(0))) << "already in the deck";
    // Slot 1 is closed, so the unit skips it and lands in slot 2.
    ASSERT_TRUE(decks->addSlot(unit(3)));
    EXPECT_EQ(decks->isInSlot(unit(3)), 2);
    EXPECT_EQ(indices(), (std::vector<int>{0, -1, 3, -1, -1}));
    EXPECT_FALSE(decks->addSlot(unit(5))) << "no open empty slot left";
    PlayerInfo stranger;
    // Opens a free slot, so that the refusal below comes from the unit being unknown and not from
    // a full deck.
    decks->slotOpen[1] = 1;
    EXPECT_FALSE(decks->addSlot(&stranger)) << "not in the owner's list";
    EXPECT_FALSE(decks->addSlot(nullptr));
}

TEST_F(DeckRecord, RemoveSlotLowersTheTotalByThatUnitsPower) {
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(decks->addSlot(unit(i)));
    const RXInteger before = decks->getTotalPower();
    // Unit 3: attack 400 + defence 10 + HP 50 / 5.
    decks->removeSlot(unit(3));
    EXPECT_EQ(decks->getSlot(3), nullptr);
    EXPECT_EQ(decks->getCurrDeck().indices[3], -1);
    EXPECT_EQ(before - decks->getTotalPower(), RXInteger(400 + 10 + 10));
    decks->removeSlot(unit(7));  // not in the deck: nothing changes
    EXPECT_EQ(indices(), (std::vector<int>{0, 1, 2, -1, 4}));
}

TEST_F(DeckRecord, TheDocumentRoundTripsAndBadInputLoadsSafely) {
    decks->setDeckInUse(1);
    // The unit goes into deck 1, now in use, and is therefore saved under "1".
    ASSERT_TRUE(decks->addSlot(unit(2)));
    decks->save();
    const Json::Value saved = NetDataManager::Instance()->pendingSaveData().at("normal_battle");
    EXPECT_EQ(saved["USE_IDX"].asInt(), 1);
    EXPECT_EQ(saved["1"].size(), 5u);
    EXPECT_EQ(saved["1"][0].asInt(), 2);

    NormalBattleInfo copy;
    copy.init(5);
    // setSlot finds the units through the owner and empties closed slots, so both the owner and
    // the open flags must be in place before it runs.
    copy.owner = profile;
    copy.slotOpen = decks->slotOpen;
    Json::Value doc = saved;
    ASSERT_TRUE(copy.load(doc));
    copy.setSlot();
    EXPECT_EQ(copy.toJson(), saved);

    // A deck number outside the range or of the wrong type falls back to 0, while 4 is accepted.
    // Entries that are not whole numbers become -1, so 2.5 is not cut to 2 and true is not read as
    // 1. Short lists are padded with -1 and the seven-entry list is cut to five. Even a document
    // that is an array loads, as an empty record.
    struct Case {
        const char* json;
        int deckInUse;
        std::vector<int> deck0;
    } cases[] = {
        {R"({"USE_IDX": 9, "0": [1, 2, 3]})", 0, {1, 2, 3, -1, -1}},
        {R"({"USE_IDX": -1, "0": [1, "x", null, 2.5, true]})", 0, {1, -1, -1, -1, -1}},
        {R"({"USE_IDX": "2", "0": {"a": 1}})", 0, {-1, -1, -1, -1, -1}},
        {R"({"USE_IDX": 4, "0": [0, 1, 2, 3, 4, 5, 6]})", 4, {0, 1, 2, 3, 4}},
        {R"([1, 2])", 0, {-1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        NormalBattleInfo record;
        record.init(5);
        Json::Value d;
        ASSERT_TRUE(Json::Reader().parse(c.json, d)) << c.json;
        EXPECT_TRUE(record.load(d)) << c.json;
        EXPECT_EQ(record.getDeckInUse(), c.deckInUse) << c.json;
        EXPECT_EQ(std::vector<int>(record.getDeck(0).indices.begin(), record.getDeck(0).indices.begin() + 5), c.deck0)
            << c.json;
    }
}

TEST_F(DeckRecord, SlotOpenTakesTheLockTextsWithATwoDigitLevel) {
    UserDataManager::Instance()->getContentsOpenManager()->init();
    NormalBattleInfo record;
    record.init(5);
    record.setSlotOpen();
    ContentsOpenInfo* entry = UserDataManager::Instance()->getContentsOpenManager()->getContentsOpenInfo(6);
    ASSERT_NE(entry, nullptr);
    char level[8];
    // Pads a one-digit level, so 5 is expected as "05". The check compares just the last two
    // characters and leaves the wording before them free.
    std::snprintf(level, sizeof level, "%02d", entry->getInt(ContentsOpenInfo::ACCOUNT_LEVEL));
    EXPECT_EQ(record.lockLevelTexts[0].substr(record.lockLevelTexts[0].size() - 2), level);
    EXPECT_EQ(record.lockDescTexts[0], entry->description);
}

}  // namespace
