// The records the guild and ranking replies fill: the guild document with the leave time,
// and the profile texts of ranked players.
#include <gtest/gtest.h>

#include "battle/ArenaPlayerInfo.h"
#include "guild/GuildInfo.h"
#include "player/BattleRankingInfo.h"
#include "player/PlayerStateScope.h"
#include "support/ScopedClock.h"

namespace {

constexpr long long kNow = 1767225600;  // 2026-01-01 00:00:00 UTC

TEST(RequestRecords, TheGuildDocumentRoundTrips) {
    // The clock stands still, so the times set, saved and loaded below can be compared for
    // equality.
    testsupport::ScopedClock clock(kNow);
    testsupport::PlayerStateScope scope;
    GuildInfo* guild = UserDataManager::Instance()->getGuildInfo();
    guild->init();
    guild->save();
    EXPECT_TRUE(NetDataManager::Instance()->pendingSaveData().empty()) << "outside a guild nothing is saved";

    Json::Value downloaded;
    // Every TIMER value equals its own index, so reading 2 for the leave time proves which slot it
    // came from. The 250 in STAT is the exp, from which level 2 is worked out.
    Json::Reader().parse(R"({"GUILD":[3,4,"Owls"],"STAT":[0,250,1,0,2,9],"TIMER":[0,1,2,3,4,5],"SHOP":[1,0]})",
                         downloaded);
    ASSERT_TRUE(guild->load(downloaded));
    EXPECT_EQ(guild->guildName, "Owls");
    EXPECT_EQ(guild->getInt(GuildInfo::LEVEL), 2) << "the level follows the exp";
    EXPECT_EQ(app::FT2ULL(guild->timers[GuildInfo::kTimerLeft]), 2u);
    guild->guildId = 8;
    guild->timers[GuildInfo::kTimerLeft] = app::FTGetNow();
    // With the clock stopped, a leave time of now leaves the full wait.
    EXPECT_EQ(guild->getRemainTime(GuildInfo::kTimerLeft), GuildInfo::kRejoinWaitSeconds);
    guild->save();
    // at() throws when no guild document is pending, so a save that did nothing fails the test
    // here.
    const Json::Value saved = NetDataManager::Instance()->pendingSaveData().at("guild");
    // One bought flag per goods of the table's three, the missing one not bought.
    EXPECT_EQ(Json::writeString(Json::StreamWriterBuilder(), saved["SHOP"]), "[\n\t1,\n\t0,\n\t0\n]");
    EXPECT_EQ(saved["TIMER"][GuildInfo::kTimerLeft].asUInt64(), app::FT2ULL(app::FTGetNow()));
    EXPECT_EQ(saved["STAT"][5].asInt(), 9);

    GuildInfo copy;
    Json::Value again = saved;
    ASSERT_TRUE(copy.load(again));
    EXPECT_EQ(copy.guildName, "Owls");
    EXPECT_EQ(app::FT2ULL(copy.timers[GuildInfo::kTimerLeft]), app::FT2ULL(app::FTGetNow()));
    // A document without a GUILD part is refused before its STAT is taken: the exp stays 250
    // instead of becoming 2.
    Json::Value noGuild;
    Json::Reader().parse(R"({"STAT":[1,2,3]})", noGuild);
    EXPECT_FALSE(copy.load(noGuild));
    EXPECT_EQ(copy.getInt(GuildInfo::EXP), 250);
}

TEST(RequestRecords, ProfileTexts) {
    struct Case {
        const char* text;
        int level, job;
        const char* power;
        int unit0;
    };
    // An empty SIMPLE falls back to BASE and UNIT. The power 9007199254740993 is 2^53 + 1, which a
    // double would round, so it must be read as an integer. Members of the wrong type give zeros,
    // just like text that is no JSON.
    const Case cases[] = {
        {R"({"SIMPLE":[3,2,"100"]})", 3, 2, "100", 0},
        {R"({"SIMPLE":[],"BASE":[5,1,7,8,9,12],"UNIT":[[1001,4],[1002]]})", 5, 1, "12", 1001},
        {R"({"SIMPLE":[4,1,9007199254740993]})", 4, 1, "9007199254740993", 0},
        {"not json", 0, 0, "0", 0},
        {R"({"BASE":"oops","UNIT":7})", 0, 0, "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BattleRankingInfo row;
        row.setDeckPlayerInfo(c.text);
        EXPECT_EQ(row.level, c.level);
        EXPECT_EQ(row.job, c.job);
        EXPECT_EQ(row.power.str(), c.power);
        EXPECT_EQ(row.unitIds[0], c.unit0);
        EXPECT_EQ(row.skillIds[4], 0);

        ArenaPlayerInfo player;
        // Level 77 and the loaded flag are set beforehand to tell an untouched record from one
        // that was filled with zeros.
        player.level = 77;
        player.setBattleDataLoaded(true);
        player.setPlayerSimpleInfoJsonData(c.text);
        // Text that does not parse leaves the record alone. Any text that parses replaces the
        // level, even with 0 for the "oops" case, and clears the loaded flag.
        const bool parsed = std::string(c.text) != "not json";
        EXPECT_EQ(player.level, parsed ? c.level : 77);
        EXPECT_EQ(player.isBattleDataLoaded(), !parsed);
    }
}

}  // namespace
