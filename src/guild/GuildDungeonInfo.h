#pragma once
#include "engine/RXInteger.h"
#include "player/Stat.h"

// One guild dungeon: stat 0 its index, stat 1 its level, with the boss's remaining and
// maximum HP. The rewards and the boss of a level join with the guild dungeon screens.
// Owned by the guild dungeon manager; frame thread.
class GuildDungeonInfo : public Stat {
public:
    enum STAT : int { INDEX = 0, LEVEL = 1, STATS = 2 };

    explicit GuildDungeonInfo(int index) {
        setStat(STATS);
        set(INDEX, index);
        set(LEVEL, 1);
    }

    // The dungeon at a level; its reward list and boss HP come with the dungeon's table.
    void calBaseStat(int level) { set(LEVEL, level); }

    RXInteger bossHp;
    RXInteger bossMaxHp;
};
