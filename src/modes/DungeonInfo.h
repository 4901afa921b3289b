#pragma once
#include "player/CryptoStat.h"

// One dungeon: value 0 its type (TYPE_DUNGEON, 0 to 7), value 1 its level; the asset that
// holds its entry tickets with the most it can hold (0 = no tickets); the open flag the
// content pass sets. The enemies, rewards and battle set-up of a level come with the dungeon
// battles. Owned by the dungeon manager; frame thread.
class DungeonInfo : public CryptoStat {
public:
    enum VALUE : int { TYPE = 0, LEVEL = 1, VALUES = 5 };

    explicit DungeonInfo(int type) {
        setStat(VALUES);
        set(TYPE, type);
        set(LEVEL, 1);
    }

    // The dungeon at a level (its enemies and rewards join with the dungeon battles).
    void calBaseStat(int level) { set(LEVEL, level); }
    int getDungeonLevel() { return get(LEVEL).getInt(); }

    int ticketItem = 0;
    int maxTickets = 0;
    unsigned char open = 0;
};
