#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/RXInteger.h"
#include "engine/RXTime.h"
#include "player/BattleRankingInfo.h"
#include "player/REWARD_INFO.h"
#include "player/Stat.h"

// The seven guild dungeons by kind; a kind is also the dungeon's row of "guilddungeontable".
enum TYPE_GUILD_DUNGEON : int {
    GUILD_DUNGEON_0 = 0,
    GUILD_DUNGEON_1,
    GUILD_DUNGEON_2,
    GUILD_DUNGEON_3,
    GUILD_DUNGEON_4,
    GUILD_DUNGEON_5,
    GUILD_DUNGEON_6,
    GUILD_DUNGEON_COUNT
};

class Player;

// One guild dungeon: stat 0 its kind, stat 1 its level (from the server), its table row (boss,
// map theme, HP at level 1 and its growth, the reward rule), the boss HP left and the state of a
// running fight, which the battle and its result screen write. Owned by the guild dungeon
// manager; frame thread.
class GuildDungeonInfo : public Stat {
public:
    enum STAT : int { KIND = 0, LEVEL = 1, STATS = 2 };

    GuildDungeonInfo();

    // Reads the dungeon's row of "guilddungeontable"; level 1.
    void init(TYPE_GUILD_DUNGEON kind);
    // rewards back to one entry of rewardItem with amount 0, bossMaxHp for the dungeon's own
    // level (the argument is not used).
    void calBaseStat(int level);
    // baseHp + (baseHp x hpGrowth / 10000) x (level - 1), floor arithmetic.
    RXInteger getBossMaxHp();
    int getDungeonLevel() { return getInt(LEVEL); }
    void addDungeonLevel(int n) { set(LEVEL, getInt(LEVEL) + n); }
    // Ticks since the ranking mark.
    long long updateRanking() const;

    std::string name;
    // Score 0, rank 9,999,999: no rank.
    BattleRankingInfo myRanking;
    int bossId = 0;
    int battleTime = 0;
    float timeLeft = 0.0f;
    RXInteger fightValue;
    RXInteger damageDealt;
    // The running fight's damage as its bottom panel shows it, easing toward damageDealt.
    RXInteger shownDamage;
    RXInteger bossHpLeft;
    RXInteger baseHp;
    RXInteger bossMaxHp;
    // HP added per level, per 10,000 of baseHp.
    RXInteger hpGrowth;
    int rewardItem = 0;
    int rewardBase = 0;
    // Reward added per level, per 1,000.
    int rewardStep = 0;
    // Damage per reward unit.
    int damageDivisor = 0;
    int rewardCap = 0;
    // Ceiling growth per level, per 1,000 of rewardCap.
    int capGrowth = 0;
    int cardFrame = 0;
    int mapTheme = 0;
    _FILETIME createdMark{};
    _FILETIME rankingMark{};
    unsigned char mustReward = 0;
    std::vector<std::unique_ptr<REWARD_INFO>> rewards;

    // --- The running fight's field (the battle writes them; not owned): the army by formation
    // place (0 hero, 1-5 deck slots, 6 god weapon carrier, 7 pet) and the boss.
    std::array<Player*, 8> army{};
    Player* bossActor = nullptr;
};
