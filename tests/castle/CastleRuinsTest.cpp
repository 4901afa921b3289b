/*
 * Checks the rules behind the castle ruins without a screen: sending a vehicle, collecting,
 * resting, cutting the rest with ads or tickets, and saving. SetUp() puts a known basic table in
 * place before init() reads it, so the tests can work out exact amounts. A ruin and its vehicle
 * point at each other while a trip runs, and the vehicle holds the end time, so the tests look at
 * both. advance() moves the clock, while checkUpgrade() on the ruins or the vehicles carries out
 * what has come due.
 */
#include "castle/CastleTestFixture.h"
#include "frame/LobbyManager.h"
#include "growth/VehicleManager.h"
#include "support/ScopedClock.h"

namespace castleruinstest {
namespace {

using testsupport::CastleTest;

// Trips of an hour, rests of ten minutes, ads cutting five minutes twice a day, 120
// exploration experience a minute. Ruin 0 pays 300001 (100 + 120,000/1000 a minute),
// 300013 (10 + 60), 300002 (1) and 300008 (0 + 30 a minute).
class CastleRuinsTest : public CastleTest {
protected:
    // Being a member, the text table is there before SetUp() runs init(), which names the ruins
    // from it.
    testsupport::ScopedStringTable texts{{{1267, "Ruin [num]"}}};
    CastleRuinsInfo* ruins = nullptr;
    VehicleManager* vehicles = nullptr;

    void SetUp() override {
        CastleTest::SetUp();
        // The table's times are in milliseconds: 3600000 becomes a trip of 3600 seconds and 300000
        // a cut of 300.
        shadowTable(
            "castlebasic",
            testsupport::cellsTable({{30, 600000, 3, 5, 0, 0, 3600000, 600000, 300000, 2, 120, 0, 0, 0, 0, 3, 0}}, {}));
        ruins = castle()->getRuinsInfo();
        ruins->init();
        ruins->adsLeftToday = ruins->dailyAdMax;
        vehicles = profile->getVehicleManager();
    }

    // A usable special vehicle at that exploration level (level 1: bonus 2,500).
    VehicleInfo* addVehicle(int explorationLevel) {
        // The vehicle list owns the object and the caller gets a plain pointer. The first id is
        // 7600, which is also the key the vehicle is saved under.
        auto vehicle = std::make_unique<VehicleInfo>();
        vehicle->owner = vehicles;
        vehicle->special = 1;
        vehicle->set(VehicleInfo::DATA_ID, 7600 + static_cast<int>(vehicles->vehicles.size()));
        vehicle->set(VehicleInfo::LEVEL, 1);
        vehicle->set(VehicleInfo::EXPLORE_LEVEL, explorationLevel);
        vehicle->calBaseStat();
        vehicles->vehicles.push_back(std::move(vehicle));
        return vehicles->vehicles.back().get();
    }

    static long long held(int id) { return items()->get(static_cast<ItemInfo::ETYPE>(id)).getInt64(); }
};

TEST_F(CastleRuinsTest, SixRuinsAreBuiltFromTheTableWhateverItsLength) {
    ASSERT_EQ(ruins->ruinList.size(), 6u);
    EXPECT_EQ(ruins->getRuin(5)->rewardBases[0], 600);
    EXPECT_EQ(ruins->getRuin(5)->name, "Ruin 6");
    EXPECT_EQ(ruins->getRuin(0)->tripSeconds, 3600);
    EXPECT_EQ(ruins->getRuin(6), nullptr);
}

TEST_F(CastleRuinsTest, TheVehiclesBonusRaisesEachAmountInSinglePrecision) {
    struct Case {
        int bonus, amount;
    } cases[] = {{0, 100}, {2500, 125}, {3333, 133}, {10000, 200}};
    addVehicle(0);
    CastleOneRuinInfo* ruin = ruins->getRuin(2);
    // A rate of 0 takes time out of the amount, which leaves the base and the bonus.
    ruin->rewardBases[0] = 100;
    ruin->rewardRates[0] = 0;
    EXPECT_EQ(ruin->getRewardAmount(0), 100);  // no vehicle bound
    ruin->set(CastleOneRuinInfo::VEHICLE, 0);
    for (const Case& c : cases) {
        // The bonus is in ten-thousandths: 3333 makes 100 into 133.33, paid as 133, and 10000
        // doubles it.
        vehicles->vehicles[0]->explorationBonus = c.bonus;
        EXPECT_EQ(ruin->getRewardAmount(0), c.amount) << c.bonus;
    }
}

TEST_F(CastleRuinsTest, CollectingOneSecondInPaysTheBasesAndSendsTheVehicleToRest) {
    VehicleInfo* vehicle = addVehicle(1);
    CastleOneRuinInfo* ruin = ruins->getRuin(0);
    // The result is the index of a free vehicle, not a count, so one free vehicle gives 0.
    ASSERT_EQ(ruins->getRemainVehicle(), 0);
    ASSERT_TRUE(ruins->start(ruin, 0));
    EXPECT_FALSE(ruins->start(ruins->getRuin(1), 0));  // the vehicle is away
    EXPECT_EQ(vehicle->get(VehicleInfo::RUIN), 0);
    EXPECT_EQ(vehicle->expeditionState, VehicleInfo::EXPEDITION_AWAY);
    EXPECT_EQ(ruin->getRemainTime(), 3600);
    EXPECT_EQ(saved("vehicle")["SPECIAL"]["7600"][2].asInt(), VehicleInfo::EXPEDITION_AWAY);

    advance(1);
    const long long gold = held(300001), harvest = held(300013), jewels = held(300002), tickets = held(300008);
    ASSERT_TRUE(ruins->collect(ruin));
    // Fractions are dropped after the bonus: 102 x 1.25 = 127.5 pays 127, and 11 x 1.25 = 13.75
    // pays 13.
    EXPECT_EQ(held(300001), gold + 127);    // (100 + 2) x 1.25
    EXPECT_EQ(held(300013), harvest + 13);  // (10 + 1) x 1.25
    EXPECT_EQ(held(300002), jewels + 1);    // 1 x 1.25
    EXPECT_EQ(held(300008), tickets + 0);   // 30,000 / 60,000 rounds to 0
    // Granted once each, listed, and the reward popup opened over the list.
    EXPECT_EQ(LobbyManager::Instance()->buyRewards.rewards.size(), 4u);
    EXPECT_TRUE(LobbyManager::Instance()->buyRewards.pending);
    EXPECT_EQ(vehicle->get(VehicleInfo::EXPLORE_EXP), 2);
    EXPECT_EQ(vehicle->expeditionState, VehicleInfo::EXPEDITION_RESTING);
    EXPECT_EQ(vehicle->get(VehicleInfo::RUIN), -1);
    EXPECT_EQ(vehicle->getRemainTime(), 600);
    EXPECT_EQ(ruin->ruinState, CastleOneRuinInfo::IDLE);
    EXPECT_EQ(ruin->get(CastleOneRuinInfo::VEHICLE), -1);
    // The ruin is idle again, so a second call has nothing to pay.
    EXPECT_FALSE(ruins->collect(ruin));

    // The rest ends once less than a second is left.
    advance(599);
    vehicles->checkUpgrade();
    EXPECT_EQ(vehicle->expeditionState, VehicleInfo::EXPEDITION_RESTING);
    advance(1);
    vehicles->checkUpgrade();
    EXPECT_EQ(vehicle->expeditionState, VehicleInfo::EXPEDITION_FREE);
}

TEST_F(CastleRuinsTest, AFinishedTripPaysTheWholeTripHoweverLongAgoItEnded) {
    VehicleInfo* vehicle = addVehicle(0);
    CastleOneRuinInfo* ruin = ruins->getRuin(0);
    ASSERT_TRUE(ruins->start(ruin, 0));
    advance(5 * 3600);
    ruins->checkUpgrade();
    EXPECT_EQ(ruin->ruinState, CastleOneRuinInfo::FINISHED);
    EXPECT_TRUE(ruin->ruinNotice);
    // Rates are held in thousandths a minute, hence the division by 60000: 100 + 7200 = 7300. The
    // five hours count as the 3600 seconds of the trip, and exploration level 0 adds no bonus.
    EXPECT_EQ(ruin->getRewardAmount(0), 100 + 120000 * 3600 / 60000);
    EXPECT_EQ(ruins->getExpAmount(ruin), 120 * 60);
    ASSERT_TRUE(ruins->collect(ruin));
    // 7,200 experience from level 0: needs 100, then 200, then 300 (level 3 has no row and
    // keeps the last need).
    EXPECT_GT(vehicle->get(VehicleInfo::EXPLORE_LEVEL), 2);
}

TEST_F(CastleRuinsTest, IdleRuinsLightOnlyWhileAVehicleIsFreeOrResting) {
    ruins->checkUpgrade();
    EXPECT_FALSE(ruins->ruinsNotice);  // no vehicle
    addVehicle(0);
    ASSERT_TRUE(ruins->start(ruins->getRuin(0), 0));
    ruins->checkUpgrade();
    EXPECT_FALSE(ruins->getRuin(1)->ruinNotice);
    EXPECT_FALSE(ruins->ruinsNotice);

    advance(3600);
    // No check has run since the hour ended, and collect() still accepts the trip.
    ASSERT_TRUE(ruins->collect(ruins->getRuin(0)));
    ruins->checkUpgrade();
    EXPECT_TRUE(ruins->getRuin(1)->ruinNotice);  // resting, bound to no ruin
    EXPECT_TRUE(ruins->ruinsNotice);
}

TEST_F(CastleRuinsTest, AdCutsStopAtZeroAndTicketsCutFiveMinutesEach) {
    VehicleInfo* vehicle = addVehicle(0);
    EXPECT_FALSE(ruins->onAdWatched(vehicle));  // not resting
    ASSERT_TRUE(ruins->start(ruins->getRuin(0), 0));
    ASSERT_TRUE(ruins->collect(ruins->getRuin(0)));
    EXPECT_EQ(vehicle->getRemainTime(), 600);
    EXPECT_TRUE(ruins->onAdWatched(vehicle));
    EXPECT_TRUE(ruins->onAdWatched(vehicle));
    // Two cuts of 300 have used up both the day's ads and the 600 seconds of rest.
    EXPECT_FALSE(ruins->onAdWatched(vehicle));
    EXPECT_EQ(ruins->adsLeftToday, 0);
    EXPECT_EQ(vehicle->getRemainTime(), 0);
    EXPECT_EQ(saved("castle_ruins")["ADT"].asInt(), 0);

    // The cut ended the rest; rest again for 15 minutes.
    EXPECT_EQ(vehicle->expeditionState, VehicleInfo::EXPEDITION_FREE);
    vehicle->expeditionState = VehicleInfo::EXPEDITION_RESTING;
    vehicle->expeditionEndTime = app::FTAddSec(app::FTGetNow(), 900);
    items()->set(ItemInfo::TIME_TICKET, 1);
    // With one ticket for two the call refuses and takes nothing off; otherwise the 900 seconds
    // would not stand at 300 after the next call's 2 x 300.
    EXPECT_FALSE(ruins->useTickets(vehicle, 2));
    items()->set(ItemInfo::TIME_TICKET, 3);
    EXPECT_TRUE(ruins->useTickets(vehicle, 2));
    EXPECT_EQ(vehicle->getRemainTime(), 300);
    EXPECT_EQ(items()->getAmount(ItemInfo::TIME_TICKET), 1);
}

TEST_F(CastleRuinsTest, TheDocumentRoundTripsAndALostVehicleUnbindsItsRuin) {
    VehicleInfo* vehicle = addVehicle(0);
    ASSERT_TRUE(ruins->start(ruins->getRuin(3), 0));
    ruins->adsLeftToday = 1;
    ruins->save();
    const Json::Value document = saved("castle_ruins");
    EXPECT_EQ(document["RUIN"]["3"][0].asInt(), CastleOneRuinInfo::AWAY);

    // Clears the ruins, so what the next comparison finds must come from load().
    ruins->init();
    ASSERT_TRUE(ruins->load(document));
    EXPECT_EQ(text(ruins->toDocument()), text(document));

    // An expedition that ended while the game was closed is finished at the first check.
    vehicle->expeditionEndTime = app::FTAddSec(app::FTGetNow(), -60);
    // The ruin follows its vehicle's end time, which is why moving that into the past finishes the
    // trip.
    ruins->checkUpgrade();
    EXPECT_EQ(ruins->getRuin(3)->ruinState, CastleOneRuinInfo::FINISHED);

    Json::Value bad = document;
    bad["RUIN"]["3"][1] = 7;  // beyond the vehicle list
    bad["RUIN"]["4"] = "away";
    bad["RUIN"]["9"] = bad["RUIN"]["3"];
    bad.removeMember("ADT");
    ruins->init();
    // load() still succeeds: a wrong entry leaves its own ruin idle, key 9 names no ruin and is
    // passed over, and the missing ad count reads as 0.
    ASSERT_TRUE(ruins->load(bad));
    EXPECT_EQ(ruins->getRuin(3)->ruinState, CastleOneRuinInfo::IDLE);
    EXPECT_EQ(ruins->getRuin(3)->get(CastleOneRuinInfo::VEHICLE), -1);
    EXPECT_EQ(ruins->getRuin(4)->ruinState, CastleOneRuinInfo::IDLE);
    EXPECT_EQ(ruins->adsLeftToday, 0);
}

}  // namespace

TEST_F(CastleRuinsTest, WithTheAdRemovalPassTheAdButtonCutsTheRestAtOnce) {
    VehicleInfo* vehicle = addVehicle(0);
    EXPECT_FALSE(ruins->watchAd(vehicle));  // not resting
    ASSERT_TRUE(ruins->start(ruins->getRuin(0), 0));
    ASSERT_TRUE(ruins->collect(ruins->getRuin(0)));
    items()->set(ItemInfo::AD_PASS_1, 1);
    // With the pass held no view comes first: 600 becomes 300 in the call itself, and one of the
    // day's two ads is still spent.
    EXPECT_TRUE(ruins->watchAd(vehicle));
    EXPECT_EQ(vehicle->getRemainTime(), 300);
    EXPECT_EQ(ruins->adsLeftToday, 1);
}
}  // namespace castleruinstest
