#pragma once
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "castle/CastleOneRuinInfo.h"

class VehicleInfo;

// The castle's six ruins, worked by vehicles on timed expeditions. Trip, rest, the ad cut
// and the daily ad count come from "castlebasic" row 0 (columns 6 to 10), the rewards from
// "ruinstable". The countdowns live in the vehicles. Saved as "castle_ruins": "ADT" the ads
// left today, "RUIN" [state, vehicle index] per decimal ruin index. A ruin bound to a
// vehicle index outside the vehicle list is unbound. Owned by CastleManager; frame thread.
class CastleRuinsInfo {
public:
    static constexpr int kRuins = 6;
    static constexpr int kTextRuinName = 1267;
    static constexpr int kTextRewardTitle = 79;
    static constexpr int kSecondsPerTicket = 300;
    static constexpr const char* kAdLabel = "Vehicle reduvce rest time";

    CastleRuinsInfo() = default;
    CastleRuinsInfo(const CastleRuinsInfo&) = delete;
    CastleRuinsInfo& operator=(const CastleRuinsInfo&) = delete;

    void init();
    // Notices; an expedition with no time left is finished.
    void checkUpgrade();
    // Index of the first usable vehicle that works no ruin; -1 when none.
    int getRemainVehicle();
    // Exploration experience of the ruin's expedition so far.
    int getExpAmount(CastleOneRuinInfo* ruin);
    void save();
    Json::Value toDocument() const;
    bool load(const Json::Value& document);

    CastleOneRuinInfo* getRuin(int index) {
        return index >= 0 && index < static_cast<int>(ruinList.size()) ? ruinList[index].get() : nullptr;
    }

    // --- Actions of the ruins screen
    // Sends the vehicle of that index to an idle ruin; false when it cannot go.
    bool start(CastleOneRuinInfo* ruin, int vehicleIndex);
    // Pays the rewards reached so far ("CRR"), gives the experience and sends the vehicle
    // to rest; false for an idle ruin.
    bool collect(CastleOneRuinInfo* ruin);
    // The ad button for a resting vehicle: with a use left today, a rewarded ad whose
    // completion runs onAdWatched(vehicle); nothing changes before it completes.
    bool watchAd(VehicleInfo* vehicle);
    // A completed rewarded ad for a resting vehicle: one use, adCutDuration off the rest.
    bool onAdWatched(VehicleInfo* vehicle);
    // The time-ticket popup spent count tickets for a resting vehicle.
    bool onTicketsUsed(VehicleInfo* vehicle, int count);
    // Spends count held time tickets under "CRT", then onTicketsUsed; nothing when fewer are held.
    bool useTickets(VehicleInfo* vehicle, int count);

    unsigned char ruinsNotice = 0;
    unsigned char ruinsOpen = 0;
    std::string localFileName = "castleRuins.json";
    float tripDuration = 0.0f;
    float restDuration = 0.0f;
    float adCutDuration = 0.0f;
    unsigned char dailyAdMax = 0;
    unsigned char adsLeftToday = 0;
    int expPerMinute = 0;
    std::vector<std::unique_ptr<CastleOneRuinInfo>> ruinList;

private:
    // A ruin away or finished without a vehicle in the list goes back to idle.
    static void unbindLost(CastleOneRuinInfo* ruin);
};
