#pragma once
#include <memory>
#include <vector>

#include "player/REWARD_INFO.h"

// The guild dungeons' part of the guild screen: the start of a guild dungeon fight (battle
// mode 8), the rewards a fight earned kept until the screen pays them. Its drawing comes with
// the guild screen; the guild screen holds it. Frame thread.
class LobbyGuildDungeon {
public:
    // When a ticket is left and the midnight block is not in force: the damage meter slid in,
    // the guild's current dungeon opened at its level with its fight reset, mode 8.
    void doButtonStartDungeon();
    // The open dungeon's rewards copied into the kept list, pending.
    void mustRewardSave();
    // Pays the kept list once (through the battle reward popup) and clears the pending flag.
    void doGetMustDungeonReward();

    unsigned char damageMeterShown = 1;
    std::vector<std::unique_ptr<REWARD_INFO>> rewards;
};
