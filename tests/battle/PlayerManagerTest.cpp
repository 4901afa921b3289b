/*
 * Exercises PlayerManager, which keeps the battlefield's slots, actor pool, draw order and
 * animation cache, on a fixture that supplies the map, the scene and the global state. A test
 * builds a record, lets an add method turn it into a Player, and then reads the manager's fields
 * directly. calDrawOrder is the hub: it sorts the actors, brings the enemy and own lists up to
 * date and carries out the removals marked with removeNow, so tests call it after changing actors
 * and before reading those results. Kill count, deck and hero reference live in the
 * UserDataManager profile, which outlasts a single actor.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BattleFieldFixture.h"
#include "graphics/RXAnimationInfo.h"
#include "player/BuffInfo.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerBattleInfo.h"

namespace {

using ActorManager = battletest::BattleField;

// The number of field slots, not the size of the pool, limits how many actors can be in battle.
// Each spawn method has to report a full field by returning null, so callers must be ready for
// that result.
TEST_F(ActorManager, FiftyActorsFillTheFieldAndThenEverySpawnReturnsNull) {
    auto u = record(2, 1010, 100, "unit_knight");
    for (int i = 0; i < PlayerManager::kFieldSlots; ++i) {
        const platform::Vec2 at(100.0f + static_cast<float>(i), 300.0f);
        ASSERT_NE(actors()->addArmy(u.get(), &at, 0), nullptr) << i;
    }
    EXPECT_EQ(actors()->pool.size(), 50u) << "the army came from the pool";
    auto h = record(1, 2, 100, "hero1", 0);
    const platform::Vec2 at(100, 300);
    EXPECT_EQ(actors()->addArmy(u.get(), &at, 0), nullptr);
    EXPECT_EQ(actors()->addArmy(1010, 1, &at, 0), nullptr);
    EXPECT_EQ(actors()->addEnemy(10010, 1, 1.0f, &at), nullptr);
    // The hero has slot 50 to itself, beyond the field slots 0 to 49, yet it is refused too once
    // those are taken.
    EXPECT_EQ(actors()->addHero(nullptr, h.get(), &at, true, false), nullptr);
    EXPECT_EQ(actors()->addItem(300001, &at, 1), nullptr);

    // The pool grows rather than running dry.
    EXPECT_NE(actors()->findEmptyPlayer(), nullptr);
    EXPECT_EQ(actors()->pool.size(), 51u);
}

TEST_F(ActorManager, FormationPlacesAndSpawnRows) {
    const float s = g()->scale;
    // These x offsets are in unscaled units, and getStagePosX multiplies them by the global scale:
    // at a scale of 2, place 3 lies at -640.
    const float expected[] = {-70, -140, 0, -320, -250, -390, 100, -200};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(actors()->getStagePosX(i), expected[i] * s) << i;
    // Rows are placed in multiples of v, half the band's height plus 25 scaled units, from the
    // centre line. With a centre of 300 and v of 100, row 1 is at 400, row 6 at 250, row 7 at 0
    // and row 9 at 300.
    const float c = map()->centreY, v = (map()->bandBottom - map()->bandTop) * 0.5f + 25.0f * s;
    EXPECT_FLOAT_EQ(actors()->getGenStagePosY(1), c + v);
    EXPECT_FLOAT_EQ(actors()->getGenStagePosY(6), c - 0.5f * v);
    EXPECT_FLOAT_EQ(actors()->getGenStagePosY(7), c - 3.0f * v);
    EXPECT_FLOAT_EQ(actors()->getGenStagePosY(9), c);
    // Consecutive spawn rows alternate below and above the centre line.
    EXPECT_GT(actors()->getGenPosY(), c);
    // Each call advances genCounter, so this check depends on being the second one: an extra call
    // before it would put the row back on the other side.
    EXPECT_LT(actors()->getGenPosY(), c);
    EXPECT_EQ(actors()->genCounter, 2);
}

TEST_F(ActorManager, LivingEnemiesDrawAfterOwnActorsAndEqualKeysKeepSlotOrder) {
    auto own = record(2, 1010, 100, "unit_knight");
    auto foe = record(3, 10010, 100, "enemy_slime");
    // p3 and p4 differ only in the fraction of y. Compared as floats, 350.2 would come before
    // 350.7, but the sort key drops the fraction, so both count as 350 and the slot order decides.
    const platform::Vec2 p0(100, 500), p1(900, 300), p2(800, 400), p3(200, 350.7f), p4(300, 350.2f);
    Player* a0 = actors()->addArmy(own.get(), &p0, 0);
    Player* a1 = actors()->addArmy(foe.get(), &p1, 1);
    Player* a2 = actors()->addArmy(foe.get(), &p2, 1);
    Player* a3 = actors()->addArmy(own.get(), &p3, 0);
    Player* a4 = actors()->addArmy(own.get(), &p4, 0);
    a2->motion = Player::DIE;  // a corpse sorts by its y alone
    // By key: a3 and a4 at 350, the corpse a2 at 400, a0 at 500. The living enemy a1 comes last
    // although its y of 300 is the smallest.
    const std::vector<Player*> expected = {a3, a4, a2, a0, a1};
    for (bool bubble : {false, true}) {
        // Both sorting paths have to give the same order, which holds only if each is stable for
        // equal keys.
        actors()->bubbleSortDrawList = bubble;
        actors()->calDrawOrder();
        ASSERT_EQ(actors()->drawCount, 5);
        std::vector<Player*> order;
        for (int i = 0; i < actors()->drawCount; ++i) order.push_back(actors()->getPlayer(i));
        EXPECT_EQ(order, expected) << (bubble ? "bubble sort" : "stable sort");
    }
    // The side lists: enemies by x ascending, own actors by x descending.
    EXPECT_EQ(actors()->getEnemy(0), a2);
    EXPECT_EQ(actors()->getHero(0), a4);
    EXPECT_FLOAT_EQ(actors()->enemyFrontX, 900.0f) << "the corpse is no front";
    EXPECT_FLOAT_EQ(actors()->ownFrontX, 300.0f);
}

TEST_F(ActorManager, LookupsOfTheSides) {
    EXPECT_TRUE(actors()->isEnemayAllDead()) << "no enemies at all";
    auto own = record(2, 1010, 100, "unit_knight");
    const platform::Vec2 at(100, 300), foeAt(900, 300);
    Player* first = actors()->addArmy(own.get(), &at, 0);
    Player* second = actors()->addArmy(own.get(), &at, 0);
    // The last argument of addArmy is the side. Sharing id 1010 across both sides shows that
    // findTeamPlayer looks at own actors only, because this later enemy is never the one returned.
    Player* foe = actors()->addArmy(own.get(), &foeAt, 1);  // same id on the enemy side
    actors()->calDrawOrder();
    EXPECT_FALSE(actors()->isEnemayAllDead());
    // Only the motion changes here, with no new calDrawOrder, so isEnemayAllDead has to judge by
    // each enemy's current motion and not by a stored result.
    foe->motion = Player::DIE;
    EXPECT_TRUE(actors()->isEnemayAllDead());
    EXPECT_EQ(actors()->findTeamPlayer(1010), second);
    EXPECT_NE(actors()->findTeamPlayer(1010), first);
    EXPECT_EQ(actors()->findTeamPlayer(4242), nullptr);
    foe->motion = Player::IDLE;
    EXPECT_EQ(actors()->findNearbyPlayer(first, 1), foe);
    EXPECT_EQ(actors()->findNearbyPlayer(foe, 0), first) << "ties keep the earlier list entry";
}

TEST_F(ActorManager, ALeavingEnemyCountsOneKillAndALeavingUnitFreesOnlyItsOwnDeckSlot) {
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    ASSERT_NE(profile, nullptr);
    NormalBattleInfo* deck = profile->getNormalBattleInfo();
    ASSERT_NE(deck, nullptr);
    auto u0 = record(2, 1010, 100, "unit_knight");
    auto u1 = record(2, 1010, 100, "unit_knight");
    deck->getCurrDeck()[0] = u0.get();
    deck->getCurrDeck()[1] = u1.get();
    const platform::Vec2 at(100, 300);
    Player* first = actors()->addArmy(u0.get(), &at, 0);
    Player* second = actors()->addArmy(u1.get(), &at, 0);
    deck->onField[0] = first;
    deck->onField[1] = second;
    Player* enemy = actors()->addEnemy(10010, 1, 1.0f, nullptr);
    ASSERT_NE(enemy, nullptr);
    enemy->attackTarget = second;
    first->attackTarget = enemy;
    // The profile is a singleton that may already hold kills, so the checks compare against this
    // starting value.
    const RXInteger kills = profile->killCount;

    // removeNow is only a mark; the actors leave during the next calDrawOrder. One own unit and
    // one enemy go together, so a count that rose by two would mean own losses were taken for
    // kills.
    second->removeNow = 1;
    enemy->removeNow = 1;
    actors()->calDrawOrder();
    EXPECT_EQ(profile->killCount, kills + RXInteger(1));
    EXPECT_EQ(deck->onField[0], first) << "the other copy keeps its slot";
    EXPECT_EQ(deck->onField[1], nullptr);
    EXPECT_EQ(first->attackTarget, nullptr) << "nobody keeps aiming at a leaver";
    EXPECT_EQ(actors()->drawCount, 1);
    EXPECT_EQ(second->inUse, 0) << "back in the pool";
    EXPECT_EQ(enemy->inUse, 0);
    actors()->calDrawOrder();
    EXPECT_EQ(profile->killCount, kills + RXInteger(1)) << "exactly one";
    // The deck holds plain pointers to u0 and u1, which are destroyed when the test ends. Without
    // this the profile would keep pointing at freed records.
    deck->getCurrDeck().fill(nullptr);
}

TEST_F(ActorManager, TakingAnActorOffAtOnceForgetsEveryReferenceToIt) {
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    auto h = record(1, 2, 100, "hero1", 0);
    const platform::Vec2 at(300, 300);
    Player* hero = actors()->addHero(profile, h.get(), &at, false, false);
    profile->heroActor = hero;
    map()->setTarget(hero, 1);
    // Unlike removeNow, this takes effect within the call. The hero is known in three places, its
    // slot, the profile and the map's target, and each has to be cleared before the actor can be
    // reused.
    actors()->removeImmediatelyPlayer(hero);
    EXPECT_EQ(actors()->slots[PlayerManager::kHeroSlot], nullptr);
    EXPECT_EQ(profile->heroActor, nullptr);
    EXPECT_EQ(map()->target, nullptr);
    EXPECT_EQ(actors()->drawCount, 0);
}

TEST_F(ActorManager, TheAnimationCacheLoadsEachPlainNameOnce) {
    RXAnimationInfo* slime = actors()->getPlayerAni("enemy_slime");
    ASSERT_NE(slime, nullptr);
    EXPECT_EQ(actors()->aniCache[0], slime);
    EXPECT_EQ(actors()->getPlayerAni("enemy_slime"), slime);
    RXAnimationInfo* boss = actors()->getPlayerAni("boss03");
    EXPECT_EQ(actors()->aniCache[1], boss);
    EXPECT_NE(boss, slime);
    // Names with either kind of slash and the empty name are turned down before they take up a
    // cache entry, which is why entry 2 is still free afterwards.
    for (const char* bad : {"../enemy_slime", "Ani/enemy_slime", "..\\x", ""})
        EXPECT_EQ(actors()->getPlayerAni(bad), nullptr) << bad;
    EXPECT_EQ(actors()->aniCache[2], nullptr);

    // A table cell naming a path spawns an actor without an animation, which plays on.
    Player* odd = actors()->addEnemy(10060, 1, 1.0f, nullptr);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->animation, nullptr);
    // Running a few frames shows that updating and drawing cope with an actor whose animation is
    // null.
    driver->frames(3);

    // A full cache loads nothing new.
    const auto saved = actors()->aniCache;
    RXAnimationInfo stand;
    stand.name = "stand";
    for (auto& e : actors()->aniCache)
        if (!e) e = &stand;
    EXPECT_EQ(actors()->getPlayerAni("boss01"), nullptr);
    EXPECT_EQ(actors()->getPlayerAni("enemy_slime"), slime);
    actors()->aniCache = saved;
}

// Abilities act in different ways by type. Some scale a stat in ten-thousandths, some replace it
// and some add to it, and several do nothing while the base slot beside the stat is 0.
TEST_F(ActorManager, PassiveAbilitiesScaleStatsAndAZeroBaseLeavesThemAlone) {
    struct Case {
        const char* what;
        int type;
        int value;
        std::vector<std::pair<int, int>> before;
        std::vector<std::pair<int, int>> after;
    };
    // Worked values: 12000 turns 1000 max HP into 1200 and slot 70 follows it up from 300; 5000
    // halves 8000 to 4000. Reflection replaces 5 with 700. Absorption adds 3000 to 9000 and stops
    // at 10000. Dodge adds 300 to 100 even with a base of 1, so there the base only has to be
    // nonzero.
    const Case cases[] = {
        {"max HP by its base", 0, 12000, {{71, 1000}, {72, 1000}, {70, 300}}, {{71, 1200}, {70, 1200}}},
        {"max HP with no base", 0, 12000, {{71, 1000}, {72, 0}, {70, 300}}, {{71, 1000}, {70, 300}}},
        {"speed without a base", 1, 12000, {{12, 10000}, {13, 0}}, {{12, 10000}}},
        {"speed", 1, 15000, {{12, 10000}, {13, 10000}}, {{12, 15000}}},
        {"move speed", 45, 5000, {{10, 8000}, {11, 8000}}, {{10, 4000}}},
        {"damage reflection", 2, 700, {{66, 5}}, {{66, 700}}},
        {"HP absorption capped", 50, 3000, {{65, 9000}}, {{65, 10000}}},
        {"dodge without a base", 54, 300, {{18, 100}, {19, 0}}, {{18, 100}}},
        {"dodge", 54, 300, {{18, 100}, {19, 1}}, {{18, 400}}},
        {"other types", 7, 300, {{18, 100}}, {{18, 100}}},
    };
    for (const Case& c : cases) {
        Stat stats;
        stats.setStat(80);
        for (auto [slot, v] : c.before) stats.set(slot, v);
        BuffInfo ability;
        ability.set(BuffInfo::TYPE, c.type);
        ability.set(BuffInfo::VALUE, c.value);
        actors()->calPassiveSkillStat(&ability, &stats);
        for (auto [slot, v] : c.after) EXPECT_EQ(stats.getInt(slot), v) << c.what << " slot " << slot;
    }
}

TEST_F(ActorManager, LobbyChangesReinitialiseTheFieldFromItsRecordsInANormalStageOnly) {
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    profile->initHeroUnit();
    ASSERT_FALSE(profile->getHeroList().empty());
    PlayerInfo* heroRecord = profile->getHeroList().front().get();
    NormalBattleInfo* deck = profile->getNormalBattleInfo();
    auto unitRecord = record(2, 1010, 500, "unit_knight");
    deck->getCurrDeck()[0] = unitRecord.get();
    const platform::Vec2 at(300, 300);
    Player* unit = actors()->addArmy(unitRecord.get(), &at, 0);
    Player* hero = actors()->addHero(profile, heroRecord, &at, true, false);
    ASSERT_NE(hero, nullptr);
    // An odd HP value makes it plain if re-initialising the hero refills it.
    hero->set(Player::HP, 123);
    hero->setMotion(Player::IDLE);
    // The change is made to the record after spawning. The actor keeps its own copy of 500 until
    // updatePlayers reads the record again.
    unitRecord->set(PlayerInfo::MAX_HP, 900);

    scene()->stageInfo.battleMode = 8;
    actors()->updatePlayers();
    EXPECT_EQ(unit->getInt(Player::MAX_HP), 500) << "only the normal stage follows the lobby";

    scene()->stageInfo.battleMode = 0;
    actors()->updatePlayers();
    EXPECT_EQ(unit->getInt(Player::MAX_HP), 900);
    EXPECT_EQ(unit->motion, Player::WALK);
    EXPECT_EQ(unit->autoPlay, 1);
    EXPECT_FLOAT_EQ(unit->mapPos.x, 300.0f) << "re-inited where it stands";
    EXPECT_EQ(actors()->slots[PlayerManager::kHeroSlot], hero);
    EXPECT_EQ(hero->getInt(Player::HP), 123) << "the hero keeps its HP";
    EXPECT_EQ(hero->motion, Player::APPEAR);
    EXPECT_EQ(hero->autoPlay, 0);
    EXPECT_EQ(hero->animation, actors()->getPlayerAni("hero1"));
    deck->getCurrDeck().fill(nullptr);
}

TEST_F(ActorManager, ADeckUnitJoinsTheRunningStageBesideTheHeroInItsFormationRow) {
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    NormalBattleInfo* deck = profile->getNormalBattleInfo();
    profile->initHeroUnit();
    ASSERT_FALSE(profile->getUnitList().empty());
    PlayerInfo* unit = profile->getUnitList().front().get();
    // Here the record belongs to the profile's unit list and the deck merely refers to it.
    deck->getCurrDeck()[1] = unit;
    actors()->slotPlayerJoinNormalBattle(0, 1);
    EXPECT_EQ(deck->onField[1], nullptr) << "no hero on the field: nobody joins";

    auto h = record(1, 2, 100, "hero1", 0);
    const platform::Vec2 at(420, 300);
    actors()->addHero(profile, h.get(), &at, false, false);
    actors()->slotPlayerJoinNormalBattle(0, 1);
    Player* joined = deck->onField[1];
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->dataId(), unit->getInt(PlayerInfo::DATA_ID));
    EXPECT_FLOAT_EQ(joined->mapPos.x, 420.0f);
    // Deck slot 1 stands in formation row 2, while x is taken from the hero's current position.
    EXPECT_FLOAT_EQ(joined->mapPos.y, actors()->getGenStagePosY(2));
    actors()->slotPlayerJoinNormalBattle(0, 3);
    EXPECT_EQ(deck->onField[3], nullptr) << "an empty deck slot";
    deck->getCurrDeck().fill(nullptr);
}

}  // namespace
