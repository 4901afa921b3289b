#include "growth/HeroBattleInfo.h"

namespace {
constexpr int kClosedWeekday = 6;
constexpr int kClosedUntilHour = 2;
constexpr unsigned long long kReloadStepTicks = HeroBattleInfo::kReloadStepHours * app::FT_HOUR;
}  // namespace

void HeroBattleInfo::init(int decks) { NormalBattleInfo::init(decks); }

void HeroBattleInfo::reset() {
    NormalBattleInfo::reset();
    opponents = {};
    status = 0;
    reloadTime = _FILETIME{};
}

bool HeroBattleInfo::canResetToReloadBattleInfo() const {
    const unsigned long long last = app::FT2ULL(reloadTime);
    if (last == 0) return true;
    // Steps counted from the clock's origin (a midnight) line up with the game day's 0, 6, 12 and 18 o'clock.
    return app::FT2ULL(app::FTGetNow()) / kReloadStepTicks != last / kReloadStepTicks;
}

bool HeroBattleInfo::canBattle() const {
    int weekday = 0, hour = 0;
    app::FTSeperate2(app::FTGetNow(), weekday, hour);
    return !(weekday == kClosedWeekday && hour < kClosedUntilHour);
}
