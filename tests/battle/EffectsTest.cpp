/*
 * Checks projectiles, hit effects, floating texts, their loading, and one whole seeded fight on
 * the shared Fight fixture. The aliases give that one fixture several suite names, so the groups
 * are reported separately. Most tests put actors on the field from records, make a projectile or
 * an effect with a known damage record and compare hit points after a direct call or a few frames.
 * A hit passes from the projectile or effect to the actor and on to the message manager, which
 * shows the amount. Actors keep their own hit points, so several of them can be built from one
 * record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FightFixture.h"
#include "support/AniWriter.h"
#include "support/RecordingShell.h"

namespace {

using battletest::Fight;
using Projectiles = Fight;
using HitEffects = Fight;
using FloatingTexts = Fight;
using FightLoading = Fight;
using SeededFight = Fight;
using testsupport::kEffectHalfSecond;
using testsupport::kEffectThreeHits;
using testsupport::kEffectWideHit;

// The foe stands 80 to the right of the own actor on the same height; most tests use this pair of
// places.
constexpr platform::Vec2 kOwnAt(300.0f, 300.0f);
constexpr platform::Vec2 kFoeAt(380.0f, 300.0f);

// The results are dereferenced unchecked, so the cannonball animation has to be loaded and have an
// area before this is called.
const AREARECT* bulletArea() {
    RXGraphics* g = RXGraphics::Instance();
    return &g->getArea(g->findAnimation("cannonball"), 0, 0, 0)->rect;
}

// --- Projectiles

TEST_F(Projectiles, FiftyFlyAtOnceAndTheFiftyFirstIsNotLaunched) {
    // findEmtpy itself fills the slot it returns, so calling it kSlots times uses up the table
    // without launching anything.
    for (int i = 0; i < BulletManager::kSlots; ++i) ASSERT_NE(bullets()->findEmtpy(), nullptr) << i;
    EXPECT_EQ(bullets()->findEmtpy(), nullptr);
    bullets()->slots[7].reset();
    Bullet* again = bullets()->findEmtpy();
    EXPECT_EQ(again, bullets()->slots[7].get()) << "a freed slot is taken again";
}

TEST_F(Projectiles, AnActorInTheHitListIsNotHitAgain) {
    auto own = fighter(2, 1010, 100, 10, 0, "unit_fighter");
    auto foe = fighter(3, 10010, 1000, 10, 0, "enemy_fighter");
    Player* a = onField(*own, kOwnAt, 0);
    Player* b = onField(*foe, kFoeAt, 1);
    Bullet* shot = bullets()->findEmtpy();
    // The shot is placed right on the foe, so the area test succeeds without a frame of flight.
    shot->init(Bullet::POINT, nullptr, 0, kFoeAt, a);
    shot->owner = a;
    shot->damageRecord = hitOf(100);
    ASSERT_TRUE(shot->hitCheck(b, bulletArea()));
    const long long after = hp(b);
    EXPECT_EQ(after, 1000 - 75) << "100 less the cut of defence 1";
    EXPECT_FALSE(shot->hitCheck(b, bulletArea()));
    EXPECT_EQ(hp(b), after);
    // The first hit entered the actor in the list; that entry is what makes the second check
    // answer false and leave the hit points alone.
    EXPECT_EQ(shot->hitList[0], b);
}

TEST_F(Projectiles, AChainedHitTakesTwiceAndShowsTheSingleAmount) {
    auto own = fighter(2, 1010, 100, 10, 0, "unit_fighter");
    auto foe = fighter(3, 10010, 1000, 10, 0, "enemy_fighter");
    foe->set(47, 10000);
    Player* a = onField(*own, kOwnAt, 0);
    Player* b = onField(*foe, kFoeAt, 1);
    Bullet* shot = bullets()->findEmtpy();
    shot->init(Bullet::POINT, nullptr, 0, kFoeAt, a);
    shot->owner = a;
    shot->damageRecord = hitOf(100);
    // A rate of 10000 makes the chain certain, which keeps the result independent of the random
    // engine.
    shot->damageRecord.chainRate = 10000;
    shot->damageRecord.chainPower = 1.0f;
    // Called directly, past the area test and the hit list, so only the damage calculation is
    // under test.
    shot->setHit(b);
    EXPECT_EQ(shot->damageRecord.chained, 1);
    // Defence cuts each 100 to 75 and the chain applies it twice: 2 * 75 = 150 is taken and
    // credited to the attacker, while each number on screen reads 75.
    EXPECT_EQ(hp(b), 1000 - 150);
    EXPECT_EQ(a->damageDealt, 150);
    int numbers = 0;
    for (const auto& m : texts()->slots) {
        if (!m || m->kind != GameMessage::DAMAGE_ENEMY) continue;
        EXPECT_EQ(m->value, 75);
        ++numbers;
    }
    EXPECT_EQ(numbers, 2) << "the number and the chain's second number, each the single amount";
}

TEST_F(Projectiles, AShotFromAHitFrameFliesAcrossAndHitsTheHero) {
    auto own = fighter(2, 1010, 1000, 10, 0, "unit_fighter");
    auto foe = fighter(3, 10010, 1000, 200, 0, "enemy_fighter");
    Player* hero = onField(*own, kOwnAt, 0);
    actors()->slots[PlayerManager::kHeroSlot] = hero;
    Player* b = onField(*foe, platform::Vec2(600.0f, 300.0f), 1);
    // Attack row 23 is set up by hand, and checkHit on its frame 0 launches the shot, so no attack
    // motion has to be played first.
    b->setAttackInfo(0, 23);
    b->motionRow = 23;
    g()->frameTime = 0.05f;
    ASSERT_EQ(b->checkHit(0, nullptr), 1);
    ASSERT_EQ(bullets()->liveCount(), 1);
    // The reference holds only while slot 0 keeps this shot; it must not be used after framesUntil
    // below, which runs until the shot is gone.
    const Bullet& shot = *bullets()->slots[0];
    EXPECT_EQ(shot.owner, b);
    EXPECT_FLOAT_EQ(shot.speed, 70.0f * testsupport::kBulletSpeed);
    EXPECT_LT(std::cos(shot.heading), 0.0f) << "the enemy side shoots to the left edge";
    b->motion = Player::IDLE;
    framesUntil([&] { return bullets()->liveCount() == 0; }, 120);
    EXPECT_LT(hp(hero), 1000);
    // framesUntil also returns once its 120 frames are used up, so the empty table is checked
    // again here.
    EXPECT_EQ(bullets()->liveCount(), 0);
}

TEST_F(Projectiles, AHomingShotsTurnLimitGrowsEveryFrameAndItFollowsItsTarget) {
    auto own = fighter(2, 1010, 100, 10, 0, "unit_fighter");
    auto foe = fighter(3, 10010, 1000, 10, 0, "enemy_fighter");
    Player* a = onField(*own, kOwnAt, 0);
    Player* b = onField(*foe, platform::Vec2(700.0f, 200.0f), 1);
    Bullet* shot = bullets()->findEmtpy();
    shot->init(Bullet::HOMING, nullptr, 0, kOwnAt, a);
    shot->homing = 1;
    shot->speed = 300.0f;
    shot->heading = 3.14159f;  // away from the target
    shot->target = b;
    const float turn = shot->turnRate;
    g()->frameTime = 0.02f;
    for (int i = 0; i < 3; ++i) shot->paint();
    // The limit grows by 1 with each paint: three paints add 3.
    EXPECT_FLOAT_EQ(shot->turnRate, turn + 3.0f);
    b->motion = Player::DIE;
    shot->paint();
    EXPECT_EQ(shot->target, nullptr) << "a dead target is dropped; the shot flies on";
    // checkTarget is what makes other objects forget an actor; without it the shot would keep
    // pointing at a pooled actor that may be in use again.
    actors()->checkTarget(a);
    EXPECT_EQ(shot->owner, nullptr) << "an owner leaving the field is forgotten";
}

// --- Hit effects

TEST_F(HitEffects, ATwoSecondEffectPlaysItsHalfSecondRowFourTimes) {
    FX* e = fx()->addFX(0, nullptr, kEffectHalfSecond, 2.0f, &kOwnAt, 1.0f, 0, 1.0f);
    ASSERT_NE(e, nullptr);
    int restarts = 0, frames = 0;
    int lastElapsed = 0;
    // The ticker's elapsed time falls back when a play ends, so counting the drops counts the
    // finished plays: 2.0 s over a row of 0.5 s gives 4, the last one being the end of the effect.
    while (e->inUse && frames < 200) {
        driver->frame(0.025f);
        ++frames;
        if (e->ticker.elapsed < lastElapsed) ++restarts;
        lastElapsed = e->ticker.elapsed;
    }
    EXPECT_EQ(restarts, 4) << "four plays ended";
    // The tolerance is just over one frame of 0.025 s, since an effect can end only on a frame.
    EXPECT_NEAR(frames * 0.025f, 2.0f, 0.026f);

    FX* once = fx()->addFX(0, nullptr, kEffectHalfSecond, FX::kOnePlay, &kOwnAt, 1.0f, 0, 1.0f);
    frames = 0;
    while (once->inUse && frames < 200) {
        driver->frame(0.025f);
        ++frames;
    }
    EXPECT_NEAR(frames * 0.025f, 0.5f, 0.026f) << "a one-play effect ends with its first play";
    // The row count used as an index is one past the last row, and addFX answers null for it.
    EXPECT_EQ(fx()->addFX(0, nullptr, testsupport::kEffectRows, 1.0f, &kOwnAt, 1.0f, 0, 1.0f), nullptr);
}

TEST_F(HitEffects, HitFramesZeroThreeAndSixHitThreeTimesThenTheEffectOnlyPlays) {
    auto foe = fighter(3, 10010, 1000, 10, 0, "enemy_fighter");
    Player* b = onField(*foe, kFoeAt, 1);
    FX* e = fx()->addFX(0, nullptr, kEffectThreeHits, 2.0f, &kFoeAt, 1.0f, 0, 1.0f);
    e->damageRecord = hitOf(100);
    // The schedule of hit frames can be read right after this call; the damage record is filled in
    // before it so the first hit already carries it.
    e->setCanHitCheck(1);
    ASSERT_EQ(e->hitSchedule.hitCount, 3);
    driver->advance(0.5f, 0.01f);
    // Each of the three frames takes 75, which leaves 775. After the last one hitCheck drops to 0
    // while the effect, made for 2 s, plays on.
    EXPECT_EQ(hp(b), 1000 - 3 * 75);
    EXPECT_EQ(e->hitCheck, 0);
    EXPECT_EQ(e->inUse, 1) << "still playing";

    FX* mark = fx()->addFX(0, nullptr, testsupport::kEffectPlayOnly, 2.0f, &kFoeAt, 1.0f, 0, 1.0f);
    mark->setCanHitCheck(1);
    EXPECT_EQ(mark->hitSchedule.hitCount, 0) << "play-only marks are no hit frames";
}

TEST_F(HitEffects, MaxTargetsHitsTheFirstLiveOnesInListOrderWithTheFramesShare) {
    auto foe = fighter(3, 10010, 1000, 10, 0, "enemy_fighter");
    std::vector<Player*> foes;
    for (int i = 0; i < 4; ++i) foes.push_back(onField(*foe, platform::Vec2(300.0f + 20.0f * i, 300.0f), 1));
    // The dying actor comes first in the list and must be skipped without using up one of the two
    // targets.
    foes[0]->motion = Player::DIE;
    FX* e = fx()->addFX(0, nullptr, kEffectWideHit, 2.0f, &kOwnAt, 1.0f, 0, 1.0f);
    e->damageRecord = hitOf(200);
    e->maxTargets = 2;
    e->setCanHitCheck(1);
    driver->advance(0.3f, 0.01f);
    // Half of 200, less the cut of defence 1 (25).
    const long long expected[] = {1000, 925, 925, 1000};
    // The frame's share turns 200 into 100 and defence takes 25, so two live actors drop to 925.
    // The fourth keeps 1000 because the limit of two is reached before it.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(hp(foes[static_cast<std::size_t>(i)]), expected[i]) << i;
    // The share is applied to the record for each hit, so a missing restore would halve the damage
    // again for the next target.
    EXPECT_EQ(e->damageRecord.damage, 200) << "restored between targets";
}

TEST_F(HitEffects, AnEffectGivesItsAbilitiesOnceToTheFirstActorThatNeitherDodgesNorDies) {
    auto foe = fighter(3, 10010, 1000, 10, 0, "enemy_fighter");
    std::vector<Player*> foes;
    for (int i = 0; i < 3; ++i) foes.push_back(onField(*foe, platform::Vec2(300.0f + 20.0f * i, 300.0f), 1));
    foes[0]->set(18, 10000);  // always dodges
    FX* e = fx()->addFX(0, nullptr, kEffectWideHit, 2.0f, &kOwnAt, 1.0f, 0, 1.0f);
    e->damageRecord = hitOf(200);
    e->skill.set(SkillInfo::ID, 5);
    // Every passive is set to type -1 first, so the effect carries the single ability written to
    // entry 0 below.
    for (BuffInfo& p : e->skill.passives) p.set(BuffInfo::TYPE, -1);
    e->skill.passives[0].set(BuffInfo::TYPE, 31);
    e->skill.passives[0].set(BuffInfo::TARGET, 1);
    e->skill.passives[0].set(BuffInfo::VALUE, 12000);
    e->skill.passives[0].set(BuffInfo::DURATION, 5000);
    e->setCanHitCheck(1);
    driver->advance(0.3f, 0.01f);
    // The dodging actor gets neither damage nor ability, the next one gets both, and the third is
    // hurt but finds the ability already given.
    EXPECT_EQ(hp(foes[0]), 1000);
    EXPECT_TRUE(foes[0]->buffs.empty());
    EXPECT_EQ(foes[1]->buffs.size(), 1u);
    EXPECT_TRUE(foes[2]->buffs.empty());
    EXPECT_LT(hp(foes[2]), 1000);
}

TEST_F(HitEffects, FrameCuesShakeAndZoomTheCamera) {
    fx()->addFX(0, nullptr, testsupport::kEffectCamera, 2.0f, &kOwnAt, 1.0f, 0, 1.0f);
    // The shake cue fires on the very first frame; the zoom cue comes later in the row, within the
    // next tenth of a second.
    driver->frame(0.01f);
    EXPECT_TRUE(map()->shakeOn);
    driver->advance(0.1f, 0.01f);
    EXPECT_FLOAT_EQ(map()->zoomTarget, 1.2f);
}

// --- Floating texts

TEST_F(FloatingTexts, AZeroNumberIsGoneOnItsFirstFrame) {
    auto own = fighter(2, 1010, 100, 10, 0, "unit_fighter");
    Player* a = onField(*own, kOwnAt, 0);
    GameMessage* m = texts()->addDamageMessage(RXInteger(0), 0, a, platform::Vec2(100, 100), a);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->kind, GameMessage::HEAL) << "an own attacker's zero stays a zero heal";
    driver->frame();
    EXPECT_EQ(texts()->liveCount(), 0);
    // The same zero without an attacker becomes the dodge word, so the last argument decides the
    // kind.
    EXPECT_EQ(texts()->addDamageMessage(RXInteger(0), 0, a, platform::Vec2(100, 100), nullptr)->kind,
              GameMessage::DODGE);
}

TEST_F(FloatingTexts, TheGuildWarBannerShowsBothGuildsEmblemsWhileItPlays) {
    // A banner row of three frames whose first two objects are the emblems' places.
    testsupport::GapLayout layout;
    layout.sheets = {"battle_sheet"};
    testsupport::GapRow row;
    row.frameTime = 30;
    for (int f = 0; f < 3; ++f) {
        testsupport::GapFrame frame;
        // The object offsets are scaled with the banner: at 0.7 around 360,400 the first lands at
        // 360 - 70 = 290 and 400, the second at 360 + 70 = 430 and 400 + 7 = 407, which are the
        // icon places expected below.
        frame.objects = {testsupport::GapObject::sheetImage(0, 0, -100, 0),
                         testsupport::GapObject::sheetImage(0, 0, 100, 10)};
        row.frames.push_back(frame);
    }
    layout.rows = {row};
    testsupport::writeGapFile(paths.resourceRoot(), "versus_banner", layout);
    RXAnimationInfo* ani = g()->loadAniData("versus_banner", 1.0f, true, false, true);
    ASSERT_NE(ani, nullptr);
    struct Case {
        int kind;
        std::vector<std::string> icons;  // of the first frame; the banner drawn at 0.7
    };
    const Case cases[] = {{GameMessage::VERSUS, {"war guild icons at 290,400 and 430,407"}},
                          {-1, {}}};  // the arena's banner: no guilds
    const platform::Vec2 at(360, 400);
    for (const Case& c : cases) {
        // A new shell for each case starts with an empty call list, so emblems of the earlier case
        // cannot be counted.
        testsupport::RecordingShell shell;
        testsupport::ScopedShell scoped(shell);
        GameMessage* banner = texts()->findEmtpy();
        ASSERT_NE(banner, nullptr);
        banner->init(c.kind, RXInteger(0), ani, 0, 0.0f, &at, 0);
        // One millisecond keeps the banner on its first frame, whose object places the expected
        // text gives.
        driver->frame(0.001f);
        EXPECT_EQ(shell.calls, c.icons) << c.kind;
        // Once its play has ended the banner is gone, and so are its emblems.
        driver->advance(1.0f, 0.01f);
        EXPECT_EQ(texts()->liveCount(), 0) << c.kind;
        // Cleared so that the next frame shows whether an ended banner still asks for emblems.
        shell.calls.clear();
        driver->frame(0.01f);
        EXPECT_TRUE(shell.calls.empty()) << c.kind;
    }
}

TEST_F(FloatingTexts, AFullTableAndTheSidesOfTheScreenShowNothingNew) {
    auto foe = fighter(3, 10010, 100, 10, 0, "enemy_fighter");
    Player* b = onField(*foe, kFoeAt, 1);
    // The side limit is 200 beyond the screen: -200 still gets a message, while -201 and width +
    // 201 answer null.
    EXPECT_EQ(texts()->addDamageMessage(RXInteger(-5), 0, b, platform::Vec2(-201, 100), nullptr), nullptr);
    EXPECT_NE(texts()->addDamageMessage(RXInteger(-5), 0, b, platform::Vec2(-200, 100), nullptr), nullptr);
    EXPECT_EQ(texts()->addDamageMessage(RXInteger(-5), 0, b, platform::Vec2(g()->width + 201, 100), nullptr), nullptr);
    // Filling goes on until findEmtpy answers null; together with the one message accepted above
    // that makes 70.
    while (GameMessage* m = texts()->findEmtpy())
        m->init(GameMessage::BANNER, RXInteger(0), nullptr, 83, 9999, nullptr, 0);
    ASSERT_EQ(texts()->liveCount(), 70);
    DAMAGEINFO hit = hitOf(10);
    hit.finalDamage = 10;
    // This overload returns no message, so the unchanged count is the evidence that a full table
    // drops the new number.
    texts()->addDamageMessage(&hit, b, nullptr);
    EXPECT_EQ(texts()->liveCount(), 70);
}

TEST_F(FloatingTexts, ACriticalHitShowsTheNumberAndTheWordAtTheTwoPoints) {
    auto own = fighter(2, 1010, 100, 10, 0, "unit_fighter");
    auto foe = fighter(3, 10010, 100, 10, 0, "enemy_fighter");
    Player* a = onField(*own, kOwnAt, 0);
    Player* b = onField(*foe, kFoeAt, 1);
    // No frame has run since the actor was put on the field, so its screen position is brought up
    // to date by hand before the message points are compared.
    b->setScreenPos();
    DAMAGEINFO hit = hitOf(10);
    hit.finalDamage = 50;
    hit.critical = 1;
    texts()->addDamageMessage(&hit, b, a);
    ASSERT_EQ(texts()->liveCount(), 2);
    const GameMessage& number = *texts()->slots[0];
    const GameMessage& word = *texts()->slots[1];
    EXPECT_EQ(number.kind, GameMessage::DAMAGE_ENEMY);
    EXPECT_EQ(number.pos.y, b->getMsgPos(0).y);
    EXPECT_EQ(word.kind, GameMessage::CRITICAL);
    EXPECT_EQ(word.pos.y, b->getMsgPos(1).y);
    // The word carries the amount as well, and it starts together with the number instead of after
    // it.
    EXPECT_EQ(word.value, 50);
    EXPECT_FLOAT_EQ(word.startDelay, 0.0f);
}

TEST_F(FloatingTexts, AChainsWordAndSecondNumberComeAFifthOfASecondLater) {
    auto own = fighter(2, 1010, 100, 10, 0, "unit_fighter");
    auto foe = fighter(3, 10010, 100, 10, 0, "enemy_fighter");
    Player* a = onField(*own, kOwnAt, 0);
    Player* b = onField(*foe, kFoeAt, 1);
    DAMAGEINFO hit = hitOf(10);
    hit.finalDamage = 50;
    hit.chained = 1;
    texts()->addDamageMessage(&hit, b, a);
    // The slots fill in order: the first number, the chain word and the second number. The word
    // stands at the attacker's message point, not the victim's.
    ASSERT_EQ(texts()->liveCount(), 3);
    EXPECT_EQ(texts()->slots[1]->kind, GameMessage::CHAIN);
    EXPECT_EQ(texts()->slots[1]->pos.x, a->getMsgPos(1).x);
    EXPECT_FLOAT_EQ(texts()->slots[1]->startDelay, 0.2f);
    EXPECT_EQ(texts()->slots[2]->kind, GameMessage::DAMAGE_ENEMY);
    EXPECT_FLOAT_EQ(texts()->slots[2]->startDelay, 0.2f);
    // The second number is drawn only once its delay has passed (plain frame time).
    driver->frames(7, 0.025f);
    EXPECT_GT(texts()->slots[2]->startDelay, 0.0f);
    driver->frames(2, 0.025f);
    EXPECT_LE(texts()->slots[2]->startDelay, 0.0f);
}

// --- Loading and release

TEST_F(FightLoading, StepsThirtyToFortyMakeTheManagersAndTheReleaseFreesThem) {
    // The fixture's managers are dropped first, so those found afterwards must come from the
    // loading steps. The steps answer false because the loading is not finished with them.
    scene()->fxManager.reset();
    scene()->gameMessageManager.reset();
    scene()->bulletManager.reset();
    for (int step : {30, 35, 40}) EXPECT_FALSE(scene()->loadGameRes(step));
    ASSERT_NE(fx(), nullptr);
    EXPECT_EQ(fx()->pool.size(), static_cast<std::size_t>(FXManager::kPoolStart));
    ASSERT_NE(fx()->animation, nullptr);
    EXPECT_EQ(fx()->animation->name, "skill");
    ASSERT_NE(bullets(), nullptr);
    EXPECT_EQ(bullets()->animation->name, "cannonball");
    ASSERT_NE(texts(), nullptr);
    scene()->releaseGameRes();
    EXPECT_EQ(fx(), nullptr);
    EXPECT_EQ(bullets(), nullptr);
    EXPECT_EQ(texts(), nullptr);
    scene()->releaseGameRes();
}

TEST_F(FightLoading, ThePoolGrowsWhenBusyUpToItsCap) {
    // The effects last 5 s and no frame runs, so none is freed and every call needs a new pool
    // entry until the cap refuses one.
    for (int i = 0; i < FXManager::kPoolCap; ++i)
        ASSERT_NE(fx()->addFX(0, nullptr, 0, 5.0f, &kOwnAt, 1.0f, 0, 1.0f), nullptr) << i;
    EXPECT_EQ(fx()->addFX(0, nullptr, 0, 5.0f, &kOwnAt, 1.0f, 0, 1.0f), nullptr);
    EXPECT_EQ(fx()->pool.size(), static_cast<std::size_t>(FXManager::kPoolCap));
}

// --- A whole fight

TEST_F(SeededFight, AFixtureArmyAgainstAWaveEndsWithTheSameHpEveryRun) {
    auto own = fighter(2, 1010, 1500, 400, 20, "unit_fighter");
    auto hero = fighter(2, 1011, 20000, 600, 50, "unit_fighter");
    auto foe = fighter(3, 10010, 1500, 300, 10, "enemy_fighter");
    for (auto* r : {own.get(), hero.get()}) {
        r->set(15, 2000);  // critical rate
        r->set(29, 15000);
        r->set(41, 1500);  // chain rate
        r->set(30, 12000);
    }
    foe->set(18, 1500);  // dodge
    // Each run must start from the same state, or the two results could differ for reasons other
    // than the fight. What the test compares is the hit points of all actors and the highest
    // number of shots in flight.
    auto run = [&](unsigned seed) {
        // Projectiles go before the actors because they hold pointers to their owner and target.
        scene()->bulletManager->removeAll();
        actors()->releasePlayer();
        texts()->removeAll();
        fx()->removeAll();
        fx()->init();
        // Seeded before any actor is placed, so every random draw of the run, from the set-up on,
        // repeats.
        RXRandomUtility::m_randomEngine.seed(seed);
        std::vector<Player*> all;
        Player* h = onField(*hero, platform::Vec2(250.0f, 300.0f), 0);
        actors()->slots[PlayerManager::kHeroSlot] = h;
        all.push_back(h);
        for (int i = 0; i < 4; ++i)
            all.push_back(onField(*own, platform::Vec2(280.0f + 15.0f * i, 290.0f + 5.0f * i), 0));
        for (int i = 0; i < 6; ++i) {
            Player* e = onField(*foe, platform::Vec2(420.0f + 20.0f * i, 300.0f + 4.0f * i), 1);
            e->setMotion(Player::WALK);
            all.push_back(e);
        }
        int shots = 0;
        for (int frame = 0; frame < 900; ++frame) {
            driver->frame();
            // Keeps the peak of projectiles alive at one time, not the number fired; anything
            // above 0 proves that a shot was launched.
            shots = std::max(shots, bullets()->liveCount());
            if (frame == 120) writePicture("fight_" + std::to_string(seed));
        }
        std::vector<long long> out;
        // Reading the fallen through their old pointers works because the actors are pooled and
        // nothing here adds new ones during the fight, so no entry is taken over by another actor.
        for (Player* p : all) out.push_back(hp(p));
        out.push_back(shots);
        return out;
    };
    const std::vector<long long> first = run(77);
    const std::vector<long long> second = run(77);
    EXPECT_EQ(first, second);
    long long lost = 0;
    // The first 11 values are the hero, four units and six enemies; the twelfth is the shot count
    // and must stay out of this sum.
    for (std::size_t i = 0; i < 11; ++i) lost += first[i] == 0 ? 1 : 0;
    EXPECT_GT(first.back(), 0) << "the enemies shot";
    // The comparison of two runs would also hold for a fight in which nothing happens, so these
    // checks make sure that shots flew, the hero was hurt and someone fell.
    EXPECT_NE(first[0], 20000) << "the hero was hit";
    EXPECT_GT(lost, 0) << "someone fell";
}

}  // namespace
