// GameManager: the dungeons' frames (battle modes 14 to 20 and 24): the shared wave skeleton
// of the dia mine, Thor vault, witch house, dragon, Yggdrasil and Fenrir, the mana stone with
// its allies and boss waves, and the trial against another player's hero.
#include <vector>

#include "battle/ArenaPlayerInfo.h"
#include "battle/GameManager.h"
#include "graphics/RXGraphics.h"
#include "modes/DungeonInfo.h"
#include "modes/InfinityTowerManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

// How a dungeon's wave enters and what its enemies become.
enum class WaveKind {
    Holders,          // dia mine, Thor: group 0, each the boss slot's holder; the enemies-enter banner
    BothGroupsBoss,   // witch house, dragon: both groups interleaved; the last wave's are bosses
    FirstGroupBoss,   // Yggdrasil: group 0; the last wave's are bosses
    Fenrir,           // Fenrir: group 0 is the boss; no advance, no victory
};

void runSkills() {
    PlayerBattleInfo* p = UserDataManager::Instance()->getPlayerBattleInfo();
    if (SkillBattleInfo* skills = p ? p->getSkillBattleInfo() : nullptr) skills->proc();
}

bool fieldCleared(const PlayerManager& m) { return m.enemyCount == 0 || m.isEnemayAllDead(); }

DungeonInfo::DUNGEON_DATA::Wave* currentRow(DungeonInfo::DUNGEON_DATA& d) {
    return d.waveIndex >= 0 && d.waveIndex < DungeonInfo::kWaves ? &d.waves[static_cast<std::size_t>(d.waveIndex)]
                                                                  : nullptr;
}

// While the army stands at its ground and the scene plays, the time runs; out of time is lost.
void countDown(GameManager* s, DungeonInfo::DUNGEON_DATA& d) {
    if (s->state != GameManager::kStatePlaying) return;
    d.timeLeft -= RXGraphics::Instance()->frameTime;
    if (d.timeLeft < 0.0f) {
        d.timeLeft = 0.0f;
        s->setState(GameManager::kStateLost);
    }
}

// A boss that stands at the hero's height with its gauge rebuilt.
void makeBoss(GameManager* s, Player* e) {
    s->playerManager->slots[GameManager::kBossSlot] = e;
    if (Player* hero = s->getHeroActor()) e->mapPos.y = hero->mapPos.y;
}

void spawnWave(GameManager* s, DungeonInfo::DUNGEON_DATA& d, DungeonInfo::DUNGEON_DATA::Wave& row, WaveKind kind) {
    std::vector<int> ids;
    for (int k = 0; k < DungeonInfo::kGroup; ++k) {
        ids.push_back(row.first[static_cast<std::size_t>(k)]);
        if (kind == WaveKind::BothGroupsBoss) ids.push_back(row.second[static_cast<std::size_t>(k)]);
    }
    const bool last = d.waveIndex == d.waveCount - 1;
    bool bossEntered = false;
    for (int id : ids) {
        if (id == 0) continue;
        Player* e = s->playerManager->addEnemy(id, d.enemyLevel, 1.0f, nullptr);
        if (!e) continue;
        s->placeEnteringEnemy(e, kind != WaveKind::Fenrir);
        switch (kind) {
            case WaveKind::Holders:
                // The last one keeps the slot.
                s->playerManager->slots[GameManager::kBossSlot] = e;
                break;
            case WaveKind::BothGroupsBoss:
            case WaveKind::FirstGroupBoss:
                if (!last) break;
                makeBoss(s, e);
                bossEntered = true;
                break;
            case WaveKind::Fenrir:
                makeBoss(s, e);
                e->isBoss = 1;
                if (DungeonInfo* open = s->dungeon) {
                    open->fenrirPhase.phaseHp = e->get(Player::MAX_HP);
                    open->fenrirPhase.phaseBaseHp = e->get(Player::MAX_HP);
                }
                e->initHPGauge();
                bossEntered = true;
                break;
        }
    }
    row.spawnNow = 0;
    if (kind == WaveKind::Holders)
        s->setState(GameManager::kStateEnemyEntrance);
    else if (bossEntered)
        s->setState(GameManager::kStateBossEntrance);
}

void waveFrame(GameManager* s, WaveKind kind) {
    if (s->state != GameManager::kStatePlaying && s->state != GameManager::kStateBossEntrance) return;
    runSkills();
    DungeonInfo::DUNGEON_DATA* d = s->dungeonData();
    if (!d || !s->playerManager) return;
    const float scale = RXGraphics::Instance()->scale;
    const bool advancing = kind == WaveKind::BothGroupsBoss || kind == WaveKind::FirstGroupBoss;
    s->walkTargetX = GameManager::kWalkStartX * scale +
                     (advancing ? GameManager::kWalkStepX * scale * static_cast<float>(d->waveIndex) : 0.0f);
    if (!s->waveArrived) {
        s->procArmyWalk();
        if (s->waveArrived)
            for (int k = 0; k < DungeonInfo::kWaves; ++k) d->waves[static_cast<std::size_t>(k)].spawnNow = k == d->waveIndex;
    }
    const bool cleared = fieldCleared(*s->playerManager);
    DungeonInfo::DUNGEON_DATA::Wave* row = currentRow(*d);
    if (cleared && row && row->spawnNow) {
        spawnWave(s, *d, *row, kind);
    } else if (kind != WaveKind::Fenrir && cleared && s->waveArrived) {
        // The next wave walks (or, at a fixed ground, waits) afresh.
        s->waveArrived = 0;
        s->arrivalWait = GameManager::kArrivalWait;
        if (++d->waveIndex >= d->waveCount) s->setState(GameManager::kStateWon);
    }
    if (s->waveArrived) countDown(s, *d);
}

}  // namespace

DungeonInfo::DUNGEON_DATA* GameManager::dungeonData() const {
    const int mode = stageInfo.battleMode;
    if (mode == InfinityTowerManager::kBattleMode) {
        InfinityTowerManager* tower = UserDataManager::Instance()->getInfinityTowerManager();
        return tower ? tower->battleData.get() : nullptr;
    }
    if ((mode >= 14 && mode <= 20) || mode == 24) return dungeon ? dungeon->battleData.get() : nullptr;
    return nullptr;
}

void GameManager::procDiaMineDungeon() { waveFrame(this, WaveKind::Holders); }
void GameManager::procThorDungeon() { waveFrame(this, WaveKind::Holders); }
void GameManager::procWitchHouseDungeon() { waveFrame(this, WaveKind::BothGroupsBoss); }
void GameManager::procYGGDrasilDungeon() { waveFrame(this, WaveKind::FirstGroupBoss); }

void GameManager::procFenriirDungeon() {
    // The damage code works the open dungeon's phases and adds up its damage.
    if (dungeon) {
        bossPhase = &dungeon->fenrirPhase;
        bossDamageTotal = &dungeon->fenrirDamage;
        dungeon->syncFenrirFight();
    }
    waveFrame(this, WaveKind::Fenrir);
}

void GameManager::procManaStoneDungeon() {
    if (state != kStatePlaying && state != kStateBossEntrance) return;
    runSkills();
    DungeonInfo::DUNGEON_DATA* d = dungeonData();
    if (!d || !dungeon || !playerManager) return;
    for (const auto& ally : dungeon->rivals)
        if (ally) ally->proc();
    RXGraphics* g = RXGraphics::Instance();
    walkTargetX = kWalkStartX * g->scale;
    if (!waveArrived) {
        PlayerManager* m = playerManager.get();
        auto place = [m](Player* a) {
            if (a == m->slots[PlayerManager::kManaStoneSlotA]) return 2;
            if (a == m->slots[PlayerManager::kManaStoneSlotB]) return 1;
            return 0;
        };
        if (!walkArmyToPlaces(place, true)) return;
        waveArrived = 1;
        for (auto& row : d->waves) row.spawnNow = 0;
    }
    DungeonInfo::DUNGEON_DATA::Wave* row = currentRow(*d);
    if (row && !row->spawnNow) {
        bool entered = false;
        for (int id : row->first) {
            if (id == 0) continue;
            Player* e = playerManager->addEnemy(id, d->enemyLevel, 1.0f, nullptr);
            if (!e) continue;
            placeEnteringEnemy(e, true);
            makeBoss(this, e);
            e->isBoss = 1;
            dungeon->fenrirPhase.phaseHp = e->get(Player::MAX_HP);
            dungeon->fenrirPhase.phaseBaseHp = e->get(Player::MAX_HP);
            e->initHPGauge();
            entered = true;
        }
        if (entered) setState(kStateBossEntrance);
        row->spawnNow = 1;
        arrivalWait = kManaStoneHold;
        return;
    }
    arrivalWait -= g->frameTime;
    // The dead are taken off by the actor manager: a boss that fell early holds the wave until
    // the hold is over and it is gone.
    if (arrivalWait < 0.0f && playerManager->enemyCount == 0) {
        if (++d->waveIndex < d->waveCount) {
            const int ms = dungeon->levelTable.getInt(0, 2 * d->waveIndex + 6);
            dungeon->timeLimitMs = ms;
            d->timeLeft = static_cast<float>(ms / 1000);
        } else {
            setState(kStateWon);
        }
    }
    countDown(this, *d);
}

void GameManager::procTrialDungeon() {
    if (state != kStatePlaying && state != kStateBossEntrance) return;
    runSkills();
    DungeonInfo::DUNGEON_DATA* d = dungeonData();
    if (!d || !dungeon || !playerManager) return;
    const std::shared_ptr<ArenaPlayerInfo> rival = dungeon->trialEnemy;
    if (rival) rival->proc();
    RXGraphics* g = RXGraphics::Instance();
    walkTargetX = kWalkStartX * g->scale;
    if (!waveArrived) {
        if (!walkArmyToPlaces([this](Player* a) { return placeOf(a); }, false)) return;
        waveArrived = 1;
        for (auto& row : d->waves) row.spawnNow = 0;
    }
    DungeonInfo::DUNGEON_DATA::Wave* row = currentRow(*d);
    if (row && !row->spawnNow) {
        row->spawnNow = 1;
        arrivalWait = kManaStoneHold;
        // Without a rival's record the trial fights no one: its wave counts as cleared.
        PlayerInfo* record = rival ? rival->getHeroInfo() : nullptr;
        if (!record) return;
        const platform::Vec2 at(0.0f, mapManager ? mapManager->centreY : 0.0f);
        Player* hero = playerManager->addHero(nullptr, record, &at, true, true);
        if (!hero) return;
        placeEnteringEnemy(hero, false);
        hero->displayName = rival->nickname;
        hero->wingShown = 0;
        hero->wingIndex = -1;
        playerManager->slots[kBossSlot] = hero;
        setState(kStateEnemyEntrance);
        return;
    }
    arrivalWait -= g->frameTime;
    if (arrivalWait < 0.0f && fieldCleared(*playerManager) && ++d->waveIndex >= d->waveCount) setState(kStateWon);
    countDown(this, *d);
}
