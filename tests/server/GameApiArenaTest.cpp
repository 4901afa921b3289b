// The arena boards of the local server on the sample population: seeding, leagues by the
// configured bands, each league's best players, rivals and their player data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "GameApi.h"
#include "support/TestPaths.h"

namespace {

using gameserver::ApiRequest;
using gameserver::GameApi;

// Reads the file again on each call, so a test may alter its copy freely. The checks are EXPECT
// because gtest's fatal ones can't be used in a function that returns a value; after a failed read
// the document is null.
Json::Value population() {
    Json::Value doc;
    std::string text, error;
    EXPECT_TRUE(gameserver::readWholeFile(std::string(testsupport::serverConfigDir()) + "/arena_population.json", &text));
    EXPECT_TRUE(gameserver::parseJson(text, &doc, &error)) << error;
    return doc;
}

// Calls GameApi::handle() directly, with no network or TLS between. Each test gets a newly seeded
// api and starts logged out.
class GameApiArena : public ::testing::Test {
protected:
    // Static, so that it can initialise the api member and also supply the key to call().
    static gameserver::ApiConfig config() {
        gameserver::ApiConfig c;
        c.apiKey = "4a1c0c52-0b07-4a36-a2a8-2f3c6f6d2e11";
        c.arenaPopulation = population();
        return c;
    }
    // Expects result 0 and returns only the data part, so it suits requests that must succeed. The
    // bearer header is added once token is set, which lets login() use the same path.
    Json::Value call(const std::string& path, const Json::Value& body) {
        ApiRequest r{"POST", "/api/" + path, {{"X-API-KEY", config().apiKey}}, body.toStyledString()};
        if (!token.empty()) r.headers.emplace("Authorization", "Bearer " + token);
        Json::Value v;
        EXPECT_TRUE(gameserver::parseJson(api.handle(r).body, &v, nullptr));
        EXPECT_EQ(v["result"].asInt(), 0) << v.toStyledString();
        return v["data"];
    }
    void login() {
        Json::Value body;
        body["player_id"] = "me";
        body["nickname"] = "Me";
        token = call("v1/auth/login", body)["accessToken"]["accessToken"].asString();
        // Looks the account id up in the state by player id. The rivals test needs it to tell the
        // caller from the others.
        me = api.withState([](gameserver::State& s) {
            for (auto& [id, a] : s.accounts)
                if (a.playerId == "me") return id;
            // The type is spelled out because both returns of the lambda must deduce to the same
            // one.
            return std::uint64_t{0};
        });
    }
    // Takes the body by value, since it adds the board's type to it.
    Json::Value board(const std::string& path, Json::Value body = Json::Value(Json::objectValue)) {
        body["type"] = "herowar";
        return call(path, body);
    }

    GameApi api{config()};
    std::string token;
    std::uint64_t me = 0;
};

TEST_F(GameApiArena, ThePopulationIsAValidDocument) {
    std::string error;
    EXPECT_TRUE(GameApi::validArenaPopulation(population(), &error)) << error;
    Json::Value bad = population();
    bad["league_bands"][1] = -5;
    EXPECT_FALSE(GameApi::validArenaPopulation(bad, &error));
    EXPECT_EQ(error, "arena population: league_bands[1] is not a score");
    // Starts again from a valid copy; otherwise the bad band above would be reported before the
    // deck.
    bad = population();
    bad["players"][2]["deck"] = 7;
    EXPECT_FALSE(GameApi::validArenaPopulation(bad, &error));
    EXPECT_EQ(error, "arena population: players[2].deck");
}

// A rival's hero stats give the power its profile names (the game's rule: hit points / 3,
// 2 x attack, 6 x defence), so a fight against it plays as its power reads: a rival of twice
// the power hits twice as hard.
TEST_F(GameApiArena, EachRivalsHeroStatsGiveThePowerItShows) {
    const Json::Value rivals = population();
    int checked = 0;
    for (const Json::Value& p : rivals["players"]) {
        const Json::Value& stat = p["player_data"]["STAT"];
        // Players without the three stats are skipped, so the count after the loop is what keeps
        // the test from passing with nothing compared.
        if (!stat.isArray() || stat.size() < 3) continue;
        SCOPED_TRACE(p["nickname"].asString());
        const double shown = std::strtod(p["player_data"]["BASE"][5].asCString(), nullptr);
        // For example, 3000 hit points, 500 attack and 100 defence give 1000 + 1000 + 600 = 2600,
        // and the 1% tolerance then allows 26 either way.
        const double rule = stat[0].asDouble() / 3.0 + 2.0 * stat[1].asDouble() + 6.0 * stat[2].asDouble();
        EXPECT_NEAR(rule, shown, shown * 0.01);
        // The power is written twice in each player's entry, as a string both times, and the two
        // must be edited together.
        EXPECT_EQ(p["power"].asString(), p["player_data"]["BASE"][5].asString()) << "the list and the fight agree";
        ++checked;
    }
    EXPECT_GE(checked, 12) << "the sample rivals carry their stats";
}

// A player with no score yet stands after the whole population (0-based place 16 of 16), so
// that its first win is scored as one over a rival above it; its first score takes its place.
TEST_F(GameApiArena, ANewPlayerStandsAfterThePopulationUntilItsFirstScore) {
    login();
    const Json::Value top = board("v1/ranking/get/toprankers");
    EXPECT_EQ(top["my_rank"].asInt(), static_cast<int>(population()["players"].size()));
    Json::Value score;
    score["score"] = 20;  // a first win: past the lowest seeded rival, short of the next
    // With 16 in the population the place goes from 16 to 15: exactly one rival falls behind.
    EXPECT_EQ(board("v1/ranking/update", score)["my_rank"].asInt(),
              static_cast<int>(population()["players"].size()) - 1);
}

TEST_F(GameApiArena, TopRankersCarryTheLeagueAndEachLeaguesBest) {
    login();
    Json::Value score;
    score["score"] = 1500;
    const Json::Value updated = board("v1/ranking/update", score);
    EXPECT_EQ(updated["my_league"].asInt(), 1) << "band 1000 reached, 2000 not";
    EXPECT_GE(updated["my_rank"].asInt(), 0);

    const Json::Value top = board("v1/ranking/get/toprankers");
    EXPECT_EQ(top["my_score"].asUInt64(), 1500u);
    EXPECT_EQ(top["my_league"].asInt(), 1);
    // The population seeded once: repeated calls list the same players.
    EXPECT_EQ(top["top_rankers"].size(), board("v1/ranking/get/toprankers")["top_rankers"].size());
    // One more than the population: the caller is on the board too.
    EXPECT_EQ(top["top_rankers"].size(), population()["players"].size() + 1);
    bool nullDeckListed = false;
    for (const Json::Value& r : top["top_rankers"]) nullDeckListed |= r["herowar_deck"].isNull();
    EXPECT_TRUE(nullDeckListed) << "a player without a face shows a null deck";

    const Json::Value& leagues = top["top_rankers_per_league"];
    ASSERT_EQ(leagues.size(), 3u);
    for (Json::ArrayIndex l = 0; l < leagues.size(); ++l) {
        SCOPED_TRACE(l);
        EXPECT_LE(leagues[l].size(), 3u);
        for (Json::ArrayIndex i = 0; i < leagues[l].size(); ++i) {
            // Ranks here start from 0 within each league and are not places on the whole board.
            EXPECT_EQ(leagues[l][i]["rank"].asInt(), static_cast<int>(i));
            // A deck is an array whose entries are strings, so a player with a null deck can't
            // appear in these lists, though the full board does show them.
            EXPECT_TRUE(leagues[l][i]["herowar_deck"][0].isString());
        }
    }
    // Leagues are listed from the lowest band up, so index 2 is the highest.
    EXPECT_EQ(leagues[2][0]["nickname"].asString(), "Titan");
}

TEST_F(GameApiArena, RivalsAreNearTheCallerNeverTheCallerAndTheirDataIsThere) {
    login();
    Json::Value score;
    score["score"] = 600;
    board("v1/ranking/update", score);
    Json::Value deck;
    // The entry is a string holding JSON, not a nested object. The caller gets a deck so that its
    // absence from the rivals below can't be put down to having no face.
    deck["herowar_deck"].append(R"({"SIMPLE":[3,1,"50"]})");
    call("v1/user/update/deck", deck);

    const Json::Value rivals = board("v1/ranking/get/enemy")["enemies"];
    ASSERT_EQ(rivals.size(), 5u);
    Json::Value ids(Json::arrayValue);
    for (const Json::Value& r : rivals) {
        EXPECT_NE(r["account_id"].asUInt64(), me);
        EXPECT_NE(r["nickname"].asString(), "Nodeck") << "no face, never offered";
        EXPECT_NE(r["nickname"].asString(), "Titan") << "the five nearest scores only";
        // The scores are unsigned, so they are cast before subtracting: 450 against 600 gives
        // -150, a gap of 150, where unsigned arithmetic would wrap to a huge number.
        const long long gap = static_cast<long long>(r["score"].asUInt64()) - 600;
        EXPECT_LE(gap < 0 ? -gap : gap, 600) << r["nickname"].asString();
        ids.append(r["account_id"]);
    }
    Json::Value body;
    body["account_id_arr"] = ids;
    const Json::Value data = call("v1/user/get/player_data", body);
    ASSERT_EQ(data.size(), 5u);
    for (const Json::Value& e : data) {
        // isInt() holds only for numbers that fit a 32-bit int, so a larger id would fail here.
        EXPECT_TRUE(e["account_id"].isInt()) << "ids fit in 32-bit ints";
        EXPECT_TRUE(e["player_data"]["BASE"].isArray());
    }
}

}  // namespace
