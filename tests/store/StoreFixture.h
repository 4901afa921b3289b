#pragma once
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "DataTable.h"
#include "frame/LobbyManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerStateScope.h"
#include "player/UserDataManager.h"
#include "store/PackageManager.h"
#include "store/StoreManager.h"
#include "support/ScopedClock.h"
#include "support/TableFiles.h"
#include "support/SampleTables.h"

namespace storetest {

// Unix seconds of a moment on the game clock (UTC + 9 h).
inline long long gameTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return static_cast<long long>(timegm(&t)) - 9 * 3600;
}

// Game-clock days of March 2024.
constexpr int kMonday = 4, kWednesday = 6, kThursday = 7, kSunday = 10;

// A logged-in player state on the sample content set: every table of content/Data packed as
// the build packs it into a fresh resource folder, then the login's init on a manual clock.
class StoreFixture : public ::testing::Test {
protected:
    testsupport::ScopedClock clock{gameTime(2024, 3, kWednesday, 10)};
    testsupport::PlayerStateScope scope;
    testsupport::ScopedPlatformPaths paths;
    UserDataManager* user = nullptr;
    StoreManager* store = nullptr;
    ItemInfo* items = nullptr;

    void SetUp() override {
        testsupport::installSampleTables(paths.resourceRoot());
        login();
    }
    void TearDown() override { LobbyManager::Instance()->resetBuyReward(); }

    void login() {
        user = UserDataManager::Instance();
        user->init();
        store = user->getStoreManager();
        items = user->getItemInfo();
    }
    void setTime(long long unixSeconds) { clock.clock().setSeconds(unixSeconds); }
    PackageInfo* package(int id) {
        PackageInfo* p = PackageManager::Instance()->getPackage(id);
        EXPECT_NE(p, nullptr) << id;
        return p;
    }
    // The "store" document waiting for the next upload.
    Json::Value pendingStore() const { return NetDataManager::Instance()->pendingSaveData()["store"]; }
};

}  // namespace storetest
