#include <gtest/gtest.h>

#include <sstream>

#include "modes/ArenaPlayerInfo.h"
#include "player/PlayerStateScope.h"

namespace {

Json::Value parse(const std::string& text) {
    Json::Value v;
    std::istringstream in(text);
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &v, &errors)) << errors;
    return v;
}

TEST(ArenaPlayerInfo, TheSnapshotFillsTheHerosSlotsInStatOrder) {
    testsupport::PlayerStateScope scope;
    ArenaPlayerInfo opponent;
    Json::Value stats(Json::arrayValue);
    for (int i = 0; i < 34; ++i) stats.append(1000 + i);
    stats[33] = 5000;  // slot 67 below the base
    stats[16] = 0;     // slot 46 unset
    Json::Value snapshot = parse(R"({"BASE": [12, 1, -1, 2, -1, "123"]})");
    snapshot["STAT"] = stats;
    opponent.setPlayerBattleInfoJsonData(snapshot);

    PlayerInfo* hero = opponent.getHeroInfo();
    EXPECT_EQ(hero->get(71), 1000);
    EXPECT_EQ(hero->get(34), 1031);
    EXPECT_EQ(hero->get(54), 1030);  // listed twice: the later place wins
    EXPECT_EQ(hero->get(67), 10000);
    EXPECT_EQ(hero->get(46), 10000);
    EXPECT_EQ(opponent.jobLook, 2);
    EXPECT_EQ(opponent.vehicleIndex, 2);
}

TEST(ArenaPlayerInfo, ADamagedSnapshotLeavesTheDefaults) {
    testsupport::PlayerStateScope scope;
    for (const char* text : {"[]", R"({"BASE": "x", "STAT": {"0": 1}})", R"({"STAT": ["a", null]})"}) {
        ArenaPlayerInfo opponent;
        opponent.setPlayerBattleInfoJsonData(parse(text));
        EXPECT_EQ(opponent.vehicleIndex, -1) << text;
        EXPECT_EQ(opponent.jobLook, 1) << text;  // the first job row's look
        EXPECT_EQ(opponent.getHeroInfo()->get(71), 0) << text;
        EXPECT_EQ(opponent.getHeroInfo()->get(67), 10000) << text;
    }
}

}  // namespace
