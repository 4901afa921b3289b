// Another player's documents read into an army, and that army casting its skills in battle.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "battle/ArenaPlayerInfo.h"
#include "battle/FX.h"
#include "battle/FXManager.h"
#include "battle/GameManager.h"
#include "battle/Player.h"
#include "battle/PlayerManager.h"
#include "engine/RXFile.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "growth/PetManager.h"
#include "growth/VehicleManager.h"
#include "modes/ArenaManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerStateScope.h"
#include "player/SkillBattleInfo.h"
#include "support/TableFiles.h"

namespace {

// A parse failure is recorded with the parser's own message but does not stop the test, so the
// caller still gets a value back, whatever the parser left in it.
Json::Value parse(const std::string& text) {
    Json::Value v;
    std::istringstream in(text);
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &v, &errors)) << errors;
    return v;
}

class ArenaPlayerInfoTest : public ::testing::Test {
protected:
    // The member scope is constructed before this body runs and destroyed after the body of a
    // derived fixture's destructor, so the player state set up here lives entirely inside it.
    ArenaPlayerInfoTest() { UserDataManager::Instance()->init(); }
    static std::shared_ptr<ArenaPlayerInfo> read(const std::string& text) {
        auto p = std::make_shared<ArenaPlayerInfo>();
        p->setPlayerBattleInfoJsonData(parse(text));
        return p;
    }
    testsupport::PlayerStateScope scope;
};

// The rider's vehicle is the reading player's own list entry at the document's index ("BASE"
// item 3); an index outside that list names none.
TEST_F(ArenaPlayerInfoTest, TheRidersVehicleIsTheReadersOwnEntryAtTheIndex) {
    // The fixture's constructor has already run init() once, before this table existed. The table
    // has to be written first and init() run again for the vehicle list to hold these two rows.
    testsupport::writeTable(RXFile::Instance()->downloadFolder + "vehicledata.dat",
                            testsupport::cellsTable({{7601, 0, 1, 0, 0, 10000, 1, 10000, 0, -1, 0, 300, 0, 0, 0},
                                                     {7651, 1, 0, 2, 2, 12000, 2, 10000, 0, -1, 0, 900, 2, 0, 5}},
                                                    {{"vehicle_horse", "ATT_BONUS"}, {"vehicle_dragon", "ATT_BONUS"}}));
    UserDataManager::Instance()->init();
    VehicleManager* own = UserDataManager::Instance()->getPlayerBattleInfo()->getVehicleManager();
    ASSERT_NE(own, nullptr);
    // A hard stop, because the cases below take the addresses of entries 0 and 1.
    ASSERT_EQ(own->vehicles.size(), 2u);
    // The expected values are the reader's own list pointers, so the comparison checks identity
    // and not equal contents. With two entries, -1 and 2 are the nearest indexes outside either
    // end.
    const struct {
        int index;
        VehicleInfo* rides;
    } cases[] = {{0, own->vehicles[0].get()}, {1, own->vehicles[1].get()}, {-1, nullptr}, {2, nullptr}};
    for (const auto& c : cases) {
        auto p = read(R"({"BASE": [3, 0, -1, )" + std::to_string(c.index) + R"(, -1, "10"]})");
        // The index is kept as sent even when it names no vehicle; the pointer alone tells whether
        // there is one to ride.
        EXPECT_EQ(p->vehicleIndex, c.index);
        EXPECT_EQ(p->vehicle, c.rides) << "index " << c.index;
    }
}

TEST_F(ArenaPlayerInfoTest, TheBattleDocumentBuildsTheArmy) {
    // "BASE" runs level, job, wing, vehicle, god weapon, power. The unit and skill lists mix
    // usable entries with empty and unknown ones, to show that a bad entry leaves its neighbours
    // alone.
    Json::Value doc = parse(R"({"BASE": [12, 1, 999, 2, 0, "123456789012345678901234567890"],
        "UNIT": [[1001, 7], [1003, 4], [0, 0], [-1, 0], [1999, 3]],
        "SKILL": [[4003, 6], [-1, 0], [4777, 2]],
        "GEAR": [[0], [3, 14, 2, 5, 9]],
        "COSTUME": 5, "COSTUME1": 0, "COSTUME2": 77, "COSTUME3": 0, "PET": 710001})");
    Json::Value stats(Json::arrayValue);
    for (int i = 0; i < 10; ++i) stats.append(1000 + i);  // positions 0-9 only
    doc["STAT"] = stats;
    auto p = std::make_shared<ArenaPlayerInfo>();
    // Set before the document is read: the ten sent positions do not reach this stat, so the value
    // must survive the reading.
    p->getHeroStats()->set(67, 20000);  // left as it was beyond the array
    p->setPlayerBattleInfoJsonData(doc);

    ASSERT_TRUE(p->isBattleDataLoaded());
    EXPECT_EQ(p->level, 12);
    EXPECT_EQ(p->power.str(), "123456789012345678901234567890") << "a long power text is kept whole";
    // Unlike the vehicle index, which is stored as sent, an unknown wing index is replaced by -1.
    EXPECT_EQ(p->wing, -1) << "a wing index without a wing record";
    EXPECT_EQ(p->vehicleIndex, 2);
    // A position in "STAT" is not the stat's number: position 0 lands in stat 71, position 9 in
    // stat 18, and position 10 would be stat 54. PlayerInfo::kSnapshotSlots holds this mapping.
    EXPECT_EQ(p->getHeroStats()->get(71), 1000);
    EXPECT_EQ(p->getHeroStats()->get(18), 1009);
    EXPECT_EQ(p->getHeroStats()->get(54), 0) << "position 10 was not sent";
    EXPECT_EQ(p->getHeroStats()->get(67), 20000);
    EXPECT_EQ(p->getHeroStats()->get(46), 10000) << "0 reads as the base";
    ASSERT_NE(p->getHeroInfo(), nullptr);
    EXPECT_EQ(p->getHeroInfo()->get(71), 1000) << "the hero fights with the sent stats";

    // Units: 1001 fields; 1003 (column 4 = -1), [0, 0], [-1, 0] and an id without a row do not.
    ASSERT_NE(p->getUnitInfo(0), nullptr);
    EXPECT_EQ(p->getUnitInfo(0)->getInt(PlayerInfo::DATA_ID), 1001);
    EXPECT_EQ(p->getUnitInfo(0)->level, 7);
    // Entries are not moved up to fill gaps: a unit that cannot be fielded leaves its own place
    // null.
    for (int i = 1; i < 5; ++i) EXPECT_EQ(p->getUnitInfo(i), nullptr) << i;
    // getSlot counts one higher than getUnitInfo: the second "UNIT" entry is unit 1 but slot 2.
    // The slot keeps the sent id although no unit was fielded from it.
    EXPECT_EQ(p->getSlot(2).id, 1003);
    ASSERT_NE(p->getGodWeaponInfo(), nullptr) << "index 0 fields unit 1029";
    EXPECT_EQ(p->getGodWeaponInfo()->getInt(PlayerInfo::DATA_ID), 1029);

    // Skills: the job's (knight: 4002) in slot 0, then the catalogue's copies.
    ASSERT_NE(p->getJobActiveSkill(), nullptr);
    EXPECT_EQ(p->getJobActiveSkill()->getInt(SkillInfo::ID), 4002);
    // getSlotSkill counts the sent skills alone, so index 0 is the first "SKILL" pair, [4003, 6],
    // and the job's skill is reached through its own getter.
    ASSERT_NE(p->getSlotSkill(0), nullptr);
    EXPECT_EQ(p->getSlotSkill(0)->level, 6);
    EXPECT_EQ(p->getSlotSkill(1), nullptr);
    EXPECT_EQ(p->getSlotSkill(2), nullptr) << "not in the catalogue";

    EXPECT_EQ(p->getGear(0).present, 0);
    // In a gear entry of five items the second is the look (14) and the last the level (9); a lone
    // 0 marks an empty place.
    EXPECT_EQ(p->getGear(1).look, 14);
    EXPECT_EQ(p->getGear(1).level, 9);
    // Looks: cap costume 5 exists; weapon 0 keeps the job's default; accessory 77 is unknown.
    EXPECT_EQ(p->capLook, 5);
    EXPECT_EQ(p->weaponLook, 22);
    EXPECT_EQ(p->accessoryLook, 0);
    EXPECT_EQ(p->bodyCostume, 0);
    EXPECT_EQ(p->jobLook, 2);
    EXPECT_EQ(p->jobBattleLook, 101);
    ASSERT_NE(p->getPetInfo(), nullptr);
    EXPECT_EQ(p->getPetInfo()->getInt(PlayerInfo::DATA_ID), 710001);
    EXPECT_TRUE(UserDataManager::Instance()->getPlayerBattleInfo()->getPetManager()->pets.empty())
        << "the opponent's pet is not added to the player's own";
}

// Every case reads into a fresh ArenaPlayerInfo, so what one document leaves behind cannot hide a
// failure in the next.
TEST_F(ArenaPlayerInfoTest, EdgeDocuments) {
    struct Case {
        const char* name;
        const char* doc;
        std::function<void(ArenaPlayerInfo&)> check;
    };
    const std::vector<Case> cases = {
        {"integer power, no god weapon, unknown job", R"({"BASE": [3, 77, -1, -1, -1, 9000000000000]})",
         [](ArenaPlayerInfo& p) {
             EXPECT_EQ(p.power, RXInteger(9000000000000LL));
             EXPECT_EQ(p.getGodWeaponInfo(), nullptr);
             EXPECT_EQ(p.jobName, "Novice") << "a job without a row reads row 0";
             // The skill follows the row that was used, not the job number sent: job 77 falls back
             // to row 0 and gets 4001, where job 1 gets 4002.
             EXPECT_EQ(p.getJobActiveSkill()->getInt(SkillInfo::ID), 4001);
             EXPECT_EQ(p.getHeroStats()->get(67), 10000);
         }},
        {"the blocked placeholder",
         R"({"BASE": [1, 0, -1, -1, -1, "100"], "STAT": [], "UNIT": [[-1, 0], [-1, 0]],
             "SKILL": [[-1, 0], [-1, 0], [-1, 0], [-1, 0], [-1, 0]], "GEAR": [[0], [0]],
             "GEAR_SLOT": [0, 0], "COSTUME": 0, "COSTUME1": 0, "COSTUME2": 0, "COSTUME3": 0, "PET": 0})",
         [](ArenaPlayerInfo& p) {
             // An army with nothing in it still counts as loaded, which sets this placeholder
             // apart from the empty object further down.
             EXPECT_TRUE(p.isBattleDataLoaded());
             EXPECT_EQ(p.level, 1);
             EXPECT_EQ(p.job, 0);
             for (int i = 0; i < 5; ++i) EXPECT_EQ(p.getUnitInfo(i), nullptr);
             for (int i = 0; i < 5; ++i) EXPECT_EQ(p.getSlotSkill(i), nullptr);
             EXPECT_EQ(p.getGodWeaponInfo(), nullptr);
             EXPECT_EQ(p.getPetInfo(), nullptr);
         }},
        {"not an object", "[]", [](ArenaPlayerInfo& p) { EXPECT_FALSE(p.isBattleDataLoaded()); }},
        {"empty", "{}", [](ArenaPlayerInfo& p) { EXPECT_FALSE(p.isBattleDataLoaded()); }},
        {"damaged members", R"({"BASE": "x", "STAT": {"0": 1}, "UNIT": 5, "GEAR": "y", "PET": "z"})",
         [](ArenaPlayerInfo& p) {
             EXPECT_TRUE(p.isBattleDataLoaded());
             EXPECT_EQ(p.level, 0);
             // A "BASE" of the wrong type must give -1 here and not 0, since 0 would name the
             // first vehicle in the list.
             EXPECT_EQ(p.vehicleIndex, -1);
             EXPECT_EQ(p.getUnitInfo(0), nullptr);
             EXPECT_EQ(p.getPetInfo(), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = read(c.doc);
        c.check(*p);
    }
}

TEST_F(ArenaPlayerInfoTest, TheFaceDocumentTakesSimpleOrBase) {
    ArenaPlayerInfo p;
    // Raised beforehand so that the later check proves the face document clears the flag; on a new
    // object it might simply never have been set.
    p.setBattleDataLoaded(true);
    p.setPlayerSimpleInfoJsonData(R"({"SIMPLE": [4, 2, "99999999999999999999"]})");
    EXPECT_EQ(p.level, 4);
    EXPECT_EQ(p.job, 2);
    EXPECT_EQ(p.power.str(), "99999999999999999999");
    EXPECT_FALSE(p.isBattleDataLoaded());
    // An empty "SIMPLE" gives way to "BASE", where power is item 5 and not item 2. The words after
    // the closing brace are part of the text, so the reader has to accept a trailing comment.
    p.setPlayerSimpleInfoJsonData(R"({"SIMPLE": [], "BASE": [6, 1, 0, 0, 0, 321]} // written by hand)");
    EXPECT_EQ(p.level, 6);
    EXPECT_EQ(p.power, RXInteger(321));
    p.setPlayerSimpleInfoJsonData("not json");
    EXPECT_EQ(p.level, 6) << "text that is not JSON changes nothing";
}

TEST_F(ArenaPlayerInfoTest, TheOwnDocumentReadsBackToTheSameArmy) {
    PlayerBattleInfo* own = UserDataManager::Instance()->getPlayerBattleInfo();
    own->set(PlayerBattleInfo::ACCOUNT_LEVEL, 9);
    const Json::Value doc = own->getPlayerBattleInfoJson();
    // The document goes through text and back instead of being handed over as a value, so the
    // written form is tested too.
    auto p = read(Json::writeString(Json::StreamWriterBuilder(), doc));
    ASSERT_TRUE(p->isBattleDataLoaded());
    EXPECT_EQ(p->level, 9);
    EXPECT_EQ(p->job, doc["BASE"][1].asInt());
    EXPECT_EQ(p->power.str(), doc["BASE"][5].asString());
    for (int i = 0; i < static_cast<int>(doc["UNIT"].size()) && i < 5; ++i) {
        const int id = doc["UNIT"][i][0].asInt();
        PlayerInfo* unit = p->getUnitInfo(i);
        // A missing unit is turned into -1 on both sides, so empty entries compare equal instead
        // of needing a branch.
        EXPECT_EQ(unit ? unit->getInt(PlayerInfo::DATA_ID) : -1, id > 0 ? id : -1) << i;
    }
    // The stats are compared with >= because reading may raise a value: a sent 0 can come back as
    // a base such as 10000.
    for (int i = 0; i < 34; ++i)
        EXPECT_EQ(p->getHeroStats()->get(PlayerInfo::kSnapshotSlots[i]) >= doc["STAT"][i].asInt(), true) << i;
}

// [SECTION] casting

class ArenaCasting : public ArenaPlayerInfoTest {
protected:
    // Sets up the conditions under which proc() casts: the battle mode, the playing state and an
    // actor for either team. A frame is 0.1 s, so ten calls of proc() make one second.
    ArenaCasting() {
        battle = GameManager::Instance();
        battle->stageInfo.battleMode = 22;
        battle->state = GameManager::kStatePlaying;
        RXGraphics::Instance()->frameTime = 0.1f;
        opponent = read(R"({"BASE": [5, 1, -1, -1, -1, "10"], "SKILL": [[4003, 1]]})");
        arena = UserDataManager::Instance()->getArenaManager();
        arena->opponentTeam[0] = &caster;
        arena->playerTeam[0] = &target;
        // Five seconds is longer than the runs of frames in these tests, so a skill that has fired
        // cannot fire again and a second cast has to come from the other skill.
        for (int i = 0; i < 2; ++i) {
            SkillInfo* s = i == 0 ? opponent->getJobActiveSkill() : opponent->getSlotSkill(0);
            s->cooldownSeconds = 5.0f;
        }
        // Comes after the cooldowns are assigned and leaves the skills ready, so the first frame
        // can already cast.
        opponent->skillCoolTimeReset();
    }
    ~ArenaCasting() override {
        // The arena manager holds plain pointers to this fixture's two players. They are cleared
        // here because the destructor body runs before those members are destroyed.
        arena->opponentTeam[0] = nullptr;
        arena->playerTeam[0] = nullptr;
        battle->stageInfo.battleMode = 0;
        battle->state = 0;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) opponent->proc();
    }
    GameManager* battle = nullptr;
    ArenaManager* arena = nullptr;
    std::shared_ptr<ArenaPlayerInfo> opponent;
    Player caster;
    Player target;
};

TEST_F(ArenaCasting, OneCastPerPauseInSlotOrder) {
    frames(1);
    EXPECT_EQ(opponent->castCount, 1);
    EXPECT_EQ(opponent->lastCast.skillId, 4002) << "slot 0, the job's skill, first";
    EXPECT_EQ(opponent->lastCast.caster, &caster);
    frames(9);  // 0.9 s of the pause
    EXPECT_EQ(opponent->castCount, 1);
    // Two frames, where one should just complete the second, leave room for rounding when 0.1 is
    // added up. Eleven frames after the first cast its cooldown has lost a single frame: 5.0 - 0.1
    // = 4.9.
    frames(2);
    EXPECT_EQ(opponent->castCount, 2);
    EXPECT_EQ(opponent->lastCast.skillId, 4003);
    // Slot 0's cooldown ran only in the frame the pause ended, not during it.
    EXPECT_FLOAT_EQ(opponent->getJobActiveSkill()->remainingCooldown, 4.9f);
}

TEST_F(ArenaCasting, ACastStartsItsEffectOwnedByTheCasterWithItsDamage) {
    // An effect animation of three rows; the skills' rows are 1 and 2, row 2 placed on its target.
    RXAnimationInfo effects;
    effects.rows.resize(3);
    effects.rows[2].rowValue = 1.0f;
    battle->fxManager = std::make_unique<FXManager>();
    // The manager is given the address of a local object, so it is reset at the end of the test,
    // before that object goes out of scope.
    battle->fxManager->animation = &effects;
    SkillInfo* job = opponent->getJobActiveSkill();
    job->effectNumber = 1;
    job->effectFactor = 1.5f;
    job->needsTarget = 0;
    caster.side = 1;
    caster.set(Player::ATTACK, 1000);
    caster.setPos(100.0f, 40.0f);
    frames(1);
    FX* e = opponent->lastCast.effect;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->row, 1);
    EXPECT_FLOAT_EQ(e->size, 1.5f);
    EXPECT_EQ(e->owner, &caster);
    EXPECT_EQ(e->side, 1);
    EXPECT_EQ(e->hitCheck, 1);
    EXPECT_EQ(e->follow, 1) << "an effect not aimed moves with its caster";
    EXPECT_EQ(e->skill.getInt(SkillInfo::ID), 4002) << "a copy of the cast skill";
    EXPECT_EQ(e->damageRecord.isSkill, 1);
    // 1000 less 5 % is 950, so a bound of 900 holds whatever the roll.
    EXPECT_GT(e->damageRecord.damage, RXInteger(900)) << "the caster's attack less at most 5 %";
    EXPECT_FLOAT_EQ(e->position.x, 100.0f);

    // Without a free effect (no animation row of that number) the cast still counts and pauses.
    opponent->getSlotSkill(0)->effectNumber = 7;
    frames(11);
    EXPECT_EQ(opponent->castCount, 2);
    // The last cast is replaced even when no effect starts; the first cast's effect must not
    // linger in it.
    EXPECT_EQ(opponent->lastCast.effect, nullptr);
    battle->fxManager.reset();
}

TEST_F(ArenaCasting, NothingOutsideTheFightOrOtherModes) {
    struct Case {
        const char* name;
        int mode, state;
    };
    // The first case has the right mode in the wrong state, the other two a different mode. The
    // opponent is shared, so the count of 0 covers the earlier cases as well.
    for (const Case& c : {Case{"loading", 22, 4}, Case{"normal stage", 0, 21}, Case{"tower", 21, 21}}) {
        SCOPED_TRACE(c.name);
        battle->stageInfo.battleMode = static_cast<unsigned char>(c.mode);
        battle->state = c.state;
        // Makes the skills ready again, so that a missing cast is due to the mode or state and not
        // to a running cooldown.
        opponent->skillCoolTimeReset();
        frames(3);
        EXPECT_EQ(opponent->castCount, 0);
    }
    // A job skill the catalogue lacks has id -1 and never fires.
    UserDataManager::Instance()->getPlayerBattleInfo()->getSkillBattleInfo()->activeSkills.clear();
    // Read after the catalogue is emptied, because the skills are copied from it while the
    // document is read.
    auto lone = read(R"({"BASE": [5, 1, -1, -1, -1, "10"]})");
    EXPECT_EQ(lone->getJobActiveSkill()->getInt(SkillInfo::ID), -1);
    battle->stageInfo.battleMode = 22;
    battle->state = GameManager::kStatePlaying;
    lone->skillCoolTimeReset();
    // Two seconds, well past the pause between casts, so a delayed cast would show up too.
    for (int i = 0; i < 20; ++i) lone->proc();
    EXPECT_EQ(lone->castCount, 0);
}

TEST_F(ArenaCasting, AManaStoneRivalWaitsForALiveBoss) {
    battle->stageInfo.battleMode = 19;
    // Marks the opponent as the first of the two rivals; with 0 its caster is taken from slot 53
    // and not from the arena's team list.
    opponent->manaStoneRival = 0;
    frames(3);
    EXPECT_EQ(opponent->castCount, 0) << "no boss in slot 52";
    EXPECT_LE(opponent->getJobActiveSkill()->remainingCooldown, 0.0f) << "ready, not restarted";

    // The actors stand in the battle's slots only for this test (the battle does not own them).
    battle->playerManager = std::make_unique<PlayerManager>();
    Player boss, rival;
    boss.motion = Player::DIE;
    battle->playerManager->slots[52] = &boss;
    battle->playerManager->slots[53] = &rival;
    frames(3);
    EXPECT_EQ(opponent->castCount, 0) << "a dead boss";
    boss.motion = 0;
    // One frame is enough because waiting for the boss did not restart the cooldown.
    frames(1);
    EXPECT_EQ(opponent->castCount, 1) << "fires on the first frame the boss lives";
    EXPECT_EQ(opponent->lastCast.caster, &rival) << "the first rival casts from slot 53";
    // The boss is alive and the skill ready by now, so the one thing this player lacks is a rival
    // number.
    auto stranger = read(R"({"BASE": [5, 1, -1, -1, -1, "10"]})");
    stranger->skillCoolTimeReset();
    for (int i = 0; i < 3; ++i) stranger->proc();
    EXPECT_EQ(stranger->castCount, 0) << "not one of the two rivals";
    // The slots are emptied before the manager is destroyed, as the two actors are locals of this
    // test.
    battle->playerManager->slots[52] = nullptr;
    battle->playerManager->slots[53] = nullptr;
    battle->playerManager.reset();
}

}  // namespace
