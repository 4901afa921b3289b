#pragma once
#include "battle/Player.h"

// A boss drawn in two layers from one animation: the lower layer of a motion's row r in
// prePaint (under every actor) and its upper layer, row r + kUpperRowOffset, in postPaint
// (over them), each with its own ticker. Ids 17001 and 17002 (the latter drawn at size 2).
// Nothing makes one: the enemy spawn refuses these ids. Frame thread.
class PlayerGuildBoss : public Player {
public:
    static constexpr int kUpperRowOffset = 50;
    static constexpr int kLargeBoss = 17002;
    static constexpr float kLargeSize = 2.0f;

    void paint() override;
    void prePaint() override;
    void postPaint() override;
    void setMotion(int m) override;
    void drawMotionIdle() override;
    void drawMotionDie() override;
    void drawMotionRemove() override;
    void drawMotionGen() override;

private:
    int lowerRow() const;
};
