// SkillBattleInfo: the casts in battle, which read the running battle (its state, mode, actors,
// map and effects): the battle core's share of the skill decks record.
#include <string>
#include <vector>

#include "battle/FXManager.h"
#include "battle/GameManager.h"
#include "engine/RXSound.h"
#include "graphics/RXGraphics.h"
#include "player/SkillBattleInfo.h"

namespace {
bool inArena() { return GameManager::Instance()->stageInfo.battleMode == SkillBattleInfo::kArenaMode; }
}  // namespace

void SkillBattleInfo::proc() {
    if (GameManager::Instance()->state != GameManager::kStatePlaying) return;
    // The job's skill goes first, then the open slots in order. A cast sets castGap, and while
    // that is above 0 procSkill returns, so an earlier skill holds back the later ones in the same
    // frame.
    procSkill(jobActiveSkill);
    for (int s = 0; s < kSlots; ++s)
        if (slotOpen[s]) procSkill(getSlot(s, -1));
    if (castGap > 0.0f) castGap -= RXGraphics::Instance()->frameTime;
}

void SkillBattleInfo::procSkill(SkillInfo* skill) {
    // The gap stops the cooldown as well as the cast: remainingCooldown isn't lowered until the
    // gap has run out.
    if (!skill || castGap > 0.0f) return;
    const RXGraphics* g = RXGraphics::Instance();
    skill->remainingCooldown -= g->frameTime * (g->battleTimeScale - kCooldownSpeedOffset);
    if (skill->remainingCooldown > 0.0f) return;
    // A finished cooldown rests at 0 and doesn't run below it while the skill waits for an enemy
    // or for a cast from elsewhere.
    skill->remainingCooldown = 0.0f;
    const PlayerManager* actors = GameManager::Instance()->playerManager.get();
    if (autoCast && actors && actors->enemyCount >= 1) doSkill(skill);
}

// Casts at once: neither remainingCooldown nor castGap is checked here, so a caller has to do that
// as procSkill does. Cooldown, sound and gap are spent even if no effect could be added.
void SkillBattleInfo::doSkill(SkillInfo* skill) {
    GameManager* scene = GameManager::Instance();
    PlayerManager* actors = scene->playerManager.get();
    RXGraphics* g = RXGraphics::Instance();
    if (!skill || !actors) return;
    const bool arena = inArena();
    // The caster and its candidates: in the arena the two leaders, else the hero and the enemies.
    Player* caster = nullptr;
    std::vector<Player*> candidates;
    if (arena) {
        Player* own = scene->getHeroActor();
        Player* foe = actors->versusTarget(0);
        caster = playerOwned ? own : foe;
        if (Player* other = playerOwned ? foe : own) candidates.push_back(other);
    } else {
        caster = scene->getHeroActor();
        for (int i = 0; i < actors->enemyCount; ++i)
            if (Player* e = actors->getEnemy(i)) candidates.push_back(e);
    }
    if (!caster) return;
    platform::Vec2 at = caster->mapPos;
    if (skill->needsTarget == 1) {
        Player* target = nullptr;
        AREARECT* reach = caster->rectOf(caster->attackArea1);
        const MapManager* map = scene->mapManager.get();
        // The first match in list order wins, not the nearest; it has to be hittable, in reach and
        // left of the screen's right edge.
        for (Player* c : candidates) {
            if (!c->canHit() || !reach || !caster->reaches(reach, c)) continue;
            const float screenX = map ? map->toScreen(c->mapPos).x : c->mapPos.x;
            if (screenX >= g->width) continue;
            target = c;
            break;
        }
        if (target) {
            RXAnimationInfo* fx = scene->fxManager ? scene->fxManager->animation : nullptr;
            // An effect whose frame value is 1 starts at the target, the others at the caster; the
            // height is the caster's in both cases.
            if (fx && g->getFrameInfo(fx, skill->effectNumber, 0, 0) == 1) at = target->mapPos;
            at.y = caster->mapPos.y;
        } else if (autoCast) {
            return;  // nothing in reach: the next frame tries again
        } else {
            // Aims ahead of the caster when there's no target: a centerX of 360 at zoom 1 gives
            // 180 to the right.
            at.x += g->centerX * 0.5f * (map ? map->zoom : 1.0f);
        }
    }
    skill->remainingCooldown = skill->cooldownSeconds;
    if (scene->fxManager) {
        if (FX* fx = scene->fxManager->addFX(0, scene->fxManager->animation, skill->effectNumber, FX::kOnePlay, &at,
                                             skill->effectFactor, 0, 1.0f)) {
            fx->setCanHitCheck(1);
            fx->owner = caster;
            fx->side = fx->facing = arena ? caster->side : 0;
            fx->skill.paste(skill);
            // skill gets the values pasted in, while skillTotal points at the caller's own record,
            // which therefore has to outlive the effect's use of it.
            fx->skillTotal = skill;
            caster->getDamage(&fx->damageRecord, skill);
            if (skill->needsTarget != 1) fx->follow = 1;
        }
    }
    const int sound = arena ? skill->getInt(SkillInfo::ID) : kCastSoundBase + skill->effectNumber;
    RXSound::Instance()->playEffect(std::to_string(sound) + ".mp3");
    castGap = kCastGap;
    if (!arena) showCastOnLobby(skill);
}
