#pragma once
// The vehicle screen, the main lobby's tab 12, drawn over the running stage battle. Three
// tabs: 0 level-up (the account vehicle level with its gauge, browsing the normal vehicles,
// equip and unequip), 1 enchant (the three vehicle enchant lines and their roll), 2 special
// vehicles (a list of them; opening, feeding and equipping). The vehicle level, the enchant
// lines and the equipped vehicle belong to the vehicle manager; this screen shows them,
// writes their texts into the sheet's labels when something changes, and runs the buttons.
// Made once by the lobby's loading, kept until the lobby is released; the main lobby runs
// init on each entry into its tab 12. Frame thread only.
//
// Index of this class:
//   tabs, frame, level-up tab, enchant tab, special tab, preview ....... LobbyVehicle.cpp
//   texts, button actions .............................................. LobbyVehicleActions.cpp
#include <initializer_list>

#include "graphics/RXUICanvas.h"
#include "graphics/SCROLL.h"
#include "platform/Geometry.h"

class RXAnimationInfo;
class VehicleInfo;
class VehicleManager;

class LobbyVehicle : public RXUICanvas {
public:
    static constexpr int kTabLevelup = 0;
    static constexpr int kTabEnchant = 1;
    static constexpr int kTabSpecial = 2;
    // Help topic of the vehicle screens.
    static constexpr int kHelpTopic = 2002;

    LobbyVehicle() = default;
    ~LobbyVehicle() override = default;

    // No vehicle selected, then tab 0.
    void init() override;
    void release() override {}
    // Opens a tab (nothing when it is open already).
    void setState(int tab) override;
    void drawMain(unsigned char enabled);
    // Ignored for the tab already chosen.
    void doButtonTap(int tab);

    // A vehicle alone, without its rider: the vehicle's animation (the battle's cache when
    // the given one is missing or another's) with its hero object hidden.
    static void drawVehicle(VehicleInfo* vehicle, RXAnimationInfo* animation, platform::Vec2 point, RXTicker* ticker);
    // The screen's preview of a vehicle, with the equipped mark on the ridden one.
    void drawVehicle(VehicleInfo* vehicle);

    // --- LobbyVehicleActions.cpp
    void setDisplayNormalVehicleInfo();
    void setDisplayEnchantInfo();
    void setDisplaySpecialVehicleInfo();
    void doButtonPrevVehicle();
    void doButtonNextVehicle();
    void doButtonEquipVehicle();
    void doButtonUnEquipVehicle();
    void doButtonUpgrade();
    void doButtonAllUpgrade();
    void doButtonSelectEnchantMenu(int line);
    void doButtonEnchant();
    void doButtonPrevSpecialVehicle();
    void doButtonNextSpecialVehicle();
    void doButtonSelectSpecialVehicle(int index);
    void doButtonOpenSpecialVehicle(VehicleInfo* vehicle);
    void doButtonLevelupSpecialVehicle(VehicleInfo* vehicle);

    // The tab last chosen by a tab button.
    int selectedTab = 0;
    VehicleManager* vehicleManager = nullptr;
    // In the normal list (tab 0) or the special list (tab 2); 0 in tab 1.
    int selectedVehicleIndex = 0;
    int selectedEnchantLine = 0;
    VehicleInfo* selectedVehicle = nullptr;
    RXAnimationInfo* vehicleAni = nullptr;
    RXTicker vehicleTicker;
    RXTicker equipMarkTicker;

    // The level-up or enchant effect: the flag and its two animations, each restarted to
    // play once (the vehicle manager starts it on a level-up).
    unsigned char levelupEffect = 0;
    RXTicker levelupEffectTicker;
    RXTicker levelupEffectTicker2;
    SCROLL specialScroll;

    RXAnimationInfo* menuAni = nullptr;      // "velmarch_menu"
    RXAnimationInfo* menu1Ani = nullptr;     // "velmarch_menu1"
    RXAnimationInfo* menuUnitAni = nullptr;  // "menu_unit"

    // Where the tab buttons' places (object 0 of their frames) are laid out from: the foot of
    // the design's height, which on a phone taller than the design stands above the screen's.
    platform::Vec2 tabAnchor() const;

private:
    void loadSheets();
    void drawTabHeader(bool enabled);
    void drawHelpButton(bool enabled);
    void drawLevelupTab(bool enabled);
    void drawEnchantTab(bool enabled);
    void drawOneEnchantInfo(int line, bool enabled);
    void drawSpecialTab(bool enabled);
    void drawSpecialList(bool enabled);
    void drawGauge(long long have, long long need, bool full, const std::string& text);
    void drawEffects();
    void drawCentredText(const std::string& text, platform::Vec2 at, float size);
    void selectVehicle(VehicleInfo* vehicle);
    // The first hero record and the battle's hero actor take the look of the equipped
    // vehicle (or the hero's own without one).
    void refreshHeroLook(VehicleInfo* ridden, bool refreshActors);
    // The vehicle level's action (one item or all it needs), then its texts and the toast.
    void levelupBy(bool all);
    // A special vehicle opened or raised a level.
    void startSpecialEffect();
    void setSpecialScroll();
    platform::Vec2 origin() const;
    // On a phone taller than the design the tabs, the name and the held items stand from the
    // screen's top, the texts and buttons of the panel's lower part from the origin, and the
    // vehicle's picture between them halfway: the rise of the top things (0, or minus the
    // origin's height), their point and the middle's.
    float topLift() const;
    platform::Vec2 topPoint() const;
    platform::Vec2 middlePoint() const;
    // A design place of the top things.
    platform::Vec2 toScreenTop(platform::Vec2 design) const;
    // The panel plate from the top point, continued down to the origin's foot.
    void drawPanel();
    // A frame's objects: those listed in top from the top point, in middle from the middle
    // point, the others from the origin.
    void drawBanded(int frame, std::initializer_list<int> top, std::initializer_list<int> middle);
};
