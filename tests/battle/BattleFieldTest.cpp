/*
 * Two tests run the battle's actor field on the BattleField fixture. The first fields a hero, two
 * deck units and three enemies, lets them walk and follows one kill from the damage through the
 * gold to the freed pool slot. The second calls chosen loading steps directly, reads the animation
 * cache and then releases everything. Both hand raw pointers to local records to the deck held by
 * the user data singleton, so each clears the deck before its records go out of scope.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BattleFieldFixture.h"
#include "graphics/RXAnimationInfo.h"
#include "lobby/LobbyMain.h"
#include "player/ItemInfo.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerBattleInfo.h"

namespace {

using BattleActors = battletest::BattleField;

// Actors enter through addHero, addArmy and addEnemy, and each one's later state is read through
// the slot table or the pointer returned here.
TEST_F(BattleActors, AHeroADeckAndAWaveWalkAndAKilledEnemyDropsGoldAndCountsOnce) {
    LobbyMain lobbyMain;
    lobbyMain.state = LobbyMain::kTabMain;
    LobbyManager::Instance()->lobbyMain = &lobbyMain;
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    NormalBattleInfo* deck = profile->getNormalBattleInfo();
    ItemInfo* items = UserDataManager::Instance()->getItemInfo();
    scene()->stageInfo.rewards[0].extra = 10000;
    scene()->stageInfo.rewards[0].amount = 7;

    // The sides as the normal stage builds them: the hero, two deck units, a wave of three.
    auto heroRecord = record(1, 2, 1000, "hero1", 0);
    // Map coordinates scale with the loaded map, so the start x is multiplied by loadScale instead
    // of being a fixed pixel value.
    const platform::Vec2 start(400.0f * map()->loadScale, map()->centreY);
    Player* hero = actors()->addHero(profile, heroRecord.get(), &start, true, false);
    ASSERT_NE(hero, nullptr);
    // The test enters the hero in the slot table and in the profile itself, and does the same for
    // each unit's onField entry below.
    actors()->slots[PlayerManager::kHeroSlot] = hero;
    profile->heroActor = hero;
    std::vector<std::unique_ptr<PlayerInfo>> units;
    for (int i = 0; i < 2; ++i) {
        units.push_back(record(2, 1010, 500, "unit_knight"));
        deck->getCurrDeck()[static_cast<std::size_t>(i)] = units.back().get();
        const platform::Vec2 at(start.x + actors()->getStagePosX(i + 1), actors()->getGenStagePosY(i + 1));
        Player* unit = actors()->addArmy(units.back().get(), &at, 0);
        ASSERT_NE(unit, nullptr);
        deck->onField[static_cast<std::size_t>(i)] = unit;
    }
    std::vector<Player*> wave;
    for (int i = 0; i < 3; ++i) wave.push_back(actors()->addEnemy(10010, 1, 1.0f, nullptr));
    for (Player* e : wave) ASSERT_NE(e, nullptr);
    EXPECT_EQ(wave[0]->animation, actors()->getPlayerAni("enemy_slime"));

    // The hero appears, then everyone walks: the army to the right, the wave to the left.
    framesUntil([&] { return hero->motion != Player::APPEAR; });
    // framesUntil also returns when its frame budget runs out, so the motion is checked again
    // before the test goes on.
    ASSERT_EQ(hero->motion, Player::IDLE);
    for (int i = 0; i < PlayerManager::kFieldSlots; ++i)
        if (Player* a = actors()->slots[static_cast<std::size_t>(i)]; a && a->side == 0) a->setMotion(Player::WALK);
    // Holds x values of occupied slots, packed in slot order. The second pass counts occupied
    // slots with its own index, so the two match only while nobody joins or leaves the field
    // during the second of walking.
    std::vector<float> before;
    for (int i = 0; i < PlayerManager::kFieldSlots; ++i)
        if (Player* a = actors()->slots[static_cast<std::size_t>(i)]) before.push_back(a->mapPos.x);
    driver->advance(1.0f);
    int slot = 0;
    for (int i = 0; i < PlayerManager::kFieldSlots; ++i) {
        Player* a = actors()->slots[static_cast<std::size_t>(i)];
        if (!a) continue;
        if (a->side == 0)
            EXPECT_GT(a->mapPos.x, before[static_cast<std::size_t>(slot)]) << "own actor in slot " << i;
        else
            EXPECT_LT(a->mapPos.x, before[static_cast<std::size_t>(slot)]) << "enemy in slot " << i;
        ++slot;
    }
    EXPECT_EQ(actors()->enemyCount, 3);
    EXPECT_EQ(actors()->ownCount, 3);

    // One enemy is killed: it drops its gold, fades and leaves, counted once.
    const RXInteger gold = items->get(ItemInfo::GOLD), kills = profile->killCount;
    Player* victim = wave[1];
    EXPECT_TRUE(victim->addDamage(RXInteger(-100000)));
    // The gold is credited as soon as the DIE motion is set, before a frame runs; the enemy count
    // falls later, once the victim has left the field.
    victim->setMotion(Player::DIE);
    EXPECT_EQ(items->get(ItemInfo::GOLD), gold + RXInteger(7));
    ASSERT_EQ(MagicBoxManager::Instance()->moneyEffects.size(), 1u);
    EXPECT_EQ(MagicBoxManager::Instance()->moneyEffects[0]->amount, 7);
    EXPECT_FALSE(actors()->isEnemayAllDead());
    framesUntil([&] { return actors()->enemyCount == 2; });
    EXPECT_EQ(actors()->enemyCount, 2);
    EXPECT_EQ(victim->inUse, 0) << "its pooled actor is free again";
    EXPECT_EQ(profile->killCount, kills + RXInteger(1));
    // Five more frames would reveal a kill counted again after the actor was freed.
    driver->frames(5);
    EXPECT_EQ(profile->killCount, kills + RXInteger(1));
    EXPECT_EQ(deck->onField[0] != nullptr && deck->onField[1] != nullptr, true) << "the deck stays fielded";
    // The deck holds raw pointers into units, which is destroyed at the end of this body, before
    // TearDown resets the user data.
    deck->getCurrDeck().fill(nullptr);
}

TEST_F(BattleActors, LoadingPreloadsTheWaveAndDeckAnimationsAndTheReleaseForgetsTheField) {
    // The fixture already made a manager; dropping it proves that the loading steps create one and
    // make it active.
    scene()->playerManager.reset();
    StageInfo& stage = scene()->stageInfo;
    stage.set(6, 2);
    stage.waves[0].present = 1;
    stage.waves[0].groupA[0] = 10010;
    stage.waves[1].present = 1;
    stage.waves[1].groupB[2] = 10051;
    stage.waves[2].present = 1;  // beyond the stage's wave count: not preloaded
    stage.waves[2].groupA[0] = 10011;
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    NormalBattleInfo* deck = profile->getNormalBattleInfo();
    auto unit = record(2, 1010, 500, "unit_knight");
    deck->getCurrDeck()[0] = unit.get();

    for (int step : {25, 65, 70}) scene()->loadGameRes(step);
    ASSERT_NE(actors(), nullptr);
    EXPECT_EQ(PlayerManager::getActive(), actors());
    std::vector<std::string> cached;
    for (RXAnimationInfo* a : actors()->aniCache)
        if (a) cached.push_back(a->name);
    // The order is wave 0, wave 1, then the deck. Wave 2 is marked present but lies past the count
    // of 2, so its enemy is absent.
    EXPECT_EQ(cached, (std::vector<std::string>{"enemy_slime", "boss03", "unit_knight"}));

    const platform::Vec2 at(100, 300);
    Player* fielded = actors()->addArmy(unit.get(), &at, 0);
    deck->onField[0] = fielded;
    // One actor fills both outside references, so the release has to clear the deck's field entry
    // and the profile's hero pointer.
    profile->heroActor = fielded;
    scene()->releaseGameRes();
    EXPECT_EQ(scene()->playerManager, nullptr);
    EXPECT_EQ(PlayerManager::getActive(), nullptr);
    EXPECT_EQ(deck->onField[0], nullptr);
    EXPECT_EQ(profile->heroActor, nullptr);
    EXPECT_EQ(g()->findAnimation("enemy_slime"), nullptr) << "the cache went with the manager";
    EXPECT_EQ(InGameUI::Instance()->gameUiAni, nullptr);
    scene()->releaseGameRes();  // twice is harmless
    deck->getCurrDeck().fill(nullptr);
}

}  // namespace
