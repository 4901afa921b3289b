/*
 * Pins down how growth records turn a level, an amount or an index into what a player may use.
 * Wings, gear slots and the vehicle bonus follow one path: the inputs are set on the record or on
 * the shared UserDataManager, calBaseStat derives the values, and the test reads them back. The
 * deck and vehicle list tests need no derived stats and check index bounds on local objects.
 */
#include <gtest/gtest.h>

#include "growth/VehicleManager.h"
#include "player/ContentsOpenManager.h"
#include "player/GearSlotInfo.h"
#include "player/ItemInfo.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/PlayerStateScope.h"
#include "player/WingInfo.h"

namespace {

class GrowthRecordsTest : public ::testing::Test {
protected:
    // As a member it exists before SetUp touches the shared player data and lasts until the test
    // body has ended.
    testsupport::PlayerStateScope scope;
    void SetUp() override { UserDataManager::Instance()->getItemInfo()->init(); }
};

TEST_F(GrowthRecordsTest, AWingIsUsableOnceOwnedOrOnceTheWingLevelReachesIt) {
    // 8002: a normal wing opened at wing level 3; 8101: a special wing.
    struct Case {
        int id, wingLevel, level;
        bool usable;
    } cases[] = {{8002, 2, 0, false}, {8002, 3, 0, true}, {8101, 9, 0, false}, {8101, 0, 1, true}};
    // Wing 8002 turns usable between wing levels 2 and 3 while its own level stays 0. Wing 8101
    // stays unusable even at wing level 9, and its own level 1 is enough at wing level 0.
    for (const Case& c : cases) {
        UserDataManager::Instance()->getPlayerBattleInfo()->set(PlayerBattleInfo::WING_LEVEL, c.wingLevel);
        WingInfo wing;
        wing.set(WingInfo::ID, c.id);
        wing.set(WingInfo::LEVEL, c.level);
        wing.calBaseStat();
        EXPECT_EQ(wing.canUse(), c.usable) << c.id << " at wing level " << c.wingLevel;
    }
}

TEST_F(GrowthRecordsTest, AGearSlotTakesItsBonusAndCostFromItsLevelsRow) {
    struct Case {
        int level, bonus, nextBonus, costAmount;
        bool upgradable;  // with 15 enchant material
    } cases[] = {{0, 0, 500, 10, true},
                 {1, 500, 1000, 20, false},
                 {2, 1000, 1000, 0, false},
                 {7, 0, 500, 10, false}};  // no row: level 0's values stay, and 7 is past the maximum
    UserDataManager::Instance()->getContentsOpenManager()->init();
    UserDataManager::Instance()->getItemInfo()->set(ItemInfo::SLOT_ENCHANT_MATERIAL, 15);
    for (const Case& c : cases) {
        GearSlotInfo slot;
        slot.set(GearSlotInfo::SLOT_ID, 3);
        // init comes before the level is set, so the slot already holds level 0's values when
        // level 7 finds no row; that is why it still shows 500 and 10.
        slot.init();
        slot.set(GearSlotInfo::LEVEL, c.level);
        slot.calBaseStat();
        EXPECT_EQ(slot.get(GearSlotInfo::SLOT_ID), 3);
        EXPECT_EQ(slot.get(GearSlotInfo::BONUS), c.bonus) << c.level;
        EXPECT_EQ(slot.get(GearSlotInfo::NEXT_BONUS), c.nextBonus) << c.level;
        EXPECT_EQ(slot.get(GearSlotInfo::COST_AMOUNT), c.costAmount) << c.level;
        EXPECT_EQ(slot.get(GearSlotInfo::MAX_LEVEL), 2) << c.level;
        // With 15 material a cost of 10 is covered and a cost of 20 is not. Level 2 is refused
        // although its cost is 0, and level 7 although 15 would cover its 10, because the level
        // must also be below the maximum of 2.
        EXPECT_EQ(slot.isCanUpgrade(), c.upgradable) << c.level;
    }
}

TEST_F(GrowthRecordsTest, DeckSlotsOutsideTheDeckAreEmpty) {
    NormalBattleInfo decks;
    decks.init(5);
    PlayerInfo unit;
    decks.getCurrDeck()[4] = &unit;
    EXPECT_EQ(decks.getSlot(4), &unit);
    EXPECT_EQ(decks.isInSlot(&unit), 4);
    // Slot 0 lies inside the deck but is empty, while -1 and 5 are the nearest indices outside it.
    // All three read as null, so a null result does not tell a caller which case it met.
    for (int slot : {-1, 0, 5}) EXPECT_EQ(decks.getSlot(slot), nullptr) << slot;
    // A null unit is not matched with one of the empty slots; the answer is "not found".
    EXPECT_EQ(decks.isInSlot(nullptr), -1);
    decks.reset();
    EXPECT_EQ(decks.getSlot(4), nullptr);
}

TEST_F(GrowthRecordsTest, AVehicleIsEquippedOnlyByAnIndexInsideTheList) {
    VehicleManager vehicles;
    vehicles.init();
    EXPECT_EQ(vehicles.getEquipVehicleInfo(), nullptr);
    vehicles.vehicles.push_back(std::make_unique<VehicleInfo>());
    vehicles.set(VehicleManager::EQUIPPED, 0);
    EXPECT_EQ(vehicles.getEquipVehicleInfo(), vehicles.vehicles[0].get());
    // The size is the first index past the end, here 1 with a single vehicle in the list.
    vehicles.set(VehicleManager::EQUIPPED, static_cast<int>(vehicles.vehicles.size()));
    EXPECT_EQ(vehicles.getEquipVehicleInfo(), nullptr);
}

}  // namespace

namespace {

TEST_F(GrowthRecordsTest, TheVehicleStatBonusFollowsTheVehicleLevel) {
    // "vehiclelvuptable": levels 1 to 5 give 100, 250, 450, 700 and 1000; a level past the
    // table is lowered to its last.
    VehicleManager vehicles;
    const struct { int level, bonus, shown; } cases[] = {{1, 100, 1}, {3, 450, 3}, {7, 1000, 5}};
    for (const auto& c : cases) {
        vehicles.set(VehicleManager::LEVEL, c.level);
        // calBaseStat also writes the lowered level back: after 7 is set, get returns 5. The
        // manager is reused between cases, so the bonus has to be replaced each time and not added
        // up.
        vehicles.calBaseStat();
        EXPECT_EQ(vehicles.levelBonus, c.bonus) << c.level;
        EXPECT_EQ(vehicles.get(VehicleManager::LEVEL), c.shown) << c.level;
    }
}

}  // namespace
