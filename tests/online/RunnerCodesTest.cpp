// Every request code with an endpoint reaches the local server through the runner, and one
// outcome per request comes back to the frame thread.
#include <string>
#include <vector>

#include "RequestTestFixture.h"
#include "battle/ArenaPlayerInfo.h"
#include "guild/GuildInfo.h"

namespace onlinetest {
namespace {

// Adds nothing to the fixture; the name of its own groups these tests in one suite.
class RunnerCodes : public RequestFixture {};

TEST_F(RunnerCodes, EveryCodeWithAnEndpointReachesTheServer) {
    logIn();
    struct Row {
        int code;
        const char* path;
    };
    // Several codes share an endpoint: 6 and 7, 8 and 9, 43 and 44. The path alone therefore does
    // not tell which code ran, and each row checks its own request. The table has no rows for 12
    // to 14 and 47.
    const std::vector<Row> rows = {
        {0, "v1/auth/login"},
        {1, "v1/auth/refresh_token"},
        {2, "v1/shop/check_purchase"},
        {3, "v1/shop/verify_purchase"},
        {4, "v1/mails/check_unread"},
        {5, "v1/mails/refresh"},
        {6, "v1/mails/get_reward"},
        {7, "v1/mails/get_reward"},
        {8, "v1/mails/delete"},
        {9, "v1/mails/delete"},
        {10, "v1/shop/buy/mail"},
        {11, "v1/user/buy_adfreepass"},
        {15, "v1/auth/link_account"},
        {16, "v1/user/change_nickname"},
        {17, "v1/auth/remote_data"},
        {18, "v1/auth/check/player_id"},
        {19, "v1/guild/create"},
        {20, "v1/guild/info"},
        {21, "v1/guild/recommend"},
        {22, "v1/guild/join"},
        {23, "v1/guild/search"},
        {24, "v1/guild/leave"},
        {25, "v1/guild/delegate"},
        {26, "v1/guild/withdraw"},
        {27, "v1/guild/edit"},
        {28, "v1/guild/boss/rankers"},
        {29, "v1/guild/boss/update_damage"},
        {30, "v1/guild/update_exp"},
        {31, "v1/guild/dungeon/info"},
        {32, "v1/guild/dungeon/update_damage"},
        {33, "v1/guild/dungeon/rankers"},
        {34, "v1/guild/war/enter"},
        {35, "v1/guild/war/update"},
        {36, "v1/ranking/update"},
        {37, "v1/ranking/get/toprankers"},
        {38, "v1/ranking/get/enemy"},
        {39, "v1/ranking/worldboss/enter"},
        {40, "v1/ranking/worldboss/damage"},
        {41, "v1/ranking/worldboss/update_damage"},
        {42, "v1/user/update/deck"},
        {43, "v1/user/get/player_data"},
        {44, "v1/user/get/player_data"},
        {45, "v1/user/update_assets"},
        {46, "v1/user/update/savedata"},
        {48, "v1/auth/delete_account"},
        {49, "v1/auth/cancel/delete_account"},
        {50, "v1/user/report_chat"},
    };
    runner->boardType = "stage";
    // The player data request sends nothing for an empty id list, so one id is needed for its code
    // to reach the server.
    runner->accountIds = {1};
    runner->arenaRecord = std::make_shared<ArenaPlayerInfo>();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        // An answer in the reply's form, so no login state is needed behind it.
        script(row.path, R"({"result":0,"data":{"matching_guild":{}}})");
        // The exact count shows that a code sends one request, with no retry or follow-up behind
        // it.
        const std::size_t before = requestCount();
        ASSERT_TRUE(runner->startRequest(row.code));
        // The outcome has to be taken before the next row starts, because a client that is still
        // busy refuses a new request.
        ASSERT_TRUE(drainOutcome());
        ASSERT_EQ(requestCount(), before + 1);
        EXPECT_EQ(server.server().captured().all().back().path, std::string("/api/") + row.path);
        EXPECT_FALSE(client->busy);
        EXPECT_FALSE(runner->running);
        // Closes any popup this outcome opened, so that the next code starts without it.
        PopupManager::Instance()->reset();
    }
}

TEST_F(RunnerCodes, StartersStoreTheirArgumentsOnlyForARequestTheyStart) {
    client->guildJoinId = 3;
    // Stands in for a running request. Both starters are refused, and a refused one must leave the
    // stored arguments alone, since the running request may still read them.
    client->busy = true;  // a request in flight
    runner->doNetSendGuildJoin(5);
    runner->doNetSendReportChat("Bob", "hi");
    EXPECT_EQ(client->guildJoinId, 3);
    EXPECT_TRUE(runner->reportTarget.empty());
    client->busy = false;

    // The reply's data is empty, so the guild id of 5 checked at the end comes from the stored
    // join argument and not from the server.
    script("v1/guild/join", R"({"result":0,"data":{}})");
    runner->doNetSendGuildJoin(5);
    ASSERT_TRUE(drainOutcome());
    EXPECT_EQ(client->guildJoinId, 5);
    EXPECT_EQ(lastBody(), "{\n\t\"guild_id\" : 5\n}\n");
    EXPECT_EQ(state->getGuildInfo()->guildId, 5u);
}

}  // namespace
}  // namespace onlinetest
