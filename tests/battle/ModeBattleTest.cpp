// The special modes' battles run seeded through the battle harness on the sample content: the
// dungeons' waves, the guild fights' held armies, the versus armies and the tower floor.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/ArenaPlayerInfo.h"
#include "battle/GameManager.h"
#include "battle_ui/InGameUI.h"
#include "graphics/RXGraphics.h"
#include "guild/GuildBossTryInfo.h"
#include "guild/GuildDungeonInfo.h"
#include "guild/GuildDungeonManager.h"
#include "guild/GuildInfo.h"
#include "guild/LobbyGuildBoss.h"
#include "guild/LobbyGuildDungeon.h"
#include "modes/ArenaManager.h"
#include "modes/DungeonInfo.h"
#include "modes/DungeonManager.h"
#include "modes/InfinityTowerManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "support/BattleHarness.h"
#include "support/OtherPlayer.h"

namespace {

using testsupport::BattleHarness;

GameManager* scene() { return GameManager::Instance(); }
UserDataManager* user() { return UserDataManager::Instance(); }
// A borrowed pointer that belongs to the scene. It can be null while there is no field, which
// livingEnemies() checks on each step of its loop.
PlayerManager* field() { return scene()->playerManager.get(); }
float scale() { return RXGraphics::Instance()->scale; }

std::shared_ptr<ArenaPlayerInfo> otherPlayer(const std::string& nickname) {
    return testsupport::otherPlayer(nickname, 77);
}

// Leaves out actors in their dying motion, which can stay in the field for a while after they
// fall. The result can therefore be 0 while enemyCount is still above 0.
int livingEnemies() {
    int n = 0;
    for (int i = 0; field() && i < field()->enemyCount; ++i)
        if (Player* e = field()->getEnemy(i); e && e->motion != Player::DIE) ++n;
    return n;
}

class ModeBattles : public ::testing::Test {
protected:
    // Held by pointer so that a test can drop the harness and make a new one in its own body. The
    // fixed seed makes a run repeat.
    std::unique_ptr<BattleHarness> run = std::make_unique<BattleHarness>(11u);

    DungeonInfo* dungeon(int kind) { return user()->getDungeonManager()->getDungeon(kind); }
    // The stats are worked out for the dungeon's level before the battle is set up. battleData is
    // ready on return and no frame has run yet, so a test can still change waves or time before
    // the fight reads them.
    DungeonInfo* startDungeon(int kind) {
        DungeonInfo* d = dungeon(kind);
        d->calBaseStat(d->getDungeonLevel());
        d->setBattle();
        return d;
    }
    // The budget is a number of frames. When it runs out the result is false, so a fight that
    // hangs fails the test instead of blocking it.
    bool until(int state, int budget = 3000) {
        return run->runUntil([state] { return scene()->state == state; }, budget);
    }
    // Plays until the army stands at its ground and the mode's enemies are on the field.
    bool untilEnemies(int budget = 4000) {
        // The state alone is not enough: it is also "playing" while the army walks up and no enemy
        // has entered.
        return run->runUntil(
            [] { return scene()->state == GameManager::kStatePlaying && livingEnemies() > 0; }, budget);
    }
};

// --- Dungeons

TEST_F(ModeBattles, ADiaMineWaveEntersWithItsBannerAndTheNextWaitsAFreshHalfSecond) {
    DungeonInfo* d = startDungeon(DungeonInfo::DIA_MINE);
    DungeonInfo::DUNGEON_DATA& data = *d->battleData;
    // Three waves with the first wave's group, so the enemy count is the same in each and only the
    // timing between waves is under test.
    data.waveCount = 3;
    data.waves[1].first = data.waves[0].first;
    data.waves[2].first = data.waves[0].first;
    // Copied now, because data is a reference and its time starts to run during the fight.
    const float limit = data.timeLeft;
    ASSERT_GT(limit, 0.0f);
    ASSERT_TRUE(until(GameManager::kStatePlaying));
    // The time stands still until the army has arrived.
    ASSERT_TRUE(run->runUntil(
        [&] {
            EXPECT_FLOAT_EQ(data.timeLeft, limit);
            return scene()->state == GameManager::kStateEnemyEntrance;
        },
        3000));
    EXPECT_EQ(scene()->waveArrived, 1);
    EXPECT_EQ(livingEnemies(), 3);
    EXPECT_NE(scene()->getActor(GameManager::kBossSlot), nullptr);
    for (int wave = 1; wave < 3; ++wave) {
        SCOPED_TRACE(wave);
        ASSERT_TRUE(untilEnemies());
        // Taken before the kill, to show that the army waits where it stands for the next wave and
        // does not walk on.
        const float ground = scene()->getHeroActor()->mapPos.x;
        run->killEnemies();
        ASSERT_TRUE(run->runUntil([&] { return data.waveIndex == wave; }, 300));
        EXPECT_EQ(scene()->waveArrived, 0);
        // Counts the looks from the frame after the wave number rose until the next wave is there.
        // Half a second is 15 frames; the bounds of 14 and 17 leave room for a frame at either end
        // and for rounding.
        int frames = 0;
        ASSERT_TRUE(run->runUntil(
            [&] {
                ++frames;
                return scene()->waveArrived == 1;
            },
            300));
        // 0.5 s at 30 frames a second, at the same fixed ground.
        EXPECT_GE(frames, 14);
        EXPECT_LE(frames, 17);
        EXPECT_FLOAT_EQ(scene()->getHeroActor()->mapPos.x, ground);
    }
    ASSERT_TRUE(untilEnemies());
    run->killEnemies();
    EXPECT_TRUE(until(GameManager::kStateWon, 300));
}

TEST_F(ModeBattles, AWitchHouseWaveEntersBothGroupsInterleavedAndOnlyTheLastWaveHasBosses) {
    DungeonInfo* d = startDungeon(DungeonInfo::WITCH_HOUSE);
    DungeonInfo::DUNGEON_DATA& data = *d->battleData;
    std::vector<int> expected;
    // Builds the expected order: first[0], second[0], first[1], second[1] and so on, with empty
    // places skipped. Groups {a, b} and {c, 0} would enter as a, c, b.
    for (int k = 0; k < DungeonInfo::kGroup; ++k)
        for (int id : {data.waves[0].first[static_cast<std::size_t>(k)], data.waves[0].second[static_cast<std::size_t>(k)]})
            if (id != 0) expected.push_back(id);
    ASSERT_TRUE(untilEnemies());
    std::vector<int> entered;
    // Walks the slots upwards, so the list shows the order in which the actors were placed. Side 1
    // is the enemy's side.
    for (int i = 0; i < PlayerManager::kFieldSlots; ++i)
        if (Player* a = scene()->getActor(i); a && a->side == 1) entered.push_back(a->dataId());
    EXPECT_EQ(entered, expected);
    for (int wave = 0; wave < data.waveCount; ++wave) {
        SCOPED_TRACE(wave);
        // The wave number rises before its enemies enter, so both conditions are needed; with the
        // number alone the boss slot would be looked at too early.
        ASSERT_TRUE(run->runUntil([&] { return data.waveIndex == wave && livingEnemies() > 0; }, 6000));
        const bool last = wave == data.waveCount - 1;
        EXPECT_EQ(scene()->getActor(GameManager::kBossSlot) != nullptr, last);
        // The kill waits until the entrance is over and the fight is running again.
        ASSERT_TRUE(run->runUntil([] { return scene()->state == GameManager::kStatePlaying; }, 600));
        run->killEnemies();
    }
    EXPECT_TRUE(until(GameManager::kStateWon, 300));
}

TEST_F(ModeBattles, FenrirIsNotEndedByKillingEverythingButByItsTime) {
    DungeonInfo* d = startDungeon(DungeonInfo::FENRIR);
    ASSERT_TRUE(untilEnemies());
    Player* boss = scene()->getActor(GameManager::kBossSlot);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->isBoss, 1);
    // The damage phases start from the boss's full HP, so this has to hold before the first hit.
    EXPECT_EQ(d->fenrirPhase.phaseHp, boss->get(Player::MAX_HP));
    run->killEnemies();
    // 120 frames are 4 seconds of game time in which a win must not come, although the kill would
    // have ended an ordinary wave.
    for (int n = 0; n < 120; ++n) {
        run->frame();
        ASSERT_NE(scene()->state, GameManager::kStateWon);
    }
    // About three frames of time are left. Running out of time is the regular end of this mode,
    // yet it is reported as the lost state.
    d->battleData->timeLeft = 0.1f;
    EXPECT_TRUE(until(GameManager::kStateLost, 30));
}

TEST_F(ModeBattles, TheManaStoneAlliesStand180PixelsAsideNeverLoseHpAndAnEarlyBossHoldsTheWave) {
    DungeonInfo* d = dungeon(DungeonInfo::MANA_STONE);
    // The allies have to be in place before the dungeon starts, since the start builds the battle
    // from them.
    d->rivals = {otherPlayer("Ally A"), otherPlayer("Ally B")};
    startDungeon(DungeonInfo::MANA_STONE);
    ASSERT_TRUE(until(GameManager::kStateBegin, 200));
    Player* hero = scene()->getHeroActor();
    Player* a = scene()->getActor(PlayerManager::kManaStoneSlotA);
    Player* b = scene()->getActor(PlayerManager::kManaStoneSlotB);
    ASSERT_TRUE(hero && a && b);
    // The distance of 180 is compared without scale(), unlike the 880 pixels between the versus
    // heroes.
    EXPECT_FLOAT_EQ(a->mapPos.y, hero->mapPos.y - 180.0f);
    EXPECT_FLOAT_EQ(b->mapPos.y, hero->mapPos.y + 180.0f);
    EXPECT_EQ(a->displayName, "Ally A");
    const long long hpA = a->get(Player::HP).getInt64();

    DungeonInfo::DUNGEON_DATA& data = *d->battleData;
    ASSERT_TRUE(run->runUntil([] { return scene()->state == GameManager::kStateBossEntrance; }, 3000));
    ASSERT_TRUE(until(GameManager::kStatePlaying, 600));
    // The boss falls at once; the next wave waits for the 3 s hold and the removal.
    run->killEnemies();
    // addDamage() takes a signed change, so -1000 is a hit. The ally's HP must stay at the value
    // noted before the fight.
    a->addDamage(RXInteger(-1000));
    EXPECT_EQ(a->get(Player::HP).getInt64(), hpA);
    ASSERT_TRUE(run->runUntil([&] { return data.waveIndex == 1; }, 300));
    // Checks for removed enemies, not just dead ones: the next wave may not begin while bodies are
    // still on the field.
    EXPECT_EQ(field()->enemyCount, 0);
    EXPECT_LT(scene()->arrivalWait, 0.0f);
    // Column 8 is the limit in milliseconds. The division below is between integers, so 60500
    // would give 60 seconds, and the tolerance of 0.05 covers the one frame of about 0.033 seconds
    // already counted.
    EXPECT_EQ(d->timeLimitMs, d->levelTable.getInt(0, 8));
    // The new limit, already counting in the frame that set it.
    EXPECT_NEAR(data.timeLeft, static_cast<float>(d->levelTable.getInt(0, 8) / 1000), 0.05f);
    EXPECT_EQ(a->get(Player::HP).getInt64(), hpA);
}

// With no rival there is nobody to place, and an empty field counts as a cleared wave. The fight
// must come to an end and not wait for an enemy.
TEST_F(ModeBattles, ATrialWithoutARivalFightsNoOneAndIsWon) {
    DungeonInfo* d = dungeon(DungeonInfo::TRIAL);
    d->trialEnemy = nullptr;
    startDungeon(DungeonInfo::TRIAL);
    ASSERT_TRUE(until(GameManager::kStateWon, 4000));
    EXPECT_EQ(livingEnemies(), 0);
}

// The rival is built from another player's data but enters on side 1 in the boss slot, so killing
// the enemies is enough to win.
TEST_F(ModeBattles, ATrialRivalEntersAsTheBossAndItsFallWins) {
    DungeonInfo* d = dungeon(DungeonInfo::TRIAL);
    d->trialEnemy = otherPlayer("Rival");
    startDungeon(DungeonInfo::TRIAL);
    ASSERT_TRUE(run->runUntil([] { return scene()->state == GameManager::kStateEnemyEntrance; }, 4000));
    Player* rival = scene()->getActor(GameManager::kBossSlot);
    ASSERT_NE(rival, nullptr);
    EXPECT_EQ(rival->side, 1);
    EXPECT_EQ(rival->displayName, "Rival");
    ASSERT_TRUE(until(GameManager::kStatePlaying, 600));
    run->killEnemies();
    EXPECT_TRUE(until(GameManager::kStateWon, 300));
}

// --- Guild fights

class GuildBattles : public ModeBattles {
protected:
    // Runs after the base class has made the harness, so the item record already exists. The
    // tickets are there for the start buttons that the tests press.
    GuildBattles() {
        user()->getItemInfo()->set(ItemInfo::GUILD_BOSS_TICKET, 3);
        user()->getItemInfo()->set(ItemInfo::GUILD_DUNGEON_TICKET, 3);
    }
    GuildBossTryInfo* bossTry() { return user()->getGuildInfo()->bossTry.get(); }
    LobbyGuildBoss bossScreen;
    LobbyGuildDungeon dungeonScreen;
};

TEST_F(GuildBattles, TheGuildBossArmyByPlaceLeavesUnusedEntriesEmptyAndHoldsItsPlaces) {
    GuildBossTryInfo* t = bossTry();
    ASSERT_NE(t, nullptr);
    // An entry a former fight filled (its god weapon carrier) is cleared by the next.
    Player stale;
    // The actor is a local of this test. If the start left the pointer in the army, the fight
    // would move an actor that is not on the field.
    t->army[GameManager::kGodWeaponPlace] = &stale;
    bossScreen.doButtonGuildBossBattleStart();
    ASSERT_EQ(scene()->stageInfo.battleMode, 9);
    ASSERT_TRUE(run->runUntil([] { return scene()->state == GameManager::kStateBossEntrance; }, 4000));
    EXPECT_EQ(t->army[GameManager::kGodWeaponPlace], nullptr);
    run->writePicture("guild-boss-entrance");
    EXPECT_EQ(t->army[0], scene()->getHeroActor());
    ASSERT_NE(t->bossActor, nullptr);
    // The record points at the actor in the boss slot itself, so a hit on either is a hit on the
    // same boss.
    EXPECT_EQ(t->bossActor, scene()->getActor(GameManager::kBossSlot));
    // It enters right of the screen (and has walked one frame since).
    const float entry = scene()->mapManager->cameraX + GameManager::kEntryScreens * RXGraphics::Instance()->width;
    EXPECT_NEAR(t->bossActor->mapPos.x, entry, 20.0f * scale());
    EXPECT_FLOAT_EQ(t->bossActor->mapPos.y, t->army[0]->mapPos.y);
    ASSERT_TRUE(until(GameManager::kStatePlaying, 600));
    // A knock-back does not last: the next frame has the army back on its places.
    Player* hero = t->army[0];
    // The hero's fixed place: the walk's start scaled to the screen plus the field's current
    // position. It is worked out before the push, so the check does not depend on where the hero
    // was moved to.
    const float place = GameManager::kWalkStartX * scale() + field()->getStagePosX(0);
    hero->mapPos.x = place - 150.0f;
    run->frame();
    EXPECT_FLOAT_EQ(hero->mapPos.x, place);
    // The boss cannot be killed; the time ends the fight.
    t->timeLeft = 0.1f;
    EXPECT_TRUE(until(GameManager::kStateLost, 30));
}

TEST_F(GuildBattles, TheGuildDungeonEndsTheFrameAfterItsBossDies) {
    GuildDungeonManager* dungeons = user()->getGuildDungeonManager();
    dungeonScreen.doButtonStartDungeon();
    ASSERT_EQ(scene()->stageInfo.battleMode, 8);
    GuildDungeonInfo* open = dungeons->openDungeon;
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(run->runUntil([] { return scene()->state == GameManager::kStateBossEntrance; }, 4000));
    EXPECT_EQ(open->bossActor->get(Player::MAX_HP), open->bossMaxHp);
    ASSERT_TRUE(until(GameManager::kStatePlaying, 600));
    // Kept to show that the boss's death ended the fight: at most three frames, about 0.1 seconds,
    // pass before the end, well inside the 0.2 allowed below.
    const float left = open->timeLeft;
    // Only the motion is set and no damage is dealt. The fight ends on seeing the boss in this
    // motion, and the end is the lost state here as well.
    open->bossActor->setMotion(Player::DIE);
    ASSERT_TRUE(until(GameManager::kStateLost, 3));
    EXPECT_GT(open->timeLeft, left - 0.2f);
}

TEST_F(GuildBattles, AGuildBossThatCannotBeAddedEndsTheFightAsADefeat) {
    GuildBossTryInfo* t = bossTry();
    // Set before the start, because the boss is created from this id when it enters. With no row
    // for it there is no actor, and the fight has to end without one.
    t->bossId = 424242;  // no enemy row
    bossScreen.doButtonGuildBossBattleStart();
    ASSERT_TRUE(until(GameManager::kStateLost, 4000));
    EXPECT_EQ(t->bossActor, nullptr);
}

// A hit on a guild fight's boss lands in its record: the try's total, phases, level and the
// guild's best damage; the dungeon's total and HP left, which stops at 0.
TEST_F(GuildBattles, AHitOnTheGuildBossGoesToTheTrysTotalAndPhasesAndTheLevelFollowsThem) {
    GuildBossTryInfo* t = bossTry();
    bossScreen.doButtonGuildBossBattleStart();
    ASSERT_TRUE(until(GameManager::kStateBossEntrance, 4000));
    ASSERT_TRUE(until(GameManager::kStatePlaying, 600));
    Player* boss = t->bossActor;
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(t->phase.phaseBaseHp.str(), boss->get(Player::MAX_HP).str()) << "the phases start from the boss's HP";
    const RXInteger hp = boss->get(Player::HP);
    const RXInteger before = t->damageDealt;
    const int phases = t->phase.count;
    // Past what is left of this phase and into the next.
    const RXInteger hit = t->phase.phaseHp + 1;
    // Damage is a negative change, so the hit is negated by subtracting it from 0.
    boss->addDamage(RXInteger(0) - hit);
    EXPECT_EQ(boss->get(Player::HP).str(), hp.str()) << "the boss's HP never falls";
    EXPECT_EQ(t->damageDealt.str(), (before + hit).str());
    EXPECT_EQ(t->phase.count, phases + 1);
    // The best damage follows the try's total at once, with the hit itself and before any frame
    // runs.
    EXPECT_EQ(user()->getGuildInfo()->get(GuildInfo::BEST_BOSS_DAMAGE).str(), t->damageDealt.str());
    run->frame();
    // The level is brought up to date by the frame and not by the hit, which is why a frame runs
    // first. No phase finished means level 1.
    EXPECT_EQ(t->bossLevel, 1 + t->phase.count);
    // Less than one frame's step, so a plain subtraction would end below 0.
    t->timeLeft = 0.01f;
    ASSERT_TRUE(until(GameManager::kStateLost, 30));
    EXPECT_EQ(t->timeLeft, 0.0f) << "the time stops at 0";
}

TEST_F(GuildBattles, AHitOnTheGuildDungeonBossTakesTheRecordsHpLeftDownToZero) {
    dungeonScreen.doButtonStartDungeon();
    GuildDungeonInfo* open = user()->getGuildDungeonManager()->openDungeon;
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(until(GameManager::kStateBossEntrance, 4000));
    ASSERT_TRUE(until(GameManager::kStatePlaying, 600));
    Player* boss = open->bossActor;
    ASSERT_NE(boss, nullptr);
    // The first case takes 300 from 1000. The second hits for 250 with 100 left: the record stops
    // at 0, yet the total dealt still grows by the full 250.
    const struct {
        long long hpLeft, hit, after;
    } cases[] = {{1000, 300, 700}, {100, 250, 0}};
    for (const auto& c : cases) {
        // Sets the record's HP alone. The actor's own HP is a separate count, so the two need not
        // match and both are checked after the hit.
        open->bossHpLeft = RXInteger(c.hpLeft);
        const RXInteger before = open->damageDealt;
        const RXInteger hp = boss->get(Player::HP);
        boss->addDamage(RXInteger(-c.hit));
        EXPECT_EQ(open->bossHpLeft.str(), std::to_string(c.after)) << c.hpLeft << " - " << c.hit;
        EXPECT_EQ(open->damageDealt.str(), (before + RXInteger(c.hit)).str());
        EXPECT_EQ(boss->get(Player::HP).str(), (hp - RXInteger(c.hit)).str()) << "the actor's HP falls too";
    }
}

TEST_F(ModeBattles, AHitOnFenrirGoesToTheDungeonsTotalAndPhasesWhichItsRecordTakesUp) {
    DungeonInfo* d = startDungeon(DungeonInfo::FENRIR);
    ASSERT_TRUE(untilEnemies());
    Player* boss = scene()->getActor(GameManager::kBossSlot);
    ASSERT_NE(boss, nullptr);
    const RXInteger hp = boss->get(Player::HP);
    const RXInteger before = d->fenrirDamage;
    const int phases = d->fenrirPhase.count;
    // One more than the current phase has left, so the hit crosses into the next phase and the
    // count must rise by one.
    const RXInteger hit = d->fenrirPhase.phaseHp + 1;
    boss->addDamage(RXInteger(0) - hit);
    EXPECT_EQ(boss->get(Player::HP).str(), hp.str());
    EXPECT_EQ(d->fenrirDamage.str(), (before + hit).str());
    EXPECT_EQ(d->fenrirPhase.count, phases + 1);
    // The hit changes the running totals only. The stored damage and boss level are copied from
    // them by the next frame.
    run->frame();
    EXPECT_EQ(d->get(DungeonInfo::FENRIR_DAMAGE).get().str(), d->fenrirDamage.str());
    EXPECT_EQ(d->get(DungeonInfo::FENRIR_BOSS_LEVEL).getInt(), 1 + d->fenrirPhase.count);
}

// --- Arena, guild war and tower

class VersusBattles : public ModeBattles {
protected:
    ArenaManager* arena() { return user()->getArenaManager(); }
    void startArena() {
        // The opponent must be set before setBattle(), which starts the fight against it.
        arena()->opponent = otherPlayer("Foe");
        arena()->setBattle();
    }
};

TEST_F(VersusBattles, TheHeroesStand880PixelsApartAndAKnockedBackActorIsBackNextFrame) {
    startArena();
    ASSERT_TRUE(until(GameManager::kStateBegin, 200));
    // One more frame after the state is reached, so that both teams have been put on their spots
    // before they are measured.
    run->frame();
    Player* own = arena()->playerTeam[0];
    Player* foe = arena()->opponentTeam[0];
    ASSERT_TRUE(own && foe);
    EXPECT_NEAR(foe->mapPos.x - own->mapPos.x, 880.0f * scale(), 0.01f);
    // The two positions add up to twice cameraX, so the heroes stand the same distance, 440 scaled
    // pixels, to either side of it.
    EXPECT_NEAR(own->mapPos.x + foe->mapPos.x, 2.0f * scene()->mapManager->cameraX, 0.01f);
    run->writePicture("arena-armies");
    EXPECT_EQ(foe->side, 1);
    EXPECT_EQ(foe->displayName, "Foe");
    ASSERT_TRUE(until(GameManager::kStatePlaying, 600));
    foe->mapPos.x += 120.0f;
    run->frame();
    // Put back on its spot (which closes in by a step a frame), at most one frame's step of its
    // own away.
    const float spot = arena()->opponentOrigin.x - field()->getStagePosX(0);
    EXPECT_NEAR(foe->mapPos.x, spot, 20.0f * scale());
}

// Both heroes fall before the frame that judges the fight. The opponent's fall has to be looked at
// first, or this draw would count as a loss.
TEST_F(VersusBattles, TheOpponentFallingInTheSameFrameAsTheHeroIsAWin) {
    startArena();
    ASSERT_TRUE(until(GameManager::kStatePlaying, 800));
    for (Player* h : {arena()->playerTeam[0], arena()->opponentTeam[0]}) {
        h->canChangeMotion = 1;
        h->setMotion(Player::DIE);
    }
    run->frame();
    EXPECT_EQ(scene()->state, GameManager::kStateWon);
}

TEST_F(VersusBattles, AnArenaFightThatRunsOutOfTimeIsLost) {
    startArena();
    ASSERT_TRUE(until(GameManager::kStatePlaying, 800));
    // Less than two frames of time, with both heroes still standing, so the time is what ends the
    // fight.
    arena()->battleTimeLeft = 0.05f;
    EXPECT_TRUE(until(GameManager::kStateLost, 10));
}

// Two real sides: the fight runs on game time by itself until a hero falls, well within the
// time limit, and the stronger side wins. The arena and the guild war (which starts as its
// screen starts it), each with the opponent weaker and stronger than the player, with heroes
// that reach each other from their spots and with the sample hero, whose reach is short of the
// 880 px between the heroes, so the two sides close in first.
TEST_F(VersusBattles, AFightOfTwoRealSidesEndsByItselfWithinItsTimeAndTheStrongerSideWins) {
    // Mode 22 is the arena and 23 the guild war. The rounds with the sample hero use wider
    // factors, 0.2 and 5, so that the outcome is clear well before the time is up.
    struct Case {
        int mode;
        double opponentFactor;  // the opponent's attack and HP against the player's
        int result;
        bool sampleHero;
    };
    for (const Case& c :
         {Case{22, 0.5, GameManager::kStateWon, false}, Case{22, 2.0, GameManager::kStateLost, false},
          Case{23, 0.5, GameManager::kStateWon, false}, Case{23, 2.0, GameManager::kStateLost, false},
          Case{22, 0.2, GameManager::kStateWon, true}, Case{22, 5.0, GameManager::kStateLost, true},
          Case{23, 0.2, GameManager::kStateWon, true}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + ", opponent x" + std::to_string(c.opponentFactor) +
                     (c.sampleHero ? ", the sample hero" : ""));
        // The old harness goes first. Assigning the new one directly would build it while the old
        // one is still alive, and both work on the same singletons. Pointers taken in an earlier
        // round are not used after this.
        run.reset();
        run = std::make_unique<BattleHarness>(11u);
        if (c.sampleHero)
            ASSERT_TRUE(run->useSampleAnimation("hero"));
        else
            run->useVersusFighters();
        std::shared_ptr<ArenaPlayerInfo> foe = otherPlayer("Foe");
        for (int slot : {38, 71}) {
            // Scales a stat and drops the fraction: 1001 at a factor of 0.5 becomes 500. The stats
            // are changed before the start, because the actors take theirs from this record.
            const double v = static_cast<double>(foe->getHeroStats()->get(slot).getInt64()) * c.opponentFactor;
            foe->getHeroStats()->set(slot, static_cast<long long>(v));
        }
        arena()->opponent = foe;
        if (c.mode == 22) {
            arena()->setBattle();
        } else {
            // The guild war borrows the arena manager's opponent, teams and clock, so its time is
            // set there. The stage record is emptied before mode and theme are filled in, which
            // keeps values of an earlier stage out of the fight.
            arena()->battleTimeLeft = GameManager::kGuildWarSeconds;
            scene()->stageInfo.reset();
            scene()->stageInfo.battleMode = 23;
            scene()->stageInfo.mapTheme = 11;
            GameManager::startBattle(true);
        }
        const float limit = arena()->battleTimeLeft;
        ASSERT_GT(limit, 0.0f);
        ASSERT_TRUE(until(GameManager::kStatePlaying, 800));
        Player* own = arena()->playerTeam[0];
        Player* other = arena()->opponentTeam[0];
        ASSERT_TRUE(own && other);
        // Noted at the start of the fight, to tell later whether the player's side did any damage
        // at all.
        const long long otherMax = other->get(Player::MAX_HP).getInt64();
        // The whole time limit in frames plus one second: 60 seconds would be 1830 frames. A fight
        // that runs out of time still ends within the budget and is then caught by the check on
        // the time left.
        const int frames = static_cast<int>(limit / BattleHarness::kStep) + 30;
        ASSERT_TRUE(run->runUntil(
            [] { return scene()->state == GameManager::kStateWon || scene()->state == GameManager::kStateLost; },
            frames));
        EXPECT_EQ(scene()->state, c.result);
        // A hero fell to the other's blows before the time ran out (a side five times the
        // other's well before); the winner still stands.
        EXPECT_GT(arena()->battleTimeLeft, c.sampleHero ? limit / 2.0f : 0.0f);
        // The expected result decides who should have fallen, so the checks below hold for a win
        // and a defeat alike.
        Player* loser = c.result == GameManager::kStateWon ? other : own;
        Player* winner = loser == own ? other : own;
        EXPECT_EQ(loser->motion, Player::DIE);
        EXPECT_LE(loser->get(Player::HP).getInt64(), 0);
        EXPECT_GT(winner->get(Player::HP).getInt64(), 0);
        // The stronger opponent's hero is worn down too: both sides fight.
        if (c.result == GameManager::kStateLost) {
            // Needed after a defeat only; after a win the opponent is the loser and its HP has
            // already been checked.
            EXPECT_LT(other->get(Player::HP).getInt64(), otherMax);
        }
    }
}

TEST_F(VersusBattles, TheTowerHeroStartsAtItsCarriedShareAndItsDeathEndsTheFightBeforeTheTime) {
    InfinityTowerManager* tower = user()->getInfinityTowerManager();
    // The share is counted in ten-thousandths, so 2500 is a quarter of the full HP. It must be set
    // before the start, which creates the hero with it.
    tower->heroHealth = 2500;
    ASSERT_TRUE(tower->setBattle());
    ASSERT_TRUE(until(GameManager::kStateBegin, 200));
    Player* hero = scene()->getHeroActor();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->get(Player::HP).getInt64(), hero->get(Player::MAX_HP).getInt64() / 4);
    ASSERT_TRUE(untilEnemies());
    DungeonInfo::DUNGEON_DATA* data = tower->battleData.get();
    hero->canChangeMotion = 1;
    hero->setMotion(Player::DIE);
    // The clock must not move in the frame that finds the hero dead: the defeat is settled before
    // time is counted.
    const float left = data->timeLeft;
    run->frame();
    EXPECT_EQ(scene()->state, GameManager::kStateLost);
    EXPECT_FLOAT_EQ(data->timeLeft, left);
}

TEST_F(VersusBattles, ATowerFloorIsWonOnceItsWaveIsCleared) {
    InfinityTowerManager* tower = user()->getInfinityTowerManager();
    // Creates battleData, so the wave can be changed only after this call and has to be changed
    // before the wave enters.
    ASSERT_TRUE(tower->setBattle());
    // The floor's boss among its wave: it takes the boss slot and the wave its banner.
    tower->battleData->waves[0].first[0] = tower->battleData->bossId;
    ASSERT_TRUE(run->runUntil([] { return scene()->state == GameManager::kStateEnemyEntrance; }, 4000));
    Player* boss = scene()->getActor(GameManager::kBossSlot);
    ASSERT_NE(boss, nullptr);
    // The actor in the boss slot is marked as a boss although it came in through the wave's
    // ordinary list: its id equals the floor's boss id.
    EXPECT_EQ(boss->isBoss, 1);
    ASSERT_TRUE(untilEnemies());
    run->killEnemies();
    EXPECT_TRUE(until(GameManager::kStateWon, 300));
}

}  // namespace
