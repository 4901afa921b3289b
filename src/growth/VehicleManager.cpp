/*
 * Builds the vehicles from the tables, keeps the account's vehicle level, ridden vehicle and
 * enchant levels, and turns all of it into a save document and back. init has to run before load,
 * because load only fills in vehicles that already exist. The stored levels are the source, and
 * calBaseStat and calEnchantBaseStat derive bonuses, items, costs and rates from them after each
 * change. The growth methods spend items, raise a level and derive again; doEnchant and the equip
 * methods save by themselves, while doLevelup leaves saving to its caller. checkUpgrade reads the
 * derived values to set the badges.
 */
#include "growth/VehicleManager.h"

#include <algorithm>
#include <cstdio>

#include "battle/GameManager.h"
#include "engine/RXFile.h"
#include "engine/RXRandomUtility.h"
#include "engine/RXStringTable.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/JsonRead.h"
#include "player/LogManager.h"
#include "player/RXShell.h"
#include "player/UserDataManager.h"

namespace {

// "vehicledata" columns.
constexpr int kIdColumn = 0;
constexpr int kVehicleManagerSpecialColumn = 1;
constexpr int kUnlockLevelColumn = 2;
constexpr int kNameColumn = 3;
constexpr int kIconColumn = 4;
constexpr int kFactor1Column = 5;
constexpr int kHeroObjColumn = 6;
constexpr int kFactor2Column = 7;
constexpr int kTargetColumn = 8;
constexpr int kDurationColumn = 9;
constexpr int kDisplayColumn = 10;
constexpr int kValueColumn = 11;
constexpr int kVehicleManagerDescColumn = 12;
constexpr int kOpenItemColumn = 13;
constexpr int kOpenCostColumn = 14;
// These two are passed to getString and the constants above to getInt, so the repeated 0 and 1 do
// not name the id and special columns.
constexpr int kAniStringColumn = 0;
constexpr int kTypeStringColumn = 1;
// Table factors are in 1/10,000: a cell of 12500 becomes 1.25.
constexpr float kFactorScale = 10000.0f;
// Enchant abilities are whole rates: slot 8 holds 10,000 of them.
constexpr float kEnchantDisplay = 10000.0f;

std::string vehicleManagerTypeName(int type) { return type == BuffInfo::TYPE_NONE ? std::string() : RXShell::get().buffName(type); }

ItemInfo* vehicleManagerItems() { return UserDataManager::Instance()->getItemInfo(); }

RXInteger vehicleManagerHeld(int item) { return vehicleManagerItems() ? vehicleManagerItems()->get(static_cast<ItemInfo::ETYPE>(item)) : RXInteger(0); }

int heldInt(int item) {
    // Counts above the int range read as the largest int: enough for any cost.
    const RXInteger amount = vehicleManagerHeld(item);
    return amount > RXInteger(2147483647) ? 2147483647 : static_cast<int>(amount.getInt64());
}

std::string vehicleManagerPercentText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f%%", value);
    return text;
}

const char* const kStatsKey = "stats";
const char* const kVehicleManagerNormalKey = "NORMAL";
const char* const kVehicleManagerSpecialKey = "SPECIAL";
// The position in this list is the position in the saved "stats" array, for writing and reading
// alike. Inserting or moving an entry would make existing saves load into the wrong values; a new
// one belongs at the end, where an older save reads as 0.
constexpr int kStatsOrder[] = {VehicleManager::LEVEL,         VehicleManager::EXP,
                               VehicleManager::EQUIPPED,      VehicleManager::ENCHANT_FIRST,
                               VehicleManager::ENCHANT_FIRST + 1, VehicleManager::ENCHANT_LAST};

}  // namespace

// --- Building from the tables

void VehicleManager::init() {
    // Lets init run again without doubling the lists. The old vehicles are destroyed here, so
    // pointers obtained earlier from find or getEquipVehicleInfo are no longer valid.
    release();
    set(LEVEL, 1);
    set(EQUIPPED, -1);
    levelBonus = 0;

    const std::string language = GameManager::languageCode();
    RXExcel data("vehicledata");
    RXExcel names("string_vehiclename_" + language);
    RXExcel descs("string_vehicleabilitydesc_" + language);
    for (int row = 0; row < data.rowCount; ++row) {
        auto vehicle = std::make_unique<VehicleInfo>();
        VehicleInfo& v = *vehicle;
        // Needed before the vehicle is used: canUse reads the account level through it, and the
        // end of a rest saves through it.
        v.owner = this;
        const int id = data.getInt(row, kIdColumn);
        const int kind = data.getInt(row, kVehicleManagerSpecialColumn);
        v.special = kind != 0 ? 1 : 0;
        v.set(VehicleInfo::DATA_ID, id);
        v.set(VehicleInfo::SPECIAL_KIND, kind);
        if (!v.special) v.set(VehicleInfo::NEEDED_LEVEL, data.getInt(row, kUnlockLevelColumn));
        v.name = names.getString(data.getInt(row, kNameColumn));
        v.set(VehicleInfo::ICON, data.getInt(row, kIconColumn));
        v.factor1 = static_cast<float>(data.getInt(row, kFactor1Column)) / kFactorScale;
        v.factor2 = static_cast<float>(data.getInt(row, kFactor2Column)) / kFactorScale;
        // Stored in one byte, so the column has to stay within 0 to 255; 256 would wrap to 0.
        v.heroObjIdx = static_cast<unsigned char>(data.getInt(row, kHeroObjColumn));
        if (v.special) {
            v.set(VehicleInfo::OPEN_ITEM, data.getInt(row, kOpenItemColumn));
            v.set(VehicleInfo::OPEN_COST, data.getInt(row, kOpenCostColumn));
        }
        v.aniName = data.getString(row, kAniStringColumn);
        v.desc = descs.getString(data.getInt(row, kVehicleManagerDescColumn));

        BuffInfo& a = v.ability;
        a.set(BuffInfo::SOURCE, BuffInfo::SOURCE_VEHICLE);
        a.set(BuffInfo::DATA_ID, id);
        a.set(BuffInfo::TYPE, setBuffType(data.getString(row, kTypeStringColumn)));
        a.name = vehicleManagerTypeName(a.getInt(BuffInfo::TYPE));
        a.set(BuffInfo::EXTRA, -1);
        a.set(BuffInfo::TARGET, data.getInt(row, kTargetColumn));
        a.set(BuffInfo::DURATION, data.getInt(row, kDurationColumn));
        a.set(BuffInfo::DISPLAY, data.getInt(row, kDisplayColumn));
        a.set(BuffInfo::VALUE, data.getInt(row, kValueColumn));
        a.desc = v.desc;
        a.calBaseStat(0);

        (v.special ? specialVehicles : normalVehicles).push_back(vehicle.get());
        // Moving the unique_ptr leaves the vehicle where it is, so the raw pointer just listed
        // stays valid. The local is empty afterwards, hence the access through back() below.
        vehicles.push_back(std::move(vehicle));
        // The vehicle now has exploration level 1, so this gives it its first need even when no
        // save is loaded. A special vehicle also gets its maximum level here.
        vehicles.back()->calBaseStat();
    }

    // Kept as a member because calEnchantBaseStat reads base and step from it again after each
    // enchant. Row i of the table is enchant line i.
    enchantTable.load("vehicleenchant", 0);
    for (int i = 0; i < kEnchants; ++i) {
        set(ENCHANT_FIRST + i, 0);
        BuffInfo& b = enchantBuffs[i] = BuffInfo();
        b.set(BuffInfo::TYPE, setBuffType(enchantTable.getString(i, 0)));
        b.name = vehicleManagerTypeName(b.getInt(BuffInfo::TYPE));
        b.set(BuffInfo::EXTRA, -1);
        b.set(BuffInfo::TARGET, 0);
        b.set(BuffInfo::DURATION, 0);
        b.set(BuffInfo::DISPLAY, kEnchantDisplay);
        b.set(BuffInfo::VALUE, enchantTable.getInt(i, 1) + get(ENCHANT_FIRST + i).getInt() * enchantTable.getInt(i, 2));
        b.setDesc();
    }
    // Comes after the levels are set to their starting values, since both calls look up their rows
    // by them. The second also fills the enchant rates, items and costs, which the loop above
    // leaves out.
    calBaseStat();
    calEnchantBaseStat();
}

// The maximum is the number of rows, and the row below the current one is read as the next level.
// The table must therefore hold one row per level, starting at 1 and ascending.
void VehicleManager::calBaseStat() {
    const RXExcel table("vehiclelvuptable");
    set(MAX_LEVEL, table.rowCount);
    // Lowers a loaded level that lies past the table, so that the row lookup works: with 60 rows,
    // a saved 75 becomes 60.
    if (get(LEVEL) >= get(MAX_LEVEL)) set(LEVEL, get(MAX_LEVEL).getInt());
    const int row = table.findRow(0, get(LEVEL).getInt());
    // Without a row, the bonus, item and need from the previous call stay in force.
    if (row < 0) return;
    levelBonus = table.getInt(row, 1);
    set(LEVELUP_ITEM, table.getInt(row, 2));
    set(EXP_NEED, table.getInt(row, 3));
    if (row + 1 < table.rowCount) nextLevelBonus = table.getInt(row + 1, 1);
}

// Run after any change to an enchant level. The table's last row gives the maximum, so its rows
// must be in ascending level order.
void VehicleManager::calEnchantBaseStat() {
    const RXExcel rates("enchantratetable");
    set(MAX_ENCHANT, rates.rowCount > 0 ? rates.getInt(rates.rowCount - 1, 0) : 0);
    for (int i = 0; i < kEnchants; ++i) {
        // A saved level past the table is lowered before anything is read from it.
        if (get(ENCHANT_FIRST + i) > get(MAX_ENCHANT)) set(ENCHANT_FIRST + i, get(MAX_ENCHANT).getInt());
        if (get(ENCHANT_FIRST + i) < 0) set(ENCHANT_FIRST + i, 0);
        const int level = get(ENCHANT_FIRST + i).getInt();
        const int base = enchantTable.getInt(i, 1);
        const int step = enchantTable.getInt(i, 2);
        // The value grows linearly: a base of 100 and a step of 50 give 250 at level 3. The next
        // text adds one more step and divides by 100, so it reads 3.00%.
        enchantBuffs[i].set(BuffInfo::VALUE, base + level * step);
        enchantBuffs[i].setDesc();
        nextEnchantText[i] = vehicleManagerPercentText(static_cast<float>(base + level * step + step) / 100.0f);
        // Reset before the lookup, so that a level without a row does not keep the rate, item and
        // cost of an earlier level.
        enchantRate[i] = enchantItem[i] = enchantCost[i] = 0;
        const int row = rates.findRow(0, level);
        if (row < 0) continue;
        enchantRate[i] = rates.getInt(row, 1);
        enchantItem[i] = rates.getInt(row, 2);
        enchantCost[i] = rates.getInt(row, 3);
    }
}

// --- Growth

int VehicleManager::getLevelupItemOnHand() { return heldInt(get(LEVELUP_ITEM).getInt()); }

int VehicleManager::getEnchantItemOnHand(int slot) {
    // A slot outside the enchant lines reads as 0 held, without touching the item array.
    return validEnchantSlot(slot) ? heldInt(enchantItem[slot]) : 0;
}

bool VehicleManager::doLevelup(int count) {
    // A loaded progress past the need made the screen's "use all" count negative: it would
    // have handed items back. Such counts, and any at the maximum, change nothing.
    if (count <= 0 || isMaxLevel() || vehicleManagerHeld(get(LEVELUP_ITEM).getInt()) < RXInteger(count)) return false;
    // Remembered because calBaseStat may switch LEVELUP_ITEM to the new level's item, while the
    // log has to name the one spent.
    const int item = get(LEVELUP_ITEM).getInt();
    vehicleManagerItems()->add(static_cast<ItemInfo::ETYPE>(item), -static_cast<long long>(count));
    add(EXP, count);
    bool raised = false;
    // At most one level per call, and experience beyond the need is not carried over. With a need
    // of 50 and 45 reached, a count of 20 raises the level and leaves 0, so callers limit the
    // count to what is missing.
    if (get(EXP) >= get(EXP_NEED)) {
        set(EXP, 0);
        add(LEVEL, 1);
        RXShell::get().vehicleLevelup();
        // Loads the bonus, item and need of the new level; until then the ones in place belong to
        // the old level.
        calBaseStat();
        raised = true;
    }
    Json::Value log(Json::objectValue);
    // The level after a possible rise, with the count held after the payment.
    log["NORMAL"] = get(LEVEL).getInt();
    log["USED_ITEM_IDX"] = item;
    log["USED_ITEM_AMOUNT"] = count;
    log["HAVE_AMOUNT"] = heldInt(item);
    LogManager::Instance()->add(kLevelupLogType, log);
    return raised;
}

bool VehicleManager::doEnchant(int slot) {
    // Leaves without a message; only the shortage of items below shows the popup.
    if (!validEnchantSlot(slot) || get(ENCHANT_FIRST + slot) >= get(MAX_ENCHANT)) return false;
    const RXInteger onHand = vehicleManagerHeld(enchantItem[slot]);
    // At least one item has to be held even when the cost is 0.
    if (onHand <= RXInteger(0) || onHand < RXInteger(enchantCost[slot])) {
        RXShell::get().showPopup(0, 0, RXStringTable::text(kNoEnchantItemText), 0.0f);
        return false;
    }
    const int roll = RXRandomUtility::getRandomIntValue(0, 9999, RXRandomUtility::m_randomEngine);
    // The rate is in 1/10,000: 2500 wins on rolls 0 to 2499, a quarter of the tries; 0 never wins
    // and 10,000 always does.
    const bool success = roll < enchantRate[slot];
    // The payment comes before calEnchantBaseStat, which overwrites enchantItem and enchantCost
    // with the next level's values. Taken later, a success would be charged the wrong price.
    vehicleManagerItems()->add(static_cast<ItemInfo::ETYPE>(enchantItem[slot]), -static_cast<long long>(enchantCost[slot]));
    if (success) {
        add(ENCHANT_FIRST + slot, 1);
        calEnchantBaseStat();
        // Follows the recalculation, because the enchant badges compare the items held with the
        // new costs.
        checkUpgrade();
    }
    vehicleManagerItems()->save();
    // A lost roll changes nothing in the vehicle document, so only the items are saved then.
    if (success) save();
    return success;
}

// EQUIPPED holds the position in the list, not the id. Since init adds one vehicle per table row,
// a saved 3 means row 3 of "vehicledata", and reordering the rows would change what players ride.
// A vehicle that is not in the list changes nothing. Whether it may be used is not checked here;
// equipVehicle does that first.
void VehicleManager::doEquip(VehicleInfo* vehicle) {
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        if (vehicles[i].get() != vehicle) continue;
        set(EQUIPPED, static_cast<int>(i));
        save();
        return;
    }
}

void VehicleManager::doUnEquip() {
    // Avoids a save when nothing is ridden.
    if (get(EQUIPPED) == -1) return;
    set(EQUIPPED, -1);
    save();
}

// --- Lookups

VehicleInfo* VehicleManager::getEquipVehicleInfo() {
    const int index = get(EQUIPPED).getInt();
    // Covers -1 for no vehicle as well as a saved position past the end of the current table.
    if (index < 0 || index >= static_cast<int>(vehicles.size())) return nullptr;
    return vehicles[index].get();
}

VehicleInfo* VehicleManager::find(int id) {
    for (const auto& vehicle : vehicles) {
        if (vehicle->get(VehicleInfo::DATA_ID) == id) return vehicle.get();
    }
    return nullptr;
}

int VehicleManager::getHeroObjIdx(int id) {
    VehicleInfo* vehicle = find(id);
    return vehicle ? vehicle->heroObjIdx : 0;
}

// --- Badges

void VehicleManager::checkUpgrade() {
    noticeLevelup = getLevelupItemOnHand() > 0 ? 1 : 0;
    noticeEnchantAny = 0;
    // Has to come before the next check: at the maximum level, items no longer light the badge,
    // but a vehicle waiting to be ridden still can.
    if (isMaxLevel()) noticeLevelup = 0;
    // Without a level-up to offer and with nothing ridden, the same badge points to a normal
    // vehicle that the account level already opens.
    if (!noticeLevelup && get(EQUIPPED) == -1) {
        for (const auto& vehicle : vehicles) {
            if (!vehicle->special && vehicle->get(VehicleInfo::NEEDED_LEVEL) <= get(LEVEL)) noticeLevelup = 1;
        }
    }
    for (int i = 0; i < kEnchants; ++i) {
        noticeEnchantSlot[i] = 0;
        if (get(ENCHANT_FIRST + i) < get(MAX_ENCHANT) && vehicleManagerHeld(enchantItem[i]) >= RXInteger(enchantCost[i])) {
            noticeEnchantSlot[i] = 1;
            noticeEnchantAny = 1;
        }
    }
    // Normal vehicles first, then the special ones, as the lists are kept.
    noticeSpecial = 0;
    for (const bool special : {false, true}) {
        for (const auto& vehicle : vehicles) {
            if ((vehicle->special != 0) != special) continue;
            // Can save the whole document when a rest has ended, so the vehicle records must be
            // complete before this sweep runs.
            vehicle->checkUpgrade();
            if (special && vehicle->notice) noticeSpecial = 1;
        }
    }
    noticeAny = noticeLevelup || noticeEnchantAny || noticeSpecial ? 1 : 0;
}

void VehicleManager::release() {
    // The two lists only point into `vehicles`, which owns the objects, so they are emptied first.
    normalVehicles.clear();
    specialVehicles.clear();
    vehicles.clear();
}

// --- The save document

Json::Value VehicleManager::saveDocument() {
    Json::Value document(Json::objectValue);
    Json::Value& stats = document[kStatsKey] = Json::Value(Json::arrayValue);
    for (int value : kStatsOrder) stats.append(get(value).getInt());
    Json::Value& normal = document[kVehicleManagerNormalKey] = Json::Value(Json::objectValue);
    Json::Value& specials = document[kVehicleManagerSpecialKey] = Json::Value(Json::objectValue);
    for (const auto& vehicle : vehicles) {
        // Vehicles not usable yet are left out; on loading they keep the values init gave them.
        if (!vehicle->canUse()) continue;
        Json::Value fields(Json::arrayValue);
        // Special vehicles have two extra fields in front, so the expedition state is at index 2
        // for them and at 0 for normal ones. The fields have no names: load must read them in
        // exactly this order.
        if (vehicle->special) {
            fields.append(vehicle->get(VehicleInfo::LEVEL).getInt());
            fields.append(vehicle->get(VehicleInfo::LEVEL_PROGRESS).getInt());
        }
        fields.append(static_cast<int>(vehicle->expeditionState));
        fields.append(vehicle->get(VehicleInfo::RUIN).getInt());
        fields.append(vehicle->get(VehicleInfo::EXPLORE_LEVEL).getInt());
        fields.append(vehicle->get(VehicleInfo::EXPLORE_EXP).getInt());
        fields.append(Json::UInt64(app::FT2ULL(vehicle->expeditionEndTime)));
        (vehicle->special ? specials : normal)[std::to_string(vehicle->get(VehicleInfo::DATA_ID).getInt())] = fields;
    }
    return document;
}

void VehicleManager::save() {
    NetDataManager::Instance()->setSaveData(NetDataManager::SAVE_FILE_NAME_vehicle, saveDocument());
}

bool VehicleManager::load(Json::Value& document) {
    using namespace jsonread;
    const Json::Value& stats = member(document, kStatsKey);
    // Without the array, the values already in place stay as they are.
    if (stats.isArray()) {
        for (int i = 0; i < static_cast<int>(std::size(kStatsOrder)); ++i) {
            set(kStatsOrder[i], toInt(element(stats, i), 0));
        }
        // A missing or broken level reads as 0, which is below the first level.
        if (get(LEVEL) < 1) set(LEVEL, 1);
    }
    auto readVehicles = [&](const char* key, bool special) {
        const Json::Value& list = member(document, key);
        if (!list.isObject()) return;
        for (const std::string& name : list.getMemberNames()) {
            int id = 0;
            // Keys that are not decimal ids are skipped and do not stop the rest of the list from
            // loading.
            if (!decimalKey(name, id)) continue;
            VehicleInfo* vehicle = nullptr;
            for (const auto& v : vehicles) {
                // The kind has to match as well as the id, because the field layout depends on it.
                if ((v->special != 0) == special && v->get(VehicleInfo::DATA_ID) == id) {
                    vehicle = v.get();
                    break;
                }
            }
            // An id no longer in the table is ignored, and it is gone from the next save, which is
            // written from the built vehicles alone.
            if (!vehicle) continue;
            const Json::Value& fields = member(list, name);
            // A running index lets both layouts share the reads below; each read moves it on by
            // one, so their order matters.
            int at = 0;
            if (special) {
                vehicle->set(VehicleInfo::LEVEL, std::max(0, toInt(element(fields, at++), 0)));
                vehicle->set(VehicleInfo::LEVEL_PROGRESS, std::max(0, toInt(element(fields, at++), 0)));
            }
            const int state = toInt(element(fields, at++), VehicleInfo::EXPEDITION_FREE);
            // Checked while still an int: cast first, a saved 257 would become 1 and pass for
            // EXPEDITION_AWAY.
            const bool known = state >= VehicleInfo::EXPEDITION_FREE && state <= VehicleInfo::EXPEDITION_RESTING;
            vehicle->expeditionState = static_cast<unsigned char>(known ? state : VehicleInfo::EXPEDITION_FREE);
            vehicle->set(VehicleInfo::RUIN, toInt(element(fields, at++), -1));
            vehicle->set(VehicleInfo::EXPLORE_LEVEL, toInt(element(fields, at++), 1));
            vehicle->set(VehicleInfo::EXPLORE_EXP, toInt(element(fields, at++), 0));
            vehicle->expeditionEndTime = app::ULL2FT(toUInt64(element(fields, at++), 0));
            // The levels just read decide the needs, bonus and ability, so the values derived
            // during init are out of date.
            vehicle->calBaseStat();
        }
    };
    readVehicles(kVehicleManagerNormalKey, false);
    readVehicles(kVehicleManagerSpecialKey, true);
    calBaseStat();
    calEnchantBaseStat();
    // Has to come last: it needs the limited levels and costs from the two calls above, and a rest
    // that ended while the game was closed makes it save. Run earlier, that save could write
    // half-loaded data over the stored document.
    checkUpgrade();
    return true;
}

bool VehicleManager::load() {
    Json::Value document;
    // When the local file cannot be read, the values in memory stay untouched.
    if (!RXFile::Instance()->readApplicationJsonData(document, localFileName)) return false;
    return load(document);
}
