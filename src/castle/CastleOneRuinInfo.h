#pragma once
#include <array>

#include "engine/RXCryptoInteger.h"
#include "player/CryptoStat.h"

class VehicleInfo;

// One ruin of the castle's ruins: value 0 its index (0 to 5), value 1 the index of the
// vehicle working it in the vehicle manager's list (-1 none). Up to four rewards grow
// with the time the vehicle was away. Owned by CastleRuinsInfo; frame thread.
class CastleOneRuinInfo : public CryptoStat {
public:
    enum VALUE : int { INDEX = 0, VEHICLE = 1, VALUES = 2 };
    enum STATE : unsigned char { IDLE = 0, AWAY = 1, FINISHED = 2 };
    static constexpr int kRewards = 4;

    CastleOneRuinInfo() {
        setStat(VALUES);
        set(VEHICLE, -1);
    }

    // The bound vehicle; null for -1 or an index outside the vehicle list.
    VehicleInfo* getVehicle();
    // Whole seconds left of the expedition under way; 0 otherwise and below one second.
    int getRemainTime();
    // Amount of reward k if collected now, raised by the bound vehicle's bonus.
    int getRewardAmount(int k);

    std::array<RXCryptoInteger, kRewards> rewardItemIds;
    std::array<RXCryptoInteger, kRewards> rewardBases;
    // In thousandths per minute away.
    std::array<RXCryptoInteger, kRewards> rewardRates;
    int tripSeconds = 0;
    unsigned char ruinState = IDLE;
    unsigned char ruinNotice = 0;
};
