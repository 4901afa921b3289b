#pragma once
#include "castle/CastleBuildingScreen.h"
#include "graphics/SCROLL.h"

class CastleRuinsInfo;
class CastleOneRuinInfo;
class VehicleInfo;
class VehicleManager;

// The ruins screen, building 3 of the castle hub, which answers that building with the
// under-construction popup and so never opens it (tests reach it through the hub's state 3
// after its init). It shows the gold and time tickets held, the six ruins and a popup for one
// ruin (drawState 1): pick a vehicle, start an expedition, shorten a vehicle's rest by an ad
// or time tickets, watch an expedition under way and collect it, early with the amounts
// reached. The rules are the ruins record's (CastleRuinsInfo). Owned by LobbyCastle; frame
// thread.
class LobbyCastleRuins : public CastleBuildingScreen {
public:
    static constexpr int kPopupNone = 0, kPopupRuin = 1;

    LobbyCastleRuins();

    void init() override;
    void release() override {}
    void paint() override {}
    void setState(int s) override { state = s; }
    void setScene(int scene) { drawState = scene; }
    void setScroll(int) {}
    void drawMain(unsigned char enabled) override;
    bool doButtonHidePopup() override;

    void drawOneRuinInfo(platform::Vec2 at, CastleOneRuinInfo* ruin, unsigned char enabled);
    void doButtonShowRuinInfo(CastleOneRuinInfo* ruin);
    void drawOneRuinInfoPopup(unsigned char enabled);
    void drawOneVehicleInfo(int i, platform::Vec2 at, unsigned char enabled);
    void drawVehicle();
    void doButtonSelectVehicle(int i);

    void doButtonRuinSetDoing();
    void doButtonRuinsGetReward();
    void doButtonRuinsADReduceTime(VehicleInfo* vehicle);
    void doAdReduceTime(VehicleInfo* vehicle);
    void doButtonRuinsTicketReduceTime(VehicleInfo* vehicle);
    void doTicketReduceTime(VehicleInfo* vehicle);

    RXAnimationInfo* vehicleAni = nullptr;
    CastleRuinsInfo* ruinsInfo = nullptr;
    CastleOneRuinInfo* openRuin = nullptr;
    VehicleManager* vehicleManager = nullptr;
    platform::Vec2 basePoint;
    SCROLL vehicleScroll;

private:
    VehicleInfo* vehicleAt(int i) const;
    VehicleInfo* selectedVehicle() const { return vehicleAt(selectedIndex); }
    int indexOf(const VehicleInfo* vehicle) const;
    std::string vehicleName;
    std::string vehicleLevel;
};
