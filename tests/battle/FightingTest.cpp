/*
 * Drives one actor's fight step by step: choosing an attack with canAttack, firing hit frames with
 * checkHit, turning a damage record into a final number with setDamage, and running buffs down
 * with procBuff. Most tests call these directly and set the frame time by hand, so one call stands
 * for one frame of a known length. A hit test loads a row with setAttackInfo and puts the same row
 * in motionRow before it calls checkHit. Rates and factors are held in ten-thousandths, so 10000
 * means 100 % or 1.0, and rolls are given 0 or 10000 to make their outcome certain. All three
 * suites are aliases of one fixture and start from the same field.
 */
#include <gtest/gtest.h>

#include "FightFixture.h"
#include "battle/BossPhase.h"

namespace fightingtest {
namespace {

using battletest::Fight;
using Attacks = Fight;
using Damage = Fight;
using Buffs = Fight;

constexpr platform::Vec2 kOwnAt(300.0f, 300.0f);
// Inside the first attack's reach of an own actor at kOwnAt (area 0 .. 150 x 0.9).
constexpr platform::Vec2 kNearAt(380.0f, 300.0f);
// Lies 600 from kOwnAt, well past the scaled reach of 150 x 0.9 = 135, while kNearAt is only 80
// away.
constexpr platform::Vec2 kFarAt(900.0f, 300.0f);

// --- The attack decision

TEST_F(Attacks, CanAttackRefusesInItsOrder) {
    auto r = fighter(2, 1010, 100, 10, 0, "unit_fighter");
    Player* a = loose(*r, kOwnAt);
    struct Case {
        int state;
        int hp;
        float gap;
        int expected;
    };
    // Each row also meets the conditions of the checks after the one it is about, which is what
    // proves the order. Row one has HP 0 and a running gap but still gives -1 instead of DIE. Row
    // two shows that death is noticed while the gap of 1.0 is still running. In row three only the
    // gap of 0.1 is left to refuse.
    const Case cases[] = {{GameManager::kStateStartBanner, 0, 1.0f, -1},  // not playing comes first
                          {GameManager::kStatePlaying, 0, 1.0f, Player::DIE},
                          {GameManager::kStatePlaying, 100, 0.1f, -1}};
    for (const Case& c : cases) {
        scene()->state = c.state;
        a->set(Player::HP, c.hp);
        a->attackGap = c.gap;
        EXPECT_EQ(a->canAttack(), c.expected) << c.state << " " << c.hp;
        EXPECT_FLOAT_EQ(a->attackGap, c.gap) << "a refusal leaves the gap";
    }
}

// The gap spaces out the checks themselves: it restarts at 0.5 even when the check finds nothing
// to attack. In the exempt modes it stays at 0, so an actor there may check again on the next
// frame.
TEST_F(Attacks, EachCheckSetsTheGapExceptInTheModesWithoutOne) {
    auto r = fighter(2, 1010, 100, 10, 0, "unit_fighter");
    Player* a = loose(*r, kOwnAt);
    for (int mode : {0, 1, 2, 3, 5, 10, 13, 22}) {
        scene()->stageInfo.battleMode = mode;
        a->attackGap = 0.0f;
        EXPECT_EQ(a->canAttack(), -1);
        const bool none = mode == 1 || mode == 2 || mode == 5 || mode == 10 || mode == 13;
        EXPECT_FLOAT_EQ(a->attackGap, none ? 0.0f : 0.5f) << "mode " << mode;
    }
}

TEST_F(Attacks, AReadyAttackChoosesTheFirstEnemyInReachAndRestartsItsCooldown) {
    auto own = fighter(2, 1010, 100, 10, 0, "unit_fighter");
    auto foe = fighter(3, 10010, 100, 10, 0, "enemy_fighter");
    Player* a = onField(*own, kOwnAt, 0);
    // The far foe joins first, so choosing the near one shows that list order counts only among
    // enemies in reach.
    onField(*foe, kFarAt, 1);
    Player* near = onField(*foe, kNearAt, 1);
    a->setDelay(Player::TIMER_ATTACK_2, -1.0f, 0);
    a->setDelay(Player::TIMER_ATTACK_1, 0.0f, 1);
    a->attackGap = 0.0f;
    EXPECT_EQ(a->canAttack(), Player::ATTACK_1);
    EXPECT_EQ(a->attackTarget, near);
    // Choosing the attack already restarts its timer, from 0 to 1.0; no hit has to land first.
    EXPECT_FLOAT_EQ(a->getDelay(Player::TIMER_ATTACK_1), 1.0f);

    // Cooling down, a plain unit has nothing to do.
    a->attackGap = 0.0f;
    // The gap is cleared again before this call because the check above can leave 0.5 in it. A
    // running gap gives -1 by itself, and the cooldown would then go untested.
    EXPECT_EQ(a->canAttack(), -1);
}

TEST_F(Attacks, AHeroWhoseFirstAttackCoolsStillAimsIdleAndStopsWalking) {
    auto hero = fighter(1, 1, 100, 10, 0, "unit_fighter");
    auto foe = fighter(3, 10010, 100, 10, 0, "enemy_fighter");
    Player* a = onField(*hero, kOwnAt, 0);
    a->set(Player::KIND, Player::KIND_HERO);
    a->setDelay(Player::TIMER_ATTACK_2, -1.0f, 0);
    a->setDelay(Player::TIMER_ATTACK_1, 5.0f, 1);
    Player* far = onField(*foe, kFarAt, 1);
    struct Case {
        bool inReach;
        int motion;
        int expected;
    };
    // A result of 0 with an enemy in reach also sets the target, so the hero turns from walking to
    // standing and aiming. With nobody in reach the result only repeats what the hero is doing: 0
    // when idle, -1 when walking, which lets the walk go on. The target stays null in both of
    // those rows.
    const Case cases[] = {
        {true, Player::IDLE, 0}, {true, Player::WALK, 0}, {false, Player::IDLE, 0}, {false, Player::WALK, -1}};
    for (const Case& c : cases) {
        far->setPos(c.inReach ? kNearAt.x : kFarAt.x, kNearAt.y);
        a->motion = c.motion;
        // The target and the gap outlive a call, so both are reset for each row. Otherwise a
        // target from an earlier row could pass for a new choice, or the 0.5 gap could refuse the
        // check.
        a->attackTarget = nullptr;
        a->attackGap = 0.0f;
        EXPECT_EQ(a->canAttack(), c.expected) << c.inReach << " " << c.motion;
        EXPECT_EQ(a->attackTarget, c.inReach ? far : nullptr);
    }
}

TEST_F(Attacks, ReachIsStrictAtEquality) {
    auto own = fighter(2, 1010, 100, 10, 0, "unit_fighter");
    auto foe = fighter(3, 10010, 100, 10, 0, "enemy_fighter");
    Player* a = loose(*own, platform::Vec2(0.0f, 300.0f));
    Player* b = loose(*foe, platform::Vec2(130.0f, 300.0f));
    // A factor of 1 keeps the widths at the plain 100 and 60 that the sums below rely on;
    // elsewhere the reach is scaled by 0.9.
    a->sizeFactor = b->sizeFactor = 1.0f;
    b->facing = 0;
    AREARECT area;
    area.x = 0.0f;
    area.width = 100.0f;
    // Spans 0..100 and 100..160 (body -30..30): widths 160 against a span of 160.
    EXPECT_FALSE(a->reaches(&area, b));
    // One unit closer, the body covers 99..159. The joint span is then 159 against summed widths
    // of 160, so the two overlap and the reach test passes.
    b->setPos(129.0f, 300.0f);
    EXPECT_TRUE(a->reaches(&area, b));
}

// --- The hit clock

TEST_F(Attacks, TwoHitFramesOfARowFireAtTheirOwnTimesEvenUnderALongFrame) {
    auto r = fighter(2, 1010, 100, 10, 0, "unit_fighter");
    Player* a = loose(*r, kOwnAt);
    a->setAttackInfo(0, 20);
    ASSERT_EQ(a->attackInfo[0].hitCount, 2);
    // The row's hits lie on frames 1 and 3, as hitFrame shows below, which fits 0.03 s a frame.
    EXPECT_FLOAT_EQ(a->attackInfo[0].hitTimesBase[0], 0.03f);
    EXPECT_FLOAT_EQ(a->attackInfo[0].hitTimesBase[1], 0.09f);
    a->motionRow = 20;
    a->bodyTicker.setSpeed(1.0f);
    g()->frameTime = 0.02f;
    EXPECT_EQ(a->checkHit(0, nullptr), 0) << "20 ms: not yet";
    g()->frameTime = 0.5f;  // one long frame passes both hits
    // The ticker counts in milliseconds while frameTime is in seconds, so both describe the same
    // half second. Although 0.5 s is past 0.03 and 0.09 alike, one call fires one hit. The second
    // waits for the next call, so neither is lost or merged.
    a->bodyTicker.elapsed = 500;
    EXPECT_EQ(a->checkHit(0, nullptr), 1);
    EXPECT_EQ(a->hitFrame, 1);
    // Re-anchored to the ticker, the second hit is already due.
    g()->frameTime = 0.001f;
    EXPECT_EQ(a->checkHit(0, nullptr), 1);
    EXPECT_EQ(a->hitFrame, 3);
    EXPECT_EQ(a->attackInfo[0].done, 1);
    EXPECT_EQ(a->checkHit(0, nullptr), 0) << "done until re-armed";

    // Loading a row clears its done mark, which is why a new setAttackInfo comes before every
    // repeated hit in these tests.
    a->setAttackInfo(0, 21);
    a->motionRow = 21;
    EXPECT_FLOAT_EQ(a->attackInfo[0].hitTimesBase[0], 0.0f);
    EXPECT_EQ(a->checkHit(0, nullptr), 1) << "a hit on frame 0 fires at once";
}

TEST_F(Attacks, AMeleeHitFrameHitsTheEnemyInReachWithASpark) {
    auto own = fighter(2, 1010, 100, 500, 0, "unit_fighter");
    auto foe = fighter(3, 10010, 1000, 10, 0, "enemy_fighter");
    Player* a = onField(*own, kOwnAt, 0);
    Player* b = onField(*foe, kNearAt, 1);
    a->setAttackInfo(0, 21);
    a->motionRow = 21;
    g()->frameTime = 0.01f;
    ASSERT_EQ(a->checkHit(0, nullptr), 1);
    EXPECT_LT(hp(b), 1000);
    // Whatever the roll and the defence cut take away, one hit can never cost more than the attack
    // of 500.
    EXPECT_GE(hp(b), 1000 - 500);
    EXPECT_EQ(fx()->inUseCount(), 1) << "the spark";

    // Low graphics: the same hit without the spark.
    fx()->removeAll();
    fx()->init();
    scene()->lowGraphic = true;
    // Re-arms the row. Without this, checkHit would return 0 because the hit above has marked the
    // attack as done.
    a->setAttackInfo(0, 21);
    ASSERT_EQ(a->checkHit(0, nullptr), 1);
    EXPECT_EQ(fx()->inUseCount(), 0);
}

// The charge itself deals no damage. It leaves a blast effect at the target that does its own hit
// checks, and the attacker then either dies or, for the two exempt ids, moves on to motion step 2.
TEST_F(Attacks, AChargeKillsItsAttackerExceptTheTwoThatSurviveIt) {
    auto foe = fighter(3, 10010, 1000, 10, 0, "enemy_fighter");
    Player* b = onField(*foe, kNearAt, 1);
    for (int id : {1010, 10003, 10055}) {
        auto own = fighter(2, id, 100, 500, 0, "unit_fighter");
        Player* a = onField(*own, kOwnAt, 0);
        a->setAttackInfo(0, 22);
        a->motionRow = 22;
        // Starts from step 0 so that the 2 expected from the survivors can only come from this
        // hit.
        a->motionStep = 0;
        g()->frameTime = 0.05f;
        ASSERT_EQ(a->checkHit(0, nullptr), 1);
        EXPECT_EQ(a->motion == Player::DIE, id == 1010) << id;
        if (id != 1010) {
            EXPECT_EQ(a->motionStep, 2) << id;
        }
        EXPECT_FLOAT_EQ(a->mapPos.x, kOwnAt.x + 0.0f) << "moved by the area's x (0)";
    }
    EXPECT_EQ(fx()->inUseCount(), 3) << "one blast each";
    EXPECT_EQ(fx()->pool[0]->hitCheck, 1);
    EXPECT_EQ(fx()->pool[0]->maxTargets, 2);
    // No frame is painted in this test, so the effect never reaches a hit frame and the foe keeps
    // its full HP.
    EXPECT_EQ(hp(b), 1000) << "the blast hits on its own frames, later";

    // Nobody in reach: nothing happens.
    b->setPos(kFarAt.x, kFarAt.y);
    auto own = fighter(2, 1010, 100, 500, 0, "unit_fighter");
    Player* c = onField(*own, kOwnAt, 0);
    c->setAttackInfo(0, 22);
    c->motionRow = 22;
    // The return value says that a hit frame came due, not that somebody was struck, so it is 1
    // here as well.
    ASSERT_EQ(c->checkHit(0, nullptr), 1);
    EXPECT_NE(c->motion, Player::DIE);
}

TEST_F(Attacks, AHealFrameAddsHalfTheAttackAndAnEffectFrameHitsOnItsOwnFrames) {
    auto own = fighter(2, 1010, 1000, 1000, 0, "unit_fighter");
    auto foe = fighter(3, 10010, 1000, 10, 0, "enemy_fighter");
    Player* a = onField(*own, kOwnAt, 0);
    Player* b = onField(*foe, kNearAt, 1);
    // Starting from 100, a heal of 450 to 500 ends between 550 and 600. That is far below the
    // record's 1000, so a cap at that value could not hide the amount.
    a->set(Player::HP, 100);
    a->attackTarget = a;
    a->setAttackInfo(0, 17);
    a->motionRow = 17;
    g()->frameTime = 0.05f;
    ASSERT_EQ(a->checkHit(0, nullptr), 1);
    // (1000 - r) / 2 with r below a tenth of the attack; no defence applies.
    EXPECT_GE(hp(a), 100 + 450);
    EXPECT_LE(hp(a), 100 + 500);
    ASSERT_EQ(texts()->liveCount(), 1);
    EXPECT_EQ(texts()->slots[0]->kind, GameMessage::HEAL);
    ASSERT_EQ(fx()->inUseCount(), 1);
    EXPECT_EQ(fx()->pool[0]->row, testsupport::kEffectHeal);

    // Emptying the pool puts the next effect in slot 0, where the checks below look for it, and
    // not behind the heal effect.
    fx()->removeAll();
    fx()->init();
    a->setAttackInfo(0, 19);
    a->motionRow = 19;
    ASSERT_EQ(a->checkHit(0, nullptr), 1);
    ASSERT_EQ(fx()->inUseCount(), 1);
    const FX& e = *fx()->pool[0];
    EXPECT_EQ(e.owner, a);
    EXPECT_EQ(e.hitCheck, 1);
    EXPECT_FLOAT_EQ(e.position.x, kOwnAt.x + 100.0f * a->sizeFactor) << "at the area's centre";
    EXPECT_EQ(hp(b), 1000);
    // The driver's frames run the fixture's painter, which paints the effect manager. This is what
    // carries the effect on to its hit frames, long after checkHit has returned.
    driver->advance(0.3f, 0.01f);
    EXPECT_LT(hp(b), 1000) << "hit by the effect's own frames";
}

TEST_F(Attacks, WithNoEnemiesAHitFrameAttacksNobody) {
    auto own = fighter(2, 1010, 100, 500, 0, "unit_fighter");
    Player* a = onField(*own, kOwnAt, 0);
    // The rows cover the melee, charge and effect hits, which each look for enemies in their own
    // way and have to cope with finding none.
    for (int row : {21, 22, 23, 19}) {
        a->setAttackInfo(0, row);
        a->motionRow = row;
        g()->frameTime = 0.05f;
        EXPECT_EQ(a->checkHit(0, nullptr), 1) << row;
    }
    a->setDelay(Player::TIMER_ATTACK_1, 0.0f, 1);
    a->attackGap = 0.0f;
    EXPECT_EQ(a->canAttack(), -1);
    EXPECT_EQ(a->attackTarget, nullptr);
}

// --- Damage resolution

TEST_F(Damage, DefenceCutsInWholeNumbersWithoutOverflow) {
    struct Case {
        long long raw;
        long long defence;
        long long final;
    };
    // With an attack ten times the defence about a quarter gets through: 10000 against 1000 gives
    // 2499. A defence of 0 acts like 1, so 30 still drops to 15 in both rows. In the last row the
    // product of the two values is 10^27, far beyond 64 bits, so multiplying them in a plain
    // 64-bit integer would overflow.
    const Case cases[] = {{100, 1000, 1},
                          {10000, 1000, 2499},
                          {30, 0, 15},
                          {30, 1, 15},
                          {1, 0, 0},  // the cut is at least 1
                          {1000000000000000LL, 1000000000000LL, 970873786407767LL}};
    auto foe = fighter(3, 10010, 100, 10, 0, "enemy_fighter");
    Player* t = loose(*foe, kNearAt);
    for (const Case& c : cases) {
        t->set(Player::DEFENCE, RXInteger(c.defence));
        DAMAGEINFO d = hitOf(c.raw);
        t->setDamage(&d);
        EXPECT_EQ(d.finalDamage.get(), c.final) << c.raw << " vs " << c.defence;
    }
}

TEST_F(Damage, AHugeAttackSpreadsBelowFivePercentAndResolvesExactly) {
    auto own = fighter(2, 1010, 100, 10, 0, "unit_fighter");
    Player* a = loose(*own, kOwnAt);
    a->set(Player::ATTACK, RXInteger(std::string("1000000000000000")));
    DAMAGEINFO d;
    // The bounds hold for every roll: never above the full attack and strictly above 95 % of it.
    // The test therefore does not depend on which numbers the engine draws.
    for (int i = 0; i < 20; ++i) {
        a->getDamage(&d, nullptr);
        EXPECT_LE(d.damage, RXInteger(std::string("1000000000000000")));
        EXPECT_GT(d.damage, RXInteger(std::string("950000000000000")));
        EXPECT_EQ(d.baseDamage, d.damage);
    }
}

TEST_F(Damage, AFloatFactorIsTakenToHundredthsRoundedHalfUpThenFloored) {
    auto foe = fighter(3, 10010, 100, 10, 1000, "enemy_fighter");
    Player* t = loose(*foe, kNearAt);
    struct Case {
        float ratio;
        long long final;
    };
    // 2,499 after the defence of 1000, then the hit share.
    const Case cases[] = {{0.125f, 324}, {0.124f, 299}, {1.0f, 2499}, {2.0f, 4998}};
    for (const Case& c : cases) {
        DAMAGEINFO d = hitOf(10000);
        // A share of 0.125 becomes 0.13, and 2499 x 0.13 = 324.87 is cut to 324. A share of 0.124
        // becomes 0.12, and 299.88 is cut to 299. As 0.125 is exact in binary, the first row is a
        // true tie and does test rounding half up.
        d.hitRatio = c.ratio;
        t->setDamage(&d);
        EXPECT_EQ(d.finalDamage.get(), c.final) << c.ratio;
    }
}

TEST_F(Damage, RollsChainCriticalAndDodgeInTheirOrder) {
    auto foe = fighter(3, 10010, 100, 10, 1000, "enemy_fighter");
    Player* t = loose(*foe, kNearAt);
    t->set(47, 10000);
    struct Case {
        int chain, chainCrit, crit, dodge;
        bool chained, critical, dodged;
        long long final;
    };
    // The dodge rate is 10000 in every row, yet only the last one dodges, so a chain or a critical
    // rules the dodge out. The values build on the 2499 left after defence: 2499 x 2 x 1.5 = 7497,
    // 2499 x 2 = 4998, and 2499 x 1.5 = 3748.5, floored to 3748.
    const Case cases[] = {
        {10000, 10000, 0, 10000, true, true, false, 7497},   // chain x2 then its critical x1.5
        {10000, 0, 10000, 10000, true, false, false, 4998},  // no plain critical after a chain
        {0, 0, 10000, 10000, false, true, false, 3748},      // 2499 x 1.5: never dodged
        {0, 0, 0, 10000, false, false, true, 0},             // the second dodge roll
    };
    for (const Case& c : cases) {
        DAMAGEINFO d = hitOf(10000);
        d.chainRate = c.chain;
        d.chainPower = 2.0f;
        d.chainCritRate = c.chainCrit;
        d.critRate = c.crit;
        d.critPower = 1.5f;
        t->set(18, c.dodge);
        t->setDamage(&d);
        EXPECT_EQ(d.chained != 0, c.chained);
        EXPECT_EQ(d.critical != 0, c.critical);
        EXPECT_EQ(d.dodged != 0, c.dodged);
        EXPECT_EQ(d.finalDamage.get(), c.final) << c.chain << c.chainCrit << c.crit;
    }
}

// The shield's size does not limit what it takes: with 10 points it swallows the whole hit of
// 1000, and nothing spills over to the actor.
TEST_F(Damage, AShieldOfTenAbsorbsAThousandAndEnds) {
    auto foe = fighter(3, 10010, 1000, 10, 0, "enemy_fighter");
    Player* t = loose(*foe, kNearAt);
    BuffInfo shield;
    shield.set(BuffInfo::TYPE, Player::kAbilityShield);
    shield.set(BuffInfo::VALUE, 100);  // 1 % of 1000
    shield.set(BuffInfo::DURATION, 5000);
    t->addBuff(&shield, nullptr);
    ASSERT_TRUE(t->getShieldBuffLive());
    EXPECT_EQ(t->findBuff(Player::kAbilityShield)->damageRecord.damage, 10);
    DAMAGEINFO d = hitOf(1000);
    t->setDamage(&d);
    EXPECT_EQ(d.finalDamage, 0);
    // Only 0.01 s of the 5 s duration passes, so it is the spent shield that ends the buff here
    // and not its time.
    g()->frameTime = 0.01f;
    t->procBuff();
    EXPECT_FALSE(t->getShieldBuffLive());
    EXPECT_EQ(t->findBuff(Player::kAbilityShield), nullptr);
}

TEST_F(Damage, ThornsCanKillTheAttackerWithTenTimesItsKnockBack) {
    auto own = fighter(2, 1010, 10, 500, 0, "unit_fighter");
    auto foe = fighter(3, 10010, 1000, 10, 0, "enemy_fighter");
    Player* a = onField(*own, kOwnAt, 0);
    Player* t = onField(*foe, kNearAt, 1);
    t->dmgRefRate = 1.0f;
    a->motionRow = 5;
    a->hitFrame = 1;  // knock-back 10
    // Fills the attacker's own record, which setHit then works from, so it has to come first.
    a->getDamage(&a->damageRecord, nullptr);
    a->setHit(0, t, nullptr);
    EXPECT_LT(hp(t), 1000);
    // The reflected damage is far more than the attacker's 10 HP, and HP stops at 0 instead of
    // going negative.
    EXPECT_EQ(hp(a), 0);
    EXPECT_EQ(a->motion, Player::DIE);
    EXPECT_EQ(a->knockBackOn, 1);
    // The row's knock-back of 10 is taken ten times on death, which pushes the attacker back from
    // 300 to 200.
    EXPECT_FLOAT_EQ(a->knockBackTargetX, kOwnAt.x - 100.0f);
}

TEST_F(Damage, APhasedBossTakesHitsIntoItsPhasesNotItsHp) {
    struct Case {
        long long hit;
        int phases;
        long long phaseHp;
    };
    // Phase HP 100, factor 1.5: 250 uses up 100 and 150 and leaves 225.
    const Case cases[] = {{250, 2, 225}, {100, 1, 150}, {99, 0, 1}};
    // For 250 the first phase takes 100 and the second 100 x 1.5 = 150, which leaves nothing over
    // and opens a third at 225. A hit of exactly 100 also ends its phase, so the next one stands
    // at 150, while 99 leaves 1. The boss's attack grows by the same factor per phase used: 100,
    // 150, 225.
    for (int mode : {9, 17}) {
        for (const Case& c : cases) {
            scene()->stageInfo.battleMode = mode;
            BossPhase phase;
            phase.phaseHp = phase.phaseBaseHp = 100;
            phase.growth = 1.5f;
            RXInteger total;
            BattleModeHooks::BossTally& tally = scene()->bossTally;
            tally.addDamage = [&total](const RXInteger& taken) { return total += taken; };
            // The hook returns the number of phases used up and hands the growth factor back
            // through its reference argument.
            tally.takePhases = [&phase](const RXInteger& taken, float& growth) {
                const int used = phase.take(taken);
                growth = phase.growth;
                return used;
            };
            auto foe = fighter(3, 10010, 5000, 100, 40, "enemy_fighter");
            Player* boss = onField(*foe, kNearAt, 1);
            actors()->slots[PlayerManager::kBossSlot] = boss;
            // Damage goes in as a negative change of HP, while the hooks receive it as a positive
            // amount. Calling this directly skips the defence cut, so the phases see exactly the
            // hit in the table.
            boss->addDamage(RXInteger(-c.hit));
            EXPECT_EQ(hp(boss), 5000) << mode;
            EXPECT_EQ(phase.count, c.phases) << mode << " " << c.hit;
            EXPECT_EQ(phase.phaseHp.get(), c.phaseHp);
            EXPECT_EQ(total.get(), c.hit);
            EXPECT_EQ(boss->getInt(Player::ATTACK), c.phases == 2 ? 225 : c.phases == 1 ? 150 : 100);
            actors()->slots[PlayerManager::kBossSlot] = nullptr;
            // The hooks hold references to phase and total, which end with this loop body, so they
            // must be gone before the next case begins.
            scene()->bossTally = {};
        }
    }
}

// --- Buffs

TEST_F(Buffs, AStackedAbilityAddsToItsFactorUntilItsOneBuffEnds) {
    auto own = fighter(2, 1010, 1000, 10, 0, "unit_fighter");
    Player* a = loose(*own, kOwnAt);
    BuffInfo power;
    power.set(BuffInfo::TYPE, 31);
    power.set(BuffInfo::VALUE, 11500);
    power.set(BuffInfo::DURATION, 1000);
    power.name = "Attack";
    a->addBuff(&power, nullptr);
    EXPECT_FLOAT_EQ(a->abilityFactor[31], 1.15f);
    a->addBuff(&power, nullptr);
    // Stacking adds the surplus and does not multiply: 1.0 + 0.15 + 0.15 = 1.30, where a product
    // would give 1.3225. There is still just one buff, so its end has to take back both shares at
    // once.
    EXPECT_FLOAT_EQ(a->abilityFactor[31], 1.30f);
    EXPECT_EQ(a->buffs.size(), 1u);
    EXPECT_EQ(a->buffTexts.size(), 1u) << "a refresh shows no new text";
    EXPECT_EQ(a->buffTexts[0]->text, "Attack +15.0%") << "the factor when it was shown";

    BuffInfo crit;
    crit.set(BuffInfo::TYPE, 51);
    crit.set(BuffInfo::DISPLAY, 500);
    crit.set(BuffInfo::DURATION, 3000);
    a->addBuff(&crit, nullptr);
    // This type takes its factor from DISPLAY as it stands, not from VALUE divided by 10000.
    EXPECT_FLOAT_EQ(a->abilityFactor[51], 500.0f);
    ASSERT_EQ(a->buffTexts.size(), 2u);
    EXPECT_FLOAT_EQ(a->buffTexts[1]->delay, 1.0f) << "texts queue a second apart";

    g()->frameTime = 0.1f;
    // Eleven steps make 1.1 s, which is past the first buff's 1000 ms even if the sums of 0.1
    // round a little low, and well short of the second's 3000 ms.
    for (int i = 0; i < 11; ++i) a->procBuff();
    EXPECT_FLOAT_EQ(a->abilityFactor[31], 1.0f);
    EXPECT_FLOAT_EQ(a->abilityFactor[51], 500.0f) << "the later buff still runs";
    EXPECT_EQ(a->buffs.size(), 1u);
}

TEST_F(Buffs, AResistedStunAndAnUnknownTypeStunNobodyAndChangeNoFactor) {
    auto own = fighter(2, 1010, 1000, 10, 0, "unit_fighter");
    own->set(43, 10000);  // full stun resistance
    Player* a = loose(*own, kOwnAt);
    BuffInfo stun;
    stun.set(BuffInfo::TYPE, 63);
    stun.set(BuffInfo::DURATION, 2000);
    stun.set(BuffInfo::DISPLAY, 1);
    stun.name = "Stun";
    a->addBuff(&stun, nullptr);
    EXPECT_EQ(a->stunned, 0);
    EXPECT_NE(a->motion, Player::STUN);
    ASSERT_EQ(a->buffTexts.size(), 1u) << "recorded and shown all the same";

    // Taken after the resisted stun, so the comparison below covers only the three odd types.
    // Their VALUE of 20000 would show up as a factor of 2.0 if it were ever written.
    const auto before = a->abilityFactor;
    for (int type : {69, 500, -7}) {
        BuffInfo odd;
        odd.set(BuffInfo::TYPE, type);
        odd.set(BuffInfo::VALUE, 20000);
        odd.set(BuffInfo::DURATION, 100);
        odd.name = "Odd";
        a->addBuff(&odd, nullptr);
        EXPECT_EQ(a->getBuffText(&odd), "Odd") << type;
    }
    EXPECT_EQ(a->abilityFactor, before);
    g()->frameTime = 0.2f;
    a->procBuff();
    EXPECT_EQ(a->findBuff(500), nullptr) << "ended without touching the table";
}

// A tick comes at each full second and takes 100 % of the source's 100, so HP falls from 1000 to
// 900 and then 800. The last half second ends without a tick. Thirty steps of 0.1 s run past the
// end, so a third tick would be noticed.
TEST_F(Buffs, APoisonOfTwoAndAHalfSecondsTicksTwice) {
    auto own = fighter(2, 1010, 1000, 10, 0, "unit_fighter");
    Player* a = loose(*own, kOwnAt);
    BuffInfo poison;
    poison.set(BuffInfo::TYPE, 4);
    poison.set(BuffInfo::VALUE, 10000);
    poison.set(BuffInfo::DURATION, 2500);
    DAMAGEINFO source = hitOf(100);
    a->addBuff(&poison, &source);
    g()->frameTime = 0.1f;
    for (int i = 0; i < 30; ++i) a->procBuff();
    EXPECT_EQ(hp(a), 800);
    EXPECT_TRUE(a->buffs.empty());
    EXPECT_EQ(texts()->liveCount(), 2) << "-100 each second";
}

TEST_F(Buffs, ASummonsLifetimeEndsInRemovalOrDeath) {
    for (int id : {1010, 1014, 1021}) {
        auto own = fighter(2, id, 1000, 10, 0, "unit_fighter");
        Player* a = loose(*own, kOwnAt);
        a->removeDelay = 5.0f;
        g()->frameTime = 0.1f;
        for (int i = 0; i < 49; ++i) a->procMainTainTime();
        EXPECT_NE(a->motion, Player::REMOVE) << id;
        // The 49 steps above reach 4.9 s. Two more are taken because fifty float steps of 0.1 may
        // stop just short of 5.0.
        a->procMainTainTime();
        a->procMainTainTime();
        EXPECT_EQ(a->motion, id == 1010 ? Player::REMOVE : Player::DIE) << id;
    }
}

}  // namespace
}  // namespace fightingtest
