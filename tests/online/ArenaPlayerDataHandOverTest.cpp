// Another player's army from the player-data request: read on the worker into a record no
// screen sees, moved into the listed record only when the frame drains the hand-over.
#include <chrono>
#include <memory>
#include <vector>

#include "RequestTestFixture.h"
#include "battle/ArenaPlayerInfo.h"
#include "platform/Scheduler.h"

namespace onlinetest {
namespace {

class ArenaPlayerDataHandOver : public RequestFixture {};

TEST_F(ArenaPlayerDataHandOver, TheListedRecordKeepsItsOldArmyUntilTheDrain) {
    logIn();
    auto listed = std::make_shared<ArenaPlayerInfo>();
    listed->accountId = 5000000000ULL;
    listed->nickname = "Rival";
    listed->setPlayerBattleInfoJsonData([] {
        Json::Value doc;
        doc["BASE"] = Json::Value(Json::arrayValue);
        for (int v : {4, 0, -1, -1, -1}) doc["BASE"].append(v);
        doc["BASE"].append("40");
        return doc;
    }());
    ASSERT_TRUE(listed->isBattleDataLoaded());
    PlayerInfo* oldHero = listed->getHeroInfo();
    std::vector<std::shared_ptr<ArenaPlayerInfo>> list = {listed};

    scriptData("v1/user/get/player_data",
               R"([{"account_id":5000000000,"player_data":{"BASE":[30,2,-1,-1,0,"777"],"UNIT":[[1001,9]]}}])");
    runner->doNetSendGetPlayerData({listed->accountId}, &list);
    platform::Scheduler* frame = platform::Scheduler::getInstance();
    ASSERT_TRUE(frame->waitForPending(1, std::chrono::seconds(20)));
    // Parsed, not handed over: every frame until the drain draws the old army.
    EXPECT_EQ(listed->level, 4);
    EXPECT_EQ(listed->getHeroInfo(), oldHero);
    EXPECT_EQ(listed->getUnitInfo(0), nullptr);
    EXPECT_TRUE(listed->isBattleDataLoaded());

    frame->runPending();
    EXPECT_TRUE(listed->isBattleDataLoaded());
    EXPECT_EQ(listed->level, 30);
    EXPECT_EQ(listed->power.str(), "777");
    ASSERT_NE(listed->getUnitInfo(0), nullptr);
    EXPECT_EQ(listed->getUnitInfo(0)->level, 9);
    ASSERT_NE(listed->getGodWeaponInfo(), nullptr);
    EXPECT_NE(listed->getHeroInfo(), nullptr);
    EXPECT_EQ(listed->nickname, "Rival") << "the listed record's own fields stay";
}

}  // namespace
}  // namespace onlinetest
