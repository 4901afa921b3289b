// Player: the record, construction and init, the frame (paint, procPlayer), the frame cues
// of drawAni, the texts' anchor, and the attack records.
#include "battle/Player.h"

#include <algorithm>
#include <string>

#include "battle/FXManager.h"
#include "battle/GameManager.h"
#include "battle/GameMessageManager.h"
#include "battle/MapManager.h"
#include "battle/PlayerManager.h"
#include "engine/RXRandomUtility.h"
#include "engine/RXSound.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "player/PlayerInfo.h"
#include "player/RXShell.h"

namespace {

// The random-attack variants an animation carries, by its name.
struct RandomAttackName {
    const char* name;
    int motion;
    int count;
    // The array has room for three rows, and entries from count upwards are padding that the
    // random choice does not reach.
    std::array<int, 3> rows;
};
// Each row listed here is used together with the row just before it: setRandomAttack loads row 41
// as the pair 40 and 41. A new entry therefore needs both rows in the animation.
constexpr RandomAttackName kRandomAttacks[] = {{"boss01", Player::SKILL_1, 3, {12, 41, 44}},
                                               {"boss00", Player::SKILL_1, 2, {12, 41, 0}},
                                               {"boss03", Player::ATTACK_2, 2, {9, 41, 0}},
                                               {"rozade_59", Player::ATTACK_2, 2, {9, 41, 0}}};

}  // namespace

// --- The battle's pieces

PlayerManager* Player::manager() { return GameManager::Instance()->playerManager.get(); }

MapManager* Player::map() { return GameManager::Instance()->mapManager.get(); }

// Without a map the factor is 1, which matches setScreenPos, where the map position is then taken
// as the screen position unchanged.
float Player::zoom() {
    const MapManager* m = map();
    return m ? m->zoom : 1.0f;
}

// Battle time is the frame time stretched by the battle's speed: a frame of 0.02 s at scale 2
// counts as 0.04 s, and at scale 0 what is measured with it stands still.
float Player::battleDt() {
    const RXGraphics* g = RXGraphics::Instance();
    return g->frameTime * g->battleTimeScale;
}

RXAnimationInfo* Player::hudAni() { return RXShell::get().hudAnimation(); }

bool Player::isSlotHero() const {
    const PlayerManager* m = manager();
    return m && m->slots[PlayerManager::kHeroSlot] == this;
}

bool Player::isSlotBoss() const {
    const PlayerManager* m = manager();
    return m && m->slots[PlayerManager::kBossSlot] == this;
}

// --- Construction and init

Player::Player() : graphics(RXGraphics::Instance()) {
    setStat(STAT_COUNT);
    setDelayInfo(TIMER_COUNT);
    initBuff();
    bodyTicker.setSpeed(kTickerSpeed);
    for (RXTicker& t : layerTickers) {
        t.setSpeed(kTickerSpeed);
        t.reset(-1);
    }
    bannerTicker.reset(1);
    // An ID of -1 marks a slot without a skill, because a skill whose stat 0 is negative counts as
    // a plain attack.
    for (SkillInfo& s : skillSlots) s.set(SkillInfo::ID, -1);
}

Player::~Player() = default;

// The stats are copied before anything else is derived, since speeds, size, cooldowns and healing
// are all read back through getInt. With a null record they are worked out again from the stats
// the actor already holds, and name and level stay as they were.
void Player::init(PlayerInfo* record, RXAnimationInfo* ani, const platform::Vec2* position) {
    // A record of another kind, or one without a positive id, leaves the earlier nftId in place.
    if (record && record->getInt(KIND) == KIND_UNIT && record->getNFT_ID() > 0) nftId = record->getNFT_ID();
    managerHitRect = nullptr;
    hitFlashLevel = 1.0f;
    if (record) {
        for (int i = 0; i < STAT_COUNT; ++i) {
            set(i, record->get(i));
            flag(i) = record->flag(i);
        }
    }
    // Rates are stored in ten-thousandths, so a stat of 500 becomes 0.05.
    dmgRefRate = static_cast<float>(getInt(DMG_REF_RATE)) / 10000.0f;
    hpAbsRate = static_cast<float>(getInt(HP_ABS_RATE)) / 10000.0f;
    animation = ani;
    if (position) mapPos = *position;

    moveSpeed = static_cast<float>(getInt(MOVE_SPEED)) / 10000.0f;
    // The doubling makes a stat of 10000 come out as 2.0, the same speed as kTickerSpeed. Body and
    // layer tickers get the same value so that they keep pace with each other.
    animSpeed = static_cast<float>(getInt(ANI_SPEED)) * 2.0f / 10000.0f;
    bodyTicker.setSpeed(animSpeed);
    for (RXTicker& t : layerTickers) t.setSpeed(animSpeed);
    // A stat of 10000 gives a size of 0.9, as kSizeBase is multiplied in here and later code uses
    // sizeFactor alone.
    sizeFactor = static_cast<float>(getInt(63)) / 10000.0f * kSizeBase;

    // The areas are looked up on row 0, frame 0 and stay records of the animation, so they must
    // not be freed here or used after the animation is gone.
    hitArea = graphics->getAreaByType(ani, 0, 0, AREA_BODY);
    attackArea1 = graphics->getAreaByType(ani, 0, 0, AREA_ATTACK_1);
    attackArea2 = graphics->getAreaByType(ani, 0, 0, AREA_ATTACK_2);
    extraAttackAreas.fill(nullptr);
    if (record) {
        name = record->name;
        level = static_cast<int>(record->level.value.get());
    }

    removeNow = 0;
    knockable = 1;
    wasHit = 0;
    stunned = 0;
    knockBackOn = 0;
    hpBarDirty = 0;
    canChangeMotion = 1;
    initBuff();
    removeDelay = 0.0f;
    isBoss = 0;
    // The ability pointers are borrowed, and clearing them drops what an earlier use of this actor
    // left. Whoever lends abilities has to do so after init.
    onHitAbilities.fill(nullptr);
    onKillAbilities.fill(nullptr);
    lowHpAbilities.fill(nullptr);
    lowHpUsed.fill(0);
    reviveAbility = nullptr;
    attackTarget = nullptr;
    damageRecord.clear();

    // Cooldowns in milliseconds; a negative one leaves its timer off.
    for (int k = 0; k < 4; ++k) {
        // Four consecutive stats map to four consecutive timers: k = 0 reads stat 21 into timer 2,
        // k = 3 reads stat 24 into timer 5. A stat of 1500 gives 1.5 s.
        const int ms = getInt(ATTACK1_MS + k);
        setDelay(TIMER_ATTACK_1 + k, static_cast<float>(ms) / 1000.0f, ms >= 0);
    }
    // An attack without an area in the animation gets no running cooldown, whatever its stat says.
    // This has to follow the loop, which would switch the timer on again.
    if (!attackArea1) stopDelay(TIMER_ATTACK_1);
    if (!attackArea2) stopDelay(TIMER_ATTACK_2);
    // The skill timers belong to the skill slots: the manager starts them.
    for (int t = TIMER_SKILL_1; t <= TIMER_SKILL_3; ++t) stopDelay(t);

    initHPGauge();
    for (SkillInfo& s : skillSlots) s.set(SkillInfo::ID, -1);
    attackGap = kAttackGap;
    inUse = 1;

    // Cleared first so that an actor set up again with another animation does not keep the old
    // variants.
    randomAttack = RandomAttack{};
    if (ani) {
        for (const RandomAttackName& r : kRandomAttacks) {
            if (ani->name != r.name) continue;
            randomAttack.on = true;
            randomAttack.motion = r.motion;
            randomAttack.count = r.count;
            randomAttack.rows = r.rows;
        }
    }

    initBuff();
    periodicCounter = getInt(PERIODIC_START);
    if (getInt(HEALING) > 0)
        setDelay(TIMER_HEAL, kHealPeriod, 1);
    else
        stopDelay(TIMER_HEAL);

    // Read only by the wing drawing, which nothing calls; its object index comes with the
    // vehicle tables.
    heroVehicle = record ? record->equippedVehicle : -1;
    heroVehicleObject = 0;
}

// --- The frame

void Player::setScreenPos() {
    // The old position is saved before the new one is computed, so this belongs once in a frame. A
    // second call would overwrite the previous frame's position with the current one.
    prevScreenPos = screenPos;
    const MapManager* m = map();
    screenPos = m ? m->toScreen(mapPos) : mapPos;
}

// The loop covers timers 2 to 6 and the healing timer is handled apart; the stun timer is not
// advanced here. The attack gap simply runs on below zero once it has elapsed.
void Player::procPlayer() {
    for (int t = TIMER_ATTACK_1; t <= TIMER_SKILL_3; ++t) delayProc(t);
    attackGap -= battleDt();
    if (delayProc(TIMER_HEAL)) {
        // Multiplying before dividing keeps the precision of integer arithmetic: 2000 maximum HP
        // with a healing stat of 150 gives 300000 / 10000 = 30, while dividing first would give 0.
        const RXInteger amount = get(MAX_HP) * getInt(HEALING) / 10000;
        // A positive amount heals, and addDamage caps the result at maximum HP. The floating text
        // still shows the full amount.
        addDamage(amount);
        GameManager* scene = GameManager::Instance();
        if (scene->gameMessageManager) scene->gameMessageManager->addDamageMessage(amount, 0, this, getMsgPos(0), this);
        if (scene->fxManager)
            scene->fxManager->addFX(FX::KIND_NORMAL, nullptr, kHealEffectRow, 2.0f, &mapPos, 2.0f, 0, 1.0f);
        resetDelay(TIMER_HEAL);
    }
}

// The screen position comes first because the healing text started by procPlayer is placed from
// it, as are the draws that follow.
void Player::beginPaint() {
    setScreenPos();
    procPlayer();
    procBuff();
    preDrawBuff();
    // Size and facing are state of the shared graphics object. They stay in force until endPaint
    // puts the size back to 1 and paint clears the flip.
    graphics->setAniSize(zoom() * sizeFactor);
    graphics->setAniFlip(facing != 0);
}

// Parts and costume are put back to 0 so that the next actor drawn does not inherit them. The
// buffs' second layer starts with the actor's size still set, while the emoticon and buff texts
// come after the reset to 1.
void Player::endPaint() {
    for (int part = 1; part <= 3; ++part) graphics->setAniParts(part, 0);
    graphics->setAniCostume(0);
    postDrawBuff();
    procMainTainTime();
    graphics->setAniSize(1.0f);
    drawEmoticon();
    drawBuffText();
}

void Player::paint() {
    beginPaint();
    // Set between beginPaint and endPaint, the costume applies to the motion's draw and not to the
    // buff layers on either side of it.
    graphics->setAniCostume(getInt(COSTUME));
    drawMotion();
    endPaint();
    graphics->setAniFlip(false);

    if (bannerOn) {
        // The clamp keeps the index inside the three skill slots.
        const std::size_t slot = static_cast<std::size_t>(std::clamp(bannerIndex, 0, 2));
        drawBanner(platform::Vec2(screenPos.x, screenPos.y + headOffset()), skillSlots[slot].name);
    }
}

void Player::drawMotion() {
    switch (motion) {
        case IDLE:
            drawMotionIdle();
            break;
        case WALK:
            drawMotionWalk();
            break;
        case ATTACK_1:
            drawMotionAttack_1();
            break;
        case ATTACK_2:
            drawMotionAttack_2();
            break;
        case STUN:
            drawMotionStun();
            break;
        case DIE:
            drawMotionDie();
            break;
        case SKILL_1:
            drawMotionSkill_1();
            break;
        case APPEAR:
            drawMotionGen();
            break;
        case BOSS_APPEAR:
            drawMotionBossGen();
            break;
        case VICTORY:
            drawMotionVictory();
            break;
        case REMOVE:
            drawMotionRemove();
            break;
        default:
            // ATTACK_3, SKILL_2, SKILL_3 and HIDDEN end up here, and in this class that draws
            // nothing.
            drawOtherMotion();
            break;
    }
}

void Player::drawBanner(platform::Vec2 at, const std::string& skillName) {
    RXAnimationInfo* hud = hudAni();
    // The name is written into the row before every draw because the HUD animation is shared, and
    // another actor's banner may have put its own text there.
    graphics->setObjStrAllFrame(hud, kHudBannerRow, 1, skillName);
    graphics->setAniSize(1.0f);
    if (graphics->drawAni(hud, at, kHudBannerRow, &bannerTicker)) bannerOn = 0;
}

// The head area of row 0, frame 0 is preferred, then the hit area's y, then 0. As y runs
// downwards, a point above the actor is negative: a centre of -100 at size 0.9 and zoom 0.5 gives
// -45.
float Player::headOffset() {
    if (AREAINFO* head = graphics->getAreaByType(animation, 0, 0, AREA_HEAD))
        return head->rect.centerY * sizeFactor * zoom();
    if (!hitArea) return 0.0f;
    return (facing ? hitArea->flipRect.y : hitArea->rect.y) * sizeFactor;
}

bool Player::drawBody(int row) {
    motionRow = row;
    return drawAni(animation, screenPos.x, screenPos.y, row, &bodyTicker, true);
}

// --- Frame cues

bool Player::drawAni(RXAnimationInfo* ani, platform::Vec2 p, int row, RXTicker* ticker, bool draw) {
    return drawAni(ani, p.x, p.y, row, ticker, draw);
}

void Player::fireSound(RXAnimationInfo* ani, int row, RXTicker* ticker) {
    // A battle that runs undrawn plays no frame sounds.
    const int sound = graphics->getFrameInfo(ani, row, ticker->frame, FV_SOUND);
    if (sound > 0 && graphics->drawEnabled) RXSound::Instance()->playEffect(std::to_string(sound) + ".mp3");
}

void Player::fireEffect(RXAnimationInfo* ani, int row, int frame) {
    // A frame without an attack kind but with an effect row starts that effect.
    const int v = graphics->getFrameInfo(ani, row, frame, FV_EFFECT_ROW);
    FXManager* fx = GameManager::Instance()->fxManager.get();
    if (!fx || v == 0 || graphics->getFrameInfo(ani, row, frame, FV_ATTACK_KIND) != 0) return;
    platform::Vec2 at = mapPos;
    bool onScreenCentre = false;
    // Area 99 places the effect relative to the actor, using the facing copy so that it mirrors
    // with it, and it wins over area 98. The offset is scaled by size but not by zoom, because
    // this is still a map position: a centerX of 50 at size 0.9 adds 45.
    if (AREAINFO* mark = graphics->getAreaByType(ani, row, frame, 99)) {
        const AREARECT* r = rectOf(mark);
        at.x += r->centerX * sizeFactor;
        at.y += r->centerY * sizeFactor;
    } else if (graphics->getAreaByType(ani, row, frame, 98)) {
        // This is a screen point, not a map point, so the flag passed to addFX has to change along
        // with it.
        at = platform::Vec2(graphics->centerX, graphics->centerY);
        onScreenCentre = true;
    }
    // The sign picks the source: 30 plays row 30 of the shared effects, while -30 plays row 30 of
    // the animation being drawn.
    FX* e = fx->addFX(FX::KIND_NORMAL, v < 0 ? ani : nullptr, v < 0 ? -v : v, FX::kOnePlay, &at, sizeFactor,
                      onScreenCentre ? 1 : 0, 1.0f);
    if (!e) return;
    e->facing = facing;
    e->costume = getInt(COSTUME);
    e->side = side;
}

void Player::fireShake(RXAnimationInfo* ani, int row, int frame) {
    if (graphics->getFrameInfo(ani, row, frame, FV_SHAKE_KIND) != kShakeCue) return;
    if (MapManager* m = map()) {
        // Power is multiplied by the animation's load scale to fit the size it was loaded at, and
        // the length is turned from milliseconds into seconds, so 300 becomes 0.3.
        m->setShake(ani->loadScale * static_cast<float>(graphics->getFrameInfo(ani, row, frame, FV_SHAKE_POWER)),
                    static_cast<float>(graphics->getFrameInfo(ani, row, frame, FV_SHAKE_MS)) / 1000.0f);
    }
}

bool Player::drawAni(RXAnimationInfo* ani, float x, float y, int row, RXTicker* ticker, bool draw) {
    // Cues fire on a frame just entered; without this test they would repeat on every draw for as
    // long as the frame lasts. They run before the draw, which is handed the ticker and may move
    // it on. Effects and shakes fire even when draw is false.
    if (ani && ticker && ticker->frameChanged) {
        fireSound(ani, row, ticker);
        fireEffect(ani, row, ticker->frame);
        fireShake(ani, row, ticker->frame);
    }
    return graphics->drawAni(ani, x, y, row, ticker, draw);
}

void Player::playEffect() {
    if (side == 1) return;
    if (getInt(SOUND) > 0) RXSound::Instance()->playEffect(std::to_string(getInt(SOUND)) + ".mp3");
}

void Player::showEmoticon(int n) {
    if (!isSlotHero()) return;
    // Calling this while an emoticon is showing replaces it and starts the full time again.
    emoticonOn = 1;
    emoticonNumber = n;
    emoticonTime = kEmoticonSeconds;
    emoticonTicker.reset(-1);
}

platform::Vec2 Player::getMsgPos(std::uint8_t kind) {
    if (kind != 0) return platform::Vec2(screenPos.x, screenPos.y + headOffset());
    const float hitY = hitArea ? hitArea->rect.y : 0.0f;
    if (isSlotBoss()) {
        // Texts over a boss scatter over 25 points around its head.
        const int r1 = RXRandomUtility::getRandomIntValue(0, 4, RXRandomUtility::m_randomEngine);
        const int r2 = RXRandomUtility::getRandomIntValue(0, 4, RXRandomUtility::m_randomEngine);
        // The steps run from -100 to 60 across and from -50 to 30 down, before size and zoom: r1 =
        // 4 at size 0.9 and zoom 0.5 shifts the text by 27.
        return platform::Vec2(screenPos.x + sizeFactor * (static_cast<float>(r1) * 40.0f - 100.0f) * zoom(),
                              screenPos.y + sizeFactor * (hitY + static_cast<float>(r2) * 20.0f - 50.0f) * zoom());
    }
    return platform::Vec2(screenPos.x, screenPos.y + hitY * sizeFactor * zoom());
}

// --- Attack records

void Player::setAttackInfo(int record, int row) {
    if (record < 0 || record >= kAttackRecords) return;
    AttackInfo& a = attackInfo[static_cast<std::size_t>(record)];
    // The record is blanked before the row is checked, so a missing animation or an invalid row
    // leaves a record with no hits instead of the previous attack's.
    a = AttackInfo{};
    if (!animation || row < 0 || row >= static_cast<int>(animation->rows.size())) return;
    // Row and frame numbers are kept in 8 bits, so both must stay at 255 or below.
    a.row = static_cast<std::uint8_t>(row);
    const RXAniRow& r = animation->rows[static_cast<std::size_t>(row)];
    for (std::size_t i = 0; i < r.frames.size() && a.hitCount < kMaxHits; ++i) {
        if (r.frames[i].values[FV_ATTACK_KIND] <= 0) continue;
        // A hit falls at the start of its frame, which is the end of the one before: with frames
        // ending at 100 and 250 ms, a hit on frame 2 is due at 0.25 s.
        const float t = i == 0 ? 0.0f : r.frames[i - 1].endTime / 1000.0f;
        a.hitFrames[a.hitCount] = static_cast<std::uint8_t>(i);
        a.hitTimes[a.hitCount] = t;
        // The second copy stays untouched so that rearmAttackInfo can restore the working times
        // for the next use of the attack.
        a.hitTimesBase[a.hitCount] = t;
        ++a.hitCount;
    }
}

void Player::rearmAttackInfo(int record) {
    if (record < 0 || record >= kAttackRecords) return;
    AttackInfo& a = attackInfo[static_cast<std::size_t>(record)];
    a.hitTimes = a.hitTimesBase;
    a.nextHit = 0;
    a.done = 0;
}

void Player::resetAttackInfo(int record) {
    rearmAttackInfo(record);
    resetDelayMotion(record);
}

void Player::resetDelayMotion(int m) {
    switch (m) {
        case ATTACK_1: {
            const float factor = abilityFactor[kAbilityNormalAttackSpeed];
            // The length is worked out from the stat on each restart, not from the last duration,
            // so speed factors do not pile up: 1500 ms at factor 1.5 gives 1.0 s. The other
            // motions below restart with the duration they already have.
            const float seconds = static_cast<float>(getInt(ATTACK1_MS)) / 1000.0f;
            // A zero factor would make an endless cooldown; keep the plain length then.
            duration[TIMER_ATTACK_1] = factor > 0.0f ? seconds / factor : seconds;
            resetDelay(TIMER_ATTACK_1);
            break;
        }
        case ATTACK_2:
            resetDelay(TIMER_ATTACK_2);
            break;
        case SKILL_1:
            resetDelay(TIMER_SKILL_1);
            break;
        case SKILL_2:
            resetDelay(TIMER_SKILL_2);
            break;
        case SKILL_3:
            resetDelay(TIMER_SKILL_3);
            break;
        default:
            break;
    }
}

void Player::setRandomAttack() {
    // The motion must already be set when this is called, since variants apply to one motion and
    // any other leaves the records as they are.
    if (!randomAttack.on || motion != randomAttack.motion) return;
    randomAttack.chosen = randomAttack.count > 0 ? RXRandomUtility::getRandomIntValue(0, randomAttack.count - 1,
                                                                                      RXRandomUtility::m_randomEngine)
                                                 : 0;
    const int r = randomAttack.rows[static_cast<std::size_t>(std::clamp(randomAttack.chosen, 0, 2))];
    if (motion == ATTACK_2) {
        // A variant fills two records, the row before the chosen one and the chosen row itself:
        // row 41 puts row 40 into record 13 and row 41 into record 1. Both are rebuilt together so
        // that no hit times of the previous variant remain.
        setAttackInfo(13, r - 1);
        setAttackInfo(1, r);
    } else if (motion == SKILL_1) {
        setAttackInfo(6, r - 1);
        setAttackInfo(3, r);
    }
}
