#pragma once
#include <string>

#include "player/REWARD_INFO.h"

namespace RX {

// A reward as the attendance lists show it: the localised item name, " x" and the amount's
// display text. Frame thread.
std::string rewardText(const REWARD_INFO& reward);

}  // namespace RX
