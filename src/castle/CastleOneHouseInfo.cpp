/*
 * Works out a house's time left and gold earned from its end time, duration and gold rate.
 * getCurrRewardValue depends on getRemainTime, which can also turn a running house done and save,
 * so reading the reward may change state. It multiplies by the rate that getCurrGoldPerValue last
 * stored.
 */
#include "castle/CastleOneHouseInfo.h"

#include <tuple>

#include "castle/CastleHouseInfo.h"
#include "castle/CastleManager.h"
#include "castle/CastleManagerClock.h"
#include "engine/RXExcel.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"

void CastleOneHouseInfo::init() {
    endTime = _FILETIME{};
    for (HouseLane& lane : lanes) lane.active = 0;
    notice = 0;
}

int CastleOneHouseInfo::getRemainTime() {
    const long long left = castleclock::ticksUntil(endTime);
    // Only a running house finishes: an idle one has no end time to pass.
    if (state() == RUNNING && left < castleclock::kTicksPerSecond) {
        set(STATE, DONE);
        UserDataManager::Instance()->getCastleManager()->getHouseInfo()->save();
    }
    return static_cast<int>(left / castleclock::kTicksPerSecond);
}

int CastleOneHouseInfo::getCurrRewardValue() {
    const int duration = get(DURATION_MS).getInt() / 1000;
    int minutes = 0;
    // With a duration of 3600 s and 1750 s left, 1850 / 60 gives 30 paid minutes; the started
    // minute is dropped.
    if (getRemainTime() < 1)
        minutes = duration / 60;
    else
        minutes = (duration - getRemainTime()) / 60;
    return minutes * get(GOLD_PER_MINUTE).getInt();
}

int CastleOneHouseInfo::getCurrGoldPerValue(const RXExcel& goldTable) {
    const int id = unitId();
    if (id == 0) return get(GOLD_PER_MINUTE).getInt();
    PlayerInfo* unit = UserDataManager::Instance()->getPlayerBattleInfo()->findUnit(id, 0);
    int perMinute = 0;
    if (unit && unit->level > 0) {
        const int row = goldTable.findRow(0, unit->getInt(PlayerInfo::GRADE));
        // Column 2 is divided before the multiplication: a 250 there adds 2 per level, so level 4
        // adds 6.
        if (row >= 0)
            perMinute = goldTable.getInt(row, 1) + (unit->level.getInt() - 1) * (goldTable.getInt(row, 2) / 100);
    }
    set(GOLD_PER_MINUTE, perMinute);
    return perMinute;
}

bool CastleOneHouseInfo::reaches(int difficulty, int chapter, int stage) {
    // Tuples compare from the left: (1, 0, 0) reaches a requirement of (0, 9, 9).
    return std::make_tuple(difficulty, chapter, stage) >=
           std::make_tuple(get(NEED_DIFFICULTY).getInt(), get(NEED_CHAPTER).getInt(), get(NEED_STAGE).getInt());
}
