#pragma once
#include <array>

#include "battle/Player.h"

// The actor of every hero-type record: the player's hero in slot 50, hero-type units of the
// army and the heroes other players field. It draws the hero's costume parts and wing (handed
// to the renderer around its body draw), has a third attack, casts its three skills through
// one shared skill motion, and idles, walks, dies and slides differently from the plain actor.
// The skill-name banner's index doubles as the index of the skill being cast. Frame thread.
class PlayerHero : public Player {
public:
    static constexpr int kHeroDieRow = 31;
    static constexpr int kOwnDieRow = 25;
    static constexpr int kCastRow = 121;
    static constexpr int kNotCast = 255;

    PlayerHero();
    ~PlayerHero() override;

    void paint() override;
    void prePaint() override;
    void postPaint() override {}
    void drawMotionWalk() override;
    void drawMotionIdle() override;
    void drawMotionAttack_1() override;
    void drawMotionAttack_2() override;
    void drawMotionDie() override;
    void drawMotionVictory() override;
    void drawMotionRemove() override;
    void drawMotionGen() override;
    // Every skill motion plays the default skill draw.
    void drawMotionSkill_1() override;
    void drawOtherMotion() override;
    using Player::drawAni;
    bool drawAni(RXAnimationInfo* ani, float x, float y, int row, RXTicker* ticker, bool draw) override;
    void setMove() override;

    // Casts skill i (0 to 2): 1 when cast, 0 when refused (dying, casting, appearing, winning,
    // leaving). The skill's cooldown restarts as the cast starts.
    int doSkill(int i);
    // Motion 4.
    void drawMotionAttack_3();
    // Motions 7 to 9 with the middle phase played n times; the phase whose play ended this
    // frame (0, 1 or 2), else kNotCast.
    int drawSkillDefault(int n);
    int drawSkill() { return drawSkillDefault(1); }
    int drawSkillDefaultDummy() { return drawSkillDefault(1); }
    void procActiveSkill() {}

    // The skills the casts use: the actor's skill slots once the manager copied the record's.
    std::array<SkillInfo*, 3> skillRefs{};
    RXTicker wingTicker;
    RXAnimationInfo* heroAni = nullptr;
    RXAnimationInfo* backDecorationAni = nullptr;

private:
    SkillInfo* skill(int i);
    // A canAttack result acted on: 7 to 9 cast, other usable results start that motion.
    void choose(int c);
    void dieWhenSpent();
};
