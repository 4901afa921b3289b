// FX: one effect — start, hit schedule, the frame (draw, hits, camera and sound cues) and the
// effect's hit on one actor.
#include "battle/FX.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/GameManager.h"
#include "battle/GameMessageManager.h"
#include "battle/MapManager.h"
#include "battle/PlayerManager.h"
#include "engine/RXSound.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"

namespace {

// A frame whose first area has this type is left out of the hit schedule.
constexpr int kAreaPlayOnly = 99;
constexpr int kHitKindNormal = 1;
constexpr int kHitKindTeamBuff = 9;
// Frame cues of an effect row.
enum : int { FV_HIT_SHARE = 3, FV_CAMERA = 15, FV_CAMERA_1 = 16, FV_CAMERA_2 = 17, FV_CAMERA_3 = 18, FV_SOUND = 19 };
enum : int { CAMERA_ZOOM_IN = 1, CAMERA_ZOOM_OUT = 2, CAMERA_SHAKE = 3 };

float battleDt() {
    const RXGraphics* g = RXGraphics::Instance();
    return g->frameTime * g->battleTimeScale;
}

MapManager* camera() { return GameManager::Instance()->mapManager.get(); }

GameMessageManager* messages() { return GameManager::Instance()->gameMessageManager.get(); }

}  // namespace

FX::FX() {
    skill.set(SkillInfo::ID, -1);
    ticker.setSpeed(2.0f);
    ticker.reset(-1);
}

// Resets the state of an earlier use, so owner, side, facing, target limit, skill and damage
// record must be filled in after this call. The same goes for setCanHitCheck, because the hit
// schedule is emptied here. A null position keeps the previous one, and a size of 0 becomes 1.
void FX::init(int k, RXAnimationInfo* ani, int r, float d, const platform::Vec2* p, float s, std::uint8_t f,
              float speed) {
    inUse = 1;
    renderer = RXGraphics::Instance();
    ticker.reset(-1);
    deal = 1;
    skill.set(SkillInfo::ID, -1);
    kind = k;
    animation = ani;
    row = r;
    duration = d;
    age = 0.0f;
    if (p) position = *p;
    follow = f;
    alive = 1;
    ticker.setSpeed(speed);
    hitsDone = 0;
    owner = nullptr;
    entranceActor = nullptr;
    hitCheck = 0;
    phase = 0;
    size = s == 0.0f ? 1.0f : s;
    skillTotal = nullptr;
    buffApplied = 0;
    facing = 0;
    side = 0;
    maxTargets = 0;
    costume = 0;
    damageRecord.clear();
    hitSchedule = Player::AttackInfo{};
}

// Switching on rebuilds the schedule from the current animation and row. It does not clear
// hitsDone, so an effect that has finished its hits deals no more until init runs again.
void FX::setCanHitCheck(std::uint8_t on) {
    hitCheck = on;
    if (on) setAttackInfo(row);
}

void FX::setAttackInfo(int r) {
    Player::AttackInfo& a = hitSchedule;
    a = Player::AttackInfo{};
    // An invalid row leaves the schedule empty, and runHits then does nothing.
    if (!animation || r < 0 || r >= static_cast<int>(animation->rows.size())) return;
    a.row = static_cast<std::uint8_t>(r);
    const RXAniRow& ar = animation->rows[static_cast<std::size_t>(r)];
    for (std::size_t i = 0; i < ar.frames.size() && a.hitCount < Player::kMaxHits; ++i) {
        const RXAniFrame& fr = ar.frames[i];
        if (fr.areas.empty()) continue;
        if (fr.areas[0].type == kAreaPlayOnly) continue;
        // A hit falls due when its frame begins, which is the end time of the frame before, in
        // seconds. If frames end at 100, 250 and 400 ms, an area on frame 2 gives 0.25.
        const float t = i == 0 ? 0.0f : ar.frames[i - 1].endTime / 1000.0f;
        a.hitFrames[a.hitCount] = static_cast<std::uint8_t>(i);
        a.hitTimes[a.hitCount] = t;
        a.hitTimesBase[a.hitCount] = t;
        ++a.hitCount;
    }
}

bool FX::paint() {
    if (kind == KIND_NORMAL) return drawNormalFX();
    // Entrance effects are never started; any other kind ends at once.
    return true;
}

// Counts down to the next scheduled hit and resolves at most one per call. The last hit clears
// hitCheck and sets hitsDone, so an effect whose row loops still goes through its schedule once.
void FX::runHits() {
    Player::AttackInfo& a = hitSchedule;
    if (!hitCheck || hitsDone || a.hitCount == 0) return;
    float& t = a.hitTimes[a.nextHit];
    t -= renderer->frameTime * renderer->battleTimeScale * ticker.speed;
    if (t >= 0.0f) return;
    const int g = a.hitFrames[a.nextHit];
    a.nextHit += 1;
    if (a.nextHit >= a.hitCount) {
        a.nextHit = 0;
        a.done = 1;
        hitCheck = 0;
        hitsDone = 1;
    } else {
        // The next wait is measured from the current point of the animation: a hit based at 0.40
        // with 260 ms elapsed has 0.14 seconds left.
        a.hitTimes[a.nextHit] = a.hitTimesBase[a.nextHit] - static_cast<float>(ticker.elapsed) / 1000.0f;
    }
    // The schedule has already moved on, so a hit without an area or player manager is used up,
    // not retried.
    AREAINFO* area = renderer->getArea(animation, row, g, 0);
    if (!area) return;
    const AREARECT* hit = facing ? &area->flipRect : &area->rect;
    PlayerManager* m = GameManager::Instance()->playerManager.get();
    if (!m) return;
    const int kindOfHit = renderer->getFrameInfo(animation, row, g, Player::FV_ATTACK_KIND);
    // A flagged skill with a real id, or a frame of the team buff kind, applies the skill to the
    // hero once and deals no damage.
    const bool teamBuff = (skill.flagByte && skill.getInt(SkillInfo::ID) != -1) || kindOfHit == kHitKindTeamBuff;
    if (teamBuff) {
        if (!buffApplied) {
            if (Player* hero = m->slots[PlayerManager::kHeroSlot]) hero->applyBuff(&skill, &damageRecord, owner);
            buffApplied = 1;
        }
        return;
    }
    if (kindOfHit != kHitKindNormal) return;
    const int mode = GameManager::Instance()->stageInfo.battleMode;
    const bool versus = mode == 22 || mode == 23;
    // Overlap is tested along x only: two spans meet when their widths add up to more than the
    // distance they cover together. Spans 100 to 150 and 140 to 180 give 90 against 80, a hit; 100
    // to 150 and 150 to 180 give 80 against 80, a miss.
    auto reaches = [&](Player* c) {
        const AREARECT* h = c->rectOf(c->hitArea);
        if (!h) return false;
        const float wA = hit->width * size, wB = h->width * c->sizeFactor;
        const float startA = position.x + hit->x * size, startB = c->mapPos.x + h->x * c->sizeFactor;
        const float span = std::trunc(std::max(startA + wA, startB + wB)) - std::trunc(std::min(startA, startB));
        return wA + wB > span;
    };
    // The frame's share of the damage in ten-thousandths: 5000 gives 0.5.
    const float share = static_cast<float>(renderer->getFrameInfo(animation, row, g, FV_HIT_SHARE)) / 10000.0f;
    int hits = 0;
    auto hitOne = [&](Player* c) {
        if (!c || c->motion == Player::DIE || !reaches(c)) return false;
        // The share is applied for this actor and undone from baseDamage afterwards. With 200
        // damage and a share of 0.5 each target is dealt 100 before its defence; without the
        // restore the second would get 50.
        damageRecord.damage = damageRecord.damage * share;
        setHit(c);
        damageRecord.damage = damageRecord.baseDamage;
        ++hits;
        // A target limit of 0 means no limit. Dead actors and those out of reach do not count
        // towards it.
        return maxTargets > 0 && hits >= maxTargets;
    };
    if (versus) {
        hitOne(m->versusTarget(side));
    } else if (side == 1) {
        hitOne(m->slots[PlayerManager::kHeroSlot]);
    } else {
        for (int e = 0; e < m->enemyCount; ++e)
            if (hitOne(m->getEnemy(e))) break;
    }
}

bool FX::drawNormalFX() {
    renderer->setAniFlip(facing != 0);
    MapManager* cam = camera();
    // A following effect without an owner takes its position as screen coordinates; with one it
    // sticks to the owner's screen position. Otherwise the map position is converted through the
    // camera.
    if (follow && !owner)
        screenPos = position;
    else if (follow)
        screenPos = owner->screenPos;
    else
        screenPos = cam ? cam->toScreen(position) : position;
    age += battleDt();
    runHits();
    const float zoom = cam ? cam->zoom : 1.0f;
    renderer->setAniCostume(costume);
    renderer->setAniSize(size * zoom);
    // At the end of the row the ticker restarts. A one-play effect ends here, while others loop
    // until their age passes the duration.
    if (drawAni(animation, screenPos, row, &ticker, true)) {
        ticker.reset(-1);
        if (duration == kOnePlay) alive = 0;
    }
    // Flip, size and costume are renderer-wide settings, so they are put back for whatever is
    // drawn next; the size returns to the camera zoom, not to 1.
    renderer->setAniFlip(false);
    renderer->setAniSize(zoom);
    renderer->setAniCostume(0);
    if (duration < age) {
        alive = 0;
        return true;
    }
    return alive == 0;
}

// Fires the sound and camera cues of a newly entered frame, then draws. Clearing frameChanged
// keeps a frame shown over several calls from repeating its cues. With drawing disabled the sound
// is skipped, but camera cues still run.
bool FX::drawAni(RXAnimationInfo* ani, platform::Vec2 point, int r, RXTicker* t, bool draw) {
    if (ani && t && t->frameChanged && r >= 0 && r < static_cast<int>(ani->rows.size()) &&
        t->frame < ani->rows[static_cast<std::size_t>(r)].frames.size()) {
        t->frameChanged = 0;
        const int f = t->frame;
        const int sound = renderer->getFrameInfo(ani, r, f, FV_SOUND);
        if (sound > 0 && renderer->drawEnabled) RXSound::Instance()->playEffect(std::to_string(sound) + ".mp3");
        if (MapManager* cam = camera()) {
            const float v16 = static_cast<float>(renderer->getFrameInfo(ani, r, f, FV_CAMERA_1));
            const float v17 = static_cast<float>(renderer->getFrameInfo(ani, r, f, FV_CAMERA_2));
            const int v18 = renderer->getFrameInfo(ani, r, f, FV_CAMERA_3);
            switch (renderer->getFrameInfo(ani, r, f, FV_CAMERA)) {
                case CAMERA_SHAKE:
                    cam->setShake(ani->loadScale * v16, v17 / 1000.0f);
                    break;
                case CAMERA_ZOOM_OUT:
                    cam->setZoom(0, v16 / 1000.0f, v17 / 1000.0f, -1.0f);
                    break;
                case CAMERA_ZOOM_IN:
                    // A third value of -1 is passed on unscaled, since dividing it would turn it
                    // into -0.001.
                    cam->setZoom(1, v16 / 1000.0f, v17 / 1000.0f,
                                 v18 == -1 ? -1.0f : static_cast<float>(v18) / 1000.0f);
                    break;
                default:
                    break;
            }
        }
    }
    return renderer->drawAni(ani, point, r, t, draw);
}

// Resolves the damage record against one actor, then applies message, HP change, knock-back and
// abilities in that order. With deal off, message and HP change are skipped, but knock-back and
// abilities still follow.
void FX::setHit(Player* actor) {
    if (!actor) return;
    GameMessageManager* msgs = messages();
    // For an actor already dying the record is not resolved again; the message shows the final
    // damage it already holds.
    if (actor->motion == Player::DIE) {
        if (deal && msgs)
            msgs->addDamageMessage(RXInteger(0) - damageRecord.finalDamage, damageRecord.critical, actor,
                                   actor->getMsgPos(0), owner);
        return;
    }
    actor->setDamage(&damageRecord);
    bool died = false;
    const RXInteger& fin = damageRecord.finalDamage;
    // A shielded actor still gets the message and still adds to the skill's damage total, but
    // loses no HP.
    const bool shielded = actor->invulnerable || actor->appearInvulnerable;
    if (deal) {
        if (msgs) msgs->addDamageMessage(RXInteger(0) - fin, damageRecord.critical, actor, actor->getMsgPos(0), owner);
        if (skillTotal) skillTotal->damageTotal += Player::meterValue(fin);
        if (!shielded) died = actor->addDamage(RXInteger(0) - fin);
    }
    if (died) {
        actor->setMotion(Player::DIE);
        actor->setKnockBack(actor->getKnockBackLen(damageRecord.knockBack * 3.0f), -1.0f);
        actor->hpBarDirty = 0;
        if (owner) {
            // A kill heals the owner once for each positive rate. The rate is cut to a whole
            // percent: 0.155 becomes 15, so 200 final damage heals 30, and a rate below 0.01 heals
            // 0.
            for (float ratio : {owner->hpAbsRate, owner->abilityFactor[50]}) {
                if (!(ratio > 0.0f)) continue;
                const RXInteger heal = fin * static_cast<int>(ratio * 100.0f) / 100;
                if (msgs) msgs->addDamageMessage(heal, 0, owner, owner->getMsgPos(0), owner);
                owner->addDamage(heal);
            }
        }
        return;
    }
    // A dodge ends here, before knock-back, and leaves the abilities available for a later target.
    if (damageRecord.dodged) return;
    actor->setKnockBack(actor->getKnockBackLen(damageRecord.knockBack * (damageRecord.critical ? 2.0f : 1.0f)), -1.0f);
    // The effect's abilities go once, to the first actor that neither dodges nor dies.
    if (!buffApplied) {
        actor->applyBuff(&skill, &damageRecord, owner);
        buffApplied = 1;
    }
}
