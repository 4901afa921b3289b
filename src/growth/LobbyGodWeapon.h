#pragma once
// The god weapon screen, the main lobby's tab 10, in four states: 0 the normal god weapon's
// level-up (item by item, or what the level still needs in one press), 1 gem equip (the six
// equip slots, the summed gem abilities and the gems of one slot, with a detail popup that
// locks, equips, unequips and compares), 2 the special god weapons (unlock, level, attach,
// detach) and 3 gem level-up (other gems consumed as material). Header tabs 0 to 2 switch
// between states 0 to 2; state 3 is entered from the gem detail popup and keeps tab 1.
// Made once by the lobby's loading (step 66), kept until the lobby is released; the main
// lobby runs init on each entry into tab 10 and calls drawMain every frame while it shows it.
// Every change is saved and uploaded at once. Frame thread only.
//
// Index of this class:
//   construction, states, frame, header, god weapon level-up, special god weapons,
//   re-placing the god-weapon unit ............................... LobbyGodWeapon.cpp
//   gem equip, gem detail popup, gem level-up ..................... LobbyGodWeaponGem.cpp
#include <functional>
#include <memory>
#include <string>

#include "graphics/RXTicker.h"
#include "graphics/RXUICanvas.h"
#include "graphics/SCROLL.h"
#include "platform/Geometry.h"

class GemInfo;
class GemManager;
class GodWeaponManager;
class LobbyMain;
class PlayerInfo;
class RXAnimationInfo;

class LobbyGodWeapon : public RXUICanvas {
public:
    // States.
    static constexpr int kStateGodWeapon = 0;
    static constexpr int kStateGemEquip = 1;
    static constexpr int kStateSpecial = 2;
    static constexpr int kStateGemLevelup = 3;
    // Scenes: 1 while the gem detail popup is open.
    static constexpr int kSceneMain = 0;
    static constexpr int kSceneGemDetail = 1;
    // The gem detail popup's close results.
    static constexpr int kNextNone = -1;
    static constexpr int kNextLevelup = 3;
    // The sort list's "all grades" entry; grades 2 to 7 sort as themselves.
    static constexpr int kSortAll = 1;
    static constexpr int kMaxGradeAll = 8;
    static constexpr int kHelpTopic = 2005;
    static constexpr int kGodWeaponUnitId = 1029;
    static constexpr int kDungeonGems = 6;

    // "velmarch_menu" rows of this screen.
    static constexpr int kRowFrame = 171;     // header tabs, help, shortcuts, backdrop, active mark
    static constexpr int kRowNormal = 172;    // state 0
    static constexpr int kRowSpecial = 173;   // state 2
    static constexpr int kRowGem = 174;       // state 1
    static constexpr int kRowGemInfo = 175;   // the gem detail popup
    static constexpr int kRowGemLevel = 176;  // state 3
    enum FrameRowFrame : int {
        kFrameTabOn = 0,   // + tab
        kFrameTabOff = 3,  // + tab
        kFrameHelp = 6,
        kFrameStore = 7,
        kFrameDungeon = 8,
        kFrameBackdrop = 9,
        kFrameActive = 10,
        kFrameWeapon = 11
    };
    enum NormalFrame : int {
        kNormalPanel = 0,
        kNormalBar = 1,
        kNormalUpgrade = 2,
        kNormalAll = 3,
        kNormalUpgradeOff = 4,
        kNormalAllOff = 5,
        kNormalEquip = 6
    };
    enum SpecialFrame : int {
        kSpecialPanel = 0,
        kSpecialCell = 1,
        kSpecialNotOwned = 2,
        kSpecialUpgrade = 3,
        kSpecialUpgradeOff = 4,
        kSpecialAttach = 5,
        kSpecialDetach = 6,
        kSpecialSelected = 7
    };
    enum GemFrame : int {
        kGemSlotCell = 0,
        kGemFilterOn = 1,
        kGemFilterOff = 2,
        kGemCell = 3,
        kGemEquipped = 4,
        kGemNew = 5,
        kGemAbilities = 6,
        kGemSlotIcon = 7  // + slot
    };
    enum GemInfoFrame : int {
        kInfoPanel = 0,
        kInfoPanelPlain = 1,
        kInfoLocked = 2,
        kInfoUnlocked = 3,
        kInfoLevelup = 4,
        kInfoEquip = 5,
        kInfoUnequip = 6,
        kInfoPlain = 7,
        kInfoSetLine = 8,
        kInfoDim = 9
    };
    enum GemLevelFrame : int {
        kLevelPanel = 0,
        kLevelBar = 1,
        kLevelButton = 2,
        kLevelAll = 3,
        kLevelSort = 4,
        kLevelSortEntry = 5,
        kLevelSortBack = 6,
        kLevelCheck = 7,
        kLevelAbilities = 8
    };

    LobbyGodWeapon();
    ~LobbyGodWeapon() override;

    // --- LobbyGodWeapon.cpp
    void init() override;
    void release() override {}
    void setState(int s) override;
    void touchPressEvent(float, float, int) override {}
    void touchReleaseEvent(float, float, int) override {}
    void touchMoveEvent(float, float, int) override {}

    // The main lobby's tab body; the argument is not used: the screen takes input while no
    // gem popup is open, whatever the lobby's busy flag says.
    void drawMain(unsigned char);
    void drawHeaderTap(platform::Vec2 at, unsigned char input);
    void doButtonTap(int tab);

    // State 0: the normal god weapon.
    void initGodWeaponInfoPopup();
    void drawGodWeaponLevelup(unsigned char input);
    void doButtonGodWeaponUpgrade();
    void doButtonGodWeaponAllUpgrade();
    void doButtonEquip();

    // State 2: the special god weapons.
    void setStoragerInfo();
    void drawStorage(unsigned char input);
    void doButtonSelecteSpecialGodWeapon(PlayerInfo* weapon);
    void doButtonSpecialGodWeaponUpgrade(PlayerInfo* weapon);
    void doButtonAttachSpecialGodWeapon();
    void doButtonDetachSpecialGodWeapon();

    // --- LobbyGodWeaponGem.cpp
    // State 1: gem equip.
    void drawGemEquip(unsigned char input);
    void drawGemIcon(GemInfo* gem, platform::Vec2 at, std::function<void(int)> action, unsigned char input,
                     SCROLL* scroll);
    void doButtonSelectGemKind(int slot);
    void doButtonShowGemInfo(GemInfo* gem);
    void doButtonGemDungeon();
    // The gem detail popup.
    void drawDetailGemInfo(unsigned char input);
    void drawOneGemDetailInfo(GemInfo* gem, platform::Vec2 at, unsigned char withButtons, unsigned char input);
    void doButtonGemLock(GemInfo* gem);
    void doButtonGemEquip();
    void doButtonGemUnEquip();
    void doButtonGemLevelupPopup();
    void doButtonHidePopup();
    // State 3: gem level-up.
    void drawGemLevelup(unsigned char input);
    void drawGemIconLevelup(GemInfo* gem, platform::Vec2 at, std::function<void(int)> action, unsigned char input,
                            SCROLL* scroll);
    void doButtonSelectGemLevelup(GemInfo* gem);
    void doButtonSelectGemAll();
    void doButtonShowSelectGemSortType();
    void doButtonSelectGemSortType(int type);
    void doAddExp();
    void doButtonGemLevelup();
    // The pop-in size of list icon i after `seconds`: nothing before 0.02 s x i, then growing
    // to `largest` within a tenth of a second.
    static float iconScale(int i, float seconds, float largest);

    // The managers of the player's battle profile (null without one).
    static GodWeaponManager* godWeapons();
    static GemManager* gemManager();
    // The normal god weapon (the first of the list), or null.
    static PlayerInfo* normalGodWeapon();

    int headerTab = 0;
    int scene = kSceneMain;
    float stepTimer = 0.0f;
    bool levelupEffect = false;
    RXTicker effectTicker, effectTicker2;
    RXAnimationInfo* menuAni = nullptr;   // "velmarch_menu"
    RXAnimationInfo* menu1Ani = nullptr;  // "velmarch_menu1": the level-up effects
    LobbyMain* lobbyMain = nullptr;
    platform::Vec2 origin;

    // State 0's texts.
    std::string levelText, nextLevelText, nameText, descText, valueText, nextValueText;
    // State 2.
    PlayerInfo* selectedSpecial = nullptr;
    std::string specialLevelText, specialNextLevelText, specialValueText, specialNextValueText, specialDescText,
        specialNameText, specialButtonText, specialItemText;
    bool specialNextShown = true;
    RXAnimationInfo* weaponAni = nullptr;
    std::string weaponAniName;
    RXTicker weaponTicker;

    // Gem states.
    int slotFilter = 0;
    GemInfo* detailGem = nullptr;
    std::unique_ptr<GemInfo> previewGem;
    int materialCount = 0;
    int sortType = kSortAll;
    bool sortListOpen = false;
    float sortTimer = 0.0f;
    std::string sortButtonText;
    SCROLL gemScroll;

private:
    void drawWeapon(PlayerInfo* weapon, platform::Vec2 at);
    void drawHelp(platform::Vec2 at, int page, unsigned char input);
    void startEffect();
    // The normal weapon's feed action (one item or all its level needs), then its effect, the
    // popup and the toast.
    void feed(bool all);
    void drawEffects(platform::Vec2 bar, platform::Vec2 weapon);
    void setGemScroll(int columns, float pitch);
    void setLevelupList();
    platform::Vec2 at(float x, float y) const;
};
