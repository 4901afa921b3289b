/*
 * Finds a ruin's vehicle by its list index and derives the time left and the rewards from it.
 */
#include "castle/CastleOneRuinInfo.h"

#include "castle/CastleManagerClock.h"
#include "growth/VehicleManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

VehicleInfo* CastleOneRuinInfo::getVehicle() {
    VehicleManager* vehicles = UserDataManager::Instance()->getPlayerBattleInfo()->getVehicleManager();
    const int index = get(VEHICLE).getInt();
    if (!vehicles || index < 0 || index >= static_cast<int>(vehicles->vehicles.size())) return nullptr;
    return vehicles->vehicles[index].get();
}

int CastleOneRuinInfo::getRemainTime() {
    VehicleInfo* vehicle = getVehicle();
    if (ruinState != AWAY || !vehicle) return 0;
    const long long left = castleclock::ticksUntil(vehicle->expeditionEndTime);
    if (left < castleclock::kTicksPerSecond) return 0;
    return static_cast<int>(left / castleclock::kTicksPerSecond);
}

int CastleOneRuinInfo::getRewardAmount(int k) {
    if (k < 0 || k >= kRewards) return 0;
    // Without time left, elapsed is the full trip, for an idle ruin too.
    const int elapsed = tripSeconds - getRemainTime();
    // Dividing by 60000 covers thousandths and seconds per minute: base 10, rate 500 and 7200 s
    // give 10 + 60 = 70.
    const int amount = rewardBases[k].getInt() + rewardRates[k].getInt() * elapsed / 60000;
    VehicleInfo* vehicle = getVehicle();
    if (!vehicle) return amount;
    // The bonus counts in ten-thousandths: 2500 raises 70 by 17.5, cut to 87.
    const int raised = vehicle->explorationBonus * amount;
    return static_cast<int>(static_cast<float>(raised) / 10000.0f + static_cast<float>(amount));
}
