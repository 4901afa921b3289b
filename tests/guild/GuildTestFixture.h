#pragma once
// A logged-in player state on the fixture tables with the guild record and the guild dungeons
// set up as a login sets them up, the player in guild 8, the mission draws on a fixed seed,
// and the set-up's own uploads dropped.
#include <gtest/gtest.h>
#include <json/json.h>

#include <sstream>
#include <string>

#include "guild/GuildDungeonManager.h"
#include "guild/GuildInfo.h"
#include "player/ProfileFixture.h"

namespace guildtest {

// Above 2^32, as the server hands them out.
constexpr unsigned long long kMe = 4294967310ULL;

// Fixes the seed of the mission draws while it lives.
class ScopedMissionSeed {
public:
    explicit ScopedMissionSeed(unsigned int seed) {
        GuildInfo::setSeedSource([seed] { return seed; });
    }
    ~ScopedMissionSeed() { GuildInfo::setSeedSource(nullptr); }
    ScopedMissionSeed(const ScopedMissionSeed&) = delete;
    ScopedMissionSeed& operator=(const ScopedMissionSeed&) = delete;
};

class GuildTest : public testsupport::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        UserDataManager::Instance()->accountId = kMe;
        dungeons()->init();
        guild()->init();
        guild()->guildId = 8;
        NetDataManager::Instance()->reset();
    }

    static GuildInfo* guild() { return UserDataManager::Instance()->getGuildInfo(); }
    static GuildDungeonManager* dungeons() { return UserDataManager::Instance()->getGuildDungeonManager(); }
    static bool pending(const char* name) { return NetDataManager::Instance()->pendingSaveData().count(name) == 1; }

    // Sets the game clock (UTC + 9) to the given fields.
    void setGameTime(int year, int month, int day, int hour, int minute, int second) {
        _FILETIME t;
        app::DateToFileTime(year, month, day, hour, minute, second, t);
        const long long unix = static_cast<long long>((app::FT2ULL(t) - app::FT_UNIX_EPOCH) / app::FT_SECOND);
        clock.clock().setSeconds(unix - app::GAME_FRAME_OFFSET_SECONDS);
    }
    void advance(long long seconds) { clock.clock().advanceSeconds(seconds); }

    static std::string text(const Json::Value& v) { return Json::writeString(Json::StreamWriterBuilder(), v); }

    ScopedMissionSeed seed{7};
};

}  // namespace guildtest
