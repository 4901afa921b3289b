// The registry: the table lists, loading, and the data-id lookups.
#include "player/TableRegistry.h"

#include <array>
#include <climits>

#include "engine/RXFile.h"
#include "engine/RXUtil.h"
#include "player/UserDataManager.h"

namespace {

// Load order; the string tables load after "season_pass".
const char* const kDataTables[] = {"new_hero_table",
                                   "enemy",
                                   "active_skill",
                                   "passive_skill",
                                   "unitdata",
                                   "extra_item",
                                   "money",
                                   "etc_skill",
                                   "account_level",
                                   "shop_gear",
                                   "base_data",
                                   "reward_account_level",
                                   "reward_7days",
                                   "main_quest",
                                   "daily_login_reward",
                                   "worldboss_reward",
                                   "etc_shop_items",
                                   "7day",
                                   "season_pass",
                                   "relic",
                                   "relicrandomtable",
                                   "guildruin",
                                   "guildbox",
                                   "guildbossrank",
                                   "geardefaultstat",
                                   "gearvalueupgrade1",
                                   "newgeartable",
                                   "gearselltable",
                                   "gearextraability",
                                   "unitpartyeffect",
                                   "unitlvup",
                                   "hero_active_skill",
                                   "skilllvup",
                                   "job_passive_skill",
                                   "summonunitandskill",
                                   "runetable",
                                   "runesummon",
                                   "godweapondata",
                                   "specialweaponability",
                                   "godweaponlvuptable",
                                   "gemexptable",
                                   "gemgradetable",
                                   "gemsubability",
                                   "gemdefaultstat",
                                   "wingdata",
                                   "winglvuptable",
                                   "specialwingability",
                                   "wingtrait",
                                   "rewardtable",
                                   "labtable",
                                   "dailyquest",
                                   "dailyquestcompletereward",
                                   "repeatablequest",
                                   "promotionquest",
                                   "offlinedefaultreward",
                                   "offlineextrareward",
                                   "arenarankpoint",
                                   "slotenchanttable",
                                   "herocostumetable2",
                                   "awakentable",
                                   "heroawakenlvtable",
                                   "dragonegg",
                                   "dragontable",
                                   "dragonlvtable",
                                   "dragonskill",
                                   "jobchangetable2"};
// Both loadExcelData and registryTableNames compare against this name to decide where the string
// tables go, so the two orders stay equal. It must match an entry of the list above; without a
// match the string tables would not be loaded there at all.
const char* const kStringsAfter = "season_pass";

// Base names without the language: localised() turns "string_help" into "string_help_en", which is
// both the file name and the key in m_tables.
const char* const kStringTables[] = {
    "string_hero_name",       "string_item_name",       "string_item_desc",       "string_skill_name",
    "string_skill_desc",      "string_skillname",       "string_bufftype",        "string_tutorial_desc",
    "string_unitname",        "string_unitskilldesc",   "string_rune_desc",       "string_rune_name",
    "string_godweaponname",   "string_wingname",        "string_wingabilitydesc", "string_wingtraitname",
    "string_wingtraitdesc",   "string_researchdesc",    "string_questname",       "string_promotionname",
    "string_gearname",        "string_geargrade",       "string_difficultyname",  "string_dragonname",
    "string_dragoneggname",   "string_dragonskillname", "string_dragonskilldesc", "string_servermaildesc",
    "string_servermailtitle", "string_jobdesc",         "string_jobname",         "string_help"};

// The first id of each range after the heroes (below 1000) and its kind code.
struct Range {
    // Inclusive lower bound. A range runs up to the next entry's bound, and the last one has no
    // upper end.
    long long from;
    int kind;
};
// Must stay sorted by the first id, because kindOf stops at the first bound above the id. Several
// kinds here (4, 23 and 25 among them) have no entry in kKindTables, so an id in those ranges has
// a kind but no row table.
constexpr Range kRanges[] = {{1000, 2},      {2000, 5},      {3000, 6},     {4000, 8},    {5000, 9},    {6000, 7},
                             {7000, 10},     {7600, 4},      {8000, 11},    {9000, 12},   {10000, 3},   {16000, 30},
                             {60000, 20},    {81000, 21},    {82000, 22},   {83000, 36},  {84000, 37},  {85000, 38},
                             {90000, 23},    {100000, 25},   {200000, 26},  {300000, 27}, {400000, 28}, {410000, 35},
                             {500000, 29},   {600000, 31},   {700000, 17},  {710000, 18}, {720000, 19}, {800000, 13},
                             {10100000, 32}, {10200000, 33}, {10300000, 34}};
constexpr int kTableRegistryHeroKind = 1;
constexpr int kRelicKind = 35;
// The relic table's column that holds the id of a passive skill; text() follows it to find the
// relic's name and description.
constexpr int kRelicSkillColumn = 6;
constexpr int kTableRegistryPassiveSkillKind = 6;

// The table of a kind, the column that holds the id, and where its name and description
// are (a column of the row naming a row of a string table; -1 for none).
struct KindTable {
    int kind;
    const char* table;
    int keyColumn;
    int nameColumn;
    const char* nameTable;
    int descColumn;
    const char* descTable;
};
// The order is free, but an entry's position is also its slot in m_kindTables. A kind may appear
// once only, since a later duplicate would replace the earlier one in KindIndex. The name and
// description columns may be the same: kind 5 uses cell 2 as the row number in both
// string_skill_name and string_skill_desc.
constexpr KindTable kKindTables[] = {
    {1, "new_hero_table", 1, -1, nullptr, -1, nullptr},
    {2, "unitdata", 0, 1, "string_unitname", 1, "string_unitname"},
    {5, "active_skill", 1, 2, "string_skill_name", 2, "string_skill_desc"},
    {6, "passive_skill", 1, 3, "string_skill_name", 3, "string_skill_desc"},
    {8, "hero_active_skill", 1, 3, "string_skillname", -1, nullptr},
    {9, "job_passive_skill", 0, -1, nullptr, -1, nullptr},
    {7, "etc_skill", 1, -1, nullptr, -1, nullptr},
    {10, "runetable", 0, 3, "string_rune_name", 4, "string_rune_desc"},
    {11, "wingdata", 0, 3, "string_wingname", 11, "string_wingabilitydesc"},
    {12, "godweapondata", 0, 2, "string_godweaponname", -1, nullptr},
    {3, "enemy", 0, -1, nullptr, -1, nullptr},
    {30, "herocostumetable2", 0, -1, nullptr, -1, nullptr},
    {20, "extra_item", 1, 2, "string_item_name", 2, "string_item_desc"},
    {21, "labtable", 0, -1, nullptr, 2, "string_researchdesc"},
    {22, "wingtrait", 0, 9, "string_wingtraitname", 10, "string_wingtraitdesc"},
    {36, "dailyquest", 0, 1, "string_questname", 1, "string_questname"},
    {37, "repeatablequest", 0, 1, "string_questname", 1, "string_questname"},
    {38, "promotionquest", 0, 1, "string_questname", 1, "string_questname"},
    {27, "money", 1, 2, "string_item_name", 2, "string_item_desc"},
    {35, "relic", 0, -1, nullptr, -1, nullptr},
    {17, "dragonegg", 0, 3, "string_dragoneggname", -1, nullptr},
    {18, "dragontable", 0, 2, "string_dragonname", -1, nullptr},
    {19, "dragonskill", 0, 2, "string_dragonskillname", 3, "string_dragonskilldesc"},
};

// The kind codes are small: a kind's table entry is found by its code.
constexpr int kKindSlots = 40;
// Filled during compilation. Slots start out null, and a kind that kKindTables does not list keeps
// its null, which tableOfKind passes on as "no table".
struct KindIndex {
    std::array<const KindTable*, kKindSlots> of{};
    constexpr KindIndex() {
        for (const KindTable& k : kKindTables) of[static_cast<std::size_t>(k.kind)] = &k;
    }
};
constexpr KindIndex kKindIndex;
// A new kind code of 40 or more stops the build here until kKindSlots is raised. The ranges are
// checked too, since their kinds are what kindOf hands to the lookups.
static_assert([] {
    for (const KindTable& k : kKindTables)
        if (k.kind < 0 || k.kind >= kKindSlots) return false;
    for (const Range& r : kRanges)
        if (r.kind < 0 || r.kind >= kKindSlots) return false;
    return true;
}());

// Null for a code outside the slots as well as for a kind without a table, such as 4, so callers
// need just one test.
const KindTable* tableOfKind(int kind) {
    return kind >= 0 && kind < kKindSlots ? kKindIndex.of[static_cast<std::size_t>(kind)] : nullptr;
}
// The position comes from pointer subtraction, so k must point into kKindTables and must not be
// null. resolveKindTables writes and the lookups read m_kindTables through this same number.
int kindSlot(const KindTable* k) { return static_cast<int>(k - kKindTables); }

std::string localised(const char* table) { return std::string(table) + "_" + TableRegistry::languageCode(); }

// The first row whose key cell equals id; ids beyond the int range match no cell.
int findRow(const RXExcel& table, int column, long long id) {
    // Without this test the cast would wrap: 4294968296 is 2^32 + 1000 and would become 1000,
    // finding the row of an unrelated unit.
    if (id < INT_MIN || id > INT_MAX) return -1;
    return table.findRow(column, static_cast<int>(id));
}

// Ids 7600 to 7999 (vehicles) and 16000 to 59999 (costumes) take their names from the player's
// records. Costumes still have a row table for their integer cells; vehicles have none, so getData
// answers -1 for them.
constexpr int kVehicleKind = 4;
constexpr int kCostumeKind = 30;

// The kind tables that getDataLen counts, by their base id.
struct BaseTable {
    int base;
    const char* table;
};
// These are exact keys, not ranges, and they are separate from kKindTables: a table added there is
// not counted by getDataLen until it is listed here.
constexpr BaseTable kBaseTables[] = {{0, "new_hero_table"},   {1000, "unitdata"},  {2000, "active_skill"},
                                     {3000, "passive_skill"}, {6000, "etc_skill"}, {10000, "enemy"}};

// The integer cell, or -1 when the row or the column is not in the table (a downloaded table
// may be cut short).
int cellOrNone(const RXExcel& table, int row, int column) {
    // The row of a failed lookup is -1 and is caught here, so callers can pass it straight on. A
    // cell that really holds -1 cannot be told apart from a missing one.
    if (row < 0 || row >= table.rowCount || column < 0 || column >= table.columnCount) return -1;
    return table.getInt(row, column);
}

// Handed out by reference so that Instance() can fill and resetInstance() can clear the same
// pointer.
TableRegistry*& instanceSlot() {
    static TableRegistry* instance = nullptr;
    return instance;
}

}  // namespace

TableRegistry* TableRegistry::Instance() {
    TableRegistry*& slot = instanceSlot();
    // The slot stays null until the constructor has loaded all the tables. Code that runs during
    // loading must not call Instance(), or it would start building a second registry.
    if (!slot) slot = new TableRegistry();
    return slot;
}

// Destroys the tables along with the registry, so references from getTable and pointers to the old
// instance must not be kept across this call.
void TableRegistry::resetInstance() {
    TableRegistry*& slot = instanceSlot();
    delete slot;
    slot = nullptr;
}

TableRegistry::TableRegistry() { loadExcelData(); }

void TableRegistry::loadExcelData() {
    // Nothing is downloaded while the registry loads: one listing of the download folder
    // answers which tables it holds.
    const RXFileBase::DownloadListing listing(*RXFile::Instance());
    for (const char* name : kDataTables) {
        // The subscript makes the entry on the first load and finds the same one on a reload, so
        // the table's address does not change.
        m_tables[name].load(name, 0);
        if (std::string(name) == kStringsAfter) loadStrData();
    }
    resolveKindTables();
}

void TableRegistry::resolveKindTables() {
    // The map's entries stay where they are once made (a reload or a release keeps them),
    // so each kind's tables are resolved once and the id lookups skip the search by name.
    static_assert(std::size(kKindTables) <= kKindTableCount);
    // The subscripts below insert an empty table when a name is not in the map yet, so rows is
    // never null for a listed kind. A misspelt table name therefore shows up as lookups that find
    // nothing, not as a crash.
    for (const KindTable& k : kKindTables) {
        KindTables& at = m_kindTables[static_cast<std::size_t>(kindSlot(&k))];
        at.rows = &m_tables[k.table];
        // Null records that the kind has no such text, and text() tests for it. For units both
        // pointers lead to "string_unitname_en".
        at.names = k.nameTable ? &m_tables[localised(k.nameTable)] : nullptr;
        at.descs = k.descTable ? &m_tables[localised(k.descTable)] : nullptr;
    }
}

void TableRegistry::loadStrData() {
    for (const char* name : kStringTables) {
        const std::string full = localised(name);
        // Only the contents are released. The entry stays in the map, so pointers already held in
        // m_kindTables remain valid while the table is filled again.
        m_tables[full].release();
        m_tables[full].load(full, 0);
    }
}

// Entries are emptied, not erased: erasing them would leave the pointers in m_kindTables dangling.
void TableRegistry::freeExcelData() {
    for (auto& [name, table] : m_tables) table.release();
}

std::vector<std::string> TableRegistry::registryTableNames() {
    std::vector<std::string> names;
    for (const char* name : kDataTables) {
        names.emplace_back(name);
        if (std::string(name) == kStringsAfter)
            for (const char* text : kStringTables) names.push_back(localised(text));
    }
    return names;
}

// Uses find instead of the subscript so that asking for an unknown name adds nothing to the map.
// Unknown names share one static empty table, whose reference outlives the registry.
const RXExcel& TableRegistry::getTable(std::string_view name) const {
    static const RXExcel empty;
    auto it = m_tables.find(name);
    return it == m_tables.end() ? empty : it->second;
}

// Keeps the kind of the last bound that is not above the id. For 7650 it passes 7000 (kind 10) and
// 7600 (kind 4), then stops at 8000 and answers 4. The id need not exist in a table.
int TableRegistry::kindOf(long long id) {
    int kind = kTableRegistryHeroKind;
    for (const Range& r : kRanges) {
        if (id < r.from) break;
        kind = r.kind;
    }
    return kind;
}

// No limit is applied here: the value goes on as a long long, and findRow turns away what does not
// fit an int.
long long TableRegistry::clampedId(const RXCryptoInteger& id) { return id.value.get(); }

int TableRegistry::getDataKind(int id) { return kindOf(id); }
int TableRegistry::getDataKind(const RXCryptoInteger& id) { return kindOf(clampedId(id)); }

// The kind is a parameter of its own because text() looks up a relic's skill as a passive skill
// without asking the id's range. A null table means the kind has none; a table with row -1 means
// the id was not found in it.
TableRegistry::Lookup TableRegistry::find(long long id, int kind) const {
    Lookup found;
    const KindTable* k = tableOfKind(kind);
    if (!k) return found;
    found.table = m_kindTables[static_cast<std::size_t>(kindSlot(k))].rows;
    if (found.table) found.row = findRow(*found.table, k->keyColumn, id);
    return found;
}

// For id 410003 and column 6, the kind is 35, column 0 of "relic" is searched for 410003, and cell
// 6 of the row found is the answer.
int TableRegistry::cell(long long id, int column) const {
    Lookup at = find(id, kindOf(id));
    if (!at.table) return -1;
    return cellOrNone(*at.table, at.row, column);
}

int TableRegistry::getData(int id, int column) const { return cell(id, column); }
int TableRegistry::getData(const RXCryptoInteger& id, int column) const { return cell(clampedId(id), column); }

std::string TableRegistry::getStrData(int id, int column) const {
    const int kind = kindOf(id);
    if (kind == kRelicKind) return std::string();
    Lookup at = find(id, kind);
    // Unlike cellOrNone, this read does not test the row itself, so a failed lookup has to leave
    // here.
    if (!at.table || at.row < 0) return std::string();
    return at.table->getString(at.row, column);
}

// Goes through two tables: the id's row gives a row number, and the kind's string table gives the
// text at that row. For unit 1005, column 0 of "unitdata" is searched for 1005; if cell 1 of that
// row holds 12, the name is row 12 of "string_unitname_en".
std::string TableRegistry::text(long long id, bool name) const {
    int kind = kindOf(id);
    // Leaves before the table lookup, as these names are not in string tables; a description is
    // always empty. Asking for a name creates the player state if it does not exist yet. The cast
    // loses nothing, since both ranges lie below 60000.
    if (kind == kVehicleKind || kind == kCostumeKind)
        return name ? UserDataManager::Instance()->ownedRecordName(static_cast<int>(id), kind == kVehicleKind) : "";
    if (kind == kRelicKind) {
        // A relic is named and described by its passive skill, looked up as one whatever the
        // cell's range.
        Lookup relic = find(id, kind);
        if (relic.row < 0) return std::string();
        const int skill = cellOrNone(*relic.table, relic.row, kRelicSkillColumn);
        if (skill < 0) return std::string();
        // Id and kind have to change together, so that the rest of the method treats the relic as
        // its skill. With 3012 in the relic's cell, the search goes to column 1 of "passive_skill"
        // and reads the text row from its cell 3.
        id = skill;
        kind = kTableRegistryPassiveSkillKind;
    }
    const KindTable* k = tableOfKind(kind);
    if (!k) return std::string();
    const int column = name ? k->nameColumn : k->descColumn;
    const KindTables& tables = m_kindTables[static_cast<std::size_t>(kindSlot(k))];
    const RXExcel* strings = name ? tables.names : tables.descs;
    // Heroes end here, for example: their entry has -1 and no string table for both texts.
    if (column < 0 || !strings) return std::string();
    Lookup at = find(id, kind);
    if (at.row < 0) return std::string();
    // A name cell the row does not have names nothing (rather than row 0 of the texts).
    const int textRow = cellOrNone(*at.table, at.row, column);
    if (textRow < 0) return std::string();
    return strings->getString(textRow);
}

// Matches the base exactly: 1000 gives the row count of "unitdata", while 1001 gives 0. A table
// that failed to load and an unknown base both look like 0 rows.
int TableRegistry::getDataLen(int base) const {
    for (const BaseTable& b : kBaseTables) {
        if (b.base == base) return getTable(b.table).rowCount;
    }
    return 0;
}

// The cell is looked up and split again on each call, so a loop over the fields repeats the whole
// row search. Relics and ids without a row pass an empty string to the splitter.
int TableRegistry::getDataInStr(int id, int column, int index) const {
    return RXUtil::getDataInString(getStrData(id, column), index);
}

int TableRegistry::getDataCountInStr(int id, int column) const {
    return RXUtil::getDataCountInString(getStrData(id, column));
}

std::string TableRegistry::getName(int id) const { return text(id, true); }
std::string TableRegistry::getDesc(int id) const { return text(id, false); }
