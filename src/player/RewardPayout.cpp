#include "player/RewardPayout.h"

#include "platform/Log.h"
#include "player/RXShell.h"

namespace RX {

void addBuyReward(const REWARD_INFO& reward, const std::string& tag) {
    if (reward.itemId <= 0 || reward.amount <= 0) return;
    platform::log("reward " + tag + " " + reward.itemId.get().str() + " x" + reward.amount.get().str());
    // Granted now; the lobby logs it under the tag and leaves the server's own counters alone.
    RXShell::get().addReward(reward.itemId, reward.amount, tag);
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
