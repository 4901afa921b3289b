#pragma once
// The rune screen, the main lobby's tab 9, drawn over the running battle: the six slots of
// the current rune set, the rune coins, the owned count and the collection bonus; the rune
// summon, a detail popup per slot kind (level-up, equip, unequip), the set list and the rune
// book. Popups (drawState): 1 the summon result, 2 the detail, 3 the set list, 4 the book.
// It makes no request of its own: every change is handed to the save queue and uploaded at
// the next lobby frame. Made once by the lobby's loading, kept until the lobby is released;
// the main lobby runs init on each entry into its tab and calls drawMain every frame while it
// shows it. Frame thread only.
#include <array>
#include <vector>

#include "graphics/RXUICanvas.h"
#include "graphics/SCROLL.h"
#include "platform/Geometry.h"

class LobbyMain;
class PlayerBattleInfo;
class RXAnimationInfo;
class RuneInfo;

class LobbyRune : public RXUICanvas {
public:
    static constexpr int kPopupNone = 0;
    static constexpr int kPopupSummon = 1;
    static constexpr int kPopupDetail = 2;
    static constexpr int kPopupSets = 3;
    static constexpr int kPopupBook = 4;
    static constexpr int kSlots = 6;
    static constexpr int kSets = 5;
    // The book's rows: a header before each slot kind's runes.
    static constexpr int kBookKindRows = 6;

    LobbyRune();
    ~LobbyRune() override = default;

    // Keeps an open popup: a popup left open when the player switched tabs is still open.
    void init() override;
    void release() override {}
    void setState(int s) override {
        if (s != state) state = s;
    }

    // The main view and the open popup; the input flag is not used (the popups own input).
    void drawMain(unsigned char enabled);
    // Refreshes every rune; true when every rune is owned (and for an empty list).
    bool isMaxHaveRunes();
    void doButtonRuneSummon();
    // The summon action (growth/RuneActions.h) and its power toast: the rune granted at
    // level 1, or null (nothing paid) without the price in rune coins or an unowned rune.
    RuneInfo* doSummonRune();
    void doButtonRuneDetail(int slot);
    void doButtonDetailSelectRune(int k);
    void doButtonSelectedRuneLevelup(RuneInfo* rune);
    void doButtonSelectedRuneEquip(RuneInfo* rune);
    void doButtonSelectedRuneUnEquip();
    void doShowChangeRuneSet();
    // Makes set n current; the next rune save stores it.
    void doSetRuneSetIdx(int n);
    void doButtonRuneBook();
    void doButtonHidePopup();
    void setScroll();
    // Unused by the game: back to the first tab, and a popup by number.
    void doButtonClose();
    void setScene(int popup) { drawState = popup; }
    // The rune of book row r (r - r/6 - 1 of the list), null on a header row or past the list.
    RuneInfo* bookRune(int row);

    void drawRuneSummonPopup(unsigned char enabled);
    void drawRuneDetailPopup(unsigned char enabled);
    void drawRuneSetting(unsigned char enabled);
    void drawRuneBook(unsigned char enabled);

    float widthScale = 1.0f;
    LobbyMain* lobbyMain = nullptr;
    RuneInfo* lastSummoned = nullptr;
    bool allOwned = false;
    std::vector<RuneInfo*> detailList;
    int scrollCount = 0;
    int scrollItemSize = 0;
    int selectedRune = 0;
    int selectedKind = 0;
    // The set list: the four other sets and each entry's height now and its target.
    std::array<int, kSets - 1> setEntries{};
    std::array<float, kSets - 1> setEntryY{};
    std::array<float, kSets - 1> setEntryTarget{};
    bool levelupEffectOn = false;
    RXTicker levelupTicker;
    bool equipEffectOn = false;
    RXTicker equipTicker;
    RuneInfo* equipping = nullptr;
    SCROLL detailScroll;
    SCROLL bookScroll;

    RXAnimationInfo* menuAni = nullptr;     // "velmarch_menu"
    RXAnimationInfo* upgradeBgAni = nullptr;  // "Upgrade_BG", loaded and never drawn

private:
    PlayerBattleInfo* profile() const;
    // The rune in slot i of the current set, null for an empty slot or an unknown id.
    RuneInfo* slotRune(int i) const;
    void drawSlots(bool input);
    void drawEffectLine(platform::Vec2 at, RuneInfo* rune, int row, int frame, int object);
};
