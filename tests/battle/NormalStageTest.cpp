#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/GameManager.h"
#include "battle/PlayerManager.h"
#include "battle_ui/InGameUI.h"
#include "engine/RXTime.h"
#include "frame/LobbyManager.h"
#include "online/NetDataManager.h"
#include "platform/AccountSdk.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "graphics/RXGraphics.h"
#include "support/BattleHarness.h"

namespace normalstagetest {
namespace {

using testsupport::BattleHarness;

GameManager* scene() { return GameManager::Instance(); }
PlayerBattleInfo* profile() { return UserDataManager::Instance()->getPlayerBattleInfo(); }
int stat(PlayerBattleInfo::ESTAT i) { return static_cast<int>(profile()->get(i).getInt64()); }
bool playing() { return scene()->state == GameManager::kStatePlaying; }
constexpr int kLoadAndBanners = 400;


// The normal stage played headless on the sample content: the army walks, waves enter, the
// enemies die as a stronger army would kill them (the harness takes their HP each frame).
class NormalStage : public ::testing::Test {
protected:
    std::unique_ptr<BattleHarness> run = std::make_unique<BattleHarness>(7u);

    void startPlaying(int d, int c, int s) {
        run->startStage(d, c, s);
        ASSERT_TRUE(run->runUntil(playing, kLoadAndBanners));
    }
    // Frames with every entered enemy killed, until done or the budget ends.
    template <class Done>
    bool fightUntil(Done done, int budget = 6000) {
        for (int n = 0; n < budget; ++n) {
            if (playing()) run->killEnemies();
            run->frame();
            if (done()) return true;
        }
        return false;
    }
};

TEST_F(NormalStage, ThreeStagesInARowAreWonAndTheAccountMovesOn) {
    startPlaying(0, 0, 0);
    ASSERT_NE(scene()->getHeroActor(), nullptr) << "the army of the normal stage is built";
    for (int won = 1; won <= 3; ++won) {
        ASSERT_TRUE(fightUntil([] { return scene()->state == GameManager::kStateWon; })) << "victory " << won;
        EXPECT_EQ(scene()->waveIndex, 5);
        if (won == 1) {
            run->frame();
            run->frame();
            run->writePicture("stage-won");
        }
        ASSERT_TRUE(fightUntil(playing)) << "the next stage starts in place";
        EXPECT_EQ(stat(PlayerBattleInfo::STAGE), won);
        EXPECT_EQ(stat(PlayerBattleInfo::CHAPTER), 0);
    }
    const auto events = platform::AccountSdk::getInstance()->events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Clear1-1"), 1);
}

TEST_F(NormalStage, TheBossWaveHoldsItsBossAndItsTimerRunsOnlyWhilePlaying) {
    run->useSampleAnimation("game_ui");
    startPlaying(0, 0, 0);
    // A boss group of three: each enters as the boss in turn, the last keeps the slot.
    scene()->stageInfo.waves[GameManager::kBossWave].groupA = {10001, 10002, 10003, 0, 0};
    ASSERT_TRUE(fightUntil([] { return scene()->waveIndex == GameManager::kBossWave && scene()->state ==
                                                                                         GameManager::kStateBossEntrance; }));
    Player* boss = scene()->getActor(GameManager::kBossSlot);
    ASSERT_NE(boss, nullptr);
    for (int n = 0; n < 20; ++n) run->frame();
    run->writePicture("boss-entrance");
    EXPECT_EQ(boss->getInt(Player::DATA_ID), 10003);
    EXPECT_EQ(scene()->playerManager->enemyCount, 3);
    EXPECT_FLOAT_EQ(scene()->bossTimer, static_cast<float>(scene()->stageInfo.getInt(9)) / 1000.0f);
    const float atEntrance = scene()->bossTimer;
    ASSERT_TRUE(run->runUntil(playing, 2000));
    EXPECT_FLOAT_EQ(scene()->bossTimer, atEntrance) << "the entrance does not count";
    run->frame();
    EXPECT_LT(scene()->bossTimer, atEntrance);
    // Left alone the boss outlasts its timer: the stage is lost and the stay starts.
    scene()->bossTimer = 0.05f;
    ASSERT_TRUE(run->runUntil([] { return scene()->state == GameManager::kStateLost; }, 60));
    EXPECT_FLOAT_EQ(scene()->bossTimer, 0.0f);
    for (int n = 0; n < 12; ++n) run->frame();
    run->writePicture("stage-lost");
    ASSERT_TRUE(run->runUntil([] { return stat(PlayerBattleInfo::STAGE_REPEAT) == 1; }, 2000));
    EXPECT_NE(scene()->state, GameManager::kStateLoading) << "the stage restarts in place";
    EXPECT_EQ(stat(PlayerBattleInfo::STAGE), 0);

    // The stay loop: the boss wave's first enemy restarts the stage, whose wave 0 then
    // sends only its second group.
    ASSERT_TRUE(fightUntil([] { return scene()->waveIndex == 3; }));
    ASSERT_TRUE(fightUntil([] { return scene()->waveIndex == 0; }));
    EXPECT_EQ(scene()->stageInfo.waves[0].cursor, 1);
    EXPECT_EQ(scene()->getActor(GameManager::kBossSlot), nullptr);
    EXPECT_EQ(stat(PlayerBattleInfo::STAGE_REPEAT), 1);
}

TEST_F(NormalStage, TheBossButtonEndsTheStayWithItsRewardAndJumpsToTheBossWave) {
    startPlaying(0, 0, 0);
    EXPECT_FALSE(scene()->canTryBoss()) << "only while staying";
    profile()->set(PlayerBattleInfo::STAGE_REPEAT, 1);
    const unsigned long long now = app::FT2ULL(app::FTGetNow());
    // Sample "challengereward": an hour at most, 30 per ten minutes.
    const struct {
        unsigned long long stayed;
        int amount;
    } cases[] = {{25 * app::FT_MINUTE, 75}, {2 * app::FT_HOUR, 180}, {59 * app::FT_SECOND, 0}};
    for (const auto& c : cases) {
        profile()->stageRepeatStart = now - c.stayed;
        EXPECT_EQ(scene()->stayRewardAmount(), c.amount) << c.stayed / app::FT_SECOND << " s";
    }
    profile()->stageRepeatStart = now - 25 * app::FT_MINUTE;
    ItemInfo* items = UserDataManager::Instance()->getItemInfo();
    const long long before = items->get(ItemInfo::GOLD).getInt64();
    ASSERT_TRUE(scene()->canTryBoss());
    scene()->normalStageTryBoss();
    EXPECT_EQ(items->get(ItemInfo::GOLD).getInt64() - before, 75);
    EXPECT_EQ(stat(PlayerBattleInfo::STAGE_REPEAT), 0);
    EXPECT_EQ(scene()->waveIndex, GameManager::kBossWave);
    EXPECT_EQ(scene()->state, GameManager::kStatePlaying) << "the battle state stays";
    ASSERT_TRUE(fightUntil([] { return scene()->state == GameManager::kStateBossEntrance; }, 2000));

    // Under a minute: no popup, no reward, the flag cleared all the same.
    ASSERT_TRUE(run->runUntil(playing, 2000));
    profile()->set(PlayerBattleInfo::STAGE_REPEAT, 1);
    profile()->stageRepeatStart = app::FT2ULL(app::FTGetNow()) - 30 * app::FT_SECOND;
    LobbyManager::Instance()->resetReward();
    const long long gold = items->get(ItemInfo::GOLD).getInt64();
    scene()->normalStageTryBoss();
    EXPECT_EQ(items->get(ItemInfo::GOLD).getInt64(), gold);
    EXPECT_EQ(stat(PlayerBattleInfo::STAGE_REPEAT), 0);
}

TEST_F(NormalStage, TheHeroCutInSlowsTheBattleUntilItsBannerEndsAndARecastRestartsIt) {
    startPlaying(0, 0, 0);
    InGameUI* hud = InGameUI::Instance();
    const float normal = RXGraphics::Instance()->battleTimeScale;
    hud->setHeroSkillEffect();
    EXPECT_FLOAT_EQ(RXGraphics::Instance()->battleTimeScale, normal * InGameUI::kCutInSlowdown);
    for (int n = 0; n < 3; ++n) run->frame();
    run->writePicture("cut-in");
    ASSERT_TRUE(hud->heroSkillCutIn);
    hud->setHeroSkillEffect();
    int frames = 0;
    while (hud->heroSkillCutIn && frames < 600) {
        EXPECT_FLOAT_EQ(RXGraphics::Instance()->battleTimeScale, normal * InGameUI::kCutInSlowdown);
        run->frame();
        ++frames;
    }
    EXPECT_FALSE(hud->heroSkillCutIn);
    EXPECT_GT(frames, 3) << "the recast plays its banner from the start";
    EXPECT_FLOAT_EQ(RXGraphics::Instance()->battleTimeScale, normal);
}

TEST_F(NormalStage, TheArmyStartsAWaveOnlyAfterStandingAtItsGroundForHalfASecond) {
    startPlaying(0, 0, 0);
    ASSERT_TRUE(fightUntil([] { return scene()->waveArrived == 1; }, 2000));
    run->writePicture("stage-play");
    // Next wave: the army walks on; pushed back while waiting it waits again from the start.
    ASSERT_TRUE(fightUntil([] { return scene()->waveIndex == 1; }));
    ASSERT_TRUE(fightUntil([] { return scene()->arrivalWait < GameManager::kArrivalWait; }, 2000));
    Player* hero = scene()->getHeroActor();
    ASSERT_NE(hero, nullptr);
    hero->mapPos.x -= 200.0f;
    run->frame();
    EXPECT_FLOAT_EQ(scene()->arrivalWait, GameManager::kArrivalWait);
    EXPECT_EQ(scene()->waveArrived, 0);
    for (const auto& w : scene()->stageInfo.waves) EXPECT_EQ(w.present, 0);
    ASSERT_TRUE(fightUntil([] { return scene()->waveArrived == 1; }, 2000));
    EXPECT_EQ(scene()->stageInfo.waves[1].present, 1);

    // A living member without a formation place holds the next wave until it falls.
    ASSERT_TRUE(fightUntil([] { return scene()->waveIndex == 2; }));
    const platform::Vec2 at(hero->mapPos.x, hero->mapPos.y);
    Player* stray = scene()->playerManager->addArmy(1001, 1, &at, 0);
    ASSERT_NE(stray, nullptr);
    ASSERT_EQ(scene()->playerManager->getPosIdx(stray), -1);
    EXPECT_FALSE(fightUntil([] { return scene()->waveArrived == 1; }, 600));
    stray->set(Player::HP, 0);
    EXPECT_TRUE(fightUntil([] { return scene()->waveArrived == 1; }, 600));
}

// With actors whose hit frames strike, the army's own blows clear the waves: no enemy is
// taken by the test.
TEST(NormalStageOwnBlows, TheHerosHitsTakeTheEnemiesHpAndClearTheFirstWave) {
    BattleHarness h(7u);
    h.useHittingActors();
    h.startStage(0, 0, 0);
    ASSERT_TRUE(h.runUntil(playing, kLoadAndBanners));
    ASSERT_TRUE(h.runUntil([] { return scene()->playerManager->enemyCount > 0; }, 2000)) << "the first wave entered";
    Player* first = scene()->playerManager->getEnemy(0);
    ASSERT_NE(first, nullptr);
    const RXInteger full = first->get(Player::MAX_HP);
    EXPECT_TRUE(h.runUntil([&] { return first->get(Player::HP) < full; }, 1200)) << "a blow landed";
    EXPECT_TRUE(h.runUntil([] { return scene()->waveIndex >= 1; }, 6000)) << "the first wave was cleared";
}

// A party change re-initialises the hero with the animation "hero1" (not its record's):
// the sample content's one must walk as the spawned hero does, or the hero stands in its walk
// motion without moving and the wave never starts.
TEST(NormalStageOwnBlows, TheHeroReinitialisedByAPartyChangeWalksOnToTheWavesGround) {
    BattleHarness h(7u);
    h.useHittingActors();
    ASSERT_TRUE(h.useSampleAnimation("hero1"));
    h.startStage(0, 0, 0);
    ASSERT_TRUE(h.runUntil(playing, kLoadAndBanners));
    Player* hero = scene()->getHeroActor();
    ASSERT_NE(hero, nullptr);
    scene()->playerManager->updatePlayers();
    ASSERT_EQ(scene()->getHeroActor(), hero);
    const float from = hero->mapPos.x;
    ASSERT_TRUE(h.runUntil([] { return scene()->waveArrived == 1; }, 2000))
        << "the hero stayed at " << hero->mapPos.x << " from " << from << ", motion " << hero->motion;
    EXPECT_GT(hero->mapPos.x, from);
}

std::string traceOf(unsigned int seed, int frames) {
    BattleHarness h(seed);
    h.startStage(0, 0, 0);
    for (int n = 0; n < frames; ++n) {
        if (playing()) h.killEnemies();
        h.frame();
    }
    return h.traceText();
}

TEST(NormalStageDeterminism, TheSameSeedGivesTheSameTraceAndAnotherSeedAnother) {
    const std::string a = traceOf(11u, 900);
    const std::string b = traceOf(11u, 900);
    const std::string c = traceOf(12u, 900);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(a.find("state 21"), std::string::npos);
}

}  // namespace
}  // namespace normalstagetest
