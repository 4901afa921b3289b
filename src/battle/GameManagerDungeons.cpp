// GameManager: the dungeons' frames (battle modes 14 to 20 and 24): the shared wave skeleton
// of the dia mine, Thor vault, witch house, dragon, Yggdrasil and Fenrir, the mana stone with
// its allies and boss waves, and the trial against another player's hero.
#include <vector>

#include "battle/BattleModeHooks.h"
#include "battle/GameManager.h"
#include "graphics/RXGraphics.h"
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

constexpr int kTowerMode = 21;

const BattleModeHooks& hooks() { return UserDataManager::Instance()->getBattleModeHooks(); }

// The open dungeon's record as the frames see it; false without one.
bool openDungeon(const GameManager* s, BattleModeHooks::DungeonFight& fight) {
    const auto& open = hooks().dungeonFight;
    return s->dungeon && open && open(fight);
}

bool fieldCleared(const PlayerManager& m) { return m.enemyCount == 0 || m.isEnemayAllDead(); }

DungeonBattleData::Wave* currentRow(DungeonBattleData& d) {
    return d.waveIndex >= 0 && d.waveIndex < DungeonBattleData::kWaves ? &d.waves[static_cast<std::size_t>(d.waveIndex)]
                                                                  : nullptr;
}

// While the army stands at its ground and the scene plays, the time runs; out of time is lost.
void countDown(GameManager* s, DungeonBattleData& d) {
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

void spawnWave(GameManager* s, DungeonBattleData& d, DungeonBattleData::Wave& row, WaveKind kind) {
    std::vector<int> ids;
    for (int k = 0; k < DungeonBattleData::kGroup; ++k) {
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
                if (BattleModeHooks::DungeonFight open; openDungeon(s, open) && open.tally.startPhases)
                    open.tally.startPhases(e->get(Player::MAX_HP));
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
    DungeonBattleData* d = s->dungeonData();
    if (!d || !s->playerManager) return;
    const float scale = RXGraphics::Instance()->scale;
    const bool advancing = kind == WaveKind::BothGroupsBoss || kind == WaveKind::FirstGroupBoss;
    s->walkTargetX = GameManager::kWalkStartX * scale +
                     (advancing ? GameManager::kWalkStepX * scale * static_cast<float>(d->waveIndex) : 0.0f);
    if (!s->waveArrived) {
        s->procArmyWalk();
        if (s->waveArrived)
            for (int k = 0; k < DungeonBattleData::kWaves; ++k) d->waves[static_cast<std::size_t>(k)].spawnNow = k == d->waveIndex;
    }
    const bool cleared = fieldCleared(*s->playerManager);
    DungeonBattleData::Wave* row = currentRow(*d);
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

DungeonBattleData* GameManager::dungeonData() const {
    const int mode = stageInfo.battleMode;
    if (mode == kTowerMode) {
        const auto& tower = hooks().towerSetup;
        return tower ? tower() : nullptr;
    }
    if ((mode >= 14 && mode <= 20) || mode == 24) {
        BattleModeHooks::DungeonFight open;
        return openDungeon(this, open) ? open.setup : nullptr;
    }
    return nullptr;
}

void GameManager::procDiaMineDungeon() { waveFrame(this, WaveKind::Holders); }
void GameManager::procThorDungeon() { waveFrame(this, WaveKind::Holders); }
void GameManager::procWitchHouseDungeon() { waveFrame(this, WaveKind::BothGroupsBoss); }
void GameManager::procYGGDrasilDungeon() { waveFrame(this, WaveKind::FirstGroupBoss); }

void GameManager::procFenriirDungeon() {
    // The damage code works the open dungeon's phases and adds up its damage.
    if (BattleModeHooks::DungeonFight open; openDungeon(this, open)) {
        bossTally = open.tally;
        if (open.tally.syncPhases) open.tally.syncPhases();
    }
    waveFrame(this, WaveKind::Fenrir);
}

void GameManager::procManaStoneDungeon() {
    if (state != kStatePlaying && state != kStateBossEntrance) return;
    runSkills();
    DungeonBattleData* d = dungeonData();
    BattleModeHooks::DungeonFight open;
    if (!d || !openDungeon(this, open) || !playerManager) return;
    if (open.alliesCast) open.alliesCast();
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
    DungeonBattleData::Wave* row = currentRow(*d);
    if (row && !row->spawnNow) {
        bool entered = false;
        for (int id : row->first) {
            if (id == 0) continue;
            Player* e = playerManager->addEnemy(id, d->enemyLevel, 1.0f, nullptr);
            if (!e) continue;
            placeEnteringEnemy(e, true);
            makeBoss(this, e);
            e->isBoss = 1;
            if (open.tally.startPhases) open.tally.startPhases(e->get(Player::MAX_HP));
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
            const int ms = open.startWaveTime ? open.startWaveTime(d->waveIndex) : 0;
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
    DungeonBattleData* d = dungeonData();
    BattleModeHooks::DungeonFight open;
    if (!d || !openDungeon(this, open) || !playerManager) return;
    if (open.rivalCasts) open.rivalCasts();
    RXGraphics* g = RXGraphics::Instance();
    walkTargetX = kWalkStartX * g->scale;
    if (!waveArrived) {
        if (!walkArmyToPlaces([this](Player* a) { return placeOf(a); }, false)) return;
        waveArrived = 1;
        for (auto& row : d->waves) row.spawnNow = 0;
    }
    DungeonBattleData::Wave* row = currentRow(*d);
    if (row && !row->spawnNow) {
        row->spawnNow = 1;
        arrivalWait = kManaStoneHold;
        // Without a rival's record the trial fights no one: its wave counts as cleared.
        PlayerInfo* record = open.rivalHero;
        if (!record) return;
        const platform::Vec2 at(0.0f, mapManager ? mapManager->centreY : 0.0f);
        Player* hero = playerManager->addHero(nullptr, record, &at, true, true);
        if (!hero) return;
        placeEnteringEnemy(hero, false);
        hero->displayName = open.rivalName ? open.rivalName() : std::string();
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
