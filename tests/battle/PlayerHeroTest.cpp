/*
 * Puts heroes and a pickup on a test battlefield, then steps frames and reads motion, animation
 * row, cooldown and renderer state back from them. Casting tests use a fixture that owns the
 * hero's record; the others use the plain battlefield under an alias and keep the record in a
 * local. Either way addHero gets a raw pointer, so the record is kept alive while its hero is in
 * use. Tests often force a motion or a field by hand to start from a known state, then let frames
 * run until the actor changes by itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BattleFieldFixture.h"
#include "battle/PlayerHero.h"
#include "battle/PlayerItem.h"

namespace {

using HeroActor = battletest::BattleField;

class HeroCast : public battletest::BattleField {
protected:
    // The failure check is EXPECT_NE because ASSERT_NE returns void and cannot be used in a
    // function that returns a value; on a failed cast the caller gets null. A second call replaces
    // m_record, which destroys the record of the hero spawned before.
    PlayerHero* spawnHero(const std::string& ani = "hero1", bool autoPlay = false) {
        m_record = record(1, 2, 1000, ani, 0);
        const platform::Vec2 at(400, 300);
        auto* hero = dynamic_cast<PlayerHero*>(actors()->addHero(nullptr, m_record.get(), &at, autoPlay, false));
        EXPECT_NE(hero, nullptr);
        return hero;
    }
    // The rows the hero drew, each once while it stays on it, until it leaves the motion.
    std::vector<int> rowsWhile(PlayerHero* hero, int motion) {
        std::vector<int> rows;
        // At most 600 frames, so a motion that never ends fails the comparison instead of hanging
        // the test.
        for (int i = 0; i < 600 && hero->motion == motion; ++i) {
            driver->frame();
            // The motion is tested again because the frame may just have ended it, and the row
            // would then belong to the next motion. Only neighbouring repeats are merged: 11, 11,
            // 12, 11 gives 11, 12, 11.
            if (hero->motion == motion && (rows.empty() || rows.back() != hero->motionRow))
                rows.push_back(hero->motionRow);
        }
        return rows;
    }
    std::unique_ptr<PlayerInfo> m_record;
};

TEST_F(HeroCast, ASkillPlaysItsThreeRowsOnceAndItsCooldownRestartsAsTheCastStarts) {
    PlayerHero* hero = spawnHero();
    EXPECT_EQ(hero->doSkill(0), 0) << "refused while appearing";
    EXPECT_EQ(hero->motion, Player::APPEAR);

    hero->setMotion(Player::IDLE);
    hero->skillSlots[0].cooldownSeconds = 5.0f;
    hero->skillSlots[0].remainingCooldown = 0.0f;
    EXPECT_EQ(hero->doSkill(0), 1);
    EXPECT_EQ(hero->motion, Player::SKILL_1);
    // Read before any frame has run, so the full 5 seconds must still be there.
    EXPECT_FLOAT_EQ(hero->skillSlots[0].remainingCooldown, 5.0f);
    EXPECT_EQ(hero->canChangeMotion, 0);

    // Another cast while casting is refused and changes nothing.
    hero->skillSlots[1].remainingCooldown = 0.0f;
    // Slot 1 has no cooldown left, so the cast in progress is what refuses it.
    EXPECT_EQ(hero->doSkill(1), 0);
    EXPECT_EQ(hero->bannerIndex, 0);
    EXPECT_FLOAT_EQ(hero->skillSlots[1].remainingCooldown, 0.0f);

    const int r = hero->attackInfo[3].row;
    EXPECT_EQ(r, 12);
    // With r at 12 the rows are 11, 12 and 13, in that order.
    EXPECT_EQ(rowsWhile(hero, Player::SKILL_1), (std::vector<int>{r - 1, r, r + 1}));
    EXPECT_EQ(hero->motion, Player::IDLE) << "an own-side hero idles after a cast";
    EXPECT_EQ(hero->canChangeMotion, 1);

    hero->set(Player::HP, 0);
    hero->setMotion(Player::DIE);
    EXPECT_EQ(hero->doSkill(0), 0);
    EXPECT_EQ(hero->motion, Player::DIE);
}

TEST_F(HeroCast, TheMiddlePhaseRepeatsNTimes) {
    PlayerHero* hero = spawnHero();
    hero->setMotion(Player::IDLE);
    ASSERT_EQ(hero->doSkill(2), 1);
    // This loop draws the skill itself and never calls driver->frame(), so the time step is set by
    // hand.
    g()->frameTime = 1.0f / 60.0f;
    std::vector<int> ended;
    for (int i = 0; i < 600 && hero->motion == Player::SKILL_1; ++i) {
        hero->setScreenPos();
        const int phase = hero->drawSkillDefault(3);
        if (phase != PlayerHero::kNotCast) ended.push_back(phase);
    }
    // With 3 passed to drawSkillDefault, phase 1 ends three times between a single 0 and a single
    // 2.
    EXPECT_EQ(ended, (std::vector<int>{0, 1, 1, 1, 2}));
}

TEST_F(HeroActor, AHeroDiesOnTheHeroRowOfHero1OrOnItsOwnRow) {
    // The first entry names std::pair so the list's element type can be deduced; the bare braces
    // after it convert to that type.
    for (auto [ani, row] : {std::pair{"hero1", 31}, {"unit_knight", 25}}) {
        auto r = record(1, 2, 1000, ani, 0);
        const platform::Vec2 at(400, 300);
        auto* hero = dynamic_cast<PlayerHero*>(actors()->addHero(nullptr, r.get(), &at, true, false));
        ASSERT_NE(hero, nullptr);
        hero->set(Player::HP, 0);
        hero->setMotion(Player::DIE);
        driver->frame();
        EXPECT_EQ(hero->motionRow, row) << ani;
        if (row == 31) {
            EXPECT_EQ(hero->heroAni, actors()->getPlayerAni("hero1"));
        }
        // An automatic hero (not the player's) leaves after its fade.
        framesUntil([&] { return hero->removeNow != 0; });
        EXPECT_EQ(hero->removeNow, 1) << ani;
        // Runs while r still exists; the record is destroyed at the end of this pass.
        actors()->calDrawOrder();
    }
}

TEST_F(HeroActor, ARangedJobHitsOnRowNineOthersOnRowSix) {
    for (auto [job, row] : {std::pair{4, 9}, {5, 6}}) {
        auto r = record(1, 2, 1000, "hero1", 0);
        const platform::Vec2 at(400, 300);
        auto* hero = dynamic_cast<PlayerHero*>(actors()->addHero(nullptr, r.get(), &at, true, false));
        ASSERT_NE(hero, nullptr);
        hero->setJobIdx(job);
        hero->canChangeMotion = 1;
        hero->setMotion(Player::ATTACK_1);
        framesUntil([&] { return hero->motionStep == 1; });
        // The row is read one frame after the step turns 1.
        driver->frame();
        EXPECT_EQ(hero->motionRow, row) << job;
        actors()->removeImmediatelyPlayer(hero);
    }
}

TEST_F(HeroActor, TheHeroHandsItsLookToTheRendererOnlyForItsOwnDraw) {
    auto r = record(1, 2, 1000, "hero1", 0);
    const platform::Vec2 at(400, 300);
    auto* hero = dynamic_cast<PlayerHero*>(actors()->addHero(nullptr, r.get(), &at, false, false));
    hero->capLook = 3;
    hero->weaponLook = 4;
    hero->accessoryLook = 5;
    hero->wingIndex = 2;
    hero->costumeOverride = 6;
    // The starting values differ from the expected 0, -1 and 0, so a painter that never ran fails
    // the checks.
    int cap = -1, wing = -2, costume = -1;
    // A plain actor drawn after the hero sees the renderer put back.
    driver->setPainter([&] {
        // The renderer's fields are read after paint() returns, so they show what the hero's draw
        // left behind, not what it used.
        actors()->prePaint();
        actors()->paint();
        cap = g()->costumeCapIdx;
        wing = g()->wingIdx;
        costume = g()->costumeIndex;
    });
    driver->frame();
    EXPECT_EQ(cap, 0);
    EXPECT_EQ(wing, -1);
    EXPECT_EQ(costume, 0);
    // Hidden (motion 14) it is drawn off screen.
    hero->motion = Player::HIDDEN;
    driver->frame();
    EXPECT_FLOAT_EQ(hero->screenPos.x, -9999.0f);
}

TEST_F(HeroActor, APickupIsTakenByTheFirstOwnActorThatReachesIt) {
    testsupport::ScreenDriver::addSound("99.mp3");
    const platform::Vec2 at(600, 300);
    Player* item = actors()->addItem(300001, &at, 25);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind(), Player::KIND_PICKUP);
    EXPECT_EQ(item->motion, Player::APPEAR);
    auto u = record(2, 1010, 100, "unit_knight");
    const platform::Vec2 far(100, 300);
    Player* unit = actors()->addArmy(u.get(), &far, 0);
    framesUntil([&] { return item->motion == Player::IDLE; });
    // The pickup is already idle here and the unit was placed 500 to its left, so these frames
    // show that idling alone does not take it.
    driver->frames(3);
    EXPECT_EQ(item->motion, Player::IDLE) << "nobody near";
    // Moves the unit to 10 past the pickup's x of 600 directly, with no walk to wait for.
    unit->mapPos.x = 610.0f;
    driver->frames(2);
    EXPECT_EQ(item->motion, Player::REMOVE);
    // Two frames ran with the unit in reach, yet the sound must have played once.
    EXPECT_EQ(testsupport::ScreenDriver::soundPlays("99.mp3"), 1);
    framesUntil([&] { return actors()->itemCount == 0; });
    EXPECT_EQ(actors()->itemCount, 0) << "played out and taken off";
}

}  // namespace
