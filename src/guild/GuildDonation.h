#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "player/REWARD_INFO.h"

// One donation option of "guilddonation": the n-th donation of a day takes option n. A cost
// item of 0 makes the donation free. Owned by the guild record, in table order; frame thread.
struct GuildDonation {
    REWARD_INFO cost;
    // Granted with the tag "GDNR".
    std::vector<std::unique_ptr<REWARD_INFO>> rewards;
    // Exp the donation gives the guild.
    std::int16_t guildExp = 0;
};
