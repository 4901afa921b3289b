/*
 * Runs a set of countdown timers kept in parallel arrays that share one index. Sizing allocates
 * them zeroed, setting a delay arms a timer, and each tick takes battle time off it until it
 * reports expiry.
 */
#include "battle/DelayInfo.h"

#include "graphics/RXGraphics.h"

void DelayInfo::setDelayInfo(int n) {
    releaseDelayInfo();
    if (n <= 0) return;
    enabled = std::make_unique<unsigned char[]>(n);
    duration = std::make_unique<float[]>(n);
    remaining = std::make_unique<float[]>(n);
    count = n;
}

void DelayInfo::releaseDelayInfo() {
    enabled.reset();
    duration.reset();
    remaining.reset();
    count = 0;
}

void DelayInfo::setDelay(int index, float seconds, unsigned char enable) {
    if (!valid(index)) return;
    duration[index] = seconds;
    remaining[index] = seconds;
    enabled[index] = seconds < 0.0f ? 0 : enable;
}

float DelayInfo::getDelay(int index) const { return valid(index) ? remaining[index] : 0.0f; }

bool DelayInfo::getDoneDelay(int index) const { return valid(index) && enabled[index] && remaining[index] <= 0.0f; }

void DelayInfo::resetDelay(int index) {
    if (valid(index)) remaining[index] = duration[index];
}

bool DelayInfo::delayProc(int index) {
    if (!valid(index) || !enabled[index]) return false;
    const RXGraphics* g = RXGraphics::Instance();
    remaining[index] -= g->frameTime * g->battleTimeScale;
    // The test is strict: 0.5 seconds left minus a 0.5 second tick leaves 0, so this call answers
    // false although getDoneDelay already answers true.
    if (remaining[index] < 0.0f) {
        remaining[index] = 0.0f;
        return true;
    }
    return false;
}
