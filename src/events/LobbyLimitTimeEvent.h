#pragma once
#include "graphics/RXUICanvas.h"

class LimitTimeEventManager;
class PackageInfo;
class RXAnimationInfo;

// The limited-time offer (main lobby tab 17): the selected offer's package over the main
// lobby's view, with its picture, the time left, the further rewards, the buy and the close
// buttons. Made by the lobby's loading (step 42) and deleted by its release; the tab switch
// runs init. An offer without a package (the table must not hold one) draws nothing but the
// view below and its close. Frame thread.
class LobbyLimitTimeEvent : public RXUICanvas {
public:
    LobbyLimitTimeEvent() = default;
    ~LobbyLimitTimeEvent() override = default;

    // Takes the offer manager and opens the popup.
    void init() override;
    void release() override {}
    void setState(int) override {}
    void setScroll(int) {}
    // Sets the lobby origin to the screen's centre, as every lobby screen does.
    void paint() override;
    void touchPressEvent(float, float, int) override {}
    void touchReleaseEvent(float, float, int) override {}
    void touchMoveEvent(float, float, int) override {}

    // Every frame on tab 17; the buttons react only with inputEnabled.
    void drawMain(unsigned char inputEnabled);
    // The buy button: the popup closes and the store's one purchase entry takes the package.
    void doBuyPurchasePackage(PackageInfo* package);
    // Back to the main tab.
    void doExitEvent();

    RXAnimationInfo* menuUnitAni = nullptr;
    RXAnimationInfo* menuAni = nullptr;
    RXAnimationInfo* menu1Ani = nullptr;
    RXAnimationInfo* boxAni = nullptr;
    RXAnimationInfo* packageAni = nullptr;

private:
    LimitTimeEventManager* m_offers = nullptr;
};
