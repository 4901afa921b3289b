/*
 * Allocates the stage's slots once and clears per-battle members beside them.
 */
#include "player/StageInfo.h"

StageInfo::StageInfo() { setStat(kSlots); }

void StageInfo::reset() {
    mapTheme = 0;
    extraBytes.fill(0);
    scaleValue = 0;
    scale = 1.0f;
    waves.fill(Wave{});
}
