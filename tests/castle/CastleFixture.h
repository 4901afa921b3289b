#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "castle/CastleManager.h"
#include "engine/PluginAdMob.h"
#include "engine/RXJavaBridge.h"
#include "engine/RXTime.h"
#include "guild/GuildInfo.h"
#include "online/NetDataManager.h"
#include "platform/JavaBridge.h"
#include "platform/JavaSide.h"
#include "platform/Scheduler.h"
#include "player/ItemInfo.h"
#include "player/PlayerStateScope.h"
#include "player/UserDataManager.h"
#include "support/ScopedRenderer.h"
#include "support/ScopedClock.h"

namespace castletest {

constexpr long long kNow = 1709251200;  // 2024-03-01 09:00 on the game clock

// Puts the player in a guild with one more daily mission of kind, counting up to a large goal.
inline GuildDailyMission* addGuildMission(GuildInfo& guild, int kind) {
    guild.guildId = 7;
    auto mission = std::make_shared<GuildDailyMission>();
    mission->missionKind = kind;
    mission->goal = 1000000;
    guild.missionPool.push_back(mission);
    return mission.get();
}

// A signed-in player state on the fixture tables, at a pinned time: the castle set up as a
// login leaves it. Frame thread, as the game runs it.
class CastleTest : public ::testing::Test {
protected:
    // A renderer a record test makes (for its frame time, or as the player state ends) is gone
    // at its end, so the next test in the process makes its own at its own screen size.
    testsupport::ScopedRenderer m_renderer;

    CastleTest() : m_clock(kNow) {
        user = UserDataManager::Instance();
        user->init();
        // The login's first check has made the day's castle reset: the next one is at midnight.
        castle()->nextResetTime = app::FTAdd(user->getDefaultDayTime(), 1, 0, 0, 0);
    }

    CastleManager* castle() { return user->getCastleManager(); }
    CastleLabInfo* lab() { return castle()->getLabInfo(); }
    CastleBlockGameInfo* block() { return castle()->getBlockGameInfo(); }
    CastleFarmInfo* farm() { return castle()->getFarmInfo(); }
    ItemInfo* items() { return user->getItemInfo(); }
    long long held(ItemInfo::ETYPE id) { return items()->get(id).getInt64(); }
    platform::ManualClock& clock() { return m_clock.clock(); }
    _FILETIME now() { return app::FTGetNow(); }
    // The time moved by seconds from now, in game-clock ticks.
    _FILETIME inSeconds(long long seconds) {
        return app::ULL2FT(app::FT2ULL(now()) + static_cast<unsigned long long>(seconds * 10000000LL));
    }
    bool saved(const char* name) { return NetDataManager::Instance()->pendingSaveData().count(name) == 1; }
    Json::Value document(const char* name) { return NetDataManager::Instance()->pendingSaveData().at(name); }

    // A guild with one mission of kind that counts up to a large goal.
    GuildDailyMission* guildMission(int kind) { return addGuildMission(*user->getGuildInfo(), kind); }

    testsupport::ScopedClock m_clock;
    testsupport::PlayerStateScope m_scope;
    UserDataManager* user = nullptr;
};

// The phone's Java side with a rewarded ad loaded, as before the player taps an ad button.
// Declare testsupport::ScopedServices in the test first.
inline bool settleJava() { return platform::JavaBridge::getInstance()->waitForJavaThread(std::chrono::seconds(60)); }
inline void startJavaSide() {
    platform::JavaSide::getInstance()->install();
    RX::registerNatives();
}
inline void loadAd() {
    PluginAdMob::Instance()->loadRewardedAd();
    ASSERT_TRUE(settleJava());
    ASSERT_TRUE(PluginAdMob::Instance()->isAvailable());
}
// The view completes on the Java side; its reward runs at the frame thread's next drain.
inline void finishAd() {
    ASSERT_TRUE(settleJava());
    platform::Scheduler::getInstance()->runPending();
}

}  // namespace castletest
