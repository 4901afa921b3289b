/*
 * Builds one record per table row and answers which god weapon is active or carries a given id.
 * init fills the owning list and the special list that points into it, then has checkUpgrade
 * refresh each record. Both lookups hand out pointers into the owning list, so they end with the
 * next init.
 */
#include "growth/GodWeaponManager.h"

#include "battle/GameManager.h"

void GodWeaponManager::init(PlayerBattleInfo* profile) {
    owner = profile;
    godWeapons.clear();
    specialGodWeapons.clear();
    set(ACTIVE, -1);
    const RXExcel& table = GameManager::Instance()->getTable("godweapondata");
    for (int row = 0; row < table.rowCount; ++row) {
        auto weapon = std::make_unique<PlayerInfo>();
        weapon->set(PlayerInfo::DATA_ID, table.getInt(row, 0));
        weapon->set(PlayerInfo::KIND, PlayerInfo::KIND_GOD_WEAPON);
        weapon->listIndex = row;
        weapon->calBaseStat(nullptr, 1.0f);
        // Taken before the move below empties the pointer; the record itself stays put when the
        // list grows.
        if (table.getInt(row, 1) != 0) specialGodWeapons.push_back(weapon.get());
        godWeapons.push_back(std::move(weapon));
    }
    checkUpgrade();
}

void GodWeaponManager::checkUpgrade() {
    for (const auto& weapon : godWeapons) weapon->checkCanUpgrade(nullptr);
}

PlayerInfo* GodWeaponManager::getActiveGodWeapon() {
    const int index = get(ACTIVE).getInt();
    if (index < 0 || index >= static_cast<int>(godWeapons.size())) return nullptr;
    return godWeapons[index].get();
}

PlayerInfo* GodWeaponManager::find(int id) {
    for (auto& god : godWeapons)
        if (god && god->getInt(PlayerInfo::DATA_ID) == id) return god.get();
    return nullptr;
}
