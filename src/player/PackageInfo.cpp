/*
 * Splits a date integer by digits: / 10000 leaves the year, % 10000 / 100 the month, % 100 the
 * day.
 */
#include "player/PackageInfo.h"

PackageInfo::PackageInfo() {
    startTime = app::FTAddDay(app::FTGetNow(), -1);
    endTime = startTime;
}

void PackageInfo::setTime(int start, int end) {
    app::DateToFileTime(start / 10000, start % 10000 / 100, start % 100, 0, 0, 0, startTime);
    app::DateToFileTime(end / 10000, end % 10000 / 100, end % 100, 23, 59, 59, endTime);
}
