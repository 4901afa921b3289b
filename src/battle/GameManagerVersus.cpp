// GameManager: the arena and guild war frame (modes 22 and 23: two mirrored armies closing in
// to reach, then holding their spots until one hero falls or the time is up) and the infinity
// tower frame (mode 21: one wave with a boss, the army following the hero).
#include <algorithm>

#include "battle/BattleModeHooks.h"
#include "battle/GameManager.h"
#include "graphics/RXGraphics.h"
#include "player/PlayerBattleInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

void versusRunSkills() {
    PlayerBattleInfo* p = UserDataManager::Instance()->getPlayerBattleInfo();
    if (SkillBattleInfo* skills = p ? p->getSkillBattleInfo() : nullptr) skills->proc();
}

bool fallen(const Player* hero) { return !hero || hero->motion == Player::DIE; }

// The two formations start 880 px apart, beyond any reach of the sample actors; while the fight
// runs they close in at a walk, mirrored about the centre, until each hero standing on its spot
// has the other in its first attack's reach (or the two start points meet), and hold there.
constexpr float kVersusCloseInSpeed = 240.0f;  // px per second of battle time, each side

bool inReach(Player* from, Player* to) { return from->reaches(from->rectOf(from->attackArea1), to); }

constexpr int kPlaces = BattleModeHooks::kVersusPlaces;

void closeIn(const BattleModeHooks::VersusFight& a) {
    Player* own = a.playerAt(0);
    Player* foe = a.opponentAt(0);
    if (fallen(own) || fallen(foe) || (inReach(own, foe) && inReach(foe, own))) return;
    const RXGraphics* g = RXGraphics::Instance();
    const float gap = a.opponentOrigin.x - a.playerOrigin.x;
    const float step = std::min(kVersusCloseInSpeed * g->scale * g->frameTime * g->battleTimeScale, gap * 0.5f);
    if (step <= 0.0f) return;
    if (a.closeIn) a.closeIn(step);
}

}  // namespace

void GameManager::procArenaBattle() {
    BattleModeHooks::VersusFight a;
    const auto& versus = UserDataManager::Instance()->getBattleModeHooks().versusFight;
    const bool held = versus && versus(a) && a.playerAt && a.opponentAt;
    PlayerManager* m = playerManager.get();
    if (!held || !m) return;
    // Both armies hold their formation spots: a knock-back lasts one frame at most.
    if (a.playerAt(0))
        for (int k = 0; k < kPlaces; ++k)
            if (Player* p = a.playerAt(k)) p->setPos(a.playerOrigin.x + m->getStagePosX(k), m->getGenStagePosY(k));
    if (a.opponentAt(0))
        for (int k = 0; k < kPlaces; ++k)
            if (Player* p = a.opponentAt(k)) p->setPos(a.opponentOrigin.x - m->getStagePosX(k), m->getGenStagePosY(k));
    if (state == kStatePlaying) {
        // Reach is judged on the spots, so the spots of the next frame close in.
        closeIn(a);
        versusRunSkills();
        if (a.opponentCasts) a.opponentCasts();
        // The opponent falling first wins, even when both fall in one frame.
        if (fallen(a.opponentAt(0)))
            setState(kStateWon);
        else if (fallen(a.playerAt(0)))
            setState(kStateLost);
        if (a.spendTime && a.spendTime(RXGraphics::Instance()->frameTime)) setState(kStateLost);
        return;
    }
    // The banners: nobody moves or attacks.
    for (const auto* side : {&a.playerAt, &a.opponentAt})
        for (int k = 0; k < kPlaces; ++k)
            if (Player* p = (*side)(k); p && p->motion != Player::IDLE) p->setMotion(Player::IDLE);
}

void GameManager::procInfinityTower() {
    if (state != kStatePlaying && state != kStateBossEntrance) return;
    const BattleModeHooks& hooks = UserDataManager::Instance()->getBattleModeHooks();
    const BattleModeHooks::SpendTime towerTime = hooks.towerTime ? hooks.towerTime() : nullptr;
    BattleModeHooks::VersusFight a;
    const bool held = hooks.versusFight && hooks.versusFight(a) && a.playerAt;
    DungeonBattleData* d = dungeonData();
    PlayerManager* m = playerManager.get();
    if (!towerTime || !held || !d || !m) return;
    RXGraphics* g = RXGraphics::Instance();
    if (towerTime(g->frameTime)) setState(kStateLost);
    versusRunSkills();
    Player* hero = getHeroActor();
    // The army follows the hero in formation; the hero moves by itself.
    if (hero)
        for (int k = 1; k < kPlaces; ++k)
            if (Player* p = a.playerAt(k))
                p->setPos(hero->mapPos.x + m->getStagePosX(k), m->getGenStagePosY(k));
    if (m->enemyCount == 0 || m->isEnemayAllDead()) {
        DungeonBattleData::Wave& row = d->waves[0];
        if (row.spawnNow) {
            for (int id : row.first) {
                if (id == 0) continue;
                Player* e = m->addEnemy(id, d->enemyLevel, 1.0f, nullptr);
                if (!e) continue;
                placeEnteringEnemy(e, false);
                if (id != d->bossId) continue;
                m->slots[kBossSlot] = e;
                if (hero) e->mapPos.y = hero->mapPos.y;
                e->initHPGauge();
                e->isBoss = 1;
            }
            row.spawnNow = 0;
            // Without its boss the wave enters without the banner.
            if (m->slots[kBossSlot]) setState(kStateEnemyEntrance);
        } else if (state == kStatePlaying && ++d->waveIndex >= d->waveCount) {
            setState(kStateWon);
        }
    }
    if (state != kStatePlaying) return;
    if (hero && hero->motion == Player::DIE) {
        setState(kStateLost);
        return;
    }
    d->timeLeft -= g->frameTime;
    if (d->timeLeft < 0.0f) {
        d->timeLeft = 0.0f;
        setState(kStateLost);
    }
}
