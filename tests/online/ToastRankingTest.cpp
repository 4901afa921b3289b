#include "growth/ToastRanking.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <set>
#include <string>

#include "LoopbackHttps.h"
#include "growth/HeroBattleInfo.h"
#include "platform/UserDefault.h"
#include "support/TempDir.h"

namespace toastrankingtest {
namespace {

using testsupport::LoopbackHttps;

const char* kOk = R"({"header": {"isSuccessful": true}})";
const char* kRefused = R"({"header": {"isSuccessful": false}})";
const std::string kKey = "AbCdEf0123456789";
const std::string kPrefix = "/leaderboard/v2.0/appkeys/" + kKey + "/factors/";

// The client and its settings are process-wide: each test points them at its own server and
// puts them back.
class ToastRankingTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_saved = ToastRanking::settings();
        ToastRanking::setSettings({server.baseUrl(), kKey, server.caFile()});
        client = ToastRanking::Instance();
        client->init();
        client->heroBattleInfo = &record;
        platform::UserDefault::getInstance()->setIntegerForKey("WORLDMAP_IDX", 1);
    }
    void TearDown() override {
        ToastRanking::setSettings(m_saved);
        client->init();
        client->heroBattleInfo = nullptr;
        client->errorText.clear();
    }
    LoopbackHttps::Request only() {
        auto requests = server.requests();
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? LoopbackHttps::Request() : requests.back();
    }

    testsupport::ScopedPlatformPaths paths;
    LoopbackHttps server;
    ToastRanking* client = nullptr;
    HeroBattleInfo record;

private:
    ToastRanking::Settings m_saved;
};

TEST_F(ToastRankingTest, FactorsFollowTheWorldMapSetting) {
    struct Case {
        int worldMap;
        const char* board;
        const char* factor;
    };
    const Case cases[] = {
        {0, "TOP_POWER", "21"},           {1, "TOP_POWER", "22"},          {2, "TOP_POWER", "23"},
        {7, "TOP_POWER", "21"},           {-1, "HERO_BATTLE_DECK4", "31"}, {1, "WORLD_BOSS_RANKING", "3"},
        {2, "HERO_BATTLE_RANKING", "13"}, {1, "NOT_A_BOARD", ""},
    };
    for (const Case& c : cases) {
        platform::UserDefault::getInstance()->setIntegerForKey("WORLDMAP_IDX", c.worldMap);
        EXPECT_EQ(ToastRanking::getToastFactor(c.board), c.factor) << c.board << " " << c.worldMap;
    }
    EXPECT_EQ(ToastRanking::getLeaderBoardName("3"), "TOP_POWER");
    EXPECT_EQ(ToastRanking::getLeaderBoardName("8"), "HERO_BATTLE_DECK2");
    EXPECT_EQ(ToastRanking::getLeaderBoardName("9"), "");
}

TEST_F(ToastRankingTest, SubmitPostsTheScoreWithTheCutExtra) {
    server.script({200, kOk});
    ASSERT_TRUE(client->submitScoreToast("TOP_POWER", 9876543210ULL, "user 1/x", "ABCDEFGHIJKLMNOPQRST", false));
    LoopbackHttps::Request r = only();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, kPrefix + "22/users/user%201%2Fx/score-with-extra");
    EXPECT_EQ(r.headers["content-type"], "application/json");
    Json::Value body;
    ASSERT_TRUE(Json::Reader().parse(r.body, body));
    EXPECT_EQ(body["transactionId"].asInt(), 1);
    EXPECT_EQ(body["score"].asUInt64(), 9876543210ULL);
    EXPECT_EQ(body["extra"].asString(), "ABCDEFGHIJKLMN..");
}

TEST_F(ToastRankingTest, FailuresLeaveTheirText) {
    struct Case {
        LoopbackHttps::Reply reply;
        const char* text;
    };
    const Case cases[] = {
        {{200, kRefused}, "parser failed!!"},
        {{200, "<html>"}, "parser failed!!"},
        {{200, "[1]"}, "parser failed!!"},
        {{200, std::string(5000, '[') + std::string(5000, ']')}, "parser failed!!"},  // past the reader's depth
        {{200, kOk, true}, "Network Error!!"},
    };
    for (const Case& c : cases) {
        client->errorText.clear();
        server.script(c.reply);
        EXPECT_FALSE(client->submitScoreToast("TOP_POWER", 1, "u", "", true)) << c.text;
        EXPECT_EQ(client->errorText, c.text);
        client->errorText.clear();
        server.script(c.reply);
        EXPECT_FALSE(client->deleteScoreToast("TOP_POWER", "u")) << c.text;
        EXPECT_EQ(client->errorText, c.text);
    }
    EXPECT_EQ(server.requests().back().method, "DELETE");
    EXPECT_EQ(server.requests().back().target, kPrefix + "22/users?userId=u&transactionId=1&isPast=false");

    server.script({200, kOk, true});
    EXPECT_FALSE(client->getPlayerDeckToast("TOP_POWER", "u"));
    EXPECT_EQ(client->errorText.rfind("curl_easy_perform() failed: ", 0), 0u) << client->errorText;
    EXPECT_LT(client->errorText.size(), 100u);
    server.script({200, "not json"});
    EXPECT_FALSE(client->getNextEnemysToast("TOP_POWER", "u", 1, 1));
    EXPECT_EQ(client->errorText, "parser failed");
}

TEST_F(ToastRankingTest, TheServerMustBeTrusted) {
    ToastRanking::setSettings({server.baseUrl(), kKey, ""});  // the system's store does not hold the test CA
    EXPECT_FALSE(client->submitScoreToast("TOP_POWER", 1, "u", "", true));
    EXPECT_EQ(client->errorText, "Network Error!!");
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(ToastRankingTest, ADeckIsKeptWhateverTheHeaderSaysAndAnUnknownBoardHasNoFactor) {
    server.script({200, R"({"header": {"isSuccessful": false}, "transactionId": 1,
                            "userInfo": {"extra": "deck text", "score": 4567}})"});
    EXPECT_FALSE(client->getPlayerDeckToast("NOT_A_BOARD", "u"));
    EXPECT_EQ(client->errorText, "");
    EXPECT_EQ(client->deckExtra, "deck text");
    EXPECT_EQ(client->deckScore, 4567u);
    EXPECT_EQ(only().target, kPrefix + "/users?userId=u&transactionId=1&isPast=false");

    server.script({200, R"({"header": {"isSuccessful": true}, "userInfo": {"extra": 5, "score": "x"}})"});
    EXPECT_TRUE(client->getPlayerDeckToast("TOP_POWER", "u"));
    EXPECT_EQ(client->deckExtra, "");
    EXPECT_EQ(client->deckScore, 0u);
}

std::string users(int count, int ownAt) {
    Json::Value root;
    root["header"]["isSuccessful"] = true;
    root["transactionId"] = 1;
    Json::Value& list = root["userInfosByRange"]["userInfos"];
    list = Json::Value(Json::arrayValue);
    for (int i = 0; i < count; ++i) {
        Json::Value e;
        e["userId"] = i == ownAt ? "me" : "user" + std::to_string(i);
        e["score"] = Json::UInt64(12345 + i);
        e["rank"] = i + 1;
        e["extra"] = "deck" + std::to_string(i);
        list.append(e);
    }
    return Json::FastWriter().write(root);
}

TEST_F(ToastRankingTest, OpponentsAreDrawnAroundThePlayer) {
    server.script({200, users(9, 4)});
    ASSERT_TRUE(client->getNextEnemysToast("HERO_BATTLE_RANKING", "me", 4, 4));
    EXPECT_EQ(only().target, kPrefix + "9/users?transactionId=1&isPast=false&userId=me&prevSize=4&nextSize=4");
    std::set<std::string> ids;
    int lastRank = 0;
    for (const HeroBattleInfo::Opponent& o : record.opponents) {
        ASSERT_NE(o.userId, "");
        EXPECT_NE(o.userId, "me");
        EXPECT_GT(o.rank, lastRank);  // in list order
        lastRank = o.rank;
        EXPECT_EQ(o.scoreHigh, 123);
        EXPECT_EQ(o.scoreLow, 45 + o.rank - 1);
        EXPECT_EQ(o.extra, "deck" + std::to_string(o.rank - 1));
        ids.insert(o.userId);
    }
    EXPECT_EQ(ids.size(), 5u);
}

TEST_F(ToastRankingTest, WithFewerThanFiveOthersEveryOneIsTaken) {
    server.script({200, users(5, 2)});
    ASSERT_TRUE(client->getNextEnemysToast("HERO_BATTLE_RANKING", "me", 2, 2));
    const char* expected[] = {"user0", "user1", "user3", "user4", ""};
    for (int i = 0; i < HeroBattleInfo::kOpponents; ++i) EXPECT_EQ(record.opponents[i].userId, expected[i]);
    EXPECT_EQ(record.opponents[4].rank, 0);

    server.script({200, R"({"header": {"isSuccessful": true}, "userInfosByRange": {"userInfos": "none"}})"});
    ASSERT_TRUE(client->getNextEnemysToast("HERO_BATTLE_RANKING", "me", 2, 2));
    EXPECT_EQ(record.opponents[0].userId, "");
}

TEST(ToastRankingTextTest, ExtraTextsAreCutOnCharacterBoundaries) {
    struct Case {
        std::string text, cut;
    };
    const Case cases[] = {
        {"ABCDEFGHIJKLMN", "ABCDEFGHIJKLMN"},
        {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMN.."},
        {"ABCDEFGHIJKL\xEA\xB0\x80xyz", "ABCDEFGHIJKL\xEA\xB0\x80."},  // 14 bytes would split the character
    };
    for (const Case& c : cases) EXPECT_EQ(ToastRanking::getStringMaxSizeCut(c.text), c.cut) << c.text;

    EXPECT_TRUE(ToastRanking::utf8_check_is_valid(""));
    EXPECT_TRUE(ToastRanking::utf8_check_is_valid("a\xC3\xA9\xF0\x9F\x98\x80"));
    EXPECT_FALSE(ToastRanking::utf8_check_is_valid("\xED\xA0\x80"));  // an encoded surrogate
    EXPECT_FALSE(ToastRanking::utf8_check_is_valid("\xC3"));
    EXPECT_FALSE(ToastRanking::utf8_check_is_valid("\x80"));
}

TEST(ToastRankingPickTest, PicksAreDistinctAndNeverThePlayer) {
    for (int round = 0; round < 50; ++round) {
        std::vector<int> picks = ToastRanking::pickOpponents(7, 3);
        ASSERT_EQ(picks.size(), 5u);
        for (std::size_t i = 0; i < picks.size(); ++i) {
            EXPECT_NE(picks[i], 3);
            if (i) {
                EXPECT_LT(picks[i - 1], picks[i]);
            }
        }
    }
    EXPECT_EQ(ToastRanking::pickOpponents(6, 0), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(ToastRanking::pickOpponents(3, -1), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(ToastRanking::pickOpponents(0, -1).empty());
}

}  // namespace
}  // namespace toastrankingtest
