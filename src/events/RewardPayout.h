#pragma once
#include <string>

#include "player/REWARD_INFO.h"

namespace RX {

// The lobby's way of paying a claim: each reward of the list is granted at once, logged
// under the reason tag and queued on the lobby's pending buy-reward list, whose popup is
// then marked pending with the title. The caller empties the list first
// (LobbyManager::resetBuyReward). Rewards of item id 0 or below, or amount 0 or below, are
// skipped. Frame thread.
void addBuyReward(const REWARD_INFO& reward, const std::string& tag);
void setBuyRewardCanvas(const std::string& title);
// The title of the last popup asked for.
std::string& buyRewardTitle();

}  // namespace RX
