// The special modes' result screens run seeded through the battle harness against the local
// game server: their steps, settlements and request chains, failures and late replies included,
// each ending at the normal stage.
#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "battle/ArenaPlayerInfo.h"
#include "battle/GameManager.h"
#include "battle_ui/InGameUI.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "guild/GuildBattleEnemyGuildInfo.h"
#include "guild/GuildBossTryInfo.h"
#include "guild/GuildInfo.h"
#include "guild/LobbyGuildBattle.h"
#include "guild/LobbyGuildBoss.h"
#include "modes/ArenaManager.h"
#include "modes/DungeonInfo.h"
#include "modes/DungeonManager.h"
#include "modes/InfinityTowerManager.h"
#include "modes/LobbyDungeon.h"
#include "online/HttpManager.h"
#include "online/NetDataManager.h"
#include "platform/Scheduler.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "support/BattleHarness.h"
#include "support/OtherPlayer.h"
#include "support/ScopedClock.h"
#include "support/ScopedLoopbackClient.h"

namespace moderesulttest {
namespace {

using testsupport::BattleHarness;

GameManager* scene() { return GameManager::Instance(); }
InGameUI* hud() { return InGameUI::Instance(); }
UserDataManager* user() { return UserDataManager::Instance(); }
PlayerManager* field() { return scene()->playerManager.get(); }

std::shared_ptr<ArenaPlayerInfo> opponentPlayer() { return testsupport::otherPlayer("Foe", 88); }

void fall(Player* a) {
    a->canChangeMotion = 1;
    a->setMotion(Player::DIE);
}

class ModeResults : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(client.login()) << client.client()->errorText;
        NetDataManager::Instance()->reset();
        PopupManager::Instance()->reset();
    }
    void TearDown() override {
        HttpManager* runner = user()->getHttpManager();
        EXPECT_TRUE(runner->waitFinished(runner->startedRuns(), std::chrono::seconds(30)));
        platform::Scheduler::getInstance()->discardPending();
        PopupManager::Instance()->reset();
    }

    // Frames until done holds, with replies given time to come back; false after 60 s. An error
    // popup that opens is answered with its button, as a player would (the popup is not drawn
    // here, so its button's action runs at once).
    template <class Done>
    bool waitFor(Done done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end) {
            run->frame();
            if (PopupManager* popup = PopupManager::Instance(); popup->isOpen) {
                ++popupsAnswered;
                std::function<void()> action = popup->action0;
                popup->reset();
                if (action) action();
            }
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    int popupsAnswered = 0;
    bool untilState(int state) {
        return waitFor([state] { return scene()->state == state; });
    }
    bool untilEnemies() {
        return waitFor([] {
            PlayerManager* m = field();
            if (!m || scene()->state != GameManager::kStatePlaying) return false;
            for (int i = 0; i < m->enemyCount; ++i)
                if (Player* e = m->getEnemy(i); e && e->motion != Player::DIE) return true;
            return false;
        });
    }
    // Back at the normal stage: the loading of battle mode 0.
    bool returned() {
        return waitFor([] {
            return scene()->state == GameManager::kStateLoading && scene()->stageInfo.battleMode == 0;
        });
    }
    void script(const std::string& path, int status, const std::string& body = "", int delayMs = 0) {
        gameserver::ScriptedReply r;
        r.status = status;
        r.body = body.empty() ? R"({"result":-1})" : body;
        r.delayMs = delayMs;
        server.server().scripts().add("/api/" + path, r);
    }
    int requests(const std::string& path) {
        int n = 0;
        for (const auto& c : server.server().captured().all())
            if (c.path.find(path) != std::string::npos) ++n;
        return n;
    }
    std::string lastBody(const std::string& path) {
        std::string body;
        for (const auto& c : server.server().captured().all())
            if (c.path.find(path) != std::string::npos) body = c.body;
        return body;
    }
    // An error popup came up and was answered.
    bool errorPopupAnswered() {
        return waitFor([this] { return popupsAnswered > 0; });
    }
    DungeonInfo* dungeon(int kind) { return user()->getDungeonManager()->getDungeon(kind); }
    DungeonInfo* startDungeon(int kind) {
        DungeonInfo* d = dungeon(kind);
        d->calBaseStat(d->getDungeonLevel());
        d->setBattle();
        return d;
    }
    void winDungeon() {
        ASSERT_TRUE(waitFor([this] {
            if (scene()->state == GameManager::kStateWon) return true;
            if (scene()->state == GameManager::kStatePlaying) run->killEnemies();
            return false;
        }));
    }

    // A renderer an earlier test of this program made without a screen size is dropped first,
    // so that the driver's screen is the battle's (the closing tap covers the whole screen).
    std::unique_ptr<BattleHarness> run = [] {
        InGameUI::resetInstance();
        PopupManager::resetInstance();
        LobbyManager::resetInstance();
        RXGraphics::destroyInstance();
        return std::make_unique<BattleHarness>(5u);
    }();
    testsupport::TestGameServer server;
    testsupport::ScopedLoopbackClient client{server};
};

// --- Dungeons

TEST_F(ModeResults, ADungeonVictoryRaisesTheHighestLevelAndATapEndsItsClosing) {
    DungeonInfo* d = startDungeon(DungeonInfo::DIA_MINE);
    ASSERT_EQ(d->getDungeonLevel(), 1);
    winDungeon();
    run->frame();
    EXPECT_EQ(hud()->drawState, 1);
    run->frame();
    EXPECT_EQ(hud()->drawState, 2);
    EXPECT_EQ(d->getDungeonLevel(), 2);
    EXPECT_FLOAT_EQ(hud()->stepTime, 5.0f);
    // Well before the 5 s, a tap closes.
    const RXGraphics* g = RXGraphics::Instance();
    run->driver().press(g->width / 2.0f, g->height / 2.0f);
    run->frame();
    run->driver().release(g->width / 2.0f, g->height / 2.0f);
    run->frame();
    run->frame();
    EXPECT_EQ(scene()->state, GameManager::kStateLoading);
    EXPECT_EQ(scene()->stageInfo.battleMode, 0);
}

TEST_F(ModeResults, AnArenaVictoryTakesNoTapWhileItsRankingUpdateRuns) {
    ArenaManager* a = user()->getArenaManager();
    a->opponent = opponentPlayer();
    a->setBattle();
    ASSERT_TRUE(untilState(GameManager::kStatePlaying));
    script("v1/ranking/update", 200, R"({"result":0,"data":{"my_rank":4,"my_league":0}})");
    testsupport::HeldReply held(server.server(), "/api/v1/ranking/update");
    fall(a->opponentTeam[0]);
    ASSERT_TRUE(waitFor([&] { return hud()->drawState == 2 && held.waiting(); }))
        << "the victory's ranking step, its update held at the server";
    run->driver().tap(RXGraphics::Instance()->width / 2.0f, RXGraphics::Instance()->height / 2.0f);
    EXPECT_EQ(hud()->drawState, 2);
    EXPECT_FLOAT_EQ(hud()->stepTime, 5.0f);
    held.open();
    ASSERT_TRUE(waitFor([] { return hud()->drawState == 3; })) << "the step after the ranking's reply";
    ASSERT_TRUE(returned());
    EXPECT_EQ(a->myInfo->rank, 5u);
    EXPECT_FALSE(a->owesScore()) << "the answered upload carried the score";
    EXPECT_FALSE(a->saveDocument().isMember("SCORE"));
}

TEST_F(ModeResults, AFenrirDefeatSendsTheFightsDamageAndAFailedUploadSkipsTheDeck) {
    run->useSampleAnimation("gameover");
    DungeonInfo* d = startDungeon(DungeonInfo::FENRIR);
    ASSERT_TRUE(untilEnemies());
    d->fenrirDamage = 12345;
    d->battleData->timeLeft = 0.05f;
    ASSERT_TRUE(untilState(GameManager::kStateLost));
    script("v1/ranking/worldboss/update_damage", 500);
    ASSERT_TRUE(waitFor([] { return hud()->drawState == 5; }));
    for (int n = 0; n < 10; ++n) run->frame();
    run->writePicture("fenrir-defeat");
    ASSERT_TRUE(errorPopupAnswered());
    EXPECT_EQ(requests("v1/user/update_assets"), 1);
    EXPECT_NE(lastBody("worldboss/update_damage").find("12345"), std::string::npos);
    // The board's score is the damage dealt, not the panel's lagging copy.
    EXPECT_EQ(d->myRanking.score, 12345);
    ASSERT_TRUE(returned());
    EXPECT_EQ(requests("v1/user/update/deck"), 0);
    // The board was not told: the report is owed, and saved so for the next chance.
    DungeonManager* dungeons = user()->getDungeonManager();
    ASSERT_TRUE(dungeons->owesWorldBossDamage());
    const Json::Value owed = dungeons->toJson()["DAMAGE"];
    EXPECT_EQ(owed[1].asString(), "12345");
    EXPECT_NE(lastBody("worldboss/update_damage").find(owed[2].asString()), std::string::npos)
        << "under the fight id it was sent with";
}

TEST_F(ModeResults, TheDungeonListAFenrirDefeatRebuildsKeepsItsRowsAtFullHeight) {
    // The defeat rows are drawn at half size; the list the defeat hands back to is laid out
    // after them and must not take that size for its rows.
    run->useSampleAnimation("gameover");
    ASSERT_TRUE(run->useSampleAnimation("velmarch_menu"));
    LobbyDungeon list;
    list.menuAni = RXGraphics::Instance()->takeAnimation("velmarch_menu");
    ASSERT_NE(list.menuAni, nullptr);
    list.state = -1;
    list.setState(0);
    const int rowHeight = list.scroll.itemSize;
    ASSERT_GT(rowHeight, 0);
    LobbyManager::Instance()->lobbyDungeon = &list;
    struct Unhook {
        ~Unhook() { LobbyManager::Instance()->lobbyDungeon = nullptr; }
    } unhook;

    DungeonInfo* d = startDungeon(DungeonInfo::FENRIR);
    ASSERT_TRUE(untilEnemies());
    d->battleData->timeLeft = 0.05f;
    ASSERT_TRUE(untilState(GameManager::kStateLost));
    ASSERT_TRUE(returned());
    EXPECT_EQ(list.scroll.itemSize, rowHeight);
    EXPECT_FLOAT_EQ(RXGraphics::Instance()->aniSize, 1.0f);
}

// --- Arena

TEST_F(ModeResults, AnArenaLossBeyondTheScoreLeavesZeroAndSendsZero) {
    ArenaManager* a = user()->getArenaManager();
    a->opponent = opponentPlayer();
    a->myInfo->score = 5;
    a->setBattle();
    a->lossPoints = -20;
    ASSERT_TRUE(untilState(GameManager::kStatePlaying));
    fall(a->playerTeam[0]);
    ASSERT_TRUE(untilState(GameManager::kStateLost));
    ASSERT_TRUE(returned());
    EXPECT_EQ(a->myInfo->score, 0);
    EXPECT_EQ(a->startedFight, 0u) << "the result ends the fight";
    Json::Value sent;
    ASSERT_TRUE(Json::Reader().parse(lastBody("v1/ranking/update"), sent));
    EXPECT_EQ(sent["score"].asUInt64(), 0u);
    EXPECT_EQ(a->opponent->resultMark, 2);
    ASSERT_FALSE(a->battleLogs.empty());
    EXPECT_FALSE(a->battleLogs.back()->won);
}

TEST_F(ModeResults, AFailedRankingUpdateAfterAnArenaWinStillReachesTheNormalStage) {
    ArenaManager* a = user()->getArenaManager();
    a->opponent = opponentPlayer();
    a->setBattle();
    EXPECT_EQ(a->startedFight, a->opponent->accountId);
    const long long before = a->myInfo->score.getInt64();
    ASSERT_TRUE(untilState(GameManager::kStatePlaying));
    script("v1/ranking/update", 500);
    fall(a->opponentTeam[0]);
    ASSERT_TRUE(untilState(GameManager::kStateWon));
    ASSERT_TRUE(errorPopupAnswered());
    ASSERT_TRUE(returned());
    EXPECT_EQ(a->myInfo->score.getInt64(), before + a->winPoints);
    EXPECT_EQ(a->opponent->resultMark, 1);
    // Paid before the upload failed: the rewards count under the arena's tag, the fight ended.
    ASSERT_GT(a->battleRewardCount, 0);
    EXPECT_EQ(user()->getItemInfo()->grantTags().at("ABR"), a->battleRewardCount);
    EXPECT_EQ(a->startedFight, 0u);
    EXPECT_FALSE(a->saveDocument().isMember("FIGHT"));
    // The board was not told: the score is owed, and saved so for the next arena entry.
    EXPECT_TRUE(a->owesScore());
    EXPECT_EQ(a->saveDocument()["SCORE"].asInt64(), before + a->winPoints);
}

// --- Guild war

TEST_F(ModeResults, AGuildWarWinMarksTheOpponentsRoundAndReportsTheWinPoints) {
    GuildBattleEnemyGuildInfo* war = user()->getGuildInfo()->enemyGuild.get();
    ASSERT_NE(war, nullptr);
    // Inside a war window (game clock 05:20, round 1), in the round the war screen shows, as
    // its opening reads it: the start refuses outside them.
    testsupport::ScopedClock warWindow{1768508400, 1000};
    war->isValidDay();
    war->shownRound = war->round;
    auto foe = opponentPlayer();
    war->roundPlayerIds[3] = foe->accountId;
    LobbyGuildBattle screen;
    screen.doButtonStartBattle(foe);
    ASSERT_EQ(scene()->stageInfo.battleMode, 23);
    EXPECT_EQ(user()->getArenaManager()->opponent, foe);
    const int points = war->winPoint.getInt();
    ASSERT_TRUE(untilState(GameManager::kStatePlaying));
    fall(user()->getArenaManager()->opponentTeam[0]);
    ASSERT_TRUE(untilState(GameManager::kStateWon));
    ASSERT_TRUE(returned());
    EXPECT_EQ(war->roundResults[3], GuildBattleEnemyGuildInfo::kWon);
    EXPECT_EQ(foe->warResult, GuildBattleEnemyGuildInfo::kWon);
    EXPECT_EQ(war->myGuildWarPoint.getInt(), points);
    Json::Value sent;
    ASSERT_TRUE(Json::Reader().parse(lastBody("v1/guild/war/update"), sent));
    EXPECT_EQ(sent["update_point"].asInt(), points);
}

TEST_F(ModeResults, AGuildWarLossAgainstAnOpponentOutsideTheRoundsChangesNoRoundAndKeepsThePointsAtZero) {
    GuildBattleEnemyGuildInfo* war = user()->getGuildInfo()->enemyGuild.get();
    // Inside a war window (game clock 05:20, round 1), in the round the war screen shows, as
    // its opening reads it: the start refuses outside them.
    testsupport::ScopedClock warWindow{1768508400, 1000};
    war->isValidDay();
    war->shownRound = war->round;
    auto foe = opponentPlayer();
    war->roundPlayerIds.fill(0);
    war->roundResults.fill(0);
    war->myGuildWarPoint = 0;
    LobbyGuildBattle screen;
    screen.doButtonStartBattle(foe);
    ASSERT_TRUE(untilState(GameManager::kStatePlaying));
    fall(user()->getArenaManager()->playerTeam[0]);
    ASSERT_TRUE(untilState(GameManager::kStateLost));
    ASSERT_TRUE(returned());
    for (int r : war->roundResults) EXPECT_EQ(r, 0);
    EXPECT_EQ(war->myGuildWarPoint.getInt(), 0);
    Json::Value sent;
    ASSERT_TRUE(Json::Reader().parse(lastBody("v1/guild/war/update"), sent));
    EXPECT_LT(sent["update_point"].asInt(), 0);
}

// --- Tower

TEST_F(ModeResults, ATowerWinCarriesTheHerosShareAndClimbsAFloor) {
    // The whole share; a hero without maximum HP carries nothing.
    const struct {
        long long hp, maxHp;
        int carry;
    } cases[] = {{400, 1000, 4000}, {1, 3, 3333}, {0, 0, 0}};
    InfinityTowerManager* tower = user()->getInfinityTowerManager();
    tower->floor = 0;
    int floor = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxHp);
        tower->heroHealth = 10000;
        ASSERT_TRUE(tower->setBattle());
        ASSERT_TRUE(untilEnemies());
        run->killEnemies();
        ASSERT_TRUE(untilState(GameManager::kStateWon));
        run->frame();
        ASSERT_EQ(hud()->drawState, 1);
        Player* hero = scene()->getHeroActor();
        hero->set(Player::MAX_HP, c.maxHp);
        hero->set(Player::HP, c.hp);
        hero->invulnerable = 1;  // no shot still in flight changes it
        ASSERT_TRUE(returned());
        EXPECT_EQ(tower->heroHealth.getInt(), c.carry);
        EXPECT_EQ(tower->floor.getInt(), ++floor);
        ASSERT_TRUE(untilState(GameManager::kStateBegin));
    }
    EXPECT_EQ(requests("v1/ranking/update"), 3);
    EXPECT_EQ(requests("v1/user/update/deck"), 3);
}

// --- Guild boss

class GuildBossResults : public ModeResults {
protected:
    GuildBossTryInfo* bossTry() { return user()->getGuildInfo()->bossTry.get(); }
    // A fight that ends by time at the level reached, with one base reward.
    void fightTo(int level, long long base, int cap) {
        user()->getItemInfo()->set(ItemInfo::GUILD_BOSS_TICKET, 3);
        GuildBossTryInfo* t = bossTry();
        t->mustReward = 0;
        t->levelRewards.clear();
        t->fightRewards.clear();
        auto r = std::make_unique<REWARD_INFO>();
        r->itemId = 300001;
        r->amount = base;
        r->extra = cap;
        t->fightRewards.push_back(std::make_unique<REWARD_INFO>(*r));
        t->levelRewards.push_back(std::move(r));
        screen.doButtonGuildBossBattleStart();
        ASSERT_TRUE(untilEnemies());
        t->phase.count = level - 1;
        t->timeLeft = 0.05f;
        ASSERT_TRUE(untilState(GameManager::kStateLost));
        ASSERT_TRUE(waitFor([t] { return t->mustReward == 1; }));
    }
    LobbyGuildBoss screen;
};

TEST_F(GuildBossResults, ThePayableRewardIsBaseTimesLevelOverAHundredUpToItsCap) {
    const struct {
        int level;
        long long base;
        int cap;
        long long paid;
    } cases[] = {{1, 200, 100000, 2}, {250, 200, 100000, 500}, {250, 200, 300, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        fightTo(c.level, c.base, c.cap);
        EXPECT_EQ(bossTry()->fightRewards[0]->amount.getInt64(), c.paid);
        // The chain runs against a player without a guild: its failure still ends the screen.
        ASSERT_TRUE(returned());
        ASSERT_TRUE(untilState(GameManager::kStateBegin));
    }
}

TEST_F(GuildBossResults, AFailedDamageUploadRequestsNothingFurther) {
    script("v1/guild/boss/update_damage", 500);
    fightTo(1, 200, 1000);
    ASSERT_TRUE(errorPopupAnswered());
    ASSERT_TRUE(returned());
    EXPECT_EQ(requests("v1/user/update_assets"), 1);
    EXPECT_EQ(requests("v1/guild/boss/update_damage"), 1);
    EXPECT_EQ(requests("v1/guild/boss/rankers"), 0);
    EXPECT_EQ(requests("v1/guild/update_exp"), 0);
}

TEST_F(ModeResults, AGuildDungeonInformationWithAnIndexOutsideTheSevenIsRefused) {
    script("v1/guild/dungeon/info", 200, R"({"result":0,"data":{"index":7,"level":3,"hp":"100"}})");
    HttpManager* runner = user()->getHttpManager();
    int ok = 0, failed = 0;
    runner->setOkAction([&] { ++ok; });
    runner->setErrorAction([&] { ++failed; });
    runner->doNetSendGetGuildDungeonInfo();
    ASSERT_TRUE(errorPopupAnswered());
    ASSERT_TRUE(waitFor([&] { return failed == 1; }));
    EXPECT_EQ(ok, 0);
}

// --- A late reply

TEST_F(ModeResults, AManaStoneChainsLateReplyLeavesTheNextResultScreenAlone) {
    DungeonInfo* mana = startDungeon(DungeonInfo::MANA_STONE);
    mana->battleData->waveCount = 1;
    // The chain's last request is held at the server until the next result screen is up.
    script("v1/ranking/update", 200, R"({"result":0,"data":{"my_rank":4}})");
    testsupport::HeldReply held(server.server(), "/api/v1/ranking/update");
    winDungeon();
    ASSERT_TRUE(waitFor([] { return hud()->drawState == 2; }));
    run->driver().tap(RXGraphics::Instance()->width / 2.0f, RXGraphics::Instance()->height / 2.0f);
    ASSERT_TRUE(returned());
    // The chain's last request is on its way.
    ASSERT_TRUE(waitFor([this] { return requests("v1/ranking/update") == 1; }));
    // The next battle ends in a defeat screen, whose steps are 0, 4, 5 and 6: a step 2 could
    // only come from the late action.
    bool sawStep2 = false;
    auto watch = [&sawStep2] {
        if (scene()->state == GameManager::kStateLost && hud()->drawState == 2) sawStep2 = true;
    };
    ASSERT_TRUE(untilState(GameManager::kStateBegin));
    DungeonInfo* mine = startDungeon(DungeonInfo::DIA_MINE);
    ASSERT_TRUE(untilEnemies());
    mine->battleData->timeLeft = 0.05f;
    ASSERT_TRUE(waitFor([&] {
        watch();
        // The late reply lands while the defeat screen runs its steps.
        if (scene()->state == GameManager::kStateLost) held.open();
        return scene()->state == GameManager::kStateLost && hud()->drawState == 5;
    })) << "the defeat screen's step 5";
    // The late reply's action runs.
    HttpManager* runner = user()->getHttpManager();
    ASSERT_TRUE(runner->waitFinished(runner->startedRuns(), std::chrono::seconds(30)));
    run->frame();
    watch();
    EXPECT_FALSE(sawStep2);
    EXPECT_EQ(user()->getPlayerBattleInfo()->powerRanking.rank, 5);
    ASSERT_TRUE(waitFor([&] {
        watch();
        return scene()->state == GameManager::kStateLoading && scene()->stageInfo.battleMode == 0;
    }));
    EXPECT_FALSE(sawStep2);
}

}  // namespace
}  // namespace moderesulttest
