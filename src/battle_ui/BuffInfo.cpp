#include "battle_ui/BuffInfo.h"

BuffInfo::BuffInfo() {
    setStat(SLOT_COUNT);
    set(TYPE, -1);
}

void BuffInfo::calBaseStat(int) {}
