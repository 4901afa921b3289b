#pragma once
// The party screen, the main lobby's tab 0, drawn over the running stage battle: the five
// slots of the deck in use, a grid of every unit with its copies gauge (sub-tab 0) or the list
// of the five decks (sub-tab 1), and the bulk buttons equip all and level up all. Its popups
// (state 1 the unit information, state 2 the level-up-all result) and the single-unit actions
// are in LobbyPartyUnitInfo.cpp. Every change reaches the running battle in the same frame.
// Made once by the lobby's loading, kept until the lobby is released. Frame thread only.
//
// Index of this class:
//   init, tabs, lists, main draw, slots, grid, decks, deck switch, equip all .. LobbyParty.cpp
//   unit popup, equip, unequip, level-up, level-up all, preview ............. LobbyPartyUnitInfo.cpp
#include <array>
#include <vector>

#include "graphics/RXUICanvas.h"
#include "graphics/SCROLL.h"
#include "platform/Geometry.h"
#include "player/Stat.h"

class LobbyMain;
class NormalBattleInfo;
class PlayerBattleInfo;
class PlayerInfo;
class RXAnimationInfo;

// Where the screen's parts lie, in design pixels of the 720 x 1400 frame (screens place them
// with onScreen: scaled, the design height ending at the screen's bottom).
namespace partylayout {
// A design rectangle: top-left corner and size.
struct Box {
    float x, y, w, h;
};
constexpr float kTitleY = 135.0f;
constexpr float kSlotY = 230.0f;
constexpr float kSlotSize = 110.0f;
constexpr float kSlotFirstX = 120.0f;
constexpr float kSlotStep = 120.0f;
constexpr float kBonusY = 320.0f;
constexpr Box kDeckButton{560.0f, 300.0f, 140.0f, 44.0f};
constexpr float kListTop = 345.0f;
constexpr float kGridHeight = 730.0f;
constexpr float kDeckListHeight = 920.0f;
constexpr int kGridColumns = 5;
constexpr float kCellWidth = 130.0f;
constexpr float kCellFirstX = 100.0f;
// The cell frame's height when the shared UI sheet has none.
constexpr float kCellHeight = 150.0f;
constexpr float kDeckRowHeight = 184.0f;
constexpr Box kEquipAllButton{60.0f, 1090.0f, 280.0f, 80.0f};
constexpr Box kLevelupAllButton{380.0f, 1090.0f, 280.0f, 80.0f};
// The unit information popup (fully open).
constexpr Box kInfoPanel{60.0f, 290.0f, 600.0f, 800.0f};
constexpr Box kInfoClose{600.0f, 300.0f, 50.0f, 50.0f};
constexpr Box kInfoEquipButton{90.0f, 960.0f, 250.0f, 90.0f};
constexpr Box kInfoLevelupButton{380.0f, 960.0f, 250.0f, 90.0f};
// The slot i's rectangle and cell k's place in the grid (before scrolling).
Box slotRect(int i);
platform::Rect onScreen(const Box& design);
}  // namespace partylayout

class LobbyParty : public RXUICanvas, public Stat {
public:
    static constexpr int kStateNone = 0;
    static constexpr int kStateUnitInfo = 1;
    static constexpr int kStateAllLevelup = 2;
    static constexpr int kTabGrid = 0;
    static constexpr int kTabDecks = 1;
    static constexpr int kMaxSlots = 10;
    // The god-weapon unit has a screen of its own, not a cell here.
    static constexpr int kGodWeaponUnit = 1029;
    // The deck switch's second step runs this long after the press, under this key.
    static constexpr float kJoinInterval = 0.1f;
    static constexpr const char* kJoinKey = "unit_join_interval";
    // Equip all starts the equip animations this far apart.
    static constexpr float kEquipStep = 0.1f;

    LobbyParty();
    ~LobbyParty() override;

    void init() override;
    void release() override {}
    void setState(int popup) override;
    void paint() override { drawMain(true); }

    void doButtonTap(int tab);
    void doButtonSelectDeck();
    void doChangeSelectDeck(int deck);
    void doButtonAllEqipSlot();
    void drawMain(unsigned char input);

    // --- LobbyPartyUnitInfo.cpp
    void doButtonUnitInfo(PlayerInfo* unit);
    void doButtonShowUnitInfo(PlayerInfo* unit, int, bool);
    void doButtonHideUnitInfoPopup();
    void doButtonEquipSlot();
    void doButtonUnEquipSlot();
    void doButtonUnitLevelup();
    void doButtonAllLevelupPlayer();
    void drawUnitInfoPopup(bool input);
    void drawAllLevelupPopup(bool input);
    void drawUnitMotion(platform::Vec2 position);
    void resetFX();

    int tab = kTabGrid;
    LobbyMain* lobbyMain = nullptr;
    PlayerBattleInfo* profile = nullptr;
    NormalBattleInfo* deckRecord = nullptr;
    RXAnimationInfo* menuUnitAni = nullptr;
    RXAnimationInfo* armybaseAni = nullptr;
    RXAnimationInfo* commonFxAni = nullptr;
    RXAnimationInfo* menuAni = nullptr;
    RXAnimationInfo* menu1Ani = nullptr;
    RXAnimationInfo* upgradeBgAni = nullptr;
    RXAnimationInfo* treasureAni = nullptr;

    std::array<unsigned char, kMaxSlots> equipPending{};
    std::array<float, kMaxSlots> equipDelay{};
    std::array<RXTicker, kMaxSlots> equipTicker{};
    std::array<RXTicker, kMaxSlots> equipOverTicker{};
    std::array<RXTicker, kMaxSlots> emptySlotTicker{};
    std::array<unsigned char, kMaxSlots> equipSoundPlayed{};
    float listClock = 0.0f;
    SCROLL scroll;
    // The grid's units (unit-list positions through the player state's display list).
    int shownCount = 0;

    // --- The unit popup and the level-up flows
    PlayerInfo* selectedUnit = nullptr;
    bool notInDeck = false;
    RXAnimationInfo* previewAni = nullptr;
    RXTicker previewTicker;
    int previewMotion = 0;
    std::vector<RXTicker> hitEffects;
    std::vector<PlayerInfo*> levelupResults;
    float resultClock = 0.0f;
    int resultRows = 0;
    float resultRowHeight = 0.0f;
    float resultTop = 0.0f;
    // drawMain calls so far: lets a host that draws the tab itself see whether the main
    // lobby already did this frame.
    unsigned paintedFrames = 0;

private:
    void setScroll(int forTab);
    void loadSheets();
    void drawSlots(bool input);
    void drawOneSlot(int slot, bool input);
    void drawGrid(bool input);
    void drawOneSpecialPlayer(int k, PlayerInfo* unit, platform::Vec2 centre, bool input);
    void drawDeckList(bool input);
    void drawOneSelectDeck(int deck, float centreY, bool input);
    void drawGauge(platform::Vec2 centre, float width, PlayerInfo* unit);
    // The popup's closing animation ended: back to no popup.
    void closePopupEnded();
    // Starts slot's equip animation after delay seconds.
    void startEquip(int slot, float delay);
};
