// Player: what the battle draws over an actor besides its body: the HP gauge, the coloured
// name of two dungeon modes, the hero's emoticon, the minimap mark; and the hero's job.
#include <algorithm>
#include <string>

#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "battle/Player.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"

namespace {

int playerOverlayBattleMode() { return GameManager::Instance()->stageInfo.battleMode; }

// The gauge families by battle mode: the stage-like modes, the guild modes and the versus modes.
enum class GaugeModes { Stage, Guild, Versus, None };

// forDrawing is false from initHPGauge and true from drawHP; it makes a difference for modes 1 and
// 7.
GaugeModes gaugeModesOf(int mode, bool forDrawing) {
    switch (mode) {
        case 0:
        case 14:
        case 15:
        case 16:
        case 18:
        case 19:
        case 20:
        case 21:
        case 24:
            return GaugeModes::Stage;
        case 1:
        case 7:
            // Set up like the stage modes but never drawn.
            return forDrawing ? GaugeModes::None : GaugeModes::Stage;
        case 8:
        case 9:
        case 17:
            return GaugeModes::Guild;
        case 22:
        case 23:
            return GaugeModes::Versus;
        default:
            return GaugeModes::None;
    }
}

bool isRangedJob(int job) {
    switch (job) {
        case 4:
        case 9:
        case 10:
        case 15:
        case 16:
        case 21:
        case 22:
        case 27:
        case 28:
            return true;
        default:
            return false;
    }
}

constexpr int kMapBarFrame = 13;
constexpr int kFaceRow = 2;
constexpr int kBossFaceRow = 24;
constexpr float kFaceSize = 0.3f;

}  // namespace

// Picks the gauge in two passes: first by the actor's rank, then by the battle mode, whose choice
// replaces hpBar and, where the body area is found, hpOffset. In a mode of no family the first
// choice stands. MAX_HP has to be set before, as the gauge's values start from it.
void Player::initHPGauge() {
    RXAnimationInfo* hud = hudAni();
    hpMax = static_cast<float>(getInt(MAX_HP));
    if (isSlotHero()) {
        hpBar = graphics->getArea(hud, kHudGaugeRow, 0, 0);
        hpCurrent = hpMax;
        hpShown = 0.0f;  // the hero's gauge fills up from empty
    } else if (isBoss) {
        hpBar = graphics->getArea(hud, kHudGaugeRow, 1, 0);
        hpCurrent = hpMax;
        hpShown = 0.0f;
    } else {
        hpBar = graphics->getArea(hud, kHudSmallGaugeRow, 3, 0);
        if (AREAINFO* head = graphics->getAreaByType(animation, 0, 0, AREA_HEAD); head && hpBar)
            hpOffset = platform::Vec2(head->rect.centerX, head->rect.centerY * sizeFactor);
        hpCurrent = hpShown = hpMax;
    }

    const GaugeModes modes = gaugeModesOf(playerOverlayBattleMode(), false);
    switch (modes) {
        case GaugeModes::Stage:
            // The frame asked for here, 2 for side 1 and 1 otherwise, is the one drawHP later
            // draws as fill, so clip and picture match.
            hpBar = side == 1 && isBoss ? graphics->getArea(hud, kHudBossBarRow, 1, 0)
                                        : graphics->getArea(hud, kHudBarRow, side == 1 ? 2 : 1, 0);
            break;
        case GaugeModes::Guild:
            hpBar = graphics->getArea(hud, kHudBarRow, 1, 0);
            break;
        case GaugeModes::Versus:
            hpBar = graphics->getArea(hud, kHudBarRow, side == 1 ? 2 : 1, 0);
            break;
        case GaugeModes::None:
            return;
    }
    AREAINFO* body = graphics->getAreaByType(animation, 0, 0, AREA_BODY);
    if (body && (hpBar || modes == GaugeModes::Versus)) {
        // Places the gauge 10 scaled units under the body: with centerY -60, height 120 and scale
        // 1 the offset is -60 + 60 + 10 = 10.
        hpOffset =
            platform::Vec2(body->rect.centerX, body->rect.centerY + body->rect.height * 0.5f + 10.0f * graphics->scale);
    }
}

// Draws the empty gauge, then the fill cut to the share of HP, then for a stage boss one more
// frame over both. hpShown is eased in here too, after the mode and side checks, so a gauge that
// isn't drawn doesn't ease.
void Player::drawHP() {
    if (motion == DIE) return;
    const GaugeModes modes = gaugeModesOf(playerOverlayBattleMode(), true);
    int row = kHudBarRow;
    int fill = 1;
    switch (modes) {
        case GaugeModes::Stage:
            if (side == 0 && !isSlotHero()) return;
            if (side == 1 && isBoss)
                row = kHudBossBarRow;
            else
                fill = side == 1 ? 2 : 1;
            break;
        case GaugeModes::Guild:
            if (!isSlotHero()) return;
            break;
        case GaugeModes::Versus:
            // Only the two leaders of a match have gauges; the match's leaders come with the
            // arena's battle.
            return;
        case GaugeModes::None:
            return;
    }
    RXAnimationInfo* hud = hudAni();
    const float before = graphics->aniSize;
    const float size = kHpGaugeSize * before;
    graphics->setAniSize(size);
    const platform::Vec2 p(screenPos.x + hpOffset.x * size, screenPos.y + hpOffset.y * size);
    graphics->setAlphaF(1.0f);
    hpCurrent = static_cast<float>(getInt(HP));
    // Closes a share of the gap in each frame, limited to 1 so that a long frame lands on
    // hpCurrent rather than past it. The pace follows frameTime, while the emoticon counts in
    // battleDt.
    hpShown += (hpCurrent - hpShown) * std::clamp(kHpEaseRate * graphics->frameTime, 0.0f, 1.0f);
    graphics->drawAniOneFrame(hud, p, row, 0, nullptr);
    const float maxHp = static_cast<float>(getInt(MAX_HP));
    // A maximum of 0 has no share to fill: the gauge stays empty.
    if (hpBar && maxHp > 0.0f) {
        // Shown HP of 50 out of 200 gives 0.25, so a bar area 160 wide is clipped to 40 times
        // size.
        const float share = std::clamp(hpShown / maxHp, 0.0f, 1.0f);
        graphics->setClip(p.x + hpBar->rect.x * size, p.y + hpBar->rect.y * size, size * hpBar->rect.width * share,
                          size * hpBar->rect.height, 0);
        graphics->drawAniOneFrame(hud, p, row, fill, nullptr);
        // Without this the clip would go on cutting what is drawn afterwards.
        graphics->reSetClip();
    }
    if (side == 1 && isBoss && modes == GaugeModes::Stage)
        graphics->drawAniOneFrame(hud, p, kHudBossBarRow, 2, nullptr);
    graphics->setAniSize(modes == GaugeModes::Guild ? before : 1.0f);
}

// Modes 19 and 20 draw the name; the colour is carried in the text itself as a tag around
// displayName.
void Player::drawNickName() {
    if (displayName.empty()) return;
    const int mode = playerOverlayBattleMode();
    std::string text;
    if (mode == 19)
        text = "<c80ff80>" + displayName + "</c>";
    else if (mode == 20)
        text = "<c6799ff>" + displayName + "</c>";
    else
        return;
    graphics->drawAniOneObjStr(hudAni(), screenPos, kHudNameRow, 0, 1, text, nullptr);
}

void Player::drawEmoticon() {
    if (!emoticonOn) return;
    emoticonTime -= battleDt();
    if (emoticonTime < 0.0f) {
        // The frame in which the time runs out still draws, at alpha 0; from the next one the
        // method returns at once.
        emoticonTime = 0.0f;
        emoticonOn = 0;
        graphics->setAlphaF(0.0f);
    } else if (emoticonTime < 1.0f) {
        graphics->setAlphaF(emoticonTime);  // fades over the last second
    }
    graphics->drawAni(hudAni(), screenPos.x, screenPos.y + headOffset(), emoticonNumber, &emoticonTicker);
    graphics->setAlphaF(1.0f);
}

void Player::setJobIdx(int job) {
    jobIndex = job;
    // Jobs of 29 and above count as not ranged, in line with the list, which ends at 28.
    rangedJob = job < 29 && isRangedJob(job) ? 1 : 0;
}

// Marks the actor on the minimap by its share of the map's width: at x 300 of 1200, with a bar 400
// wide starting at -200, the mark stands at 0.25 * 400 - 200 = -100 from the centre. Without a map
// the share is 0, and without the bar the mark sits at the centre.
void Player::drawMapPos() {
    if (motion == DIE) return;
    RXAnimationInfo* hud = hudAni();
    const MapManager* m = map();
    const AREAINFO* bar = graphics->getAreaByType(hud, kHudMapRow, kMapBarFrame, 0);
    const float width = m ? m->mapWidth : 0.0f;
    const float share = width > 0.0f ? std::clamp(mapPos.x, 0.0f, width) / width : 0.0f;
    const float x = share * (bar ? bar->rect.width : 0.0f) + (bar ? bar->rect.x : 0.0f) + graphics->centerX;
    const float y = graphics->centerY - 200.0f * graphics->scale;
    if (isSlotHero() || isSlotBoss()) {
        const float before = graphics->aniSize;
        // The face is drawn first and small, then the marker over it at the size found before.
        graphics->setAniSize(kFaceSize);
        graphics->drawAniOneFrame(graphics->commonUI, x, y, isSlotHero() ? kFaceRow : kBossFaceRow, getInt(FACE),
                                  nullptr);
        graphics->setAniSize(before);
        graphics->drawAniOneFrame(hud, x, y, kHudMapRow, isSlotHero() ? 2 : 5, nullptr);
        return;
    }
    graphics->drawAniOneFrame(hud, x, y, kHudMapRow, side == 1 ? 3 : 4, nullptr);
}
