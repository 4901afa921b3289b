/*
 * Builds one awakening line and looks its bonus up by the current level, so calBaseStat has to run
 * again after each level change.
 */
#include "player/AwakenInfo.h"

#include "engine/RXStringTable.h"
#include "player/TableRegistry.h"

AwakenInfo::AwakenInfo(int kind) {
    setStat(kValues);
    set(KIND, kind);
    name = RXStringTable::text(kTextFirstName + kind);
    calBaseStat();
}

void AwakenInfo::calBaseStat() {
    const RXExcel& table = TableRegistry::Instance()->getTable("awakentable");
    const int row = table.findRow(0, get(LEVEL).getInt());
    set(BONUS, row < 0 ? 0 : table.getInt(row, 1));
}
