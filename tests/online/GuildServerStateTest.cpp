// The guild requests through the request runner against the server's own guild state: the
// rejoin wait on the server clock, the dungeon boss falling to damage, and the war without a
// rival.
#include <string>

#include "RequestTestFixture.h"
#include "engine/RXTime.h"
#include "guild/GuildDungeonManager.h"
#include "guild/GuildInfo.h"

namespace onlinetest {
namespace {

class GuildServerState : public RequestFixture {
protected:
    GuildInfo* guild() { return state->getGuildInfo(); }
    // Starts a request through the runner; its outcome (success action or error popup) runs on
    // this thread as a frame runs it. True on success.
    template <class Start>
    bool through(Start start) {
        bool ok = false;
        runner->resetAction();
        runner->setOkAction([&ok] { ok = true; });
        start();
        EXPECT_TRUE(drainOutcome());
        return ok;
    }
    bool createGuild(const std::string& name) {
        guild()->guildName = name;
        return through([&] { runner->doNetSendGuildCreate(); });
    }
};

TEST_F(GuildServerState, LeavingHoldsOffAnotherGuildForSixHoursOfServerTime) {
    logIn();
    ASSERT_TRUE(createGuild("Owls")) << client->errorText;
    ASSERT_NE(guild()->guildId, 0u);
    ASSERT_TRUE(through([&] { runner->doNetSendGuildLeave(); })) << client->errorText;
    const _FILETIME leftAt = guild()->timers[GuildInfo::kTimerLeft];
    EXPECT_EQ(guild()->guildId, 0u);

    clock.clock().advanceSeconds(60);
    server.server().api().clock().advance(60);
    EXPECT_FALSE(createGuild("Larks"));
    EXPECT_EQ(client->errorCode, -201);
    const std::string expected = "Left a guild too recently(" + app::FTDateTimeToStr(leftAt, 0) + ")";
    EXPECT_EQ(client->errorText, expected);
    EXPECT_EQ(PopupManager::Instance()->message, expected);
    PopupManager::Instance()->reset();

    clock.clock().advanceSeconds(6 * 3600);
    server.server().api().clock().advance(6 * 3600);
    EXPECT_TRUE(createGuild("Larks")) << client->errorText;
    EXPECT_EQ(guild()->guildName, "Larks");
    EXPECT_EQ(guild()->getInt(GuildInfo::MY_TYPE), 1);
}

TEST_F(GuildServerState, DamagePastTheBossHpRaisesTheDungeonLevel) {
    logIn();
    ASSERT_TRUE(createGuild("Owls")) << client->errorText;
    GuildDungeonManager* dungeons = state->getGuildDungeonManager();
    ASSERT_TRUE(through([&] { runner->doNetSendGetGuildDungeonInfo(); })) << client->errorText;
    EXPECT_EQ(dungeons->activeDungeon, 0);
    EXPECT_EQ(dungeons->getDungeon(0)->bossHpLeft, RXInteger(1000000));

    ASSERT_TRUE(through([&] { runner->doNetSendGuildDungeonUpdateDamage("250000"); })) << client->errorText;
    ASSERT_TRUE(through([&] { runner->doNetSendGetGuildDungeonInfo(); }));
    EXPECT_EQ(dungeons->getDungeon(0)->bossHpLeft, RXInteger(750000));

    ASSERT_TRUE(through([&] { runner->doNetSendGuildDungeonUpdateDamage("900000"); }));
    ASSERT_TRUE(through([&] { runner->doNetSendGetGuildDungeonInfo(); }));
    EXPECT_EQ(dungeons->activeDungeon, 1);
    EXPECT_EQ(dungeons->getDungeon(1)->getDungeonLevel(), 2);
    ASSERT_TRUE(through([&] { runner->doNetSendGetGuildDungeonRankers(); }));
    ASSERT_NE(dungeons->myRanker, nullptr);
    EXPECT_EQ(dungeons->myRanker->score.str(), "1150000");
}

TEST_F(GuildServerState, AWarWithoutARivalFails) {
    logIn();
    ASSERT_TRUE(createGuild("Owls")) << client->errorText;
    EXPECT_FALSE(through([&] { runner->doNetSendGuildWarEnter(); }));
    EXPECT_EQ(client->errorCode, -99998);
    EXPECT_TRUE(PopupManager::Instance()->isOpen);
}

}  // namespace
}  // namespace onlinetest
