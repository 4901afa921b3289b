#include "castle/CastleBuildingScreenFixture.h"
#include "castle/LobbyCastleHouse.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"

namespace {

// Fixture houses, one hour each: 101 "Mill" needs (0, 2, 4), 102 (0, 1, 9), 103 (0, 2, 3),
// 104 (0, 2, 5), 105 (1, 0, 0); at (0, 2, 4) the first three are open. A grade 1 unit of
// level 1 earns 10 gold a minute.
constexpr int kRow = 16;
constexpr int kStart = 6, kPlace = 7, kDone = 11, kClose = 15, kEquipAll = 16, kCollectAll = 17;

class HouseScreen : public castlescreens::BuildingScreenTest {
protected:
    void SetUp() override {
        BuildingScreenTest::SetUp();
        useTexts({{1276, "[num] gold / min"}, {395, "Houses Reward"}});
        houses = castle()->getHouseInfo();
        PlayerBattleInfo* profile = player()->getPlayerBattleInfo();
        profile->set(PlayerBattleInfo::DIFFICULTY, 0);
        profile->set(PlayerBattleInfo::CHAPTER, 2);
        profile->set(PlayerBattleInfo::STAGE, 4);
        open(LobbyCastle::kStateHouse);
    }

    LobbyCastleHouse* screen() const { return static_cast<LobbyCastleHouse*>(hub->houseScreen); }
    RXAnimationInfo* ani() const { return screen()->menu1Ani; }
    bool tapHouse(int frame, int nth = 0) { return tap(ani(), kRow, frame, nth); }
    int icons() const { return countButtons(screen()->menuAni, 2, 0); }

    PlayerInfo* own(int id) {
        PlayerInfo* unit = player()->getPlayerBattleInfo()->findUnit(id, 0);
        EXPECT_NE(unit, nullptr) << id;
        unit->level = 1;
        unit->calBaseStat(nullptr, 1.0f);
        unit->set(PlayerInfo::GRADE, 1);
        houses->checkUpgrade();
        return unit;
    }
    CastleOneHouseInfo* house(int id) { return houses->find(id); }

    CastleHouseInfo* houses = nullptr;
};

TEST_F(HouseScreen, TheListShowsEachHouseByItsStateAndAHouseFinishingWhileShownTurnsDone) {
    own(1001);
    own(1002);
    ASSERT_TRUE(houses->placeUnit(house(102), 1002));
    ASSERT_TRUE(houses->placeUnit(house(103), 1001));
    ASSERT_TRUE(houses->start(house(103)));
    driver->frame();
    EXPECT_EQ(driver->countTexts("HOUSES"), 1);
    EXPECT_EQ(driver->countTexts("Mill"), 2);           // 101 and the locked 104
    EXPECT_EQ(driver->countTexts("10 gold / min"), 1);  // 102, idle with its unit
    EXPECT_EQ(driver->countTexts("01:00:00"), 1);       // 103, running
    EXPECT_EQ(driver->countTexts("LOCKED"), 2);         // 104 and 105
    EXPECT_EQ(countButtons(ani(), kRow, kStart), 1);
    driver->advance(2.0f);  // the lanes' monsters come out
    capture("houses_list");

    // 103 runs out while the screen is shown: its entry turns to the collect button by itself.
    later(3600);
    driver->frame();
    EXPECT_EQ(house(103)->state(), CastleOneHouseInfo::DONE);
    driver->frame();
    EXPECT_EQ(countButtons(ani(), kRow, kDone), 1);
    EXPECT_EQ(driver->countTexts("600"), 1);
    EXPECT_TRUE(saved("castle_house"));
    houses->checkUpgrade();
    EXPECT_EQ(houses->hasDoneHouse, 1);
    capture("houses_done");
}

TEST_F(HouseScreen, TheUnitPopupListsOnlyFreeOwnedUnitsOneAfterAnotherAndPlacesTheChosenOne) {
    own(1001);
    own(1002);
    own(1004);
    ASSERT_TRUE(houses->placeUnit(house(102), 1001));  // placed elsewhere: never listed
    driver->frame();
    ASSERT_TRUE(tapHouse(kPlace));  // the first empty house, 101
    ASSERT_EQ(screen()->state, LobbyCastleHouse::kStatePopup);
    EXPECT_EQ(screen()->selectedHouse, house(101));
    driver->advance(0.5f);
    EXPECT_EQ(icons(), 2);  // 1002 and 1004; 1003 is not owned
    // Icon i shows once the popup has been open more than 0.02 x i seconds (measured here
    // on the opened popup, whose icons have their full size from the first frame).
    screen()->popupStepTime = 0.0f;
    driver->frame(0.015f);
    EXPECT_EQ(icons(), 1);
    driver->frame(0.015f);
    EXPECT_EQ(icons(), 2);
    capture("houses_unit_popup");
    // Under the popup the list takes nothing.
    EXPECT_EQ(countButtons(ani(), kRow, kPlace), 0);
    EXPECT_EQ(countButtons(ani(), kRow, kEquipAll), 0);

    // Back closes only the popup.
    ASSERT_TRUE(driver->backKey());
    settle();
    EXPECT_EQ(screen()->state, LobbyCastleHouse::kStateList);
    EXPECT_EQ(hub->state, LobbyCastle::kStateHouse);

    ASSERT_TRUE(tapHouse(kPlace));
    driver->advance(0.2f);
    NetDataManager::Instance()->reset();
    ASSERT_TRUE(tap(screen()->menuAni, 2, 0, 0));
    settle();
    EXPECT_EQ(house(101)->unitId(), 1002);
    EXPECT_EQ(house(101)->state(), CastleOneHouseInfo::IDLE);
    EXPECT_TRUE(saved("castle_house"));
    EXPECT_EQ(screen()->state, LobbyCastleHouse::kStateList);
    // The placed unit's house offers its start.
    ASSERT_TRUE(tapHouse(kStart));
    EXPECT_EQ(house(101)->state(), CastleOneHouseInfo::RUNNING);
}

TEST_F(HouseScreen, EquipAllStartsTheIdleHousesWithTheLastFreeUnits) {
    own(1001);
    own(1002);
    own(1004);
    driver->frame();
    ASSERT_TRUE(tapHouse(kEquipAll));
    EXPECT_EQ(house(101)->unitId(), 1004);
    EXPECT_EQ(house(102)->unitId(), 1002);
    EXPECT_EQ(house(103)->unitId(), 1001);
    for (int id : {101, 102, 103}) EXPECT_EQ(house(id)->state(), CastleOneHouseInfo::RUNNING) << id;
    EXPECT_TRUE(saved("castle_house"));
    // Nothing left to place: a second press changes nothing.
    NetDataManager::Instance()->reset();
    ASSERT_TRUE(tapHouse(kEquipAll));
    EXPECT_FALSE(saved("castle_house"));
}

TEST_F(HouseScreen, CollectingOneHouseAndThenAllGrantsTheGoldUnderTheirTitles) {
    own(1001);
    own(1002);
    own(1004);
    driver->frame();
    ASSERT_TRUE(tapHouse(kEquipAll));
    later(3600);
    driver->frame();
    driver->frame();
    ASSERT_EQ(countButtons(ani(), kRow, kDone), 3);
    const long long gold = held(ItemInfo::GOLD);

    // One house ("CHR"): its own reward popup.
    ASSERT_TRUE(tapHouse(kDone));
    EXPECT_EQ(held(ItemInfo::GOLD), gold + 600);
    EXPECT_EQ(house(101)->state(), CastleOneHouseInfo::IDLE);
    EXPECT_EQ(house(101)->unitId(), 0);
    EXPECT_TRUE(saved("castle_house"));
    driver->advance(0.5f);
    EXPECT_EQ(driver->countTexts("Mill Reward"), 1);
    capture("houses_collect_one");
    closeRewards();

    // All that are done ("CHC"), under the houses' title.
    ASSERT_TRUE(tapHouse(kCollectAll));
    EXPECT_EQ(held(ItemInfo::GOLD), gold + 1800);
    EXPECT_EQ(countButtons(ani(), kRow, kDone), 0);
    driver->advance(0.5f);
    EXPECT_EQ(driver->countTexts("Houses Reward"), 1);
    // With nothing done the button does nothing.
    closeRewards();
    ASSERT_TRUE(tapHouse(kCollectAll));
    EXPECT_EQ(held(ItemInfo::GOLD), gold + 1800);
}

}  // namespace
