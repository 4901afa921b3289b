/*
 * Checks the managers and battle records that hang off the player state: their set-up values, the
 * hours in which the hero battle is open, and the loading of packages and coupons. Most tests open
 * a PlayerStateScope before they fetch a manager through UserDataManager, while the two time rules
 * run on a HeroBattleInfo of their own. Where the result depends on the time, a ScopedClock fixes
 * the device clock first, since the game clock is read from it.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <sstream>
#include <vector>

#include "battle/InfinityBattleInfo.h"
#include "events/CouponManager.h"
#include "growth/HeroBattleInfo.h"
#include "modes/DungeonManager.h"
#include "modes/WorldBossBattleInfo.h"
#include "player/PlayerStateScope.h"
#include "player/UserDataManager.h"
#include "store/MagicBoxManager.h"
#include "store/PackageManager.h"
#include "support/ScopedClock.h"

namespace {

using testsupport::PlayerStateScope;

TEST(Managers, TheDeckRecordsKnowTheirFilesDecksAndProfile) {
    PlayerStateScope scope;
    UserDataManager* user = UserDataManager::Instance();
    PlayerBattleInfo* profile = user->getPlayerBattleInfo();
    const struct {
        // The three kinds of record are checked through their common NormalBattleInfo type, so one
        // loop covers them.
        NormalBattleInfo* record;
        const std::string* file;
        int decks;
        const char* expected;
    } cases[] = {
        {user->getInfinityBattleInfo(), &user->getInfinityBattleInfo()->fileName, 7, "qrvnSlotInfi.dat"},
        {user->getWorldBossBattleInfo(), &user->getWorldBossBattleInfo()->fileName, 7, "qrvnSlotWorldBoss.dat"},
        {user->getHeroBattleInfo(), &user->getHeroBattleInfo()->fileName, 5, "qrvnSlotHero.dat"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(*c.file, c.expected);
        EXPECT_EQ(c.record->getSlotCount(), c.decks) << c.expected;
        EXPECT_EQ(c.record->owner, profile) << c.expected;
    }
    // The lobby's magic box is the one the player state owns, and a new state brings a new one.
    EXPECT_EQ(MagicBoxManager::Instance(), user->getMagicBoxManager());
    EXPECT_EQ(user->getDungeonManager()->dungeons.size(), 8u);
}

TEST(Managers, TheHeroBattleClosesOnlyForTheFirstTwoHoursOfWeekdaySix) {
    // Unix seconds of game-clock moments (UTC + 9 h) around Saturday 2024-03-02.
    const struct {
        long long unixSeconds;
        bool open;
        const char* when;
    } cases[] = {
        {1709307000, false, "Saturday 00:30"}, {1709310540, false, "Saturday 01:59"},
        {1709312400, true, "Saturday 02:00"},  {1709220600, true, "Friday 00:30"},
        {1709393400, true, "Sunday 00:30"},
    };
    HeroBattleInfo record;
    for (const auto& c : cases) {
        // A new clock for each case. The game clock runs nine hours ahead, so 1709307000, which is
        // Friday 15:30 UTC, counts as Saturday 00:30 and the battle is closed.
        testsupport::ScopedClock clock(c.unixSeconds);
        EXPECT_EQ(record.canBattle(), c.open) << c.when;
    }
}

TEST(Managers, OpponentsMayBeDrawnAgainInTheNextSixHourStep) {
    testsupport::ScopedClock clock(1709251200);  // 09:00 game clock
    HeroBattleInfo record;
    EXPECT_TRUE(record.canResetToReloadBattleInfo()) << "made with a reload time a day back";
    // Drawn now: the reload time holds the end of this quarter, 12:00.
    record.reloadTime = app::FTAddSec(app::FTDefaultDayTime(app::FTGetNow()), record.getResetTime());
    clock.clock().advanceSeconds(2 * 3600);  // 11:00: same quarter
    EXPECT_FALSE(record.canResetToReloadBattleInfo());
    // The boundary itself counts as the next quarter: at exactly 12:00 the stored reload time is
    // reached and a draw is allowed.
    clock.clock().advanceSeconds(3600);  // 12:00: the next quarter
    EXPECT_TRUE(record.canResetToReloadBattleInfo());
}

TEST(Managers, ThePackageCatalogueComesFromItsTableWithNamesRewardsAndPrices) {
    // The clock is fixed before the tables are loaded, because the sale period of a package is
    // compared with the present moment further down.
    testsupport::ScopedClock clock(1709251200);
    PlayerStateScope scope;
    UserDataManager::Instance()->init();
    PackageManager* catalogue = PackageManager::Instance();
    ASSERT_EQ(catalogue->packages.size(), 2u);
    PackageInfo* starter = catalogue->getPackage(500001);
    ASSERT_NE(starter, nullptr);
    EXPECT_EQ(starter->name, "Starter pack");
    EXPECT_EQ(starter->priceText, "1,200 Won");
    EXPECT_EQ(starter->productId, "pkg_starter");
    ASSERT_EQ(starter->rewards.size(), 2u);  // group 240101: jewels and gold
    EXPECT_EQ(starter->rewards[1]->itemId, 300001);
    PackageInfo* jewels = catalogue->getPackage(500002);
    ASSERT_NE(jewels, nullptr);
    // A package priced in an item carries the item's id and leaves the price text empty, unlike
    // the starter pack above with its money price.
    EXPECT_EQ(jewels->priceItem, 300002);
    EXPECT_TRUE(jewels->priceText.empty());
    EXPECT_EQ(jewels->rewards.size(), 2u);  // group 240100 keeps only the pairs with id and amount
    EXPECT_EQ(jewels->bonusPercent, 50);
    EXPECT_TRUE(app::IsPeriodTimeAvailable(jewels->startTime, jewels->endTime, app::FTGetNow()));
    EXPECT_EQ(catalogue->getPackage(1), nullptr);
    // A second login leaves one copy.
    UserDataManager::Instance()->init();
    EXPECT_EQ(catalogue->packages.size(), 2u);
}

TEST(Managers, CouponsComeFromTheConfigurationAndSkipMistypedEntries) {
    PlayerStateScope scope;
    CouponManager* coupons = UserDataManager::Instance()->getCouponManager();
    Json::Value cn;
    std::string errors;
    // Only the first entry has the right types. The second has a number as its code and the third
    // a string as its reward group, and each is skipped without stopping the rest.
    std::istringstream in(R"({"android": 1, "value": [
        {"k": "HELLO", "c": 240100, "d": 20240315},
        {"k": 7, "c": 240101, "d": 20240315},
        {"k": "LATE", "c": "x", "d": 20240315}]})");
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &cn, &errors));
    coupons->init(cn);
    EXPECT_EQ(coupons->platformFlag, 1);
    ASSERT_EQ(coupons->coupons.size(), 1u);
    EXPECT_NE(coupons->coupons[0]->code, "HELLO");  // kept scrambled
    EXPECT_EQ(coupons->coupons[0]->rewardGroup, 240100);
    int y, mo, d, h, mi, s;
    // The day is given as the digits yyyymmdd and the coupon lasts through it: 20240315 becomes
    // 2024-03-15 23:59:59, not the midnight at which that day begins.
    app::FTSeperate(coupons->coupons[0]->lastMoment, y, mo, d, h, mi, s);
    EXPECT_EQ((std::vector<int>{y, mo, d, h, mi, s}), (std::vector<int>{2024, 3, 15, 23, 59, 59}));
}

}  // namespace
