/*
 * Moves a stopped game clock and the stored reset time around to pin down the castle's daily
 * reset, its notice lights, its opening and its saved document. Reading the remaining time, or
 * asking the castle to check itself, is also what carries out a due reset, so a test sets up its
 * state first and makes that call last. The castle hangs off the user data singleton; tests that
 * need a new one drop the instance and build the profile again.
 */
#include "castle/CastleTestFixture.h"
#include "graphics/RXGraphics.h"
#include "growth/VehicleManager.h"
#include "online/HttpRequestInfo.h"
#include "player/ContentsOpenManager.h"
#include "support/ScopedRenderer.h"

namespace castlemanagertest {
namespace {

using testsupport::CastleTest;

// The fixture clock stands at 13:00 of the game day; the coming midnight is 11 hours on.
constexpr long long kToMidnight = 11 * 3600;

class CastleManagerTest : public CastleTest {
protected:
    // Counts 11 hours on from the current now(), so it names midnight only while a test has not
    // advanced the clock.
    static unsigned long long comingMidnight() { return now() + kToMidnight * app::FT_SECOND; }
    static unsigned long long resetTime() { return app::FT2ULL(castle()->nextResetTime); }
};

TEST_F(CastleManagerTest, TheResetFallsWithLessThanASecondLeftAndOnlyThen) {
    EXPECT_EQ(resetTime(), comingMidnight());  // the login's first check reset
    struct Case {
        long long ticksLeft, remain;
        // One second is 10000000 ticks and the remainder is cut to whole seconds: 10000000 reads 1
        // and does nothing, 9000000 reads 0 and resets.
        bool resets;
    } cases[] = {{10000000, 1, false}, {9000000, 0, true}, {-3 * 86400 * 10000000LL, 0, true}};
    for (const Case& c : cases) {
        castle()->nextResetTime = app::ULL2FT(now() + c.ticksLeft);
        // Zero is a value the reset overwrites with 2, so the count shows whether this round
        // reset.
        castle()->getDragonNestInfo()->adCount = 0;
        // The read that performs the reset still returns 0; the time to the new midnight shows
        // from the next read on.
        EXPECT_EQ(castle()->getRemainTime(), c.remain) << c.ticksLeft;
        EXPECT_EQ(castle()->getDragonNestInfo()->adCount, c.resets ? 2 : 0) << c.ticksLeft;
        // However many days were missed, the next reset is the coming midnight.
        if (c.resets) {
            EXPECT_EQ(resetTime(), comingMidnight()) << c.ticksLeft;
        }
    }
    EXPECT_EQ(castle()->getRemainTime(), kToMidnight);
}

TEST_F(CastleManagerTest, TheResetRefillsTheAdsAndRaisesTheMovesOnlyFromBelow) {
    struct Case {
        // The reset lifts the moves to 30 but takes none away: 20 becomes 30, while 45 stays 45.
        int moves, after;
    } cases[] = {{20, 30}, {30, 30}, {45, 45}};
    for (const Case& c : cases) {
        items()->set(ItemInfo::BLOCK_MOVES, c.moves);
        castle()->getRuinsInfo()->adsLeftToday = 0;
        // A reset time one second in the past makes the reset due, so checkUpgrade() carries it
        // out.
        castle()->nextResetTime = app::ULL2FT(now() - app::FT_SECOND);
        // Keeps the earlier rounds out of the pending documents counted below.
        NetDataManager::Instance()->reset();
        castle()->checkUpgrade();
        EXPECT_EQ(items()->get(ItemInfo::BLOCK_MOVES), c.after) << c.moves;
        EXPECT_EQ(castle()->getRuinsInfo()->adsLeftToday, castle()->getRuinsInfo()->dailyAdMax);
        const auto pending = NetDataManager::Instance()->pendingSaveData();
        EXPECT_EQ(pending.count("castle"), 1u);
        EXPECT_EQ(pending.count("castle_ruins"), 1u);
    }
}

TEST_F(CastleManagerTest, TheShrineNeverLightsTheCastleButThePlacesThatWaitDo) {
    // The block game (moves full), laboratory and farm light the castle on their own; closed,
    // they stay dark here.
    castle()->getBlockGameInfo()->blockOpen = 0;
    castle()->getLabInfo()->labOpen = 0;
    castle()->getFarmInfo()->isOpen = 0;
    // Enough gold to light the shrine's own notice, which must not reach castleNotice.
    items()->set(ItemInfo::GOLD, 100000);
    castle()->checkUpgrade();
    EXPECT_TRUE(castle()->getShrineInfo()->shrineNotice);
    EXPECT_FALSE(castle()->castleNotice);

    auto vehicle = std::make_unique<VehicleInfo>();
    // A special vehicle at level 1 is enough to light the ruins, and the ruins pass their notice
    // on to the castle.
    vehicle->special = 1;
    vehicle->set(VehicleInfo::LEVEL, 1);
    profile->getVehicleManager()->vehicles.push_back(std::move(vehicle));
    castle()->checkUpgrade();
    EXPECT_TRUE(castle()->getRuinsInfo()->ruinsNotice);
    EXPECT_TRUE(castle()->castleNotice);

    // Without the vehicle the ruins have no reason left, so the castle's light below comes from
    // the full moves.
    profile->getVehicleManager()->vehicles.clear();
    castle()->getBlockGameInfo()->blockOpen = 1;
    castle()->checkUpgrade();
    EXPECT_TRUE(castle()->getBlockGameInfo()->movesFullNotice);
    EXPECT_TRUE(castle()->castleNotice);
}

TEST_F(CastleManagerTest, OpeningContentSetsTheCastleAndEveryBuildingFlag) {
    UserDataManager::resetInstance();
    profile = buildProfile();
    // Fetched after the rebuild, since a pointer taken before resetInstance() would belong to the
    // old instance.
    CastleManager* fresh = castle();
    EXPECT_FALSE(fresh->castleOpen);
    UserDataManager::Instance()->getContentsOpenManager()->checkUpgrade();
    EXPECT_TRUE(fresh->castleOpen);
    EXPECT_TRUE(fresh->getRuinsInfo()->ruinsOpen);
    EXPECT_TRUE(fresh->getHouseInfo()->isOpen);
    EXPECT_TRUE(fresh->getShrineInfo()->shrineOpen);
    EXPECT_TRUE(fresh->getDragonNestInfo()->isOpen);
}

TEST_F(CastleManagerTest, TheCastleDocumentRoundTripsAndWithoutATimerResetsAtOnce) {
    // One differs from the 2 a reset gives, so a reset during the reload would show in the
    // compared text.
    castle()->getDragonNestInfo()->adCount = 1;
    castle()->save();
    const Json::Value document = saved("castle");
    EXPECT_EQ(document["TIMER"].asUInt64(), comingMidnight());

    UserDataManager::resetInstance();
    profile = buildProfile();
    castle()->init();
    ASSERT_TRUE(castle()->load(document));
    EXPECT_EQ(text(castle()->toDocument()), text(document));

    // No "TIMER" reads as 0, long past; an empty "NEST" leaves the nest as init made it.
    Json::Value bare(Json::objectValue);
    bare["NEST"] = Json::Value(Json::objectValue);
    ASSERT_TRUE(castle()->load(bare));
    EXPECT_EQ(castle()->getDragonNestInfo()->adCount, 1);
    // This first read finds the timer long past: it returns 0, moves the reset to the coming
    // midnight and refills the ads.
    EXPECT_EQ(castle()->getRemainTime(), 0);
    EXPECT_EQ(resetTime(), comingMidnight());
    EXPECT_EQ(castle()->getDragonNestInfo()->adCount, 2);
    // A string in place of an object is still accepted by load().
    Json::Value junk = "castle";
    EXPECT_TRUE(castle()->load(junk));
}

TEST_F(CastleManagerTest, ThePlayerStatesInitBuildsTheHousesAndTheShrineSlotsOnce) {
    UserDataManager* user = UserDataManager::Instance();
    user->init();
    // The second call must not append again: the lists stay at 5 houses and 4 slots.
    user->init();
    EXPECT_EQ(castle()->getHouseInfo()->houseList.size(), 5u);
    ASSERT_EQ(castle()->getShrineInfo()->slotList.size(), 4u);
    EXPECT_TRUE(castle()->getShrineInfo()->getSlot(0)->isOpen());
}

TEST_F(CastleManagerTest, ThePlayerStatesFrameRunsTheCastleOnlyWhileNoTransferRuns) {
    testsupport::ScopedRenderer renderer;
    RXGraphics::Instance()->frameTime = 0.0f;
    CastleShrineInfo* shrine = castle()->getShrineInfo();
    ASSERT_TRUE(shrine->shrineBuffStart(false));
    // Two hours outlast the buff, so the next castle update ends it.
    advance(7200);
    NetDataManager::Instance()->transferRunning = true;
    UserDataManager::Instance()->proc();
    // The buff's time is over, yet it stays active because proc() leaves the castle alone during a
    // transfer.
    EXPECT_TRUE(shrine->shrineActive);
    NetDataManager::Instance()->transferRunning = false;
    UserDataManager::Instance()->proc();
    EXPECT_FALSE(shrine->shrineActive);
}

}  // namespace
}  // namespace castlemanagertest
