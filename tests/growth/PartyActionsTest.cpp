// The units' level and deck actions as rules over the profile's units and decks: what a level
// costs, which slot a unit takes, that a refusal changes nothing and names its text, and the
// steps that follow (the units or the decks saved, the badges swept; every unit's levels, the
// fill of the deck and a deck choice also ask for the upload). No screen is drawn.
#include <gtest/gtest.h>

#include "growth/PartyActions.h"
#include "online/NetDataManager.h"
#include "player/NormalBattleInfo.h"
#include "player/ProfileFixture.h"

namespace {

// Fixture for the rule tests. It takes the profile's entries of KIND_UNIT, brings them to one
// known state, and then sets a baseline, so that each test counts just the saves, uploads and
// sweeps of its own action.
class PartyActions : public testsupport::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // The list can hold other kinds, and these are left out. The pointers in units belong to
        // the profile's list and stay valid only while that list is not rebuilt.
        for (const auto& u : profile->getUnitList())
            if (u->kind() == PlayerInfo::KIND_UNIT) units.push_back(u.get());
        ASSERT_GE(units.size(), 2u);
        // Zero copies on hand makes the refusal cases work without further setup. The cost is
        // checked only after this, because own() builds the stats for level 1.
        for (PlayerInfo* u : units) own(u, 0);
        ASSERT_GT(units[0]->expNeeded.getInt64(), 0) << "a level costs copies";
        startCounting();
    }
    // At level 1 with the level's copies and the extra ones.
    static void own(PlayerInfo* unit, long long extra) {
        // The level is set before calBaseStat so that the stats, and the copies needed with them,
        // are built for level 1. Copies on hand become exactly extra, so 0 means none at all.
        unit->level = 1;
        unit->calBaseStat(nullptr, 1.0f);
        unit->expOnHand = static_cast<int>(extra);
    }
    // Call it right before the action under test. Pending saves are dropped and the upload
    // countdown goes back to its start value, while the sweep counter only ever runs on, so its
    // present value is remembered and later subtracted.
    void startCounting() {
        NetDataManager::Instance()->reset();
        NetDataManager::Instance()->restoreStartState();
        sweeps = UserDataManager::Instance()->upgradeChecks;
    }
    static bool decksSaved() { return NetDataManager::Instance()->pendingSaveData().count("normal_battle") == 1; }
    static bool unitsSaved() { return NetDataManager::Instance()->pendingSaveData().count("unit") == 1; }
    // An upload counts as asked for when the countdown stands at exactly zero; the start state
    // leaves it at another value, which the refusal checks rely on.
    static bool uploadAsked() { return NetDataManager::Instance()->getUploadCountdown() == 0.0f; }
    int sweepsSince() const { return UserDataManager::Instance()->upgradeChecks - sweeps; }

    std::vector<PlayerInfo*> units;
    // Filled by levelupAllUnits with the units it raised; it stays empty when nothing could rise.
    std::vector<PlayerInfo*> levelled;
    int sweeps = 0;
};

TEST_F(PartyActions, ALevelPaysItsCopiesOrIsRefusedWithItsText) {
    PlayerInfo* unit = units[0];
    // Read while the unit is at level 1. After the level-up expNeeded belongs to level 2 and could
    // no longer tell what was paid.
    const long long need = unit->expNeeded.getInt64();
    ActionResult r = levelupUnit(profile, *unit);  // no copies
    EXPECT_FALSE(r.applied);
    EXPECT_EQ(r.refusalText, 1586);
    EXPECT_FALSE(r.powerMeasured);
    EXPECT_EQ(unit->level, 1);
    EXPECT_FALSE(unitsSaved() || uploadAsked());
    EXPECT_EQ(sweepsSince(), 0);

    // Exactly the price, so the level must leave 0 copies; one copy charged too many or too few
    // would show.
    own(unit, need);
    r = levelupUnit(profile, *unit);
    EXPECT_TRUE(r.applied && r.powerMeasured);
    EXPECT_EQ(unit->level, 2);
    EXPECT_EQ(unit->expOnHand, 0);
    EXPECT_TRUE(unitsSaved());
    EXPECT_EQ(sweepsSince(), 1);
}

TEST_F(PartyActions, EveryUnitRisesAsFarAsItsCopiesGoAndTheLevelsAreUploaded) {
    EXPECT_EQ(levelupAllUnits(*profile, levelled).refusal, ActionResult::Refusal::NotEnough) << "nothing to raise";
    EXPECT_TRUE(levelled.empty());
    EXPECT_FALSE(unitsSaved() || uploadAsked());

    // Copies for many levels: it rises until they run short or the levels end.
    own(units[1], 1000000);
    // Only units[1] holds copies, so the result list must have one entry and units[0] must stay at
    // level 1.
    const ActionResult r = levelupAllUnits(*profile, levelled);
    EXPECT_TRUE(r.applied && r.powerMeasured);
    ASSERT_EQ(levelled.size(), 1u);
    EXPECT_EQ(levelled[0], units[1]);
    // levelBefore keeps the level from before the whole climb, not from before its last step. A
    // level above 2 afterwards proves that one call takes several levels, and the single sweep
    // that it does not sweep once per level.
    EXPECT_EQ(units[1]->levelBefore, 1);
    EXPECT_GT(units[1]->level, 2);
    EXPECT_FALSE(units[1]->canLevelup());
    EXPECT_EQ(units[0]->level, 1);
    EXPECT_TRUE(unitsSaved() && uploadAsked());
    EXPECT_EQ(sweepsSince(), 1);
}

// The deck in use with only its first slots open, the rest locked.
class DeckActions : public PartyActions {
protected:
    // The decks are initialised before the slots are opened, and counting starts again last, so
    // that nothing done here passes for an effect of the tested action.
    void SetUp() override {
        PartyActions::SetUp();
        decks = profile->getNormalBattleInfo();
        ASSERT_NE(decks, nullptr);
        decks->init(NormalBattleInfo::kMaxSlots);
        openSlots(2);
        startCounting();
    }
    // Writes the flag of each slot, so it can close slots as well as open them: n = 2 gives 1, 1,
    // 0 and so on. It does not take a unit out of a slot it closes.
    void openSlots(int n) {
        for (int j = 0; j < decks->getSlotCount(); ++j) decks->slotOpen[static_cast<std::size_t>(j)] = j < n ? 1 : 0;
    }
    NormalBattleInfo* decks = nullptr;
};

TEST_F(DeckActions, AUnitTakesTheFirstOpenSlotAndAFullDeckRefusesWithItsText) {
    ASSERT_TRUE(equipUnit(*decks, profile, *units[0]).applied);
    EXPECT_EQ(decks->isInSlot(units[0]), 0);
    EXPECT_TRUE(decksSaved());
    EXPECT_EQ(sweepsSince(), 1);

    // Slot 0 still holds units[0], so closing slot 1 leaves no free open slot and the deck is full
    // with one unit.
    openSlots(1);
    startCounting();
    const ActionResult full = equipUnit(*decks, profile, *units[1]);
    EXPECT_FALSE(full.applied);
    EXPECT_EQ(full.refusalText, 1587);
    EXPECT_EQ(decks->isInSlot(units[1]), -1);
    EXPECT_FALSE(decksSaved());
    EXPECT_EQ(sweepsSince(), 0);

    ASSERT_TRUE(unequipUnit(*decks, profile, *units[0]).applied);
    EXPECT_EQ(decks->isInSlot(units[0]), -1);
    EXPECT_TRUE(decksSaved());
    EXPECT_EQ(sweepsSince(), 1);
}

TEST_F(DeckActions, FillingTheDeckTakesTheLastOwnedUnitsIntoItsOpenSlotsAndUploads) {
    std::vector<int> slots;
    ASSERT_TRUE(equipAllUnits(*decks, *profile, slots).applied);
    ASSERT_EQ(slots, (std::vector<int>{0, 1}));
    // The list's last owned units, last first.
    std::vector<PlayerInfo*> owned;
    // Ownership here is a level above 0. The expected units are worked out from the list itself:
    // with n owned, slot 0 gets entry n-1 and slot 1 entry n-2.
    for (const auto& u : profile->getUnitList())
        if (u->kind() == PlayerInfo::KIND_UNIT && u->level > 0) owned.push_back(u.get());
    ASSERT_GE(owned.size(), 2u);
    EXPECT_EQ(decks->getSlot(0), owned[owned.size() - 1]);
    EXPECT_EQ(decks->getSlot(1), owned[owned.size() - 2]);
    EXPECT_TRUE(decksSaved() && uploadAsked());
    EXPECT_EQ(sweepsSince(), 1);
}

TEST_F(DeckActions, FillingTheDeckWithoutAnOwnedUnitIsRefusedWithTheStoreTextAndLeavesTheDeck) {
    // A unit is put in first so that a fill which emptied the deck before finding nobody to field
    // would be noticed. Counting restarts afterwards because this equip saves and sweeps too.
    ASSERT_TRUE(equipUnit(*decks, profile, *units[0]).applied);
    startCounting();
    for (const auto& u : profile->getUnitList()) u->level = 0;
    std::vector<int> slots;
    const ActionResult r = equipAllUnits(*decks, *profile, slots);
    EXPECT_FALSE(r.applied);
    EXPECT_EQ(r.refusalText, 1555);
    EXPECT_TRUE(slots.empty());
    EXPECT_EQ(decks->isInSlot(units[0]), 0) << "a refused fill empties nothing";
    EXPECT_FALSE(decksSaved() || uploadAsked());
    EXPECT_EQ(sweepsSince(), 0);
}

TEST_F(DeckActions, ADeckChoicePutsItInUseSavedAndUploadedAndAnotherNumberIsRefused) {
    // The two refused numbers lie just outside the valid range 0 to kDecks - 1. Deck 0 comes after
    // deck 3 so that choosing it is a real change.
    const struct {
        int deck;
        bool applied;
    } cases[] = {{-1, false}, {NormalBattleInfo::kDecks, false}, {3, true}, {0, true}};
    for (const auto& c : cases) {
        startCounting();
        // The cases share one set of decks, so the deck in use is read anew each time; a refusal
        // must leave it as the case before left it.
        const int before = decks->getDeckInUse();
        EXPECT_EQ(fieldUnitDeck(*decks, c.deck).applied, c.applied) << c.deck;
        EXPECT_EQ(decks->getDeckInUse(), c.applied ? c.deck : before) << c.deck;
        EXPECT_EQ(decksSaved() && uploadAsked(), c.applied) << c.deck;
    }
}

}  // namespace
