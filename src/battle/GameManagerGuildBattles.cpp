// GameManager: the guild boss (mode 9) and guild dungeon (mode 8) frames: the held army walks
// to its ground, the boss enters once all of it stands there, and the fight runs to the time
// limit, the hero's fall or (guild dungeon) the boss's fall. Every end is the lost state.
#include "battle/BattleModeHooks.h"
#include "battle/GameManager.h"
#include "graphics/RXGraphics.h"
#include "platform/Log.h"
#include "player/PlayerBattleInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

bool guildBattlesDead(const Player* a) { return a && a->motion == Player::DIE; }

void guildFrame(GameManager* s, const BattleModeHooks::GuildFight& f) {
    if (s->state != GameManager::kStatePlaying && s->state != GameManager::kStateBossEntrance) return;
    PlayerBattleInfo* p = UserDataManager::Instance()->getPlayerBattleInfo();
    if (SkillBattleInfo* skills = p ? p->getSkillBattleInfo() : nullptr) skills->proc();
    PlayerManager* m = s->playerManager.get();
    if (!m) return;
    // The end check reads the previous frame's actors.
    const bool over = f.bossHpFalls ? guildBattlesDead(f.army[0]) || guildBattlesDead(f.boss) : !f.army[0] || guildBattlesDead(f.army[0]);
    RXGraphics* g = RXGraphics::Instance();
    const float ground = GameManager::kWalkStartX * g->scale;
    s->walkTargetX = ground;
    int present = 0;
    for (Player* a : f.army)
        if (a) ++present;
    Player* hero = f.army[0];
    if (!s->waveArrived) {
        int arrived = 0;
        for (int k = 0; k < 8; ++k) {
            Player* a = f.army[static_cast<std::size_t>(k)];
            if (!a) continue;
            const float target = ground + m->getStagePosX(k);
            if (a->mapPos.x >= target) {
                // A corpse stays where it lies and does not count.
                if (guildBattlesDead(a)) continue;
                if (a->motion != Player::IDLE) a->setMotion(Player::IDLE);
                a->mapPos.x = target;
                ++arrived;
            } else {
                if (a->motion != Player::WALK) a->setMotion(Player::WALK);
                a->moveSpeed = static_cast<float>(a->getInt(Player::MOVE_SPEED)) / 10000.0f;
                if (hero && std::abs(hero->mapPos.x - a->mapPos.x) > GameManager::kCatchUpDistance * g->scale)
                    a->moveSpeed *= 2.0f;
            }
        }
        if (present > 0 && arrived == present) s->waveArrived = 1;
    }
    if (s->waveArrived) {
        // Knock-back does not move the army for good: each frame puts it back on its place.
        for (int k = 0; k < 8; ++k) {
            Player* a = f.army[static_cast<std::size_t>(k)];
            if (!a) continue;
            a->mapPos.x = ground + m->getStagePosX(k);
            a->moveSpeed = static_cast<float>(a->getInt(Player::MOVE_SPEED)) / 10000.0f;
        }
    }
    if (s->waveArrived && !f.boss) {
        Player* b = m->addEnemy(f.bossId, f.bossLevel, 1.0f, nullptr);
        if (!b) {
            // A boss the field cannot take ends the fight with the damage dealt so far, rather
            // than leaving it running against no one.
            platform::log("guild fight: boss " + std::to_string(f.bossId) + " cannot be added; the fight ends");
            s->setState(GameManager::kStateLost);
            return;
        }
        if (f.bossEntered) f.bossEntered(*b);
        m->slots[GameManager::kBossSlot] = b;
        const float camera = s->mapManager ? s->mapManager->cameraX : 0.0f;
        b->mapPos.x = camera + GameManager::kEntryScreens * g->width;
        if (hero) b->mapPos.y = hero->mapPos.y;
        b->side = 1;
        b->isBoss = 1;
        b->initHPGauge();
        if (f.tally.startPhases) f.tally.startPhases(b->get(Player::MAX_HP));
        s->setState(GameManager::kStateBossEntrance);
    }
    if (over) s->setState(GameManager::kStateLost);
    if (s->waveArrived) {
        if (f.spendTime && f.spendTime(g->frameTime)) s->setState(GameManager::kStateLost);
    }
}

}  // namespace

void GameManager::procGuildBossBattle() {
    BattleModeHooks::GuildFight t;
    const auto& fight = UserDataManager::Instance()->getBattleModeHooks().guildBossFight;
    if (!fight || !fight(t)) return;
    // The damage code works the record's phases and adds up its damage; its level follows them.
    bossTally = t.tally;
    if (t.tally.syncPhases) t.tally.syncPhases();
    guildFrame(this, t);
}

void GameManager::procGuildDungeonBattle() {
    BattleModeHooks::GuildFight open;
    const auto& fight = UserDataManager::Instance()->getBattleModeHooks().guildDungeonFight;
    if (!fight || !fight(open)) return;
    bossTally = open.tally;
    guildFrame(this, open);
}
