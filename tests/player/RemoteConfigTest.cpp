/*
 * Feeds remote configuration texts to the player state and checks which settings change, which
 * keep their value and which texts are refused whole. The fixture puts the default configuration
 * in place first, so an untouched setting shows a known value such as 2400. Other tests cover
 * version comparison, dated packages, maintenance warnings and unescaping. Where the result
 * depends on the current time, the clock is pinned before the call under test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/RXDownloadManager.h"
#include "engine/RXTime.h"
#include "events/CouponManager.h"
#include "online/NetDataManager.h"
#include "player/PlayerStateScope.h"
#include "player/UserDataManager.h"
#include "support/LogCapture.h"
#include "support/ScopedClock.h"

namespace {

// The download manager's list outlives the player state; empty it on both sides.
class RemoteConfig : public ::testing::Test {
protected:
    RemoteConfig() {
        RXDownloadManager::Instance()->clearResourceList();
        user = UserDataManager::Instance();
        user->SetDefaultRemoteConfig();
    }
    ~RemoteConfig() override { RXDownloadManager::Instance()->clearResourceList(); }

    std::vector<ResourceInfo*>& files() { return RXDownloadManager::Instance()->resourceList; }

    // Built before the constructor body runs and destroyed after the destructor body, so the
    // player state exists whenever the fixture uses it.
    testsupport::PlayerStateScope m_scope;
    UserDataManager* user = nullptr;
};

TEST_F(RemoteConfig, AnEmptyObjectZeroesTheUnconditionalGroupOnly) {
    user->SetRemoteConfigParse(R"({"NOTICE_ON": true, "NOTICE_ANI_IDX": 4, "NET_UPDATE_TIMER": 9,
        "CHANNEL": [20240301], "BLOCK": ["p1"], "CDN_AZ": [{"VER": 1, "FILES": [{"N": "a", "S": 1}]}]})");
    ASSERT_EQ(files().size(), 1u);
    EXPECT_EQ(NetDataManager::Instance()->extraUploadInterval, 9);
    // An empty object is still a valid configuration. The numbers checked as 0 and the channel and
    // file lists are reset when their keys are missing, while the notice settings and the block
    // list keep their earlier values.
    user->SetRemoteConfigParse("{}");
    EXPECT_EQ(user->maxBattleAdSec, RXInteger(0));
    EXPECT_EQ(user->saleForJewel, RXInteger(0));
    EXPECT_EQ(user->heroBattle, 0);
    EXPECT_EQ(user->baseRankingIdx, 0);
    EXPECT_EQ(user->noticeOn, 1);
    EXPECT_EQ(user->noticeAniIdx, 4);
    EXPECT_EQ(NetDataManager::Instance()->extraUploadInterval, 0);
    EXPECT_TRUE(user->channelTimes.empty());
    EXPECT_TRUE(files().empty());
    EXPECT_TRUE(user->isBlock("p1"));
}

TEST_F(RemoteConfig, ChannelDatesBecomeMidnightGameTimes) {
    user->SetRemoteConfigParse(R"({"CHANNEL": [20240301]})");
    ASSERT_EQ(user->channelTimes.size(), 1u);
    EXPECT_EQ(app::FT2ULL(user->channelTimes[0]), app::FT2ULL(app::FTSetTime(2024, 3, 1, 0, 0, 0)));
}

TEST_F(RemoteConfig, ContentFilesAreZipsAndUnsafeNamesAreDropped) {
    testsupport::LogCapture log;
    // The raw string leaves the escapes to the JSON reader, so two of the names arrive with a real
    // backslash and with a zero character inside. Dropping a bad name does not drop the good one
    // beside it.
    user->SetRemoteConfigParse(R"({"CDN_AZ": [{"VER": 3, "FILES": [{"N": "ui", "S": 100}, {"N": "../x", "S": 1},
        {"N": "a/b", "S": 1}, {"N": "a\\b", "S": 1}, {"N": "", "S": 1}, {"N": "x\u0000y", "S": 1}]}]})");
    ASSERT_EQ(files().size(), 1u);
    EXPECT_EQ(files()[0]->version, 3);
    EXPECT_EQ(files()[0]->fileName, "ui.zip");
    EXPECT_EQ(files()[0]->sizeKB, 100);
    EXPECT_TRUE(log.contains("unsafe name"));
}

TEST_F(RemoteConfig, AValueOfTheWrongTypeChangesNothing) {
    for (const char* text :
         {R"({"MAX_BATTLE_AD_SEC": "x"})", R"({"HERO_BATTLE": "yes"})", R"({"CHANNEL": ["x"], "MAX_BATTLE_AD_SEC": 5})",
          R"({"RANK_POWER_LIMIT": 5})", R"({"CN": [1], "MAX_BATTLE_AD_SEC": 5})", "not json", "", "[1]"}) {
        // A text is taken whole or not at all: where a valid 5 for MAX_BATTLE_AD_SEC stands beside
        // a wrong CHANNEL or CN, the default of 2400 still stays.
        user->SetRemoteConfigParse(text);
        EXPECT_EQ(user->maxBattleAdSec, RXInteger(2400)) << text;
        EXPECT_EQ(user->heroBattle, 1) << text;
    }
    // Nesting past the reader's depth limit is refused like any text that is not JSON.
    const std::string deep = R"({"BLOCK": )" + std::string(5000, '[') + std::string(5000, ']') + "}";
    user->SetRemoteConfigParse(deep);
    user->setBlockList(deep);
    EXPECT_EQ(user->maxBattleAdSec, RXInteger(2400));
}

TEST_F(RemoteConfig, CouponsAreReplacedOnlyWhenTheConfigurationListsThem) {
    CouponManager* coupons = user->getCouponManager();
    user->SetRemoteConfigParse(R"({"CN": {"android": 0, "value": [{"k": "A", "c": 240100, "d": 20240301}]}})");
    ASSERT_EQ(coupons->coupons.size(), 1u);
    user->SetRemoteConfigParse(R"({"MAX_BATTLE_AD_SEC": 5})");
    EXPECT_EQ(coupons->coupons.size(), 1u);
    // An empty list clears the coupons, whereas a configuration without "CN" left them alone
    // above.
    user->SetRemoteConfigParse(R"({"CN": {"value": []}})");
    EXPECT_TRUE(coupons->coupons.empty());
}

TEST(Versions, PiecesCompareAsNumbersWithMissingOnesZero) {
    EXPECT_EQ(UserDataManagerBase::splitVersion("1.10.2"), (std::vector<int>{1, 10, 2}));
    EXPECT_EQ(UserDataManagerBase::splitVersion("2.x"), (std::vector<int>{2, 0}));
    const struct {
        const char* a;
        const char* b;
        // The result is the difference of the first unequal pieces, not just 1 or -1: "1.2"
        // against "1.2.3" compares 0 with 3 and gives -3. Callers should look at the sign.
        int expected;
    } cases[] = {{"1.10", "1.9", 1}, {"1.2", "1.2.0", 0}, {"1.2", "1.2.3", -3}, {"2", "1.99", 1}};
    for (const auto& c : cases) EXPECT_EQ(UserDataManagerBase::compareVersions(c.a, c.b), c.expected) << c.a << c.b;
}

TEST(TimePackages, OnlyADateNotYetPastCanBeSelected) {
    testsupport::ScopedClock clock(1709251200);  // 2024-03-01 on the game clock
    testsupport::PlayerStateScope scope;
    testsupport::ScopedStringTable ui({{874, "Offer"}});
    UserDataManager* user = UserDataManager::Instance();
    // The date may be written with dashes or dots, and a package dated today still counts as
    // available. The selection is a position in the list, or -1 when no package qualifies.
    user->setTimePackageInfo(R"({"PACKAGE": [{"DATE": "2024-02-29", "CHAR": 1}, {"DATE": "2024.03.01", "SHOP": 4}]})");
    EXPECT_EQ(user->timePackages[0].available, 0);
    EXPECT_EQ(user->timePackages[1].available, 1);
    EXPECT_EQ(user->timePackages[1].displayText, "Offer ~ 2024.03.01");
    EXPECT_EQ(user->timePackages[1].shop, 4);
    EXPECT_EQ(user->selectedTimePackage, 1);
    user->setTimePackageInfo(R"({"PACKAGE": [{"DATE": "2024-02-29"}]})");
    EXPECT_EQ(user->selectedTimePackage, -1);
}

TEST_F(RemoteConfig, TheVersionTextPrefersTheAndroidOne) {
    // The rank limit is expected as text; written as a plain number it makes the whole
    // configuration be refused.
    user->SetRemoteConfigParse(R"({"CURR_VERSION": "1.0", "ANDROID_CURR_VERSION": "1.2", "RANK_POWER_LIMIT": "123"})");
    EXPECT_EQ(user->currVersion, "1.2");
    EXPECT_EQ(user->rankPowerLimit, RXInteger(123));
}

TEST_F(RemoteConfig, MaintenanceTimeNeedsAllFiveFields) {
    user->setMainternenceTime("2024-05-01 04:30");
    EXPECT_EQ(app::FT2ULL(user->maintenanceTime), app::FT2ULL(app::FTSetTime(2024, 5, 1, 4, 30, 0)));
    // An incomplete time clears the one set before instead of leaving it in force.
    user->setMainternenceTime("2024-05-01");
    EXPECT_EQ(app::FT2ULL(user->maintenanceTime), 0u);
}

TEST_F(RemoteConfig, EachClearedBannerLetsTheNextWindowWarn) {
    testsupport::ScopedClock clock(1709251200);
    // Fifty seconds ahead lies inside every window, so the windows warn one after another in index
    // order. A call raises nothing new while maintenanceRaised is still 1, which is why the loop
    // clears it at the end.
    user->maintenanceTime = app::FTAddSec(app::FTGetNow(), 50);
    for (int window = 0; window < UserDataManagerBase::kMaintenanceWindows; ++window) {
        user->checkMainternenceTime();
        EXPECT_EQ(user->maintenanceRaised, 1) << window;
        EXPECT_EQ(user->maintenanceWarned[window], 1) << window;
        user->checkMainternenceTime();  // the banner has not cleared it yet
        // The last window has no successor, so the condition keeps the index inside the array.
        EXPECT_EQ(window + 1 < UserDataManagerBase::kMaintenanceWindows ? user->maintenanceWarned[window + 1] : 0, 0);
        user->maintenanceRaised = 0;
    }
    user->checkMainternenceTime();
    EXPECT_EQ(user->maintenanceRaised, 0);
}

TEST_F(RemoteConfig, FortyMinutesAheadStartsAtTheFortyFiveMinuteWindow) {
    testsupport::ScopedClock clock(1709251200);
    user->maintenanceTime = app::FTAddMin(app::FTGetNow(), 40);
    user->checkMainternenceTime();
    // At 40 minutes the shorter windows with lower indexes do not apply yet, so the first warning
    // comes from index 5.
    EXPECT_EQ(user->maintenanceWarned[5], 1);
    EXPECT_EQ(user->maintenanceWarned[4], 0);
}

TEST(DecodeEscapedJsonString, OnlyBackslashQuotePairsChange) {
    // The literal is a, backslash, quote, b, and the backslash goes. A backslash before another
    // character stays, so the pair in the second line does not become a backspace.
    EXPECT_EQ(decodeEscapedJsonString("a\\\"b"), "a\"b");
    EXPECT_EQ(decodeEscapedJsonString("a\\b"), "a\\b");
}

}  // namespace
