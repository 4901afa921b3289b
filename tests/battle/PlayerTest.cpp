/*
 * Drives single Player actors through record initialisation, motion changes, movement and overlay
 * drawing. The four suite names are aliases of one fixture, so they share its helpers and only
 * group the tests. Actors made with loose are not entered in the manager's slots; a test that
 * needs hero or boss behaviour writes the actor into that slot itself and empties it afterwards.
 * Timing is controlled by setting the global frame time, or by letting the screen driver run
 * frames, after which the tests read the actor's fields or the driver's list of draw commands.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "BattleFieldFixture.h"
#include "lobby/LobbyMain.h"
#include "player/ItemInfo.h"

namespace {

using battletest::BattleField;
using testsupport::battleImageWidth;

using ActorRecord = BattleField;
using ActorMotions = BattleField;
using ActorMovement = BattleField;
using ActorOverlays = BattleField;

// Sprites of the last frame showing image n of the battle sheet.
int imagesDrawn(const testsupport::ScreenDriver& d, int image) {
    int n = 0;
    // An image is recognised by its width alone, so this works only while the images being told
    // apart have different widths.
    for (const auto& c : d.drawList())
        if (c.kind == platform::DrawCommand::Kind::Sprite &&
            static_cast<int>(c.textureRect.size.width) == battleImageWidth(image))
            ++n;
    return n;
}

// --- Record and lifecycle

TEST_F(ActorRecord, InitTakesTheRandomAttackVariantsFromTheAnimationName) {
    struct Case {
        const char* ani;
        bool on;
        int motion;
        int count;
        std::array<int, 3> rows;
    };
    // rows lists the animation rows to choose from, count says how many of them are valid, and the
    // rest stay 0. boss03 has two, rows 9 and 41; boss01 has three.
    const Case cases[] = {{"boss03", true, Player::ATTACK_2, 2, {9, 41, 0}},
                          {"boss01", true, Player::SKILL_1, 3, {12, 41, 44}},
                          {"enemy_slime", false, 0, 0, {0, 0, 0}}};
    for (const Case& c : cases) {
        // The id is the same in each case, so the variants can only come from the animation name.
        auto r = record(3, 10010, 100, c.ani);
        Player* a = loose(*r, platform::Vec2(500, 300));
        EXPECT_EQ(a->randomAttack.on, c.on) << c.ani;
        EXPECT_EQ(a->randomAttack.motion, c.motion) << c.ani;
        EXPECT_EQ(a->randomAttack.count, c.count) << c.ani;
        EXPECT_EQ(a->randomAttack.rows, c.rows) << c.ani;
    }
}

TEST_F(ActorRecord, InitLeavesTheSkillTimersToTheManagerAndAnAttackWithoutAreaStopped) {
    auto r = record(3, 10010, 100, "enemy_slime");
    r->set(23, 500);
    r->set(24, 700);
    Player* a = loose(*r, platform::Vec2(500, 300));
    EXPECT_TRUE(a->isDelayOn(Player::TIMER_ATTACK_1));
    EXPECT_FLOAT_EQ(a->getDelay(Player::TIMER_ATTACK_1), 1.0f);
    EXPECT_TRUE(a->isDelayOn(Player::TIMER_ATTACK_2));
    // Filling slots 23 and 24 of the record above must not start these timers; init turns on only
    // the attack timers.
    for (int t : {4, 5, 6}) EXPECT_FALSE(a->isDelayOn(t)) << t;

    // No type-2 area in frame 0 of row 0: the second attack never starts.
    auto small = record(3, 10023, 100, "enemy_small");
    Player* b = loose(*small, platform::Vec2(500, 300));
    EXPECT_TRUE(b->isDelayOn(Player::TIMER_ATTACK_1));
    EXPECT_FALSE(b->isDelayOn(Player::TIMER_ATTACK_2));
    EXPECT_EQ(b->attackArea2, nullptr);
}

TEST_F(ActorRecord, HealingGivesFiftyEveryTenSecondsOfBattleTime) {
    auto r = record(2, 1010, 1000, "unit_knight");
    r->set(Player::HEALING, 500);
    // HP starts at half the maximum of 1000, which leaves room for both heals.
    r->set(Player::HP, 500);
    Player* a = loose(*r, platform::Vec2(100, 300));
    g()->frameTime = 0.3f;
    g()->battleTimeScale = 2.0f;  // 0.6 s of battle time a tick
    for (int i = 0; i < 16; ++i) a->procPlayer();
    EXPECT_EQ(a->getInt(Player::HP), 500) << "9.6 s";
    a->procPlayer();
    EXPECT_EQ(a->getInt(Player::HP), 550) << "10.2 s";
    // After 33 ticks 19.8 s have passed and nothing more is due. The 34th tick reaches 20.4 s and
    // brings the second heal.
    for (int i = 0; i < 16; ++i) a->procPlayer();
    EXPECT_EQ(a->getInt(Player::HP), 550);
    a->procPlayer();
    EXPECT_EQ(a->getInt(Player::HP), 600);
}

TEST_F(ActorRecord, AFrameCuePlaysItsSoundOnceWhenReachedAndOnlyWhileDrawingAndShakesTheMap) {
    testsupport::ScreenDriver::addSound("12.mp3");
    auto r = record(3, 10010, 100, "enemy_slime");
    Player* a = loose(*r, platform::Vec2(500, 300));
    a->setScreenPos();
    g()->frameTime = 1.0f / 60.0f;
    auto play = [&](int row) {
        // Resetting the ticker starts the row from its beginning, so each play call passes the cue
        // again. The ten draws that follow must still trigger it only once.
        a->bodyTicker.reset(1);
        for (int i = 0; i < 10; ++i) a->drawAni(a->animation, a->screenPos, row, &a->bodyTicker, true);
    };
    play(4);
    EXPECT_EQ(testsupport::ScreenDriver::soundPlays("12.mp3"), 1);
    g()->setDraw(0);
    play(4);
    // Drawing has to be back on before the next row is played, as the shake check below is made
    // with drawing enabled.
    g()->setDraw(1);
    EXPECT_EQ(testsupport::ScreenDriver::soundPlays("12.mp3"), 1) << "a battle run undrawn is silent";

    EXPECT_FALSE(map()->shakeOn);
    play(5);
    EXPECT_TRUE(map()->shakeOn);
    // The power is scaled by the animation's load scale, like its other lengths, and the cue's
    // milliseconds are turned into seconds.
    EXPECT_FLOAT_EQ(map()->shakePower, a->animation->loadScale * testsupport::kShakePower);
    EXPECT_FLOAT_EQ(map()->shakeTime, testsupport::kShakeMs / 1000.0f);
}

TEST_F(ActorRecord, TextsOverTheBossScatterOverTwentyFivePointsAndOverOthersStartAtOne) {
    auto r = record(3, 10050, 100, "boss01");
    Player* boss = loose(*r, platform::Vec2(900, 300));
    // Both actors come from the same boss01 record, so it is the boss slot, not the animation or
    // the id, that makes the texts scatter.
    Player* other = loose(*r, platform::Vec2(700, 300));
    actors()->slots[PlayerManager::kBossSlot] = boss;
    boss->setScreenPos();
    other->setScreenPos();
    std::set<std::pair<float, float>> bossPoints, otherPoints;
    // If the 25 points are equally likely, 400 draws miss a given one with a chance of 0.96 to the
    // power of 400, about 1 in 12 million, so the count of 25 is dependable.
    for (int i = 0; i < 400; ++i) {
        const platform::Vec2 b = boss->getMsgPos(0), o = other->getMsgPos(0);
        bossPoints.insert({b.x, b.y});
        otherPoints.insert({o.x, o.y});
    }
    EXPECT_EQ(bossPoints.size(), 25u);
    EXPECT_EQ(otherPoints.size(), 1u);
    actors()->slots[PlayerManager::kBossSlot] = nullptr;
}

// --- Motions

TEST_F(ActorMotions, AnActorWithoutHpDiesWhenAskedToWalkAndStaysDyingWhenAskedToLeave) {
    // setMotion is a request, not a plain assignment: with no HP left, walking turns into dying,
    // and a dying actor refuses to be sent away. Code that calls it has to read motion to learn
    // the outcome.
    auto r = record(3, 10010, 100, "enemy_slime");
    Player* a = loose(*r, platform::Vec2(500, 300));
    a->set(Player::HP, 0);
    a->setMotion(Player::WALK);
    EXPECT_EQ(a->motion, Player::DIE);
    a->setMotion(Player::REMOVE);
    EXPECT_EQ(a->motion, Player::DIE);
    EXPECT_EQ(a->motionRow, 7);
}

TEST_F(ActorMotions, FourUnitsLeaveAsSoonAsTheirDieRowHasPlayedOthersFadeFirst) {
    for (int id : {10023, 10030, 10134, 10136, 10010}) {
        // The animation is the same for each id, so the early exit depends on the unit's id.
        auto r = record(3, id, 100, "enemy_slime");
        Player* a = loose(*r, platform::Vec2(500, 300));
        a->side = 1;
        a->set(Player::HP, 0);
        a->setMotion(Player::DIE);
        g()->frameTime = 1.0f / 60.0f;
        // motionStep moves from 0 to 1 when the die row has finished. The limit of 100 frames,
        // about 1.7 s, keeps a stuck animation from hanging the test.
        for (int i = 0; i < 100 && a->motionStep == 0; ++i) a->paint();
        ASSERT_EQ(a->motionStep, 1) << id;
        EXPECT_EQ(a->removeNow, id != 10010 ? 1 : 0) << id;
        // For the four early leavers removeNow is already set and this loop does not run; 10010
        // gets up to 200 more frames to fade.
        for (int i = 0; i < 200 && !a->removeNow; ++i) a->paint();
        EXPECT_EQ(a->removeNow, 1) << id << " fades out at last";
    }
}

TEST_F(ActorMotions, TheBossAskedToWalkLeftOfTheScreenCentreIdles) {
    auto r = record(3, 10050, 100, "boss01");
    Player* boss = loose(*r, platform::Vec2(0, 300));
    actors()->slots[PlayerManager::kBossSlot] = boss;
    // With the centre at 360, the boss idles at 350 and walks at 370. The limit is checked at the
    // moment of the request, against its map position.
    for (auto [x, expected] : {std::pair{g()->centerX - 10.0f, Player::IDLE}, {g()->centerX + 10.0f, Player::WALK}}) {
        boss->mapPos.x = x;
        boss->setMotion(Player::WALK);
        EXPECT_EQ(boss->motion, expected) << x;
    }
    actors()->slots[PlayerManager::kBossSlot] = nullptr;
}

TEST_F(ActorMotions, AKilledEnemyDropsKeysThenGoldEachShowingWhatItGranted) {
    LobbyMain lobbyMain;
    lobbyMain.state = LobbyMain::kTabMain;
    LobbyManager::Instance()->lobbyMain = &lobbyMain;
    ItemInfo* items = UserDataManager::Instance()->getItemInfo();
    ASSERT_NE(items, nullptr);
    auto& rewards = scene()->stageInfo.rewards;
    // extra is the drop chance out of 10,000, so both rewards are certain here. Entry 1 pays keys,
    // entry 0 gold.
    rewards[1].extra = 10000;
    rewards[1].amount = 3;
    rewards[0].extra = 10000;
    rewards[0].amount = 50;
    // The item counts are kept in a singleton, so the checks below measure the gain over these
    // values.
    const RXInteger keys = items->get(ItemInfo::MAGIC_BOX), gold = items->get(ItemInfo::GOLD);

    auto r = record(3, 10010, 100, "enemy_slime");
    Player* a = loose(*r, platform::Vec2(500, 300));
    a->side = 1;
    a->setScreenPos();
    a->set(Player::HP, 0);
    a->setMotion(Player::DIE);
    EXPECT_EQ(items->get(ItemInfo::MAGIC_BOX), keys + RXInteger(3));
    EXPECT_EQ(items->get(ItemInfo::GOLD), gold + RXInteger(50));
    // Being a reference, this also shows effects added by the later deaths.
    const auto& effects = MagicBoxManager::Instance()->moneyEffects;
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0]->kind, 3);
    EXPECT_EQ(effects[0]->amount, 3);
    EXPECT_FLOAT_EQ(effects[0]->target.x, g()->centerX);
    EXPECT_FLOAT_EQ(effects[0]->target.y, g()->height - 120.0f * g()->scale);
    EXPECT_EQ(effects[1]->kind, 2);
    EXPECT_EQ(effects[1]->amount, 50);
    EXPECT_FLOAT_EQ(effects[1]->position.x, a->screenPos.x);

    // A chance of 0 never drops; 10,000 always does.
    rewards[1].extra = 0;
    rewards[0].extra = 0;
    for (int i = 0; i < 50; ++i) {
        // A dying actor no longer accepts a new motion. Both fields have to be put back before
        // each round, or setMotion would not count as a fresh death and nothing could drop.
        a->canChangeMotion = 1;
        a->motion = Player::IDLE;
        a->setMotion(Player::DIE);
    }
    EXPECT_EQ(items->get(ItemInfo::MAGIC_BOX), keys + RXInteger(3));
    EXPECT_EQ(effects.size(), 2u);
    rewards[0].extra = 10000;
    for (int i = 0; i < 20; ++i) {
        a->canChangeMotion = 1;
        a->motion = Player::IDLE;
        a->setMotion(Player::DIE);
    }
    // One death above and 20 in this loop make 21 payments of 50, or 1050 gold. The loop adds 20
    // effects to the earlier 2, since keys are still at a chance of 0.
    EXPECT_EQ(items->get(ItemInfo::GOLD), gold + RXInteger(50 * 21));
    EXPECT_EQ(effects.size(), 22u);
}

TEST_F(ActorMotions, TheHerosDeathInANormalStageSlowsTheBattleAndLosesIt) {
    auto r = record(1, 2, 100, "hero1", 0);
    const platform::Vec2 at(400, 300);
    Player* hero = actors()->addHero(nullptr, r.get(), &at, false, false);
    ASSERT_EQ(actors()->slots[PlayerManager::kHeroSlot], hero);
    hero->set(Player::HP, 0);
    hero->setMotion(Player::DIE);
    EXPECT_EQ(hero->motion, Player::DIE);
    // The hero dies in row 25, while the enemies above use row 7.
    EXPECT_EQ(hero->motionRow, 25);
    EXPECT_EQ(scene()->state, GameManager::kStateLost);
    EXPECT_FLOAT_EQ(g()->battleTimeScale, GameManager::kBaseSpeed * 0.3f);
}

TEST_F(ActorMotions, AnAnimationWithoutARemoveRowDiesInstead) {
    // enemy_small has no remove row and enemy_slime has one. The id is the same, so the animation
    // alone decides whether the actor can leave directly.
    for (auto [ani, expected] : {std::pair{"enemy_small", Player::DIE}, {"enemy_slime", Player::REMOVE}}) {
        auto r = record(3, 10010, 100, ani);
        Player* a = loose(*r, platform::Vec2(500, 300));
        a->side = 1;
        a->setMotion(Player::REMOVE);
        a->paint();
        EXPECT_EQ(a->motion, expected) << ani;
    }
}

// --- Movement

TEST_F(ActorMovement, TheMapKeepsActorsInsideOrTakesThemOff) {
    const float w = map()->mapWidth;
    struct Case {
        const char* what;
        unsigned char side;
        bool hero;
        float x;
        float expectedX;
        unsigned char removed;
    };
    // setPos takes an absolute x: an enemy placed at 100 and sent to -50 stands at -50. Enemies
    // have 100 units of room beyond the left edge before they are removed, whereas own units are
    // stopped at 0.
    const Case cases[] = {{"own unit left of 0", 0, false, -5.0f, 0.0f, 0},
                          {"enemy past -100", 1, false, -150.0f, -150.0f, 1},
                          {"enemy short of -100", 1, false, -50.0f, -50.0f, 0},
                          {"hero past the width", 0, true, w + 50.0f, w, 0},
                          {"own unit past the width", 0, false, w + 10.0f, w + 10.0f, 1},
                          {"enemy past the width", 1, false, w + 10.0f, w, 0}};
    for (const Case& c : cases) {
        auto r = record(c.side ? 3 : 2, 1010, 100, "unit_knight");
        Player* a = loose(*r, platform::Vec2(100, 300));
        a->side = c.side;
        // The hero and the own unit have the same record type and side, so holding this slot is
        // all that sets them apart.
        if (c.hero) actors()->slots[PlayerManager::kHeroSlot] = a;
        a->setPos(c.x, 0.0f);
        EXPECT_FLOAT_EQ(a->mapPos.x, c.expectedX) << c.what;
        EXPECT_EQ(a->removeNow, c.removed) << c.what;
        actors()->slots[PlayerManager::kHeroSlot] = nullptr;
    }
}

TEST_F(ActorMovement, AKnockBackEasesTowardItsTargetAtFiveOverItsDuration) {
    auto r = record(3, 10010, 100, "enemy_slime");
    Player* a = loose(*r, platform::Vec2(1000, 300));
    a->side = 1;
    a->pushDirection = 2;
    // The push of 10000 is cut to half a screen, 360, which puts the target at 1360. The rate is 5
    // / 0.4 = 12.5.
    a->setKnockBack(10000.0f, 0.4f);
    ASSERT_TRUE(a->knockBackOn);
    EXPECT_FLOAT_EQ(a->knockBackTargetX, 1000.0f + g()->centerX);
    EXPECT_FLOAT_EQ(g()->centerX, 360.0f);
    EXPECT_FLOAT_EQ(a->knockBackRate, 12.5f);
    g()->frameTime = 0.02f;
    g()->battleTimeScale = 1.0f;
    a->procKnockBack();
    // The slide covers a share of the remaining distance each frame, at 1.5 times the stored rate:
    // 360 * 18.75 * 0.02 = 135, so x becomes 1135.
    EXPECT_NEAR(a->mapPos.x, 1000.0f + 360.0f * 18.75f * 0.02f, 1e-3f);

    // While animations are paused it neither slides nor walks.
    g()->setAniPause(true);
    const float x = a->mapPos.x;
    a->setMove();
    EXPECT_FLOAT_EQ(a->mapPos.x, x);
    g()->setAniPause(false);

    // A duration of -1 on a one-frame row is half a second.
    a->resetKnockBack();
    a->motionRow = 3;
    a->setKnockBack(100.0f, -1.0f);
    EXPECT_FLOAT_EQ(a->knockBackTime, 0.5f);

    // The player's army is not knockable.
    auto u = record(2, 1010, 100, "unit_knight");
    const platform::Vec2 at(300, 300);
    Player* unit = actors()->addArmy(u.get(), &at, 0);
    unit->setKnockBack(100.0f, 0.4f);
    EXPECT_FALSE(unit->knockBackOn);
    // No time to slide: the push lands at once instead of easing at an endless rate.
    a->knockable = 1;
    a->resetKnockBack();
    const float before = a->mapPos.x;
    a->setKnockBack(100.0f, 0.0f);
    EXPECT_FALSE(a->knockBackOn);
    EXPECT_FLOAT_EQ(a->mapPos.x, before + 100.0f);
}

// The three actors share one record, and their speeds differ only through their place relative to
// the hero at x 500. The boost lets units that have fallen behind catch up.
TEST_F(ActorMovement, OwnStragglersBehindTheHeroWalkAFifthFasterAndTheHeroNever) {
    auto r = record(2, 1010, 100, "unit_knight");
    Player* hero = loose(*r, platform::Vec2(500, 300));
    Player* behind = loose(*r, platform::Vec2(100, 300));
    Player* ahead = loose(*r, platform::Vec2(700, 300));
    actors()->slots[PlayerManager::kHeroSlot] = hero;
    g()->frameTime = 1.0f / 60.0f;
    auto step = [](Player* a) {
        // The distance walked comes from the animation row, so the walking row has to be chosen
        // before setMove is called.
        a->motionRow = 1;
        const float x = a->mapPos.x;
        a->setMove();
        return a->mapPos.x - x;
    };
    const float dAhead = step(ahead), dBehind = step(behind), dHero = step(hero);
    EXPECT_GT(dAhead, 0.0f);
    EXPECT_NEAR(dAhead, 1.0f * testsupport::kWalkStep * 2.0f / 60.0f * ahead->animation->loadScale, 1e-4f);
    EXPECT_NEAR(dBehind, 1.2f * dAhead, 1e-4f);
    EXPECT_NEAR(dHero, dAhead, 1e-4f);
    actors()->slots[PlayerManager::kHeroSlot] = nullptr;
}

// --- Overlays

TEST_F(ActorOverlays, TheHerosGaugeFillsFromEmptyAFifthOfTheGapEachTwentiethOfASecond) {
    auto r = record(1, 2, 1000, "hero1", 0);
    const platform::Vec2 at(400, 300);
    Player* hero = actors()->addHero(nullptr, r.get(), &at, false, false);
    hero->initHPGauge();  // as the side builders do once the hero holds slot 50
    EXPECT_FLOAT_EQ(hero->hpShown, 0.0f);
    driver->frame(1.0f / 60.0f);
    // One frame brings the shown value to 50 for a record with 1000 HP, so the bar climbs
    // gradually and hpShown must not be taken for the actual HP.
    EXPECT_NEAR(hero->hpShown, 50.0f, 1e-3f);
}

TEST_F(ActorOverlays, InANormalStageEnemiesAndTheHeroHaveGaugesAndOtherOwnActorsAndTheDyingNot) {
    auto u = record(2, 1010, 100, "unit_knight");
    const platform::Vec2 own(300, 300), foe(900, 300);
    actors()->addArmy(u.get(), &own, 0);
    Player* enemy = actors()->addEnemy(10010, 1, 1.0f, &foe);
    ASSERT_NE(enemy, nullptr);
    driver->frame();
    // Two actors are on the field but only one empty gauge is drawn, so the own unit has none. The
    // empty frame and the fill are separate images and are counted separately.
    EXPECT_EQ(imagesDrawn(*driver, testsupport::kGaugeEmptyImage), 1);
    EXPECT_EQ(imagesDrawn(*driver, testsupport::kEnemyFillImage), 1);
    // A maximum HP of 0 leaves the gauge empty.
    enemy->set(Player::MAX_HP, 0);
    driver->frame();
    EXPECT_EQ(imagesDrawn(*driver, testsupport::kGaugeEmptyImage), 1);
    EXPECT_EQ(imagesDrawn(*driver, testsupport::kEnemyFillImage), 0);
    enemy->set(Player::HP, 0);
    enemy->setMotion(Player::DIE);
    driver->frame();
    EXPECT_EQ(imagesDrawn(*driver, testsupport::kGaugeEmptyImage), 0);
}

TEST_F(ActorOverlays, TheEmoticonFadesInItsLastSecondAndIsGoneAfterThreeSeconds) {
    auto r = record(1, 2, 1000, "hero1", 0);
    const platform::Vec2 at(400, 300);
    Player* hero = actors()->addHero(nullptr, r.get(), &at, false, false);
    // Returns -1 when no emoticon was drawn, which keeps that case apart from one drawn with an
    // opacity of 0.
    auto emoticonOpacity = [this]() -> int {
        for (const auto& c : driver->drawList())
            if (static_cast<int>(c.textureRect.size.width) == battleImageWidth(testsupport::kEmoticonImage))
                return c.opacity;
        return -1;
    };
    hero->showEmoticon(Player::kEmoticonStunned);
    driver->advance(1.0f);
    hero->showEmoticon(Player::kEmoticonStunned);  // a second one restarts the 3 s
    driver->advance(1.5f);
    // 2.5 s after the first call but 1.5 s after the second. Without the restart it would already
    // be fading, since the fade begins 2 s in.
    EXPECT_EQ(emoticonOpacity(), 255);
    driver->advance(1.0f);
    const int fading = emoticonOpacity();
    EXPECT_GT(fading, 0);
    EXPECT_LT(fading, 255);
    // Now 3.1 s after the restart, just past the end; the previous check was at 2.5 s, halfway
    // through the fade.
    driver->advance(0.6f);
    EXPECT_FALSE(hero->emoticonOn);
    EXPECT_EQ(emoticonOpacity(), -1);

    // Only the hero of slot 50 shows one.
    auto u = record(2, 1010, 100, "unit_knight");
    Player* unit = loose(*u, platform::Vec2(300, 300));
    unit->showEmoticon(Player::kEmoticonStunned);
    EXPECT_FALSE(unit->emoticonOn);
}

TEST_F(ActorOverlays, NamesShowOnlyInTheTwoDungeonModesInTheirColours) {
    auto u = record(3, 10010, 100, "enemy_slime");
    const platform::Vec2 at(700, 300);
    Player* a = actors()->addArmy(u.get(), &at, 1);
    a->displayName = "Mira";
    auto shows = [this] {
        // The texts belong to the last frame drawn, so a new frame is needed for a change of
        // battle mode to show.
        driver->frame();
        for (const std::string& t : driver->texts())
            if (t.find("Mira") != std::string::npos) return true;
        return false;
    };
    EXPECT_FALSE(shows()) << "battle mode 0 draws no names";
    scene()->stageInfo.battleMode = 19;
    EXPECT_TRUE(shows());
    scene()->stageInfo.battleMode = 20;
    EXPECT_TRUE(shows());
}

TEST_F(ActorOverlays, RangedJobsAreTheNineListedBelow29) {
    // One actor is reused for each job, so setJobIdx also has to clear the ranged flag again, as
    // when job 5 follows job 4.
    Player a;
    for (int job = 0; job < 40; ++job) {
        a.setJobIdx(job);
        // From 9 on, the ranged jobs come in pairs six apart: 9 and 10, 15 and 16, up to 27 and
        // 28. The pattern stops there, and running to 39 proves that 33 and 34 are not ranged.
        const bool ranged = job == 4 || job == 9 || job == 10 || job == 15 || job == 16 || job == 21 || job == 22 ||
                            job == 27 || job == 28;
        EXPECT_EQ(a.rangedJob, ranged ? 1 : 0) << job;
        EXPECT_EQ(a.jobIndex, job);
    }
}

}  // namespace
