#pragma once
#include "engine/RXTime.h"

// The castle's timers all count in 100-ns ticks of the game clock and compare against
// whole seconds; one place for the signed difference so no record repeats the casts.
namespace castleclock {

constexpr long long kTicksPerSecond = static_cast<long long>(app::FT_SECOND);

// end - now, negative once the end has passed.
inline long long ticksUntil(_FILETIME end) {
    return static_cast<long long>(app::FT2ULL(end) - app::FT2ULL(app::FTGetNow()));
}

inline bool isZero(_FILETIME t) { return t.dwLowDateTime == 0 && t.dwHighDateTime == 0; }

}  // namespace castleclock
