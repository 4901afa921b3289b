/*
 * Runs one dungeon of a given kind: its tickets, level, rewards, enemy waves and the start of its
 * fight. init loads the kind's tables and settings, and calBaseStat then turns a level into the
 * enemy level, the reward list and, for the trial, the enemy row. setBattle and
 * setTrialEnemyHeroStat use those results, so calBaseStat has to run before them. setBattle lays
 * out the waves in battleData, from which addEnemy later spawns them. Tickets are not stored here
 * but counted as items in the player's ItemInfo.
 */
#include "modes/DungeonInfo.h"

#include <algorithm>
#include <cstdlib>

#include "battle/ArenaPlayerInfo.h"
#include "battle/GameManager.h"
#include "battle/PlayerManager.h"
#include "engine/RXRandomUtility.h"
#include "engine/RXStringTable.h"
#include "graphics/RXGraphics.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/SkillInfo.h"
#include "player/UserDataManager.h"

using namespace app;

namespace {

// Indexed by TYPE_DUNGEON, as is the list of level tables below, so the order of both must follow
// the enum.
constexpr const char* kMainTables[DungeonInfo::TYPES] = {
    "fenrirtable",           "diaminetable",      "witchhousetable",        "manastonedungeon",
    "yggdrasildungeontable", "trialdungeontable", "thortreasurevaulttable", "dragondungeontable"};
// The null entry belongs to FENRIR, which has no level table; init skips the load for it.
constexpr const char* kLevelTables[DungeonInfo::TYPES] = {nullptr,
                                                          "diaminelvtable",
                                                          "witchhouselvtable",
                                                          "manastonedungeonlvtable",
                                                          "yggdrasildungeonlvtable",
                                                          "trialdungeonlvtable",
                                                          "thortreasurevaultlvtable",
                                                          "dragondungeonlvtable"};

ItemInfo* dungeonInfoItems() { return UserDataManager::Instance()->getItemInfo(); }

// The times are unsigned, so a plain subtraction would wrap to a huge number when the clock stands
// before `earlier`. The larger is taken first and the sign put back: 2.5 seconds give 2, the
// reverse gives -2.
long long secondsBetween(_FILETIME later, _FILETIME earlier) {
    const unsigned long long a = FT2ULL(later), b = FT2ULL(earlier);
    return a >= b ? static_cast<long long>((a - b) / FT_SECOND) : -static_cast<long long>((b - a) / FT_SECOND);
}

// The five enemy ids of an "enemygroup" row; a group id below 1 (or no row) leaves them 0.
void fillGroup(std::array<int, DungeonInfo::kGroup>& out, int group) {
    // Cleared first, so that an unknown group never keeps the ids of an earlier one.
    out.fill(0);
    if (group < 1) return;
    const RXExcel& table = GameManager::Instance()->enemyGroupTable;
    const int row = table.findRow(0, group);
    if (row < 0) return;
    for (int i = 0; i < DungeonInfo::kGroup; ++i) out[static_cast<std::size_t>(i)] = table.getInt(row, 1 + i);
}

}  // namespace

DungeonInfo::DungeonInfo() {
    setStat(VALUES);
    set(LEVEL, 1);
    for (int i = 0; i < 3; ++i) set(TRIAL_LEVEL_0 + i, 1);
    const _FILETIME now = FTGetNow();
    // The clocks start in the past. Unless ticketTime is set anew, the first refill check in
    // FENRIR therefore sees a full day gone by and credits the tickets due for it, up to the
    // maximum.
    ticketTime = FTAddDay(now, -1);
    lastAdTicketTime = FTAddDay(now, -2);
    rankingTime = FTAddDay(now, -1);
    fenrirLevelUpTicker.reset(1);
}

DungeonInfo::~DungeonInfo() {
    // The list holds plain pointers that this object owns, so a row deleted elsewhere must also
    // leave the list.
    for (BattleRankingInfo* row : rankers) delete row;
}

void DungeonInfo::init(TYPE_DUNGEON kind) {
    // A kind out of range would index past the table lists; it leaves the object as it was.
    if (kind < 0 || kind >= TYPES) return;
    dungeonName = RXStringTable::text(kNameRow + kind);
    rankingTime = FTAddDay(FTGetNow(), -1);
    set(TYPE, static_cast<int>(kind));
    myRanking.score = 0;
    myRanking.rank = 9999999;

    mainTable.load(kMainTables[kind], 0);
    if (kLevelTables[kind]) levelTable.load(kLevelTables[kind], 0);
    if (kind == FENRIR) fenrirRankTable.load("fenrirranktable1", 0);
    if (kind == TRIAL) trialEnemyTable.load("trialdungeonenemytable", 0);

    // The settings of a kind are the single row 0 of its main table. What a column means differs
    // by kind, so a column number in one case says nothing about the others.
    auto c = [this](int col) { return mainTable.getInt(0, col); };
    switch (kind) {
        case FENRIR:
            enemyGroup = c(0);
            mapTheme = static_cast<unsigned char>(c(1));
            rewardGroup = c(2);
            timeLimitMs = c(3);
            ticketItem = c(4);
            maxTickets = static_cast<unsigned char>(c(5));
            // The table holds milliseconds, while getRemainTime counts in seconds: 1,800,000
            // becomes 1,800.
            refillPeriod = c(6) / 1000;
            break;
        case DIA_MINE:
            enemyGroup = c(0);
            mapTheme = static_cast<unsigned char>(c(1));
            timeLimitMs = c(2);
            ticketItem = c(3);
            maxTickets = static_cast<unsigned char>(c(4));
            adTicketsPerReset = static_cast<unsigned char>(c(5));
            adIntervalSeconds = c(6) / 1000;
            break;
        case TRIAL:
            ticketItem = c(0);
            maxTickets = static_cast<unsigned char>(c(1));
            adTicketsPerReset = static_cast<unsigned char>(c(2));
            adIntervalSeconds = c(3) / 1000;
            mapTheme = kTrialMapTheme;
            timeLimitMs = c(5);
            break;
        default:  // witch house, mana stone, Yggdrasil, Thor, dragon
            ticketItem = c(0);
            maxTickets = static_cast<unsigned char>(c(1));
            adTicketsPerReset = static_cast<unsigned char>(c(2));
            adIntervalSeconds = c(3) / 1000;
            mapTheme = static_cast<unsigned char>(c(4));
            // The mana stone table has its limit one column later, because setBattle reads the
            // first wave's group from column 5.
            timeLimitMs = kind == MANA_STONE ? c(6) : c(5);
            if (kind == THOR) enemyGroup = c(6);
            break;
    }
    if (kind == FENRIR) {
        adTicketsPerReset = 0;
        set(FENRIR_5, c(7));
        set(FENRIR_6, c(8));
        set(FENRIR_8, c(9));
        // The ratio is stored per 10,000, so 500 gives 0.05. setBattle adds it to 1 for the growth
        // of the boss phases.
        fenrirRatio = static_cast<float>(c(9)) / 10000.0f;
    } else {
        refillPeriod = 0;
        // A starting value from the first level row; calBaseStat replaces it with the group of the
        // chosen level.
        rewardGroup = kind == THOR || kind == DRAGON ? 0 : levelTable.getInt(0, 2);
    }
    adTicketsLeft = adTicketsPerReset;
}

// --- tickets

int DungeonInfo::getTicketCount() const {
    // Item 0 means that no ticket item is set, as before init: the count is then 0 and
    // setTicketCount writes nothing.
    return ticketItem == 0 ? 0 : static_cast<int>(dungeonInfoItems()->get(static_cast<ItemInfo::ETYPE>(ticketItem)).get());
}

void DungeonInfo::setTicketCount(int count) {
    if (ticketItem != 0) dungeonInfoItems()->set(static_cast<ItemInfo::ETYPE>(ticketItem), count);
}

void DungeonInfo::resetTicket() {
    // Only tops up. With a maximum of 3, a count of 1 rises to 3, but a count of 7 stays 7.
    if (getTicketCount() < maxTickets) setTicketCount(maxTickets);
    adTicketsLeft = adTicketsPerReset;
}

// Asking for the time also grants the tickets that are due, so this is no plain getter. Only
// FENRIR refills by time; the other kinds get 0 at once.
long long DungeonInfo::getRemainTime() {
    if (get(TYPE) != FENRIR) return 0;
    const int count = getTicketCount();
    const int most = maxTickets;
    const _FILETIME now = FTGetNow();
    // A period below one second would divide by zero: it counts as one second.
    const long long period = std::max<long long>(refillPeriod, 1);
    if (count < most) {
        const long long remain = period - secondsBetween(now, ticketTime);
        if (remain >= 0) return remain;
        // With a period of 600 and 1,400 seconds gone, remain is -800 and periods is 1 + 800 / 600
        // = 2. At exactly 600 seconds remain is 0, which returns above; the ticket comes with the
        // next second.
        const long long periods = 1 + (-remain) / period;
        setTicketCount(count + periods <= most ? static_cast<int>(count + periods) : most);
    }
    // Reached after a refill and also while the tickets are full. The clock thus keeps moving
    // along with now, and time spent at the maximum earns nothing.
    ticketTime = now;
    return 0;
}

void DungeonInfo::doTicketDeduction() {
    const int count = getTicketCount();
    if (count < 1) return;
    // Spending from a full stock starts the wait for the next ticket now. Below the maximum a wait
    // is already running, and restarting it would throw away the time passed.
    if (get(TYPE) == FENRIR && count >= maxTickets) ticketTime = FTGetNow();
    dungeonInfoItems()->add(static_cast<ItemInfo::ETYPE>(ticketItem), -1LL);
    dungeonInfoItems()->save();
    // Called for its side effect, the refill of tickets already due; the seconds it returns are
    // not needed.
    getRemainTime();
}

// --- levels

int DungeonInfo::getDungeonLevel() {
    // The trial keeps one level per rotation in neighbouring slots, so rotation 2 reads the slot
    // two after TRIAL_LEVEL_0. The constructor sets three such slots to 1, which makes 0 to 2 the
    // usable rotations.
    if (get(TYPE) == TRIAL) return get(TRIAL_LEVEL_0 + get(TRIAL_ROTATION).getInt()).getInt();
    return get(LEVEL).getInt();
}

void DungeonInfo::addDungeonLevel(int n) {
    if (get(TYPE) == TRIAL)
        add(TRIAL_LEVEL_0 + get(TRIAL_ROTATION).getInt(), n);
    else
        add(LEVEL, n);
}

int DungeonInfo::getMaxDungeonLevel() const {
    if (levelTable.rowCount < 1) return 0;
    // Takes the last row's level as the highest, so the table has to be sorted by level in rising
    // order.
    return levelTable.getInt(levelTable.rowCount - 1, 0);
}

int DungeonInfo::levelRow(int level) const { return levelTable.findRow(0, level); }

void DungeonInfo::calBaseStat(int level) {
    const TYPE_DUNGEON kind = type();
    const int last = getMaxDungeonLevel();
    // A level past the table's end is treated as the last one. If the capped level has no row, the
    // enemy level and trial row of the previous call stay.
    const int L = std::min(level, last);
    const int row = levelRow(L);
    if (kind == FENRIR) {
        rewardGroup = mainTable.getInt(0, 2);
    } else if (row >= 0) {
        enemyLevel = levelTable.getInt(row, 1);
        if (kind != THOR) rewardGroup = levelTable.getInt(row, 2);
        // Each rotation has its own column: rotation 2 reads column 5. The value is an id that
        // setTrialEnemyHeroStat looks up in the trial enemy table, not a row index.
        if (kind == TRIAL) trialEnemyRow = levelTable.getInt(row, 3 + get(TRIAL_ROTATION).getInt());
    }

    // Emptied before the lookup, so an unknown reward group gives an empty list instead of the
    // previous level's rewards.
    rewards.clear();
    if (kind != THOR) {
        const RXExcel& table = GameManager::Instance()->getTable("rewardtable");
        const int r = table.findRow(0, rewardGroup);
        if (r < 0) return;
        for (int k = 0; k < 6; ++k) {
            // Item and amount stand in six pairs from column 1 on: k = 2 reads columns 5 and 6. A
            // pair without a positive id and amount is an empty place.
            const int id = table.getInt(r, 1 + 2 * k), amount = table.getInt(r, 2 + 2 * k);
            if (id <= 0 || amount <= 0) continue;
            auto entry = std::make_unique<REWARD_INFO>();
            entry->itemId = id;
            entry->amount = amount;
            rewards.push_back(std::move(entry));
        }
        return;
    }
    if (row >= 0) {
        for (int col = 3; col < 3 + kThorWeights; ++col) {
            const int weight = levelTable.getInt(row, col);
            if (weight <= 0) continue;
            auto entry = std::make_unique<REWARD_INFO>();
            // Each weight column stands for one gem item, 100 ids apart: column 5 gives
            // kThorGemBase + 200. Every entry shows the same amount, the level's gem count, and
            // carries its own weight in extra.
            entry->itemId = kThorGemBase + 100 * (col - 3);
            entry->amount = levelTable.getInt(row, 2);
            entry->extra = weight;
            rewards.push_back(std::move(entry));
        }
    }
    // The gem count shown is read at row index level - 1; level 0 reads row 0, not -1.
    thorGemCount = levelTable.getInt(std::max(L - 1, 0), 2);
}

// Draws the level's gems one by one by weight and returns their grades, the first weight column
// being grade 2. The caller's roll has to span the sum of the weights: a roll at or above that sum
// adds no gem, so the list can be shorter than the gem count.
std::vector<int> DungeonInfo::rollThorGems(int level, const std::function<int()>& roll) const {
    std::vector<int> grades;
    const int row = levelRow(level);
    if (row < 0) return grades;
    const int count = levelTable.getInt(row, 2);
    for (int n = 0; n < count; ++n) {
        const int r = roll();
        int sum = 0;
        for (int k = 0; k < kThorWeights; ++k) {
            sum += levelTable.getInt(row, 3 + k);
            // With weights 5,000, 3,000 and 2,000, a roll of 6,000 passes the first sum and stops
            // at 8,000, giving grade 3. The test is strict, so a roll of exactly 5,000 belongs to
            // the second weight as well.
            if (sum > r) {
                grades.push_back(2 + k);
                break;
            }
        }
    }
    return grades;
}

// --- the fight

void DungeonInfo::setBattle() {
    GameManager* game = GameManager::Instance();
    const int kind = get(TYPE).getInt();
    if (kind >= 0 && kind < TYPES) {
        // A new object for each fight, so no wave of the previous one is carried over.
        battleData = std::make_unique<DUNGEON_DATA>();
        DUNGEON_DATA& d = *battleData;
        game->stageInfo.reset();
        auto c = [this](int col) { return mainTable.getInt(0, col); };
        d.enemyLevel = enemyLevel;
        // Column 5 holds the limit for the kinds that do not replace it in their case below.
        int limit = c(5);
        switch (kind) {
            case FENRIR:
                d.waveCount = 1;
                fillGroup(d.waves[0].first, c(0));
                // Column 0 is used twice here, as the group of the first wave and as the enemy id
                // of the boss that addEnemy(-1) spawns.
                d.bossId = c(0);
                d.enemyLevel = enemyLevel = 1;
                // Further down, the last damage moves to FENRIR_PREVIOUS before FENRIR_DAMAGE is
                // zeroed; the other order would lose it.
                limit = c(3);
                set(FENRIR_PREVIOUS, get(FENRIR_DAMAGE).get());
                set(FENRIR_BOSS_LEVEL, 1);
                set(FENRIR_6, c(8));
                set(FENRIR_5, c(7));
                set(FENRIR_8, c(9));
                set(FENRIR_DAMAGE, 0);
                set(FENRIR_SHOWN, 0);
                fenrirRatio = static_cast<float>(get(FENRIR_8).getInt()) / 10000.0f;
                break;
            case DIA_MINE:
                d.waveCount = 1;
                fillGroup(d.waves[0].first, c(0));
                limit = c(2);
                break;
            case WITCH_HOUSE:
            case DRAGON:
                d.waveCount = 5;
                for (int i = 0; i < 4; ++i) {
                    // Two groups per wave from column 6 on: i = 2 reads columns 10 and 11. The
                    // fifth wave has a single group, in column 14.
                    fillGroup(d.waves[static_cast<std::size_t>(i)].first, c(6 + 2 * i));
                    fillGroup(d.waves[static_cast<std::size_t>(i)].second, c(7 + 2 * i));
                }
                fillGroup(d.waves[4].first, c(14));
                break;
            case MANA_STONE:
                d.waveCount = 4;
                // The groups stand in columns 5, 7, 9 and 11; column 6 between them is the time
                // limit.
                for (int i = 0; i < 4; ++i) fillGroup(d.waves[static_cast<std::size_t>(i)].first, c(5 + 2 * i));
                limit = c(6);
                break;
            case YGGDRASIL:
                d.waveCount = 5;
                for (int i = 0; i < 5; ++i) fillGroup(d.waves[static_cast<std::size_t>(i)].first, c(6 + i));
                break;
            case TRIAL:
                // No group is filled in, because the opponent is the hero built by
                // setTrialEnemyHeroStat.
                d.waveCount = 1;
                limit = timeLimitMs;
                break;
            case THOR:
                d.waveCount = 1;
                // The column holds an enemy id itself, so it goes straight into the wave without a
                // lookup in the group table.
                d.waves[0].first[0] = c(6);
                break;
        }
        if (kind != FENRIR) d.bossId = 0;
        timeLimitMs = limit;
        // Whole seconds only: the integer division turns 90,500 into 90.
        d.timeLeft = static_cast<float>(limit / 1000);

        game->stageInfo.battleMode = static_cast<unsigned char>(kBattleModes[static_cast<std::size_t>(kind)]);
        game->stageInfo.stageKind = 0;
        game->stageInfo.mapTheme = mapTheme;
        fenrirPhase = BossPhase();
        // Each used-up phase makes the next one larger by the table's ratio.
        fenrirPhase.growth = 1.0f + fenrirRatio;
        fenrirDamage = 0;
        game->waveIndex = 0;
        GameManager::startBattle(false);
        // The game keeps a plain pointer to this object, which must therefore outlive its use in
        // the fight.
        game->dungeon = this;
        game->waveArrived = 0;
        game->arrivalWait = GameManager::kDungeonArrivalWait;
    }
    // The player's skills start the fight ready.
    if (PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo()) {
        if (SkillBattleInfo* skills = profile->getSkillBattleInfo()) {
            for (auto& s : skills->activeSkills) s->remainingCooldown = 0.0f;
            for (auto& s : skills->jobSkills) s->remainingCooldown = 0.0f;
        }
    }
}

// Builds the trial's opponent as a hero record from the row calBaseStat chose, scales it to the
// level and adds passives from the player's own skills. Without a matching row the enemy keeps
// only the base values set first, and still replaces the previous one.
void DungeonInfo::setTrialEnemyHeroStat(int level) {
    if (get(TYPE) != TRIAL) return;
    auto enemy = std::make_shared<ArenaPlayerInfo>();
    enemy->level = level;
    enemy->job = 0;
    enemy->vehicleIndex = -1;
    PlayerInfo* hero = enemy->makeHeroInfo();
    const RXExcel& heroes = GameManager::Instance()->getTable("new_hero_table");
    hero->set(0, heroes.getInt(0, 1));
    hero->set(1, 1);
    hero->set(83, 1);
    // initSkill runs while the level is 1, and the requested level goes in only afterwards;
    // swapping these lines would let it see the higher level.
    hero->level = 1;
    hero->initSkill();
    hero->level = level;
    trialSkillIds.fill(0);

    const int row = trialEnemyTable.findRow(0, trialEnemyRow);
    if (row >= 0) {
        auto c = [&](int col) { return trialEnemyTable.getInt(row, col); };
        hero->set(63, c(1));
        hero->set(4, c(2));
        enemy->jobLook = c(2);
        hero->set(70, c(4));
        hero->set(73, c(5));
        hero->set(38, c(6));
        // Pairs of table column and hero slot: {7, 40} copies column 7 into slot 40.
        static constexpr std::pair<int, int> kColumns[] = {
            {7, 40},  {8, 21},  {10, 15}, {11, 64}, {12, 41}, {13, 42}, {14, 18}, {15, 43}, {16, 44}, {17, 29},
            {18, 45}, {19, 26}, {20, 46}, {21, 30}, {22, 47}, {23, 31}, {24, 48}, {25, 49}, {26, 28}, {27, 50},
            {28, 32}, {29, 51}, {30, 35}, {31, 52}, {32, 33}, {33, 53}, {34, 77}, {35, 54}, {36, 34}};
        for (const auto& [col, slot] : kColumns) hero->set(slot, c(col));
        hero->name =
            GameManager::Instance()->getTable("string_jobname_" + GameManager::languageCode()).getString(c(47));
        hero->aniName = trialEnemyTable.getString(row, 0);

        // Growth per level, per 10,000.
        const long m = static_cast<long>(c(3)) * (level - 1) + 10000;
        // With 500 in column 3 and level 11, m is 500 * 10 + 10,000 = 15,000, so 2,000 becomes
        // 3,000; level 1 changes nothing. Multiplying before dividing keeps the fraction from
        // being cut off too early.
        for (int slot : {70, 73, 38}) hero->set(slot, RXInteger(hero->get(slot).get()) * m / 10000L);

        SkillBattleInfo* skills = nullptr;
        if (PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo())
            skills = profile->getSkillBattleInfo();
        // These columns name skills by id, and the passives come from the player's own copies of
        // them, both passives of each match. An id found in neither list adds nothing.
        for (int col = 42; col <= 46 && skills; ++col) {
            const int id = c(col);
            if (id == 0) continue;
            for (auto* list : {&skills->activeSkills, &skills->jobSkills})
                for (auto& s : *list)
                    if (s->get(SkillInfo::ID) == id)
                        for (int k = 0; k < 2; ++k)
                            hero->applyPassiveBuff(&s->passives[static_cast<std::size_t>(k)], BuffInfo::TARGET_SELF);
        }
        for (int i = 0; i < 5; ++i) trialSkillIds[static_cast<std::size_t>(i)] = c(37 + i);
    }
    // Copied last, so that slot 71 gets slot 70 with the level growth and the passives already in
    // it.
    hero->set(71, hero->get(70).get());
    trialEnemy = std::move(enemy);
}

// Wave -1 brings the boss, and 0 to kWaves - 1 the groups setBattle laid out; other numbers spawn
// nothing. Before setBattle, or without a player manager, the call does nothing.
void DungeonInfo::addEnemy(int wave) {
    GameManager* game = GameManager::Instance();
    if (!battleData || !game->playerManager) return;
    // Enemies enter from the map's middle, the spawn point of the dungeon maps.
    const float spawnX = game->mapManager ? game->mapManager->halfMapWidth : 0.0f;
    const float scale = RXGraphics::Instance()->scale;
    const float y = game->playerManager->getGenPosY2();
    auto spawn = [&](int id, float x) {
        const platform::Vec2 at(x, y);
        game->playerManager->addEnemy(id, battleData->enemyLevel, 1.0f, &at);
    };
    auto place = [&](const std::array<int, kGroup>& group, float x) {
        // Ids of 0 are the empty places fillGroup leaves, so they are passed over.
        for (int id : group)
            if (id > 0) spawn(id, x);
    };
    if (wave == -1) {
        const int steps = RXRandomUtility::getRandomIntValue(0, 4, RXRandomUtility::m_randomEngine);
        // The boss stands a random number of 30-unit steps left of the middle: 3 steps at scale 2
        // put it 180 to the left.
        if (battleData->bossId > 0) spawn(battleData->bossId, spawnX - static_cast<float>(steps) * 30.0f * scale);
        place(battleData->waves[5].first, spawnX);
        place(battleData->waves[5].second, spawnX);
        return;
    }
    if (wave < 0 || wave >= kWaves) return;
    // Both groups of a wave enter at one point, 270 scaled units right of the middle.
    place(battleData->waves[static_cast<std::size_t>(wave)].first, spawnX + 270.0f * scale);
    place(battleData->waves[static_cast<std::size_t>(wave)].second, spawnX + 270.0f * scale);
}

// Copies the running fight's damage and boss phase into the stat slots. The phase count starts at
// 0 and the level shown at 1, so three used-up phases give level 4.
void DungeonInfo::syncFenrirFight() {
    set(FENRIR_DAMAGE, fenrirDamage);
    set(FENRIR_BOSS_LEVEL, 1 + fenrirPhase.count);
}

// Changes nothing and only tells how old the ranking is, in 100-nanosecond ticks. A rankingTime
// ahead of the clock gives 0, where the unsigned subtraction would wrap to a huge age.
unsigned long long DungeonInfo::updateRanking() const {
    const unsigned long long now = FT2ULL(FTGetNow()), then = FT2ULL(rankingTime);
    return now >= then ? now - then : 0;
}
