/*
 * Grants a reward at once through the player's state, queues a copy of it on the lobby's
 * buy-reward list, and marks that list pending under one shared title.
 */
#include "events/RewardPayout.h"

#include <memory>

#include "frame/LobbyManager.h"
#include "platform/Log.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"

namespace RX {

namespace {
// The server keeps these two counters itself; a grant must not add them here.
constexpr int kServerKeptAssets[] = {300003, 300004};
}  // namespace

void addBuyReward(const REWARD_INFO& reward, const std::string& tag) {
    if (reward.itemId <= 0 || reward.amount <= 0) return;
    UserDataManager* state = UserDataManager::Instance();
    state->getItemInfo()->addLog(reward.itemId, reward.amount, tag);
    platform::log("reward " + tag + " " + reward.itemId.get().str() + " x" + reward.amount.get().str());
    auto copy = std::make_unique<REWARD_INFO>(reward);
    bool serverKept = false;
    for (int id : kServerKeptAssets) serverKept |= reward.itemId == id;
    // Items 300003 and 300004 are still logged and queued for the popup; just the local grant is
    // left out. The grant comes before the move below, which leaves copy null.
    if (!serverKept) state->addItem(copy.get());
    LobbyManager::Instance()->buyRewards.rewards.push_back(std::move(copy));
}

void setBuyRewardCanvas(const std::string& text) {
    LobbyManager::RewardList& list = LobbyManager::Instance()->buyRewards;
    list.pending = true;
    buyRewardTitle() = text;
}

std::string& buyRewardTitle() {
    // Built on the first call and kept until exit, so the returned reference stays valid.
    static std::string text;
    return text;
}

}  // namespace RX
