#include "growth/VehicleManager.h"

#include "engine/RXExcel.h"

bool VehicleInfo::canUse() {
    if (special) return get(LEVEL) > 0;
    return owner && owner->get(VehicleManager::LEVEL) >= get(NEEDED_LEVEL);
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
