#include "growth/VehicleManager.h"

#include <string>

#include "engine/RXExcel.h"
#include "online/NetDataManager.h"

bool VehicleInfo::canUse() {
    if (special) return get(LEVEL) > 0;
    return owner && owner->get(VehicleManager::LEVEL) >= get(NEEDED_LEVEL);
}

void VehicleInfo::calBaseStat() {
    const RXExcel table("riderexplorationlv");
    const int row = table.findRow(0, get(EXPLORE_LEVEL).getInt());
    if (row < 0) return;
    set(EXPLORE_NEED, table.getInt(row, 1));
    explorationBonus = table.getInt(row, 3);
}

int VehicleInfo::getRemainTime() const {
    const auto left = static_cast<long long>(app::FT2ULL(expeditionEndTime) - app::FT2ULL(app::FTGetNow()));
    return left > 0 ? static_cast<int>(left / static_cast<long long>(app::FT_SECOND)) : 0;
}

void VehicleInfo::checkUpgrade() {
    if (expeditionState != EXPEDITION_RESTING) return;
    const auto left = static_cast<long long>(app::FT2ULL(expeditionEndTime) - app::FT2ULL(app::FTGetNow()));
    if (left >= static_cast<long long>(app::FT_SECOND)) return;
    expeditionState = EXPEDITION_FREE;
    expeditionEndTime = _FILETIME{};
    if (owner) owner->save();
}

void VehicleInfo::addExploreExp(int gain) {
    long long total = static_cast<long long>(get(EXPLORE_EXP).getInt()) + gain;
    while (get(EXPLORE_NEED).getInt() > 0 && total >= get(EXPLORE_NEED).getInt()) {
        total -= get(EXPLORE_NEED).getInt();
        add(EXPLORE_LEVEL, 1);
        calBaseStat();
    }
    set(EXPLORE_EXP, static_cast<int>(total));
}

void VehicleManager::checkUpgrade() {
    for (const auto& vehicle : vehicles) vehicle->checkUpgrade();
}

void VehicleManager::save() {
    const Json::Value& kept = m_document.document();
    Json::Value document = kept.isObject() ? kept : Json::Value(Json::objectValue);
    if (!document["stats"].isArray()) {
        Json::Value& stats = document["stats"] = Json::Value(Json::arrayValue);
        for (int value : {0, 1, 5, 6, 7, 8}) stats.append(get(value).getInt());
    }
    if (!document["NORMAL"].isObject()) document["NORMAL"] = Json::Value(Json::objectValue);
    if (!document["SPECIAL"].isObject()) document["SPECIAL"] = Json::Value(Json::objectValue);
    Json::Value& normal = document["NORMAL"];
    Json::Value& specials = document["SPECIAL"];
    for (const auto& vehicle : vehicles) {
        if (!vehicle->canUse()) continue;
        Json::Value fields(Json::arrayValue);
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
    NetDataManager::Instance()->setSaveData(NetDataManager::SAVE_FILE_NAME_vehicle, document);
}

void VehicleManager::init() {
    vehicles.clear();
    set(EQUIPPED, -1);
    calStatBonus();
}

void VehicleManager::calStatBonus() {
    // Not among the registry's tables: read where it is needed.
    const RXExcel table("vehiclelvuptable");
    const int row = table.findRow(0, get(LEVEL).getInt());
    statBonus = row < 0 ? 0 : table.getInt(row, 1);
}

VehicleInfo* VehicleManager::getEquipVehicleInfo() {
    const int index = get(EQUIPPED).getInt();
    if (index < 0 || index >= static_cast<int>(vehicles.size())) return nullptr;
    return vehicles[index].get();
}

VehicleInfo* VehicleManager::find(int id) {
    for (const auto& vehicle : vehicles) {
        if (vehicle->get(VehicleInfo::DATA_ID) == id) return vehicle.get();
    }
    return nullptr;
}
