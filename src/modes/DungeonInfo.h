#pragma once
#include <array>

#include "player/CryptoStat.h"
#include "player/REWARD_INFO.h"

// One dungeon: value 0 its type (TYPE_DUNGEON, 0 to 7), value 1 its level; the asset that
// holds its entry tickets with the most it can hold (0 = no tickets); the open flag the
// content pass sets. The enemies, rewards and battle set-up of a level come with the dungeon
// battles. Owned by the dungeon manager; frame thread.
class DungeonInfo : public CryptoStat {
public:
    enum VALUE : int { TYPE = 0, LEVEL = 1, VALUES = 5 };

    // The battle set-up of a dungeon or tower fight, built at each start and read by the battle core: enemy
    // level, boss id, waves (five enemy ids per group, the sixth wave the boss wave) and the time left.
    struct DUNGEON_DATA {
        static constexpr int kWaves = 6;
        static constexpr int kGroupSize = 5;
        struct Wave {
            std::array<int, kGroupSize> groupA{};
            std::array<int, kGroupSize> groupB{};
            unsigned char spawnNow = 0;
        };
        int unused0 = 0;
        int enemyLevel = 0;
        int unused2 = 0;
        int bossId = 0;
        std::array<REWARD_INFO, 6> rewards;
        int waveCount = 0;
        int currWave = 0;
        float timeLeft = 0.0f;
        int unused3 = 0;
        std::array<Wave, kWaves> waves{};
        long long unused64 = 0;
        int unused4 = 0;
    };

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
