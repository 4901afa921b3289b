/*
 * Checks the infinity tower's manager against small tables: the climb with its carried health, the
 * weekly season, the saved members, floor battles and the coin shop. The tests set the manager's
 * fields or the clock directly, call one method, then read back both the fields and the "dungeon"
 * document waiting to be saved. Several of the objects used are process-wide singletons, so a test
 * that redirects a folder or starts a request has to put things right before it ends.
 */
#include <gtest/gtest.h>

#include <chrono>
#include "battle/GameManager.h"
#include "battle/Player.h"
#include "modes/DungeonManager.h"
#include "modes/TowerFixture.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"

#include "engine/RXFile.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "platform/Scheduler.h"
#include "support/TableFiles.h"
#include "support/TempDir.h"

namespace {

using towertest::TowerFixture;

class InfinityTowerManagerTest : public TowerFixture {};

TEST_F(InfinityTowerManagerTest, InitReadsTheTablesAndStartsAFreshClimb) {
    InfinityTowerManager* t = tower();
    // Fatal, because the lines below index into the floors; the size checks on the goods and the
    // rank rewards guard their indexing in the same way.
    ASSERT_EQ(t->getFloorCount(), 3);
    EXPECT_EQ(t->floor, 0);
    EXPECT_EQ(t->heroHealth, 10000);
    EXPECT_EQ(t->floors[0]->timeLimitMs, 59999);
    EXPECT_EQ(t->floors[0]->rewardCount, 2);  // 240101: jewels and gold
    EXPECT_EQ(t->floors[0]->rewards[1].amount, 500);
    ASSERT_EQ(t->shopGoods.size(), 3u);
    EXPECT_EQ(t->shopGoods[2]->priceItem, 300065);
    EXPECT_EQ(t->shopGoods[2]->price, 200);
    ASSERT_EQ(t->rankRewards.size(), 6u);
    EXPECT_EQ(t->rankRewards[5]->firstRank, 101);
    EXPECT_EQ(t->rankRewards[5]->lastRank, 200);
}

TEST_F(InfinityTowerManagerTest, TheSeasonEndsOnlyOnceAFullSecondHasPassed) {
    InfinityTowerManager* t = tower();
    t->seasonEnd = app::FTSetTime(2026, 1, 1, 0, 0, 0);
    t->floor = 2;
    t->heroHealth = 4000;

    // Half a second past the end the remaining time already reads 0, but the climb is untouched
    // and nothing is queued for saving.
    at(2026, 1, 1, 0, 0, 0, 500000);
    EXPECT_EQ(t->getSeasonRemainTime(), 0);
    EXPECT_EQ(t->floor, 2);
    EXPECT_TRUE(pending("dungeon").isNull());

    at(2026, 1, 1, 0, 0, 1);
    // The getter has a side effect: this call still returns 0, yet it also resets the climb, moves
    // the end on by seven days and queues the save. Only the next call counts down to the new end.
    EXPECT_EQ(t->getSeasonRemainTime(), 0);
    EXPECT_EQ(t->floor, 0);
    EXPECT_EQ(t->heroHealth, 10000);
    EXPECT_EQ(app::FT2ULL(t->seasonEnd), app::FT2ULL(app::FTSetTime(2026, 1, 8, 0, 0, 0)));
    const Json::Value saved = pending("dungeon");
    ASSERT_TRUE(saved.isObject());
    EXPECT_EQ(saved["INFI"][0].asInt(), 0);
    EXPECT_EQ(saved["INFI"][1].asInt(), 10000);
    // INFI is positional: floor, health, the two tower units, then the season's end as a 64-bit
    // number.
    EXPECT_EQ(saved["INFI"][4].asUInt64(), app::FT2ULL(t->seasonEnd));

    // A week minus the second already gone.
    EXPECT_EQ(t->getSeasonRemainTime(), 7 * 24 * 3600 - 1);
}

TEST_F(InfinityTowerManagerTest, ANewAccountStartsItsSeasonAtTheFirstCheck) {
    InfinityTowerManager* t = tower();
    t->floor = 1;  // as if a battle had been won before any document came
    t->open = 1;
    t->checkUpgrade();
    EXPECT_TRUE(t->notice);
    EXPECT_EQ(t->floor, 0);
    EXPECT_EQ(t->heroHealth, 10000);
    EXPECT_EQ(app::FT2ULL(t->seasonEnd), app::FT2ULL(app::FTSetTime(2026, 1, 8, 0, 0, 0)));
    EXPECT_TRUE(pending("dungeon").isMember("INFI"));

    // The notice is worked out again at each check: raised above with full health, it drops once
    // the hero has no health left, even with the tower still open.
    t->heroHealth = 0;
    t->checkUpgrade();
    EXPECT_FALSE(t->notice);
}

TEST_F(InfinityTowerManagerTest, TheDungeonDocumentRoundTripsTheTowerBesideTheDungeons) {
    InfinityTowerManager* t = tower();
    Json::Value doc;
    doc["INFI"].append(2);
    doc["INFI"].append(6543);
    doc["INFI"].append(1001);
    doc["INFI"].append(1002);
    doc["INFI"].append(Json::UInt64(app::FT2ULL(app::FTSetTime(2026, 1, 8, 0, 0, 0))));
    doc["INFI_SHOP"].append(0);
    doc["INFI_SHOP"].append(1);  // the third entry is missing: not bought
    DungeonManager* dungeons = state()->getDungeonManager();
    dungeons->load(doc);
    EXPECT_EQ(t->floor, 2);
    EXPECT_EQ(t->heroHealth, 6543);
    EXPECT_EQ(t->towerUnits[0], 1001);
    EXPECT_EQ(t->towerUnits[1], 1002);
    EXPECT_FALSE(t->shopGoods[0]->bought);
    EXPECT_TRUE(t->shopGoods[1]->bought);
    EXPECT_FALSE(t->shopGoods[2]->bought);

    t->save();
    Json::Value saved = pending("dungeon");
    EXPECT_TRUE(saved["DUNGEON"].isObject());  // the dungeons' own members ride beside the tower's
    // Saving writes one entry per goods, so the short list [0, 1] comes back as [0, 1, 0]. The
    // missing entry is added only now, because the load above had to see the list without it.
    doc["INFI_SHOP"].append(0);
    EXPECT_EQ(saved["INFI"], doc["INFI"]);
    EXPECT_EQ(saved["INFI_SHOP"], doc["INFI_SHOP"]);
}

TEST_F(InfinityTowerManagerTest, DamagedTowerMembersReadAsDefaults) {
    InfinityTowerManager* t = tower();
    // Three kinds of damage: members of the wrong type, arrays with out-of-range or non-numeric
    // entries, and an object or null in place of an array. The same manager reads all three in
    // turn, so each is read over what the last one left.
    for (const char* text : {R"({"INFI": "x", "INFI_SHOP": 3})", R"({"INFI": [99, -5, "a"], "INFI_SHOP": [1, "z"]})",
                             R"({"INFI": {}, "INFI_SHOP": null})"}) {
        Json::Value doc;
        Json::Reader().parse(text, doc);
        t->readFrom(doc);
        EXPECT_GE(t->floor, 0) << text;
        // 3 is a valid floor here: it means that all three floors are cleared.
        EXPECT_LE(t->floor, 3) << text;
        EXPECT_GE(t->heroHealth, 0) << text;
        EXPECT_LE(t->heroHealth, 10000) << text;
    }
}

TEST_F(InfinityTowerManagerTest, AFloorBattleTakesWholeSecondsAndReportsItsStart) {
    InfinityTowerManager* t = tower();
    ASSERT_TRUE(t->setBattle());
    ASSERT_TRUE(t->battleData);
    // The table's 59999 ms are cut to whole seconds, giving 59 and not 59.999 or 60.
    EXPECT_EQ(t->battleData->timeLeft, 59.0f);
    EXPECT_EQ(t->remainTime, 59.0f);
    EXPECT_EQ(t->timeLimit, 59.0f);
    EXPECT_EQ(t->battleData->bossId, 10003);
    EXPECT_EQ(t->battleData->enemyLevel, 5);
    EXPECT_EQ(t->battleData->waveCount, 1);
    EXPECT_EQ(t->battleData->waves[0].spawnNow, 0);  // group 0: an empty wave
    EXPECT_EQ(t->currFloorInfo, t->floors[0].get());
    GameManager* game = GameManager::Instance();
    EXPECT_EQ(game->stageInfo.battleMode, 21);
    EXPECT_EQ(game->stageInfo.mapTheme, 8);
    EXPECT_EQ(game->state, GameManager::kStateLoading);
}

TEST_F(InfinityTowerManagerTest, AWinCarriesTheHealthAndTheLastFloorStaysTheLast) {
    InfinityTowerManager* t = tower();
    Player hero;
    hero.set(Player::MAX_HP, 8000);
    hero.set(Player::HP, 4000);
    ASSERT_TRUE(t->setBattle());
    t->setBattleWon(&hero);
    // Health is carried as a share of 10000, not as points: 4000 of 8000 is a half, so 5000.
    EXPECT_EQ(t->heroHealth, 5000);
    EXPECT_EQ(t->floor, 1);
    EXPECT_EQ(pending("dungeon")["INFI"][1].asInt(), 5000);
    EXPECT_EQ(t->myRanking.score, 1);

    // Without a hero actor the health stays.
    t->setBattleWon(nullptr);
    t->setBattleWon(nullptr);
    t->setBattleWon(nullptr);
    EXPECT_EQ(t->heroHealth, 5000);
    // One win with a hero and three without would make 4, but the floor stops at the floor count,
    // 3.
    EXPECT_EQ(t->floor, 3);
    EXPECT_TRUE(t->isAllCleared());
    // Floor 3 is one past the last index, so the current stage falls back to the last row.
    EXPECT_EQ(t->getCurrStageInfo(), t->floors[2].get());

    // The ranking request went to no server here: its failure is taken as a frame takes it, which frees the
    // request client again.
    HttpManager* runner = state()->getHttpManager();
    // The wait has to come before the scheduler runs: only a finished run has a result for the
    // scheduler to deliver on this thread.
    EXPECT_TRUE(runner->waitFinished(runner->startedRuns(), std::chrono::seconds(30)));
    platform::Scheduler::getInstance()->runPending();
    EXPECT_FALSE(HttpRequestInfo::Instance()->busy);
}

TEST_F(InfinityTowerManagerTest, AnEmptyFloorTableStartsNoBattle) {
    testsupport::TempDir dir;
    RXFile* file = RXFile::Instance();
    const std::string old = file->downloadFolder;
    file->downloadFolder = dir.path();
    testsupport::writeTable(dir.file("infinitytowertable.dat"), testsupport::cellsTable({}, {}));
    InfinityTowerManager* t = tower();
    // A second init reads the tables again, this time finding the empty floor table in the
    // temporary folder.
    t->init();
    EXPECT_EQ(t->getFloorCount(), 0);
    EXPECT_EQ(t->getCurrStageInfo(), nullptr);
    EXPECT_FALSE(t->setBattle());
    // The refusal comes before the shared game state is touched; a started floor battle would show
    // mode 21 here.
    EXPECT_EQ(GameManager::Instance()->stageInfo.battleMode, 0);
    EXPECT_FALSE(t->battleData);
    // The checks above are all non-fatal so that this line is reached; a fatal one would leave
    // later tests reading from a deleted folder.
    file->downloadFolder = old;
}

TEST_F(InfinityTowerManagerTest, GoodsAreBoughtOnceForTheirPrice) {
    InfinityTowerManager* t = tower();
    ItemInfo* items = state()->getItemInfo();
    items->init();
    // 120 coins cover the first goods at 50, leaving 70, which is too little for the third at 200.
    items->set(ItemInfo::TOWER_COIN, 120);
    InfinityShopGoods& goods = *t->shopGoods[0];
    EXPECT_TRUE(goods.isCanBuyGoods());
    goods.doBuyGoods();
    EXPECT_TRUE(goods.bought);
    EXPECT_EQ(items->get(ItemInfo::TOWER_COIN), 70);
    // The jewels granted write their own asset entry beside the purchase's.
    auto purchases = [] {
        // Filters the log afresh at each call, so the same lambda can show later that no second
        // purchase was added.
        Json::Value out(Json::arrayValue);
        for (const Json::Value& e : LogManager::Instance()->getLogs())
            if (e["type"].asInt() == 27) out.append(e);
        return out;
    };
    ASSERT_EQ(purchases().size(), 1u);
    EXPECT_EQ(purchases()[0]["log"]["PRICE_IDX"].asInt(), 300065);
    EXPECT_EQ(purchases()[0]["log"]["PRICE_AMOUNT"].asInt(), 50);
    EXPECT_EQ(purchases()[0]["log"]["REWARD_IDX"].asInt(), 300002);
    EXPECT_EQ(purchases()[0]["log"]["REWARD_AMOUNT"].asInt(), 100);
    EXPECT_EQ(items->get(ItemInfo::JEWEL), 100);
    EXPECT_EQ(pending("dungeon")["INFI_SHOP"][0].asInt(), 1);

    // The 70 coins left would still pay the price of 50, so it is the bought mark that stops this
    // second purchase.
    goods.doBuyGoods();
    EXPECT_EQ(items->get(ItemInfo::TOWER_COIN), 70);
    EXPECT_EQ(purchases().size(), 1u);

    // Too dear: nothing.
    t->shopGoods[2]->doBuyGoods();
    EXPECT_FALSE(t->shopGoods[2]->bought);
    EXPECT_EQ(items->get(ItemInfo::TOWER_COIN), 70);

    // A new season keeps what was bought.
    t->seasonEnd = app::FTSetTime(2025, 12, 1, 0, 0, 0);
    // Called for its side effect: the end set above is long past, so the season rolls over here.
    t->getSeasonRemainTime();
    EXPECT_TRUE(goods.bought);
}

}  // namespace
