// The modes' player actions.
#include "modes/ModeActions.h"

#include <string>

#include "engine/RXTime.h"
#include "growth/GemManager.h"
#include "guild/GuildInfo.h"
#include "modes/DungeonInfo.h"
#include "modes/InfinityTowerManager.h"
#include "online/HivePlugin.h"
#include "online/ActionSteps.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/ProgressAction.h"
#include "player/RXShell.h"
#include "player/RewardPayout.h"
#include "player/UserDataManager.h"

namespace {

using Refusal = ActionResult::Refusal;
using namespace actionsteps;

UserDataManager* user() { return UserDataManager::Instance(); }
GemManager* gems() { return user()->getPlayerBattleInfo()->getGemManager(); }

std::string tagOf(int kind) { return "DR" + std::to_string(kind); }

// What a start and a sweep report, by kind: the daily quest (0 none), the events' action (the
// dragon dungeon none), the guild mission (0 none).
struct Progress {
    int dailyQuest;
    bool counted;
    ProgressAction action;
    int guildMission;
};
const Progress kProgress[DungeonInfo::TYPES] = {{0, true, ProgressAction::FenrirDungeon, 11},
                                                {5, true, ProgressAction::DiaMineDungeon, 8},
                                                {6, true, ProgressAction::WitchHouseDungeon, 9},
                                                {0, true, ProgressAction::ManaStoneDungeon, 13},
                                                {0, true, ProgressAction::YggdrasilDungeon, 0},
                                                {0, true, ProgressAction::TrialDungeon, 0},
                                                {0, true, ProgressAction::ThorVaultDungeon, 0},
                                                {0, false, ProgressAction::FenrirDungeon, 0}};

const char* const kAdEvents[DungeonInfo::TYPES] = {nullptr,       "AD_DIAMine",      "AD_WitchHouse",  "AD_Maginstone",
                                                   "AD_LifeTree", "AD_TrialDungeon", "AT_ThorStorage", nullptr};

// The dungeon's rewards at that level into the reward box, granted as they go in.
void grantDungeonRewards(DungeonInfo& dungeon, int level, const std::function<int()>& thorRoll) {
    RXShell& shell = RXShell::get();
    shell.resetRewards();
    const int kind = dungeon.type();
    if (kind == DungeonInfo::THOR) {
        for (int id : makeThorGemRewards(dungeon, level, thorRoll)) RX::payReward(id, 1, tagOf(DungeonInfo::THOR));
    } else {
        for (auto& r : dungeon.rewards) RX::payReward(r->itemId, r->amount, tagOf(kind));
    }
}

// The dungeons' document, the items and, for the Thor vault, the gems it made.
void saveDungeonDocuments(DungeonManager& dungeons, int kind) {
    dungeons.save();
    saveItems();
    if (kind == DungeonInfo::THOR) gems()->save();
}

}  // namespace

// --- The dungeons

std::vector<int> makeThorGemRewards(DungeonInfo& dungeon, int level, const std::function<int()>& roll) {
    std::vector<int> ids;
    for (int grade : dungeon.rollThorGems(level, roll))
        if (GemInfo* gem = gems()->makeGem(grade)) ids.push_back(GemManager::rewardId(*gem));
    return ids;
}

void reportDungeonProgress(int kind) {
    if (kind < 0 || kind >= DungeonInfo::TYPES) return;
    const Progress& p = kProgress[kind];
    const ProgressHooks& progress = user()->getProgressHooks();
    if (p.counted) progress.report(p.action, 1);
    if (p.dailyQuest) progress.dailyQuest(p.dailyQuest, 1);
    if (p.guildMission) user()->getGuildInfo()->guildMissionValueIncrease(p.guildMission, 1);
}

ActionResult restartFenrirTickets(DungeonManager& dungeons) {
    DungeonInfo* fenrir = dungeons.getDungeon(DungeonInfo::FENRIR);
    if (!fenrir || !fenrir->open || fenrir->getTicketCount() < fenrir->maxTickets)
        return ActionResult::refused(Refusal::NotAllowed);
    fenrir->ticketTime = app::FTGetNow();
    dungeons.save();
    upload();
    return applied();
}

void uploadBeforeWorldBossBoard() {
    upload();
    NetDataManager::Instance()->setPingCountdown(0.0f);
}

ActionResult startDungeonFight(DungeonInfo& dungeon, int level) {
    if (!dungeon.canBattle()) return ActionResult::refused(Refusal::NotEnough);
    const int kind = dungeon.type();
    dungeon.calBaseStat(level);
    dungeon.fenrirLevelUpEffect = 0;
    dungeon.setBattle();
    reportDungeonProgress(kind);
    if (kind == DungeonInfo::FENRIR || kind == DungeonInfo::MANA_STONE) user()->getPlayerBattleInfo()->saveDeck();
    for (auto& r : dungeon.rewards)
        if (kind != DungeonInfo::THOR) r->extra = 0;
    return applied();
}

ActionResult sweepDungeon(DungeonManager& dungeons, DungeonInfo& dungeon, const std::function<int()>& thorRoll) {
    if (!dungeon.canBattle()) return ActionResult::refused(Refusal::NotEnough);
    const int kind = dungeon.type();
    const int current = dungeon.getDungeonLevel();
    const int rewardLevel = current < dungeon.getMaxDungeonLevel() ? current - 1 : current;
    if (rewardLevel < 1) return ActionResult::refused(Refusal::NotAllowed);
    dungeon.calBaseStat(rewardLevel);
    reportDungeonProgress(kind);
    dungeon.doTicketDeduction();
    // The Thor rolls follow the paid level's row.
    grantDungeonRewards(dungeon, rewardLevel, thorRoll);
    saveDungeonDocuments(dungeons, kind);
    dungeon.calBaseStat(current);
    sweepBadges();
    upload();
    return applied();
}

ActionResult addDungeonAdTicket(DungeonManager& dungeons, DungeonInfo& dungeon) {
    if (dungeon.adTicketsLeft == 0) return ActionResult::refused(Refusal::NotEnough);
    const int kind = dungeon.type();
    if (kAdEvents[kind]) HivePlugin::Instance()->sendEvent(kAdEvents[kind]);
    dungeon.adTicketsLeft = static_cast<unsigned char>(dungeon.adTicketsLeft - 1);
    dungeon.lastAdTicketTime = app::FTGetNow();
    dungeon.setTicketCount(dungeon.getTicketCount() + 1);
    dungeons.save();
    saveItems();
    upload();
    return applied();
}

ActionResult keepDungeonRewardsOwed(DungeonManager& dungeons, DungeonInfo& dungeon, int level,
                                    const std::function<int()>& thorRoll,
                                    std::vector<std::unique_ptr<REWARD_INFO>>& kept) {
    const int kind = dungeon.type();
    kept.clear();
    dungeon.rewardPending = 1;
    if (kind == DungeonInfo::THOR) {
        for (int id : makeThorGemRewards(dungeon, level, thorRoll)) {
            auto r = std::make_unique<REWARD_INFO>();
            r->itemId = id;
            r->amount = 1;
            kept.push_back(std::move(r));
        }
    } else {
        for (auto& entry : dungeon.rewards) {
            auto r = std::make_unique<REWARD_INFO>();
            r->itemId = entry->itemId;
            r->amount = entry->amount;
            kept.push_back(std::move(r));
        }
    }
    UserDataManager* state = user();
    for (auto& r : kept) {
        state->getItemInfo()->addLog(r->itemId, r->amount, tagOf(kind));
        RX::grantBattleReward(*r, state);
    }
    saveDungeonDocuments(dungeons, kind);
    upload();
    return applied();
}

ActionResult finishOwedDungeonRewards(DungeonInfo& dungeon) {
    if (!dungeon.rewardPending) return ActionResult::refused(Refusal::NoTarget);
    dungeon.rewardPending = 0;
    sweepBadges();
    return applied();
}

ActionResult claimFenrirDamageReward(DungeonManager& dungeons, DungeonManager::FENRIR_REWARD_INFO& milestone) {
    if (milestone.taken) return ActionResult::refused(Refusal::NotAllowed);
    RXShell& shell = RXShell::get();
    shell.resetRewards();
    for (const REWARD_INFO& r : milestone.rewards)
        if (r.itemId > 0 && r.amount > 0) RX::payReward(r.itemId, r.amount, "DFDR");
    milestone.taken = 1;
    dungeons.save();
    saveItems();
    return applied();
}

// --- The arena and the tower

void refreshArenaBadges() { sweepBadges(); }

void refreshTowerSeason(InfinityTowerManager& tower) { tower.checkUpgrade(); }

ActionResult toggleTowerUnit(InfinityTowerManager& tower, std::uint16_t unitId) {
    auto& slots = tower.towerUnits;
    if (slots[0] == unitId) {
        slots[0] = 0;
    } else if (slots[1] == unitId) {
        slots[1] = 0;
    } else if (slots[0] == 0) {
        slots[0] = unitId;
    } else if (slots[1] == 0) {
        slots[1] = unitId;
    } else {
        return ActionResult::refused(Refusal::NotAllowed);
    }
    tower.save();
    upload();
    return applied();
}
