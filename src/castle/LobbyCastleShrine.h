#pragma once
#include "castle/CastleBuildingScreen.h"
#include "graphics/SCROLL.h"
#include "player/ItemInfo.h"

class CastleShrineInfo;
class CastleOneShrineInfo;

// The shrine screen, building 6 of the castle hub: the offering item held, the level and its
// experience bar, the four ability slots, and either the time left of a running period with
// its stop button or the change and start buttons with their prices. Everything is read from
// the shrine record (CastleShrineInfo) every frame; the screen has no popup. Owned by
// LobbyCastle; frame thread.
class LobbyCastleShrine : public CastleBuildingScreen {
public:
    // The item whose amount the header shows.
    static constexpr int kShownItem = ItemInfo::FARM_HARVEST;

    LobbyCastleShrine();

    void init() override;
    void release() override {}
    void setState(int s) override { state = s; }
    void setScroll(int = 0);
    void drawMain(unsigned char enabled) override;
    void drawOneShrineInfo(platform::Vec2 at, CastleOneShrineInfo* slot);

    void doButtonShrineBuffStart();
    void doButtonShrineBuffChange();
    void doButtonShrineBuffStop();

    RXAnimationInfo* boxAni = nullptr;
    CastleShrineInfo* shrine = nullptr;
    int listCount = 0;
    int listItemHeight = 0;
    SCROLL listScroll;
};
