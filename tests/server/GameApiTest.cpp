// The protocol handler without a transport: body forms and checks, tokens on the server
// clock, mails, rankings, guilds, account deletion and the state file.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>

#include "GameApi.h"
#include "support/TempDir.h"

namespace {

using gameserver::ApiRequest;
using gameserver::GameApi;
namespace result = gameserver::result;

// Each test gets its own fixture and so its own server with no accounts in it. The helpers talk to
// the member api, so a test that needs other settings must replace that object or call a server of
// its own.
class GameApiTest : public ::testing::Test {
protected:
    // Without an argument the state path is empty; the tests that restart a server pass a real
    // one. The seeds are part of what the tests expect: one mail paying 500 of item 300002, and a
    // gear document whose first cell is 1.
    static gameserver::ApiConfig config(const std::string& statePath = std::string()) {
        gameserver::ApiConfig c;
        c.apiKey = "4a1c0c52-0b07-4a36-a2a8-2f3c6f6d2e11";
        c.remoteConfig["CHANNEL"].append(20240301);
        Json::Value mail;
        mail["title"]["en"] = "Welcome";
        mail["desc"]["en"] = "Gems";
        mail["reward"][0]["index"] = 300002;
        mail["reward"][0]["value"] = 500;
        c.seedMails.append(mail);
        c.seedSaves["gear"][0][0] = 1;
        c.statePath = statePath;
        return c;
    }

    // The reply envelope of one request; the raw body goes as given.
    Json::Value raw(const std::string& path, const std::string& body, const std::string& token = std::string(),
                    const std::string& method = "POST") {
        ApiRequest r{method, "/api/" + path, {{"X-API-KEY", key}}, body};
        if (!token.empty()) r.headers.emplace("Authorization", "Bearer " + token);
        gameserver::ApiResponse out = api.handle(r);
        Json::Value v;
        EXPECT_TRUE(gameserver::parseJson(out.body, &v, nullptr)) << out.body;
        // Refusals are held to the same envelope as successes: an integer result and a data
        // member, whatever the request was.
        EXPECT_TRUE(v["result"].isInt() && v.isMember("data")) << out.body;
        return v;
    }
    // A default Json::Value is written as the text null, so the calls that pass one also send a
    // null body to their endpoint.
    Json::Value call(const std::string& path, const Json::Value& body, const std::string& token = std::string()) {
        return raw(path, body.toStyledString(), token);
    }
    // Logs in and returns the access token.
    std::string login(const std::string& playerId, Json::Value* reply = nullptr) {
        // The first login of a player id creates the account and later ones return to it, so tests
        // log in again just to read the account afresh. The optional reply receives the whole
        // envelope, for callers that need the account id, the mails or the assets. If the reply
        // has no token, the returned text is empty.
        Json::Value body;
        body["player_id"] = playerId;
        body["nickname"] = "P-" + playerId;
        Json::Value r = call("v1/auth/login", body);
        if (reply) *reply = r;
        return r["data"]["accessToken"]["accessToken"].asString();
    }

    std::string key = config().apiKey;
    GameApi api{config()};
};

TEST_F(GameApiTest, BodiesInEveryFormTheClientSendsAreRead) {
    std::string token = login("p1");
    struct Case {
        const char* what;
        const char* path;
        std::string body;
        int result;
    } cases[] = {
        {"styled", "v1/mails/refresh", "{\n   \"x\" : 1\n}\n", result::kOk},
        {"compact", "v1/user/update_assets", "{\"assets\":[{\"index\":300001,\"value\":9}]}", result::kOk},
        {"{}", "v1/user/ping", "{}", result::kOk},
        {"empty", "v1/mails/check_unread", "", result::kOk},
        {"null", "v1/user/buy_adfreepass", "null", result::kOk},
        {"null mail list", "v1/mails/get_reward", "null", result::kOk},
        {"bare log array", "v1/user/update/gamelog", "[{\"type\":0,\"log\":{},\"log_time\":1}]", result::kOk},
        {"not JSON", "v1/user/ping", "oops", result::kBadRequest},
        {"trailing bytes", "v1/user/ping", "{} {}", result::kBadRequest},
        {"too deep", "v1/user/ping", std::string(5000, '[') + std::string(5000, ']'), result::kBadRequest},
        {"wrong type", "v1/user/update_assets", "{\"assets\":[{\"index\":\"x\",\"value\":1}]}", result::kBadRequest},
        {"not an array", "v1/user/get/savedata", "{\"savedata\":\"unit\"}", result::kBadRequest},
        {"unknown path", "v1/nothing", "{}", result::kUnknownEndpoint},
    };
    // One valid token serves all the cases, so a refusal comes from the body or the path and not
    // from the login. An empty body and null count as no arguments, while trailing bytes after a
    // complete object make the body bad.
    for (const Case& c : cases) EXPECT_EQ(raw(c.path, c.body, token)["result"].asInt(), c.result) << c.what;
    // One byte past the limit is answered as too large. The body is only blanks, so the answer
    // must come from its size and not from its content.
    EXPECT_EQ(raw("v1/user/ping", std::string(gameserver::kMaxBodyBytes + 1, ' '), token)["result"].asInt(),
              result::kTooLarge);
    // The method is part of the route: the login path exists for POST, but a GET on it is an
    // unknown endpoint. The remote data on the next line is served to a GET without a token.
    EXPECT_EQ(raw("v1/auth/login", "{}", "", "GET")["result"].asInt(), result::kUnknownEndpoint);
    EXPECT_EQ(raw("v1/auth/remote_data", "", "", "GET")["data"]["remote"]["CHANNEL"][0].asInt(), 20240301);
}

TEST_F(GameApiTest, TokensExpireOnTheServerClockAndARefreshRetiresTheOldOne) {
    Json::Value in;
    // The clock is read before and after the login, so the expiry is bracketed: it lies 86400
    // seconds after some moment between the two readings. An exact comparison would fail whenever
    // a second passed in between.
    std::uint64_t before = api.clock().now();
    std::string token = login("p1", &in);
    std::uint64_t expiry = in["data"]["accessToken"]["accessTokenExpiredAt"].asUInt64();
    EXPECT_GE(expiry, before + 24 * 3600);
    EXPECT_LE(expiry, api.clock().now() + 24 * 3600);
    api.clock().set(expiry - 5);  // the clock runs on: leave room for the seconds this test takes
    EXPECT_EQ(call("v1/user/ping", Json::Value(), token)["result"].asInt(), result::kOk);
    std::string fresh = raw("v1/auth/refresh_token", "", token)["data"]["accessToken"]["accessToken"].asString();
    // The old token still has a few seconds of its own life left here, so the refusal can only
    // come from the refresh.
    EXPECT_EQ(call("v1/user/ping", Json::Value(), token)["result"].asInt(), result::kAuth);
    EXPECT_EQ(call("v1/user/ping", Json::Value(), fresh)["result"].asInt(), result::kOk);
    // The fresh token was issued at some second T and expires at T + 86400. The clock stands at T
    // or later, so this step brings it to the expiry or just past it, and a token must already be
    // refused at that very second.
    api.clock().advance(24 * 3600);
    EXPECT_EQ(call("v1/user/ping", Json::Value(), fresh)["result"].asInt(), result::kAuth);
}

TEST_F(GameApiTest, SeedMailsPayOnceIntoTheAssetsAndCanBeDeleted) {
    Json::Value in;
    std::string token = login("p1", &in);
    ASSERT_EQ(in["data"]["mails"].size(), 1u);
    std::uint64_t id = in["data"]["mails"][0]["id"].asUInt64();
    EXPECT_GT(id, 0u);
    EXPECT_LE(id, 0x7fffffffu) << "ids fit in 31 bits";
    EXPECT_EQ(call("v1/mails/check_unread", Json::Value(), token)["data"]["count"].asInt(), 1);

    Json::Value ids;
    ids["mails"].append(Json::UInt64(id));
    // An id the account does not hold must not spoil the claim: the good mail is paid and 12345
    // comes back in the failed list.
    ids["mails"].append(12345);
    Json::Value paid = call("v1/mails/get_reward", ids, token)["data"];
    EXPECT_EQ(paid["success_id_arr"].size(), 1u);
    EXPECT_EQ(paid["failed_id_arr"][0].asInt(), 12345);
    // The reply carries the balance after the payment. The account began without assets, so the
    // 500 of the seed mail is the whole amount.
    EXPECT_EQ(paid["assets"][0]["value"].asInt64(), 500);
    // Now both ids fail, the first because its mail was already claimed and the second because it
    // is still unknown.
    EXPECT_EQ(call("v1/mails/get_reward", ids, token)["data"]["failed_id_arr"].size(), 2u);  // not twice

    // The list still holds the unknown id, which does not keep the claimed mail from being
    // deleted.
    call("v1/mails/delete", ids, token);
    EXPECT_EQ(call("v1/mails/refresh", Json::Value(), token)["data"]["mails"].size(), 0u);
}

TEST_F(GameApiTest, ANewPlayerStartsWithTheSeededDocuments) {
    gameserver::ApiConfig c = config();
    c.seedSaves["skill"]["4001"].append(3);
    c.seedSaves["skill"]["4001"].append(2);
    c.seedSaves["note"] = "not a document";
    // This test's server: the fixture's with more seeded documents.
    std::destroy_at(&api);
    // The server is rebuilt in the same storage, so login(), call() and raw() reach the new one
    // without change, and the fixture's destructor destroys it as usual. Nothing may use api
    // between the two calls.
    std::construct_at(&api, c);
    Json::Value names;
    names["savedata"].append("skill");
    names["savedata"].append("note");
    // The login inside the argument creates the account, so this is the first read of a new
    // player's documents.
    Json::Value data = call("v1/user/get/savedata", names, login("p1"))["data"];
    EXPECT_EQ(data["skill"]["4001"][0].asInt(), 3);
    EXPECT_TRUE(data["note"].isNull()) << "only documents are seeded";

    Json::Value mine;
    mine["savedata"][0]["type"] = "skill";
    mine["savedata"][0]["data"]["4001"].append(5);
    // The upload is [5, 0] against the seed's [3, 2], so the first cell tells which of the two a
    // later read returns.
    mine["savedata"][0]["data"]["4001"].append(0);
    std::string token = login("p1");
    call("v1/user/update/savedata", mine, token);
    EXPECT_EQ(call("v1/user/get/savedata", names, login("p1"))["data"]["skill"]["4001"][0].asInt(), 5)
        << "a returning player keeps his own";
}

TEST_F(GameApiTest, ANewPlayerStartsWithTheSeededAssets) {
    gameserver::ApiConfig c = config();
    c.seedAssets["300019"] = 3000;
    c.seedAssets["300017"] = 40;
    c.seedAssets["x"] = 5;         // not an asset id
    c.seedAssets["300018"] = -2;   // not an amount
    c.seedAssets["300002"] = "9";  // not a number
    // The seeds are taken from the configuration given at construction, so the server must be
    // replaced before the first login.
    std::destroy_at(&api);
    std::construct_at(&api, c);
    Json::Value reply;
    login("p1", &reply);
    const Json::Value& assets = reply["data"]["user"]["assets"];
    // Collecting the assets by index makes the checks independent of the order in which the reply
    // lists them.
    std::map<int, long long> held;
    for (const Json::Value& a : assets) held[a["index"].asInt()] = a["value"].asInt64();
    EXPECT_EQ(held[300019], 3000);
    EXPECT_EQ(held[300017], 40);
    // count() is used because held[300018] would insert a zero and hide whether the reply had the
    // asset.
    EXPECT_EQ(held.count(300018), 0u);
    // The seed mail also promises 300002, but an unclaimed mail adds nothing to the assets, so its
    // absence still proves that the text amount was ignored.
    EXPECT_EQ(held.count(300002), 0u);
}

TEST_F(GameApiTest, ANewAccountStartsWithTheSeedSavesUntilItUploadsItsOwn) {
    const std::string a = login("p1");
    Json::Value ask;
    ask["savedata"].append("gear");
    ask["savedata"].append("unit");
    Json::Value got = call("v1/user/get/savedata", ask, a)["data"];
    EXPECT_EQ(got["gear"][0][0].asInt(), 1);
    // Seeds work per document: gear has one, unit has none and reads as null although it was asked
    // for.
    EXPECT_TRUE(got["unit"].isNull());

    Json::Value save;
    save["savedata"][0]["type"] = "gear";
    // The upload puts 0 where the seed has 1. A zero is a real value here, and the seed must not
    // show through it.
    save["savedata"][0]["data"][0][0] = 0;
    call("v1/user/update/savedata", save, a);
    EXPECT_EQ(call("v1/user/get/savedata", ask, a)["data"]["gear"][0][0].asInt(), 0);
    // Another new account still gets the seed.
    EXPECT_EQ(call("v1/user/get/savedata", ask, login("p2"))["data"]["gear"][0][0].asInt(), 1);
}

TEST_F(GameApiTest, RankingBoardsCarryProfilesAndOtherPlayersData) {
    std::string a = login("a"), b = login("b");
    // The lower score is reported first, so the order of the board must come from the scores and
    // not from the order of arrival.
    for (auto [token, score] : {std::pair<std::string, int>{a, 10}, {b, 30}}) {
        Json::Value up;
        up["type"] = "stage";
        up["score"] = score;
        call("v1/ranking/update", up, token);
    }
    Json::Value deck;
    // A deck entry is JSON held in a string. The server passes it on as text, and the check below
    // compares it character for character.
    deck["stage_deck"].append("{\"SIMPLE\":[3,1,900]}");
    call("v1/user/update/deck", deck, b);
    Json::Value save;
    save["savedata"][0]["type"] = "player_data";
    save["savedata"][0]["data"]["BASE"].append(3);
    call("v1/user/update/savedata", save, b);

    Json::Value ask;
    ask["type"] = "stage";
    Json::Value top = call("v1/ranking/get/toprankers", ask, a)["data"];
    ASSERT_EQ(top["top_rankers"].size(), 2u);
    EXPECT_EQ(top["top_rankers"][0]["score"].asInt(), 30);
    EXPECT_EQ(top["top_rankers"][0]["stage_deck"][0].asString(), "{\"SIMPLE\":[3,1,900]}");
    // Player a never uploaded a deck, so the entry has a null there and not an empty list.
    EXPECT_TRUE(top["top_rankers"][1]["stage_deck"].isNull());
    // Ranks count from zero: b with 30 points has rank 0 and a with 10 points has rank 1.
    EXPECT_EQ(top["my_rank"].asInt(), 1);
    EXPECT_EQ(top["my_score"].asInt(), 10);

    Json::Value who;
    who["account_id_arr"].append(top["top_rankers"][0]["account_id"]);
    // No account has the id 999. It is left out of the answer without a placeholder, so callers
    // cannot match answers to ids by position.
    who["account_id_arr"].append(Json::UInt64(999));
    Json::Value data = call("v1/user/get/player_data", who, a)["data"];
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0]["player_data"]["BASE"][0].asInt(), 3);
}

TEST_F(GameApiTest, GuildsTrackMembersTheRejoinWaitAndTellAWithdrawnMember) {
    std::string master = login("m"), member = login("n");
    Json::Value create;
    create["name"] = "Knights";
    create["flag"] = 2;
    Json::Value made = call("v1/guild/create", create, master)["data"];
    int guild = made["guild"]["id"].asInt();
    // Creating a guild answers with an access token as well. The token from the master's login
    // stays good, as the withdrawal below shows.
    EXPECT_FALSE(made["accessToken"]["accessToken"].asString().empty());

    Json::Value join;
    join["guild_id"] = guild;
    ASSERT_EQ(call("v1/guild/join", join, member)["result"].asInt(), 0);
    EXPECT_EQ(call("v1/guild/info", join, member)["data"]["guild"]["members"].size(), 2u);
    EXPECT_EQ(call("v1/guild/withdraw", join, member)["result"].asInt(), result::kRefused);  // not the master

    Json::Value out = join;
    Json::Value in;
    // A second login is used only to learn the member's account id. It does not end the earlier
    // session: the calls below go on with the first token.
    login("n", &in);
    out["target_account_id"] = in["data"]["user"]["account_id"];
    ASSERT_EQ(call("v1/guild/withdraw", out, master)["result"].asInt(), 0);
    Json::Value ping = call("v1/user/ping", Json::Value(), member)["data"];
    // The withdrawn member learns of the change from his next ping, and only once: the flag is
    // gone from the ping after it.
    EXPECT_TRUE(ping["guild_id_changed"].asBool());
    EXPECT_FALSE(call("v1/user/ping", Json::Value(), member)["data"].isMember("guild_id_changed"));

    EXPECT_EQ(call("v1/guild/join", join, member)["result"].asInt(), result::kRejoinWait);
    // Six hours, 21600 seconds, are enough to end the wait. The step is well below the 24 hours a
    // token lives, so the member need not log in again.
    api.clock().advance(6 * 3600);
    EXPECT_EQ(call("v1/guild/join", join, member)["result"].asInt(), 0);
    Json::Value war;
    war["guild_id"] = guild;
    EXPECT_FALSE(call("v1/guild/war/enter", war, master)["data"].isMember("matching_guild"));  // no other guild
}

TEST_F(GameApiTest, ADeletionRequestHoldsForSevenDaysThenANewAccountStarts) {
    Json::Value in;
    std::string token = login("p1", &in);
    std::uint64_t id = in["data"]["user"]["account_id"].asUInt64();
    // The request answers with a token that replaces the one it was sent with.
    token = raw("v1/auth/delete_account", "", token)["data"]["accessToken"]["accessToken"].asString();
    login("p1", &in);
    // While the deletion is pending, a login gives type 1 and a token but no user data. That token
    // is what the cancel request on the next lines is sent with.
    EXPECT_EQ(in["data"]["type"].asInt(), 1);
    EXPECT_FALSE(in["data"].isMember("user"));
    raw("v1/auth/cancel/delete_account", "", in["data"]["accessToken"]["accessToken"].asString());
    login("p1", &in);
    EXPECT_EQ(in["data"]["user"]["account_id"].asUInt64(), id);

    token = in["data"]["accessToken"]["accessToken"].asString();
    raw("v1/auth/delete_account", "", token);
    // Seven days also outlast every token, so the check goes through a new login. It is answered
    // with type 0 like an ordinary one, and the different account id shows that the old account
    // was not revived.
    api.clock().advance(7 * 24 * 3600);
    login("p1", &in);
    EXPECT_EQ(in["data"]["type"].asInt(), 0);
    EXPECT_NE(in["data"]["user"]["account_id"].asUInt64(), id);
}

TEST_F(GameApiTest, AccountsPerChannelAreFoundByThePlayerIdCheck) {
    login("p1");
    Json::Value second;
    second["player_id"] = "p1";
    second["channel"] = 2;
    // The same player id on channel 2 makes a second account. login() names no channel, and its
    // account is listed under channel 0. The check needs no token, since a client asks before it
    // has logged in.
    call("v1/auth/login", second);
    Json::Value check;
    check["player_id"] = "p1";
    Json::Value info = call("v1/auth/check/player_id", check)["data"]["info"];
    ASSERT_EQ(info.size(), 2u);
    EXPECT_EQ(info[0]["channel"].asInt(), 0);
    EXPECT_EQ(info[1]["channel"].asInt(), 2);
}

TEST(GameApiStateTest, TheStateKeepsAccountsAndSessionsButNoTokenTextAndAnUnreadableOneIsLeftAlone) {
    testsupport::TempDir dir;
    std::string path = dir.file("state.json");
    gameserver::ApiConfig c;
    c.apiKey = "k";
    c.statePath = path;
    std::string token;
    {
        // The inner scope destroys the first server before the file is read, so the checks below
        // see what it left behind and the next server does not share the file with it.
        GameApi first(c);
        Json::Value in;
        gameserver::ApiResponse r =
            first.handle({"POST", "/api/v1/auth/login", {{"X-API-KEY", "k"}}, "{\"player_id\":\"p\"}"});
        ASSERT_TRUE(gameserver::parseJson(r.body, &in, nullptr));
        token = in["data"]["accessToken"]["accessToken"].asString();
        first.handle({"POST",
                      "/api/v1/user/update/savedata",
                      {{"X-API-KEY", "k"}, {"Authorization", "Bearer " + token}},
                      "{\"savedata\":[{\"type\":\"unit\",\"data\":{\"N\":1}}]}"});
    }
    std::string saved;
    ASSERT_TRUE(gameserver::readWholeFile(path, &saved));
    EXPECT_EQ(saved.find(token), std::string::npos);

    // SQLite may keep recent writes in these files beside the database, so a token could be there
    // and not in the main file. Either may be missing after a clean close, and then there is
    // nothing to search.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string log;
        if (gameserver::readWholeFile(path + suffix, &log)) {
            EXPECT_EQ(log.find(token), std::string::npos) << suffix;
        }
    }

    // A restart keeps the session: the token stays good until it expires.
    GameApi second(c);
    ASSERT_TRUE(second.loadState(nullptr));
    second.withState([](gameserver::State& s) {
        ASSERT_EQ(s.accounts.size(), 1u);
        EXPECT_EQ(s.accounts.begin()->second.saves["unit"]["N"].asInt(), 1);
        // The session is there although the token's text was not found in the files. The ping
        // below shows that the server still recognises the text when a client presents it.
        EXPECT_EQ(s.tokens.size(), 1u);
    });
    const gameserver::ApiResponse ping = second.handle(
        {"POST", "/api/v1/user/ping", {{"X-API-KEY", "k"}, {"Authorization", "Bearer " + token}}, "{}"});
    EXPECT_EQ(ping.status, 200) << ping.body;

    // This text is valid JSON with a version, but its account has a word for an id. The refusal
    // must therefore come from reading the account, and the error has to name it.
    gameserver::writeFileAtomically(path, "{\"version\":1,\"accounts\":[{\"id\":\"x\"}]}", nullptr);
    GameApi third(c);
    std::string error;
    EXPECT_FALSE(third.loadState(&error));
    EXPECT_NE(error.find("account"), std::string::npos);
    std::string after;
    gameserver::readWholeFile(path, &after);
    // The file is compared byte for byte, because a failed load must not replace it with an empty
    // or partly read state.
    EXPECT_EQ(after, "{\"version\":1,\"accounts\":[{\"id\":\"x\"}]}");
}

// A world boss report names its fight: the board and the total take a fight id once, the
// last one of the account kept with its board entry, so a report the game sends again after a
// server restart counts nothing; another fight counts, and a report for another boss none.
TEST_F(GameApiTest, AWorldBossFightCountsOnceAcrossARestart) {
    testsupport::TempDir dir;
    const std::string path = dir.file("state.db");
    std::string error;
    // The steps build on one another, so their order matters. The first report brings 500, its two
    // repeats leave 500, and the new fight adds 70 for 570. Repeating that one after a restart
    // changes nothing, and the report for boss 2 is refused with both values still at 570.
    struct Step {
        const char* fight;
        const char* damage;
        bool restartFirst;
        int boss;
        int result;
        std::uint64_t board;  // the account's score afterwards
        const char* total;
    };
    const Step steps[] = {
        {"1-00000000000000aa", "500", false, 1, result::kOk, 500, "500"},
        {"1-00000000000000aa", "500", true, 1, result::kOk, 500, "500"},
        {"1-00000000000000aa", "500", true, 1, result::kOk, 500, "500"},
        {"1-00000000000000bb", "70", false, 1, result::kOk, 570, "570"},
        {"1-00000000000000bb", "70", true, 1, result::kOk, 570, "570"},
        {"1-00000000000000cc", "9", false, 2, result::kRefused, 570, "570"},
    };
    // The server is held by pointer so that it can be torn down between steps; the fixture's own
    // api takes no part here.
    auto server = std::make_unique<GameApi>(config(path));
    Json::Value in;
    ASSERT_TRUE(gameserver::parseJson(
        server->handle({"POST", "/api/v1/auth/login", {{"X-API-KEY", key}}, R"({"player_id":"boss-p1"})"}).body, &in,
        nullptr));
    // Token and account id are taken once and used through all the restarts, so the test also
    // depends on sessions being kept in the state.
    const std::string token = in["data"]["accessToken"]["accessToken"].asString();
    const std::uint64_t me = in["data"]["user"]["account_id"].asUInt64();
    ASSERT_GT(me, 0u);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        if (s.restartFirst) {
            // The old server must be gone before the new one opens the same file. Assigning
            // directly would build the new one first and have both on it at once.
            server.reset();
            server = std::make_unique<GameApi>(config(path));
            ASSERT_TRUE(server->loadState(&error)) << error;
        }
        Json::Value body;
        body["worldboss_id"] = s.boss;
        // Damage travels as text and the total is kept as text, while the account's entry on the
        // board is a number.
        body["damage"] = s.damage;
        body["fight_id"] = s.fight;
        const gameserver::ApiResponse out = server->handle({"POST",
                                                            "/api/v1/ranking/worldboss/update_damage",
                                                            {{"X-API-KEY", key}, {"Authorization", "Bearer " + token}},
                                                            body.toStyledString()});
        Json::Value reply;
        ASSERT_TRUE(gameserver::parseJson(out.body, &reply, nullptr)) << out.body;
        EXPECT_EQ(reply["result"].asInt(), s.result) << "step " << i;
        server->withState([&](gameserver::State& st) {
            // Both values are checked after each step, as a repeated fight could be counted in one
            // of them and not in the other.
            EXPECT_EQ(st.rankings["worldboss"][me], s.board) << "step " << i;
            EXPECT_EQ(st.worldBossDamage, s.total) << "step " << i;
        });
    }
}

TEST_F(GameApiTest, ConsumeBoardsListEveryEntryWithTheSpendingFaceDocument) {
    for (const char* board : {"consume", "consume2"}) {
        std::string first;
        for (int n = 0; n < 55; ++n) {  // past the other boards' top 50
            // The board's name is part of the player id, so the second round creates 55 new
            // accounts and shares none with the first.
            std::string token = login(std::string(board) + std::to_string(n));
            if (n == 0) first = token;
            Json::Value up;
            up["type"] = board;
            // Scores run from 1000 to 1054, which leaves the first player last on the board, at
            // index 54. A list cut at 50 entries would not contain him.
            up["score"] = 1000 + n;
            call("v1/ranking/update", up, token);
        }
        Json::Value deck;
        // Only the last-placed player uploads a deck. Finding it at index 54 shows that entries
        // beyond the fiftieth carry their document too, and that both boards use the same
        // consume_deck.
        deck["consume_deck"].append("{\"SIMPLE\":[3,1,77]}");
        call("v1/user/update/deck", deck, first);
        Json::Value ask;
        ask["type"] = board;
        Json::Value top = call("v1/ranking/get/toprankers", ask, first)["data"];
        ASSERT_EQ(top["top_rankers"].size(), 55u) << board;
        EXPECT_EQ(top["top_rankers"][54]["score"].asInt(), 1000) << board;
        EXPECT_EQ(top["top_rankers"][54]["consume_deck"][0].asString(), "{\"SIMPLE\":[3,1,77]}") << board;
        EXPECT_EQ(top["my_rank"].asInt(), 54) << board;
    }
}

}  // namespace

namespace {

// The sample configuration's coupons: last days given as days from today reach the client as
// dates of the game clock (UTC+9), so "today" holds whatever day the server runs on.
TEST(CouponServerConfig, DaysFromTodayBecomeTheGameClocksDates) {
    gameserver::ApiConfig c;
    c.apiKey = "coupon-test-key";
    Json::Value coupons;
    // The three coupons cover today, yesterday and a fixed date. The first two have no d of their
    // own and must get one in the reply.
    ASSERT_TRUE(gameserver::parseJson(R"({"android": 1, "value": [{"k": "TODAY", "c": 1, "d_from_today": 0},
        {"k": "GONE", "c": 1, "d_from_today": -1}, {"k": "FIXED", "c": 1, "d": 20991231}]})",
                                      &coupons, nullptr));
    c.remoteConfig["CN"] = coupons;
    GameApi api{c};
    // 2026-01-01 15:30 UTC is 2026-01-02 00:30 on the game clock.
    api.clock().set(1767281400);
    // The clock was set after the server was built, so the dates have to be worked out for the
    // request and not once at the start.
    gameserver::ApiResponse out = api.handle({"GET", "/api/v1/auth/remote_data", {{"X-API-KEY", c.apiKey}}, ""});
    Json::Value v;
    ASSERT_TRUE(gameserver::parseJson(out.body, &v, nullptr)) << out.body;
    const Json::Value& list = v["data"]["remote"]["CN"]["value"];
    ASSERT_EQ(list.size(), 3u);
    // In UTC the day is still January 1, so 20260102 comes out only if the nine hours are added
    // before the date is taken. One day less gives 20260101, and the fixed date passes through
    // unchanged.
    EXPECT_EQ(list[0]["d"].asInt(), 20260102);
    EXPECT_EQ(list[1]["d"].asInt(), 20260101);
    EXPECT_EQ(list[2]["d"].asInt(), 20991231);
    // The relative field is taken out of the reply, so the client sees only the date.
    EXPECT_FALSE(list[0].isMember("d_from_today"));
}

}  // namespace
