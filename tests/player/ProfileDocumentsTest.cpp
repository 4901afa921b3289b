/*
 * Checks that the saved documents of gear, runes, wings and units load back into the same profile,
 * and how loading treats damaged or foreign input. The usual path is to change the profile, save
 * it, fetch the stored document with saved() and load it into a fresh profile, where the values
 * can only come from the document. Loading returns false only for input refused as a whole; bad
 * entries inside an accepted document are skipped or read as 0. Derived values such as a rune's
 * bonus or a trait's cost are worked out again on loading.
 */
#include <gtest/gtest.h>

#include "online/NetDataManager.h"
#include "player/ProfileFixture.h"
#include "player/UserDataManager.h"

namespace {

using testsupport::ProfileTest;

TEST_F(ProfileTest, GearRoundTripsThroughItsSeventeenPositions) {
    GearInfo& gear = profile->getGear(2);
    // Value v is 100 + v, so a number in the document names its value: 103 at position 0 is value
    // 3, and 108 at position 14 is value 8. The order in the document differs from the order in
    // memory.
    for (int v = 0; v < GearInfo::kValues; ++v) gear.set(v, 100 + v);
    profile->saveGear();
    const Json::Value document = saved("gear");
    ASSERT_EQ(document.size(), 9u);
    EXPECT_EQ(document[0][0].asInt(), -1);  // empty pieces are written too
    EXPECT_EQ(document[2][0].asInt(), 103);
    EXPECT_EQ(document[2][14].asInt(), 108);
    EXPECT_EQ(document[2][16].asInt(), 110);

    PlayerBattleInfo* loaded = freshProfile();
    ASSERT_TRUE(loaded->loadGear(document));
    for (int v = 0; v < GearInfo::kValues; ++v) EXPECT_EQ(loaded->getGear(2).get(v), 100 + v) << v;
    EXPECT_EQ(loaded->getGear(0).get(GearInfo::PRESENCE), -1);
}

TEST_F(ProfileTest, TheSaveDownloadLoadsTheGearArrayAndRefusesAnObjectInItsPlace) {
    GearInfo& gear = profile->getGear(4);
    for (int v = 0; v < GearInfo::kValues; ++v) gear.set(v, 200 + v);
    profile->saveGear();
    Json::Value saves;
    saves["gear"] = saved("gear");
    // Changed after saving, so the 203 checked below can only have come from the download.
    gear.set(GearInfo::PRESENCE, -1);
    ASSERT_TRUE(NetDataManager::applySaveSet(UserDataManager::Instance(), saves));
    EXPECT_EQ(profile->getGear(4).get(GearInfo::PRESENCE), 203) << "the worn pieces come back";

    Json::Value wrong;
    wrong["gear"]["0"].append(1);
    // The set as a whole is still accepted although its gear entry is unusable, so true does not
    // mean that every part was loaded.
    ASSERT_TRUE(NetDataManager::applySaveSet(UserDataManager::Instance(), wrong));
    EXPECT_EQ(profile->getGear(4).get(GearInfo::PRESENCE), 203) << "an object in its place changes nothing";
}

TEST_F(ProfileTest, GearLoadsAtMostNinePiecesAndRefusesOnlyANonArray) {
    Json::Value twelve(Json::arrayValue);
    // The pieces carry 1 to 12. Piece 8 is the last there is and receives 9; the entries for 10 to
    // 12 have no piece and are dropped.
    for (int i = 0; i < 12; ++i) {
        Json::Value element(Json::arrayValue);
        element.append(i + 1);
        twelve.append(element);
    }
    ASSERT_TRUE(profile->loadGear(twelve));
    EXPECT_EQ(profile->getGear(8).get(GearInfo::PRESENCE), 9);
    EXPECT_EQ(profile->getGear(8).get(GearInfo::GRADE), 0);  // a missing position reads 0

    profile->getGear(0).set(GearInfo::PRESENCE, 5);
    // An array is accepted whatever it contains. Piece 0 finds no usable entry, so its 5 gives way
    // to 0.
    for (const char* text : {"[]", R"([null, "x", {"a": 1}])"}) EXPECT_TRUE(profile->loadGear(parse(text))) << text;
    EXPECT_EQ(profile->getGear(0).get(GearInfo::PRESENCE), 0);
    EXPECT_FALSE(profile->loadGear(parse(R"({"0": [1]})")));
    // A null value is refused, unlike the empty array above.
    EXPECT_FALSE(profile->loadGear(Json::Value()));
}

TEST_F(ProfileTest, RunesRoundTripWithTheirDecks) {
    profile->findRune(7002)->set(RuneInfo::LEVEL, 3);
    profile->runeDeckIndex = 4;
    // The places cover the cases checked after loading: an owned rune at 0, one that is not owned
    // at 2, empty places holding 0, and at 5 the id 7999, which resolves to no rune.
    profile->runeDecks[4] = {7002, 0, 7001, 0, 0, 7999};
    profile->saveRune();
    const Json::Value document = saved("rune");
    // Only the rune with a level is written, although the deck names others.
    EXPECT_EQ(document["RUNE"].size(), 1u);

    PlayerBattleInfo* loaded = freshProfile();
    ASSERT_TRUE(loaded->loadRune(document));
    EXPECT_EQ(loaded->runeDeckIndex, 4);
    EXPECT_EQ(loaded->runeDecks[4][5], 7999);
    EXPECT_EQ(loaded->getRuneHaveCount(), 1);
    RuneInfo* rune = loaded->getRuneSlotInfo(0);
    ASSERT_NE(rune, nullptr);
    EXPECT_EQ(rune->get(RuneInfo::ID), 7002);
    EXPECT_EQ(rune->get(RuneInfo::LEVEL), 3);
    EXPECT_EQ(rune->get(RuneInfo::BONUS), 450);
    EXPECT_NE(loaded->getRuneSlotInfo(2), nullptr);  // owned or not, the deck names it
    // -1 and 6 lie outside the six places, 1 is empty, and 5 holds the id without a rune; each
    // answers null.
    for (int place : {-1, 1, 5, 6}) EXPECT_EQ(loaded->getRuneSlotInfo(place), nullptr) << place;
}

TEST_F(ProfileTest, ARuneDocumentWithoutLevelsStillRecomputesEveryRune) {
    profile->findRune(7001)->set(RuneInfo::LEVEL, 2);
    // With -1 everywhere, a rune that loading failed to compute would be seen.
    for (const auto& rune : profile->getRuneList()) rune->set(RuneInfo::BONUS, -1);
    ASSERT_TRUE(profile->loadRune(parse(R"({"SET_IDX": 1, "DECK": {"1": [7001, "x"]}, "RUNE": null})")));
    EXPECT_EQ(profile->findRune(7001)->get(RuneInfo::BONUS), 200);
    // Not owned: the value of its first level, which no total counts.
    EXPECT_EQ(profile->findRune(7003)->get(RuneInfo::BONUS), 200);
    EXPECT_EQ(profile->runeDecks[1][0], 7001);
    // A text in the deck reads as an empty place.
    EXPECT_EQ(profile->runeDecks[1][1], 0);
    EXPECT_EQ(profile->getRuneSlotInfo(0), profile->findRune(7001));
    ASSERT_TRUE(profile->loadRune(parse(R"({"RUNE": {"7003": 4, "8000": 1, "x": 2}})")));
    EXPECT_EQ(profile->findRune(7003)->get(RuneInfo::LEVEL), 4);
    // The second document has no SET_IDX, so the deck chosen by the first one, 1, falls back to 0.
    EXPECT_EQ(profile->runeDeckIndex, 0);
}

TEST_F(ProfileTest, WingsRoundTripAndMinusOneEquipsNone) {
    profile->findWingInfo(8101)->set(WingInfo::LEVEL, 2);
    profile->findWingTraitInfo(82002)->set(WingTraitInfo::LEVEL, 3);
    // This is a position in the wing list, not an id; here it leads to wing 8101.
    profile->equippedWing = 2;
    profile->saveWing();
    const Json::Value document = saved("wing");

    PlayerBattleInfo* loaded = freshProfile();
    ASSERT_TRUE(loaded->loadWing(document));
    ASSERT_NE(loaded->getEquipWing(), nullptr);
    EXPECT_EQ(loaded->getEquipWing()->get(WingInfo::ID), 8101);
    EXPECT_EQ(loaded->getEquipWing()->get(WingInfo::LEVEL), 2);
    EXPECT_EQ(loaded->findWingTraitInfo(82002)->get(WingTraitInfo::LEVEL), 3);
    EXPECT_EQ(loaded->findWingTraitInfo(82002)->get(WingTraitInfo::COST), 9);  // 5 + 2 x 2

    // Neither level takes effect: 9999 is no known wing, and the levels under "WINGS" are not
    // read, so wing 8001 stays at 0.
    ASSERT_TRUE(loaded->loadWing(parse(R"({"EQUIP": -1, "WING": {"9999": 5}, "WINGS": {"8001": 3}})")));
    EXPECT_EQ(loaded->getEquipWing(), nullptr);
    EXPECT_EQ(loaded->findWingInfo(8001)->get(WingInfo::LEVEL), 0);
    loaded->equippedWing = 7;  // past the list
    EXPECT_EQ(loaded->getEquipWing(), nullptr);
}

TEST_F(ProfileTest, UnitsRoundTripAndUnknownKeysAreSkipped) {
    profile->findUnit(1002, 0)->level = 3;
    profile->findUnit(1002, 0)->expOnHand = 7;
    profile->saveUnitData();
    Json::Value document = saved("unit");
    // One entry for three units: those without a level or copies are left out.
    EXPECT_EQ(document.size(), 1u);
    // An id that the profile lacks must not create a unit, which the size of 3 at the end
    // confirms. The text in the entry for 1001 reads as level 0.
    document["5555"] = parse("[9, 9]");
    document["1001"] = parse(R"(["two"])");

    PlayerBattleInfo* loaded = freshProfile();
    ASSERT_TRUE(loaded->loadUnitData(document));
    EXPECT_EQ(loaded->findUnit(1002, 0)->level, 3);
    EXPECT_EQ(loaded->findUnit(1002, 0)->expOnHand, 7);
    EXPECT_EQ(loaded->findUnit(1001, 0)->level, 0);
    EXPECT_EQ(loaded->getUnitList().size(), 3u);
}

TEST_F(ProfileTest, EveryUnitTheDocumentNamesIsComputedAsAtItsOwnLevel) {
    // Units of every sort of id: with a row, without one, in another kind's table, in a kind
    // without a table, beyond every range; a second ordinary 1500 and an NFT 1500 beside it.
    const std::vector<int> ids = {1001, 1500, 2001, 7601, 800123, 2147483000};
    for (int id : ids) profile->addUnit(id, 0);
    profile->addUnit(1500, 0);
    // Carries the same id as the ordinary units and differs by its NFT id, so the entry for 1500
    // must pass it by.
    profile->addUnit(1500, 0)->setNFT_ID(9);
    Json::Value document = parse(R"({"2147483000": [4, 1], "800123": [2, 0], "7601": [3, 2],
                                     "2001": [5, 6], "1500": [2, 3], "1001": [1, 1]})");
    ASSERT_TRUE(profile->loadUnitData(document));

    for (int id : ids) {
        PlayerInfo* unit = profile->findUnit(id, 0);
        ASSERT_NE(unit, nullptr) << id;
        const Json::Value& held = document[std::to_string(id)];
        EXPECT_EQ(unit->level, held[0].asInt()) << id;
        // A record of its own, computed by calBaseStat() at the same level, gives the expected
        // values. Loading must agree with it in each stat slot, the texts and the cost of the next
        // level.
        PlayerInfo alone;
        alone.set(PlayerInfo::DATA_ID, id);
        alone.set(PlayerInfo::KIND, PlayerInfo::KIND_UNIT);
        alone.level = held[0].asInt();
        alone.expOnHand = held[1].asInt();
        alone.calBaseStat(nullptr, 1.0f);
        for (int slot = 0; slot < PlayerInfo::STAT_COUNT; ++slot)
            EXPECT_EQ(unit->get(slot), alone.get(slot)) << id << " slot " << slot;
        EXPECT_EQ(unit->name, alone.name) << id;
        EXPECT_EQ(unit->aniName, alone.aniName) << id;
        EXPECT_EQ(unit->partyEffectText, alone.partyEffectText) << id;
        EXPECT_EQ(unit->expNeeded, alone.expNeeded) << id;
    }
    // Only the first ordinary unit of an id takes its entry.
    int untouched = 0;
    for (const auto& unit : profile->getUnitList()) {
        // The units share their id, so the one that took the entry is told apart by its address.
        if (unit->get(PlayerInfo::DATA_ID) == 1500 && unit.get() != profile->findUnit(1500, 0)) {
            EXPECT_EQ(unit->level, 0);
            ++untouched;
        }
    }
    // The second ordinary unit and the NFT one.
    EXPECT_EQ(untouched, 2);
}

}  // namespace
