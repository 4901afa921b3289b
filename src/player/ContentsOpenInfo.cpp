/*
 * Divides the file-time difference by the ticks per second, so -0.5 seconds gives 0.
 */
#include "player/ContentsOpenInfo.h"

long long ContentsOpenInfo::getRemainTime() const {
    return app::LocalFileTimeSubtract(timeStamp, app::FTGetNow()) / static_cast<long long>(app::FT_SECOND);
}
