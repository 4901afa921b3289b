// The server's guild state: the sample seed of guilds and bot members, the dungeon each guild
// fights (HP lowered by damage, the next dungeon a level up at its own HP), war matching and
// points, the rejoin wait's time, and all of it through the state file.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>

#include "GameApi.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

namespace {

using gameserver::ApiRequest;
using gameserver::GameApi;
namespace result = gameserver::result;

// On a failed read or parse the test is marked failed and goes on with a null value.
Json::Value readSeed(const std::string& path) {
    std::string text;
    Json::Value v;
    EXPECT_TRUE(gameserver::readWholeFile(path, &text)) << path;
    EXPECT_TRUE(gameserver::parseJson(text, &v, nullptr)) << path;
    return v;
}

// Requests go straight to GameApi::handle(). The helpers come in pairs, one for the fixture's own
// api and one taking another GameApi, for tests that need their own settings or a restart.
class GameApiGuildTest : public ::testing::Test {
protected:
    // The restart tests give a state path; the other tests leave it empty.
    static gameserver::ApiConfig config(const std::string& statePath = std::string()) {
        gameserver::ApiConfig c;
        c.apiKey = "4a1c0c52-0b07-4a36-a2a8-2f3c6f6d2e11";
        c.statePath = statePath;
        return c;
    }
    // Returns the whole reply and does not check its result, since several tests expect a refusal.
    // The caller reads result and data itself.
    Json::Value call(GameApi& to, const std::string& path, const Json::Value& body, const std::string& token) {
        ApiRequest r{"POST", "/api/" + path, {{"X-API-KEY", config().apiKey}}, body.toStyledString()};
        r.headers.emplace("Authorization", "Bearer " + token);
        Json::Value v;
        EXPECT_TRUE(gameserver::parseJson(to.handle(r).body, &v, nullptr));
        return v;
    }
    Json::Value call(const std::string& path, const Json::Value& body, const std::string& token) {
        return call(api, path, body, token);
    }
    // Builds its own request because there is no token to send yet. Logging in again with the same
    // player id gives the same account.
    std::string login(GameApi& to, const std::string& playerId) {
        Json::Value body;
        body["player_id"] = playerId;
        body["nickname"] = "P-" + playerId;
        ApiRequest r{"POST", "/api/v1/auth/login", {{"X-API-KEY", config().apiKey}}, body.toStyledString()};
        Json::Value v;
        EXPECT_TRUE(gameserver::parseJson(to.handle(r).body, &v, nullptr));
        return v["data"]["accessToken"]["accessToken"].asString();
    }
    std::string login(const std::string& playerId) { return login(api, playerId); }
    // Returns the result code; pass reply to get the guild's id, or the details of a refusal.
    int create(const std::string& token, const std::string& name, Json::Value* reply = nullptr) {
        Json::Value body;
        body["name"] = name;
        Json::Value r = call("v1/guild/create", body, token);
        if (reply) *reply = r;
        return r["result"].asInt();
    }
    static Json::Value guildBody(int id) {
        Json::Value b;
        b["guild_id"] = id;
        return b;
    }
    // The pointer leads into the live state, so it shows later changes and must not be used once
    // the guild may have been removed. The explicit return type is needed because the two returns,
    // &g and nullptr, differ in type.
    const gameserver::Guild* byName(const std::string& name) {
        return api.withState([&](gameserver::State& s) -> const gameserver::Guild* {
            for (const auto& [id, g] : s.guilds)
                if (g.name == name) return &g;
            return nullptr;
        });
    }

    GameApi api{config()};
    const std::string seedPath = std::string(testsupport::serverConfigDir()) + "/guilds.json";
};

TEST_F(GameApiGuildTest, TheSampleSeedGivesGuildsWithBotMembersOnce) {
    std::string error;
    ASSERT_TRUE(api.seedGuilds(readSeed(seedPath), &error)) << error;
    // Seeding the same document again succeeds and adds nothing, which the count of 3 below
    // confirms.
    ASSERT_TRUE(api.seedGuilds(readSeed(seedPath), &error)) << error;
    EXPECT_EQ(api.withState([](gameserver::State& s) { return s.guilds.size(); }), 3u) << "seeded once";
    const gameserver::Guild* owls = byName("Silver Owls");
    ASSERT_NE(owls, nullptr);
    ASSERT_EQ(owls->members.size(), 8u);
    // Type 1 is the guild's master, and the seed lists it first; ordinary members have type 0.
    EXPECT_EQ(owls->members[0].type, 1);
    EXPECT_GT(owls->members[0].account, 0u);
    EXPECT_LE(owls->members[0].account, 0x7fffffffu) << "ids fit in 31 bits";
    EXPECT_EQ(owls->dungeonHp, "1000000");

    const std::string me = login("p1");
    Json::Value listed = call("v1/guild/recommend", Json::Value(Json::objectValue), me)["data"]["guilds"];
    EXPECT_EQ(listed.size(), 3u);
    // The bots' battle data, as the guild screens fetch it.
    Json::Value who;
    who["account_id_arr"].append(Json::UInt64(owls->members[1].account));
    Json::Value data = call("v1/user/get/player_data", who, me)["data"];
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0]["player_data"]["BASE"][5].asString(), "1320000");

    // A seed with one wrong field changes nothing.
    Json::Value bad = readSeed(seedPath);
    bad["guilds"][0]["name"] = "Other Owls";
    // The fault sits in the last guild while the renamed first one is valid. Seeding that applied
    // guilds one by one would have left Other Owls behind before it reached the error.
    bad["guilds"][2]["members"][0]["nickname"] = 5;
    EXPECT_FALSE(api.seedGuilds(bad, &error));
    EXPECT_EQ(byName("Other Owls"), nullptr);
}

TEST_F(GameApiGuildTest, ANewAccountJoinsTheSeededGuildOnceWhenItHasRoom) {
    gameserver::ApiConfig c = config();
    c.seedGuild = "Silver Owls";
    // The guild to join is part of the config given at construction, so the fixture's api, which
    // names none, can't be used.
    GameApi seeded(c);
    std::string error;
    ASSERT_TRUE(seeded.seedGuilds(readSeed(seedPath), &error)) << error;
    // Returns a copy, so joined below keeps the guild as it was before the donation and joined.exp
    // + 10 is compared with the old value. If the guild is missing, the copy has no members and
    // the size checks fail.
    auto owls = [&] {
        return seeded.withState([](gameserver::State& s) {
            for (const auto& [id, g] : s.guilds)
                if (g.name == "Silver Owls") return g;
            return gameserver::Guild();
        });
    };
    const std::string me = login(seeded, "p1");
    const gameserver::Guild joined = owls();
    // The seed's 8 members and the new account.
    ASSERT_EQ(joined.members.size(), 9u);
    EXPECT_EQ(joined.members.back().type, 0) << "a member, the master stays";
    // A member's donation counts in the guild.
    Json::Value donation = guildBody(joined.id);
    donation["exp"] = 10;
    const Json::Value donated = call(seeded, "v1/guild/update_exp", donation, me);
    EXPECT_EQ(donated["result"].asInt(), result::kOk);
    EXPECT_EQ(donated["data"]["guild_exp"].asInt64(), joined.exp + 10);
    // A second login is the same account: no second membership.
    login(seeded, "p1");
    EXPECT_EQ(owls().members.size(), 9u);

    // A guild that is not there, or full, leaves a new account outside.
    c.seedGuild = "No Such Guild";
    GameApi absent(c);
    ASSERT_TRUE(absent.seedGuilds(readSeed(seedPath), &error)) << error;
    // The login itself must still work; only the membership is left out.
    login(absent, "p2");
    // The false after the loop makes a missing account fail the check, so a login that created
    // nothing can't pass as one without a guild.
    EXPECT_TRUE(absent.withState([](gameserver::State& s) {
        for (const auto& [id, a] : s.accounts)
            if (a.playerId == "p2") return a.guildId == 0;
        return false;
    }));
    Json::Value full;
    ASSERT_TRUE(gameserver::parseJson(R"({"guilds": [{"name": "Silver Owls", "members": []}]})", &full, nullptr));
    // 30 members fill a guild. append() returns the new element, so the nickname is set on the
    // object just added; a nickname is all the seed needs for a member.
    for (int i = 0; i < 30; ++i)
        full["guilds"][0]["members"].append(Json::Value(Json::objectValue))["nickname"] = "B" + std::to_string(i);
    c.seedGuild = "Silver Owls";
    GameApi crowded(c);
    ASSERT_TRUE(crowded.seedGuilds(full, &error)) << error;
    login(crowded, "p3");
    // This seed holds a single guild, so the first one is the right one. Its size stays 30, not
    // 31.
    EXPECT_EQ(crowded.withState([](gameserver::State& s) { return s.guilds.begin()->second.members.size(); }), 30u);
}

TEST_F(GameApiGuildTest, BotMembersCarryAPlayersBattleDocumentOrTheOneTheSeedGives) {
    Json::Value seed;
    // Three cases: a weak and a strong member whose documents the server builds from level, job
    // and power, and one that brings its own.
    ASSERT_TRUE(gameserver::parseJson(R"({"guilds": [{"name": "Elm Guard", "members": [
        {"nickname": "Low", "level": 3, "job": 2, "power": "9000"},
        {"nickname": "High", "level": 60, "job": 1, "power": "4100000"},
        {"nickname": "Own", "player_data": {"BASE": [7, 3, -1, -1, -1, "777"], "UNIT": [[1002, 4]]}}]}]})",
                                      &seed, nullptr));
    std::string error;
    ASSERT_TRUE(api.seedGuilds(seed, &error)) << error;
    const gameserver::Guild* elm = byName("Elm Guard");
    ASSERT_NE(elm, nullptr);
    Json::Value who;
    // Ids are asked for in member order, so data[0], data[1] and data[2] below are Low, High and
    // Own.
    for (const auto& m : elm->members) who["account_id_arr"].append(Json::UInt64(m.account));
    const Json::Value data = call("v1/user/get/player_data", who, login("p1"))["data"];
    ASSERT_EQ(data.size(), 3u);
    // Level, job, no wing, vehicle or god weapon, power; the hero's stats, so that a war fight
    // against it plays out; units and a skill; the looks.
    const Json::Value& low = data[0]["player_data"];
    EXPECT_EQ(low["BASE"][0].asInt(), 3);
    EXPECT_EQ(low["BASE"][1].asInt(), 2);
    for (int k = 2; k <= 4; ++k) EXPECT_EQ(low["BASE"][k].asInt(), -1) << k;
    EXPECT_EQ(low["BASE"][5].asString(), "9000");
    ASSERT_TRUE(low["STAT"].isArray());
    EXPECT_GT(low["STAT"][0].asInt(), 0) << "hit points";
    EXPECT_GT(low["STAT"][1].asInt(), 0) << "attack";
    // There are always five unit slots here, and an id of -1 marks an empty one. Low fills slot 0
    // only; High fills 0 to 2.
    ASSERT_EQ(low["UNIT"].size(), 5u);
    EXPECT_GT(low["UNIT"][0][0].asInt(), 0);
    EXPECT_EQ(low["UNIT"][1][0].asInt(), -1) << "a weak member fields one unit";
    EXPECT_GT(low["SKILL"][0][0].asInt(), 0);
    for (const char* key : {"GEAR", "COSTUME", "COSTUME1", "COSTUME2", "COSTUME3", "PET"})
        EXPECT_TRUE(low.isMember(key)) << key;
    // A stronger member fields more units.
    const Json::Value& high = data[1]["player_data"];
    EXPECT_GT(high["UNIT"][2][0].asInt(), 0);
    EXPECT_EQ(high["UNIT"][3][0].asInt(), -1);
    EXPECT_GT(high["STAT"][0].asInt(), low["STAT"][0].asInt()) << "a higher level, more hit points";
    // The hero's stats give the power the document names (the game's rule: hit points / 3,
    // 2 x attack, 6 x defence), so a strong member fights as strongly as its power reads; a
    // member seeded below its level's sample hero keeps that hero's stats.
    auto rulePower = [](const Json::Value& doc) {
        return doc["STAT"][0].asDouble() / 3.0 + 2.0 * doc["STAT"][1].asDouble() + 6.0 * doc["STAT"][2].asDouble();
    };
    // A tolerance of 0.1% allows 4100 here, room for stats rounded to whole numbers.
    EXPECT_NEAR(rulePower(high), 4100000.0, 4100000.0 * 0.001);
    // High's power of 4100000 against less than 20000 for Low is a ratio above 205, so a factor of
    // 100 leaves plenty of room.
    EXPECT_GT(high["STAT"][1].asInt(), 100 * low["STAT"][1].asInt()) << "attack in step with the power";
    // Low asks for 9000 but its stats may give more: they are not scaled down to the seeded power,
    // only kept under 20000.
    EXPECT_GE(rulePower(low), 9000.0);
    EXPECT_LT(rulePower(low), 20000.0) << "the sample hero of level 3";
    // The seed's own document is kept as it is.
    const Json::Value& own = data[2]["player_data"];
    EXPECT_EQ(own["BASE"][5].asString(), "777");
    EXPECT_EQ(own["UNIT"].size(), 1u);
    // No stats are worked out for a document the seed supplies, even though it lacks them.
    EXPECT_FALSE(own.isMember("STAT"));

    // A document that is not an object is refused with the member's place.
    seed["guilds"][0]["name"] = "Birch Guard";
    seed["guilds"][0]["members"][2]["player_data"] = "BASE";
    EXPECT_FALSE(api.seedGuilds(seed, &error));
    EXPECT_NE(error.find("guilds[0].members[2].player_data"), std::string::npos) << error;
    EXPECT_EQ(byName("Birch Guard"), nullptr);
}

TEST_F(GameApiGuildTest, DamagePastTheBossHpBringsTheNextDungeonALevelUp) {
    std::string error;
    ASSERT_TRUE(api.seedGuilds(readSeed(seedPath), &error)) << error;
    const std::string me = login("p1");
    Json::Value made;
    ASSERT_EQ(create(me, "Larks", &made), 0);
    const int id = made["data"]["guild"]["id"].asInt();
    Json::Value hit = guildBody(id);
    hit["damage"] = "400000";
    ASSERT_EQ(call("v1/guild/dungeon/update_damage", hit, me)["result"].asInt(), 0);
    Json::Value info = call("v1/guild/dungeon/info", guildBody(id), me)["data"];
    EXPECT_EQ(info["index"].asInt(), 0);
    EXPECT_EQ(info["level"].asInt(), 1);
    // The first dungeon starts at 1,000,000 HP, and 400,000 damage leaves 600,000.
    EXPECT_EQ(info["hp"].asString(), "600000");

    // Twenty digits, more than an unsigned 64-bit integer holds. Damage and HP therefore travel as
    // decimal strings and must not be parsed into a built-in integer.
    hit["damage"] = "99999999999999999999";
    ASSERT_EQ(call("v1/guild/dungeon/update_damage", hit, me)["result"].asInt(), 0);
    info = call("v1/guild/dungeon/info", guildBody(id), me)["data"];
    EXPECT_EQ(info["index"].asInt(), 1);
    EXPECT_EQ(info["level"].asInt(), 2);
    // The damage beyond the 600,000 left is not carried over: the next dungeon starts at its full
    // HP, 2,000,000 x 1.25.
    EXPECT_EQ(info["hp"].asString(), "2500000") << "2,000,000 and a quarter more for level 2";
    Json::Value board = call("v1/guild/dungeon/rankers", guildBody(id), me)["data"]["rankers"];
    ASSERT_EQ(board.size(), 1u);
    // The member is credited with the whole hit and not just the HP it took: 400000 +
    // 99999999999999999999.
    EXPECT_EQ(board[0]["dungeon_damage_amount"].asString(), "100000000000000399999");
}

TEST_F(GameApiGuildTest, TheWarMatchesTheNearestRivalAndLossesStopAtZero) {
    const std::string me = login("p1");
    Json::Value made;
    ASSERT_EQ(create(me, "Larks", &made), 0);
    const int id = made["data"]["guild"]["id"].asInt();
    // Entered before any seeding, while Larks is the only guild. Having no rival is not an error:
    // the result is 0 and the matching_guild field is left out.
    Json::Value enter = call("v1/guild/war/enter", guildBody(id), me);
    EXPECT_EQ(enter["result"].asInt(), 0);
    EXPECT_FALSE(enter["data"].isMember("matching_guild")) << "no rival yet";

    std::string error;
    ASSERT_TRUE(api.seedGuilds(readSeed(seedPath), &error)) << error;
    Json::Value points = guildBody(id);
    // update_point is a change, not a new total. Through this test the guild's points go 0, 50,
    // 95, 0, and then stay at 0.
    points["update_point"] = 50;
    ASSERT_EQ(call("v1/guild/war/update", points, me)["result"].asInt(), 0);
    enter = call("v1/guild/war/enter", guildBody(id), me)["data"];
    EXPECT_EQ(enter["guildwar_point"].asInt(), 50);
    EXPECT_EQ(enter["matching_guild"]["name"].asString(), "Silver Owls") << "40 points lie nearest to 50";
    EXPECT_EQ(enter["matching_guild"]["members"].size(), 8u);
    // The three seeded guilds and Larks itself.
    EXPECT_EQ(enter["rankers"].size(), 4u);
    EXPECT_EQ(enter["my_rank"].asInt(), 1);

    // The rival holds for the war, whatever the points do meanwhile.
    points["update_point"] = 45;
    ASSERT_EQ(call("v1/guild/war/update", points, me)["result"].asInt(), 0);
    enter = call("v1/guild/war/enter", guildBody(id), me)["data"];
    EXPECT_EQ(enter["matching_guild"]["name"].asString(), "Silver Owls");

    // Takes the 95 points to exactly 0, so that the two losses after it test the floor.
    points["update_point"] = -95;
    ASSERT_EQ(call("v1/guild/war/update", points, me)["result"].asInt(), 0);
    points["update_point"] = -13;
    ASSERT_EQ(call("v1/guild/war/update", points, me)["result"].asInt(), 0);
    points["update_point"] = -60;
    ASSERT_EQ(call("v1/guild/war/update", points, me)["result"].asInt(), 0);
    const gameserver::Guild* larks = byName("Larks");
    // Without the floor the total would be 0 - 13 - 60 = -73. The member's own points stop at zero
    // just as the guild's do.
    EXPECT_EQ(larks->warPoint, 0);
    EXPECT_EQ(larks->members[0].warPoint, 0);
}

TEST_F(GameApiGuildTest, TheRejoinWaitTellsWhenTheGuildWasLeft) {
    const std::string me = login("p1");
    Json::Value made;
    ASSERT_EQ(create(me, "Larks", &made), 0);
    const int id = made["data"]["guild"]["id"].asInt();
    // Taken from the server's own clock, which the test can move forward, so the wait is tested
    // without sleeping.
    const std::uint64_t leftAt = api.clock().now();
    ASSERT_EQ(call("v1/guild/leave", guildBody(id), me)["result"].asInt(), 0);
    api.clock().advance(60);
    Json::Value refused;
    // The wait bars founding a guild as well as joining one, and the refusal carries the time of
    // leaving so the client can show what remains.
    EXPECT_EQ(create(me, "Larks", &refused), result::kRejoinWait);
    // One second of tolerance, since the clock may tick between reading it and the leave request.
    EXPECT_NEAR(static_cast<double>(refused["data"]["guild_left_at"].asUInt64()), static_cast<double>(leftAt), 1.0);
    // Six hours and a minute after leaving, the wait is over, and the name Larks can be used
    // again.
    api.clock().advance(6 * 3600);
    EXPECT_EQ(create(me, "Larks"), 0);
}

TEST_F(GameApiGuildTest, GuildsMembersDamageAndDungeonsSurviveTheStateFile) {
    testsupport::TempDir dir;
    const std::string path = dir.path() + "state.json";
    std::string error;
    int id = 0;
    std::string token;
    {
        // The first server lives only inside this block, so it is gone before the second one opens
        // the same state file.
        GameApi first{config(path)};
        ASSERT_TRUE(first.seedGuilds(readSeed(seedPath), &error)) << error;
        token = login(first, "p1");
        Json::Value body;
        body["name"] = "Larks";
        id = call(first, "v1/guild/create", body, token)["data"]["guild"]["id"].asInt();
        Json::Value hit = guildBody(id);
        // More than the first dungeon's 1,000,000 HP, so that the state to be restored is already
        // in the second dungeon. The same body serves for the guild boss, whose total is kept
        // separately.
        hit["damage"] = "1200000";
        call(first, "v1/guild/dungeon/update_damage", hit, token);
        call(first, "v1/guild/boss/update_damage", hit, token);
        Json::Value exp = guildBody(id);
        exp["exp"] = 30;
        call(first, "v1/guild/update_exp", exp, token);
    }
    GameApi second{config(path)};
    ASSERT_TRUE(second.loadState(&error)) << error;
    // Seeding after loading finds the three sample guilds already there, so the count is 4 with
    // Larks and not 7.
    ASSERT_TRUE(second.seedGuilds(readSeed(seedPath), &error)) << error;
    token = login(second, "p1");
    EXPECT_EQ(second.withState([](gameserver::State& s) { return s.guilds.size(); }), 4u);
    Json::Value info = call(second, "v1/guild/info", guildBody(id), token)["data"]["guild"];
    EXPECT_EQ(info["name"].asString(), "Larks");
    EXPECT_EQ(info["exp"].asInt(), 30);
    // A donation raises the donor's own point by the same amount as the guild's exp.
    EXPECT_EQ(info["members"][0]["point"].asInt(), 30);
    Json::Value dungeon = call(second, "v1/guild/dungeon/info", guildBody(id), token)["data"];
    EXPECT_EQ(dungeon["index"].asInt(), 1);
    EXPECT_EQ(dungeon["level"].asInt(), 2);
    Json::Value totals = guildBody(id);
    totals["is_total"] = true;
    EXPECT_EQ(call(second, "v1/guild/boss/rankers", totals, token)["data"]["damage_amount"].asString(), "1200000");
}

// A donation names its exp gain: the retry of a gain whose reply was lost is answered with the
// guild as the first try left it, after a restart too; another name, or none (the guild boss's
// point), counts.
TEST_F(GameApiGuildTest, ANamedExpGainCountsOnceAndItsRetryIsAnsweredWithTheGuildAsItLeftIt) {
    testsupport::TempDir dir;
    const std::string path = dir.path() + "state.json";
    std::string error;
    // An empty gain means that no gain_id is sent. With restartFirst the server is replaced by one
    // loaded from the state file before the step's request.
    struct Step {
        std::string gain;
        int exp;
        bool restartFirst;
        int result;
        int guildExp;  // what the reply and the server hold afterwards
    };
    // The steps share one guild, so their order matters. The name ending in 0 counts once, even
    // when repeated after a restart or after two unnamed gains; its last repeat is answered with
    // the current 12, not the 10 it first gave. A name of 65 characters is refused and leaves the
    // exp at 32.
    const Step steps[] = {
        {"7-20260101-0", 10, false, result::kOk, 10},
        {"7-20260101-0", 10, false, result::kOk, 10},
        {"7-20260101-0", 10, true, result::kOk, 10},
        {"", 1, false, result::kOk, 11},
        {"", 1, false, result::kOk, 12},
        {"7-20260101-0", 10, false, result::kOk, 12},
        {"7-20260101-1", 20, false, result::kOk, 32},
        {std::string(65, 'x'), 5, false, result::kBadRequest, 32},
    };
    auto server = std::make_unique<GameApi>(config(path));
    std::string token = login(*server, "p1");
    Json::Value made;
    made["name"] = "Larks";
    const int id = call(*server, "v1/guild/create", made, token)["data"]["guild"]["id"].asInt();
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        if (s.restartFirst) {
            // The old server has to be destroyed first: a plain assignment would build the new one
            // on the same state path while the old one was still alive.
            server.reset();
            server = std::make_unique<GameApi>(config(path));
            ASSERT_TRUE(server->loadState(&error)) << error;
            token = login(*server, "p1");
        }
        Json::Value body = guildBody(id);
        body["exp"] = s.exp;
        // The field is left out altogether when there is no name, as with the guild boss's point.
        if (!s.gain.empty()) body["gain_id"] = s.gain;
        const Json::Value reply = call(*server, "v1/guild/update_exp", body, token);
        EXPECT_EQ(reply["result"].asInt(), s.result) << "step " << i;
        if (s.result == result::kOk) {
            EXPECT_EQ(reply["data"]["guild_exp"].asInt(), s.guildExp) << "step " << i;
            // Larks has a single member, so its point always equals the guild's exp; a repeat that
            // counted for one but not the other would show here.
            EXPECT_EQ(reply["data"]["member_point"].asInt(), s.guildExp) << "step " << i << ": the one member's";
        }
        // Asks for the guild separately, so a refused step is also checked to have changed
        // nothing.
        Json::Value info = call(*server, "v1/guild/info", guildBody(id), token)["data"]["guild"];
        EXPECT_EQ(info["exp"].asInt(), s.guildExp) << "step " << i;
    }
}

}  // namespace
