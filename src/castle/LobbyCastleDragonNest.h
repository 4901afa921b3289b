#pragma once
#include "castle/CastleBuildingScreen.h"

class CastleDragonNestInfo;
class EggInfo;
class PlayerInfo;

// The dragon nest screen, building 7 of the castle hub: the dragon, the food held, the feed
// button (feed, feeding time left, or take the egg), the three egg slots and three popups: the
// egg just received (1), one egg's information with its hatch, ad and ticket buttons (2) and
// the dragon just taken as a pet (3). The rules are the nest record's (CastleDragonNestInfo);
// every action saves the castle document there. While a popup is open only its own buttons
// take input. Owned by LobbyCastle; frame thread.
class LobbyCastleDragonNest : public CastleBuildingScreen {
public:
    enum POPUP : int { POPUP_NONE = 0, POPUP_GET_EGG = 1, POPUP_EGG_INFO = 2, POPUP_DRAGON = 3 };

    LobbyCastleDragonNest();

    void init() override;
    void release() override {}
    void setState(int s) override { state = s; }
    void setScroll(int) {}
    void drawMain(unsigned char enabled) override;
    bool doButtonHidePopup() override;

    void doButtonFeed();
    void doGetEgg();
    // The slot button: a hatched egg becomes a pet, another egg opens its information.
    void doButtonSlot(int slot);
    // The egg popup's start button; noneHatching as the popup saw it when drawn.
    void doButtonStartHatching(EggInfo* egg, bool noneHatching);
    void doButtonADReduceTime(EggInfo* egg);
    void doAdReduceTime(EggInfo* egg);
    void doButtonTicketReduceTime(EggInfo* egg);
    void doTicketReduceTime(EggInfo* egg);

    void drawGetEgg(unsigned char enabled);
    void drawEggInfo(EggInfo* egg, unsigned char enabled);
    void drawDragonInfo(PlayerInfo* pet, unsigned char enabled);

    RXAnimationInfo* menu2Ani = nullptr;
    RXAnimationInfo* petAni = nullptr;
    CastleDragonNestInfo* nest = nullptr;
    EggInfo* popupEgg = nullptr;
    PlayerInfo* popupPet = nullptr;

private:
    int slotOf(const EggInfo* egg) const;
    void openPopup(int which);
    // Draws the egg's picture (row 27, frame pictureIndex) at a point, at a size factor.
    void drawEggPicture(const EggInfo* egg, platform::Vec2 at, float size);
    // Row 22 with the name in object 6, played once from its start; an area over frame 0 closes.
    void drawReveal(const std::string& name, unsigned char enabled);
    std::string petAniName;
};
