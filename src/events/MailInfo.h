#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/RXTime.h"
#include "player/REWARD_INFO.h"

// The record one server mail fills. A new record is empty with no rewards. Owned by the
// player state's mail list; frame thread.
class MailInfo {
public:
    static constexpr int kMaxRewards = 15;

    int64_t mailId = 0;
    // 0 = unread.
    int16_t status = 0;
    std::string title;
    std::string text;
    // Permanent mails are left out of the bulk reward and the bulk delete.
    bool permanent = false;
    _FILETIME postTime{};
    std::array<REWARD_INFO, kMaxRewards> rewards{};
    int rewardCount = 0;
};
