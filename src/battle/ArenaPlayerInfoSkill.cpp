// ArenaPlayerInfo: another player's army casts its own skills in battle.
#include <cmath>
#include <string>

#include "battle/ArenaPlayerInfo.h"
#include "battle/BattleModeHooks.h"
#include "battle/FX.h"
#include "battle/FXManager.h"
#include "battle/GameManager.h"
#include "battle/Player.h"
#include "engine/RXSound.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "player/UserDataManager.h"

namespace {

// Casts a fielded opponent's skills without player input. Once a frame, proc walks the skill slots
// in order, procSkill counts each cooldown down, and doSkill picks caster and target by battle
// mode and starts the effect. All slots share one skillPause, so an earlier slot goes first when
// several are ready. A cast that finds no caster or target ends before its cooldown restarts and
// is tried again on the next frame.
constexpr int kFightingState = 21;
constexpr int kManaStoneMode = 19;
constexpr int kTrialMode = 20;
constexpr int kArenaMode = 22;
constexpr int kGuildWarMode = 23;
constexpr int kHeroSlot = 50;
constexpr int kBossSlot = 52;
constexpr int kRivalSlots[2] = {53, 54};

// A missing actor counts as dead, so the result of getActor can be passed in unchecked.
bool dead(const Player* p) { return !p || p->motion == Player::DIE; }

bool placedOnTarget(const RXAnimationInfo* animation, int row) {
    if (!animation || row < 0 || row >= static_cast<int>(animation->rows.size())) return false;
    return animation->rows[static_cast<std::size_t>(row)].rowValue == 1.0f;
}

// The frame time without the battle-speed factor.
float frameTime() { return RXGraphics::hasInstance() ? RXGraphics::Instance()->frameTime : 0.0f; }

}  // namespace

// With all cooldowns at 0, the first usable slot casts on the first fighting frame and the others
// follow in slot order, about a second apart, while the earlier ones cool down.
void ArenaPlayerInfo::skillCoolTimeReset() {
    for (ArenaSkillInfo& slot : m_skills) {
        if (!slot.skill) continue;
        slot.skill->remainingCooldown = 0.0f;
    }
    skillPause = 0.0f;
}

void ArenaPlayerInfo::proc() {
    GameManager* battle = GameManager::Instance();
    if (battle->state != kFightingState) return;
    for (ArenaSkillInfo& slot : m_skills) procSkill(slot.skill.get());
    // Runs down after the slots, so a pause set by a cast in this frame already loses this frame's
    // time.
    if (skillPause > 0.0f) skillPause -= frameTime();
}

void ArenaPlayerInfo::procSkill(SkillInfo* skill) {
    // Leaving before the countdown is what freezes a cooldown during the pause: a skill with a 5 s
    // cooldown is ready again about 6 s after its cast, later if other slots cast in between.
    if (!skill || skill->getInt(SkillInfo::ID) <= 0 || skillPause > 0.0f) return;
    skill->remainingCooldown -= frameTime();
    if (skill->remainingCooldown > 0.0f) return;
    GameManager* battle = GameManager::Instance();
    // A rival's ready skill waits for a live boss without restarting its cooldown.
    if (battle->stageInfo.battleMode == kManaStoneMode && dead(battle->getActor(kBossSlot))) return;
    // Drops the overshoot, including time gathered while waiting for the boss. doSkill sets the
    // full cooldown only once the cast goes through.
    skill->remainingCooldown = 0.0f;
    doSkill(skill);
}

void ArenaPlayerInfo::doSkill(SkillInfo* skill) {
    if (!skill || skill->getInt(SkillInfo::ID) <= 0) return;
    GameManager* battle = GameManager::Instance();
    Player* caster = nullptr;
    Player* target = nullptr;
    switch (battle->stageInfo.battleMode) {
        case kArenaMode:
        case kGuildWarMode: {
            BattleModeHooks::VersusFight fight;
            const BattleModeHooks& hooks = UserDataManager::Instance()->getBattleModeHooks();
            if (!hooks.versusFight || !hooks.versusFight(fight) || !fight.playerAt || !fight.opponentAt) return;
            caster = fight.opponentAt(0);
            target = fight.playerAt(0);
            break;
        }
        case kManaStoneMode:
            // Outside 0 and 1 the caster stays null, and the check after the switch ends the cast.
            if (manaStoneRival == 0 || manaStoneRival == 1) caster = battle->getActor(kRivalSlots[manaStoneRival]);
            target = battle->getActor(kBossSlot);
            break;
        case kTrialMode:
            caster = battle->getActor(kBossSlot);
            target = battle->getActor(kHeroSlot);
            break;
        default:
            return;
    }
    if (!caster || !target || dead(caster)) return;

    FXManager* effects = battle->fxManager.get();
    platform::Vec2 at = caster->mapPos;
    // Reach decides only where the effect starts: a target out of reach still costs the cooldown,
    // and the effect goes off at the caster.
    if (skill->needsTarget && target->canHit() && caster->attackArea1 && target->hitArea) {
        const AREARECT& mine = caster->attackArea1->rect;
        // A copy, so scaling it to the target's size leaves the target's own hit area unchanged.
        AREARECT theirs = target->hitArea->rect;
        if (target->sizeFactor != 1.0f) {
            theirs.x *= target->sizeFactor;
            theirs.width *= target->sizeFactor;
        }
        const float left1 = caster->mapPos.x + mine.x;
        const float left2 = target->mapPos.x + theirs.x;
        const float right = std::max(left1 + mine.width, left2 + theirs.width);
        const float left = std::min(left1, left2);
        const float width = RXGraphics::hasInstance() ? RXGraphics::Instance()->width : 0.0f;
        // Two spans overlap when their widths add up to more than the stretch they cover together:
        // 0 to 100 and 80 to 130 give 150 > 130, a hit; 0 to 100 and 120 to 170 give 150 against
        // 170, a miss.
        if (mine.width + theirs.width > std::floor(right) - std::floor(left) && target->screenPos.x < width) {
            at.y = caster->mapPos.y;
            // A row placed on its target (row value 1) goes off where the target stands.
            if (effects && placedOnTarget(effects->animation, skill->effectNumber)) at.x = target->mapPos.x;
        }
    }
    // From here on the cast counts even if no effect can be started: cooldown, lastCast, sound and
    // pause all follow.
    skill->remainingCooldown = skill->cooldownSeconds;
    FX* effect = effects ? effects->addFX(FX::KIND_NORMAL, effects->animation, skill->effectNumber, FX::kOnePlay, &at,
                                          skill->effectFactor, 0, 1.0f)
                         : nullptr;
    if (effect) {
        effect->setCanHitCheck(1);
        effect->owner = caster;
        effect->side = caster->side;
        effect->skill = *skill;
        caster->getDamage(&effect->damageRecord, skill);
        if (!skill->needsTarget) effect->follow = 1;
    }
    lastCast.skillId = skill->getInt(SkillInfo::ID);
    lastCast.row = skill->effectNumber;
    lastCast.x = at.x;
    lastCast.y = at.y;
    lastCast.follows = skill->needsTarget == 0;
    lastCast.caster = caster;
    lastCast.effect = effect;
    ++castCount;
    RXSound::Instance()->playEffect(std::to_string(lastCast.skillId) + ".mp3");
    skillPause = kSkillPause;
}
