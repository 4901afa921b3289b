// LobbyDungeon: starting a fight, sweeping, the ad ticket and the payouts.
#include <algorithm>
#include <string>

#include "engine/RXRandomUtility.h"
#include "engine/RXStringTable.h"
#include "events/EventManager.h"
#include "events/QuestManager.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "growth/GemManager.h"
#include "guild/GuildInfo.h"
#include "lobby/LobbyMain.h"
#include "modes/LobbyDungeon.h"
#include "online/HivePlugin.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

using namespace app;

namespace {

std::string tagOf(int kind) { return "DR" + std::to_string(kind); }

GemManager* gems() { return UserDataManager::Instance()->getPlayerBattleInfo()->getGemManager(); }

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

void openRewardPopup() {
    LobbyManager* lm = LobbyManager::Instance();
    const std::string title = RXStringTable::text(LobbyDungeon::kRewardTitleRow);
    lm->setBuyRewardCanvas(&lm->buyRewards.canvas, lm->rewardList(lm->buyRewards), title);
}

}  // namespace

void LobbyDungeon::reportProgress(int kind) {
    if (kind < 0 || kind >= DungeonInfo::TYPES) return;
    UserDataManager* state = UserDataManager::Instance();
    const Progress& p = kProgress[kind];
    if (p.counted) state->getEventManager()->report(p.action, 1);
    if (p.dailyQuest) state->getQuestManager()->dailyQuestIncrease(p.dailyQuest, 1);
    if (p.guildMission) state->getGuildInfo()->guildMissionValueIncrease(p.guildMission, 1);
}

std::vector<int> LobbyDungeon::makeThorGems(int level) {
    if (!thorRoll)
        thorRoll = [] { return RXRandomUtility::getRandomIntValue(0, 9999, RXRandomUtility::m_randomEngine); };
    std::vector<int> ids;
    for (int grade : currentDungeon->rollThorGems(level, thorRoll))
        if (GemInfo* gem = gems()->makeGem(grade)) ids.push_back(GemManager::rewardId(*gem));
    return ids;
}

void LobbyDungeon::doButtonStartDungeon() {
    DungeonInfo* d = currentDungeon;
    if (!d || !d->canBattle()) return;
    LobbyManager* lm = LobbyManager::Instance();
    if (lm->isMidnightBattleImpossible()) {
        lm->doShowMidnightBattleImpossiblePopup();
        return;
    }
    const int kind = d->type();
    if (kind == DungeonInfo::THOR && static_cast<int>(gems()->gems.size()) > kThorGemLimit) {
        PopupManager::Instance()->setPopup(0, 0, RXStringTable::text(kThorGemLimitRow), 0.0f);
        return;
    }
    damageMeterShown = lobbyMain && lobbyMain->damageMeterShown ? 1 : 0;
    if (lobbyMain && !lobbyMain->damageMeterShown) lobbyMain->doShowDamageMeter();
    d->calBaseStat(selectedLevel);
    d->fenrirLevelUpEffect = 0;
    if (kind == DungeonInfo::FENRIR && lobbyMain) lobbyMain->bottomListReady = false;
    d->setBattle();
    reportProgress(kind);
    if (kind == DungeonInfo::FENRIR || kind == DungeonInfo::MANA_STONE)
        UserDataManager::Instance()->getPlayerBattleInfo()->saveDeck();
    for (auto& r : d->rewards)
        if (kind != DungeonInfo::THOR) r->extra = 0;
}

void LobbyDungeon::doButtonSweepDungeon() {
    DungeonInfo* d = currentDungeon;
    if (!d || !d->canBattle()) return;
    const int kind = d->type();
    const int current = d->getDungeonLevel();
    // A sweep pays the last cleared level: the one below the current, or the top one.
    const int rewardLevel = current < d->getMaxDungeonLevel() ? current - 1 : current;
    if (rewardLevel < 1) return;
    d->calBaseStat(rewardLevel);
    reportProgress(kind);
    d->doTicketDeduction();
    const int shown = selectedLevel;
    // The Thor rolls follow the paid level's row, not the selected level's.
    selectedLevel = rewardLevel;
    doGetDungeonReward();
    selectedLevel = shown;
    dungeonManager->save();
    UserDataManager::Instance()->getItemInfo()->save();
    if (kind == DungeonInfo::THOR) gems()->save();
    d->calBaseStat(current);
    selectedLevel = current;
    UserDataManager::Instance()->checkUpgrade();
    NetDataManager::Instance()->forcedUpdate({});
}

void LobbyDungeon::doButtonAD() {
    DungeonInfo* d = currentDungeon;
    if (!d || d->adTicketsLeft == 0) return;
    LobbyManager::Instance()->showAD([this] { doADTicketReward(); }, "Dungeon Ticket Add");
}

void LobbyDungeon::doADTicketReward() {
    DungeonInfo* d = currentDungeon;
    if (!d || d->adTicketsLeft == 0) return;
    const int kind = d->type();
    if (kAdEvents[kind]) HivePlugin::Instance()->sendEvent(kAdEvents[kind]);
    d->adTicketsLeft = static_cast<unsigned char>(d->adTicketsLeft - 1);
    d->lastAdTicketTime = FTGetNow();
    d->setTicketCount(d->getTicketCount() + 1);
    dungeonManager->save();
    UserDataManager::Instance()->getItemInfo()->save();
    NetDataManager::Instance()->forcedUpdate({});
}

void LobbyDungeon::doGetDungeonReward() {
    DungeonInfo* d = currentDungeon;
    if (!d) return;
    LobbyManager* lm = LobbyManager::Instance();
    lm->resetBuyReward();
    const int kind = d->type();
    if (kind == DungeonInfo::THOR) {
        for (int id : makeThorGems(selectedLevel)) lm->addBuyReward(id, 1, tagOf(DungeonInfo::THOR), 0, 1);
    } else {
        for (auto& r : d->rewards) lm->addBuyReward(r->itemId, r->amount, tagOf(kind), 0, 1);
    }
    openRewardPopup();
}

void LobbyDungeon::mustRewardSave() {
    DungeonInfo* d = currentDungeon;
    if (!d) return;
    const int kind = d->type();
    auto& kept = mustRewards[static_cast<std::size_t>(kind)];
    kept.clear();
    d->rewardPending = 1;
    if (kind == DungeonInfo::THOR) {
        for (int id : makeThorGems(selectedLevel)) {
            auto r = std::make_unique<REWARD_INFO>();
            r->itemId = id;
            r->amount = 1;
            kept.push_back(std::move(r));
        }
    } else {
        for (auto& entry : d->rewards) {
            auto r = std::make_unique<REWARD_INFO>();
            r->itemId = entry->itemId;
            r->amount = entry->amount;
            kept.push_back(std::move(r));
        }
    }
    // Granted and queued now, with the ticket the result screen just spent, so a process
    // that ends before the list is shown again loses nothing and pays nothing twice; the
    // list's next frame only shows them.
    UserDataManager* state = UserDataManager::Instance();
    LobbyManager* lm = LobbyManager::Instance();
    for (auto& r : kept) {
        state->getItemInfo()->addLog(r->itemId, r->amount, tagOf(kind));
        lm->doGiveReward(r.get(), state);
    }
    dungeonManager->save();
    state->getItemInfo()->save();
    if (kind == DungeonInfo::THOR) gems()->save();
    NetDataManager::Instance()->forcedUpdate({});
}

void LobbyDungeon::doGetMustDungeonReward() {
    if (!dungeonManager) return;
    DungeonInfo* d = nullptr;
    for (auto& candidate : dungeonManager->dungeons)
        if (candidate->rewardPending) {
            d = candidate.get();
            break;
        }
    if (!d) return;
    LobbyManager* lm = LobbyManager::Instance();
    lm->resetBuyReward();
    // Already granted by mustRewardSave: the popup shows them.
    auto& kept = mustRewards[static_cast<std::size_t>(d->type())];
    for (auto& r : kept) lm->buyRewards.rewards.add(r->itemId, r->amount);
    kept.clear();
    openRewardPopup();
    d->rewardPending = 0;
    UserDataManager::Instance()->checkUpgrade();
    if (drawState == kSecondView) drawState = kPopupDetail;
    RXGraphics::Instance()->setScrollMenuPos(&scroll, std::min(static_cast<int>(d->type()), kListedDungeons - 1));
}

void LobbyDungeon::doRewardFenrirDamage(DungeonManager::FENRIR_REWARD_INFO* milestone) {
    if (!milestone || milestone->taken) return;
    LobbyManager* lm = LobbyManager::Instance();
    lm->resetBuyReward();
    for (const REWARD_INFO& r : milestone->rewards)
        if (r.itemId > 0 && r.amount > 0) lm->addBuyReward(r.itemId, r.amount, "DFDR", 0, 1);
    openRewardPopup();
    milestone->taken = 1;
    dungeonManager->save();
    UserDataManager::Instance()->getItemInfo()->save();
}
