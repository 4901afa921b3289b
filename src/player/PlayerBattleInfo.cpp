// PlayerBattleInfo: set-up, level and job, lists, badges, double speed and "player_battle".
#include "player/PlayerBattleInfo.h"

#include <charconv>
#include <cstdio>

#include "engine/RXStringTable.h"
#include "engine/RXTime.h"
#include "player/AwakenManager.h"
#include "player/ContentsOpenManager.h"
#include "player/CostumeManager.h"
#include "player/GrowthHooks.h"
#include "player/ItemInfo.h"
#include "player/JsonRead.h"
#include "player/LogManager.h"
#include "player/NormalBattleInfo.h"
#include "player/RXShell.h"
#include "player/RelicInfo.h"
#include "player/SaveQueue.h"
#include "player/SkillBattleInfo.h"
#include "player/TableRegistry.h"
#include "player/UserDataManager.h"

namespace {

constexpr int kNormalBattleDecks = 5;

// "newheroexptable": 0 level, 1 experience needed, 2 to 4 bonus values.
constexpr int kExpNeededColumn = 1;
constexpr int kFirstBonusColumn = 2;

// "battlespeedtable" row 0, in milliseconds: 1 duration, 2 charges per refill, 3 interval.
constexpr int kSpeedDurationColumn = 1;
constexpr int kSpeedChargesColumn = 2;
constexpr int kSpeedIntervalColumn = 3;
constexpr long long kSecondsPerDay = 86400;

// "jobchangetable2".
enum JobColumn : int {
    JOB_ID_COL = 0,
    JOB_LOOK = 1,
    JOB_SNAPSHOT_1 = 2,
    JOB_SNAPSHOT_2 = 3,
    JOB_NAME_ROW = 4,
    JOB_DESC_ROW = 5,
    JOB_NEXT_LEVEL = 6,
    JOB_ACTOR_VALUE = 7,
    JOB_NEXT_COUNT = 8,
    JOB_FIRST_NEXT = 9,
    JOB_ACTIVE_SKILL = 12,
    // Five pairs of level needed and passive skill id: columns 13 and 14 for the first, 21 and 22
    // for the last.
    JOB_FIRST_PASSIVE_PAIR = 13,
    JOB_PASSIVE_PAIRS = 5
};

// Content unlocks the profile reads.
constexpr int kFirstSkillSlotContent = 1;
constexpr int kWingContent = 29;
constexpr int kGearSlotContent = 40;
constexpr int kTextSlotLocked = 1238;
constexpr int kTextOpensAt = 1631;

// "unitdata": 0 data id, 4 grade (-1 = not in the game).
constexpr int kUnitGradeColumn = 4;
// "new_hero_table": 1 data id.
constexpr int kHeroIdColumn = 1;
// "winglvuptable": 0 wing level, 1 hero bonus.
constexpr int kWingBonusColumn = 1;

constexpr int kHeroKind = 1;
constexpr int kRuneKind = 10;

constexpr int kBestScoreDifficulty = 10000;
constexpr int kBestScoreChapter = 100;

std::uint64_t nowTicks() { return app::FT2ULL(app::FTGetNow()); }
// The unsigned difference wraps when a is earlier than b, and the cast turns it back into a
// negative number: a five ticks before b gives -5.
long long signedTicks(std::uint64_t a, std::uint64_t b) { return static_cast<long long>(a - b); }

UserDataManager* state() { return UserDataManager::Instance(); }
const GrowthHooks& growth() { return state()->getGrowthHooks(); }

// A new sub-manager in the slot through the growth maker, or an empty slot without one.
template <class Part, class Maker, class... Owner>
void make(std::shared_ptr<Part>& slot, const Maker& maker, Owner&... owner) {
    if (maker)
        maker(slot, owner...);
    else
        slot.reset();
}

// True for 1 to 9 and then 14, 19, 24 and so on up to 59. The caller passes the level being left,
// so the milestones are named CharLv2 to CharLv10, then CharLv15, CharLv20 and on to CharLv60.
bool sendsLevelEvent(int level) {
    return (level >= 1 && level <= 9) || (level >= 14 && level <= 59 && (level - 14) % 5 == 0);
}

// Pads to at least two digits, so level 7 gives 07; a null entry gives 00.
std::string levelText(ContentsOpenInfo* entry) {
    char digits[16] = "00";
    if (entry) std::snprintf(digits, sizeof digits, "%02d", entry->getInt(ContentsOpenInfo::ACCOUNT_LEVEL));
    return digits;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// [SECTION] set-up, level and job

PlayerBattleInfo::PlayerBattleInfo() {
    for (int i = 0; i < kGearSlots; ++i) {
        m_gears[i].init();
        m_gearSlots[i].set(GearSlotInfo::SLOT_ID, i);
    }
}

PlayerBattleInfo::~PlayerBattleInfo() = default;

// The lists own their records, so pointers handed out by the find and add methods are dead after
// this call. The stats and the gear arrays are left as they are.
void PlayerBattleInfo::release() {
    m_heroes.clear();
    m_units.clear();
    m_runes.clear();
    m_wings.clear();
    m_traits.clear();
    manaStoneOpponents.clear();
    m_normalBattleInfo.reset();
    m_skillBattleInfo.reset();
    m_vehicleManager.reset();
    m_godWeaponManager.reset();
    m_petManager.reset();
    m_costumeManager.reset();
    m_gemManager.reset();
    m_awakenManager.reset();
}

// Puts the stats, sub-managers, gear, decks and timers in their starting state. The hero, unit,
// rune, wing and trait lists are not filled here but by initHeroUnit(), initRune(), initWing() and
// initWingTrait(). It has to run before load(), which relies on the level table read here and
// keeps the present value of most fields a document lacks.
void PlayerBattleInfo::init() {
    reset();

    m_normalBattleInfo = std::make_unique<NormalBattleInfo>();
    m_normalBattleInfo->init(kNormalBattleDecks);
    m_normalBattleInfo->owner = this;
    m_normalBattleInfo->reset();
    set(ACCOUNT_LEVEL, 1);
    m_skillBattleInfo = std::make_unique<SkillBattleInfo>();
    m_skillBattleInfo->init();
    make(m_vehicleManager, growth().makeVehicles);
    make(m_godWeaponManager, growth().makeGodWeapons, *this);
    make(m_petManager, growth().makePets, *this);
    m_costumeManager = std::make_unique<CostumeManager>();
    m_costumeManager->init();

    for (GearInfo& gear : m_gears) gear.init();
    runeDeckIndex = 0;
    for (auto& deck : runeDecks) deck.fill(0);

    make(m_gemManager, growth().makeGems);
    m_awakenManager = std::make_unique<AwakenManager>();
    m_awakenManager->init();

    // Read here, on the frame thread: load() recomputes the level data on the save
    // download's worker, which must not open table files.
    m_expTable.release();
    m_expTable.load("newheroexptable", 0);
    // Needs both the table just loaded and the ACCOUNT_LEVEL of 1 set above; it fills maxLevel,
    // expNeeded and levelBonus.
    calBaseStat();

    const std::uint64_t now = nowTicks();
    const std::uint64_t dayAgo = now - app::FT_DAY;
    opponentListTime = dayAgo;
    playSeconds = 0;
    playSecondsAccumulator = 0.0f;
    killCount = 0;
    stageRepeatStart = now;
    nicknameSet = 0;
    linkRewardPaid = 0;

    for (int i = 0; i < kGearSlots; ++i) {
        m_gearSlots[i].init();
        m_gearSlots[i].set(GearSlotInfo::SLOT_ID, i);
    }

    const RXExcel speed("battlespeedtable");
    // The table holds milliseconds while the fields hold whole seconds, so 1,800,000 becomes
    // 1,800.
    speedChargesPerRefill = speed.getInt(0, kSpeedChargesColumn);
    speedDurationSeconds = speed.getInt(0, kSpeedDurationColumn) / 1000;
    speedRefillSeconds = speed.getInt(0, kSpeedIntervalColumn) / 1000;
    // An end one day back means double speed is not running.
    battleSpeedEnd = dayAgo;
    // A refill time one day back counts as overdue, so unless load() replaces it the first call of
    // getBattleSpeedResetRemainTime() grants the charges.
    battleSpeedNextRefill = dayAgo;

    bestStageScore = 0;
}

void PlayerBattleInfo::reset() {
    for (RXCryptoInteger& s : m_stats) s = 0;
    m_stats[ACCOUNT_LEVEL] = 1;
}

// An index outside the stats reads as 0, and the setters below ignore one, so a bad index never
// touches memory beyond the array.
RXInteger PlayerBattleInfo::get(ESTAT stat) const { return valid(stat) ? m_stats[stat].get() : RXInteger(0); }

// Gives a reference into the stat itself, which follows later changes; a bad index gets one shared
// zero instead.
const RXInteger& PlayerBattleInfo::value(ESTAT stat) const {
    static const RXInteger kZero;
    return valid(stat) ? m_stats[stat].value : kZero;
}

void PlayerBattleInfo::set(ESTAT stat, int v) {
    if (valid(stat)) m_stats[stat] = v;
}

void PlayerBattleInfo::set(ESTAT stat, const RXInteger& v) {
    if (valid(stat)) m_stats[stat] = v;
}

// Returns the new total, not the amount added; a bad index changes nothing and returns 0.
RXInteger PlayerBattleInfo::add(ESTAT stat, int v) {
    if (!valid(stat)) return RXInteger(0);
    m_stats[stat] += v;
    return m_stats[stat].get();
}

RXInteger PlayerBattleInfo::add(ESTAT stat, const RXInteger& v) {
    if (!valid(stat)) return RXInteger(0);
    m_stats[stat] += v;
    return m_stats[stat].get();
}

// Derives the level data from ACCOUNT_LEVEL and the table, so it has to run after each change of
// the level. Bonuses add up from the first row through the row of the current level: rows for
// levels 1, 2 and 3 with bonuses 5, 5 and 10 give 20 at level 3. An empty table leaves everything
// at 0.
void PlayerBattleInfo::calBaseStat() {
    const RXExcel& table = m_expTable;
    // The level in the last row is taken as the highest, so the rows must be in ascending order.
    maxLevel = table.rowCount > 0 ? table.getInt(table.rowCount - 1, 0) : 0;
    expNeeded = 0;
    for (RXInteger& sum : levelBonus) sum = 0;
    const RXCryptoInteger& level = m_stats[ACCOUNT_LEVEL];
    for (int row = 0; row < table.rowCount; ++row) {
        for (int k = 0; k < 3; ++k) levelBonus[k] += static_cast<long>(table.getInt(row, kFirstBonusColumn + k));
        // Tested after the row's bonuses are added, so the current level's own row counts; the
        // break keeps later levels out of the sum.
        if (level == table.getInt(row, 0)) {
            expNeeded = table.getInt(row, kExpNeededColumn);
            break;
        }
    }
}

// Adds experience and raises the level by at most one per call, returning true only then. With
// expNeeded 100 and 90 held, adding 10 gives exactly 100 and no level-up; adding 250 gives 340,
// one level-up and 240 carried over, and a further level has to wait for the next call.
bool PlayerBattleInfo::addAccountExp(int amount) {
    RXCryptoInteger& level = m_stats[ACCOUNT_LEVEL];
    RXCryptoInteger& exp = m_stats[ACCOUNT_EXP];
    if (level == 0 && exp == 0) UserDataManager::Instance()->getProgressHooks().milestone("CharLv1");
    exp += amount;
    if (exp <= expNeeded) {
        save(1);
        return false;
    }
    // As the game has always done: the last level of the table is never reached.
    if (level + 1 >= RXCryptoInteger(maxLevel)) return false;

    const int oldLevel = level.getInt();
    if (sendsLevelEvent(oldLevel))
        UserDataManager::Instance()->getProgressHooks().milestone("CharLv" + std::to_string(oldLevel + 1));
    RXShell::get().beginPowerChange();
    level += 1;
    // Must come before calBaseStat(), which replaces expNeeded with the requirement of the new
    // level; the other way round the wrong amount would be taken off.
    exp -= expNeeded;

    calBaseStat();
    RXShell::get().showLevelup();
    // The passive skills' REACHED flags and the skill slot locks are worked out in initJob(), so
    // they would stay at the old level without this call.
    initJob();

    const int newLevel = level.getInt();
    state()->getProgressHooks().repeatQuest(0, newLevel);
    state()->getProgressHooks().report(ProgressAction::AccountLevelUp, newLevel);

    Json::Value entry(Json::objectValue);
    entry["LV"] = newLevel;
    entry["KILL"] = killCount.str();
    LogManager::Instance()->add(kLogLevelUp, entry);

    // Saved after the level, the experience and the job data have all changed, so the document
    // holds one consistent state.
    save(1);
    SaveQueue::get().forcedUpdate();
    return true;
}

// Rebuilds everything that follows from JOB_ID and the account level: names, the next jobs on
// offer, the job's skills and the skill slot locks. addAccountExp() and load() call it after
// changing the stats; other code that changes the job or the level needs to do the same. It can be
// repeated, as the lists are cleared before they are filled.
void PlayerBattleInfo::initJob() {
    if (m_normalBattleInfo) m_normalBattleInfo->setSlotOpen();

    TableRegistry* tables = TableRegistry::Instance();
    const RXExcel& jobs = tables->getTable("jobchangetable2");
    const RXExcel& names = tables->getTable("string_jobname_" + TableRegistry::languageCode());
    const RXExcel& descs = tables->getTable("string_jobdesc_" + TableRegistry::languageCode());
    int row = jobs.findRow(JOB_ID_COL, m_stats[JOB_ID].getInt());
    // A job id that the table lacks is shown with the data of the first row; JOB_ID itself is not
    // changed.
    if (row < 0) row = 0;

    jobName = names.getString(jobs.getInt(row, JOB_NAME_ROW));
    jobDesc = descs.getString(jobs.getInt(row, JOB_DESC_ROW));
    // Kept among the stats and therefore saved with them, but the table wins: load() reads the
    // stored value and then calls this method, which overwrites it. checkUpgrade() compares the
    // account level with it.
    m_stats[NEXT_JOB_LEVEL] = jobs.getInt(row, JOB_NEXT_LEVEL);
    nextJobCount = jobs.getInt(row, JOB_NEXT_COUNT);
    // An id of -1 marks an unused entry. Entries past nextJobCount keep the name and skills of an
    // earlier call, so the id has to be checked first.
    for (NextJob& next : nextJobs) next.id = -1;
    jobCode = jobs.getString(row, 0);
    jobLook = jobs.getInt(row, JOB_LOOK);
    jobActorValue = jobs.getInt(row, JOB_ACTOR_VALUE);
    jobSnapshotBytes[0] = static_cast<unsigned char>(jobs.getInt(row, JOB_SNAPSHOT_1));
    jobSnapshotBytes[1] = static_cast<unsigned char>(jobs.getInt(row, JOB_SNAPSHOT_2));

    SkillBattleInfo* skills = m_skillBattleInfo.get();
    // A row names at most three next jobs; a larger count is read as three.
    for (int i = 0; i < nextJobCount && i < kNextJobs; ++i) {
        NextJob& next = nextJobs[i];
        // The id is held in eight signed bits, so job ids have to stay between -128 and 127.
        next.id = static_cast<std::int8_t>(jobs.getInt(row, JOB_FIRST_NEXT + i));
        next.name = names.getString(next.id);
        next.activeSkills.clear();
        next.passiveSkills.clear();
        const int option = jobs.findRow(JOB_ID_COL, next.id);
        // A next job without a row of its own keeps its id and name and has no skills to show.
        if (option < 0) continue;
        next.code = jobs.getString(option, 0);
        // Columns 1 to 3 of the next job's row, the same three that fill jobLook and
        // jobSnapshotBytes for the current job.
        for (int b = 0; b < 3; ++b) next.bytes[b] = static_cast<unsigned char>(jobs.getInt(option, 1 + b));
        if (!skills) continue;
        if (SkillInfo* active = skills->findSkill(jobs.getInt(option, JOB_ACTIVE_SKILL), false))
            next.activeSkills.push_back(active);
        for (int k = 0; k < JOB_PASSIVE_PAIRS; ++k) {
            // Only the id half of each pair is read here, from columns 14, 16, 18, 20 and 22; the
            // level needed matters only for the current job below. Ids that findSkill() does not
            // know are left out.
            if (SkillInfo* passive = skills->findSkill(jobs.getInt(option, JOB_FIRST_PASSIVE_PAIR + 1 + 2 * k), true))
                next.passiveSkills.push_back(passive);
        }
    }

    // Without the skill part the texts and next jobs above are still set, but the job's skills and
    // the slot locks are skipped.
    if (!skills) return;
    // Unlike the passive list, which leaves out null, this pointer is stored as found and can be
    // null, so readers have to test it.
    skills->jobActiveSkill = skills->findSkill(jobs.getInt(row, JOB_ACTIVE_SKILL), false);
    skills->jobPassiveSkills.clear();
    for (int k = 0; k < JOB_PASSIVE_PAIRS; ++k) {
        const int needed = jobs.getInt(row, JOB_FIRST_PASSIVE_PAIR + 2 * k);
        const int id = jobs.getInt(row, JOB_FIRST_PASSIVE_PAIR + 1 + 2 * k);
        // An id below 1 marks an empty pair; the loop goes on, since later pairs may be filled.
        if (id < 1) continue;
        SkillInfo* skill = skills->findSkill(id, true);
        if (!skill) continue;
        // The skill joins the list either way; the flag tells whether the account level is high
        // enough. A passive that needs level 30 gets 0 at level 29 and 1 at level 30.
        skill->set(SkillInfo::REACHED, m_stats[ACCOUNT_LEVEL] >= needed ? 1 : 0);
        skills->jobPassiveSkills.push_back(skill);
    }

    ContentsOpenManager* contents = state()->getContentsOpenManager();
    for (int i = 0; i < SkillBattleInfo::kSlots; ++i) {
        // Skill slot i belongs to content i + 1, so slot 0 opens with content 1.
        const int index = kFirstSkillSlotContent + i;
        ContentsOpenInfo* entry = contents->getContentsOpenInfo(index);
        SkillBattleInfo::SlotLock& lock = skills->slotLocks[i];
        lock.open = contents->isContensOpen(index) ? 1 : 0;
        // A content without an entry gives an empty title, and levelText() then writes 00 into the
        // unlock text.
        lock.title = entry ? entry->description : std::string();
        lock.caption = RXStringTable::text(kTextSlotLocked);
        lock.unlockText = RXStringTable::text(kTextOpensAt) + levelText(entry);
    }
}

// ---------------------------------------------------------------------------------------
// [SECTION] lists

void PlayerBattleInfo::initHeroUnit() {
    m_heroes.clear();
    m_units.clear();
    TableRegistry* tables = TableRegistry::Instance();
    const RXExcel& heroes = tables->getTable("new_hero_table");
    for (int i = 0; i < heroes.rowCount; ++i) addHero(heroes.getInt(i, kHeroIdColumn), 1)->listIndex = i;

    const RXExcel& units = tables->getTable("unitdata");
    // Counts only the rows that are kept, so listIndex matches the position in m_units: grades 1,
    // -1 and 2 give the first and third row the indexes 0 and 1.
    int added = 0;
    for (int i = 0; i < units.rowCount; ++i) {
        const int grade = units.getInt(i, kUnitGradeColumn);
        if (grade == -1) continue;
        PlayerInfo* unit = addUnit(units.getInt(i, 0), grade == 1 ? 1 : 0);
        unit->level = 0;
        unit->set(PlayerInfo::GRADE, grade);
        unit->set(PlayerInfo::OPENED, 0);
        // addUnit() already ran this, but before GRADE was set, so the values are worked out
        // again.
        unit->calBaseStat(nullptr, 1.0f);
        unit->listIndex = added++;
        unit->isNew = 0;
        unit->checkCanUpgrade(nullptr);
    }
}

// Creates a hero from a data id and appends it. The id, kind and level are in place before
// initSkill() and calBaseStat() run. The list holds pointers, so the returned address stays valid
// while the list grows and ends when the hero is removed or the list is cleared.
PlayerInfo* PlayerBattleInfo::addHero(int dataId, unsigned char opened) {
    auto hero = std::make_unique<PlayerInfo>();
    hero->set(PlayerInfo::DATA_ID, dataId);
    hero->set(PlayerInfo::KIND, PlayerInfo::KIND_HERO);
    hero->set(PlayerInfo::OPENED, static_cast<int>(opened));
    hero->level = 1;
    hero->listIndex = static_cast<int>(m_heroes.size());
    hero->initSkill();
    hero->calBaseStat(nullptr, 1.0f);
    m_heroes.push_back(std::move(hero));
    return m_heroes.back().get();
}

PlayerInfo* PlayerBattleInfo::addUnit(int dataId, unsigned char opened) {
    auto unit = std::make_unique<PlayerInfo>();
    unit->set(PlayerInfo::DATA_ID, dataId);
    unit->set(PlayerInfo::KIND, PlayerInfo::KIND_UNIT);
    unit->set(PlayerInfo::OPENED, static_cast<int>(opened));
    unit->level = 0;
    // The size before the push is the position the new unit is about to take.
    unit->listIndex = static_cast<int>(m_units.size());
    unit->initSkill();
    unit->calBaseStat(nullptr, 1.0f);
    m_units.push_back(std::move(unit));
    return m_units.back().get();
}

// The kind encoded in the id is checked first, so an id of another kind is turned away without a
// search. If several heroes share a data id, the first in the list is returned.
PlayerInfo* PlayerBattleInfo::findHero(int dataId) {
    if (TableRegistry::getDataKind(dataId) != kHeroKind) return nullptr;
    for (const auto& hero : m_heroes) {
        if (hero->get(PlayerInfo::DATA_ID) == dataId) return hero.get();
    }
    return nullptr;
}

// A data id alone does not identify a unit: entries may share it and differ in their NFT id, so
// both have to match.
PlayerInfo* PlayerBattleInfo::findUnit(int dataId, int nftId) {
    for (const auto& unit : m_units) {
        if (unit->get(PlayerInfo::DATA_ID) == dataId && unit->getNFT_ID() == nftId) return unit.get();
    }
    return nullptr;
}

PlayerInfo* PlayerBattleInfo::findUnit(const RXCryptoInteger& dataId, int nftId) {
    for (const auto& unit : m_units) {
        if (unit->get(PlayerInfo::DATA_ID) == dataId.value && unit->getNFT_ID() == nftId) return unit.get();
    }
    return nullptr;
}

namespace {
// Takes ownership of a record made with new. The caller must not delete it or add it to a second
// list, as each list would free it. Null is handed back and leaves the list unchanged.
PlayerInfo* adopt(std::vector<std::unique_ptr<PlayerInfo>>& list, PlayerInfo* record) {
    if (!record) return nullptr;
    record->listIndex = static_cast<int>(list.size());
    list.emplace_back(record);
    return record;
}

// Erasing the entry also deletes the record, so the caller's pointer is dead afterwards. A record
// that is not in the list changes nothing. Those behind it keep their listIndex: taking the middle
// one from 0, 1, 2 leaves 0 and 2.
void drop(std::vector<std::unique_ptr<PlayerInfo>>& list, PlayerInfo* record) {
    std::erase_if(list, [record](const std::unique_ptr<PlayerInfo>& r) { return r.get() == record; });
}
}  // namespace

PlayerInfo* PlayerBattleInfo::addHero(PlayerInfo* hero) { return adopt(m_heroes, hero); }
PlayerInfo* PlayerBattleInfo::addUnit(PlayerInfo* unit) { return adopt(m_units, unit); }
void PlayerBattleInfo::removeHero(PlayerInfo* hero) { drop(m_heroes, hero); }
void PlayerBattleInfo::removeUnit(PlayerInfo* unit) { drop(m_units, unit); }

// Searches by the unique id of one record, where findHero() goes by the data id from the tables.
PlayerInfo* PlayerBattleInfo::findHeroID(unsigned long long uniqueId) {
    for (const auto& hero : m_heroes) {
        if (hero->uniqueId == uniqueId) return hero.get();
    }
    return nullptr;
}

PlayerInfo* PlayerBattleInfo::findUnitID(unsigned long long uniqueId, int nftId) {
    for (const auto& unit : m_units) {
        if (unit->uniqueId == uniqueId && unit->getNFT_ID() == nftId) return unit.get();
    }
    return nullptr;
}

// The first record of the list is the player's hero; null until the list has been filled, which
// recomputeHero() allows for.
PlayerInfo* PlayerBattleInfo::getHero() { return m_heroes.empty() ? nullptr : m_heroes.front().get(); }

void PlayerBattleInfo::recomputeHero() {
    if (PlayerInfo* hero = getHero()) hero->calBaseStat(nullptr, 1.0f);
}

// Creates one rune per table row, whether owned or not. It also empties the decks and selects deck
// 0, so saved runes and decks have to be restored after this call.
void PlayerBattleInfo::initRune() {
    m_runes.clear();
    runeDeckIndex = 0;
    for (auto& deck : runeDecks) deck.fill(0);
    const RXExcel& table = TableRegistry::Instance()->getTable("runetable");
    for (int row = 0; row < table.rowCount; ++row) {
        auto rune = std::make_unique<RuneInfo>();
        rune->set(RuneInfo::ID, table.getInt(row, 0));
        rune->calBaseStat();
        m_runes.push_back(std::move(rune));
    }
}

void PlayerBattleInfo::initWingTrait() {
    m_traits.clear();
    const RXExcel& table = TableRegistry::Instance()->getTable("wingtrait");
    for (int row = 0; row < table.rowCount; ++row) {
        auto trait = std::make_unique<WingTraitInfo>();
        trait->set(WingTraitInfo::ID, table.getInt(row, 0));
        // Columns 1 to 3 go to LINK1 and the two stats after it, so those three enumerators must
        // stay consecutive.
        for (int k = 0; k < 3; ++k) trait->set(WingTraitInfo::LINK1 + k, table.getInt(row, 1 + k));
        trait->calBaseStat();
        m_traits.push_back(std::move(trait));
    }
}

void PlayerBattleInfo::initWing() {
    // Raises a wing level of 0 to 1 and leaves a level already loaded untouched.
    if (m_stats[WING_LEVEL] == 0) m_stats[WING_LEVEL] = 1;
    m_wings.clear();
    normalWingCount = 0;
    const RXExcel& table = TableRegistry::Instance()->getTable("wingdata");
    for (int row = 0; row < table.rowCount; ++row) {
        auto wing = std::make_unique<WingInfo>();
        wing->set(WingInfo::ID, table.getInt(row, 0));
        wing->calBaseStat();
        if (table.getInt(row, 1) == 0) ++normalWingCount;
        m_wings.push_back(std::move(wing));
    }
    // No wing is equipped after a rebuild. The field is a position in m_wings, not a wing id, so a
    // choice made against an older list would not carry over.
    equippedWing = -1;
}

// Null when nothing is equipped or the position lies outside the list, so callers have to test the
// result.
WingInfo* PlayerBattleInfo::getEquipWing() {
    if (equippedWing < 0 || equippedWing >= static_cast<int>(m_wings.size())) return nullptr;
    return m_wings[equippedWing].get();
}

WingInfo* PlayerBattleInfo::findWingInfo(int wingId) {
    for (const auto& wing : m_wings) {
        if (wing->get(WingInfo::ID) == wingId) return wing.get();
    }
    return nullptr;
}

WingTraitInfo* PlayerBattleInfo::findWingTraitInfo(int traitId) {
    for (const auto& trait : m_traits) {
        if (trait->get(WingTraitInfo::ID) == traitId) return trait.get();
    }
    return nullptr;
}

// The bonus of the row for the current wing level alone, not a sum over the levels below it; 0 for
// level 0 or for a level without a row.
int PlayerBattleInfo::getWingHeroStatBonus() {
    const int level = m_stats[WING_LEVEL].getInt();
    if (level == 0) return 0;
    const RXExcel& table = TableRegistry::Instance()->getTable("winglvuptable");
    const int row = table.findRow(0, level);
    return row < 0 ? 0 : table.getInt(row, kWingBonusColumn);
}

RuneInfo* PlayerBattleInfo::findRune(int runeId) {
    for (const auto& rune : m_runes) {
        if (rune->get(RuneInfo::ID) == runeId) return rune.get();
    }
    return nullptr;
}

// The list holds a record for each row of the rune table, so owned runes are told apart by a level
// above 0.
int PlayerBattleInfo::getRuneHaveCount() {
    int count = 0;
    for (const auto& rune : m_runes) {
        if (rune->get(RuneInfo::LEVEL) > 0) ++count;
    }
    return count;
}

// Resolves a place of the selected deck to its rune. The result is null for a place or deck out of
// range, for a stored id that is not of the rune kind, and for a rune missing from the list.
RuneInfo* PlayerBattleInfo::getRuneSlotInfo(int place) {
    if (place < 0 || place >= kRunePlaces || runeDeckIndex < 0 || runeDeckIndex >= kRuneDecks) return nullptr;
    const int id = runeDecks[runeDeckIndex][place];
    if (TableRegistry::getDataKind(id) != kRuneKind) return nullptr;
    return findRune(id);
}

void PlayerBattleInfo::resetDamageMeter() {
    damageMeterValues.fill(0);
}

// ---------------------------------------------------------------------------------------
// [SECTION] badges and double speed

void PlayerBattleInfo::checkUpgrade() {
    GrowthHooks::run(growth().godWeaponBadges, m_godWeaponManager.get());
    GrowthHooks::run(growth().vehicleBadges, m_vehicleManager.get());
    if (m_awakenManager) m_awakenManager->checkUpgrade();
    GrowthHooks::run(growth().petBadges, m_petManager.get());

    jobChangeBadge = m_stats[ACCOUNT_LEVEL] >= m_stats[NEXT_JOB_LEVEL] ? 1 : 0;

    // Cleared before the test, so no wing badge survives while the wings are closed.
    wingBadge = wingTraitBadge = wingMaterialBadge = wingBadgeAny = 0;
    if (wingOpen) {
        wingMaterialBadge = state()->getItemInfo()->get(ItemInfo::WING_MATERIAL) > 0 ? 1 : 0;
        for (const auto& wing : m_wings) {
            // Wings of kind 0 only get their values refreshed here; only those of kind 1 can light
            // the badge.
            if (wing->get(WingInfo::KIND) == 0) wing->calBaseStat();
            if (wing->get(WingInfo::KIND) == 1 && wing->canLevelup()) wingBadge = 1;
        }
        for (const auto& trait : m_traits) {
            if (trait->canLevelup()) wingTraitBadge = 1;
        }
        wingBadgeAny = wingBadge || wingTraitBadge || wingMaterialBadge ? 1 : 0;
    }

    gearSlotBadge = 0;
    for (GearSlotInfo& slot : m_gearSlots) {
        // While gear slots are closed each slot's badge is 0 and isCanUpgrade() is not asked; one
        // slot with a badge is enough to light the shared one.
        slot.badge = gearSlotOpen && slot.isCanUpgrade() ? 1 : 0;
        if (slot.badge) gearSlotBadge = 1;
    }

    // The returned time is not needed; the call is made for its side effect of refilling the
    // charges once they are due.
    getBattleSpeedResetRemainTime();
}

// Whole seconds of double speed left. This is more than a query: once the end is more than a
// second past, it also switches a running double speed off.
long long PlayerBattleInfo::getBattleSpeedRemainTime() {
    const long long d = signedTicks(battleSpeedEnd, nowTicks());
    // Division truncates towards zero, so 90.7 seconds left gives 90 and half a second past the
    // end gives 0. Within that last second the speed is not switched off yet.
    if (d >= -static_cast<long long>(app::FT_SECOND)) return d / static_cast<long long>(app::FT_SECOND);
    UserDataManagerBase* player = state();
    // Both conditions must hold, so calls made while double speed is off leave the battle speed
    // alone.
    if (player->doubleSpeedActive && player->doubleSpeedOn > 0) {
        player->doSetNormalBatttleSpeed(false);
        player->doRestoreNormalBattleSpeed();
    }
    return 0;
}

// True only with at least one whole second left: 0.9 seconds already counts as over. It shares the
// switching-off of the method it calls.
bool PlayerBattleInfo::isBattleSpeedActivation() { return getBattleSpeedRemainTime() > 0; }

// Spends one charge and starts double speed; without a charge nothing happens.
void PlayerBattleInfo::doBattleSpeed2xActivation() {
    if (m_stats[SPEED_CHARGES] < 1) return;
    m_stats[SPEED_CHARGES] -= 1;
    // The end is counted from now and not added to time still running: with 60 seconds left and a
    // duration of 1,800, the new remainder is 1,800, not 1,860.
    battleSpeedEnd = nowTicks() + static_cast<std::uint64_t>(speedDurationSeconds) * app::FT_SECOND;
    state()->doSetNormalBatttleSpeed(true);
    state()->doRestoreNormalBattleSpeed();
    // Saved and pushed at once, so the spent charge and the new end time go out together.
    save(1);
    SaveQueue::get().forcedUpdate();
}

// Whole seconds until the next refill. When the refill time is more than a second past, the call
// itself picks the next time, sets the charges, saves and returns 0; the real wait shows from the
// next call on.
long long PlayerBattleInfo::getBattleSpeedResetRemainTime() {
    const std::uint64_t now = nowTicks();
    const long long d = signedTicks(battleSpeedNextRefill, now);
    if (d >= -static_cast<long long>(app::FT_SECOND)) return d / static_cast<long long>(app::FT_SECOND);
    // An interval of 0 would search forever; the refill time then stays where it is.
    if (speedRefillSeconds > 0) {
        const std::uint64_t midnight = app::FT2ULL(app::FTDefaultDayTime(app::FTGetNow()));
        // Candidates are multiples of the interval counted from midnight. With 28,800 seconds they
        // lie at 28,800, 57,600 and 86,400, and at 36,000 seconds into the day 57,600 is chosen.
        // The + 1 lets the multiple at exactly 86,400, the next midnight, take part; without it no
        // candidate would be left in the last stretch of the day.
        for (long long k = 1; k * speedRefillSeconds < kSecondsPerDay + 1; ++k) {
            const std::uint64_t candidate =
                midnight + static_cast<std::uint64_t>(k * speedRefillSeconds) * app::FT_SECOND;
            // A time less than a second ahead is passed over, so the refill just granted is not
            // followed by another one moments later.
            if (candidate > now + app::FT_SECOND) {
                battleSpeedNextRefill = candidate;
                break;
            }
        }
    }
    // Set, not added: unused charges do not pile up from one refill to the next, and several
    // missed refills count as one.
    m_stats[SPEED_CHARGES] = speedChargesPerRefill;
    // The 0 keeps the leave time unstamped, since this can run from a mere badge check or time
    // query.
    save(0);
    SaveQueue::get().forcedUpdate();
    return 0;
}

// ---------------------------------------------------------------------------------------
// [SECTION] "player_battle"

void PlayerBattleInfo::save(unsigned char stampLogout) {
    UserDataManagerBase* player = state();
    if (stampLogout) player->offlineLeaveTime = nowTicks();
    // Whole seconds move into playSeconds and the accumulator starts again at 0: 12.7 adds 12.
    const unsigned int whole = static_cast<unsigned int>(playSecondsAccumulator);
    playSeconds += whole;
    playSecondsAccumulator = 0.0f;
    // Packs the progress into one comparable number: difficulty 2, chapter 3, stage 15 gives
    // 20,315. The order holds as long as chapter and stage stay below 100. Only a higher score
    // replaces the stored one, so replaying an earlier stage does not lower it.
    const RXCryptoInteger reached =
        m_stats[DIFFICULTY] * kBestScoreDifficulty + m_stats[CHAPTER] * kBestScoreChapter + m_stats[STAGE];
    if (reached > bestStageScore) bestStageScore = reached;

    Json::Value document(Json::objectValue);
    Json::Value& stats = document["stats"] = Json::Value(Json::arrayValue);
    // Stats are stored by position alone, without names, so a new ESTAT value belongs at the end,
    // just before STAT_COUNT; one put in the middle would shift every saved value after it.
    for (const RXCryptoInteger& s : m_stats) stats.append(s.getInt());
    document["Timer"].append(Json::UInt64(timer));
    Json::Value& info = document["info"] = Json::Value(Json::arrayValue);
    info.append(playSeconds);
    info.append(highestAveragePing);
    info.append(reservedCounter);
    Json::Value& offline = document["offline"] = Json::Value(Json::arrayValue);
    offline.append(Json::UInt64(player->offlineLeaveTime));
    offline.append(player->offlineSeconds);
    Json::Value& supply = document["supply"] = Json::Value(Json::arrayValue);
    supply.append(Json::UInt64(player->supplyTimer));
    // The flags follow the timer, so flag k sits at index k + 1, the offset that load() uses.
    for (unsigned char taken : player->limitSupplyTaken) supply.append(taken != 0);
    document["NICK"] = static_cast<int>(nicknameSet);
    document["LINK_REWARD"] = static_cast<int>(linkRewardPaid);
    Json::Value& slots = document["SLOT"] = Json::Value(Json::arrayValue);
    for (GearSlotInfo& slot : m_gearSlots) slots.append(slot.get(GearSlotInfo::LEVEL).getInt());
    // Written as text because the count can outgrow a JSON int; load() accepts it only as a
    // string.
    document["KILL"] = killCount.str();
    document["PET_USEID"] = std::to_string(GrowthHooks::ask(growth().equippedPetId, m_petManager.get(), 0));
    document["BATTLE_SP_END"] = Json::UInt64(battleSpeedEnd);
    document["BATTLE_SP_RESET_LAST"] = Json::UInt64(battleSpeedNextRefill);
    document["STAGE_SCORE"] = bestStageScore.getInt();
    const Json::Value none(Json::objectValue);
    document["DRAGON"] = GrowthHooks::ask(growth().savePets, m_petManager.get(), none);
    document["DRAGON_EXSKILL"] = GrowthHooks::ask(growth().saveSkills, m_petManager.get(), none);
    saveAwakenAndRelics(document);
    // Hands the document to the save queue. Level-ups, double speed and refills follow up with
    // forcedUpdate(), while a plain gain of experience does not.
    SaveQueue::get().setSaveData("player_battle", document);
}

// Restores a saved document over the state that init() has set up. Without a stats array it
// returns false and changes nothing. Past that point it returns true, and most missing or mistyped
// fields keep their present value.
bool PlayerBattleInfo::load(const Json::Value& document) {
    using namespace jsonread;
    const Json::Value& stats = member(document, "stats");
    if (!stats.isArray()) return false;
    // A shorter array leaves the remaining stats as they are, surplus entries are ignored, and an
    // entry that is not an int is skipped without moving the others.
    for (int i = 0; i < STAT_COUNT && i < static_cast<int>(stats.size()); ++i) {
        if (stats[i].isInt()) m_stats[i] = stats[i].asInt();
    }
    // Both depend on the stats just read, calBaseStat() on the level and initJob() on the job id
    // and level, so neither can move above the loop.
    calBaseStat();
    initJob();

    timer = toUInt64(element(member(document, "Timer"), 0), timer);
    const Json::Value& info = member(document, "info");
    playSeconds = toUInt(element(info, 0), playSeconds);
    highestAveragePing = toDouble(element(info, 1), highestAveragePing);
    reservedCounter = toUInt(element(info, 2), reservedCounter);

    UserDataManagerBase* player = state();
    const Json::Value& offline = member(document, "offline");
    // Unlike most fields, these two fall back to 0 and not to the present value, so a leave time
    // from before the load is not carried over.
    player->offlineLeaveTime = toUInt64(element(offline, 0), 0);
    player->offlineSeconds = toUInt(element(offline, 1), 0);
    const Json::Value& supply = member(document, "supply");
    if (!supply.isNull()) {
        player->supplyTimer = toUInt64(element(supply, 0), player->supplyTimer);
        for (std::size_t k = 0; k < player->limitSupplyTaken.size(); ++k) {
            const int at = static_cast<int>(k) + 1;
            player->limitSupplyTaken[k] = toBool(element(supply, at), player->limitSupplyTaken[k] != 0) ? 1 : 0;
        }
    }

    const Json::Value& nick = member(document, "NICK");
    if (nick.isInt()) nicknameSet = nick.asInt() != 0 ? 1 : 0;
    const Json::Value& linkReward = member(document, "LINK_REWARD");
    if (linkReward.isInt()) linkRewardPaid = linkReward.asInt() != 0 ? 1 : 0;
    const Json::Value& slots = member(document, "SLOT");
    if (slots.isArray()) {
        for (int i = 0; i < kGearSlots; ++i) {
            // A slot whose entry is not an int keeps its level; the others are recomputed as soon
            // as theirs is set.
            const Json::Value& level = element(slots, i);
            if (!level.isInt()) continue;
            m_gearSlots[i].set(GearSlotInfo::LEVEL, level.asInt());
            m_gearSlots[i].calBaseStat();
        }
    }
    const Json::Value& kill = member(document, "KILL");
    if (kill.isString()) {
        RXCryptoInteger count;
        count = killCount;
        count.set(kill.asString());
        killCount = count.value;
    }
    if (m_petManager) {
        const std::string pet = toText(member(document, "PET_USEID"), "0");
        std::uint64_t id = 0;
        // The whole text must be one unsigned number: 12x, an empty text or a value too large for
        // 64 bits gives id 0.
        const auto [end, error] = std::from_chars(pet.data(), pet.data() + pet.size(), id);
        if (growth().setEquippedPetId)
            growth().setEquippedPetId(*m_petManager, error == std::errc() && end == pet.data() + pet.size() ? id : 0);
    }
    // Documents without these times keep those set by init(), which leaves double speed off and a
    // refill due.
    battleSpeedEnd = toUInt64(member(document, "BATTLE_SP_END"), battleSpeedEnd);
    battleSpeedNextRefill = toUInt64(member(document, "BATTLE_SP_RESET_LAST"), battleSpeedNextRefill);
    const Json::Value& best = member(document, "STAGE_SCORE");
    if (best.isInt()) bestStageScore = best.asInt();

    if (m_petManager && growth().loadPets)
        growth().loadPets(*m_petManager, member(document, "DRAGON"), member(document, "DRAGON_EXSKILL"));
    loadAwakenAndRelics(document);
    return true;
}

// The paid-for awakening levels and the relic list have no document of their own, so they
// ride along here: "AWAKEN" = [six line levels in kind order, spent on random, spent on
// chosen], "RELIC" = {decimal relic id: [level, amount held]}.
void PlayerBattleInfo::saveAwakenAndRelics(Json::Value& document) {
    if (m_awakenManager) {
        Json::Value& awaken = document["AWAKEN"] = Json::Value(Json::arrayValue);
        for (int kind = 0; kind < AwakenManager::kLines; ++kind) {
            AwakenInfo* line = m_awakenManager->getLine(kind);
            // A missing line is written as 0 and not left out, because the entries are identified
            // by position and the two spent counters follow directly after the last line.
            awaken.append(line ? line->get(AwakenInfo::LEVEL).getInt() : 0);
        }
        awaken.append(m_awakenManager->get(AwakenManager::RANDOM_SPENT).getInt());
        awaken.append(m_awakenManager->get(AwakenManager::SELECT_SPENT).getInt());
    }
    Json::Value& relics = document["RELIC"] = Json::Value(Json::objectValue);
    for (const auto& relic : state()->getRelicList()) {
        Json::Value held(Json::arrayValue);
        held.append(relic->get(RelicInfo::LEVEL).getInt());
        held.append(relic->get(RelicInfo::AMOUNT).getInt());
        // JSON object keys are text, so the id is written in decimal and parsed back on loading.
        relics[relic->get(RelicInfo::ID).str()] = held;
    }
}

// Applies the relics and awakening levels over what is already there. Relics that the document
// does not name stay as they are, and either part may be missing.
void PlayerBattleInfo::loadAwakenAndRelics(const Json::Value& document) {
    using namespace jsonread;
    const Json::Value& relics = member(document, "RELIC");
    if (relics.isObject()) {
        for (const std::string& key : relics.getMemberNames()) {
            const Json::Value& held = member(relics, key);
            int id = 0;
            const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
            // A key that is not entirely a decimal int is skipped, and the remaining relics are
            // still read.
            if (error != std::errc() || end != key.data() + key.size()) continue;
            RelicInfo* relic = state()->findRelicInfo(id);
            // A saved relic that the list lacks is added with amount 0 first; if that yields no
            // record, the entry is dropped.
            if (!relic) relic = state()->addRelicInfo(id, 0);
            if (!relic) continue;
            relic->set(RelicInfo::LEVEL, toInt(element(held, 0), relic->get(RelicInfo::LEVEL).getInt()));
            relic->set(RelicInfo::AMOUNT, toInt(element(held, 1), relic->get(RelicInfo::AMOUNT).getInt()));
            // Has to follow the two set calls, so that the relic's values are worked out from the
            // loaded level.
            relic->calBaseStat();
        }
    }
    const Json::Value& awaken = member(document, "AWAKEN");
    if (m_awakenManager && awaken.isArray()) {
        for (int kind = 0; kind < AwakenManager::kLines; ++kind) {
            AwakenInfo* line = m_awakenManager->getLine(kind);
            const Json::Value& level = element(awaken, kind);
            if (line && level.isInt()) line->set(AwakenInfo::LEVEL, level.asInt());
        }
        // With six lines at indexes 0 to 5, the counters for random and chosen spending are at 6
        // and 7, as saveAwakenAndRelics() wrote them.
        const Json::Value& random = element(awaken, AwakenManager::kLines);
        const Json::Value& chosen = element(awaken, AwakenManager::kLines + 1);
        if (random.isInt()) m_awakenManager->set(AwakenManager::RANDOM_SPENT, random.asInt());
        if (chosen.isInt()) m_awakenManager->set(AwakenManager::SELECT_SPENT, chosen.asInt());
        // Run once at the end, after the line levels and both counters are in place.
        m_awakenManager->calBaseStat();
    }
}
