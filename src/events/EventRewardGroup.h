#pragma once
#include "player/REWARD_INFO.h"

namespace RX {

// The first pair (columns 1 and 2) of the first "rewardtable" row whose group (column 0) is
// the id. With positiveOnly the pair counts only when id and amount are both above 0; a group
// no row holds, or a refused pair, gives the empty reward (id 0, amount 0). Frame thread.
REWARD_INFO firstRewardOfGroup(int group, bool positiveOnly);

}  // namespace RX
