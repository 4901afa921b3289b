// GameManager: the normal stage (battle mode 0): the army's walk to each wave's ground, the
// waves' spawns with the group cursor, the boss wave and its timer, the stay loop after a lost
// stage and the boss button that ends it with the stay reward.
#include <algorithm>
#include <string>

#include "battle/GameManager.h"
#include "engine/RXRandomUtility.h"
#include "engine/RXSound.h"
#include "engine/RXTime.h"
#include "graphics/RXGraphics.h"
#include "player/PlayerBattleInfo.h"
#include "player/RXShell.h"
#include "player/RewardPayout.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

constexpr const char* kStayRewardTable = "challengereward";
// All three columns are read from row 0. The cap is in thousandths of a second, and the amount is
// in tenths per minute.
constexpr int kStayCapColumn = 0, kStayItemColumn = 1, kStayAmountColumn = 2;
constexpr int kStayTitleText = 1601;
// Stage record slots and the normal stage's mode.
constexpr int kSlotEnemyLevel = 8;
// The slot holds thousandths of a second; spawnWave turns it into seconds for bossTimer.
constexpr int kSlotBossTime = 9;
constexpr unsigned char kNormalMode = 0;

PlayerBattleInfo* profile() { return UserDataManager::Instance()->getPlayerBattleInfo(); }

// Without a profile there is no stay.
bool staying() {
    PlayerBattleInfo* p = profile();
    return p && p->get(PlayerBattleInfo::STAGE_REPEAT) == 1;
}

// Every wave row's active flag (and, with cursors, its group cursor).
void clearWaves(StageInfo& stage, bool cursors) {
    for (auto& wave : stage.waves) {
        wave.present = 0;
        if (cursors) wave.cursor = 0;
    }
}

}  // namespace

// --- The army's walk

int GameManager::placeOf(Player* a) const {
    // The two fixed places are tested before the deck is asked. A result of -1 means no place, and
    // procArmyWalk lets such a member hold the wave while it lives.
    if (a->getInt(Player::DATA_ID) == kGodWeaponUnitId) return kGodWeaponPlace;
    if (a->kind() == PlayerInfo::KIND_PET) return kPetPlace;
    return playerManager ? playerManager->getPosIdx(a) : -1;
}

// Moves each member one frame toward its place and returns true when the living ones all stand
// there. With placelessHold, a living member without a place raises living but never arrived, so
// the result stays false until it dies.
bool GameManager::walkArmyToPlaces(const std::function<int(Player*)>& place, bool placelessHold) {
    PlayerManager* m = playerManager.get();
    if (!m) return false;
    RXGraphics* g = RXGraphics::Instance();
    Player* hero = getHeroActor();
    int living = 0, arrived = 0;
    for (int i = 0; i < m->ownCount; ++i) {
        Player* a = m->getHero(i);
        if (!a) continue;
        const int k = place(a);
        // A member without a place holds the wave while it lives (where it holds at all).
        if (a->motion != Player::DIE && (k >= 0 || placelessHold)) ++living;
        if (k < 0) continue;
        const float target = walkTargetX + m->getStagePosX(k);
        if (a->mapPos.x >= target) {
            if (a->motion != Player::IDLE) a->setMotion(Player::IDLE);
            // A corpse cannot change motion and stays where it lies.
            if (a->motion == Player::IDLE) a->mapPos.x = target;
        } else {
            if (a->motion != Player::WALK) a->setMotion(Player::WALK);
            // Worked out afresh each frame, so the doubling does not pile up: a value of 15000
            // gives 1.5, and 3.0 while the member is too far from the hero.
            a->moveSpeed = static_cast<float>(a->getInt(Player::MOVE_SPEED)) / 10000.0f;
            if (hero && std::abs(hero->mapPos.x - a->mapPos.x) > kCatchUpDistance * g->scale) a->moveSpeed *= 2.0f;
        }
        // The motion is read again because setMotion can be refused; a corpse beyond its target is
        // therefore not counted.
        if (a->mapPos.x >= target && a->motion == Player::IDLE) ++arrived;
    }
    // Without the first test a wholly dead army would pass as arrived, 0 against 0.
    return living > 0 && arrived >= living;
}

void GameManager::procArmyWalk() {
    if (!playerManager) return;
    if (walkArmyToPlaces([this](Player* a) { return placeOf(a); }, true)) {
        // The wait runs down only while everyone stands in place; one member out of place starts
        // it again in full.
        arrivalWait -= RXGraphics::Instance()->frameTime;
        if (arrivalWait < 0.0f) {
            waveArrived = 1;
            for (int k = 0; k < StageInfo::kWaves; ++k)
                stageInfo.waves[static_cast<std::size_t>(k)].present = k == waveIndex ? 1 : 0;
        }
    } else {
        // The cursors are kept, because after a stay restart row 0 already stands at 1 and must
        // still do so on arrival.
        clearWaves(stageInfo, false);
        arrivalWait = kArrivalWait;
    }
}

// --- The stage frame

void GameManager::procNormalStage() {
    if (state != kStatePlaying && state != kStateBossEntrance) return;
    PlayerBattleInfo* p = profile();
    if (SkillBattleInfo* skills = p ? p->getSkillBattleInfo() : nullptr) skills->proc();
    RXGraphics* g = RXGraphics::Instance();
    // Each wave's ground lies one step further: wave 2 is at the start plus two steps.
    walkTargetX = kWalkStartX * g->scale + kWalkStepX * g->scale * static_cast<float>(waveIndex);
    if (!waveArrived) procArmyWalk();
    PlayerManager* m = playerManager.get();
    if (!m) return;
    const bool cleared = m->enemyCount == 0 || m->isEnemayAllDead();
    if (!cleared) {
        // The time limit runs only in the boss wave and only while an enemy lives, so a boss that
        // is dead by this frame cannot be lost to the clock.
        if (waveIndex == kBossWave) {
            bossTimer -= g->frameTime;
            if (bossTimer < 0.0f) {
                bossTimer = 0.0f;
                setState(kStateLost);
            }
        }
        return;
    }
    const int row = std::clamp(waveIndex, 0, StageInfo::kWaves - 1);
    // An open row spawns one group per cleared field: group A, then group B once A is dead. After
    // that the row is closed and the code below moves to the next wave.
    if (waveIndex < StageInfo::kWaves && stageInfo.waves[static_cast<std::size_t>(row)].present) {
        spawnWave();
        return;
    }
    // The field is also empty while the army is still walking, and that must not count as a
    // cleared wave.
    if (!waveArrived) return;
    waveArrived = 0;
    const int before = waveIndex++;
    if (before >= kBossWave) {
        bossTimer = 0.0f;
        setState(kStateWon);
    }
}

void GameManager::spawnWave() {
    PlayerManager* m = playerManager.get();
    StageInfo::Wave& wave = stageInfo.waves[static_cast<std::size_t>(waveIndex)];
    const int group = std::clamp(wave.cursor, 0, 1);
    const auto ids = group == 0 ? wave.groupA : wave.groupB;
    for (int k = 0; k < StageInfo::kGroupSize; ++k) {
        const int id = ids[static_cast<std::size_t>(k)];
        // An id of 0 is an empty place. A group of zeros adds no one but still moves the cursor,
        // so it costs just one frame.
        if (id == 0) continue;
        Player* enemy = m->addEnemy(id, stageInfo.getInt(kSlotEnemyLevel), stageInfo.scale, nullptr);
        if (!enemy) continue;
        placeEnteringEnemy(enemy, true);
        if (waveIndex != kBossWave) continue;
        if (staying()) {
            // The stay loop: the boss wave restarts the stage instead of a boss.
            initNewStage();
            for (int i = 0; playerManager && i < playerManager->ownCount; ++i)
                if (Player* a = playerManager->getHero(i)) a->set(Player::HP, a->get(Player::MAX_HP));
            // The restart has released the enemy added above, so the loop must not go on with it.
            break;
        }
        m->slots[kBossSlot] = enemy;
        enemy->isBoss = 1;
        if (Player* hero = getHeroActor()) enemy->mapPos.y = hero->mapPos.y;
        setState(kStateBossEntrance);
        // A slot value of 30000 gives 30 seconds.
        bossTimer = static_cast<float>(stageInfo.getInt(kSlotBossTime)) / 1000.0f;
    }
    // The cursor of the wave as it now stands: row 0 after a restart, so the first wave of a
    // stay loop spawns only its second group.
    StageInfo::Wave& now = stageInfo.waves[static_cast<std::size_t>(std::clamp(waveIndex, 0, kWaves - 1))];
    // In a usual wave the cursor goes from 0 to 1 after group A and to 2 after group B, which
    // closes the row.
    now.cursor += 1;
    if (now.cursor >= 2) now.present = 0;
}

void GameManager::placeEnteringEnemy(Player* enemy, bool shout) {
    RXGraphics* g = RXGraphics::Instance();
    auto& engine = RXRandomUtility::m_randomEngine;
    const float camera = mapManager ? mapManager->cameraX : 0.0f;
    const int r = RXRandomUtility::getRandomIntValue(0, 9, engine);
    // The random part spreads the entrances: r of 5 adds 50 scaled units beyond the entry line.
    enemy->mapPos.x = camera + kEntryScreens * g->width + 10.0f * g->scale * static_cast<float>(r);
    if (shout && RXRandomUtility::getRandomIntValue(0, 99, engine) < kShoutChance) {
        RXSound::Instance()->playEffect(std::to_string(kFirstShout + shoutCounter) + ".mp3");
        // The counter wraps, so the shouts play in turn from kFirstShout on.
        shoutCounter = (shoutCounter + 1) % kShouts;
    }
}

// --- The boss button

bool GameManager::canTryBoss() const {
    return stageInfo.battleMode == kNormalMode && state == kStatePlaying && waveIndex <= kBossWave && staying();
}

// Counts whole minutes up to the cap. With a cap of 3600000, an amount of 25 and 4000 seconds
// passed, 3600 seconds count, which is 60 minutes and gives 150. A start later than now gives 0
// instead of wrapping round.
int GameManager::stayRewardAmount() const {
    PlayerBattleInfo* p = profile();
    if (!p) return 0;
    // Read when asked, as the boss button is pressed; not one of the registry's tables.
    RXExcel table;
    table.load(kStayRewardTable, 0);
    const unsigned long long now = app::FT2ULL(app::FTGetNow());
    const long long elapsed =
        now > p->stageRepeatStart ? static_cast<long long>((now - p->stageRepeatStart) / app::FT_SECOND) : 0;
    const long long cap = table.getInt(0, kStayCapColumn) / 1000;
    const long long minutes = std::min(cap, elapsed) / 60;
    return static_cast<int>(minutes * table.getInt(0, kStayAmountColumn) / 10);
}

void GameManager::normalStageTryBoss() {
    if (!canTryBoss()) return;
    // Not null here, since canTryBoss is true only with a profile in a stay.
    PlayerBattleInfo* p = profile();
    // The reward counts the stay up to the press.
    const int amount = stayRewardAmount();
    // STAGE_REPEAT is still 1 at this point, so the start of the stay is left as it was.
    initNewGame();
    if (fxManager) fxManager->removeAll();
    if (bulletManager) bulletManager->removeAll();
    if (playerManager) playerManager->releasePlayer();
    if (gameMessageManager) gameMessageManager->removeAll();
    RXGraphics* g = RXGraphics::Instance();
    // kWalkStartX is left out, so the army lands short of the boss wave's ground and walks the
    // rest once procNormalStage sets the full target.
    const float jumpX = kWalkStepX * g->scale * static_cast<float>(kBossWave);
    walkTargetX = jumpX;
    if (playerManager) {
        playerManager->addMyTeamForNormalBattle(true);
        playerManager->calDrawOrder();
    }
    // Must be cleared before the boss wave spawns, or spawnWave would restart the stage instead of
    // bringing the boss.
    p->set(PlayerBattleInfo::STAGE_REPEAT, 0);
    waveArrived = 0;
    waveIndex = kBossWave;
    // The cursors go back too, so that the boss row begins with group A.
    clearWaves(stageInfo, true);
    arrivalWait = kArrivalWait;
    for (int i = 0; playerManager && i < playerManager->ownCount; ++i) {
        Player* a = playerManager->getHero(i);
        if (!a) continue;
        a->set(Player::HP, a->get(Player::MAX_HP));
        a->mapPos.x = jumpX;
    }
    // A stay of less than a minute pays nothing and shows no reward.
    if (amount > 0) {
        RXExcel table;
        table.load(kStayRewardTable, 0);
        RXShell& shell = RXShell::get();
        // Emptied first so that the list shows the stay reward alone.
        shell.resetStageRewards();
        REWARD_INFO stay;
        stay.itemId = RXCryptoInteger(table.getInt(0, kStayItemColumn));
        stay.amount = RXCryptoInteger(amount);
        RX::grantBattleReward(stay);
        shell.addStageReward(stay.itemId, stay.amount);
        shell.showStageRewards(getCurrentChapter()->stageTitle + " " +
                               RXGraphics::Instance()->getStrData(kStayTitleText));
    }
}
