/*
 * Zeroes a gear record, then marks it empty through its level.
 */
#include "growth/GearInfo.h"

void GearInfo::init() {
    for (int i = 0; i < kValues; ++i) set(i, 0);
    set(LEVEL, -1);
}

void GearInfo::calBaseStat() {}
