/*
 * Grants rewards to the player state and, for the paying calls, lists them in the shell's reward
 * box. addBuyReward filters and goes through payReward, which goes through grantReward;
 * grantBattleReward stands apart and reaches addItem directly.
 */
#include "player/RewardPayout.h"

#include "platform/Log.h"
#include "player/ItemInfo.h"
#include "player/RXShell.h"
#include "player/UserDataManager.h"

namespace {

bool grantedElsewhere(const RXCryptoInteger& id) { return id == ItemInfo::PEMBERLO || id == ItemInfo::PEMBERLO_FREE; }

}  // namespace

namespace RX {

void grantReward(const RXCryptoInteger& id, const RXCryptoInteger& amount, const std::string& tag) {
    UserDataManager* user = UserDataManager::Instance();
    user->getItemInfo()->addLog(id, amount, tag);
    // The log entry above is written for these ids too; only the grant is skipped.
    if (grantedElsewhere(id)) return;
    // Has to stay a named local, so that it lives until addItem below has run.
    const ItemInfo::Reason tagged(tag);
    REWARD_INFO r;
    r.itemId = id;
    r.amount = amount;
    user->addItem(&r);
}

void grantBattleReward(const REWARD_INFO& reward, UserDataManagerBase* owner) {
    if (grantedElsewhere(reward.itemId)) return;
    // addItem gets a copy, so it cannot change the caller's reward.
    REWARD_INFO r = reward;
    (owner ? owner : UserDataManager::Instance())->addItem(&r);
}

void payReward(const RXCryptoInteger& id, const RXCryptoInteger& amount, const std::string& tag) {
    grantReward(id, amount, tag);
    RXShell::get().addReward(id, amount, tag);
}

void addBuyReward(const REWARD_INFO& reward, const std::string& tag) {
    if (reward.itemId <= 0 || reward.amount <= 0) return;
    platform::log("reward " + tag + " " + reward.itemId.get().str() + " x" + reward.amount.get().str());
    // The server's own counters are left alone: the claim's upload carries the change.
    payReward(reward.itemId, reward.amount, tag);
}

void setBuyRewardCanvas(const std::string& text) {
    buyRewardTitle() = text;
    RXShell::get().showRewards(text);
}

std::string& buyRewardTitle() {
    static std::string text;
    return text;
}

}  // namespace RX
