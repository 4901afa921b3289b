// The server's state in SQLite, over real TLS: a commit that fails answers the request's
// failure result and leaves nothing behind, what a request could carry the store gives back
// after a restart, and the database reads with any SQLite client.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "ApiCalls.h"
#include "support/TempDir.h"
#include "support/TestGameServer.h"

namespace {

using testsupport::TestGameServer;

class StoreTest : public ::testing::Test {
protected:
    gameserver::ServerOptions options() {
        gameserver::ServerOptions o = testsupport::testServerOptions();
        o.api.apiKey = m_key;
        o.api.statePath = dir.file("state.db");
        o.api.seedMails = Json::Value(Json::arrayValue);
        Json::Value mail;
        mail["title"]["en"] = "Welcome";
        mail["desc"]["en"] = "A gift";
        Json::Value reward;
        reward["index"] = 300001;
        reward["value"] = 50;
        mail["reward"].append(reward);
        o.api.seedMails.append(mail);
        return o;
    }
    HttpReply send(TestGameServer& server, const std::string& endpoint, const std::string& body,
                   const std::string& token = std::string()) {
        return apicalls::send(server, m_key, endpoint, body, token);
    }
    Json::Value login(TestGameServer& server, const std::string& player) {
        return send(server, "v1/auth/login", "{\"player_id\":\"" + player + "\"}").json();
    }
    static std::string tokenOf(const Json::Value& in) { return apicalls::tokenOf(in); }
    static std::string save(int n) {
        return "{\"savedata\":[{\"type\":\"progress\",\"data\":{\"N\":" + std::to_string(n) + "}}]}";
    }

    testsupport::TempDir dir;
    std::string m_key = testsupport::randomApiKey();
};

TEST_F(StoreTest, AFailedCommitAnswersTheRequestsFailureResultAndLeavesNothingBehind) {
    std::string token;
    std::uint64_t mailId = 0;
    {
        TestGameServer server(options());
        const Json::Value in = login(server, "keeper");
        token = tokenOf(in);
        mailId = in["data"]["mails"][0]["id"].asUInt64();
        ASSERT_EQ(send(server, "v1/user/update/savedata", save(1), token).json()["result"].asInt(), 0);

        server.server().api().setStoreReadOnly(true);
        struct Case {
            const char* endpoint;
            std::string body;
            int result;  // what the client reports for a failed transfer of that request
        } cases[] = {
            {"v1/user/update/savedata", save(2), 1},
            {"v1/user/change_nickname", "{\"nickname\":\"Renamed\"}", 1},
            {"v1/mails/get_reward", "{\"mails\":[" + std::to_string(mailId) + "]}", -9999},
            {"v1/guild/create", "{\"name\":\"Failing Falcons\"}", 1},
        };
        for (const Case& c : cases) {
            const HttpReply r = send(server, c.endpoint, c.body, token);
            EXPECT_EQ(r.status, 500) << c.endpoint;
            EXPECT_EQ(r.json()["result"].asInt(), c.result) << c.endpoint;
        }
        EXPECT_EQ(login(server, "newcomer")["result"].asInt(), -9999);
        EXPECT_NE(server.log().find("not committed"), std::string::npos);

        // Nothing of them is visible: not to the next request, not in memory.
        server.server().api().setStoreReadOnly(false);
        const Json::Value got = send(server, "v1/user/get/savedata", "{\"savedata\":[\"progress\"]}", token).json();
        EXPECT_EQ(got["data"]["progress"]["N"].asInt(), 1);
        const Json::Value mails = send(server, "v1/mails/refresh", "{}", token).json();
        EXPECT_EQ(mails["data"]["mails"][0]["status"].asInt(), 0) << "the reward was not taken";
        const Json::Value seen = send(server, "v1/auth/check/player_id", "{\"player_id\":\"newcomer\"}").json();
        EXPECT_EQ(seen["data"]["info"].size(), 0u);
        server.server().api().withState([](gameserver::State& s) {
            EXPECT_EQ(s.accounts.size(), 1u);
            EXPECT_TRUE(s.guilds.empty());
            EXPECT_EQ(s.accounts.begin()->second.nickname, "");
        });
        // And the store works again for the next write.
        EXPECT_EQ(send(server, "v1/user/update/savedata", save(3), token).json()["result"].asInt(), 0);
    }
    // A restart finds the committed state: the last good save, the mail still to claim.
    TestGameServer again(options());
    const Json::Value in = login(again, "keeper");
    EXPECT_EQ(in["data"]["mails"][0]["status"].asInt(), 0);
    const Json::Value got =
        send(again, "v1/user/get/savedata", "{\"savedata\":[\"progress\"]}", tokenOf(in)).json();
    EXPECT_EQ(got["data"]["progress"]["N"].asInt(), 3);
}

TEST_F(StoreTest, WhatARequestMayCarryTheStoreGivesBackAfterARestart) {
    // The deepest save a request may carry: the body, "savedata" and its element above it, and
    // the innermost value counts as a level of its own.
    const int depth = gameserver::kMaxJsonDepth - 4;
    std::string doc;
    for (int i = 0; i < depth - 1; ++i) doc += "{\"d\":";
    doc += "{\"LEVEL\":9}";
    for (int i = 0; i < depth - 1; ++i) doc += "}";
    const std::string accepted = "{\"savedata\":[{\"type\":\"deep\",\"data\":" + doc + "}]}";
    const std::string refused = "{\"savedata\":[{\"type\":\"deep\",\"data\":{\"d\":" + doc + "}}]}";
    std::uint64_t claimed = 0;
    {
        TestGameServer server(options());
        const Json::Value in = login(server, "diver");
        const std::string token = tokenOf(in);
        EXPECT_EQ(send(server, "v1/user/update/savedata", refused, token).json()["result"].asInt(), -1);
        ASSERT_EQ(send(server, "v1/user/update/savedata", accepted, token).json()["result"].asInt(), 0);
        // A claimed mail is kept, with its status and rewards.
        claimed = in["data"]["mails"][0]["id"].asUInt64();
        ASSERT_EQ(send(server, "v1/mails/get_reward", "{\"mails\":[" + std::to_string(claimed) + "]}", token)
                      .json()["data"]["success_id_arr"][0]
                      .asUInt64(),
                  claimed);
    }
    TestGameServer again(options());
    const Json::Value in = login(again, "diver");
    ASSERT_EQ(in["result"].asInt(), 0);
    EXPECT_EQ(in["data"]["mails"][0]["status"].asInt(), 2);
    EXPECT_EQ(in["data"]["mails"][0]["reward"][0]["value"].asInt(), 50);
    const Json::Value got = send(again, "v1/user/get/savedata", "{\"savedata\":[\"deep\"]}", tokenOf(in)).json();
    Json::Value expected;
    ASSERT_TRUE(gameserver::parseJson(doc, &expected, nullptr));
    EXPECT_EQ(got["data"]["deep"], expected);

    // Any SQLite client reads it: one row per kind of record.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dir.file("state.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    auto count = [&](const char* sql) {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &q, nullptr);
        const int n = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int(q, 0) : -1;
        sqlite3_finalize(q);
        return n;
    };
    EXPECT_EQ(count("SELECT COUNT(*) FROM accounts WHERE player_id='diver'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM saves WHERE name='deep'"), 1);
    EXPECT_EQ(count("SELECT status FROM mails"), 2);
    EXPECT_EQ(count("SELECT value FROM assets WHERE idx=300001"), 50);
    // A session per login, each kept by its token's digest alone.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tokens"), 2);
    const std::string token = tokenOf(in);
    EXPECT_EQ(count(("SELECT COUNT(*) FROM tokens WHERE digest='" + token + "'").c_str()), 0);
    EXPECT_EQ(count(("SELECT COUNT(*) FROM tokens WHERE digest='" + gameserver::sha256Hex(token) + "'").c_str()), 1);
    sqlite3_close(db);
}

// A store file written before members kept their last named exp gain opens with the column
// added, and keeps the name from then on: a donation's retry after a restart counts nothing.
TEST_F(StoreTest, AnOlderFileGainsTheMembersGainColumnAndKeepsItsName) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("state.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE guild_members (guild INTEGER NOT NULL, pos INTEGER NOT NULL, account INTEGER "
                           "NOT NULL, type INTEGER NOT NULL, point INTEGER NOT NULL, war_point INTEGER NOT NULL, "
                           "boss_damage TEXT NOT NULL, dungeon_damage TEXT NOT NULL, PRIMARY KEY (guild, pos)) "
                           "WITHOUT ROWID;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    auto donate = [&](TestGameServer& server, int guild, const std::string& token) {
        const std::string body = "{\"guild_id\":" + std::to_string(guild) + ",\"exp\":10,\"gain_id\":\"5-20454-0\"}";
        return send(server, "v1/guild/update_exp", body, token).json()["data"]["guild_exp"].asInt();
    };
    int guild = 0;
    {
        TestGameServer server(options());
        const std::string token = tokenOf(login(server, "donor"));
        guild = send(server, "v1/guild/create", "{\"name\":\"Wrens\"}", token).json()["data"]["guild"]["id"].asInt();
        ASSERT_GT(guild, 0);
        EXPECT_EQ(donate(server, guild, token), 10);
    }
    TestGameServer again(options());
    EXPECT_EQ(donate(again, guild, tokenOf(login(again, "donor"))), 10) << "the retry is the same gain";
}

// A store file written before board rows kept the last world boss fight opens with the column
// added, and keeps the fight from then on: a report sent again after a restart counts nothing.
TEST_F(StoreTest, AnOlderFileGainsTheBoardsFightColumnAndKeepsTheFight) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("state.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE rankings (board TEXT NOT NULL, account INTEGER NOT NULL, score INTEGER NOT "
                           "NULL, PRIMARY KEY (board, account)) WITHOUT ROWID;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    auto report = [&](TestGameServer& server, const std::string& token) {
        send(server, "v1/ranking/worldboss/update_damage",
             R"({"worldboss_id":1,"damage":"40","fight_id":"5-00000000000000ff"})", token);
        return send(server, "v1/ranking/worldboss/enter", "{}", token).json()["data"]["my_score"].asUInt64();
    };
    {
        TestGameServer server(options());
        EXPECT_EQ(report(server, tokenOf(login(server, "fighter"))), 40u);
    }
    TestGameServer again(options());
    EXPECT_EQ(report(again, tokenOf(login(again, "fighter"))), 40u) << "the report sent again is the same fight";
}

}  // namespace
