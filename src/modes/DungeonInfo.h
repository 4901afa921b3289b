#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BossPhase.h"
#include "battle/DungeonBattleData.h"
#include "engine/RXExcel.h"
#include "engine/RXInteger.h"
#include "engine/RXTime.h"
#include "graphics/RXTicker.h"
#include "player/BattleRankingInfo.h"
#include "player/BuffInfo.h"
#include "player/CryptoStat.h"
#include "player/REWARD_INFO.h"

class ArenaPlayerInfo;

// One of the eight dungeons: its kind, its own tables, its entry tickets (an asset counter),
// its level, the reward list of the chosen level and the battle set-up it hands to the battle
// core. Owned by the dungeon manager; the dungeon screen and the dungeon result screens read
// and change it. Frame thread.
//
// Values: 0 the kind, 1 the level (every kind but the trial), 2 to 8 the Fenrir fight's
// values (3 and 4 the fight's counters, 4 the damage sent after a win; 5, 6, 8 from the main
// table; 7 the boss level), 9 the trial rotation (0 to 2), 10 to 12 the trial level of each
// rotation. Tables that are missing read as empty: no reward, no enemy, no level above 1.
class DungeonInfo : public CryptoStat {
public:
    enum TYPE_DUNGEON : int {
        FENRIR = 0,
        DIA_MINE = 1,
        WITCH_HOUSE = 2,
        MANA_STONE = 3,
        YGGDRASIL = 4,
        TRIAL = 5,
        THOR = 6,
        DRAGON = 7,
        TYPES = 8
    };
    enum VALUE : int {
        TYPE = 0,
        LEVEL = 1,
        FENRIR_PREVIOUS = 2,
        FENRIR_SHOWN = 3,
        FENRIR_DAMAGE = 4,
        FENRIR_5 = 5,
        FENRIR_6 = 6,
        FENRIR_BOSS_LEVEL = 7,
        FENRIR_8 = 8,
        TRIAL_ROTATION = 9,
        TRIAL_LEVEL_0 = 10,
        VALUES = 13
    };
    // Battle modes by kind.
    static constexpr std::array<int, TYPES> kBattleModes{17, 14, 15, 19, 16, 20, 18, 24};
    static constexpr int kNameRow = 1255;
    // Thor's gems: reward ids of grades 2 to 7 (800200 + 100 per grade above 2).
    static constexpr int kThorGemBase = 800200;
    static constexpr int kThorWeights = 6;
    static constexpr int kWaves = DungeonBattleData::kWaves;
    static constexpr int kGroup = DungeonBattleData::kGroup;
    // The battle map theme of the trial, whose table names none.
    static constexpr unsigned char kTrialMapTheme = 0;

    // The battle set-up of one dungeon or tower fight (the battle core's record).
    using DUNGEON_DATA = DungeonBattleData;

    DungeonInfo();
    ~DungeonInfo() override;

    // Name, tables and main-table columns of the kind; the own ranking row unranked.
    void init(TYPE_DUNGEON type);
    TYPE_DUNGEON type() { return static_cast<TYPE_DUNGEON>(get(TYPE).getInt()); }

    // --- tickets: the count lives in the ticket asset's counter
    int getTicketCount() const;
    void setTicketCount(int count);
    bool canBattle() const { return getTicketCount() > 0; }
    // Up to the maximum (never down), the ad tickets back to the per-reset number.
    void resetTicket();
    // Fenrir: adds the tickets the passed periods earned (whole periods; the rest of a partly
    // passed one is lost) and returns the seconds to the next ticket, 0 when none is due.
    // Other kinds: 0.
    long long getRemainTime();
    long long procTime() { return getRemainTime(); }
    // An ad ticket has no cooldown.
    long long getADRemainTime() const { return 0; }
    // One ticket spent (nothing below 1); a full Fenrir counter starts its period now.
    void doTicketDeduction();

    // --- levels
    int getDungeonLevel();
    void addDungeonLevel(int n);
    int getMaxDungeonLevel() const;
    // The reward list and enemy values of a level (clamped to the table's last level).
    void calBaseStat(int level);
    // Thor: the gems a level's row rolls, each an entry of the weights' walk; r is drawn by
    // roll (0 to 9999 each call). Fewer than count when the weights sum below 10,000.
    std::vector<int> rollThorGems(int level, const std::function<int()>& roll) const;

    // --- the fight
    // Builds the battle set-up of the kind and starts the battle.
    void setBattle();
    // The trial opponent at a level; nothing for other kinds.
    void setTrialEnemyHeroStat(int level);
    // Places a wave's enemies into the running battle; the battle spawns dungeon waves
    // itself and never calls it.
    void addEnemy(int wave);
    // Ticks since the ranking time stamp; nothing calls it.
    unsigned long long updateRanking() const;

    std::string dungeonName;
    // The world-boss board; the rows are the list's own (the enter request deletes and
    // refills them, the record deletes them when it goes).
    std::vector<BattleRankingInfo*> rankers;
    BattleRankingInfo myRanking;
    std::vector<std::shared_ptr<ArenaPlayerInfo>> rivals;
    std::shared_ptr<ArenaPlayerInfo> trialEnemy;
    // The trial opponent's five active skill ids (0 = none).
    std::array<int, 5> trialSkillIds{};
    RXExcel levelTable;
    RXExcel mainTable;
    RXExcel fenrirRankTable;
    RXExcel trialEnemyTable;
    unsigned char maxTickets = 0;
    int ticketItem = 0;
    long long refillPeriod = 0;
    int timeLimitMs = 0;
    int rewardGroup = 0;
    int enemyGroup = 0;
    int enemyLevel = 0;
    unsigned char mapTheme = 0;
    int trialEnemyRow = 0;
    unsigned char adTicketsPerReset = 0;
    unsigned char adTicketsLeft = 0;
    long long adIntervalSeconds = 0;
    float fenrirRatio = 0.0f;
    std::unique_ptr<DUNGEON_DATA> battleData;
    _FILETIME ticketTime{};
    _FILETIME lastAdTicketTime{};
    _FILETIME rankingTime{};
    unsigned char open = 0;
    unsigned char rewardPending = 0;
    RXInteger bossMaxHp;
    RXInteger bossHp;
    std::vector<std::unique_ptr<REWARD_INFO>> rewards;
    // A fight's rewards, granted already, until the dungeon list shows them (rewardPending).
    std::vector<std::unique_ptr<REWARD_INFO>> owedRewards;
    int thorGemCount = 0;
    unsigned char fenrirLevelUpEffect = 0;
    RXTicker fenrirLevelUpTicker;

    // --- The running fight (the battle writes them): Fenrir's phases and the damage dealt to
    // it, which the battle copies into value 4 every frame.
    BossPhase fenrirPhase;
    RXInteger fenrirDamage;
    // Value 4 from the fight's damage, the boss level (value 7) from the phases used up.
    void syncFenrirFight();

private:
    // The first level row whose c0 is the level; -1 when none.
    int levelRow(int level) const;
};
