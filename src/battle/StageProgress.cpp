/*
 * Moves a player's saved progress on when a stage is won or lost. A win grants the clear rewards,
 * advances the stored stage, chapter and difficulty, saves, and at certain points uploads the
 * profile; the returned record tells the caller what was granted and what changed. A loss turns on
 * stage repeat, starts the stage anew in the scene and refills the HP of the own actors. The win
 * path has to read the stored position before advancing it, since later steps depend on the stage
 * just won.
 */
#include "battle/StageProgress.h"

#include <cstddef>
#include <utility>

#include "battle/GameManager.h"
#include "battle/Player.h"
#include "battle/PlayerManager.h"
#include "engine/RXTime.h"
#include "online/HivePlugin.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/StageInfo.h"
#include "player/UserDataManagerBase.h"

namespace {

constexpr int kLastStage = 9;
constexpr int kChapters = 10;
constexpr int kLastDifficulty = 130;
// The stage record's clear rewards (0 and 1 are the drops).
constexpr int kClearGoldReward = 2, kClearMagicBoxReward = 3;
// Every this many stages the profile goes up with the save.
constexpr int kUploadEvery = 4;
// The ledger's tag of a won stage's clear rewards.
constexpr const char* kClearTag = "STAGE";

int stat(const PlayerBattleInfo& p, PlayerBattleInfo::ESTAT i) { return static_cast<int>(p.get(i).getInt64()); }

}  // namespace

// Stages and chapters run from 0 to 9 and carry like digits: chapter 2 stage 9 becomes chapter 3
// stage 0, and chapter 9 stage 9 of difficulty 4 becomes chapter 0 stage 0 of difficulty 5.
StageAdvance advanceStage(PlayerBattleInfo& p) {
    StageAdvance result;
    const int d = stat(p, PlayerBattleInfo::DIFFICULTY);
    const int c = stat(p, PlayerBattleInfo::CHAPTER);
    const int s = stat(p, PlayerBattleInfo::STAGE);
    if (s < kLastStage) {
        p.set(PlayerBattleInfo::STAGE, s + 1);
        return result;
    }
    result.chapterChanged = true;
    if (c > kLastStage) return result;
    const int next = c + 1;
    p.set(PlayerBattleInfo::CHAPTER, next);
    p.set(PlayerBattleInfo::STAGE, 0);
    if (next < kChapters) {
        result.offerDue = true;
        return result;
    }
    p.set(PlayerBattleInfo::CHAPTER, 0);
    p.set(PlayerBattleInfo::STAGE, 0);
    p.set(PlayerBattleInfo::DIFFICULTY, d + 1);
    // Past difficulty 130 the roll-over is undone, so the player stays on the last stage and
    // capped is reported instead of a new chapter.
    if (d + 1 > kLastDifficulty) {
        p.set(PlayerBattleInfo::DIFFICULTY, kLastDifficulty);
        p.set(PlayerBattleInfo::CHAPTER, kChapters - 1);
        p.set(PlayerBattleInfo::STAGE, kLastStage);
        result.chapterChanged = false;
        result.capped = true;
    }
    return result;
}

StageClear clearStage(UserDataManagerBase& user, const StageInfo& stage) {
    StageClear result;
    const ItemInfo::Reason tagged(kClearTag);
    for (const auto& [id, slot] :
         {std::pair{ItemInfo::GOLD, kClearGoldReward}, std::pair{ItemInfo::MAGIC_BOX, kClearMagicBoxReward}}) {
        REWARD_INFO r;
        r.itemId = RXCryptoInteger(id);
        r.amount = stage.rewards[static_cast<std::size_t>(slot)].amount;
        user.addItem(&r);
        result.rewards.push_back(r);
    }
    PlayerBattleInfo* p = user.getPlayerBattleInfo();
    if (!p) return result;
    const int d = stat(*p, PlayerBattleInfo::DIFFICULTY);
    const int c = stat(*p, PlayerBattleInfo::CHAPTER);
    const int s = stat(*p, PlayerBattleInfo::STAGE);
    if (d == 0 && c == 0 && s == 0) HivePlugin::Instance()->sendEvent("Clear1-1");
    result.advance = advanceStage(*p);
    user.checkUpgrade();
    p->save(1);
    // s is still the stage just won: 3 and 7 upload by the count, 9 by the chapter change or the
    // cap.
    if (result.advance.chapterChanged || s % kUploadEvery == kUploadEvery - 1 || result.advance.capped)
        NetDataManager::Instance()->forcedUpdate(nullptr);
    return result;
}

void loseStage(UserDataManagerBase& user, GameManager& scene) {
    if (PlayerBattleInfo* p = user.getPlayerBattleInfo()) {
        // Tested before the flag is set, so a further loss while repeating keeps the start time of
        // the first one.
        if (p->get(PlayerBattleInfo::STAGE_REPEAT) == 0) p->stageRepeatStart = app::FT2ULL(app::FTGetNow());
        p->set(PlayerBattleInfo::STAGE_REPEAT, 1);
    }
    scene.initNewStage();
    // Fetched after initNewStage, so the refill reaches the actors the scene holds from then on;
    // without a manager the loop doesn't run.
    PlayerManager* m = scene.playerManager.get();
    for (int i = 0; m && i < m->ownCount; ++i)
        if (Player* a = m->getHero(i)) a->set(Player::HP, a->get(Player::MAX_HP));
    user.checkUpgrade();
}
