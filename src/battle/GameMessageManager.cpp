// GameMessageManager: the 70 message slots, the damage texts of a hit and the two passes.
#include "battle/GameMessageManager.h"

#include "battle/DAMAGEINFO.h"
#include "battle/Player.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"

// The messages go first, then the animation. The instance check avoids touching the graphics
// object when it is already gone.
GameMessageManager::~GameMessageManager() {
    removeAll();
    if (ownAnimation && RXGraphics::hasInstance()) RXGraphics::Instance()->freeAniData(ownAnimation, true);
}

void GameMessageManager::init() {
    uiAni = RXGraphics::Instance()->findAnimation("ui_ani");
    removeAll();
}

// The slot is occupied as soon as this returns, so the caller has to init the message; otherwise
// it is painted with its default fields.
GameMessage* GameMessageManager::findEmtpy() {
    for (auto& slot : slots) {
        if (slot) continue;
        slot = std::make_unique<GameMessage>();
        return slot.get();
    }
    return nullptr;
}

// Culls by x only, and before taking a slot, so an off-screen text never uses one up. With a width
// of 720, x from -200 to 920 passes.
GameMessage* GameMessageManager::add(int kind, const RXInteger& value, platform::Vec2 pos, float delay) {
    const RXGraphics* g = RXGraphics::Instance();
    if (pos.x < -kCullMargin || pos.x > g->width + kCullMargin) return nullptr;
    GameMessage* m = findEmtpy();
    if (!m) return nullptr;
    m->init(kind, value, nullptr, 0, 0.0f, &pos, 0);
    // A negative delay keeps the random one from init; 0 replaces it, so the text starts at once.
    if (delay >= 0.0f) m->startDelay = delay;
    return m;
}

// Sorts by sign: -120 becomes a damage number, or CRITICAL when flagged, and +120 a heal. Zero is
// a DODGE, unless an own-side attacker with a positive count made it; that one stays a HEAL, which
// its painter ends without drawing.
GameMessage* GameMessageManager::addDamageMessage(const RXInteger& value, std::uint8_t critical, Player* target,
                                                  platform::Vec2 pos, Player* attacker) {
    int kind = GameMessage::HEAL;
    if (value < 0) {
        kind = target && target->side == 1 ? GameMessage::DAMAGE_ENEMY : GameMessage::DAMAGE_OWN;
        if (critical) kind = GameMessage::CRITICAL;
    } else if (value == 0 && !(attacker && attacker->Stat::getCount() > 0 && attacker->side == 0)) {
        kind = GameMessage::DODGE;
    }
    // The random start delay of init stays.
    return add(kind, value, pos, -1.0f);
}

// One hit may create several texts, and each is dropped on its own if culled or if the table is
// full. Target and attacker may each be null; only their texts are then left out.
void GameMessageManager::addDamageMessage(DAMAGEINFO* hit, Player* target, Player* attacker) {
    if (!hit) return;
    const RXInteger& fin = hit->finalDamage;
    const int numberKind = target && target->side == 1 ? GameMessage::DAMAGE_ENEMY : GameMessage::DAMAGE_OWN;
    if (target) add(hit->dodged ? GameMessage::DODGE : numberKind, fin, target->getMsgPos(0), -1.0f);
    if (target && hit->critical) add(GameMessage::CRITICAL, fin, target->getMsgPos(1), 0.0f);
    if (hit->chained) {
        // The value is 0 because the word painter draws no number for CHAIN; COUNTER below does
        // the same.
        if (attacker) add(GameMessage::CHAIN, RXInteger(0), attacker->getMsgPos(1), kFollowUpDelay);
        if (target) add(numberKind, fin, target->getMsgPos(1), kFollowUpDelay);
    }
    if (hit->countered) {
        if (target) add(GameMessage::COUNTER, RXInteger(0), target->getMsgPos(1), kFollowUpDelay);
        if (attacker) add(numberKind, fin, attacker->getMsgPos(1), 0.0f);
    }
    if (target && hit->stunned) add(GameMessage::STUN, fin, target->getMsgPos(0), 0.0f);
}

// The lists hold slot indices and not pointers, so a slot emptied since they were built is simply
// skipped. A finished message frees its slot right here.
void GameMessageManager::paintList(const std::array<int, kSlots>& list, int n, bool banners) {
    for (int i = 0; i < n; ++i) {
        auto& slot = slots[static_cast<std::size_t>(list[static_cast<std::size_t>(i)])];
        // A slot freed and taken again since the lists were built belongs to the other pass.
        if (slot && (slot->banner != 0) == banners && slot->paint()) slot.reset();
    }
}

// Builds the lists for both passes, so it has to run before postPaint in a frame; a message added
// in between waits for the next paint. The banner flag wins over lobbyFlag.
void GameMessageManager::paint() {
    normalCount = bannerCount = lobbyCount = 0;
    for (int i = 0; i < kSlots; ++i) {
        const GameMessage* m = slots[static_cast<std::size_t>(i)].get();
        if (!m) continue;
        if (m->banner)
            bannerList[static_cast<std::size_t>(bannerCount++)] = i;
        else if (m->lobbyFlag)
            lobbyList[static_cast<std::size_t>(lobbyCount++)] = i;
        else
            normalList[static_cast<std::size_t>(normalCount++)] = i;
    }
    paintList(normalList, normalCount, false);
    RXGraphics* g = RXGraphics::Instance();
    g->setAniSize(1.0f);
    g->setAniColorF(1.0f, 1.0f, 1.0f);
    g->setAlphaF(1.0f);
    g->reSetClip();
}

void GameMessageManager::postPaint() { paintList(bannerList, bannerCount, true); }

void GameMessageManager::removeAll() {
    for (auto& slot : slots) slot.reset();
    // Zero counts keep a postPaint that follows from walking the old lists.
    normalCount = bannerCount = 0;
}

int GameMessageManager::liveCount() const {
    int n = 0;
    for (const auto& s : slots) n += s ? 1 : 0;
    return n;
}
