/*
 * Opens a slot once the level suffices and builds its ability and text from its kind and amount.
 */
#include "castle/CastleOneShrineInfo.h"

#include "engine/RXExcel.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"

void CastleOneShrineInfo::calBaseStat(int level, const RXExcel& buffTable) {
    if (level >= get(OPEN_LEVEL).getInt()) set(OPEN, 1);
    const int k = kind();
    // Without a valid kind even an open slot shows the opening-level text, and slotBuff keeps its
    // former content until a kind is set and this runs again.
    if (k < 0 || k >= buffTable.rowCount) {
        slotText = RXUtil::replaceString(RXStringTable::text(kTextLockedSlot), "[num]",
                                         std::to_string(get(OPEN_LEVEL).getInt()));
        return;
    }
    slotBuff.set(BuffInfo::TYPE, setBuffType(buffTable.getString(k, 0)));
    slotBuff.set(BuffInfo::SOURCE, BuffInfo::SOURCE_SHRINE);
    slotBuff.set(BuffInfo::VALUE, RXInteger(get(AMOUNT).getInt64()));
    slotBuff.calBaseStat(0);
    slotBuff.setDesc();
    slotBuff.toString();
    slotText = slotBuff.name + " +" + slotBuff.valueText;
}
