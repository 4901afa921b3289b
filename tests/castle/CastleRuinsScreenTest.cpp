/*
 * Plays the ruins screen as a player would: taps buttons on the map and its popup, moves the
 * clock, and compares the painted texts and buttons with the ruin, vehicle and item state behind
 * them. SetUp() fixes the durations and puts in three vehicles before the hub enters the ruins
 * state. openRuin() and sendFirstVehicle() bring a test to its starting point, from which a
 * collected trip leaves the vehicle resting and the ruin idle again.
 */
#include "castle/CastleBuildingScreenFixture.h"
#include "castle/LobbyCastleRuins.h"
#include "growth/VehicleInfo.h"
#include "growth/VehicleManager.h"
#include "player/PlayerBattleInfo.h"

namespace castleruinsscreentest {
namespace {

// Trips of an hour, rests of ten minutes, ads cutting five minutes twice a day, 120
// exploration experience a minute. Ruin 0 pays 300001 (100 + 120 a minute), 300013 (10 + 60
// a minute), 300002 (1) and 300008 (30 a minute); the vehicles' exploration level 1 adds 25 %.
constexpr int kMapRow = 8, kPopupRow = 9;
constexpr int kPicture = 2, kNamePlate = 3;
// Frame numbers are told apart by their row: 3 is the name plate on the map row but the ad button
// on the popup row.
constexpr int kAd = 3, kTicket = 4, kStart = 5, kCollectEarly = 6, kCollect = 7, kItem = 14, kClose = 23;

class RuinsScreen : public castlescreens::BuildingScreenTest {
protected:
    // init() comes first, since the values below replace what it sets up. The vehicles are in
    // place before the hub enters the ruins state, and the queued saves are cleared after that, so
    // that saved() answers for the test's own taps.
    void SetUp() override {
        BuildingScreenTest::SetUp();
        useTexts({{1267, "Ruin [num]"}, {79, "Exploration Reward"}});
        ruins = castle()->getRuinsInfo();
        ruins->init();
        ruins->tripDuration = 3600.0f;
        ruins->restDuration = 600.0f;
        ruins->adCutDuration = 300.0f;
        ruins->dailyAdMax = 2;
        ruins->adsLeftToday = 2;
        ruins->expPerMinute = 120;
        // Each ruin holds its own trip length beside the shared tripDuration, so both are set to
        // the same hour.
        for (const auto& ruin : ruins->ruinList) ruin->tripSeconds = 3600;
        vehicles = player()->getPlayerBattleInfo()->getVehicleManager();
        vehicles->normalVehicles.clear();
        vehicles->specialVehicles.clear();
        vehicles->vehicles.clear();
        addVehicle("vehicle_horse", "Horse");
        addVehicle("vehicle_wolf", "Wolf");
        addVehicle("vehicle_boar", "Boar");
        // The hub answers the ruins with its popup: the screen is entered as a test's hub does.
        hub->ruinsScreen->init();
        hub->setState(LobbyCastle::kStateRuins);
        NetDataManager::Instance()->reset();
        driver->frame();
    }

    // The id comes from the list's size before the push, which gives 7600, 7601 and 7602.
    // calBaseStat() must follow the levels, as the exploration bonus is worked out from them.
    VehicleInfo* addVehicle(const char* ani, const char* name) {
        auto vehicle = std::make_unique<VehicleInfo>();
        vehicle->owner = vehicles;
        vehicle->special = 1;
        vehicle->set(VehicleInfo::DATA_ID, 7600 + static_cast<int>(vehicles->vehicles.size()));
        vehicle->set(VehicleInfo::LEVEL, 1);
        vehicle->set(VehicleInfo::EXPLORE_LEVEL, 1);
        vehicle->calBaseStat();
        vehicle->aniName = ani;
        vehicle->name = name;
        vehicles->vehicles.push_back(std::move(vehicle));
        vehicles->specialVehicles.push_back(vehicles->vehicles.back().get());
        return vehicles->vehicles.back().get();
    }

    LobbyCastleRuins* screen() const { return static_cast<LobbyCastleRuins*>(hub->ruinsScreen); }
    RXAnimationInfo* ani() const { return screen()->menu1Ani; }
    bool tapPopup(int frame, int nth = 0) { return tap(ani(), kPopupRow, frame, nth); }
    bool offered(int frame) const { return button(ani(), kPopupRow, frame) != nullptr; }
    // Ruin i's name plate opens its popup.
    void openRuin(int i) {
        // ASSERT macros need a function that returns void, and a failure here ends this helper,
        // not the test that called it.
        ASSERT_TRUE(tap(ani(), kMapRow, kNamePlate, i));
        settle();
        ASSERT_EQ(screen()->drawState, LobbyCastleRuins::kPopupRuin);
    }
    // Sends vehicle 0 to ruin 0.
    void sendFirstVehicle() {
        // Leaves the popup open on ruin 0, so a test can tap the collect buttons next without
        // opening it again.
        openRuin(0);
        ASSERT_TRUE(tapPopup(kItem, 0));
        ASSERT_EQ(screen()->selectedIndex, 0);
        ASSERT_TRUE(tapPopup(kStart));
        ASSERT_EQ(ruins->getRuin(0)->ruinState, CastleOneRuinInfo::AWAY);
    }

    CastleRuinsInfo* ruins = nullptr;
    VehicleManager* vehicles = nullptr;
};

TEST_F(RuinsScreen, TheMapShowsTheSixRuinsAndAnIdleRuinsPopupSendsTheChosenVehicle) {
    // Names count from 1, while openRuin() and getRuin() count from 0.
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(driver->countTexts("Ruin " + std::to_string(i)), 1) << i;
    EXPECT_EQ(countButtons(ani(), kMapRow, kPicture), 6);
    capture("ruins_map");
    openRuin(0);
    // Every free usable vehicle can be chosen; nothing is chosen yet, so nothing starts.
    EXPECT_EQ(countButtons(ani(), kPopupRow, kItem), 3);
    EXPECT_FALSE(offered(kStart));
    ASSERT_TRUE(tapPopup(kItem, 1));
    EXPECT_EQ(screen()->selectedIndex, 1);
    driver->frame();
    EXPECT_EQ(driver->countTexts("Wolf"), 1);
    capture("ruins_popup_idle");
    ASSERT_TRUE(tapPopup(kStart));
    EXPECT_EQ(ruins->getRuin(0)->ruinState, CastleOneRuinInfo::AWAY);
    // The ruin keeps the vehicle's index in the vehicle list, here 1 for Wolf, and not its id
    // 7601.
    EXPECT_EQ(ruins->getRuin(0)->get(CastleOneRuinInfo::VEHICLE), 1);
    EXPECT_EQ(vehicles->vehicles[1]->expeditionState, VehicleInfo::EXPEDITION_AWAY);
    EXPECT_TRUE(saved("castle_ruins"));
    // The same popup now shows the expedition under way.
    driver->frame();
    EXPECT_TRUE(offered(kCollectEarly));
    EXPECT_EQ(driver->countTexts("01:00:00"), 2);  // on the map and in the popup
    capture("ruins_popup_away");
}

TEST_F(RuinsScreen, AnExpeditionUnderWayIsCollectedAtOnceWithThePartialAmountsShown) {
    sendFirstVehicle();
    later(600);
    driver->frame();
    CastleOneRuinInfo* ruin = ruins->getRuin(0);
    ASSERT_EQ(ruin->ruinState, CastleOneRuinInfo::AWAY);
    const int gold = ruin->getRewardAmount(0);
    // Ten minutes give 100 + 1200 = 1300, and the vehicle's 25 % makes that 1625.
    EXPECT_EQ(gold, (100 + 120 * 10) * 5 / 4);
    EXPECT_EQ(driver->countTexts("x" + std::to_string(gold)), 1);
    // The 25 % isn't in this line: 120 a minute for ten minutes reads as 1200.
    EXPECT_EQ(driver->countTexts("+1200  (120/Min)"), 1);
    const long long before = held(ItemInfo::GOLD);
    ASSERT_TRUE(tapPopup(kCollectEarly));
    EXPECT_EQ(held(ItemInfo::GOLD), before + gold);
    EXPECT_EQ(ruin->ruinState, CastleOneRuinInfo::IDLE);
    VehicleInfo* vehicle = vehicles->vehicles[0].get();
    EXPECT_EQ(vehicle->expeditionState, VehicleInfo::EXPEDITION_RESTING);
    // The rest is counted from the collection, so an early return still costs the full ten
    // minutes.
    EXPECT_EQ(vehicle->getRemainTime(), 600);
    EXPECT_TRUE(saved("castle_ruins"));
    closeRewards();
    // The popup stays, on the idle ruin with the resting vehicle chosen: its rest's cuts.
    driver->frame();
    EXPECT_EQ(screen()->drawState, LobbyCastleRuins::kPopupRuin);
    EXPECT_EQ(screen()->selectedIndex, 0);
    EXPECT_TRUE(offered(kAd));
    EXPECT_TRUE(offered(kTicket));
    EXPECT_FALSE(offered(kStart));
}

TEST_F(RuinsScreen, AFinishedExpeditionShowsTheCollectButtonAndPaysTheWholeTrip) {
    sendFirstVehicle();
    later(3600);
    driver->frame();
    // The check turns AWAY into FINISHED once the hour is over; the frame after it paints the
    // collect button.
    ruins->checkUpgrade();
    driver->frame();
    ASSERT_EQ(ruins->getRuin(0)->ruinState, CastleOneRuinInfo::FINISHED);
    EXPECT_TRUE(offered(kCollect));
    EXPECT_EQ(driver->countTexts("00:00:00"), 1);
    const long long before = held(ItemInfo::GOLD);
    ASSERT_TRUE(tapPopup(kCollect));
    // Sixty minutes give 100 + 7200 = 7300, with the bonus 9125.
    EXPECT_EQ(held(ItemInfo::GOLD), before + (100 + 120 * 60) * 5 / 4);
}

TEST_F(RuinsScreen, ARestingVehiclesAdButtonAfterTheDaysAdsStaysPressableAndDoesNothing) {
    sendFirstVehicle();
    ASSERT_TRUE(tapPopup(kCollectEarly));
    closeRewards();
    VehicleInfo* vehicle = vehicles->vehicles[0].get();
    // With an ad left: the view's end takes five minutes off the rest.
    loadAd();
    ASSERT_TRUE(tapPopup(kAd));
    finishAd();
    EXPECT_EQ(ruins->adsLeftToday, 1);
    EXPECT_EQ(vehicle->getRemainTime(), 300);
    // The allowance is emptied by hand while 300 seconds of rest remain, so a cut made in spite of
    // it would show in the time.
    ruins->adsLeftToday = 0;
    driver->frame();
    loadAd();
    ASSERT_TRUE(tapPopup(kAd));
    finishAd();
    EXPECT_EQ(ruins->adsLeftToday, 0);
    EXPECT_EQ(vehicle->getRemainTime(), 300);
}

TEST_F(RuinsScreen, TimeTicketsCutARestThroughTheLobbysTicketPopup) {
    sendFirstVehicle();
    ASSERT_TRUE(tapPopup(kCollectEarly));
    closeRewards();
    VehicleInfo* vehicle = vehicles->vehicles[0].get();
    hold(ItemInfo::TIME_TICKET, 1);
    driver->frame();
    ASSERT_TRUE(tapPopup(kTicket));
    // The ticket popup belongs to the lobby; the tag on main() shows that the ruins screen asked
    // for it.
    EXPECT_EQ(main()->reduceTicketTag, "CRT");
    ASSERT_TRUE(useTicketPopup());
    EXPECT_EQ(held(ItemInfo::TIME_TICKET), 0);
    EXPECT_EQ(vehicle->getRemainTime(), 300);
}

TEST_F(RuinsScreen, BackOrTheCastleButtonWithThePopupOpenClosesOnlyThePopup) {
    openRuin(2);
    ASSERT_TRUE(driver->backKey());
    settle();
    EXPECT_EQ(screen()->drawState, LobbyCastleRuins::kPopupNone);
    EXPECT_EQ(hub->state, LobbyCastle::kStateRuins);
    openRuin(2);
    ASSERT_TRUE(tapPopup(kClose));
    settle();
    EXPECT_EQ(screen()->drawState, LobbyCastleRuins::kPopupNone);
    openRuin(2);
    // The castle button's path: the hub closes the open popup, returns true and stays in the ruins
    // state.
    EXPECT_TRUE(hub->hideSubScreenPopup());
    settle();
    EXPECT_EQ(screen()->drawState, LobbyCastleRuins::kPopupNone);
    EXPECT_EQ(hub->state, LobbyCastle::kStateRuins);
    // With no popup open the same key leaves the ruins for the hub.
    ASSERT_TRUE(driver->backKey());
    driver->frame();
    EXPECT_EQ(hub->state, LobbyCastle::kStateHub);
}

}  // namespace
}  // namespace castleruinsscreentest
