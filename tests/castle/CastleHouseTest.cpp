/*
 * Runs the castle's houses through their cycle on fixture data: progress opens a house, a unit is
 * placed, the house runs on the test clock, and its gold is collected. Tests write progress and
 * unit levels straight into the profile, then call checkUpgrade, because open states, notices and
 * stored rates are refreshed there and not by the writes. The houses pointer belongs to the castle
 * record, so a test that rebuilds the user data has to fetch it again before touching a house.
 */
#include "castle/CastleTestFixture.h"
#include "frame/LobbyManager.h"
#include "player/PlayerInfo.h"

namespace castlehousetest {
namespace {

using testsupport::CastleTest;

// Fixture houses, one hour each: 101 needs (0, 2, 4), 102 (0, 1, 9), 103 (0, 2, 3),
// 104 (0, 2, 5), 105 (1, 0, 0). Gold per minute: grade 1 10 (+2.5 a level, counted as 2),
// grade 2 20 (+1).
class CastleHouseTest : public CastleTest {
protected:
    CastleHouseInfo* houses = nullptr;

    void SetUp() override {
        CastleTest::SetUp();
        houses = castle()->getHouseInfo();
        progress(0, 2, 4);
    }

    // Writing the three values opens nothing by itself; the checkUpgrade at the end compares them
    // with each house's requirement. The (0, 2, 4) of SetUp opens 101, 102 and 103.
    void progress(int difficulty, int chapter, int stage) {
        profile->set(PlayerBattleInfo::DIFFICULTY, difficulty);
        profile->set(PlayerBattleInfo::CHAPTER, chapter);
        profile->set(PlayerBattleInfo::STAGE, stage);
        houses->checkUpgrade();
    }

    // A unit counts as owned while its level is above zero, so passing level 0 takes it away
    // again, which some tests use. The id has to be one of the profile's units.
    PlayerInfo* own(int id, int level, int grade) {
        PlayerInfo* unit = profile->findUnit(id, 0);
        EXPECT_NE(unit, nullptr) << id;
        unit->level = level;
        unit->set(PlayerInfo::GRADE, grade);
        return unit;
    }

    CastleOneHouseInfo* house(int id) { return houses->find(id); }
};

TEST_F(CastleHouseTest, AHouseOpensOnceProgressReachesItsRequirementAndStaysOpen) {
    // Progress compares by difficulty, then chapter, then stage: (0, 2, 4) passes the (0, 1, 9) of
    // 102 because chapter 2 beats chapter 1, although stage 4 is below 9. 104 misses by one stage,
    // 105 by its difficulty.
    struct Case {
        int id;
        bool open;
    } cases[] = {{101, true}, {102, true}, {103, true}, {104, false}, {105, false}};
    for (const Case& c : cases) EXPECT_EQ(house(c.id)->isOpen(), c.open) << c.id;
    progress(0, 0, 0);
    EXPECT_TRUE(house(101)->isOpen());
    // Chapter and stage are stored from zero and shown from one, so (0, 2, 4) reads "3 - 5".
    EXPECT_EQ(house(101)->requirementText, "3 - 5 Clear");
    EXPECT_EQ(house(101)->name, "Mill");
    EXPECT_EQ(house(104)->get(CastleOneHouseInfo::PICTURE), 0);
}

TEST_F(CastleHouseTest, GoldPerMinuteFollowsTheUnitsGradeAndLevel) {
    // The growth is cut to a whole number before it is multiplied: level 5 of grade 1 gives 10 + 4
    // x 2 = 18, not 20. Level 3 of grade 2 gives 20 + 2 x 1 = 22. A grade without a rate and a
    // unit at level 0 both earn nothing.
    struct Case {
        int level, grade, perMinute;
    } cases[] = {{1, 1, 10}, {5, 1, 18}, {3, 2, 22}, {4, 3, 0}, {0, 1, 0}};
    for (const Case& c : cases) {
        own(1001, c.level, c.grade);
        house(101)->set(CastleOneHouseInfo::UNIT_ID, 1001);
        EXPECT_EQ(house(101)->getCurrGoldPerValue(houses->goldTable), c.perMinute) << c.level << "/" << c.grade;
    }
}

TEST_F(CastleHouseTest, ARunningHousePaysItsWholeMinutesAndTheFullDurationOnceDone) {
    own(1001, 1, 1);
    EXPECT_FALSE(houses->start(house(101)));  // no unit yet
    ASSERT_TRUE(houses->placeUnit(house(101), 1001));
    EXPECT_FALSE(houses->placeUnit(house(104), 1001));  // locked
    ASSERT_TRUE(houses->start(house(101)));
    EXPECT_EQ(house(101)->state(), CastleOneHouseInfo::RUNNING);

    // Only whole minutes pay: 10:59 counts as 10 minutes at 10 gold. The next step brings the
    // clock to 59:59, which is 59 minutes and 590 gold.
    advance(10 * 60 + 59);
    EXPECT_EQ(house(101)->getCurrRewardValue(), 100);
    advance(49 * 60);
    EXPECT_EQ(house(101)->getCurrRewardValue(), 590);
    EXPECT_EQ(house(101)->state(), CastleOneHouseInfo::RUNNING);
    // Half a second left: already done, paid in full.
    house(101)->endTime = app::ULL2FT(now() + 5000000);
    EXPECT_EQ(house(101)->getCurrRewardValue(), 600);
    EXPECT_EQ(house(101)->state(), CastleOneHouseInfo::DONE);
    EXPECT_EQ(saved("castle_house")["HOUSE"]["101"][0].asInt(), CastleOneHouseInfo::DONE);

    houses->checkUpgrade();
    EXPECT_TRUE(houses->hasDoneHouse);
    EXPECT_TRUE(houses->notice);
    // Read before collecting, so the check is on the gold added and not on the fixture's starting
    // amount.
    const long long gold = items()->get(ItemInfo::GOLD).getInt64();
    EXPECT_EQ(houses->collect(house(101)), 600);
    EXPECT_EQ(items()->get(ItemInfo::GOLD).getInt64(), gold + 600);
    LobbyManager* lobby = LobbyManager::Instance();
    EXPECT_EQ(lobby->buyRewards.rewards.size(), 1u);
    EXPECT_TRUE(lobby->buyRewards.pending);
    EXPECT_EQ(lobby->buyRewards.canvas.text0, house(101)->name + " Reward");
    EXPECT_EQ(house(101)->state(), CastleOneHouseInfo::IDLE);
    EXPECT_EQ(house(101)->unitId(), 0);
    // Collecting emptied the house and set it idle, so a second call pays nothing.
    EXPECT_EQ(houses->collect(house(101)), 0);
}

TEST_F(CastleHouseTest, CollectAllPaysEveryDoneHouseAtOnce) {
    own(1001, 1, 1);
    own(1002, 1, 2);
    EXPECT_EQ(houses->collectAll(), 0);
    // Three houses are open but just two units are owned, so two houses start.
    ASSERT_EQ(houses->equipAll(), 2);
    advance(3600);
    houses->checkUpgrade();
    const long long gold = items()->get(ItemInfo::GOLD).getInt64();
    // Both houses run for an hour, so the sum is the same whichever unit went where: 60 x 10 + 60
    // x 20.
    EXPECT_EQ(houses->collectAll(), 600 + 1200);
    EXPECT_EQ(items()->get(ItemInfo::GOLD).getInt64(), gold + 1800);
    // The two payments reach the lobby as a single reward entry.
    EXPECT_EQ(LobbyManager::Instance()->buyRewards.rewards.size(), 1u);
    EXPECT_TRUE(LobbyManager::Instance()->buyRewards.pending);
    for (int id : {101, 102, 103}) EXPECT_EQ(house(id)->unitId(), 0) << id;
}

TEST_F(CastleHouseTest, EquipAllGivesEachIdleOpenHouseTheLastFreeUnit) {
    // Two idle open houses, 102 and 103; the fixture's units are 1001, 1002 and 1004.
    houses->initHouses();  // open houses stay open: start again below the first
    // 101 needs stage 4 and stays locked at stage 3, which leaves 102 and 103 as the two
    // candidates.
    progress(0, 2, 3);
    ASSERT_FALSE(house(101)->isOpen());
    for (int id : {1001, 1002, 1004}) own(id, 1, 1);
    ASSERT_TRUE(houses->placeUnit(house(102), 1001));  // placed, not started
    NetDataManager::Instance()->reset();

    // 102 takes the last free unit (1001 is placed); 1001 is then free again and 103
    // takes the then-last, 1002.
    EXPECT_EQ(houses->equipAll(), 2);
    EXPECT_EQ(house(102)->unitId(), 1004);
    EXPECT_EQ(house(103)->unitId(), 1002);
    EXPECT_EQ(house(102)->state(), CastleOneHouseInfo::RUNNING);
    EXPECT_EQ(house(103)->state(), CastleOneHouseInfo::RUNNING);
    EXPECT_EQ(UserDataManager::Instance()->displayList.size(), 2u);

    // No house is idle now: nothing changes, nothing is saved.
    NetDataManager::Instance()->reset();
    // The reset just before empties the list of pending saves, so the check below sees what this
    // call alone would add.
    EXPECT_EQ(houses->equipAll(), 0);
    EXPECT_TRUE(NetDataManager::Instance()->pendingSaveData().empty());
}

TEST_F(CastleHouseTest, TheDeployableMarkNeedsAnEmptyOpenHouseAndAFreeOwnedUnit) {
    EXPECT_FALSE(houses->isDeployableUnit());  // no owned unit
    own(1001, 1, 1);
    houses->checkUpgrade();
    EXPECT_TRUE(houses->hasDeployableUnit);
    EXPECT_TRUE(house(101)->notice);
    EXPECT_FALSE(house(104)->notice);
    // A house whose unit is gone counts as empty.
    ASSERT_TRUE(houses->placeUnit(house(101), 1001));
    own(1001, 0, 1);
    // A second owned unit is needed here: with 1001 gone there would be no free unit, and the mark
    // would stay off for that reason instead.
    own(1002, 1, 1);
    houses->checkUpgrade();
    EXPECT_TRUE(house(101)->notice);
    // The house still holds the id 1001, but a unit that is not owned cannot start it.
    EXPECT_FALSE(houses->start(house(101)));
}

TEST_F(CastleHouseTest, TheDocumentRoundTripsAndIsNullWhileEveryHouseIsLocked) {
    own(1001, 5, 1);
    ASSERT_TRUE(houses->placeUnit(house(102), 1001));
    ASSERT_TRUE(houses->start(house(102)));
    const Json::Value document = saved("castle_house");
    // The open houses 101, 102 and 103 are written even when idle; locked ones are left out.
    EXPECT_EQ(document["HOUSE"].size(), 3u);
    EXPECT_FALSE(document["HOUSE"].isMember("104"));

    // The profile and castle are built anew after the reset, and houses must be fetched again
    // because the old pointer belonged to the discarded data.
    UserDataManager::resetInstance();
    profile = buildProfile();
    buildCastle();
    houses = castle()->getHouseInfo();
    EXPECT_TRUE(houses->toDocument().isNull());  // all locked
    Json::Value empty;
    ASSERT_TRUE(houses->load(empty));
    own(1001, 5, 1);
    progress(0, 2, 4);
    // An id the table lacks and a key that is no number are added to the copy. Loading has to
    // succeed and skip both, which the final text comparison confirms.
    Json::Value copy = document;
    copy["HOUSE"]["999"] = copy["HOUSE"]["102"];
    copy["HOUSE"]["abc"] = 1;
    ASSERT_TRUE(houses->load(copy));
    EXPECT_EQ(house(102)->unitId(), 1001);
    EXPECT_EQ(house(102)->get(CastleOneHouseInfo::GOLD_PER_MINUTE), 18);
    EXPECT_EQ(text(houses->toDocument()), text(document));

    // The houses may arrive before the units: the unit is kept and its rate read once it is owned.
    own(1001, 0, 1);
    houses->initHouses();
    progress(0, 2, 4);
    ASSERT_TRUE(houses->load(document));
    EXPECT_EQ(house(102)->unitId(), 1001);
    EXPECT_EQ(house(102)->get(CastleOneHouseInfo::GOLD_PER_MINUTE), 0);
    own(1001, 5, 1);
    // The rate was stored as 0 at load; this pass reads it again now that the unit is owned: 10 +
    // 4 x 2 = 18.
    houses->checkUpgrade();
    EXPECT_EQ(house(102)->get(CastleOneHouseInfo::GOLD_PER_MINUTE), 18);
}

}  // namespace
}  // namespace castlehousetest
