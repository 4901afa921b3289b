/*
 * Fills one costume from its table row, looks up its name in the current language, then prepares
 * its three abilities. Ownership starts at 0 and is set by the manager.
 */
#include "player/CostumeInfo.h"

#include "engine/RXExcel.h"
#include "player/TableRegistry.h"

void CostumeInfo::init(int row) {
    const RXExcel& table = TableRegistry::Instance()->getTable("herocostumetable2");
    id = table.getInt(row, 0);
    flag = table.getInt(row, 1) != 0 ? 1 : 0;
    linked = static_cast<std::int16_t>(table.getInt(row, 2));
    column3 = static_cast<std::uint8_t>(table.getInt(row, 3));
    slot = static_cast<std::uint8_t>(table.getInt(row, 4));
    look = static_cast<std::uint8_t>(table.getInt(row, 5));
    column6 = static_cast<std::uint8_t>(table.getInt(row, 6));
    owned = 0;
    isNew = 0;
    RXExcel names("string_herocostumename_" + TableRegistry::languageCode());
    name = names.getString(table.getInt(row, 7));
    for (int k = 0; k < 3; ++k) {
        BuffInfo& ability = abilities[k];
        // calBaseStat() picks the table data from source, data id and level, so these come first;
        // setDesc() needs the values it fills.
        ability.set(BuffInfo::SOURCE, kAbilitySource);
        ability.set(BuffInfo::DATA_ID, id);
        ability.set(BuffInfo::LEVEL, 1);
        ability.calBaseStat(k);
        ability.setDesc();
    }
}
