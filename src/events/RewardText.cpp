/*
 * Joins GameManager's name for the item id with the amount's ready display text.
 */
#include "events/RewardText.h"

#include "battle/GameManager.h"

namespace RX {

std::string rewardText(const REWARD_INFO& reward) {
    return GameManager::Instance()->getName(reward.itemId.getInt()) + " x" + reward.amount.get().displayText;
}

}  // namespace RX
