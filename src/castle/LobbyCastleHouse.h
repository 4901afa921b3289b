#pragma once
#include "castle/CastleBuildingScreen.h"
#include "graphics/SCROLL.h"

class CastleHouseInfo;
class CastleOneHouseInfo;
class PlayerInfo;

// The houses screen, building 5 of the castle hub: the gold held, a scrolling list with one
// entry per house (locked, empty, idle with its unit, running with its decorative lanes of
// monsters, done), the unit popup that places a free unit in a house (state 1), and the
// collect-all and equip-all buttons. The rules are the houses record's (CastleHouseInfo),
// which saves "castle_house" at every change. While the popup is open only its own buttons
// take input. Owned by LobbyCastle; frame thread.
class LobbyCastleHouse : public CastleBuildingScreen {
public:
    static constexpr int kStateList = 0, kStatePopup = 1;
    // The popup's icons appear one after another, this many seconds apart.
    static constexpr float kIconStagger = 0.02f;
    static constexpr int kPopupColumns = 5;

    LobbyCastleHouse();

    void init() override;
    void release() override {}
    void setState(int s) override { state = s; }
    void setScroll(int);
    void drawMain(unsigned char enabled) override;
    bool doButtonHidePopup() override;

    void setForceUnit(CastleOneHouseInfo* house);
    void drawOneHouse(CastleOneHouseInfo* house, platform::Vec2 at, unsigned char enabled);
    void procOneDefenceForceBattle(CastleOneHouseInfo* house);
    void drawOneDefenceForceBattle(CastleOneHouseInfo* house, platform::Vec2 at);
    void drawOneHero(CastleOneHouseInfo* house, platform::Vec2 at, int mode);

    void doShowUnitSlotSelect(CastleOneHouseInfo* house);
    void drawUnitSelectPopup(unsigned char enabled);
    void doButtonSetSlotUnit(PlayerInfo* unit);
    void doButtonStartDefence(CastleOneHouseInfo* house);
    void doButtonEquipAll();
    void doButtonColletAll();
    void doRewardHouseComplete(CastleOneHouseInfo* house);

    CastleHouseInfo* housesInfo = nullptr;
    int listCount = 0;
    int listItemHeight = 0;
    int popupRowHeight = 0;
    CastleOneHouseInfo* selectedHouse = nullptr;
    // Seconds since the unit popup opened (the icons' stagger).
    float popupStepTime = 0.0f;
    SCROLL listScroll;
    SCROLL popupScroll;
};
