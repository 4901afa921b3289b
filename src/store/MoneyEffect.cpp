// MoneyEffect, and the magic box's share that creates, draws and frees the live effects.
#include "store/MoneyEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/RXRandomUtility.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "graphics/RXLayoutException.h"
#include "lobby/LobbyMain.h"
#include "player/ItemInfo.h"
#include "store/MagicBoxManager.h"

namespace {

// "menu_unit": the sale's scattering icons and the flying ones (119 also battle gold).
constexpr int kRowGoldScatter = 118;
constexpr int kRowExpScatter = 204;
constexpr int kRowGoldFly = 119;
constexpr int kRowExpFly = 205;
// "velmarch_menu": the labels, text object 0.
constexpr int kRowGoldLabel = 9;
constexpr int kRowExpLabel = 17;
constexpr int kLabelObject = 0;

// The flight as the effects were tuned: speed 80 x scale, 15 x that per second once under way.
constexpr float kSpeed = 80.0f;
constexpr float kSpeedFactor = 15.0f;
constexpr float kTwoPi = 6.28319f;
constexpr float kPi = 3.14159265f;
// The half second above 1 is a pause: flightStep does not move a token until its timer has dropped
// below 1.
constexpr float kHomeTimer = 1.5f;
constexpr float kCentrePush = 70.0f;
constexpr float kLabelDrop = 10.0f;

std::mt19937& moneyEffectEngine() { return RXRandomUtility::m_randomEngine; }
float moneyEffectUniform(float a, float b) { return RXRandomUtility::getRandomFloatValue(a, b, moneyEffectEngine()); }
int moneyEffectUniform(int a, int b) { return RXRandomUtility::getRandomIntValue(a, b, moneyEffectEngine()); }

// Brings an angle into the range from -pi to pi, so 4.0 becomes about -2.283. It steps one turn at
// a time and is meant for angles only a few turns away.
float wrap(float a) {
    while (a > kPi) a -= kTwoPi;
    while (a < -kPi) a += kTwoPi;
    return a;
}

// Null while the lobby has no main view.
RXAnimationInfo* unitAni() {
    LobbyManager* lobby = LobbyManager::Instance();
    return lobby->lobbyMain ? lobby->lobbyMain->unitAni : nullptr;
}

bool moneyEffectOnMainTab() {
    const LobbyManager* lobby = LobbyManager::Instance();
    return lobby->lobbyMain && lobby->lobbyMain->state == LobbyMain::kTabMain;
}

}  // namespace

// Moves a token one frame along its heading and then turns it towards the target. Nothing moves
// until the timer falls below 1; from then on it is held at 1, which keeps the flight going and
// the size of sale icons normal. The turn limit applies per call, not per second.
void MoneyEffect::flightStep(float dt) {
    timer -= dt;
    if (timer >= 1.0f) return;
    timer = 1.0f;
    // At scale 1 the speed is 80 x 15 = 1200 units per second, about 19 units in a frame of 0.016
    // seconds.
    position.x += std::cos(heading) * speed * kSpeedFactor * dt;
    position.y += std::sin(heading) * speed * kSpeedFactor * dt;
    const float wanted = std::atan2(target.y - position.y, target.x - position.x);
    // Wrapping the difference makes the token turn the short way: from heading 3.0 to -3.0 the
    // plain difference is -6.0, wrapped about 0.283, so it turns slightly forward and not almost a
    // full circle back.
    const float turn = std::clamp(wrap(wanted - heading), -turnRate, turnRate);
    heading = wrap(heading + turn);
}

// Advances the effect by one frame, draws it and returns true once it is done, upon which
// drawMoneyEffect frees it. Drops fly straight away, while sale tokens wait, scatter and then fly
// home.
bool MoneyEffect::draw() {
    RXGraphics* g = RXGraphics::Instance();
    const float dt = g->frameTime;
    const float s = g->scale;
    bool finished = false;
    switch (kind) {
        case kDropGold:
            flightStep(dt);
            g->setAniSize(1.0f);
            g->drawAni(unitAni(), position, kRowGoldFly, &iconTicker);
            // Screen y grows downwards, so gold is done once it has risen past its target; the
            // sideways distance does not count.
            finished = position.y < target.y;
            break;
        case kDropKey:
            flightStep(dt);
            LobbyManager::Instance()->drawMoneyItem(position, ItemInfo::MAGIC_BOX, 1.0f, 0);
            // Keys travel down, so the test is the other way round.
            return position.y > target.y;
        default: {
            const bool gold = kind == kSaleGold;
            // Nothing is drawn while waiting; the random start time spreads the tokens of one
            // sale.
            if (phase == kWaiting) {
                timer -= dt;
                if (timer < 0.0f) {
                    phase = kScattering;
                    timer = kHomeTimer + moneyEffectUniform(0.0f, 0.5f);
                }
                break;
            }
            if (phase == kScattering) {
                // The token nears its scatter place by a share of the remaining way, quickly at
                // first and then slower. The cap prevents overshooting in a long frame.
                const float f = std::min(1.0f, 3.0f * dt);
                position.x += (target.x - position.x) * f;
                position.y += (target.y - position.y) * f;
                g->drawAni(unitAni(), position, gold ? kRowGoldScatter : kRowExpScatter, &iconTicker);
                timer -= dt;
                if (timer < 0.0f) {
                    phase = kFlyingHome;
                    labelTicker.reset(1);
                    iconTicker.reset(-1);
                    const int a = moneyEffectUniform(0, 19);
                    const float sx = moneyEffectUniform(0, 99) < 50 ? 1.0f : -1.0f;
                    const int b = moneyEffectUniform(0, 19);
                    const float sy = moneyEffectUniform(0, 99) < 50 ? 1.0f : -1.0f;
                    // The home target lies near the upper left corner, scattered by up to 19
                    // scaled units on each axis, so x is between 51 and 89 and y between 81 and
                    // 119 at scale 1.
                    target = platform::Vec2(kCentrePush * s + sx * static_cast<float>(a) * s,
                                            100.0f * s + sy * static_cast<float>(b) * s);
                    heading = std::atan2(target.y - position.y, target.x - position.x);
                    timer = kHomeTimer;
                    // The label stays where the scattering ended while the icon flies off.
                    labelPosition = platform::Vec2(position.x, position.y + kLabelDrop * s);
                }
                break;
            }
            MagicBoxManager* box = MagicBoxManager::Instance();
            const int labelRow = gold ? kRowGoldLabel : kRowExpLabel;
            if (box->menuAni) {
                // The text is rebuilt only when the amount differs from the one it was made for.
                if (labelText.empty() || labelAmount != amount) {
                    labelText = "+" + std::to_string(amount);
                    labelAmount = amount;
                }
                // The menu sheet is shared by the live effects, so each sets its own text right
                // before drawing.
                g->setObjStrAllFrame(box->menuAni, labelRow, kLabelObject, labelText);
                g->drawAni(box->menuAni, labelPosition, labelRow, &labelTicker);
            }
            flightStep(dt);
            // The timer doubles as the size: the icon shrinks from 1.5 to 1 during the pause and
            // then keeps that size.
            g->setAniSize(timer);
            g->drawAni(unitAni(), position, gold ? kRowGoldFly : kRowExpFly, &iconTicker);
            finished = position.y < target.y;
            break;
        }
    }
    g->setAniSize(1.0f);
    g->setAniColorF(1.0f, 1.0f, 1.0f);
    return finished;
}

// --- The magic box's list of live effects

void MagicBoxManager::addMoneyEffectScheduleGen(int kind, platform::Vec2 from, platform::Vec2 to, int index, int count,
                                                int amount) {
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    auto e = std::make_unique<MoneyEffect>();
    e->kind = static_cast<unsigned char>(kind);
    e->position = from;
    e->heading = moneyEffectUniform(3.0f, 6.0f);
    e->turnRate = 0.05f + moneyEffectUniform(0.0f, 0.05f);
    e->speed = kSpeed * s;
    const float gap = s * static_cast<float>(10 * moneyEffectUniform(0, 2) + 30);
    // Spreads the tokens evenly around to.x. With ten tokens, a gap of 40 and scale 1 the first
    // would land at -180 and the last at +180, but the gap is drawn anew for each token, which
    // makes the row uneven.
    float x = to.x - (gap * static_cast<float>(count) * 0.5f - gap * 0.5f) + gap * static_cast<float>(index);
    // Pushes each half outwards by 70 scaled units, leaving the centre free.
    x += x < g->centerX ? -kCentrePush * s : kCentrePush * s;
    e->target = platform::Vec2(x, to.y);
    e->timer = moneyEffectUniform(0.0f, 0.5f);
    e->phase = MoneyEffect::kWaiting;
    e->iconTicker.reset(1);
    e->amount = amount;
    // Drops have no scatter: they head straight for the exact target, and draw does not look at
    // their phase.
    if (kind == MoneyEffect::kDropGold || kind == MoneyEffect::kDropKey) {
        e->iconTicker.reset(-1);
        e->target = to;
        e->heading = std::atan2(to.y - from.y, to.x - from.x);
        e->timer = kHomeTimer;
        e->labelPosition = platform::Vec2(from.x, from.y + kLabelDrop * s);
    }
    moneyEffects.push_back(std::move(e));
}

void MagicBoxManager::addMoneyEffect(int kind, platform::Vec2 from, platform::Vec2 to, int index, int count,
                                     int amount) {
    // Effects asked for on another tab are dropped, not kept for later.
    if (!moneyEffectOnMainTab()) return;
    addMoneyEffectScheduleGen(kind, from, to, index, count, amount);
}

// Coins and experience tokens fly from the box or the stage to their counters.
constexpr const char* kMoneyEffectTag = "money effect";
RX_LAYOUT_EXCEPTION("the flying coins", "", "(money effect)",
                    "tokens on their way to a counter cross whatever lies on their path, under or over it");

void MagicBoxManager::drawMoneyEffect() {
    RXGraphics::DrawTag tag(RXGraphics::Instance(), kMoneyEffectTag);
    // After an erase the next effect moves into the same index, so the index advances only when
    // nothing was removed.
    for (std::size_t i = 0; i < moneyEffects.size();) {
        if (moneyEffects[i]->draw())
            moneyEffects.erase(moneyEffects.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

// Splits a sale into ten gold and ten experience tokens, each labelled with a tenth rounded down:
// 1234 gold gives ten times "+123". An amount below 10 sends no token of its kind. This is display
// only; nothing is paid here.
void MagicBoxManager::addSaleEffects(int gold, int exp) {
    if (!moneyEffectOnMainTab()) return;
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    const platform::Vec2 from(g->centerX, g->height - 220.0f * s);
    const platform::Vec2 to(g->centerX, g->height - 120.0f * s);
    // A sale that kept every piece pays nothing: no "+0" flies for it.
    for (int i = 0; i < 10; ++i) {
        if (gold / 10 > 0) addMoneyEffectScheduleGen(MoneyEffect::kSaleGold, from, to, i, 10, gold / 10);
        if (exp / 10 > 0) addMoneyEffectScheduleGen(MoneyEffect::kSaleExp, from, to, i, 10, exp / 10);
    }
}
