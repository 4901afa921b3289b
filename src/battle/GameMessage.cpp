// GameMessage: one floating text — start and the painters by kind.
#include "battle/GameMessage.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "engine/RXRandomUtility.h"
#include "engine/RXSound.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "player/RXShell.h"

namespace {

constexpr float kWordScale = 1.5f;
constexpr float kWordObjectScale = 0.7f;
constexpr float kWordLift = 50.0f;
constexpr float kCriticalWordLift = 40.0f;
constexpr int kDigitsAlign = 17;
constexpr int kReadyRowMode0 = 0;
// Orange of the words, green of the heals.
constexpr int kWordColour[3] = {255, 130, 75};

RXAnimationInfo* hud() { return RXShell::get().hudAnimation(); }

// Falls back to 1 while the scene has no map manager, so callers can multiply by it without a
// check.
float mapZoom() {
    const MapManager* m = GameManager::Instance()->mapManager.get();
    return m ? m->zoom : 1.0f;
}

// Frame of row 119 holding each word.
int wordFrame(int kind) {
    switch (kind) {
        case GameMessage::CRITICAL:
            return 4;
        case GameMessage::DODGE:
            return 1;
        case GameMessage::CHAIN:
            return 3;
        case GameMessage::COUNTER:
            return 2;
        // STUN has no case of its own and uses frame 0, as does any other kind not listed.
        default:
            return 0;
    }
}

// The first object of the ticker's current frame of a row (its pop-up curve), or null.
const RXAniObjInfo* firstObject(RXAnimationInfo* ani, int row, const RXTicker& t) {
    const RXAniFrame* f = ani ? ani->frameAt(row, t.frame) : nullptr;
    return f && !f->objects.empty() ? &f->objects[0] : nullptr;
}

}  // namespace

GameMessage::GameMessage() { rowTicker.setSpeed(2.0f); }

// Fills a new message for every kind but BUFF. READY ignores the animation and row passed in and
// picks its own, so those two are set first and replaced in its branch.
void GameMessage::init(int k, const RXInteger& v, RXAnimationInfo* a, int r, float d, const platform::Vec2* p,
                       std::uint8_t f) {
    RXGraphics* g = RXGraphics::Instance();
    banner = 0;
    lobbyFlag = 0;
    kind = k;
    ani = a ? a : hud();
    rowTicker.reset(1);
    msgScale = 0.7f;
    row = r;
    if (k == READY) {
        // The banner flag moves the message from the manager's paint pass to its postPaint pass;
        // here only READY sets it.
        banner = 1;
        ani = g->findAnimation("msg_ready");
        // An animation already registered under this name is reused and loaded only if the lookup
        // fails. drawBanner frees it when the banner ends.
        if (!ani) ani = g->loadAniData("msg_ready", g->scale, true, false, true);
        const GameManager* scene = GameManager::Instance();
        const int mode = scene->stageInfo.battleMode;
        row = mode == 2 || mode == 8 || mode == 9 ? 4 : kReadyRowMode0;
        if (mode == 0) {
            const int stageKind = scene->stageInfo.stageKind;
            // In mode 0, stage kind 3 stays silent, kind 2 has its own sound and the remaining
            // kinds share the other.
            if (stageKind != 3) RXSound::Instance()->playEffect(stageKind == 2 ? "70039.mp3" : "70017.mp3");
        }
    }
    duration = durationCopy = d;
    elapsed = 0.0f;
    pos = p ? *p : platform::Vec2(g->centerX, g->upperAreaHeight / 2.0f);
    flag = f;
    alive = 1;
    rowTicker.reset(1);
    alpha = 1.0f;
    // The sign only told the caller which kind to choose, so it is dropped: a hit of -250 is shown
    // as 250.
    value = v < 0 ? RXInteger(0) - v : v;
    value.setString();
    // Spreads texts made on the same frame: a draw of 3 gives a delay of 0.3. Only the damage and
    // word painters count it down, and the manager may overwrite it after init.
    startDelay = static_cast<float>(RXRandomUtility::getRandomIntValue(0, 4, RXRandomUtility::m_randomEngine)) / 10.0f;
}

// Any other kind returns before a field is touched, so alive keeps its old value.
void GameMessage::init(int k, const std::string& t, platform::Vec2 p, std::uint8_t f) {
    if (k != BUFF) return;
    buffAni = hud();
    text = t;
    RXGraphics::Instance()->setObjStr(buffAni, kBuffRow, 0, 1, t);
    kind = BUFF;
    pos = p;
    elapsed = 0.0f;
    flag = f;
    alive = 1;
    ticker.reset(1);
    rowTicker.reset(1);
    alpha = 1.0f;
    msgScale = 0.5f;
}

// Dispatches to the painter of the kind and passes on its result; on true the manager deletes the
// message.
bool GameMessage::paint() {
    RXGraphics* g = RXGraphics::Instance();
    bool done = false;
    switch (kind) {
        case DAMAGE_ENEMY:
        case DAMAGE_OWN:
            done = drawDamageMessage();
            break;
        case CRITICAL:
        case DODGE:
        case CHAIN:
        case COUNTER:
        case STUN:
            done = drawDamageETCMessage();
            break;
        case HEAL:
            done = drawHealMessage();
            break;
        case HERO_POWER:
            done = drawHeroAttackPower();
            break;
        case BUFF:
            done = drawBuffMessage();
            break;
        case 13:
            done = false;  // never made; draws nothing
            break;
        // READY, BANNER and VERSUS end up here, along with kinds that have no painter.
        default:
            done = drawBanner();
            break;
    }
    // Clip and size are shared graphics state and are put back here for all painters. Alpha and
    // colour are not, so a painter that changes them has to restore them itself.
    g->reSetClip();
    g->setAniSize(1.0f);
    return done;
}

bool GameMessage::drawDamageMessage() {
    // A zero number ends on its first paint, before the delay is even looked at.
    if (value == 0) return true;
    RXGraphics* g = RXGraphics::Instance();
    // The start delay runs on plain frame time.
    if (startDelay > 0.0f) {
        startDelay -= g->frameTime;
        // Nothing is drawn and the ticker stands still, so the pop-up starts from its beginning
        // later. The frame that uses up the delay also returns: 0.25 at 0.1 per frame skips three
        // frames.
        return false;
    }
    g->setAniSize(mapZoom() * msgScale);
    if (g->drawAni(ani, pos, kDamageRow, &rowTicker, false)) return true;
    if (const RXAniObjInfo* o = firstObject(ani, kDamageRow, rowTicker)) {
        // Own-side numbers mirror the curve: an object x of 12 moves an enemy's number by +12 and
        // an own one by -12.
        const float dx = kind == DAMAGE_OWN ? -o->x : o->x;
        g->setAlphaF(o->alpha);
        // An object scale of 2 counts as neutral: zoom 1, msgScale 0.7 and scaleX 2 give a size of
        // 0.7.
        g->setAniSize(mapZoom() * msgScale * o->scaleX / 2.0f);
        g->drawNumberUnit(pos.x + dx, pos.y + o->y, &value, kDigitsAlign, hud(), kDigitRow);
        g->setAlphaF(1.0f);
    }
    return false;
}

// Has no early exit on zero, unlike the damage and heal painters, because CHAIN and COUNTER are
// created with a value of 0.
bool GameMessage::drawDamageETCMessage() {
    RXGraphics* g = RXGraphics::Instance();
    if (startDelay > 0.0f) {
        startDelay -= g->frameTime;
        return false;
    }
    const float size = mapZoom() * kWordScale;
    g->setAniSize(size);
    if (g->drawAni(ani, pos, kWordPopRow, &rowTicker, false)) return true;
    const RXAniObjInfo* o = firstObject(ani, kWordPopRow, rowTicker);
    const float y = pos.y + (o ? o->y : 0.0f) + kWordLift * g->scale * mapZoom();
    g->setAlphaF(o ? o->alpha : 1.0f);
    g->setAniSize(size * kWordObjectScale * (o ? o->scaleX : 1.0f));
    g->setAniColor(kWordColour[0], kWordColour[1], kWordColour[2]);
    float wordY = y;
    // Only a critical shows its number beside the word. With scale and zoom at 1 and no object
    // offset, the number sits at pos.y + 50 and the word at pos.y + 10.
    if (kind == CRITICAL) {
        g->drawNumberUnit(pos.x, y, &value, kDigitsAlign, hud(), kDigitRow);
        wordY = y - kCriticalWordLift * g->scale;
    }
    g->drawAniOneFrame(hud(), pos.x, wordY, kWordRow, wordFrame(kind), nullptr);
    g->setAniColorF(1.0f, 1.0f, 1.0f);
    g->setAlphaF(1.0f);
    return false;
}

// Ignores startDelay, so a heal appears at once. A zero heal finishes without drawing.
bool GameMessage::drawHealMessage() {
    if (value == 0) return true;
    RXGraphics* g = RXGraphics::Instance();
    g->setAniSize(mapZoom());
    if (g->drawAni(ani, pos, kHealRow, &rowTicker, false)) return true;
    // Without an object the number is still drawn, at pos and with full alpha, whereas the damage
    // painter draws none.
    const RXAniObjInfo* o = firstObject(ani, kHealRow, rowTicker);
    g->setAlphaF(o ? o->alpha : 1.0f);
    g->setAniColor(0, 255, 0);
    g->drawNumberUnit(pos.x + (o ? o->x : 0.0f), pos.y + (o ? o->y : 0.0f), &value, kDigitsAlign, hud(), kDigitRow);
    g->setAniColorF(1.0f, 1.0f, 1.0f);
    g->setAlphaF(1.0f);
    return false;
}

bool GameMessage::drawHeroAttackPower() {
    RXGraphics* g = RXGraphics::Instance();
    g->setAniSize(msgScale);
    // The string lives in the animation's row and not in this message, so it is written again
    // before each draw.
    g->setObjStrAllFrame(ani, kPowerRow, 0, value.displayText);
    if (g->drawAni(ani, pos, kPowerRow, &rowTicker, true)) {
        rowTicker.reset(1);
        return true;
    }
    return false;
}

bool GameMessage::drawBuffMessage() {
    if (alpha <= 0.0f) return true;
    RXGraphics* g = RXGraphics::Instance();
    elapsed += g->frameTime;
    if (elapsed < 2.0f) {
        g->setAlphaF(alpha);
        // Rises with time: 30 above pos at the start, 60 after one unit of elapsed time, gone at
        // 2.
        g->drawAniOneFrame(buffAni, pos.x, pos.y - 30.0f - 30.0f * elapsed, kBuffRow, 0, nullptr);
        g->setAlphaF(1.0f);
    }
    // Each frame takes a share of what is left: alpha 1 with a frame of 0.05 gives 0.95. The cap
    // at 1 keeps a very long frame from making alpha negative.
    alpha -= alpha * std::min(g->frameTime, 1.0f);
    if (alpha < 0.1f) alpha = 0.0f;
    return elapsed >= 2.0f;
}

void GameMessage::drawVersusEmblems() {
    // The guild war's banner: the player's guild at the frame's first object, the opponent guild
    // at its second, while the banner plays.
    if (!ani) return;
    RXGraphics* g = RXGraphics::Instance();
    const int frame = rowTicker.frame;
    const platform::Vec2 own = g->getObjPos(ani, row, frame, 0, &pos);
    const platform::Vec2 foe = g->getObjPos(ani, row, frame, 1, &pos);
    RXShell::get().drawWarGuildIcons(own.x, own.y, foe.x, foe.y);
}

// Sized by msgScale alone, so banners do not grow or shrink with the map zoom.
bool GameMessage::drawBanner() {
    RXGraphics* g = RXGraphics::Instance();
    g->setAniSize(msgScale);
    const bool ended = g->drawAni(ani, pos, row, &rowTicker, true);
    if (!ended && kind == VERSUS) drawVersusEmblems();
    if (ended && kind == READY && ani) {
        // Only READY frees its animation; other kinds merely borrow theirs. Clearing the pointer
        // keeps the freed animation from being used again.
        g->freeAniData(ani, true);
        ani = nullptr;
    }
    return ended;
}
