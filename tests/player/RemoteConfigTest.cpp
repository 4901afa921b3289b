#include <gtest/gtest.h>

#include "engine/RXDownloadManager.h"
#include "engine/RXTime.h"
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

    testsupport::PlayerStateScope m_scope;
    UserDataManager* user = nullptr;
};

TEST_F(RemoteConfig, AnEmptyObjectZeroesTheUnconditionalGroupOnly) {
    user->SetRemoteConfigParse(R"({"NOTICE_ON": true, "NOTICE_ANI_IDX": 4, "NET_UPDATE_TIMER": 9,
        "CHANNEL": [20240301], "BLOCK": ["p1"], "CDN_AZ": [{"VER": 1, "FILES": [{"N": "a", "S": 1}]}]})");
    ASSERT_EQ(files().size(), 1u);
    EXPECT_EQ(NetDataManager::Instance()->extraUploadInterval, 9);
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
          R"({"RANK_POWER_LIMIT": 5})", "not json", "", "[1]"}) {
        user->SetRemoteConfigParse(text);
        EXPECT_EQ(user->maxBattleAdSec, RXInteger(2400)) << text;
        EXPECT_EQ(user->heroBattle, 1) << text;
    }
}

TEST_F(RemoteConfig, TheVersionTextPrefersTheAndroidOne) {
    user->SetRemoteConfigParse(R"({"CURR_VERSION": "1.0", "ANDROID_CURR_VERSION": "1.2", "RANK_POWER_LIMIT": "123"})");
    EXPECT_EQ(user->currVersion, "1.2");
    EXPECT_EQ(user->rankPowerLimit, RXInteger(123));
}

TEST_F(RemoteConfig, MaintenanceTimeNeedsAllFiveFields) {
    user->setMainternenceTime("2024-05-01 04:30");
    EXPECT_EQ(app::FT2ULL(user->maintenanceTime), app::FT2ULL(app::FTSetTime(2024, 5, 1, 4, 30, 0)));
    user->setMainternenceTime("2024-05-01");
    EXPECT_EQ(app::FT2ULL(user->maintenanceTime), 0u);
}

TEST_F(RemoteConfig, EachClearedBannerLetsTheNextWindowWarn) {
    testsupport::ScopedClock clock(1709251200);
    user->maintenanceTime = app::FTAddSec(app::FTGetNow(), 50);
    for (int window = 0; window < UserDataManagerBase::kMaintenanceWindows; ++window) {
        user->checkMainternenceTime();
        EXPECT_EQ(user->maintenanceRaised, 1) << window;
        EXPECT_EQ(user->maintenanceWarned[window], 1) << window;
        user->checkMainternenceTime();  // the banner has not cleared it yet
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
    EXPECT_EQ(user->maintenanceWarned[5], 1);
    EXPECT_EQ(user->maintenanceWarned[4], 0);
}

TEST(DecodeEscapedJsonString, OnlyBackslashQuotePairsChange) {
    EXPECT_EQ(decodeEscapedJsonString("a\\\"b"), "a\"b");
    EXPECT_EQ(decodeEscapedJsonString("a\\b"), "a\\b");
}

}  // namespace
