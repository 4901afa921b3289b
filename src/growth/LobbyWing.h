#pragma once
// The wing screen, the main lobby's tab 11, drawn over the running battle. Three tabs (state):
// 0 level-up (training the account's wing level, attaching the normal wings), 1 specificity
// (the trait tree, dragged with touch 0 and levelled node by node), 2 skins (opening,
// grading and attaching the special wings). It opens no popup of its own. Every change is
// saved ("player_battle" stamped, "wing") and uploaded at the next lobby frame; attaching
// reaches the battle's hero at once. Made once by the lobby's loading, kept until the lobby is
// released; the main lobby runs init on each entry into its tab, calls drawMain every frame
// and hands it the touches. Frame thread only.
#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

#include "graphics/RXUICanvas.h"
#include "graphics/SCROLL.h"
#include "platform/Geometry.h"

class LobbyMain;
class PlayerBattleInfo;
class RXAnimationInfo;
class WingInfo;
class WingTraitInfo;

class LobbyWing : public RXUICanvas {
public:
    static constexpr int kTabLevelup = 0;
    static constexpr int kTabTrait = 1;
    static constexpr int kTabSkin = 2;
    static constexpr int kNodeTickers = 19;

    LobbyWing();
    ~LobbyWing() override;

    void init() override;
    void release() override {}
    void setState(int tab) override;
    void touchPressEvent(float x, float y, int touch) override;
    void touchReleaseEvent(float x, float y, int touch) override;
    void touchMoveEvent(float x, float y, int touch) override;

    // One frame; enabled is the main lobby's input flag.
    void drawMain(unsigned char enabled);
    // A tab button: ignored for the tab already chosen.
    void doButtonTap(int tab);
    // Draws one wing's animation row at a point, with the equipped mark for the equipped wing.
    void drawWing(WingInfo* wing, platform::Vec2 point);
    bool isCanTreeLevelUp(WingTraitInfo* node);
    // Where the tab buttons are laid out from: the foot of the design's height, which on a
    // phone taller than the design stands above the screen's.
    platform::Vec2 tabAnchor() const;
    // A level or grade was raised: the level-up effect starts again.
    void startLevelupEffect();

    void doButtonWingNext();
    void doButtonWingPrev();
    void doButtonAttachWing(int index);
    void doButtonDetachWing();
    void doButtonWingUpgrade();
    void doButtonWingAllUpgrade();
    void doButtonSelectWingTrait(WingTraitInfo* node);
    void doButtonSelectWingTraitLevelup(WingTraitInfo* node);
    void doButtonWingSkinSelect(WingInfo* wing);
    void doButtonWingSkinUpgrade();
    void doButtonHidePopup() { hidePopup(-1, 1, 0); }
    void doButtonTapWingInfo(int) {}

    // The tree's rest after the easing and the edge clamp of one frame: per axis the tree's
    // far edge is kept from falling short of the view's, then its near edge from coming
    // inside the view's (the near edge wins for a tree smaller than the view).
    static float clampTreeAxis(float offset, float extentPos, float extentSize, float viewPos, float viewSize);

    int selectedTab = 0;
    std::vector<WingInfo*> normalWings;
    int selectedIndex = 0;  // in the whole wing list
    WingInfo* selectedWing = nullptr;
    std::vector<WingInfo*> specialWings;
    WingInfo* selectedSpecial = nullptr;
    SCROLL specialScroll;
    WingTraitInfo* selectedNode = nullptr;
    std::unique_ptr<WingTraitInfo> preview;
    bool effectOn = false;
    // The tree view and the tree's own extent (relative to the tree's offset), screen pixels.
    platform::Rect treeView;
    platform::Rect treeExtent;
    platform::Vec2 treeOffset;
    platform::Vec2 treeTarget;
    int dragCount = 0;
    platform::Vec2 lastTouch;

    std::array<RXTicker, kNodeTickers> nodeTickers;
    RXTicker cloudTicker;
    RXTicker selectionTicker;
    std::array<RXTicker, 2> effectTickers;
    RXTicker decorationTicker;
    RXTicker equippedTicker;
    RXTicker wingTicker;

    RXAnimationInfo* menuUnitAni = nullptr;  // "menu_unit"
    RXAnimationInfo* menuAni = nullptr;      // "velmarch_menu"
    RXAnimationInfo* menu1Ani = nullptr;     // "velmarch_menu1"
    RXAnimationInfo* wingAni = nullptr;      // the wing drawn now ("Back_decoration" at first)

private:
    PlayerBattleInfo* profile() const;
    int indexOf(WingInfo* wing) const;
    // On a phone taller than the design the tabs and the texts under them stand from the
    // screen's top, the buttons at the panel's foot from the layout origin, and the wing between
    // them halfway: the rise of the top things (0, or minus the origin's height), their point and
    // the middle's.
    float topLift() const;
    platform::Vec2 topPoint() const;
    platform::Vec2 middlePoint() const;
    // A tab's panel plate from the top point, continued down to the origin's foot.
    void drawPanel(int row);
    // A frame's objects: those listed in top from the top point, in middle from the middle
    // point, the others from the origin.
    void drawBanded(int row, int frame, std::initializer_list<int> top, std::initializer_list<int> middle);
    void drawTabFrame(bool tabInput);
    void drawLevelupTab(bool input);
    void drawTraitTab(bool input);
    void drawTree(bool input);
    void drawSkinTab(bool input);
    void drawCloud();
    void drawShortcuts(int dungeonFrame, int storeFrame, bool input);
    void readTreeGeometry();
    void remakePreview();
};
