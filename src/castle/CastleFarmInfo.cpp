/*
 * Runs the castle farm: crops ripen in plots, two buildings level up on timers, experience raises
 * the farm level, and watering cans refill with time. init reads the tables and builds the lists,
 * then load lays the saved record over them, so init has to come first. calBaseStat derives what
 * the save leaves out, such as needed experience, openings and building stats, and must run again
 * after a level changes. checkUpgrade moves elapsed timers to their finished state and gathers the
 * notices of plots and buildings into one flag for the farm. Item counts live in ItemInfo, not
 * here.
 */
#include "castle/CastleFarmInfo.h"

#include <string>

#include "castle/CastleManager.h"
#include "engine/RXExcel.h"
#include "engine/RXStringTable.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/JsonRead.h"
#include "player/UserDataManager.h"

namespace {
// "castlebasic" row 0.
constexpr int kColAdCount = 15;
constexpr int kColAdCutMs = 16;
// "farmtable" row 0.
constexpr int kColMaxLevel = 0;
constexpr int kColExpBase = 1;
// Plot ids are added to this column, so plots 0 to 5 read columns 4 to 9, up to the storehouse's
// column.
constexpr int kColFirstPlotLevel = 4;
constexpr int kColStorehouseLevel = 10;
constexpr int kColWindmillLevel = 11;
constexpr int kColMaxCans = 12;
constexpr int kColCanIntervalMs = 13;
constexpr int kColCanCutMs = 14;
constexpr int kColBonusPerLevel = 15;
// "seedtable" rows.
constexpr int kColGrowMs = 1;
constexpr int kColYield = 2;
// Building tables.
constexpr int kColLevel = 0;
constexpr int kColPower = 1;
constexpr int kColCost = 2;
constexpr int kColDurationMs = 3;
// UI texts of the storehouse; the windmill's follow each.
constexpr int kTextName = 1270;
constexpr int kTextSubName = 1272;
constexpr int kTextDesc = 1274;

// Milliseconds to whole seconds as the tables are read: single precision, truncated.
int msToSeconds(int ms) { return static_cast<int>(static_cast<float>(ms) / 1000.0f); }

// Whole seconds from now to t, truncated toward zero.
long long secondsUntil(_FILETIME t) {
    // Truncation means 0.4 seconds ahead and 0.4 seconds past both give 0. The cast keeps the
    // division signed, so a time long past stays negative.
    return app::LocalFileTimeSubtract(t, app::FTGetNow()) / static_cast<long long>(app::FT_SECOND);
}

ItemInfo* castleFarmInfoItems() { return UserDataManager::Instance()->getItemInfo(); }

std::string uiText(int row) {
    const RXStringTable* table = RXStringTable::installed();
    return table ? table->getStrData(row) : std::string();
}

const char* buildingTable(int id) {
    return id == CastleFarmBuildingInfo::kStorehouse ? "storehousetable" : "windmilltable";
}

// The id of a decimal member name, or -1.
int memberId(const std::string& key) {
    // Three digits at most keep the value under 1000, so the sum below cannot overflow. Leading
    // zeros are accepted: "01" and "1" name the same id.
    if (key.empty() || key.size() > 3) return -1;
    int v = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Out-of-range values become 0 rather than the nearest limit: 256 and -1 both give 0.
unsigned char byteOf(int v) { return static_cast<unsigned char>(v < 0 || v > 255 ? 0 : v); }
}  // namespace

// --- Plots

long long CastleOneFarmInfo::getRemainTime() {
    if (state != STATE_GROWING) return 0;
    const long long left = secondsUntil(endTime);
    return left < 0 ? 0 : left;
}

// Changes state as well as the notice: this is where a growing plot turns ripe, so a plot whose
// time is up still counts as growing until the next call.
void CastleOneFarmInfo::checkUpgrade() {
    isNotice = 0;
    switch (state) {
        case STATE_RIPE:
            isNotice = 1;
            break;
        case STATE_GROWING:
            // Whole seconds are compared, so a plot with 0.9 seconds left already ripens.
            if (secondsUntil(endTime) < 1) {
                state = STATE_RIPE;
                isNotice = 1;
            } else {
                isNotice = castleFarmInfoItems()->get(ItemInfo::FARM_CANS) >= 1 ? 1 : 0;
            }
            break;
        case STATE_EMPTY:
            for (int k = 0; k < CastleFarmInfo::kSeedKinds; ++k) {
                // Relies on the item types of the seed kinds being consecutive, starting at
                // FARM_SEEDS.
                if (castleFarmInfoItems()->get(static_cast<ItemInfo::ETYPE>(ItemInfo::FARM_SEEDS + k)) >= 1) isNotice = 1;
            }
            break;
        default:
            break;
    }
}

// --- Buildings

void CastleFarmBuildingInfo::calBaseStat() {
    // The last row is taken as the highest level, so the table has to be sorted by level; an empty
    // table gives a maximum of 0.
    const RXExcel table(buildingTable(get(ID).getInt()));
    const int row = table.findRow(kColLevel, get(LEVEL).getInt());
    if (row >= 0) {
        set(POWER, table.getInt(row, kColPower));
        set(COST, table.getInt(row, kColCost));
        set(DURATION, msToSeconds(table.getInt(row, kColDurationMs)));
    }
    set(MAX_LEVEL, table.rowCount > 0 ? table.getInt(table.rowCount - 1, kColLevel) : 0);
}

// Looks up a level without touching a building, so it also serves levels the building does not
// have.
int CastleFarmBuildingInfo::getPower(int isWindmill, int level) {
    const RXExcel table(buildingTable(isWindmill ? kWindmill : kStorehouse));
    const int row = table.findRow(kColLevel, level);
    return row >= 0 ? table.getInt(row, kColPower) : 0;
}

long long CastleFarmBuildingInfo::getRemainTime() {
    if (state != STATE_LEVELLING) return 0;
    const long long left = secondsUntil(endTime);
    return left < 0 ? 0 : left;
}

void CastleFarmBuildingInfo::checkUpgrade() {
    isNotice = 0;
    // A closed building shows no notice, and its state and timer are left alone.
    if (get(LEVEL) == 0) return;
    switch (state) {
        case STATE_FINISHED:
            isNotice = 1;
            break;
        case STATE_LEVELLING:
            if (secondsUntil(endTime) < 1) {
                state = STATE_FINISHED;
                isNotice = 1;
            } else {
                // A building holds no pointer to its farm, so the ads left are reached through the
                // manager.
                const CastleFarmInfo* farm = UserDataManager::Instance()->getCastleManager()->getFarmInfo();
                const bool tickets = castleFarmInfoItems()->getAmount(ItemInfo::TIME_TICKET) > 0;
                isNotice = (tickets || (farm && farm->adCount != 0)) ? 1 : 0;
            }
            break;
        case STATE_IDLE:
            // COST belongs to the current level, so calBaseStat must have run since the level last
            // changed.
            isNotice = castleFarmInfoItems()->get(ItemInfo::FARM_LEVEL_MATERIAL) >= get(COST).get() ? 1 : 0;
            break;
        default:
            // A loaded state outside 0 to 2, such as 7, is treated as a finished level-up, so the
            // building does not stay stuck in it.
            state = STATE_FINISHED;
            isNotice = 1;
            break;
    }
}

// --- The farm

CastleFarmInfo::CastleFarmInfo() {
    setStat(STAT_COUNT);
    set(LEVEL, 1);
}

void CastleFarmInfo::init() {
    set(LEVEL, 1);
    set(EXP, 0);
    bonusStat = 0;
    const RXExcel basic("castlebasic");
    maxAdCount = byteOf(basic.getInt(0, kColAdCount));
    adCount = maxAdCount;
    // Unlike the other times this one keeps its fraction: 1500 ms gives 1.5 seconds.
    adCutSec = static_cast<float>(basic.getInt(0, kColAdCutMs)) / 1000.0f;

    const RXExcel farm("farmtable");
    expBase = farm.getInt(0, kColExpBase);
    maxWateringCan = farm.getInt(0, kColMaxCans);
    wateringCanCutSec = msToSeconds(farm.getInt(0, kColCanCutMs));
    wateringCanChargeSec = msToSeconds(farm.getInt(0, kColCanIntervalMs));
    bonusStatPerLevel = farm.getInt(0, kColBonusPerLevel);
    set(MAX_LEVEL, farm.getInt(0, kColMaxLevel));

    // Emptied first so that a second init does not double the lists; pointers to earlier plots,
    // buildings or seeds become invalid here.
    buildings.clear();
    plots.clear();
    seeds.clear();
    wateringCanTime = app::FTAddSec(app::FTGetNow(), wateringCanChargeSec);
    for (int id = 0; id < 2; ++id) {
        auto building = std::make_unique<CastleFarmBuildingInfo>();
        building->set(CastleFarmBuildingInfo::ID, id);
        building->set(
            CastleFarmBuildingInfo::OPEN_LEVEL,
            farm.getInt(0, id == CastleFarmBuildingInfo::kStorehouse ? kColStorehouseLevel : kColWindmillLevel));
        building->name = uiText(kTextName + id);
        building->subName = uiText(kTextSubName + id);
        building->desc = uiText(kTextDesc + id);
        // Pushed in id order, so the index equals the id; getYield and load depend on that.
        buildings.push_back(std::move(building));
    }
    for (int id = 0; id < kPlots; ++id) {
        auto plot = std::make_unique<CastleOneFarmInfo>();
        plot->set(CastleOneFarmInfo::ID, id);
        plot->set(CastleOneFarmInfo::OPEN_LEVEL, farm.getInt(0, kColFirstPlotLevel + id));
        plots.push_back(std::move(plot));
    }
    // Needs both lists filled, because it opens whatever level 1 already allows.
    calBaseStat();
    const RXExcel seedTable("seedtable");
    // The row number is the seed kind that plots save, so reordering the table's rows changes what
    // saved plots grow.
    for (int row = 0; row < seedTable.rowCount; ++row) {
        auto seed = std::make_unique<CastleFarmSeedInfo>();
        seed->growSec = msToSeconds(seedTable.getInt(row, kColGrowMs));
        seed->baseYield = seedTable.getInt(row, kColYield);
        seeds.push_back(std::move(seed));
    }
    // While this is 0, checkUpgrade does no more than clear the farm's notice.
    isOpen = 0;
}

void CastleFarmInfo::calBaseStat() {
    const int level = get(LEVEL).getInt();
    // Each level adds half the base: with a base of 100, level 1 needs 100, level 2 needs 150 and
    // level 3 needs 200.
    const float b = static_cast<float>(expBase);
    set(EXP_NEED, static_cast<int>(b + b * 0.5f * static_cast<float>(level - 1)));
    for (auto& building : buildings) {
        // Only a building still at level 0 is raised to 1, so repeated calls leave upgraded
        // buildings as they are.
        if (level >= building->get(CastleFarmBuildingInfo::OPEN_LEVEL).getInt() &&
            building->get(CastleFarmBuildingInfo::LEVEL) == 0)
            building->set(CastleFarmBuildingInfo::LEVEL, 1);
        // Comes after the opening so that a building just opened reads its level 1 row.
        building->calBaseStat();
    }
    for (auto& plot : plots) {
        // The open flag is not saved; after a load it is set again here from the farm level.
        if (level >= plot->get(CastleOneFarmInfo::OPEN_LEVEL).getInt() && plot->get(CastleOneFarmInfo::OPEN) == 0)
            plot->set(CastleOneFarmInfo::OPEN, 1);
    }
    // Widened before multiplying so the product cannot overflow an int.
    bonusStat = RXInteger(static_cast<long long>(bonusStatPerLevel) * level);
}

// Neither saves nor refreshes notices; both are left to the caller.
bool CastleFarmInfo::addExp(int amount) {
    if (get(LEVEL) >= get(MAX_LEVEL)) return false;
    long long carry = static_cast<long long>(get(EXP).getInt()) + amount;
    if (carry < get(EXP_NEED).getInt()) {
        set(EXP, static_cast<int>(carry));
        return false;
    }
    // The old need is subtracted before the level rises, since calBaseStat replaces it. With a
    // base of 100, level 1 and 80 experience, adding 200 makes 280: minus 100 leaves 180 at level
    // 2, minus 150 leaves 30 at level 3, which needs 200, so the loop stops with two materials
    // given.
    do {
        carry -= get(EXP_NEED).getInt();
        add(LEVEL, 1);
        calBaseStat();
        castleFarmInfoItems()->add(ItemInfo::FARM_LEVEL_MATERIAL, 1);
    } while (carry >= get(EXP_NEED).getInt() && get(LEVEL) < get(MAX_LEVEL));
    // At the maximum the carry left over stays as it is.
    set(EXP, static_cast<int>(carry));
    return true;
}

int CastleFarmInfo::getYield(int seedIndex) {
    if (seedIndex < 0 || seedIndex >= static_cast<int>(seeds.size())) return 0;
    const float y = static_cast<float>(seeds[seedIndex]->baseYield);
    const float p =
        buildings.size() > 1 ? static_cast<float>(buildings[1]->get(CastleFarmBuildingInfo::POWER).getInt()) : 0.0f;
    // A factor of 0 or 1, so a closed windmill adds nothing whatever its POWER holds.
    const float windmillOpen =
        buildings.size() > 1 && buildings[1]->get(CastleFarmBuildingInfo::LEVEL) > 0 ? 1.0f : 0.0f;
    // A base yield of 10 with power 2500 gives 12.5, truncated to 12.
    return static_cast<int>(y * (p * windmillOpen) / 10000.0f + y);
}

void CastleFarmInfo::proc() {
    ItemInfo* counters = castleFarmInfoItems();
    const RXInteger& held = counters->value(ItemInfo::FARM_CANS);
    if (held >= maxWateringCan) {
        // Full: the next can comes a whole interval after the count drops.
        wateringCanTime = app::FTAddSec(app::FTGetNow(), wateringCanChargeSec);
        return;
    }
    const long long due = app::LocalFileTimeSubtract(wateringCanTime, app::FTGetNow());
    // File times count 100 ns ticks, so this waits while a full second or more is left; a can
    // arrives up to one second early.
    if (due > 9999999) return;
    const long long overdue = -due / static_cast<long long>(app::FT_SECOND);
    // One can for the interval that ended, plus one for each whole interval since: at 600 seconds
    // per can, 1500 seconds overdue earns 1 + 2 = 3. An interval of 0 skips the division and earns
    // one.
    const long long earned = 1 + (wateringCanChargeSec > 0 ? overdue / wateringCanChargeSec : 0);
    // Counted from now, so a part interval already elapsed is not carried over.
    wateringCanTime = app::FTAddSec(app::FTGetNow(), wateringCanChargeSec);
    if (held.getInt64() + earned > maxWateringCan)
        counters->set(ItemInfo::FARM_CANS, maxWateringCan);
    else
        counters->add(ItemInfo::FARM_CANS, earned);
    // The can count and the next due time are stored separately; saving both keeps a reload from
    // granting the same cans again.
    counters->save();
    save();
    // A new can may give growing plots a notice.
    checkUpgrade();
}

void CastleFarmInfo::checkUpgrade() {
    isNotice = 0;
    if (!isOpen) return;
    // Every plot and building is updated before the notices are gathered, because these calls also
    // advance states; stopping at the first notice would leave later timers unprocessed.
    for (auto& plot : plots) plot->checkUpgrade();
    for (auto& building : buildings) building->checkUpgrade();
    for (auto& plot : plots) {
        if (plot->isNotice) isNotice = 1;
    }
    for (auto& building : buildings) {
        if (building->isNotice) isNotice = 1;
    }
}

void CastleFarmInfo::save() {
    Json::Value document(Json::objectValue);
    Json::Value& stats = document["STATS"] = Json::Value(Json::arrayValue);
    stats.append(get(LEVEL).getInt());
    stats.append(get(EXP).getInt());
    stats.append(static_cast<Json::UInt64>(app::FT2ULL(wateringCanTime)));
    stats.append(static_cast<int>(adCount));
    Json::Value& farm = document["FARM"] = Json::Value(Json::objectValue);
    for (auto& plot : plots) {
        Json::Value entry(Json::arrayValue);
        entry.append(static_cast<int>(plot->state));
        entry.append(static_cast<int>(plot->seedIndex));
        entry.append(static_cast<Json::UInt64>(app::FT2ULL(plot->endTime)));
        // Keyed by id as decimal text, the form memberId reads back.
        farm[plot->get(CastleOneFarmInfo::ID).str()] = entry;
    }
    Json::Value& build = document["BUILD"] = Json::Value(Json::objectValue);
    for (auto& building : buildings) {
        Json::Value entry(Json::arrayValue);
        entry.append(building->get(CastleFarmBuildingInfo::LEVEL).getInt());
        entry.append(static_cast<int>(building->state));
        entry.append(static_cast<Json::UInt64>(app::FT2ULL(building->endTime)));
        build[building->get(CastleFarmBuildingInfo::ID).str()] = entry;
    }
    NetDataManager::Instance()->setSaveData(NetDataManager::SAVE_FILE_NAME_castleFarmInfo, document);
}

bool CastleFarmInfo::load(Json::Value& document) {
    using jsonread::element;
    using jsonread::member;
    const Json::Value& stats = member(document, "STATS");
    if (stats.isArray()) {
        const int level = jsonread::toInt(element(stats, 0), 1);
        set(LEVEL, level < 1 ? 1 : level);
        set(EXP, jsonread::toInt(element(stats, 1), 0));
        // A missing due time reads as 0, far in the past, so the next proc fills the cans to their
        // maximum.
        wateringCanTime = app::ULL2FT(jsonread::toUInt64(element(stats, 2), 0));
        adCount = byteOf(jsonread::toInt(element(stats, 3), 0));
    }
    const Json::Value& farm = member(document, "FARM");
    if (farm.isObject()) {
        for (const std::string& key : farm.getMemberNames()) {
            const int id = memberId(key);
            if (id < 0 || id >= static_cast<int>(plots.size())) continue;
            CastleOneFarmInfo* plot = plots[id].get();
            const Json::Value& entry = farm[key];
            // Kept as an int for the check below: a saved 300 would become 0 in a byte and pass as
            // seed kind 0.
            const int seed = jsonread::toInt(element(entry, 1), 0);
            plot->state = byteOf(jsonread::toInt(element(entry, 0), 0));
            plot->endTime = app::ULL2FT(jsonread::toUInt64(element(entry, 2), 0));
            plot->seedIndex = byteOf(seed);
            // A seed kind the table does not hold could never be harvested: the plot is emptied.
            if (seed < 0 || seed >= static_cast<int>(seeds.size())) {
                plot->state = CastleOneFarmInfo::STATE_EMPTY;
                plot->seedIndex = 0;
                plot->endTime = _FILETIME{};
            }
        }
    }
    const Json::Value& build = member(document, "BUILD");
    if (build.isObject()) {
        for (const std::string& key : build.getMemberNames()) {
            const int id = memberId(key);
            if (id < 0 || id >= static_cast<int>(buildings.size())) continue;
            CastleFarmBuildingInfo* building = buildings[id].get();
            const Json::Value& entry = build[key];
            const int level = jsonread::toInt(element(entry, 0), 0);
            building->set(CastleFarmBuildingInfo::LEVEL, level < 0 ? 0 : level);
            building->state = byteOf(jsonread::toInt(element(entry, 1), 0));
            building->endTime = app::ULL2FT(jsonread::toUInt64(element(entry, 2), 0));
        }
    }
    // Stats come first, since the notice pass compares held material with each building's COST. If
    // the farm is open, that pass also finishes timers that ran out while the game was closed.
    calBaseStat();
    checkUpgrade();
    return true;
}
