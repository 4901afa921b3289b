/*
 * Runs a boss whose two layers enclose the other actors on screen. The motion logic runs inside
 * paint with drawing switched off, while prePaint and postPaint do the visible drawing from the
 * row that lowerRow picks for the current motion. The lower layer shows the frame held in
 * bodyTicker, the same ticker the logic restarts, and the upper layer runs on its own. setMotion
 * restarts them together so both layers of a motion begin at the same moment.
 */
#include "battle/PlayerGuildBoss.h"

#include "battle/GameManager.h"
#include "engine/RXRandomUtility.h"
#include "graphics/RXGraphics.h"

namespace {
int chance() { return RXRandomUtility::getRandomIntValue(0, 9999, RXRandomUtility::m_randomEngine); }
}  // namespace

// The rows for idle, death, removal and appearance must match the ones the drawMotion methods pass
// to drawBody, or the picture and the logic would follow different rows. Attack rows are read from
// attackInfo because the idle logic can swap the variant.
int PlayerGuildBoss::lowerRow() const {
    switch (motion) {
        case WALK:
            return 1;
        case ATTACK_1:
            return attackInfo[0].row;
        case ATTACK_2:
            return attackInfo[1].row;
        case DIE:
            return 7;
        case REMOVE:
            return 14;
        case APPEAR:
            return 13;
        default:
            return 0;
    }
}

void PlayerGuildBoss::setMotion(int m) {
    if (!canChangeMotion || graphics->getAniPause()) return;
    // With no HP left every accepted request becomes DIE, whatever was asked for.
    if (get(HP) <= 0) m = DIE;
    if (m == -1) m = IDLE;
    motion = m;
    motionStep = 0;
    const int plays = m == WALK ? -1 : 1;
    graphics->resetTicker(&bodyTicker, plays);
    for (RXTicker& t : layerTickers) graphics->resetTicker(&t, plays);
    switch (m) {
        case ATTACK_1:
            rearmAttackInfo(0);
            break;
        case ATTACK_2:
            rearmAttackInfo(1);
            rearmAttackInfo(13);
            break;
        case SKILL_1:
            rearmAttackInfo(3);
            break;
        case SKILL_2:
            rearmAttackInfo(4);
            break;
        case DIE:
            // Makes death final: the test at the top refuses each later request while this stays
            // 0.
            canChangeMotion = 0;
            break;
        default:
            break;
    }
    if (dataId() == kLargeBoss) sizeFactor = kLargeSize;
}

void PlayerGuildBoss::paint() {
    setScreenPos();
    procPlayer();
    graphics->setAniSize(zoom() * sizeFactor);
    graphics->setAniFlip(facing != 0);
    // The motion logic runs with the lower layer's draw, undrawn here.
    const bool was = graphics->drawEnabled;
    graphics->setDraw(0);
    switch (motion) {
        case IDLE:
            drawMotionIdle();
            break;
        case DIE:
            drawMotionDie();
            break;
        case REMOVE:
            drawMotionRemove();
            break;
        case APPEAR:
            drawMotionGen();
            break;
        default:
            drawBody(lowerRow());
            break;
    }
    graphics->setDraw(was ? 1 : 0);
    graphics->setAniFlip(false);
    graphics->setAniSize(1.0f);
    drawEmoticon();
}

void PlayerGuildBoss::prePaint() {
    graphics->setAniSize(zoom() * sizeFactor);
    graphics->drawAniOneFrame(animation, screenPos, lowerRow(), bodyTicker.frame, nullptr);
    graphics->setAniSize(1.0f);
}

void PlayerGuildBoss::postPaint() {
    graphics->setAniSize(zoom() * sizeFactor);
    graphics->drawAni(animation, screenPos, lowerRow() + kUpperRowOffset, &layerTickers[0]);
    graphics->setAniSize(1.0f);
}

void PlayerGuildBoss::drawMotionIdle() {
    // A decision is made only when an idle run has ended, not on each frame.
    if (!drawBody(0)) return;
    graphics->resetTicker(&bodyTicker, 1);
    const int c = canAttack();
    if (c == -1 || c == 0) {
        // Nothing chosen: half the time it attacks anyway, with one of two variants.
        if (chance() < 5000) {
            // Two even rolls leave a half chance to stay idle and a quarter for each variant. The
            // variant is stored first, since setMotion re-arms slot 0 and lowerRow reads its row.
            setAttackInfo(0, chance() < 5000 ? 5 : 6);
            setMotion(ATTACK_1);
        }
    } else {
        setMotion(c);
    }
}

void PlayerGuildBoss::drawMotionDie() {
    if (drawBody(7)) removeNow = 1;
}

void PlayerGuildBoss::drawMotionRemove() {
    if (drawBody(14)) removeNow = 1;
}

void PlayerGuildBoss::drawMotionGen() {
    if (!drawBody(13)) return;
    // The battle enters its playing state only once the appearance has played to its end.
    GameManager::Instance()->setState(GameManager::kStatePlaying);
    setMotion(IDLE);
}
