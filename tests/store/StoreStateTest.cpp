/*
 * Checks the store's rules against a game clock that is set by hand: the daily and weekly resets,
 * summon levels, badges, shop lists, and saving and loading. A due reset runs when something asks,
 * be it checkUpgrade(), a remaining-time query or a load, so the tests move the clock or the reset
 * time and then ask. The packages sit in the one PackageManager catalogue, and their buy counts
 * show which buy types a reset has cleared. A login leaves the daily reset due, so tests that need
 * settled counts call checkUpgrade() first.
 */
#include <json/json.h>

#include <sstream>

#include "player/CostumeManager.h"
#include "player/LogManager.h"
#include "store/LimitTimeEventManager.h"
#include "store/StoreFixture.h"

namespace {

using storetest::gameTime;
using storetest::StoreFixture;

// Buy types of the sample catalogue's packages.
int countOfType(int buyType) {
    // The first package found speaks for its whole type, which works because countEveryPackage
    // gives all packages the same count beforehand.
    for (const auto& p : PackageManager::Instance()->packages) {
        if (p->buyType == buyType) return p->buyCount;
    }
    // ADD_FAILURE does not leave the function, so a value is still needed; -1 equals none of the
    // expected counts.
    ADD_FAILURE() << "no package of type " << buyType;
    return -1;
}

// With a count above 0 everywhere, a type that a reset cleared reads 0 and one it left alone still
// reads n.
void countEveryPackage(int n) {
    for (const auto& p : PackageManager::Instance()->packages) p->buyCount = n;
}

using StoreState = StoreFixture;

TEST_F(StoreState, TheFirstCheckAfterALoginRunsTheDailyResetByWeekday) {
    const struct {
        int day;
        bool timedCleared;
        const char* when;
    } cases[] = {
        {storetest::kWednesday, false, "Wednesday"},
        {storetest::kThursday, true, "Thursday"},
    };
    for (const auto& c : cases) {
        setTime(gameTime(2024, 3, c.day, 10));
        login();
        countEveryPackage(1);
        // Emptied first, so that the 5 read below can only come from the reset's refill.
        store->skillAdSummonLeft = store->tamselAdSummonLeft = 0;
        store->checkUpgrade();
        EXPECT_EQ(store->skillAdSummonLeft, 5) << c.when;
        EXPECT_EQ(store->tamselAdSummonLeft, 5) << c.when;
        // Types 4 and 6 are cleared on both days, types 1 and 2 on the Thursday alone, and types
        // 0, 3 and 5 on neither.
        for (int type : {4, 6}) EXPECT_EQ(countOfType(type), 0) << c.when << " type " << type;
        for (int type : {1, 2}) EXPECT_EQ(countOfType(type), c.timedCleared ? 0 : 1) << c.when << " type " << type;
        for (int type : {0, 3, 5}) EXPECT_EQ(countOfType(type), 1) << c.when << " type " << type;
        // The next reset is the coming midnight: nothing more today.
        EXPECT_EQ(store->getRemainTime(), 14 * 3600) << c.when;
    }
}

TEST_F(StoreState, LessThanOneSecondLeftMakesAResetDue) {
    // Runs the reset that the login left due, so that it cannot clear the counts set in the loop.
    store->checkUpgrade();
    // The answer is in whole seconds, rounded down: 2.5 seconds reads 2 and leaves type 4 at 1.
    // Half a second, or one tick short of a second, reads 0, and that same query runs the reset,
    // which brings type 4 to 0.
    const struct {
        unsigned long long ticksLeft;
        long long answer;
        int typeFourCount;
    } cases[] = {
        {app::FT_SECOND / 2, 0, 0},
        {app::FT_SECOND - 1, 0, 0},
        {app::FT_SECOND, 1, 1},
        {app::FT_SECOND * 5 / 2, 2, 1},
    };
    for (const auto& c : cases) {
        // Raised again in each round, because a case that runs the reset leaves some counts at 0.
        countEveryPackage(1);
        store->dailyResetTime = app::ULL2FT(app::FT2ULL(app::FTGetNow()) + c.ticksLeft);
        EXPECT_EQ(store->getRemainTime(), c.answer) << c.ticksLeft;
        EXPECT_EQ(countOfType(4), c.typeFourCount) << c.ticksLeft;
        EXPECT_EQ(countOfType(3), 1) << c.ticksLeft;
    }
    // At 23:59:59 the next reset is a second away: not yet.
    setTime(gameTime(2024, 3, storetest::kWednesday, 23, 59, 59));
    // The loop left the reset time 2.5 seconds after the old clock time. This check finds it due
    // and moves it to the coming midnight, one second away.
    store->checkUpgrade();
    EXPECT_EQ(store->getRemainTime(), 1);
}

TEST_F(StoreState, TheWeeklyResetClearsTypeFiveAtMondayMidnight) {
    setTime(gameTime(2024, 3, storetest::kSunday, 23));
    login();
    store->checkUpgrade();
    // Sunday 23:00 is one hour before the weekly reset.
    EXPECT_EQ(store->getShopWeekRemainTime(), 3600);
    countEveryPackage(1);
    setTime(gameTime(2024, 3, 11));  // Monday 00:00
    // At the exact moment of the reset the query answers 0 and clears type 5 on the way. Type 4
    // keeps its count although a midnight has passed too, since the weekly query does not run the
    // daily reset. Asked again, it counts a full week.
    EXPECT_EQ(store->getShopWeekRemainTime(), 0);
    EXPECT_EQ(countOfType(5), 0);
    EXPECT_EQ(countOfType(4), 1);
    EXPECT_EQ(store->getShopWeekRemainTime(), 7 * 86400);

    // A login on a Monday waits for the Monday seven days on.
    setTime(gameTime(2024, 3, storetest::kMonday, 10));
    login();
    // 14 hours are left of this Monday, then six whole days follow up to the next Monday's
    // midnight.
    EXPECT_EQ(store->getShopWeekRemainTime(), 6 * 86400 + 14 * 3600);
}

TEST_F(StoreState, ASummonCallTakesOneLevelAtMostAndLogsIt) {
    // Sample levels 1 to 10 need 100 x level pulls.
    EXPECT_EQ(store->doTamselSummonLevel(1000), RXInteger(2));
    // Level 1 takes 100 of the 1000 pulls and 900 stay. They would pay for levels 2, 3 and 4 as
    // well (200 + 300 + 400), but one call climbs one step.
    EXPECT_EQ(store->get(StoreManager::TAMSEL_EXP), 900);
    EXPECT_EQ(store->get(StoreManager::TAMSEL_NEED_EXP), 200);
    EXPECT_EQ(store->summonTamselTotal, RXInteger(1000));
    // A reference to the live list, so the later size check sees the entries added after this
    // line.
    const Json::Value& logs = LogManager::Instance()->getLogs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["type"].asInt(), StoreManager::kLogTamselSummonLevel);
    EXPECT_EQ(logs[0]["log"]["LV"].asInt(), 2);
    EXPECT_EQ(logs[0]["log"]["USE_COUNT"].asString(), "1000");

    // At the last level the level stays, the experience is kept and each call logs again.
    store->set(StoreManager::SKILL_LEVEL, 10);
    // Level 10 needs 1000, yet nothing is taken from the 2000 because there is no level to climb
    // to.
    EXPECT_EQ(store->doSkillSummonLevel(2000), RXInteger(10));
    EXPECT_EQ(store->get(StoreManager::SKILL_EXP), 2000);
    EXPECT_EQ(store->doSkillSummonLevel(1), RXInteger(10));
    EXPECT_EQ(store->get(StoreManager::SKILL_EXP), 2001);
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_EQ(logs[2]["type"].asInt(), StoreManager::kLogSkillSummonLevel);
    EXPECT_EQ(logs[2]["log"]["LV"].asInt(), 10);
    // The logged count reaches back over earlier calls: 2000 + 1, not the single pull of this
    // call.
    EXPECT_EQ(logs[2]["log"]["USE_COUNT"].asString(), "2001");
}

TEST_F(StoreState, ALoadTakesTheLevelStepItsExperienceAllowsWithoutALog) {
    Json::Value doc;
    std::istringstream(R"({"SUMMON": [0, 1, 3, 150, 10, 0, 0, 5, 5]})") >> doc;
    // The skill side holds level 1 with 150 experience against a need of 100, so it becomes level
    // 2 with 50 left. The other side stays at level 3, and its need of 300 is worked out from the
    // level, not read from the document.
    EXPECT_TRUE(store->load(doc));
    EXPECT_EQ(store->get(StoreManager::SKILL_LEVEL), 2);
    EXPECT_EQ(store->get(StoreManager::SKILL_EXP), 50);
    EXPECT_EQ(store->get(StoreManager::SKILL_NEED_EXP), 200);
    EXPECT_EQ(store->get(StoreManager::TAMSEL_LEVEL), 3);
    EXPECT_EQ(store->get(StoreManager::TAMSEL_NEED_EXP), 300);
    EXPECT_TRUE(LogManager::Instance()->getLogs().empty());
}

TEST_F(StoreState, AdPullsDiamondsAndSummonBadges) {
    // The pulls fit 15 plus one for every full three counted, up to 35: a count of 7 gives 15 + 2
    // = 17, 59 gives 15 + 19 = 34, and from 60 on it stays at 35.
    const struct {
        int count;
        int pulls;
    } pulls[] = {{0, 15}, {7, 17}, {59, 34}, {60, 35}, {200, 35}};
    for (const auto& c : pulls) {
        store->set(StoreManager::SKILL_AD_COUNT, c.count);
        EXPECT_EQ(store->getTotalSummonCountForAD(StoreManager::SUMMON_SKILL), c.pulls) << c.count;
    }

    // A summon takes 30 tickets and each missing one costs 50 diamonds: 29 tickets leave 1 x 50,
    // none leave 30 x 50 = 1500. The badge lights only when the tickets cover all of it.
    const struct {
        int tickets;
        int diamonds;
        unsigned char badge;
    } tickets[] = {{29, 50, 0}, {30, 0, 1}, {0, 1500, 0}};
    store->set(StoreManager::TAMSEL_AD_COUNT, 5);  // as many as a day gives: no ad badge
    store->set(StoreManager::SKILL_AD_COUNT, 5);
    // With no skill tickets either, the skill badge stays dark, and the store's overall notice
    // follows the other badge alone.
    items->set(ItemInfo::SKILL_SUMMON_TICKET, 0);
    for (const auto& c : tickets) {
        items->set(ItemInfo::UNIT_SUMMON_TICKET, c.tickets);
        EXPECT_EQ(store->getNeedDiamondForSummon(StoreManager::SUMMON_TAMSEL), c.diamonds) << c.tickets;
        // The badges are worked out in the check, so it must follow each change of tickets.
        store->checkUpgrade();
        EXPECT_EQ(store->tamselSummonNotice, c.badge) << c.tickets;
        EXPECT_EQ(store->notice, c.badge) << c.tickets;
        EXPECT_EQ(store->skillSummonNotice, 0) << c.tickets;
    }
    // Fewer ad summons counted than a day gives lights the badge without tickets.
    store->set(StoreManager::TAMSEL_AD_COUNT, 4);
    store->checkUpgrade();
    EXPECT_EQ(store->tamselSummonNotice, 1);
}

TEST_F(StoreState, TheShopListsComeFromTheShopTables) {
    ASSERT_EQ(store->itemShopList.size(), 21u);
    EXPECT_EQ(store->itemShopList[2]->id, 500007);
    EXPECT_EQ(store->itemShopList[2]->category, 1);
    ASSERT_EQ(store->packageShopList.size(), 14u);
    EXPECT_EQ(store->packageShopList[0]->cardFrame, 1);
    EXPECT_TRUE(store->packageShopList[0]->isLargeCard);
    // The row that is off sale is left out; costume categories are the column plus one.
    ASSERT_EQ(store->costumeShopList.size(), 3u);
    EXPECT_EQ(store->costumeLists[0].size(), 1u);
    EXPECT_EQ(store->costumeLists[1].size(), 1u);
    EXPECT_EQ(store->costumeLists[3].size(), 1u);
    EXPECT_TRUE(store->costumeShopList[0]->isNew);
    EXPECT_FALSE(store->costumeShopList[2]->isNew);
    EXPECT_TRUE(store->addCostumeIfNotExists(16001));
    // The answer depends on the list of seen costumes: once the id is in it, the same call returns
    // false.
    store->costumesSeen.push_back(16001);
    EXPECT_FALSE(store->addCostumeIfNotExists(16001));

    // A row whose package is not in the catalogue is skipped.
    testsupport::writeTable(paths.resourceRoot() + "res/Data/itemshop.dat",
                            testsupport::cellsTable({{0, 0, 599999}, {1, 2, 500002}}, {}));
    // The list is rebuilt and not appended to: of the 21 entries from before none stays, and only
    // the row with a known package is there.
    store->initShopInfo();
    ASSERT_EQ(store->itemShopList.size(), 1u);
    EXPECT_EQ(store->itemShopList[0]->category, 2);
}

TEST_F(StoreState, WhatSaveWroteLoadsIntoAFreshStateEqual) {
    store->checkUpgrade();  // the resets of the day are done
    // The values differ from field to field, so two fields swapped between save and load would
    // show up.
    store->set(StoreManager::SKILL_LEVEL, 4);
    store->set(StoreManager::SKILL_EXP, 33);
    store->set(StoreManager::TAMSEL_LEVEL, 6);
    store->set(StoreManager::TAMSEL_EXP, 44);
    store->set(StoreManager::SKILL_AD_COUNT, 7);
    store->set(StoreManager::TAMSEL_AD_COUNT, 60);
    store->skillAdSummonLeft = 2;
    store->tamselAdSummonLeft = 3;
    // This is the first whole number a double cannot hold; it would come back ending in 992.
    store->summonTamselTotal = RXInteger(std::string("9007199254740993"));  // 2^53 + 1
    store->summonSkillTotal = RXInteger(12345);
    countEveryPackage(2);
    // One pass is extended and stays purchasable, the other is closed, so both parts of a pass's
    // entry have something to bring back.
    store->timePassAddTime(0, 7);
    store->setIsCanPurchaseTimePass(1, false);
    LimitTimeEventManager* offers = user->getLimitTimeEventManager();
    ASSERT_EQ(offers->offers.size(), 2u);
    offers->offers[1]->endTime = app::FTAddSec(app::FTGetNow(), 1800);
    offers->offers[1]->bought = 1;
    store->blessRemainSeconds = 1234;
    store->firstPurchased = true;
    store->costumesSeen = {16001};
    // Copies, because the login and load below work on the same store object.
    const _FILETIME daily = store->dailyResetTime;
    const _FILETIME weekly = store->weeklyResetTime;
    const _FILETIME passEnd = store->timePasses[0]->endTime;
    store->save();

    // Through text and back, as the server keeps it.
    Json::Value doc;
    std::istringstream(Json::writeString(Json::StreamWriterBuilder(), pendingStore())) >> doc;
    // These two also had a count of 2, but their types are not written, so they have no key in the
    // document.
    for (int type0or2 : {500001, 500004}) EXPECT_FALSE(doc.isMember(std::to_string(type0or2))) << type0or2;
    for (int counted : {500002, 500003, 500005, 500006, 500007}) {
        EXPECT_EQ(doc[std::to_string(counted)][0].asInt(), 2) << counted;
    }

    login();
    // The mark is checked before the load to show that it is the load that takes it away.
    EXPECT_TRUE(package(500301)->isNew);
    ASSERT_TRUE(store->load(doc));
    EXPECT_EQ(store->get(StoreManager::SKILL_LEVEL), 4);
    EXPECT_EQ(store->get(StoreManager::SKILL_EXP), 33);
    EXPECT_EQ(store->get(StoreManager::TAMSEL_LEVEL), 6);
    EXPECT_EQ(store->get(StoreManager::TAMSEL_EXP), 44);
    EXPECT_EQ(store->get(StoreManager::SKILL_AD_COUNT), 7);
    EXPECT_EQ(store->get(StoreManager::TAMSEL_AD_COUNT), 60);
    EXPECT_EQ(store->skillAdSummonLeft, 2);
    EXPECT_EQ(store->tamselAdSummonLeft, 3);
    EXPECT_EQ(store->summonTamselTotal.str(), "9007199254740993");
    EXPECT_EQ(store->summonSkillTotal, RXInteger(12345));
    EXPECT_EQ(app::FT2ULL(store->dailyResetTime), app::FT2ULL(daily));
    EXPECT_EQ(app::FT2ULL(store->weeklyResetTime), app::FT2ULL(weekly));
    EXPECT_EQ(app::FT2ULL(store->timePasses[0]->endTime), app::FT2ULL(passEnd));
    EXPECT_TRUE(store->timePasses[0]->canPurchase);
    EXPECT_FALSE(store->timePasses[1]->canPurchase);
    for (int counted : {500002, 500003, 500005, 500006, 500007}) EXPECT_EQ(package(counted)->buyCount, 2) << counted;
    // Its count of 2 was not saved, so the 0 of the fresh state remains.
    EXPECT_EQ(package(500004)->buyCount, 0);
    EXPECT_EQ(offers->offers[1]->bought, 1);
    // The clock has not moved since the offer was set, so now plus 1800 seconds is still the same
    // tick.
    EXPECT_EQ(app::FT2ULL(offers->offers[1]->endTime), app::FT2ULL(app::FTAddSec(app::FTGetNow(), 1800)));
    EXPECT_EQ(offers->offers[0]->bought, 0);
    EXPECT_EQ(store->blessRemainSeconds, 1234);
    EXPECT_TRUE(store->firstPurchased);
    // The seen costume's package lost its new mark; the others keep theirs.
    EXPECT_FALSE(package(500301)->isNew);
    EXPECT_TRUE(package(500302)->isNew);
    // A return to the title loads the same document over the kept list: no id twice.
    login();
    ASSERT_TRUE(store->load(doc));
    EXPECT_EQ(store->costumesSeen, std::vector<int>{16001});
}

TEST_F(StoreState, MissingAndMistypedKeysLoadWithoutACrash) {
    store->checkUpgrade();
    const _FILETIME daily = store->dailyResetTime;
    const char* documents[] = {
        R"(null)",
        R"([1, 2])",
        R"({})",
        R"({"SUMMON": {"0": 1}, "TIME_PASS": 5, "LIMIT_TIME": [1], "BLESS_TIME": "x", "FIRST_PURCHASED": {"a": 1},
            "COSTUME_NEW_ALREADY": "b", "SUMMON_TAMSEL": "big", "500003": "c", "500005": [true]})",
    };
    // No login comes between the documents, so each loads over what the one before it left, and
    // load() answers true even for null or an array.
    for (const char* text : documents) {
        Json::Value doc;
        std::istringstream(text) >> doc;
        EXPECT_TRUE(store->load(doc)) << text;
    }
    // A "SUMMON" that is no array keeps the values of the login; counts of the wrong kind read 0.
    EXPECT_EQ(store->get(StoreManager::SKILL_LEVEL), 1);
    EXPECT_EQ(store->get(StoreManager::TAMSEL_LEVEL), 1);
    EXPECT_EQ(app::FT2ULL(store->dailyResetTime), app::FT2ULL(daily));
    EXPECT_EQ(package(500003)->buyCount, 0);
    // The true in this package's array reads as 0, where JsonCpp's own asInt() would make it 1; on
    // a string such as "c" asInt() would throw.
    EXPECT_EQ(package(500005)->buyCount, 0);
    EXPECT_EQ(store->summonTamselTotal, RXInteger(0));
    EXPECT_FALSE(store->firstPurchased);

    // Elements of the wrong type read as 0: a reset time of 0 is due at once.
    Json::Value doc;
    std::istringstream(R"({"SUMMON": ["a", {}, 2.5, null], "TIME_PASS": {"0": "x", "1": [true, "no"]},
        "BLESS_REMAIN_TIME": -9, "COSTUME_NEW_ALREADY": [16001, "x", 2.5]})") >>
        doc;
    // Counts of 1 make the reset that this load sets off visible.
    countEveryPackage(1);
    EXPECT_TRUE(store->load(doc));
    EXPECT_EQ(store->get(StoreManager::SKILL_LEVEL), 0);
    // The 2.5 in this place reads as 0 and is not cut down to 2.
    EXPECT_EQ(store->get(StoreManager::TAMSEL_LEVEL), 0);
    EXPECT_EQ(countOfType(4), 0);
    // The reset ran during the load and chose the coming midnight again, the same one as before
    // because the clock stands still.
    EXPECT_EQ(app::FT2ULL(store->dailyResetTime), app::FT2ULL(daily));
    // Only the integer is taken from the list; the string and the fraction are dropped, not turned
    // into an id of 0 or 2.
    EXPECT_EQ(store->costumesSeen, std::vector<int>{16001});
    // The -9 in the document is raised to 0, so the remaining time does not go negative.
    EXPECT_EQ(store->blessRemainSeconds, 0);
    EXPECT_FALSE(store->timePasses[0]->canPurchase);
    EXPECT_FALSE(store->timePasses[1]->canPurchase);
}

}  // namespace
