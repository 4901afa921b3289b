/*
 * Checks three growth systems against a test profile: vehicles, god weapons and wing traits, first
 * as records and managers, then through the action functions a button press would call. The
 * vehicle fixtures build on one another: the first writes its own tables before the manager's
 * init, the next adds two tables and inits again, and the last counts what a press sets off. God
 * weapons and wing traits run on the fixture's tables instead. The tests share singletons for the
 * item stock, queued saves, logs and popups, so set-up and the loops over cases put these back to
 * a known state before measuring. Derived values such as needs and bonuses follow a changed level
 * only after calBaseStat or its enchant counterpart has run.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/RXFile.h"
#include "engine/RXRandomUtility.h"
#include "frame/PopupManager.h"
#include "growth/GodWeaponActions.h"
#include "growth/GodWeaponManager.h"
#include "growth/VehicleActions.h"
#include "growth/VehicleManager.h"
#include "player/LogManager.h"
#include "player/ProfileFixture.h"
#include "player/WingTraitInfo.h"
#include "support/SaveQueue.h"
#include "support/TableFiles.h"

namespace {

using testsupport::cellsTable;
using testsupport::stringList;

// The vehicle tables of these tests, in the download folder (which wins over the fixtures):
// levels 1 to 3 of "vehiclelvuptable" (item 300014, needs 10 and 20), three enchant lines of
// base 100 and step 50, enchant levels 0 to 2 in "enchantratetable" (item 300015, cost 2),
// and four vehicles: 7601 and 7602 normal (unlocked at levels 1 and 3), 7651 and 7652 special.
class VehicleTest : public testsupport::ProfileTest {
protected:
    // Three different ids let a test tell which stock a press paid from. The level item also feeds
    // the special vehicles in the tables that VehicleRecordTest adds.
    static constexpr int kLevelItem = 300014, kEnchantItem = 300015, kOpenItem = 300016;
    // Taken from the profile in SetUp; the tests use it and do not free it.
    VehicleManager* vehicles = nullptr;

    // The tables have to be on disk before init, which builds the vehicles from them. The save
    // queue and the logs are cleared last, so a test that expects one log or no pending save
    // counts from nothing.
    void SetUp() override {
        ProfileTest::SetUp();
        // Each row holds a level, its bonus, the item and the number needed to leave that level.
        // The last row needs 0 because no level follows it.
        table("vehiclelvuptable",
              cellsTable({{1, 100, kLevelItem, 10}, {2, 250, kLevelItem, 20}, {3, 450, kLevelItem, 0}}, {}));
        // The numbers of a row and its text cells are passed as two separate lists, matched by
        // position: the first row of numbers belongs to ATT_BONUS.
        table("vehicleenchant", cellsTable({{0, 100, 50}, {1, 100, 50}, {2, 100, 50}},
                                           {{"ATT_BONUS"}, {"HP_BONUS"}, {"DEF_BONUS"}}));
        // Halfway between the two chances the enchant test relies on: 0, where a roll fails, and
        // 10000, where it succeeds.
        rates(5000);
        // The cells that matter here are the id, the kind (0 normal, 1 special), the unlock level,
        // the ability value (300, 600 or 900) and, at the end, the item and the count that open a
        // special vehicle. A normal vehicle has 0 for both of the last two.
        table("vehicledata",
              cellsTable({{7601, 0, 1, 0, 0, 10000, 1, 10000, 0, -1, 0, 300, 0, 0, 0},
                          {7602, 0, 3, 1, 1, 10000, 2, 10000, 0, -1, 0, 600, 1, 0, 0},
                          {7651, 1, 0, 2, 2, 12000, 3, 10000, 0, -1, 0, 900, 2, kOpenItem, 5},
                          {7652, 1, 0, 3, 3, 12000, 3, 10000, 0, -1, 0, 900, 3, kOpenItem, 5}},
                         {{"horse", "ATT_BONUS"}, {"wolf", "HP_BONUS"}, {"dragon", "ATT_BONUS"}, {"eagle", "HP_BONUS"}}));
        // The names stand in the same order as the vehicle rows, so the second entry, Wolf, goes
        // to 7602.
        table("string_vehiclename_en", stringList({"Horse", "Wolf", "Dragon", "Eagle"}));
        table("string_vehicleabilitydesc_en", stringList({"a", "b", "c", "d"}));
        vehicles = profile->getVehicleManager();
        vehicles->init();
        NetDataManager::Instance()->reset();
        LogManager::Instance()->clear();
    }
    // An enchant short of items opens a popup, and the popup manager is a singleton: without the
    // reset the popup would still be open when the next test starts.
    void TearDown() override {
        PopupManager::resetInstance();
        ProfileTest::TearDown();
    }

    // Writing a name a second time replaces the earlier table, which is how rates() changes the
    // chance in the middle of a test.
    static void table(const std::string& name, const datatable::Table& t) {
        testsupport::writeTable(RXFile::Instance()->downloadFolder + name + ".dat", t);
    }
    // Enchant levels 0 to 2 with this chance of going up, at 2 items 300015.
    void rates(int chance) {
        // Level 2 costs nothing and has no chance, as nothing comes after it. The manager keeps
        // the chance it has read, so a test that calls this after init must also call
        // calEnchantBaseStat.
        table("enchantratetable", cellsTable({{0, chance, kEnchantItem, 2}, {1, chance, kEnchantItem, 2},
                                              {2, 0, kEnchantItem, 0}}, {}));
    }
    // The cast lets a plain table id address the player's item stock, whose interface takes the
    // enum.
    static long long held(int id) { return items()->get(static_cast<ItemInfo::ETYPE>(id)).getInt64(); }
    static Json::Value loaded(const std::string& text) { return parse(text); }
};

TEST_F(VehicleTest, TheTablesBuildTheVehiclesInRowOrderWithTheirKinds) {
    ASSERT_EQ(vehicles->vehicles.size(), 4u);
    ASSERT_EQ(vehicles->normalVehicles.size(), 2u);
    ASSERT_EQ(vehicles->specialVehicles.size(), 2u);
    VehicleInfo* wolf = vehicles->find(7602);
    ASSERT_NE(wolf, nullptr);
    EXPECT_EQ(wolf->name, "Wolf");
    EXPECT_EQ(wolf->get(VehicleInfo::NEEDED_LEVEL), 3);
    EXPECT_EQ(wolf->ability.getInt(BuffInfo::VALUE), 600);
    EXPECT_EQ(wolf->ability.getInt(BuffInfo::SOURCE), BuffInfo::SOURCE_VEHICLE);
    EXPECT_EQ(vehicles->find(7651)->get(VehicleInfo::OPEN_COST), 5);
    EXPECT_EQ(vehicles->getHeroObjIdx(7651), 3);
    // An id that no vehicle has gives 0 instead of failing.
    EXPECT_EQ(vehicles->getHeroObjIdx(1), 0);
    EXPECT_EQ(vehicles->get(VehicleManager::LEVEL), 1);
    EXPECT_EQ(vehicles->get(VehicleManager::MAX_LEVEL), 3);
    EXPECT_EQ(vehicles->get(VehicleManager::MAX_ENCHANT), 2);
    EXPECT_EQ(vehicles->levelBonus, 100);
    // The preview comes from the row after the current one: at level 1 that is level 2 with 250.
    EXPECT_EQ(vehicles->nextLevelBonus, 250);
    // Ability values count hundredths of a percent. At enchant level 0 the preview is for level 1:
    // 100 + 1 x 50 = 150, shown as 1.50%.
    EXPECT_EQ(vehicles->nextEnchantText[0], "1.50%");
    EXPECT_EQ(vehicles->getEquip(), nullptr);
}

// Level 1 needs 10. With 9 already there, 3 items make 12, so the level rises and the 2 above the
// need are lost, yet all three items are paid: 5 - 3 = 2 remain.
TEST_F(VehicleTest, ALevelUpReachingTheNeedRaisesTheLevelAndLogsIt) {
    items()->set(static_cast<ItemInfo::ETYPE>(kLevelItem), 5);
    vehicles->set(VehicleManager::EXP, 9);
    EXPECT_TRUE(vehicles->doLevelup(3));
    EXPECT_EQ(vehicles->get(VehicleManager::LEVEL), 2);
    EXPECT_EQ(vehicles->get(VehicleManager::EXP), 0);  // the surplus is not carried over
    EXPECT_EQ(vehicles->get(VehicleManager::EXP_NEED), 20);
    EXPECT_EQ(vehicles->levelBonus, 250);
    EXPECT_EQ(held(kLevelItem), 2);
    const Json::Value& logs = LogManager::Instance()->getLogs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["type"], VehicleManager::kLevelupLogType);
    // The entry is written after the change: NORMAL carries the level reached, and HAVE_AMOUNT
    // what is left once the items are paid.
    const Json::Value& log = logs[0]["log"];
    EXPECT_EQ(log["NORMAL"], 2);
    EXPECT_EQ(log["USED_ITEM_IDX"], kLevelItem);
    EXPECT_EQ(log["USED_ITEM_AMOUNT"], 3);
    EXPECT_EQ(log["HAVE_AMOUNT"], 2);

    // The result says whether a level was gained, not whether the call had an effect: it is false
    // here although the progress moved to 1. A refused call returns false too, so callers cannot
    // tell the two apart by it.
    EXPECT_FALSE(vehicles->doLevelup(1));  // below the need: progress only
    EXPECT_EQ(vehicles->get(VehicleManager::EXP), 1);
}

TEST_F(VehicleTest, ALevelUpIsRefusedForABadCountOrAtTheMaximumAndChangesNothing) {
    items()->set(static_cast<ItemInfo::ETYPE>(kLevelItem), 3);
    // Three held items put the count of 4 just past the stock. The case at the maximum asks for a
    // count that could be paid, so only the level can refuse it.
    const struct {
        const char* why;
        int level, count;
    } cases[] = {{"negative", 1, -2}, {"zero", 1, 0}, {"more than held", 1, 4}, {"at the maximum", 3, 1}};
    for (const auto& c : cases) {
        // The cases share one manager, so level and progress are set anew for each, and
        // calBaseStat then brings the need and the bonus in line with that level.
        vehicles->set(VehicleManager::LEVEL, c.level);
        vehicles->set(VehicleManager::EXP, 0);
        vehicles->calBaseStat();
        EXPECT_FALSE(vehicles->doLevelup(c.count)) << c.why;
        EXPECT_EQ(vehicles->get(VehicleManager::LEVEL), c.level) << c.why;
        EXPECT_EQ(vehicles->get(VehicleManager::EXP), 0) << c.why;
        EXPECT_EQ(held(kLevelItem), 3) << c.why;
    }
    // Checked once after the loop: none of the four refusals may have left a log entry.
    EXPECT_EQ(LogManager::Instance()->getLogs().size(), 0u);
}

TEST_F(VehicleTest, ASavedLevelPastTheTableIsLoweredAndTheLastLevelKeepsItsPreview) {
    // The order in "stats" is level, progress, equipped vehicle, then the three enchant levels.
    // Here 9 stands for a level the table does not have, and -1 for no vehicle equipped.
    Json::Value document = loaded(R"({"stats": [9, 0, -1, 0, 0, 0]})");
    vehicles->load(document);
    EXPECT_EQ(vehicles->get(VehicleManager::LEVEL), 3);
    EXPECT_TRUE(vehicles->isMaxLevel());
    EXPECT_EQ(vehicles->levelBonus, 450);
    EXPECT_EQ(vehicles->nextLevelBonus, 250);  // the last row changes no preview: kept from level 1
}

TEST_F(VehicleTest, AnEnchantRollsPaysEitherWayAndSavesOnlyASuccess) {
    items()->set(static_cast<ItemInfo::ETYPE>(kEnchantItem), 10);
    // A chance of 0 makes the failure certain, so the test does not depend on the random numbers.
    // The recalculation after it is what brings the new chance into the manager.
    rates(0);
    vehicles->calEnchantBaseStat();
    EXPECT_FALSE(vehicles->doEnchant(1));
    EXPECT_EQ(vehicles->get(VehicleManager::ENCHANT_FIRST + 1), 0);
    // A failed roll still costs its 2 items: 10 - 2 = 8. The enchant level stays at 0.
    EXPECT_EQ(held(kEnchantItem), 8);
    EXPECT_TRUE(testsupport::pendingSave("vehicle").isNull());

    rates(10000);
    vehicles->calEnchantBaseStat();
    EXPECT_TRUE(vehicles->doEnchant(1));
    EXPECT_EQ(vehicles->get(VehicleManager::ENCHANT_FIRST + 1), 1);
    EXPECT_EQ(held(kEnchantItem), 6);
    // One step above the base: 100 + 1 x 50 = 150. The preview is already for level 2, 100 + 2 x
    // 50 = 200, hence 2.00%.
    EXPECT_EQ(vehicles->enchantBuffs[1].getInt(BuffInfo::VALUE), 150);
    EXPECT_EQ(vehicles->nextEnchantText[1], "2.00%");
    const Json::Value saved = testsupport::pendingSave("vehicle");
    ASSERT_TRUE(saved.isObject());
    // The enchant levels begin at index 3, after level, progress and equipped vehicle, so slot 1
    // is index 4.
    EXPECT_EQ(saved["stats"][4], 1);
}

TEST_F(VehicleTest, AnEnchantWithoutItemsOrAtTheMaximumPaysNothing) {
    // One item against a cost of 2: the refusal opens a popup and leaves the item in place.
    items()->set(static_cast<ItemInfo::ETYPE>(kEnchantItem), 1);
    EXPECT_FALSE(vehicles->doEnchant(0));
    EXPECT_TRUE(PopupManager::Instance()->isOpen);
    EXPECT_EQ(held(kEnchantItem), 1);
    // Closes the popup of the first half before the case at the maximum begins.
    PopupManager::resetInstance();

    items()->set(static_cast<ItemInfo::ETYPE>(kEnchantItem), 10);
    vehicles->set(VehicleManager::ENCHANT_FIRST, 2);
    vehicles->calEnchantBaseStat();
    EXPECT_FALSE(vehicles->doEnchant(0));
    EXPECT_EQ(held(kEnchantItem), 10);
    // The slots run from 0 to 2. An index on either side of them is refused, even with enough
    // items in stock.
    EXPECT_FALSE(vehicles->doEnchant(3));
    EXPECT_FALSE(vehicles->doEnchant(-1));
}

TEST_F(VehicleTest, ASavedEnchantLevelPastTheMaximumIsLoweredBeforeItsAbilityIsComputed) {
    // The first enchant level is 7 while the table ends at 2. Were the ability computed before the
    // level is lowered, it would keep a value no level gives.
    Json::Value document = loaded(R"({"stats": [1, 0, -1, 7, 1, 0]})");
    vehicles->load(document);
    EXPECT_EQ(vehicles->get(VehicleManager::ENCHANT_FIRST), 2);
    EXPECT_EQ(vehicles->enchantBuffs[0].getInt(BuffInfo::VALUE), 200);  // 100 + 2 x 50, not 100 + 7 x 50
    // The chance is that of the row for level 2, where it is 0, so no badge invites another try.
    EXPECT_EQ(vehicles->enchantRate[0], 0);
    EXPECT_EQ(vehicles->noticeEnchantSlot[0], 0);
}

TEST_F(VehicleTest, TheDocumentRoundTripsWithOnlyUsableVehicles) {
    VehicleInfo* horse = vehicles->find(7601);
    VehicleInfo* dragon = vehicles->find(7651);
    dragon->set(VehicleInfo::LEVEL, 2);
    dragon->set(VehicleInfo::LEVEL_PROGRESS, 3);
    dragon->expeditionState = VehicleInfo::EXPEDITION_AWAY;
    dragon->set(VehicleInfo::RUIN, 4);
    // An end time past 2^32 ticks keeps its high half.
    dragon->expeditionEndTime = app::ULL2FT(0x123456789ABCULL);
    horse->set(VehicleInfo::EXPLORE_EXP, 7);
    // Equipping is what queues the save read on the next line, so the fields above have to be set
    // before it to appear in the document.
    vehicles->doEquip(dragon);
    Json::Value document = testsupport::pendingSave("vehicle");
    ASSERT_TRUE(document.isObject());
    EXPECT_TRUE(document["NORMAL"].isMember("7601"));
    EXPECT_FALSE(document["NORMAL"].isMember("7602"));  // needs level 3
    EXPECT_TRUE(document["SPECIAL"].isMember("7651"));
    EXPECT_FALSE(document["SPECIAL"].isMember("7652"));  // not opened
    // The equipped vehicle is stored as its position in the vehicle list, not as its id: 7651 is
    // the third row, so 2. Reordering the rows would make a saved document point at another
    // vehicle.
    EXPECT_EQ(document["stats"][2], 2);

    // Going through text gives load the values a parser produces, not the ones held in memory, so
    // a number that does not survive writing would show up here.
    Json::Value text = parse(Json::writeString(Json::StreamWriterBuilder(), document));
    // A second manager has none of the state set above, so what it shows after load comes from the
    // document. init must run first, since load looks up the saved ids among the vehicles built
    // from the tables.
    VehicleManager fresh;
    fresh.init();
    fresh.load(text);
    EXPECT_EQ(fresh.getEquip()->get(VehicleInfo::DATA_ID), 7651);
    VehicleInfo* back = fresh.find(7651);
    EXPECT_EQ(back->get(VehicleInfo::LEVEL), 2);
    EXPECT_EQ(back->get(VehicleInfo::LEVEL_PROGRESS), 3);
    EXPECT_EQ(back->expeditionState, VehicleInfo::EXPEDITION_AWAY);
    EXPECT_EQ(back->get(VehicleInfo::RUIN), 4);
    EXPECT_EQ(app::FT2ULL(back->expeditionEndTime), 0x123456789ABCULL);
    EXPECT_EQ(fresh.find(7601)->get(VehicleInfo::EXPLORE_EXP), 7);
    // Comparing the whole documents also covers the saved fields that are not checked one by one
    // above.
    EXPECT_EQ(fresh.saveDocument(), vehicles->saveDocument());

    vehicles->doUnEquip();
    EXPECT_EQ(vehicles->getEquip(), nullptr);
    // A record that is not in the manager's list has no position to store, so equipping it leaves
    // nothing equipped.
    VehicleInfo stranger;
    vehicles->doEquip(&stranger);
    EXPECT_EQ(vehicles->getEquip(), nullptr);
}

TEST_F(VehicleTest, ADamagedDocumentReadsDefaultsAndSkipsUnknownVehicles) {
    // Several kinds of damage at once: "stats" ends after two numbers, text stands where numbers
    // belong, "99" and "abc" name no vehicle, and "EXTRA" is an unknown key. None of them may keep
    // the readable values from loading.
    Json::Value document = loaded(R"({"stats": [2, 4], "NORMAL": {"7601": ["x", 2], "99": [1], "abc": [1]},
                                      "SPECIAL": {"7652": [1, "two"]}, "EXTRA": 5})");
    vehicles->load(document);
    EXPECT_EQ(vehicles->get(VehicleManager::LEVEL), 2);
    EXPECT_EQ(vehicles->get(VehicleManager::EXP), 4);
    EXPECT_EQ(vehicles->get(VehicleManager::EQUIPPED), 0);  // a short "stats" reads 0
    EXPECT_EQ(vehicles->get(VehicleManager::ENCHANT_FIRST + 2), 0);
    EXPECT_EQ(vehicles->find(7601)->expeditionState, VehicleInfo::EXPEDITION_FREE);  // text in a number
    // A bad entry costs only itself: "x" reads as 0, the free state, while the 2 behind it still
    // arrives.
    EXPECT_EQ(vehicles->find(7601)->get(VehicleInfo::RUIN), 2);
    EXPECT_EQ(vehicles->find(7652)->get(VehicleInfo::LEVEL), 1);
    EXPECT_EQ(vehicles->find(7652)->get(VehicleInfo::LEVEL_PROGRESS), 0);

    // A document that is not an object is accepted without being applied, so the level stays at
    // the 2 loaded before.
    Json::Value notAnObject = loaded(R"([1, 2, 3])");
    EXPECT_TRUE(vehicles->load(notAnObject));
    EXPECT_EQ(vehicles->get(VehicleManager::LEVEL), 2);
}

TEST_F(VehicleTest, TheBadgesFollowTheItemsAndTheFreeVehicles) {
    // The badges are worked out by this sweep and not at the moment the stock changes, so it is
    // called again after each step below.
    vehicles->checkUpgrade();
    // Nothing equipped and the horse unlocked: the level-up badge shows even without items.
    EXPECT_EQ(vehicles->noticeLevelup, 1);
    vehicles->doEquip(vehicles->find(7601));
    vehicles->checkUpgrade();
    EXPECT_EQ(vehicles->noticeLevelup, 0);
    EXPECT_EQ(vehicles->noticeAny, 0);
    // Exactly the cost of one enchant (2) and of opening a special vehicle (5): having the full
    // amount is enough for the badges.
    items()->set(static_cast<ItemInfo::ETYPE>(kEnchantItem), 2);
    items()->set(static_cast<ItemInfo::ETYPE>(kOpenItem), 5);
    vehicles->checkUpgrade();
    EXPECT_EQ(vehicles->noticeEnchantAny, 1);
    EXPECT_EQ(vehicles->noticeEnchantSlot[2], 1);
    EXPECT_EQ(vehicles->noticeSpecial, 1);
    EXPECT_EQ(vehicles->noticeAny, 1);
}

// --- one vehicle: its exploration levels and its special levels

// Exploration levels 1 to 3 need 100, 200 and 300; level 4 needs nothing (0). The special
// vehicle 7651 has levels 1 to 3 (feeds 2, 3, then none), 7652 has no rows.
class VehicleRecordTest : public VehicleTest {
protected:
    // The parent's SetUp has already run init, but before these two tables were written. The
    // second init lets the vehicles pick up their exploration and special levels.
    void SetUp() override {
        VehicleTest::SetUp();
        // The second cell is the exp needed to leave the level, the last the bonus the level
        // gives: 500 at level 1, 1000 at level 2.
        table("riderexplorationlv", cellsTable({{1, 100, 0, 500}, {2, 200, 0, 1000}, {3, 300, 0, 1500}, {4, 0, 0, 2000}}, {}));
        // Each row has the vehicle id, its level, the ability value and the item and number of
        // feeds to the next level. The final row of a vehicle is also where its maximum comes
        // from.
        table("specialvehiclelvability",
              cellsTable({{7651, 1, 0, 500, kLevelItem, 2}, {7651, 2, 0, 800, kLevelItem, 3}, {7651, 3, 0, 1200, kLevelItem, 0}},
                         {{"ATT_BONUS"}, {"ATT_BONUS"}, {"ATT_BONUS"}}));
        vehicles->init();
    }
};

// Each case starts at level 1 with 50 exp. A gain of 400 makes 450; taking off 100 and then 200
// leaves 150, short of the 300 that level 3 needs. A gain of 10000 pays 100, 200 and 300 and stops
// at level 4 with 9450.
TEST_F(VehicleRecordTest, ExplorationExpClimbsLevelByLevelAndStopsAtANeedOfNothing) {
    const struct {
        const char* why;
        int gain, level, exp, bonus;
    } cases[] = {{"one level, the rest kept", 120, 2, 70, 1000},
                 {"each need taken once", 400, 3, 150, 1500},
                 {"exactly the missing exp", 50, 2, 0, 1000},
                 {"short of the need", 49, 1, 99, 500},
                 // A level that needs nothing ends the climb; the exp is kept.
                 {"a need of 0 ends the loop", 10000, 4, 9450, 2000}};
    for (const auto& c : cases) {
        VehicleInfo* horse = vehicles->find(7601);
        horse->set(VehicleInfo::EXPLORE_LEVEL, 1);
        horse->set(VehicleInfo::EXPLORE_EXP, 50);
        // The previous case left the horse at a higher level with that level's need. Recalculating
        // brings the need back to 100, and the assertion after it stops the test if it did not.
        horse->calBaseStat();
        ASSERT_EQ(horse->get(VehicleInfo::EXPLORE_NEED), 100) << c.why;
        horse->addExploreExp(c.gain);
        EXPECT_EQ(horse->get(VehicleInfo::EXPLORE_LEVEL), c.level) << c.why;
        EXPECT_EQ(horse->get(VehicleInfo::EXPLORE_EXP), c.exp) << c.why;
        EXPECT_EQ(horse->explorationBonus, c.bonus) << c.why;
    }
}

TEST_F(VehicleRecordTest, ARestEndsAtTheFirstCheckUnderOneSecondAndSavesTheVehicles) {
    VehicleInfo* horse = vehicles->find(7601);
    horse->expeditionState = VehicleInfo::EXPEDITION_RESTING;
    // Times count in units of 100 nanoseconds, so 10000 make a millisecond and 10000000 a second.
    horse->expeditionEndTime = app::ULL2FT(now() + 1500 * 10000ULL);  // 1.5 s
    vehicles->checkUpgrade();
    EXPECT_EQ(horse->expeditionState, VehicleInfo::EXPEDITION_RESTING);
    // The remaining time is given in whole seconds with the fraction dropped: 1.5 s reads 1, and
    // the 0.5 s left after the clock moves reads 0.
    EXPECT_EQ(horse->getRemainTime(), 1);
    // A sweep that finds the rest still running must not queue a save. The one below, which ends
    // it, does.
    EXPECT_TRUE(testsupport::pendingSave("vehicle").isNull());

    clock.clock().advanceSeconds(1);  // 0.5 s left (the game clock counts whole seconds)
    vehicles->checkUpgrade();
    EXPECT_EQ(horse->expeditionState, VehicleInfo::EXPEDITION_FREE);
    EXPECT_EQ(app::FT2ULL(horse->expeditionEndTime), 0u);
    // The first number of a normal vehicle's entry is its expedition state, and 0 is free.
    EXPECT_EQ(testsupport::pendingSave("vehicle")["NORMAL"]["7601"][0], 0);

    // An end 50 seconds in the past, as after a long absence: the difference would be negative,
    // and the result stays at 0.
    horse->expeditionEndTime = app::ULL2FT(now() - 50 * 10000000ULL);
    EXPECT_EQ(horse->getRemainTime(), 0) << "never below 0";
}

TEST_F(VehicleRecordTest, ASpecialVehicleTakesItsLevelRowAndItsLastLevelAsMaximum) {
    VehicleInfo* dragon = vehicles->find(7651);
    EXPECT_EQ(dragon->get(VehicleInfo::MAX_LEVEL), 3);
    EXPECT_EQ(dragon->get(VehicleInfo::LEVELUP_NEED), 0) << "level 0 has no row: nothing read";
    // Setting the level alone leaves the ability and the need as they were; calBaseStat reads the
    // row of level 1, with value 500 and 2 feeds.
    dragon->set(VehicleInfo::LEVEL, 1);
    dragon->calBaseStat();
    EXPECT_EQ(dragon->specialAbility.getInt(BuffInfo::VALUE), 500);
    EXPECT_EQ(dragon->specialAbility.getInt(BuffInfo::SOURCE), BuffInfo::SOURCE_VEHICLE);
    EXPECT_EQ(dragon->get(VehicleInfo::LEVELUP_ITEM), kLevelItem);
    EXPECT_EQ(dragon->get(VehicleInfo::LEVELUP_NEED), 2);
    // The preview must be the very text the ability itself forms for 800, the value in the row of
    // level 2.
    EXPECT_EQ(dragon->nextLevelValueText, dragon->specialAbility.setDesc(800));
    // The maximum comes from the vehicle's own rows, so a vehicle without them has -1 and not 0.
    EXPECT_EQ(vehicles->find(7652)->get(VehicleInfo::MAX_LEVEL), -1) << "no rows";

    // Closed: one open item is enough for the notice; opened: the feeds needed.
    items()->set(static_cast<ItemInfo::ETYPE>(kOpenItem), 1);
    // The dragon is open at level 1, so its notice looks at the feeds: 1 of the 2 needed is too
    // few, and the open item no longer counts for it.
    items()->set(static_cast<ItemInfo::ETYPE>(kLevelItem), 1);
    vehicles->checkUpgrade();
    EXPECT_EQ(vehicles->find(7652)->notice, 1);
    EXPECT_EQ(dragon->notice, 0);
    items()->set(static_cast<ItemInfo::ETYPE>(kLevelItem), 2);
    vehicles->checkUpgrade();
    EXPECT_EQ(dragon->notice, 1);
}

// --- the vehicle actions: each press over the records, then what followed it

class VehicleActions : public VehicleRecordTest {
protected:
    // Counting starts once the tables and the manager are set up, so nothing done there can pass
    // for the effect of a press.
    void SetUp() override {
        VehicleRecordTest::SetUp();
        startCounting();
    }
    // Empties the save queue, puts the upload countdown back to its starting value and notes the
    // current number of sweeps. It must be the last step before a press: saved() and uploadAsked()
    // would otherwise report what happened earlier.
    void startCounting() {
        NetDataManager::Instance()->reset();
        NetDataManager::Instance()->restoreStartState();
        sweeps = UserDataManager::Instance()->upgradeChecks;
    }
    bool saved() const { return NetDataManager::Instance()->pendingSaveData().count("vehicle") == 1; }
    // A requested upload shows as a countdown of exactly 0. The check means something only after
    // startCounting has put another value there.
    bool uploadAsked() const { return NetDataManager::Instance()->getUploadCountdown() == 0.0f; }
    // The counter belongs to a singleton and keeps growing, so the tests compare it with the value
    // noted in startCounting.
    int sweepsSince() const { return UserDataManager::Instance()->upgradeChecks - sweeps; }
    int sweeps = 0;
};

// The cases run in order on the same records and build on each other: the dragon opened by the
// third is fed by the fourth and fifth. Moving or removing one changes what the later ones should
// expect.
TEST_F(VehicleActions, APressAppliesItsRuleSavesTheVehiclesAndAsksForTheUpload) {
    VehicleInfo* dragon = vehicles->find(7651);
    const struct {
        const char* what;
        std::function<void()> before;
        std::function<ActionResult()> press;
        std::function<void()> check;
        bool sweepsAll;  // the player state's sweep as well as the manager's
    } cases[] = {
        {"one level item", [] { items()->set(static_cast<ItemInfo::ETYPE>(kLevelItem), 5); },
         [this] { return levelupVehicle(*vehicles, false); },
         [this] {
             EXPECT_EQ(vehicles->get(VehicleManager::EXP), 1);
             EXPECT_EQ(held(kLevelItem), 4);
         },
         true},
        {"all the level still needs", [this] {
             items()->set(static_cast<ItemInfo::ETYPE>(kLevelItem), 25);
             vehicles->set(VehicleManager::EXP, 3);
         },
         [this] { return levelupVehicle(*vehicles, true); },
         [this] {
             // Level 1 needs 10 and 3 are there, so the press takes 7 of the 25 items and leaves
             // 18. Unlike a direct doLevelup with too large a count, it wastes none.
             EXPECT_EQ(vehicles->get(VehicleManager::LEVEL), 2);
             EXPECT_EQ(held(kLevelItem), 18);
         },
         true},
        {"opening a special vehicle", [] { items()->set(static_cast<ItemInfo::ETYPE>(kOpenItem), 6); },
         [this, dragon] { return openSpecialVehicle(*vehicles, *dragon); },
         [dragon] {
             // Opening raises the level from 0 to 1 and takes the open cost of 5 out of 6.
             EXPECT_EQ(dragon->get(VehicleInfo::LEVEL), 1);
             EXPECT_EQ(held(kOpenItem), 1);
         },
         false},
        {"feeding it short of its need", [] { items()->set(static_cast<ItemInfo::ETYPE>(kLevelItem), 3); },
         [this, dragon] { return levelupSpecialVehicle(*vehicles, *dragon); },
         [dragon] {
             // A press feeds one item. The dragon needs 2 at level 1, so the first only moves the
             // progress to 1.
             EXPECT_EQ(dragon->get(VehicleInfo::LEVEL), 1);
             EXPECT_EQ(dragon->get(VehicleInfo::LEVEL_PROGRESS), 1);
             EXPECT_EQ(held(kLevelItem), 2);
         },
         false},
        {"feeding it to its need", [] {}, [this, dragon] { return levelupSpecialVehicle(*vehicles, *dragon); },
         [dragon] {
             // Nothing is prepared for this case: it goes on from progress 1 with 2 items held.
             // One more feed reaches the need, so the level rises, the progress returns to 0 and 1
             // item is left.
             EXPECT_EQ(dragon->get(VehicleInfo::LEVEL), 2);
             EXPECT_EQ(dragon->get(VehicleInfo::LEVEL_PROGRESS), 0);
             EXPECT_EQ(held(kLevelItem), 1);
         },
         false},
    };
    for (const auto& c : cases) {
        // The preparation runs before counting starts, so the saves and sweeps measured belong to
        // the press.
        c.before();
        startCounting();
        const ActionResult r = c.press();
        EXPECT_TRUE(r.applied) << c.what;
        EXPECT_TRUE(r.powerMeasured) << c.what;
        c.check();
        EXPECT_TRUE(saved()) << c.what;
        EXPECT_TRUE(uploadAsked()) << c.what;
        EXPECT_EQ(sweepsSince(), c.sweepsAll ? 1 : 0) << c.what;
    }
}

TEST_F(VehicleActions, ARefusedPressChangesNothingAndNothingFollowsIt) {
    VehicleInfo* dragon = vehicles->find(7651);
    using Refusal = ActionResult::Refusal;
    // Where a refusal is not about items, the stock is ample or plays no part, so the expected
    // reason can only come from the vehicle's state: 9 feeds do not help a closed vehicle or one
    // at its last level.
    const struct {
        const char* what;
        long long levelItems, openItems;
        int dragonLevel;
        std::function<ActionResult()> press;
        Refusal why;
    } cases[] = {
        {"a level-up without an item", 0, 0, 0, [this] { return levelupVehicle(*vehicles, true); }, Refusal::NotEnough},
        {"opening short of the open cost", 0, 4, 0, [this, dragon] { return openSpecialVehicle(*vehicles, *dragon); },
         Refusal::NotEnough},
        {"feeding a closed vehicle", 9, 0, 0, [this, dragon] { return levelupSpecialVehicle(*vehicles, *dragon); },
         Refusal::NotAllowed},
        {"riding a vehicle still locked", 0, 0, 0, [this] { return equipVehicle(*vehicles, vehicles->find(7602)); },
         Refusal::NotAllowed},
        {"feeding one at its last level", 9, 0, 3, [this, dragon] { return levelupSpecialVehicle(*vehicles, *dragon); },
         Refusal::AtMaximum},
        {"opening one open already", 0, 9, 1, [this, dragon] { return openSpecialVehicle(*vehicles, *dragon); },
         Refusal::NotAllowed},
    };
    for (const auto& c : cases) {
        items()->set(static_cast<ItemInfo::ETYPE>(kLevelItem), c.levelItems);
        items()->set(static_cast<ItemInfo::ETYPE>(kOpenItem), c.openItems);
        dragon->set(VehicleInfo::LEVEL, c.dragonLevel);
        // The need depends on the level just set. Without this the dragon would keep the need of
        // the previous case.
        dragon->calBaseStat();
        startCounting();
        const ActionResult r = c.press();
        EXPECT_FALSE(r.applied) << c.what;
        EXPECT_EQ(r.refusal, c.why) << c.what;
        EXPECT_FALSE(r.powerMeasured) << c.what;
        // A refusal must leave both stocks, the dragon, the manager's progress and the ridden
        // vehicle as they were, and must cause no save, upload or sweep.
        EXPECT_EQ(held(kLevelItem), c.levelItems) << c.what;
        EXPECT_EQ(held(kOpenItem), c.openItems) << c.what;
        EXPECT_EQ(dragon->get(VehicleInfo::LEVEL), c.dragonLevel) << c.what;
        EXPECT_EQ(vehicles->get(VehicleManager::EXP), 0) << c.what;
        EXPECT_EQ(vehicles->getEquip(), nullptr) << c.what;
        EXPECT_FALSE(saved() || uploadAsked()) << c.what;
        EXPECT_EQ(sweepsSince(), 0) << c.what;
    }
}

TEST_F(VehicleActions, RidingAndDismountingSweepTheVehicleBadgesAndMeasureThePower) {
    const ActionResult ride = equipVehicle(*vehicles, vehicles->find(7601));
    EXPECT_TRUE(ride.applied);
    EXPECT_TRUE(ride.powerMeasured);
    EXPECT_EQ(vehicles->getEquip(), vehicles->find(7601));
    EXPECT_TRUE(saved());
    EXPECT_EQ(vehicles->noticeLevelup, 0) << "swept with the horse ridden";
    // A null vehicle means dismounting. It counts as an applied press and not as a refusal.
    const ActionResult off = equipVehicle(*vehicles, nullptr);
    EXPECT_TRUE(off.applied);
    EXPECT_EQ(vehicles->getEquip(), nullptr);
    // With nothing ridden and the horse unlocked, the level-up badge comes back without any item
    // in stock.
    EXPECT_EQ(vehicles->noticeLevelup, 1) << "swept with nothing ridden";
}

TEST_F(VehicleRecordTest, ANormalVehicleIsUsableFromItsUnlockLevel) {
    VehicleInfo* wolf = vehicles->find(7602);  // unlocked at 3
    // One level below the unlock and then exactly on it: the unlock level itself already counts.
    // Only the manager's level changes, and the vehicle needs no recalculation to notice.
    vehicles->set(VehicleManager::LEVEL, 2);
    EXPECT_FALSE(wolf->canUse());
    vehicles->set(VehicleManager::LEVEL, 3);
    EXPECT_TRUE(wolf->canUse());
}

// --- god weapons: the fixture's 9001 (normal) and 9002 (special)

class GodWeaponTest : public testsupport::ProfileTest {
protected:
    GodWeaponManager* weapons = nullptr;
    // No tables are written here. The manager builds its weapons for the profile from those of the
    // fixture.
    void SetUp() override {
        ProfileTest::SetUp();
        weapons = profile->getGodWeaponManager();
        weapons->init(profile);
    }
};

// --- the god weapon actions: each press over a weapon's record, then what followed it

class GodWeaponActions : public GodWeaponTest {
protected:
    // The feed item is read from the weapon's record, so the tests do not depend on its id. A
    // failed assertion in SetUp keeps the test body from running, which protects the tests from
    // null weapons and from a need other than the 2 their numbers count on.
    void SetUp() override {
        GodWeaponTest::SetUp();
        hammer = weapons->find(9001);
        special = weapons->find(9002);
        ASSERT_NE(hammer, nullptr);
        ASSERT_NE(special, nullptr);
        item = hammer->levelupItem.getInt();
        ASSERT_EQ(hammer->levelupItemCount, 2) << "level 1 needs two items";
    }
    // Brings the hammer back to level 1 with the given progress and stock. calBaseStat follows the
    // level so that the need is level 1's again, and the save queue and countdown are reset last
    // so that only the press is measured. The special weapon is not touched.
    void start(int progress, long long held) {
        hammer->level = 1;
        hammer->levelupProgress = progress;
        hammer->calBaseStat(nullptr, 1.0f);
        items()->set(static_cast<ItemInfo::ETYPE>(item), held);
        NetDataManager::Instance()->reset();
        NetDataManager::Instance()->restoreStartState();
    }
    long long held() const { return items()->get(static_cast<ItemInfo::ETYPE>(item)).getInt64(); }
    // True when some document is queued and the upload is requested. It does not look at which
    // document it is.
    static bool followed() {
        return !NetDataManager::Instance()->pendingSaveData().empty() &&
               NetDataManager::Instance()->getUploadCountdown() == 0.0f;
    }
    PlayerInfo* hammer = nullptr;
    PlayerInfo* special = nullptr;
    int item = 0;
};

// With a need of 2, a whole feed from progress 0 takes 2 of 5 items and leaves 3. From progress 4
// the missing amount would be 2 - 4 = -2; it must count as nothing, or the press would hand items
// back.
TEST_F(GodWeaponActions, AFeedFillsTheProgressRaisesTheLevelOnceAndSavesTheWeapons) {
    const struct {
        int progress;
        long long held;
        bool all;
        int levelAfter, progressAfter;
        long long heldAfter;
        // True in the cases where the level rises, since progress alone does not change the power.
        bool measured;
    } cases[] = {
        {0, 5, false, 1, 1, 4, false},  // progress only: no power toast
        {1, 5, false, 2, 0, 4, true},   // the level's last item
        {0, 5, true, 2, 0, 3, true},    // all the level needs, never past it
        {0, 1, true, 1, 1, 0, true},    // all that is held
        {4, 5, true, 2, 0, 5, true},    // a progress past the need spends nothing
    };
    for (const auto& c : cases) {
        start(c.progress, c.held);
        const std::string what = "progress " + std::to_string(c.progress) + (c.all ? " all" : " one");
        const ActionResult r = upgradeGodWeapon(*weapons, *hammer, c.all);
        // A feed that only adds progress still counts as applied and is saved, or the item paid
        // for it would be lost.
        EXPECT_TRUE(r.applied) << what;
        EXPECT_EQ(hammer->level, c.levelAfter) << what;
        EXPECT_EQ(hammer->levelupProgress, c.progressAfter) << what;
        EXPECT_EQ(held(), c.heldAfter) << what;
        EXPECT_EQ(r.powerMeasured, c.measured) << what;
        EXPECT_TRUE(followed()) << what;
    }
}

TEST_F(GodWeaponActions, ARefusedPressChangesNothingAndNothingFollowsIt) {
    using Refusal = ActionResult::Refusal;
    const struct {
        const char* what;
        int progress;
        long long held;
        std::function<ActionResult()> press;
        Refusal why;
    } cases[] = {
        {"a feed without an item", 0, 0, [this] { return upgradeGodWeapon(*weapons, *hammer, false); },
         Refusal::NotEnough},
        {"a whole feed without an item", 0, 0, [this] { return upgradeGodWeapon(*weapons, *hammer, true); },
         Refusal::NotEnough},
        {"a single feed on a full progress", 2, 5, [this] { return upgradeGodWeapon(*weapons, *hammer, false); },
         Refusal::NotAllowed},
        {"a special weapon short of its need", 0, 0, [this] { return upgradeSpecialGodWeapon(*weapons, *special); },
         Refusal::NotEnough},
    };
    for (const auto& c : cases) {
        start(c.progress, c.held);
        // start() sets only the hammer's item, so the stock for the special weapon is emptied
        // separately.
        items()->set(static_cast<ItemInfo::ETYPE>(special->levelupItem.getInt()), 0);
        const ActionResult r = c.press();
        EXPECT_FALSE(r.applied) << c.what;
        EXPECT_EQ(r.refusal, c.why) << c.what;
        EXPECT_FALSE(r.powerMeasured) << c.what;
        EXPECT_EQ(hammer->level, 1) << c.what;
        EXPECT_EQ(hammer->levelupProgress, c.progress) << c.what;
        EXPECT_EQ(special->level, 0) << c.what;
        EXPECT_TRUE(NetDataManager::Instance()->pendingSaveData().empty()) << c.what;
        EXPECT_NE(NetDataManager::Instance()->getUploadCountdown(), 0.0f) << c.what;
    }
}

TEST_F(GodWeaponActions, ASpecialWeaponOpensForItsNeedAndSweepsTheBadges) {
    start(0, 0);
    const int need = special->levelupItemCount.getInt();
    const auto specialItem = static_cast<ItemInfo::ETYPE>(special->levelupItem.getInt());
    // One more than needed: the single item left afterwards shows that opening takes the need and
    // not the whole stock.
    items()->set(specialItem, need + 1);
    const int sweeps = UserDataManager::Instance()->upgradeChecks;
    const ActionResult r = upgradeSpecialGodWeapon(*weapons, *special);
    EXPECT_TRUE(r.applied && r.powerMeasured);
    EXPECT_EQ(special->level, 1);
    EXPECT_EQ(items()->get(specialItem).getInt64(), 1);
    EXPECT_TRUE(followed());
    EXPECT_EQ(UserDataManager::Instance()->upgradeChecks - sweeps, 1);
}

TEST_F(GodWeaponTest, AFreshAccountHasNoActiveWeaponAndItsNormalWeaponsAtLevelOne) {
    // -1 means that no weapon is active, and getActiveGodWeapon answers it with null. A special
    // weapon at level 0 is one not yet opened.
    EXPECT_EQ(weapons->get(GodWeaponManager::ACTIVE), -1);
    EXPECT_EQ(weapons->getActiveGodWeapon(), nullptr);
    EXPECT_EQ(weapons->noticeAny, 1);
    ASSERT_EQ(weapons->normalGodWeapons.size(), 1u);
    ASSERT_EQ(weapons->specialGodWeapons.size(), 1u);
    EXPECT_EQ(weapons->find(9001)->level, 1);
    EXPECT_EQ(weapons->find(9002)->level, 0);
    EXPECT_EQ(weapons->find(9001)->desc, "A hammer that calls the thunder.");
    EXPECT_EQ(weapons->find(1), nullptr);
}

TEST_F(GodWeaponTest, TheDocumentRoundTripsAndLeavesOutWhatIsNotOwned) {
    // The saved level 0 replaces the level 1 that a normal weapon starts with, which is what later
    // keeps 9001 out of the document.
    Json::Value document = parse(R"({"NORMAL": {"9001": [0, 0]}, "SPECIAL": {"9002": [2]}, "RESET": 1})");
    weapons->load(document);
    EXPECT_EQ(weapons->get(GodWeaponManager::ACTIVE), 0);  // no "USE": the first record
    EXPECT_EQ(weapons->getActiveGodWeapon(), weapons->find(9001));
    EXPECT_EQ(weapons->find(9002)->level, 2);
    weapons->save();
    Json::Value saved = testsupport::pendingSave("godweapon");
    EXPECT_FALSE(saved["NORMAL"].isMember("9001"));  // level 0 is left out
    EXPECT_EQ(saved["SPECIAL"]["9002"][0], 2);
    EXPECT_EQ(saved["USE"], 0);
    EXPECT_EQ(saved["RESET"], 0);  // written, never read back

    weapons->find(9001)->level = 3;
    weapons->find(9001)->levelupProgress = 2;
    // The active weapon is a position counted through the normal weapons and on into the special
    // ones: with one normal weapon, 1 is the special 9002.
    weapons->set(GodWeaponManager::ACTIVE, 1);
    Json::Value again = parse(Json::writeString(Json::StreamWriterBuilder(), weapons->saveDocument()));
    GodWeaponManager fresh;
    fresh.init(profile);
    fresh.load(again);
    EXPECT_EQ(fresh.find(9001)->level, 3);
    EXPECT_EQ(fresh.find(9001)->levelupProgress, 2);
    EXPECT_EQ(fresh.getActiveGodWeapon(), fresh.find(9002));
    // As with the vehicles, equal documents cover the saved fields not named above.
    EXPECT_EQ(fresh.saveDocument(), weapons->saveDocument());
}

TEST_F(GodWeaponTest, UnopenedSpecialsStayAtLevelZeroAndWrongTypesReadZero) {
    // Text for the active weapon and for a level, an unknown id, and an array where "SPECIAL"
    // should be an object. The wrong types read 0, which also takes 9001 down from its starting
    // level of 1.
    Json::Value document = parse(R"({"USE": "one", "NORMAL": {"9001": ["x"], "77": [5]}, "SPECIAL": []})");
    weapons->load(document);
    EXPECT_EQ(weapons->get(GodWeaponManager::ACTIVE), 0);
    EXPECT_EQ(weapons->find(9001)->level, 0);
    EXPECT_EQ(weapons->find(9002)->level, 0);
    EXPECT_FALSE(weapons->saveDocument()["SPECIAL"].isMember("9002"));
}

// --- wing traits: the fixture's 82001 (no prerequisite, cost 3 + 1 a level, maximum 5) and
// 82002 (needs 82001 at level 1; value 100, rate 20, step 50; cost 5 + 2 a level, maximum 3)

class WingTraitTest : public testsupport::ProfileTest {
protected:
    // Returns the profile's own record, not a copy: a level set through it is what the
    // prerequisite check of another node sees.
    WingTraitInfo* node(int id) { return profile->findWingTraitInfo(id); }
};

TEST_F(WingTraitTest, TheCostAndAbilityFollowTheLevel) {
    WingTraitInfo* first = node(82001);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->get(WingTraitInfo::COST), 3);
    EXPECT_EQ(first->get(WingTraitInfo::MAX_LEVEL), 5);
    EXPECT_EQ(first->ability.getInt(BuffInfo::VALUE), 0);
    // At level 0 the ability is worth 0 although the cost of the first level is already known. At
    // level 3 two steps have been added, because the steps count from level 1.
    first->set(WingTraitInfo::LEVEL, 3);
    first->calBaseStat();
    EXPECT_EQ(first->get(WingTraitInfo::COST), 5);  // 3 + 2 x 1
    // Value 500 + 2 x 50, rate 100 + 2 x 50.
    EXPECT_EQ(first->ability.getInt(BuffInfo::VALUE), 600);
    // The second placeholder value, the rate, is kept in the DISPLAY field: 100 + 2 x 50 = 200.
    EXPECT_EQ(first->ability.getInt(BuffInfo::DISPLAY), 200);
}

TEST_F(WingTraitTest, PlaceholdersShowAWholePowerAndARateWithTwoDecimals) {
    EXPECT_EQ(WingTraitInfo::identifyAndReplacePlaceholders("#POW# and #RATE#", {{"#POW#", 0.0}, {"#RATE#", 0.0}}),
              "0 and 0.00");
    // A placeholder that appears twice is replaced in both places.
    EXPECT_EQ(WingTraitInfo::identifyAndReplacePlaceholders("+#POW#% / #RATE#% / #POW#",
                                                            {{"#POW#", 6.0}, {"#RATE#", 2.0}}),
              "+6% / 2.00% / 6");
    // The last argument selects two decimals; without it 12.5 appears as 12.
    EXPECT_EQ(WingTraitInfo::replacePlaceholderWithNumber("x=#P#", "#P#", 12.5, false), "x=12");
    EXPECT_EQ(WingTraitInfo::replacePlaceholderWithNumber("x=#P#", "#P#", 12.5, true), "x=12.50");
    // The description is data: a format directive shows as written.
    EXPECT_EQ(WingTraitInfo::identifyAndReplacePlaceholders("%s%n #POW#", {{"#POW#", 1.0}}), "%s%n 1");
}

TEST_F(WingTraitTest, PrerequisitesMustBeMetByNodesOfTheList) {
    WingTraitInfo* second = node(82002);
    // Far more material than the cost of 5, so the refusals below can only come from the
    // prerequisite.
    items()->set(ItemInfo::WING_TRAIT_MATERIAL, 100);
    EXPECT_FALSE(second->isCanTreeLevelUp());  // 82001 is still at level 0
    EXPECT_FALSE(second->canLevelup());
    node(82001)->set(WingTraitInfo::LEVEL, 1);
    EXPECT_TRUE(second->isCanTreeLevelUp());
    EXPECT_TRUE(second->doLevelup(1));
    // The first level of 82002 costs its base of 5: 100 - 5 = 95.
    EXPECT_EQ(items()->get(ItemInfo::WING_TRAIT_MATERIAL), 95);
    EXPECT_EQ(second->get(WingTraitInfo::LEVEL), 1);

    // A prerequisite naming a node absent from the list is never met.
    second->set(WingTraitInfo::PRE1_ID, 89999);
    EXPECT_FALSE(second->isCanTreeLevelUp());
}

TEST_F(WingTraitTest, ALevelUpAtTheMaximumIsRefusedAndPaysNothing) {
    WingTraitInfo* first = node(82001);
    items()->set(ItemInfo::WING_TRAIT_MATERIAL, 100);
    first->set(WingTraitInfo::LEVEL, 5);
    first->calBaseStat();
    EXPECT_FALSE(first->doLevelup(1));
    // The argument 0 leaves out the payment but not the limit: at level 5 of 5 the preview is
    // refused as well.
    EXPECT_FALSE(first->doLevelup(0));
    EXPECT_EQ(items()->get(ItemInfo::WING_TRAIT_MATERIAL), 100);
    EXPECT_EQ(first->get(WingTraitInfo::LEVEL), 5);

    // The preview on a copy neither checks nor pays.
    WingTraitInfo scratch;
    // The copy is a record outside the profile's list, so trying a level on it costs nothing: it
    // reaches level 1 and the 100 materials remain.
    scratch.copyFrom(node(82002));
    EXPECT_EQ(scratch.get(WingTraitInfo::ID), 82002);
    EXPECT_EQ(scratch.name, node(82002)->name);
    EXPECT_TRUE(scratch.doLevelup(0));
    EXPECT_EQ(scratch.get(WingTraitInfo::LEVEL), 1);
    EXPECT_EQ(items()->get(ItemInfo::WING_TRAIT_MATERIAL), 100);
}

}  // namespace
