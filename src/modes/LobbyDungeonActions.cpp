// LobbyDungeon: starting a fight, sweeping, the ad ticket and the payouts.
#include <algorithm>
#include <string>

#include "engine/RXStringTable.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "growth/GemManager.h"
#include "lobby/LobbyMain.h"
#include "modes/LobbyDungeon.h"
#include "modes/ModeActions.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

using namespace app;

namespace {

GemManager* gems() { return UserDataManager::Instance()->getPlayerBattleInfo()->getGemManager(); }

// Shows what lm->buyRewards holds at this moment, so the rewards have to be in it before the call.
void openRewardPopup() {
    LobbyManager* lm = LobbyManager::Instance();
    const std::string title = RXStringTable::text(LobbyDungeon::kRewardTitleRow);
    lm->setBuyRewardCanvas(&lm->buyRewards.canvas, lm->rewardList(lm->buyRewards), title);
}

}  // namespace

const std::function<int()>& LobbyDungeon::thorRoller() {
    // Filled at first use, because calling an empty std::function throws. The returned reference
    // is to the member and lives as long as this object.
    if (!thorRoll)
        thorRoll = rollThorGem;
    return thorRoll;
}

// All the refusals come before the first change, so a start turned down by tickets, the midnight
// pause or the gem limit leaves the damage meter as it was.
void LobbyDungeon::doButtonStartDungeon() {
    DungeonInfo* d = currentDungeon;
    if (!d || !d->canBattle()) return;
    LobbyManager* lm = LobbyManager::Instance();
    if (lm->isMidnightBattleImpossible()) {
        lm->doShowMidnightBattleImpossiblePopup();
        return;
    }
    const int kind = d->type();
    // Exactly 100 gems may still start; 101 are refused.
    if (kind == DungeonInfo::THOR && static_cast<int>(gems()->gems.size()) > kThorGemLimit) {
        PopupManager::Instance()->setPopup(0, 0, RXStringTable::text(kThorGemLimitRow), 0.0f);
        return;
    }
    // Must be noted before the next line switches the meter on, or it would read as shown every
    // time.
    damageMeterShown = lobbyMain && lobbyMain->damageMeterShown ? 1 : 0;
    if (lobbyMain && !lobbyMain->damageMeterShown) lobbyMain->doShowDamageMeter();
    if (kind == DungeonInfo::FENRIR && lobbyMain) lobbyMain->bottomListReady = false;
    startDungeonFight(*d, selectedLevel);
}

void LobbyDungeon::doButtonSweepDungeon() {
    DungeonInfo* d = currentDungeon;
    if (!d) return;
    // Taken before the sweep, so the popup afterwards stands on the level the dungeon had then,
    // whichever level was being viewed.
    const int current = d->getDungeonLevel();
    if (!sweepDungeon(*dungeonManager, *d, thorRoller()).applied) return;
    openRewardPopup();
    selectedLevel = current;
}

void LobbyDungeon::doButtonAD() {
    DungeonInfo* d = currentDungeon;
    if (!d || d->adTicketsLeft == 0) return;
    // Nothing is granted here: the ticket comes only when showAD calls back. The callback looks up
    // currentDungeon again, which may be null by then.
    LobbyManager::Instance()->showAD([this] { doADTicketReward(); }, "Dungeon Ticket Add");
}

void LobbyDungeon::doADTicketReward() {
    if (DungeonInfo* d = currentDungeon) addDungeonAdTicket(*dungeonManager, *d);
}

// Pays out one dungeon per call, the first one pending in the manager's order. drawMain calls it
// each frame outside a fight, so further ones get their turn later.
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
    // Empties the shared list first, or rewards from an earlier popup would show again.
    lm->resetBuyReward();
    // Granted as the fight ended (keepDungeonRewardsOwed): the popup shows them.
    for (auto& r : d->owedRewards) lm->buyRewards.rewards.add(r->itemId, r->amount);
    openRewardPopup();
    // Comes after owedRewards has been copied into the popup's list, since this call settles what
    // was owed.
    finishOwedDungeonRewards(*d);
    if (drawState == kSecondView) drawState = kPopupDetail;
    // Brings the paid dungeon's row into view; a kind beyond the listed four, such as 5, is held
    // at row 3.
    RXGraphics::Instance()->setScrollMenuPos(&scroll, std::min(static_cast<int>(d->type()), kListedDungeons - 1));
}

void LobbyDungeon::doRewardFenrirDamage(DungeonManager::FENRIR_REWARD_INFO* milestone) {
    if (!milestone || !claimFenrirDamageReward(*dungeonManager, *milestone).applied) return;
    openRewardPopup();
}
