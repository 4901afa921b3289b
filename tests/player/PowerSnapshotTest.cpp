/*
 * Checks how a hero's power is summed and how a profile is written out as a JSON snapshot for
 * others to read. Stats, deck, skills, gear, costumes, pet and vehicle are set on the profile,
 * then getPlayerBattleInfoJson() collects them into fixed positions that the tests compare one by
 * one. Power lives in the player state as totalPower and enters the snapshot as text. A player id
 * on the block list gets placeholders instead of its real values. The last test closes the circle
 * by feeding a snapshot to an opponent and computing a hero from it.
 */
#include <gtest/gtest.h>

#include <climits>

#include "battle/ArenaPlayerInfo.h"
#include "growth/PetManager.h"
#include "growth/VehicleManager.h"
#include "player/CostumeManager.h"
#include "player/NormalBattleInfo.h"
#include "player/ProfileFixture.h"
#include "player/SkillBattleInfo.h"

namespace {

class PowerSnapshotTest : public testsupport::ProfileTest {
protected:
    static UserDataManager* state() { return UserDataManager::Instance(); }
    PlayerInfo* hero() { return profile->getHero(); }
    // The placeholders depend on two things together, the state's own player id and the list, so
    // both are set here. A call with an id that is not in the list leaves the account unblocked.
    void block(const std::string& id) {
        state()->playerId = id;
        state()->setBlockList(R"({"BLOCK": ["someone", "p-77"], "OTHER": 1})");
    }
};

TEST_F(PowerSnapshotTest, PowerOfAHeroWithoutRatios) {
    PlayerInfo* h = hero();
    // Starts at 2 so that slots 0 and 1 keep what the profile gave them, while the other stats add
    // nothing to the sums below.
    for (int i = 2; i < PlayerInfo::STAT_COUNT; ++i) h->set(i, 0);
    h->set(PlayerInfo::ATTACK, 100);
    h->set(PlayerInfo::HP, 300);
    h->set(PlayerInfo::DEFENCE, 10);
    EXPECT_EQ(state()->getDefaultPower(), 360);
    EXPECT_EQ(state()->getAdditionalPower(), 300);
    EXPECT_EQ(state()->getTotalPower(), 660);
    // The sum is also kept in totalPower, together with its display text.
    EXPECT_EQ(state()->totalPower, 660);
    EXPECT_EQ(state()->totalPower.displayText, "660");

    // A normal attack with damage bonus: N = 1 x 100 x (1 + 1 x 0.5) x 1 = 150, then
    // |150 x 10,000 / 10,000| for a damage of 20,000.
    h->set(26, 10000);
    h->set(29, 10000);
    h->set(15, 5000);
    h->set(40, 10000);
    h->set(67, 20000);
    // Slot 67 counts from a base of 10,000, so 20,000 leaves the 10,000 that yields the second
    // 150.
    EXPECT_EQ(state()->getDefaultPower(), 360 + 150 + 150);

    // Done last, because the pointer h must not be used once the list is empty. Without a hero the
    // total is 0.
    profile->getHeroList().clear();
    EXPECT_EQ(state()->getTotalPower(), 0);
}

TEST_F(PowerSnapshotTest, AComputedHeroStoresTheNewPower) {
    hero()->calBaseStat(nullptr, 1.0f);
    // A copy, since the computation below overwrites totalPower.
    const RXInteger before = state()->totalPower;
    EXPECT_EQ(before, state()->getDefaultPower() + state()->getAdditionalPower());
    // The piece counts as worn once its presence is set; its attack then has to raise the power
    // when the hero is computed again.
    profile->getGear(0).set(GearInfo::PRESENCE, 1);
    profile->getGear(0).set(GearInfo::ATTACK, 500);
    hero()->calBaseStat(nullptr, 1.0f);
    EXPECT_GT(state()->totalPower, before);
    EXPECT_EQ(state()->totalPower, state()->getDefaultPower() + state()->getAdditionalPower());
}

TEST_F(PowerSnapshotTest, TheSnapshotCarriesTheDeckSkillsGearCostumesAndPet) {
    PlayerInfo* a = profile->getUnitList()[0].get();
    PlayerInfo* b = profile->getUnitList()[1].get();
    a->level = 3;
    b->level = 1;
    auto& deck = profile->getNormalBattleInfo()->getCurrDeck();
    // Places 1, 3 and 4 stay empty and must still appear in the snapshot, as [-1,0], so that a
    // unit's position tells its place in the deck.
    deck[0] = a;
    deck[2] = b;
    auto* skills = profile->getSkillBattleInfo();
    SkillInfo* skill = skills->activeSkills[1].get();
    skill->level = 1;  // owned
    // The skill's place is held twice, as an index in decks and as a pointer in slotSkills, and
    // the test fills both for the same place.
    skills->decks[skills->currentDeck][4] = 1;
    skills->slotSkills[skills->currentDeck][4] = skill;
    GearInfo& gear = profile->getGear(1);
    // Value v holds 10 + v, which lets the numbers in the snapshot tell which value they came
    // from. The presence is then overwritten with 2.
    for (int v = 0; v < GearInfo::kValues; ++v) gear.set(v, 10 + v);
    gear.set(GearInfo::PRESENCE, 2);
    profile->jobSnapshotBytes = {7, 9};
    hero()->set(15, 5000000000LL);
    hero()->set(18, -5000000000LL);
    hero()->set(40, 1234);

    const Json::Value s = profile->getPlayerBattleInfoJson();
    const int id0 = a->getInt(PlayerInfo::DATA_ID), id2 = b->getInt(PlayerInfo::DATA_ID);
    EXPECT_EQ(s["UNIT"],
              parse("[[" + std::to_string(id0) + ",3],[-1,0],[" + std::to_string(id2) + ",1],[-1,0],[-1,0]]"));
    EXPECT_EQ(s["SKILL"][4], parse("[" + std::to_string(skill->getInt(SkillInfo::ID)) + ",1]"));
    EXPECT_EQ(s["SKILL"][0], parse("[-1,0]"));
    EXPECT_EQ(s["GEAR"][0], parse("[-1]"));
    // The order is presence, then values 8, 1, 0 and 2: 18 is 10 + 8, 11 is 10 + 1, and so on. A
    // piece that is not worn shrinks to its presence alone, as piece 0 shows.
    EXPECT_EQ(s["GEAR"][1], parse("[2,18,11,10,12]"));
    // With no costume chosen, the first two entries are the bytes of jobSnapshotBytes and the
    // others are 0.
    EXPECT_EQ(s["COSTUME"], 7);
    EXPECT_EQ(s["COSTUME1"], 9);
    EXPECT_EQ(s["COSTUME2"], 0);
    EXPECT_EQ(s["COSTUME3"], 0);
    EXPECT_EQ(s["PET"], 0);
    EXPECT_FALSE(s.isMember("GEAR_SLOT"));
    EXPECT_FALSE(s.isMember("VEHICLE_LEVEL"));
    ASSERT_EQ(s["STAT"].size(), 34u);
    // The position in STAT is not the slot number. Values of plus and minus five billion are held
    // at the int limits, not wrapped around.
    EXPECT_EQ(s["STAT"][3], 1234);     // slot 40
    EXPECT_EQ(s["STAT"][5], INT_MAX);  // slot 15 past the int range
    EXPECT_EQ(s["STAT"][9], INT_MIN);  // slot 18
    EXPECT_EQ(s["BASE"][5], state()->totalPower.str());

    profile->getCostumeManager()->slots[1] = 2;
    PlayerInfo* pet = profile->getPetManager()->addPet(profile->getPetManager()->createPet(710001));
    // The pet is worn by its unique id, whereas the snapshot names it by the id it was created
    // from.
    profile->getPetManager()->equippedPetId = pet->uniqueId;
    const Json::Value t = profile->getPlayerBattleInfoJson();
    EXPECT_EQ(t["COSTUME1"], static_cast<int>(profile->getCostumeManager()->at(2)->look));
    EXPECT_EQ(t["PET"], 710001);
}

TEST_F(PowerSnapshotTest, OnlyASpecialVehicleWritesItsLevel) {
    VehicleManager* vehicles = profile->getVehicleManager();
    auto v = std::make_unique<VehicleInfo>();
    v->owner = vehicles;
    v->set(VehicleInfo::LEVEL, 4);
    // The list takes the vehicle over and v is null from here on, so the change below goes through
    // the list.
    vehicles->vehicles.push_back(std::move(v));
    vehicles->set(VehicleManager::EQUIPPED, 0);
    Json::Value s = profile->getPlayerBattleInfoJson();
    EXPECT_FALSE(s.isMember("VEHICLE_LEVEL"));
    EXPECT_EQ(s["BASE"][3], 0);
    vehicles->vehicles[0]->special = 1;
    EXPECT_EQ(profile->getPlayerBattleInfoJson()["VEHICLE_LEVEL"], 4);
}

TEST_F(PowerSnapshotTest, TheTextsAreCompactAndParseBackToTheObject) {
    hero()->calBaseStat(nullptr, 1.0f);
    const std::string text = profile->getPlayerBattleInfoJsonData();
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(parse(text), profile->getPlayerBattleInfoJson());
    // The short form holds account level, job id and power, in this order, with the power as text.
    Json::Value simple(Json::arrayValue);
    simple.append(static_cast<int>(profile->getAccountLevel().get()));
    simple.append(static_cast<int>(profile->get(PlayerBattleInfo::JOB_ID).get()));
    simple.append(state()->totalPower.str());
    EXPECT_EQ(parse(profile->getPlayerFaceInfoJsonData())["SIMPLE"], simple);

    // Saving the deck also stores the whole snapshot, under "player_data".
    profile->saveDeck();
    EXPECT_EQ(saved("player_data"), profile->getPlayerBattleInfoJson());
}

TEST_F(PowerSnapshotTest, ABlockedAccountWritesPlaceholders) {
    block("p-77");
    // A real unit and a worn piece are set so that they would show if the placeholders did not
    // replace them.
    profile->getNormalBattleInfo()->getCurrDeck()[0] = profile->getUnitList()[0].get();
    profile->getGear(0).set(GearInfo::PRESENCE, 3);
    const Json::Value s = profile->getPlayerBattleInfoJson();
    EXPECT_EQ(s["BASE"], parse(R"([1, 0, -1, -1, -1, "100"])"));
    EXPECT_EQ(s["STAT"], parse("[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,10000,1,10000,1,10000,10000,1,1,1,10000,1,"
                               "10000,1,10000,1,1,1,1]"));
    EXPECT_EQ(s["UNIT"], parse("[[-1,0],[-1,0],[-1,0],[-1,0],[-1,0]]"));
    EXPECT_EQ(s["SKILL"], parse("[[-1,0],[-1,0],[-1,0],[-1,0],[-1,0]]"));
    // Blocked gear reads [0], not the [-1] of a piece that is not worn, and GEAR_SLOT is present,
    // which the ordinary snapshot leaves out.
    EXPECT_EQ(s["GEAR"], parse("[[0],[0],[0],[0],[0],[0],[0],[0],[0]]"));
    EXPECT_EQ(s["GEAR_SLOT"], parse("[0,0,0,0,0,0,0,0,0]"));
    for (const char* key : {"COSTUME", "COSTUME1", "COSTUME2", "COSTUME3", "PET"}) EXPECT_EQ(s[key], 0) << key;
    EXPECT_FALSE(s.isMember("VEHICLE_LEVEL"));
    EXPECT_EQ(parse(profile->getPlayerFaceInfoJsonData()), parse(R"({"SIMPLE": [1, 0, "100"]})"));
}

TEST_F(PowerSnapshotTest, TheBlockListMatchesWholeIdsOnly) {
    EXPECT_FALSE(state()->isBlock(""));
    const struct {
        const char* config;
        const char* id;
        bool blocked;
    } cases[] = {
        {R"({"BLOCK": ["p-77"]})", "p-77", true}, {R"({"BLOCK": ["p-77"]})", "P-77", false},
        {R"({"BLOCK": ["p-77"]})", "p-7", false}, {R"({"BLOCK": [77, {"a": 1}, "p-77"]})", "p-77", true},
        {R"({"BLOCK": "p-77"})", "p-77", false},  {"not json", "p-77", false},
    };
    for (const auto& c : cases) {
        // Each call replaces the list before it, even when the new text is unusable: "p-77" is
        // blocked by the fourth case and no longer by the fifth and sixth. Elements that are not
        // texts are passed over without spoiling the rest.
        state()->setBlockList(c.config);
        EXPECT_EQ(state()->isBlock(c.id), c.blocked) << c.config << " / " << c.id;
    }
}

TEST_F(PowerSnapshotTest, AnOpponentsHeroFightsWithTheSnapshotStats) {
    PlayerInfo* own = hero();
    // The own hero is computed before the snapshot is taken, so that the snapshot carries finished
    // stats.
    own->calBaseStat(nullptr, 1.0f);
    auto opponent = std::make_shared<ArenaPlayerInfo>();
    opponent->setPlayerBattleInfoJsonData(profile->getPlayerBattleInfoJson());
    PlayerInfo theirs;
    theirs.set(PlayerInfo::KIND, PlayerInfo::KIND_HERO);
    theirs.set(PlayerInfo::DATA_ID, own->getInt(PlayerInfo::DATA_ID));
    theirs.level = 1;
    // Given an opponent, the computation takes the listed slots from the snapshot; with nullptr,
    // as for the own hero, it does not.
    theirs.calBaseStat(opponent, 1.0f);
    for (int slot : PlayerInfo::kSnapshotSlots) {
        if (slot == 67) continue;  // the reader raises it to the base
        EXPECT_EQ(theirs.get(slot), own->get(slot)) << slot;
    }
    // The opponent's hero enters with full health: its HP is the own hero's maximum, not the
    // current amount.
    EXPECT_EQ(theirs.get(PlayerInfo::HP), own->get(PlayerInfo::MAX_HP));
    EXPECT_EQ(theirs.name, "HERO");
    EXPECT_EQ(theirs.get(PlayerInfo::LOOK), opponent->jobLook);
}

}  // namespace
