#pragma once
#include <string>
#include <vector>

#include "engine/RXTime.h"

// One friend of the player's friend list, the fields the friend requests fill. Nothing
// fills the list yet; the return to the title empties it.
struct FriendInfo {
    std::string socialId;
    std::vector<int> accountIds;
    std::vector<int> stages;
    int bestStage = 0;
    std::string nickname;
    _FILETIME lastLoginTime{};
    bool mailed = false;
};
