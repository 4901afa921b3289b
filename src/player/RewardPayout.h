#pragma once
#include <string>

#include "player/REWARD_INFO.h"

namespace RX {

// A claim's payout through the lobby's bought-reward popup: each reward is granted at once,
// logged under the tag and queued (LobbyManager::addBuyReward with applyNow); the popup then
// opens with the title. The caller empties the list first (LobbyManager::resetBuyReward).
// Rewards of item id 0 or below, or amount 0 or below, are skipped. Frame thread.
void addBuyReward(const REWARD_INFO& reward, const std::string& tag);
void setBuyRewardCanvas(const std::string& title);
// The title of the last popup asked for.
std::string& buyRewardTitle();

}  // namespace RX
