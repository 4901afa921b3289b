// LobbyRune: the main view, the summon, the detail popup with level-up and equip, the set
// list and the rune book.
#include "growth/LobbyRune.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/RXSound.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "graphics/RXLayoutException.h"
#include "growth/GrowthShortcuts.h"
#include "growth/RuneActions.h"
#include "lobby/LobbyMain.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/RuneInfo.h"
#include "player/UserDataManager.h"

namespace {

// "velmarch_menu" rows of the screen.
constexpr int kMainRow = 110;
constexpr int kBackFrame = 0;
constexpr int kInfoFrame = 1;  // objects 0 coin help place, 1 coins, 2 owned count, 3 collection, 4 help place
constexpr int kSlotPlacesFrame = 3;
constexpr int kSlotFrame = 4;  // the slot's plate and its button area; object 1 the kind's name
constexpr int kPriceFrame = 5;
constexpr int kSummonFrame = 6;
constexpr int kMaxFrame = 7;
constexpr int kSetButtonFrame = 8;
constexpr int kBookButtonFrame = 9;
constexpr int kDungeonButtonFrame = 10;
constexpr int kStoreButtonFrame = 11;
constexpr int kSlotIconFrame = 12;  // the slot kinds' icons, object = kind
// The detail popup, drawn at the screen's centre.
constexpr int kRuneDetailRow = 111;
constexpr int kDetailPanelFrame = 0;  // texts: 1 name, 2 description, 3 coins, 4 effect, 5 kind, 6 level, 7 cost
constexpr int kDetailLevelupFrame = 1;
constexpr int kDetailEquipFrame = 2;
constexpr int kDetailCloseFrame = 3;
constexpr int kEntryFrame = 4;
constexpr int kEntryLockedFrame = 5;
constexpr int kEquippedMarkFrame = 6;
constexpr int kDetailPlacesFrame = 7;  // 0 coin help, 1 icon, 2 kind icon, 3 the list's area (top left)
// The summon result, the set list's entry and the book.
constexpr int kRunePopupRow = 112;
constexpr int kSummonPanelFrame = 0;  // texts: 1 title, 2 level, 3 description, 4 coins, 5 effect; 6 icon place
constexpr int kCloseFrame = 1;
constexpr int kSetEntryFrame = 2;
constexpr int kBookPanelFrame = 3;  // object 1 the list's area
constexpr int kBookHeaderFrame = 4;  // object 1 the kind's name, 2 its icon place
constexpr int kBookEquippedFrame = 5;  // objects 1 name, 2 description, 3 icon place
constexpr int kBookOwnedFrame = 6;
constexpr int kBookLockedFrame = 7;
constexpr int kBookCloseFrame = 8;
constexpr int kEquipEffectRow = 113;
constexpr int kRuneLevelupEffectRow = 34;  // "velmarch_menu1"
constexpr int kRuneHelpRow = 3;            // "velmarch_menu1"
constexpr int kRuneHelpFrame = 7;

constexpr int kTextCollection = 1234;
constexpr int kTextEffect = 1236;
constexpr int kRuneTextLevelPrefix = 1631;
constexpr int kTextSummoned = 793;
constexpr int kRuneTextUnequip = 611;
constexpr int kRuneTextEquip = 612;
constexpr int kTextNotOwned = 1246;
// The names of the slot kinds are consecutive texts: kind 0 is 1249, kind 2 is 1251. The slots,
// the detail popup and the book headers all add the kind to this number.
constexpr int kTextFirstKind = 1249;
constexpr int kHelpTopic = 2003;
constexpr int kRuneStorePackageCategory = 1;
constexpr int kStoreScrollItem = 2;
constexpr int kDungeonScrollItem = 6;
constexpr int kManaStoneDungeon = 3;
constexpr float kCoinHelpSize = 1.2f;
constexpr float kSlotIconSize = 1.8f;
constexpr float kEquipEffectSize = 1.2f;
constexpr float kBigIconSize = 2.0f;
constexpr float kEntrySize = 1.6f;
constexpr float kSelectedEntrySize = 1.8f;
constexpr float kBookIconSize = 1.3f;
// Design pixels between the entries of the set list: the first comes to rest 60 below the layout
// origin, the second 120.
constexpr float kSetEntryStep = 60.0f;
// The share of the remaining way an entry covers per unit of frameTime; drawRuneSetting shows the
// numbers.
constexpr float kSetEntrySpeed = 10.0f;
constexpr int kRunePopupOrderRaise = 1000;
// Added to zNormal while a slot's equip effect is drawn and taken off again right after it.
constexpr int kRuneEffectOrderRaise = 100;
const char* const kRuneEquipSound = "equip0";
// Colour tags that red() puts around a text; the drawing reads them out of the string.
const char* const kRed = "<cff0000>";
const char* const kEndColour = "</c>";

RXGraphics* runeGfx() { return RXGraphics::Instance(); }
UserDataManager* runeUser() { return UserDataManager::Instance(); }
// Without item info the player counts as having no coins, so any price above 0 shows as not
// affordable.
RXInteger coins() {
    ItemInfo* items = runeUser()->getItemInfo();
    return items ? items->get(ItemInfo::RUNE_COIN) : RXInteger(0LL);
}
// Takes hundredths and keeps one decimal: 1250 gives "12.5" and 300 gives "3.0".
std::string oneDecimal(long long perTenThousandTimesHundred) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(perTenThousandTimesHundred) / 100.0);
    return text;
}
// Puts the value into the place marked [n] in the text. It serves the total of the collection as
// well as the bonus of a single rune, so both must be given in hundredths.
std::string collectionLine(long long value) {
    return RXUtil::replaceString(RXStringTable::text(kTextCollection), "[n]", oneDecimal(value));
}
std::string red(const std::string& text) { return kRed + text + kEndColour; }
// A missing rune reads as 0, so callers need no test of their own.
int valueOf(RuneInfo* rune, int v) { return rune ? rune->get(v).getInt() : 0; }

}  // namespace

LobbyRune::LobbyRune() {
    RXGraphics* g = runeGfx();
    graphics = g;
    // The design is 720 wide: a screen 1080 pixels wide gives 1.5.
    widthScale = g->width / 720.0f;
    menuAni = g->loadAniData("velmarch_menu", g->scale, true, false, true);
    upgradeBgAni = g->loadAniData("Upgrade_BG", g->scale, true, false, true);
    drawState = kPopupNone;
}

// Has to run before the first draw, because drawMain and drawSlots place everything from the
// layout origin set here.
void LobbyRune::init() {
    RXGraphics* g = runeGfx();
    // The 1400 high design area is aligned with the bottom of the screen. At scale 1 and a height
    // of 1600 the origin lies at y 200, and the space above belongs to the stage.
    g->lobbyLayoutOrigin = platform::Vec2(g->centerX, g->height - 1400.0f * g->scale);
    // Kept in a field because the check goes through every rune and recalculates its stats, too
    // much for each frame. It is renewed after a successful summon.
    allOwned = isMaxHaveRunes();
    selectedRune = 0;
    // Both effects are switched off so that one cut short by leaving the screen does not go on at
    // the next visit.
    levelupEffectOn = false;
    equipEffectOn = false;
    equipping = nullptr;
    // May still be null at this point; drawMain asks again until it is there.
    lobbyMain = LobbyManager::Instance()->lobbyMain;
}

PlayerBattleInfo* LobbyRune::profile() const { return runeUser()->getPlayerBattleInfo(); }

// Gives the rune worn in slot i of the current set, or null. A deck holds rune ids, not pointers:
// 0 or less is an empty slot, and an index out of range is treated as empty instead of being read.
RuneInfo* LobbyRune::slotRune(int i) const {
    PlayerBattleInfo* p = profile();
    if (!p || p->runeDeckIndex < 0 || p->runeDeckIndex >= PlayerBattleInfo::kRuneDecks || i < 0 || i >= kSlots)
        return nullptr;
    const int id = p->runeDecks[static_cast<std::size_t>(p->runeDeckIndex)][static_cast<std::size_t>(i)];
    return id > 0 ? p->findRune(id) : nullptr;
}

// True when no rune is left to win. Without a profile it also says true, and likewise for an empty
// list.
bool LobbyRune::isMaxHaveRunes() {
    PlayerBattleInfo* p = profile();
    if (!p) return true;
    bool all = true;
    for (const auto& rune : p->getRuneList()) {
        // Every rune gets its base stats recalculated as a side effect, so the loop must not stop
        // at the first rune that is not owned.
        rune->calBaseStat();
        if (!rune->canUse()) all = false;
    }
    return all;
}

// --- The main view

// The rune screen dims the stage behind it but keeps the lobby's bottom bar over the dim, live,
// as a tab screen does.
constexpr const char* kBottomBarTag = "bottom bar";
RX_LAYOUT_EXCEPTION("the bottom bar over the rune screen", "modal", "(bottom bar)",
                    "the rune screen is a tab: its bar stays over its dim layer and takes taps");

// Draws from back to front: dim, panel, slots, summon area, shortcuts, bottom bar, fade and at
// last the open popup. The order also settles the input, since the summon, detail and book popups
// begin by clearing the buttons registered before them.
void LobbyRune::drawMain(unsigned char) {
    RXGraphics* g = runeGfx();
    PlayerBattleInfo* p = profile();
    if (!lobbyMain) lobbyMain = LobbyManager::Instance()->lobbyMain;
    const platform::Vec2 origin = g->lobbyLayoutOrigin;
    platform::Vec2 at = origin;
    // While a popup is open, most of the main view is drawn without reacting; the set button and
    // the bottom bar follow rules of their own below.
    const bool input = drawState == kPopupNone;
    // 1. The dim over the battle, the background and the panel.
    g->setColor(0, 0, 0);
    // The alpha stays in force for later drawing, so it is put back to 1 straight after the dim.
    g->setAlphaF(0.5f);
    g->fillRect(0.0f, 0.0f, g->width, g->height);
    g->setAlphaF(1.0f);
    // The dim is drawn in any case; the rest needs the sheet and the profile.
    if (!menuAni || !p) return;
    g->drawAniOneFrame(menuAni, origin, kMainRow, kBackFrame, nullptr);
    // 2.-4. Rune coins, the owned count and the collection line.
    UserDataManager* u = runeUser();
    // Called for its effect on totalRuneStatBonus, which is read a few lines below. The order must
    // be kept or the collection line could show an old total.
    u->getTotalRuneStatBouns();
    g->setObjStr(menuAni, kMainRow, kInfoFrame, 1, RXUtil::addComma(coins()));
    g->setObjStr(menuAni, kMainRow, kInfoFrame, 2,
                 std::to_string(p->getRuneHaveCount()) + " / " + std::to_string(p->getRuneList().size()));
    // A total of 1250 appears as 12.5 in the line.
    g->setObjStr(menuAni, kMainRow, kInfoFrame, 3, collectionLine(u->totalRuneStatBonus.get()));
    g->drawAniOneFrame(menuAni, origin, kMainRow, kInfoFrame, nullptr);
    if (lobbyMain) {
        // The place is read at the panel's own size: only the button is drawn larger.
        const platform::Vec2 coinHelpAt = g->getObjPos(menuAni, kMainRow, kInfoFrame, 0, &at);
        // The size applies to whatever is drawn next, so it is reset right after this one button.
        g->setAniSize(kCoinHelpSize);
        lobbyMain->drawMoneyItemHelpInfo(ItemInfo::RUNE_COIN, coinHelpAt, input);
        g->setAniSize(1.0f);
        // 5. The help button.
        LobbyMain* m = lobbyMain;
        g->drawButton(m->menu1Ani, kRuneHelpRow, kRuneHelpFrame, g->getObjPos(menuAni, kMainRow, kInfoFrame, 4, &at),
                      [m](int) { m->doButtonShowCaseHelpPopup(kHelpTopic, 0); }, {.active = input});
    }
    // 6. The six slots.
    drawSlots(input);
    // 7. The summon area.
    const int price = u->getRuneSummonNeedCoin();
    // Decides the colour of the price and the dot on the button but does not switch the button
    // off: a tap without enough coins still goes to summonRune, whose result is shown.
    const bool affordable = coins() >= RXInteger(static_cast<long long>(price));
    const std::string priceText = RXUtil::addComma(RXInteger(static_cast<long long>(price)));
    g->setObjStr(menuAni, kMainRow, kPriceFrame, 0, affordable ? priceText : red(priceText));
    g->drawAniOneFrame(menuAni, origin, kMainRow, kPriceFrame, nullptr);
    // With every rune owned, the mark takes the place of the summon button, so no further summon
    // can be started.
    if (allOwned) {
        g->drawAniOneFrame(menuAni, origin, kMainRow, kMaxFrame, nullptr);
    } else {
        g->drawButton(menuAni, kMainRow, kSummonFrame, origin, [this](int) { doButtonRuneSummon(); },
                      {.active = input, .dot = affordable});
    }
    // 8. The set button works whatever is open.
    g->setObjStr(menuAni, kMainRow, kSetButtonFrame, 1,
                 "<c6799ff>Set" + std::to_string(p->runeDeckIndex + 1) + kEndColour);
    // The button stays active because it also closes the set list that it opened. The index counts
    // from 0 and the caption from 1: index 0 reads Set1.
    g->drawButton(menuAni, kMainRow, kSetButtonFrame, origin, [this](int) { doShowChangeRuneSet(); }, {});
    // 9.-11. The book and the two shortcuts.
    g->drawButton(menuAni, kMainRow, kBookButtonFrame, origin, [this](int) { doButtonRuneBook(); }, {.active = input});
    // The two shortcuts are free functions with fixed targets, so their actions need nothing from
    // this screen.
    g->drawButton(menuAni, kMainRow, kDungeonButtonFrame, origin,
                  [](int) { growth::openDungeonDetail(kDungeonScrollItem, kManaStoneDungeon); }, {.active = input});
    g->drawButton(menuAni, kMainRow, kStoreButtonFrame, origin,
                  [](int) { growth::openStorePackages(kRuneStorePackageCategory, kStoreScrollItem); }, {.active = input});
    // 12. The bottom bar, the fade, then the open popup. The back key does what the bar's
    // first button does (an open popup sets its own below).
    if (lobbyMain) {
        // The lobby can have something of its own open. The bar then takes no taps and the back
        // key is not set from here.
        const bool mainFree = lobbyMain->drawState == 0;
        {
            // The tag applies until the end of this inner block, so the drawing that follows the
            // bar does not carry it.
            RXGraphics::DrawTag tag(g, kBottomBarTag);
            lobbyMain->drawMainMenu(mainFree ? 1 : 0);
        }
        LobbyMain* bar = lobbyMain;
        if (mainFree) g->setBackButtonAction([bar](int) { bar->doButtonMainMenu(LobbyMain::kBarHero); }, 1);
    }
    drawFade();
    g->zNormal += kRunePopupOrderRaise;
    // Only one popup can be open at a time, as drawState holds a single value. When a popup has
    // closed, it sets the value back to kPopupNone and the main view reacts again.
    switch (drawState) {
        case kPopupSummon:
            drawRuneSummonPopup(1);
            break;
        case kPopupDetail:
            drawRuneDetailPopup(1);
            break;
        case kPopupSets:
            drawRuneSetting(1);
            break;
        case kPopupBook:
            drawRuneBook(1);
            break;
        default:
            break;
    }
}

// Draws each slot in one of three ways: a worn rune, an empty slot with the mark of its kind, or
// the equip effect, which replaces the resting icon until it ends.
void LobbyRune::drawSlots(bool input) {
    RXGraphics* g = runeGfx();
    PlayerBattleInfo* p = profile();
    LobbyManager* lobby = LobbyManager::Instance();
    // A copy of the layout origin, because getObjPos takes it by address.
    platform::Vec2 origin = g->lobbyLayoutOrigin;
    for (int i = 0; i < kSlots; ++i) {
        const platform::Vec2 at = g->getObjPos(menuAni, kMainRow, kSlotPlacesFrame, i, &origin);
        // Each slot uses the same frame, so the name has to be written anew just before every
        // draw.
        g->setObjStr(menuAni, kMainRow, kSlotFrame, 1, RXStringTable::text(kTextFirstKind + i));
        g->drawAniOneFrame(menuAni, at, kMainRow, kSlotFrame, nullptr);
        RuneInfo* rune = slotRune(i);
        // The effect waits until no popup is open. A rune equipped in the detail popup therefore
        // starts its effect only when that popup has closed and the slot can be seen.
        const bool effectPlays = rune && equipEffectOn && drawState == kPopupNone && rune == equipping;
        // The empty slot's mark: a worn rune covers it whole, so it is left out then.
        if (!rune || effectPlays) g->drawAniOneObj(menuAni, at, kMainRow, kSlotIconFrame, i, nullptr);
        if (effectPlays) {
            // The equip effect: no button until its play ends.
            g->zNormal += kRuneEffectOrderRaise;
            // Taken before drawAni moves the ticker on. The sound plays just in the draw that
            // arrives at frame 1, not in later draws that stay there.
            const int before = equipTicker.frame;
            g->setAniSize(kEquipEffectSize);
            const bool ended = drawAni(menuAni, at, kEquipEffectRow, &equipTicker);
            if (before != 1 && equipTicker.frame == 1) RXSound::Instance()->playEffect(std::string(kRuneEquipSound) + ".mp3");
            float alpha = 1.0f, size = 1.0f;
            // The icon follows object 0 of the current effect frame, so it fades and grows with
            // the animation. Without such an object it keeps full alpha and size 1.
            if (const RXAniFrame* f = menuAni->frameAt(kEquipEffectRow, equipTicker.frame); f && !f->objects.empty()) {
                alpha = std::clamp(f->objects[0].alpha, 0.0f, 1.0f);
                size = f->objects[0].scaleX;
            }
            g->setAlphaF(alpha);
            // The division cancels the ani size of 1.2 that is still set: 1.8 * 1 / 1.2 is 1.5,
            // and 1.5 at 1.2 is 1.8 again, the size of the resting icon.
            lobby->drawRuneIcon(at, rune, kSlotIconSize * size / kEquipEffectSize, 0, 0);
            g->setAlphaF(1.0f);
            g->setAniSize(1.0f);
            // Order, alpha and ani size must be back to normal before the loop goes on, or the
            // next slot would inherit them.
            g->zNormal -= kRuneEffectOrderRaise;
            // From the next frame on, the slot is drawn as a normal one with its button.
            if (ended) equipEffectOn = false;
            continue;
        }
        // The dot shows that there is something to do: the worn rune can be levelled up, or the
        // slot is empty although a usable rune of its kind is owned.
        bool dot = false;
        if (rune) {
            lobby->drawRuneIcon(at, rune, kSlotIconSize, 0, 1);
            dot = rune->canLevelup();
        } else if (p && p->runeDecks[static_cast<std::size_t>(std::clamp(p->runeDeckIndex, 0, kSets - 1))]
                                    [static_cast<std::size_t>(i)] == 0) {
            // Example: slot 2 holds 0 and the player owns a rune with SLOT_KIND 2, so slot 2 gets
            // a dot.
            for (const auto& r : p->getRuneList())
                if (r->canUse() && r->get(RuneInfo::SLOT_KIND) == i) dot = true;
        }
        // The button area comes from the slot's plate and is used for empty slots too, since the
        // detail popup is where a rune is put in.
        g->drawEmptyButton(menuAni, kMainRow, kSlotFrame, 0, at, [this, i](int) { doButtonRuneDetail(i); }, input,
                           nullptr, dot, 0, 0);
    }
}

// --- The summon

void LobbyRune::doButtonRuneSummon() {
    // Steps of a summon: doSummonRune pays and picks, the rune is kept for the popup, and the
    // popup opens. Without a rune the method ends and a closed popup stays closed.
    RuneInfo* rune = doSummonRune();
    lastSummoned = rune;
    if (!rune) return;
    // The new rune may have been the last one missing; the main view then shows the mark in place
    // of the button.
    allOwned = isMaxHaveRunes();
    // If the summon popup is already open it just shows the new rune, without opening again.
    if (drawState != kPopupSummon) {
        drawState = kPopupSummon;
        showPopup(0, 0);
    }
}

// summonRune hands the rune back through its argument, which stays null if none is set. The result
// is shown in either case, so the player also learns why a summon failed.
RuneInfo* LobbyRune::doSummonRune() {
    RuneInfo* rune = nullptr;
    LobbyManager::Instance()->showResult(summonRune(rune));
    return rune;
}

void LobbyRune::drawRuneSummonPopup(unsigned char enabled) {
    RXGraphics* g = runeGfx();
    // Removes the buttons of the main view registered earlier in this frame, so taps reach the
    // popup alone.
    g->resetButton();
    RuneInfo* rune = lastSummoned;
    platform::Vec2 c(g->centerX, g->centerY);
    g->setAniSize(popupScale);
    // The scale is also used as the fade, but an alpha has to lie between 0 and 1, so it is
    // limited.
    g->setAlphaF(std::clamp(popupScale, 0.0f, 1.0f));
    if (rune) {
        g->setObjStr(menuAni, kRunePopupRow, kSummonPanelFrame, 1, rune->name + " " + RXStringTable::text(kTextSummoned));
        g->setObjStr(menuAni, kRunePopupRow, kSummonPanelFrame, 2,
                     RXStringTable::text(kRuneTextLevelPrefix) + std::to_string(valueOf(rune, RuneInfo::LEVEL)));
        g->setObjStr(menuAni, kRunePopupRow, kSummonPanelFrame, 3, rune->desc);
        g->setObjStr(menuAni, kRunePopupRow, kSummonPanelFrame, 4, RXUtil::addComma(coins()));
        g->setObjStr(menuAni, kRunePopupRow, kSummonPanelFrame, 5,
                     RXStringTable::text(kTextEffect) + " : " + collectionLine(valueOf(rune, RuneInfo::BONUS)));
    }
    // The description wraps to the screen's width less 200 design pixels.
    g->fntSetLineWidth(g->width - 200.0f * g->scale);
    g->drawAniOneFrame(menuAni, c, kRunePopupRow, kSummonPanelFrame, nullptr);
    g->fntSetLineWidth(0.0f);
    if (rune)
        LobbyManager::Instance()->drawRuneIcon(g->getObjPos(menuAni, kRunePopupRow, kSummonPanelFrame, 6, &c), rune,
                                               kBigIconSize, 1, 0);
    g->drawButton(menuAni, kRunePopupRow, kCloseFrame, c, [this](int) { doButtonHidePopup(); }, {.active = enabled});
    // The main view may have set the back key for the bottom bar in this same frame; setting it
    // here makes the key close the popup instead.
    g->setBackButtonAction([this](int) { doButtonHidePopup(); }, enabled);
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
    // The state changes only when the closing has run out. Until then the popup is still drawn and
    // the main view takes no taps.
    if (getPopupScale()) drawState = kPopupNone;
}

// --- The detail popup

void LobbyRune::setScroll() {
    RXGraphics* g = runeGfx();
    scrollCount = static_cast<int>(detailList.size());
    scrollItemSize = static_cast<int>(130.0f * g->scale);
    const platform::Vec2 c(g->centerX, g->centerY);
    platform::Vec2 origin = c;
    // Without the sheet the centre of the screen stands in for the list's corner.
    const platform::Vec2 area = menuAni ? g->getObjPos(menuAni, kRuneDetailRow, kDetailPlacesFrame, 3, &origin) : c;
    // With entries 130 wide, a window of 600 shows between four and five of them.
    const float view = 600.0f * g->scale;
    g->setScroll(&detailScroll, scrollCount, static_cast<int>(area.x), scrollItemSize, 0,
                 static_cast<int>(60.0f * g->scale), static_cast<int>(view), 0, static_cast<int>(70.0f * widthScale),
                 false, 0, 1.0f);
    // The window is stored with the scroll because the drawing uses it three times: for the touch
    // area, for the clip and to skip entries outside.
    detailScroll.windowX = area.x;
    detailScroll.windowY = area.y;
    detailScroll.windowW = view;
    detailScroll.windowH = 150.0f * g->scale;
}

void LobbyRune::doButtonRuneDetail(int slot) {
    PlayerBattleInfo* p = profile();
    if (!p || slot < 0 || slot >= kSlots) return;
    // The list holds plain pointers to runes owned by the profile, rebuilt at every opening.
    detailList.clear();
    for (const auto& rune : p->getRuneList())
        if (rune->get(RuneInfo::SLOT_KIND) == slot) detailList.push_back(rune.get());
    // Comes after the loop because it counts the list.
    setScroll();
    selectedRune = 0;
    selectedKind = slot;
    const int id = p->runeDecks[static_cast<std::size_t>(std::clamp(p->runeDeckIndex, 0, kSets - 1))]
                               [static_cast<std::size_t>(slot)];
    // Opens with the worn rune selected. With an empty slot, or an id that is not in the list, the
    // selection stays at the first rune.
    if (id >= 1) {
        for (int k = 0; k < static_cast<int>(detailList.size()); ++k)
            if (detailList[static_cast<std::size_t>(k)]->get(RuneInfo::ID) == id) selectedRune = k;
    }
    if (drawState != kPopupDetail) {
        drawState = kPopupDetail;
        showPopup(0, 0);
    }
}

void LobbyRune::doButtonDetailSelectRune(int k) {
    // An index outside the list is ignored and the old selection kept.
    if (k >= 0 && k < static_cast<int>(detailList.size())) selectedRune = k;
}

// Only writes the text into the frame's object; the caller has to draw the frame afterwards. The
// position is not used.
void LobbyRune::drawEffectLine(platform::Vec2, RuneInfo* rune, int row, int frame, int object) {
    runeGfx()->setObjStr(menuAni, row, frame, object,
                     RXStringTable::text(kTextEffect) + " : " + collectionLine(valueOf(rune, RuneInfo::BONUS)));
}

// Draws the chosen rune at the top and the strip of its kind below. Everything is worked out anew
// in each frame from selectedRune and the profile, so a level-up or a tap on the strip shows at
// once without any refresh call.
void LobbyRune::drawRuneDetailPopup(unsigned char enabled) {
    RXGraphics* g = runeGfx();
    PlayerBattleInfo* p = profile();
    g->resetButton();
    // With nothing to show, the popup's scale still has to be moved on, or it could never finish
    // closing.
    if (detailList.empty() || !p) {
        if (getPopupScale()) drawState = kPopupNone;
        return;
    }
    // Keeps the index valid for the access on the next line.
    selectedRune = std::clamp(selectedRune, 0, static_cast<int>(detailList.size()) - 1);
    RuneInfo* s = detailList[static_cast<std::size_t>(selectedRune)];
    // The rune worn in this kind's slot of the current set. It decides between the equip and the
    // unequip button and marks the entry in the strip.
    RuneInfo* inSlot = slotRune(selectedKind);
    LobbyManager* lobby = LobbyManager::Instance();
    platform::Vec2 c(g->centerX, g->centerY);
    const bool input = enabled != 0;
    g->setAniSize(popupScale);
    g->setAlphaF(std::clamp(popupScale, 0.0f, 1.0f));
    const bool owned = s->canUse();
    const bool can = s->canLevelup();
    g->setObjStr(menuAni, kRuneDetailRow, kDetailPanelFrame, 1, s->name);
    g->setObjStr(menuAni, kRuneDetailRow, kDetailPanelFrame, 2, s->desc);
    g->setObjStr(menuAni, kRuneDetailRow, kDetailPanelFrame, 3, RXUtil::addComma(coins()));
    drawEffectLine(c, s, kRuneDetailRow, kDetailPanelFrame, 4);
    g->setObjStr(menuAni, kRuneDetailRow, kDetailPanelFrame, 5, RXStringTable::text(kTextFirstKind + selectedKind));
    g->setObjStr(menuAni, kRuneDetailRow, kDetailPanelFrame, 6,
                 owned ? RXStringTable::text(kRuneTextLevelPrefix) + std::to_string(valueOf(s, RuneInfo::LEVEL))
                       : RXStringTable::text(kTextNotOwned));
    const std::string cost = RXUtil::addComma(RXInteger(static_cast<long long>(s->getLevelupCost())));
    // Three cases: no cost for a rune that is not owned, the plain cost if it can be levelled up,
    // and red if it cannot.
    g->setObjStr(menuAni, kRuneDetailRow, kDetailPanelFrame, 7, owned ? (can ? cost : red(cost)) : std::string());
    g->drawAniOneFrame(menuAni, c, kRuneDetailRow, kDetailPanelFrame, nullptr);
    if (lobbyMain)
        lobbyMain->drawMoneyItemHelpInfo(ItemInfo::RUNE_COIN,
                                         g->getObjPos(menuAni, kRuneDetailRow, kDetailPlacesFrame, 0, &c), input);
    g->drawAniOneObj(menuAni, g->getObjPos(menuAni, kRuneDetailRow, kDetailPlacesFrame, 2, &c), kMainRow, kSlotIconFrame,
                     selectedKind, nullptr);
    const platform::Vec2 iconAt = g->getObjPos(menuAni, kRuneDetailRow, kDetailPlacesFrame, 1, &c);
    // Runes that are not owned are drawn with shader 1. It has to go back to 0 or what follows
    // would be drawn with it too.
    if (!owned) g->setAniShader(1);
    lobby->drawRuneIcon(iconAt, s, kBigIconSize * popupScale, 1, 0);
    g->setAniShader(0);
    if (levelupEffectOn && lobbyMain && lobbyMain->menu1Ani) {
        // drawAni reports the end of the play, which switches the effect off.
        if (g->drawAni(lobbyMain->menu1Ani, iconAt, kRuneLevelupEffectRow, &levelupTicker)) levelupEffectOn = false;
    }
    if (owned) {
        // Marked as repeating so that holding it goes on levelling. drawButton can return null,
        // hence the test. A rune that is not owned gets neither this button nor the equip button.
        if (RXBUTTON* b =
                g->drawButton(menuAni, kRuneDetailRow, kDetailLevelupFrame, c,
                              [this, s](int) { doButtonSelectedRuneLevelup(s); }, {.active = input, .dot = can}))
            b->repeat = true;
        // Both are pointers to runes of the same profile, so comparing them is enough. If another
        // rune is worn, the button offers to equip this one in its place.
        const bool equipped = inSlot == s;
        g->setObjStr(menuAni, kRuneDetailRow, kDetailEquipFrame, 1, RXStringTable::text(equipped ? kRuneTextUnequip : kRuneTextEquip));
        if (equipped)
            g->drawButton(menuAni, kRuneDetailRow, kDetailEquipFrame, c, [this](int) { doButtonSelectedRuneUnEquip(); },
                          {.active = input});
        else
            g->drawButton(menuAni, kRuneDetailRow, kDetailEquipFrame, c, [this, s](int) { doButtonSelectedRuneEquip(s); },
                          {.active = input});
    }
    // The strip of the kind's runes, clipped to its window.
    const float left = detailScroll.windowX, right = left + detailScroll.windowW;
    // The touch area must be set before the scroll position is read on the next line.
    g->setScrollRect2(left, detailScroll.windowY, detailScroll.windowW, detailScroll.windowH);
    // Called to move the strip with the finger; its return value is not needed, as the entries ask
    // for their own positions below.
    const int shown = g->getScrollPosX(&detailScroll, input ? 1 : 0, 1);
    (void)shown;
    // Cuts off entries that stick out of the window. It is lifted after the loop, before the close
    // button is drawn, because that lies outside the strip.
    g->setClip(left, detailScroll.windowY, detailScroll.windowW, detailScroll.windowH, 1);
    const float y = detailScroll.windowY + detailScroll.windowH / 2.0f;
    for (int k = 0; k < static_cast<int>(detailList.size()); ++k) {
        const float x = static_cast<float>(g->getScrollMenuPos(&detailScroll, k));
        // Positions are the entries' centres. One whose right edge is still left of the window is
        // skipped.
        if (x + scrollItemSize / 2.0f < left) continue;
        RuneInfo* r = detailList[static_cast<std::size_t>(k)];
        const platform::Vec2 at(x, y);
        g->drawAniOneFrame(menuAni, at, kRuneDetailRow, r->canUse() ? kEntryFrame : kEntryLockedFrame, nullptr);
        if (!r->canUse()) g->setAniShader(1);
        lobby->drawRuneIcon(at, r, k == selectedRune ? kSelectedEntrySize : kEntrySize, 0, 1);
        g->setAniShader(0);
        if (r == inSlot) g->drawAniOneFrame(menuAni, at, kRuneDetailRow, kEquippedMarkFrame, nullptr);
        // The button is given the scroll, which ties its taps to the moving strip. The dot marks a
        // rune that can be levelled up.
        g->drawEmptyButton(menuAni, kRuneDetailRow, kEntryFrame, 0, at, [this, k](int) { doButtonDetailSelectRune(k); },
                           input, &detailScroll, r->canLevelup(), 0, 0);
        // The entries go from left to right, so nothing after the first one beyond the right edge
        // can be visible.
        if (x - scrollItemSize / 2.0f > right) break;
    }
    g->reSetClip();
    g->drawButton(menuAni, kRuneDetailRow, kDetailCloseFrame, c, [this](int) { doButtonHidePopup(); }, {.active = input});
    g->setBackButtonAction([this](int) { doButtonHidePopup(); }, enabled);
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
    if (getPopupScale()) {
        drawState = kPopupNone;
        // Otherwise an effect cut short by closing would go on over another rune at the next
        // opening.
        levelupEffectOn = false;
    }
}

// The ticker is reset at each success, so while the button is held the effect starts again with
// every level. A refused level-up ends without a message.
void LobbyRune::doButtonSelectedRuneLevelup(RuneInfo* rune) {
    if (!rune) return;
    const ActionResult result = levelupRune(*rune);
    if (!result.applied) return;
    levelupEffectOn = true;
    levelupTicker.reset(1);
    LobbyManager::Instance()->showResult(result);
}

// The flags only prepare the effect. hidePopup starts the closing, and drawSlots plays the effect
// once drawState is back to kPopupNone.
void LobbyRune::doButtonSelectedRuneEquip(RuneInfo* rune) {
    if (!rune) return;
    const ActionResult result = equipRune(selectedKind, rune);
    if (!result.applied) return;
    equipEffectOn = true;
    equipTicker.reset(1);
    // drawSlots compares this with the rune in each slot, so just the slot that received it plays
    // the effect.
    equipping = rune;
    LobbyManager::Instance()->showResult(result);
    hidePopup(-1, 1, 0);
}

// A null rune empties the slot of the selected kind. There is no effect to play, so the popup
// simply closes.
void LobbyRune::doButtonSelectedRuneUnEquip() {
    const ActionResult result = equipRune(selectedKind, nullptr);
    if (!result.applied) return;
    LobbyManager::Instance()->showResult(result);
    hidePopup(-1, 1, 0);
}

// --- The set list

void LobbyRune::doShowChangeRuneSet() {
    // Works as a switch: with the list open, a second tap takes it away at once, without a closing
    // animation.
    if (drawState != kPopupNone) {
        drawState = kPopupNone;
        return;
    }
    PlayerBattleInfo* p = profile();
    RXGraphics* g = runeGfx();
    int k = 0;
    // Lists the sets other than the current one. With index 1 current, the entries are set 0, set
    // 2 and so on. The test on k keeps the writes inside the arrays when there is no profile and
    // no set is left out.
    for (int set = 0; set < kSets && k < kSets - 1; ++set) {
        if (p && set == p->runeDeckIndex) continue;
        setEntries[static_cast<std::size_t>(k)] = set;
        // The entries start together at the layout origin and slide down to their own places, 60
        // design pixels apart.
        setEntryY[static_cast<std::size_t>(k)] = g->lobbyLayoutOrigin.y;
        setEntryTarget[static_cast<std::size_t>(k)] = g->lobbyLayoutOrigin.y + kSetEntryStep * g->scale * (k + 1);
        ++k;
    }
    // showPopup is not called: the slide set up above is the list's own opening.
    drawState = kPopupSets;
}

void LobbyRune::drawRuneSetting(unsigned char) {
    RXGraphics* g = runeGfx();
    // No reset of the frame's buttons: the set button and the bottom bar stay usable.
    for (int k = 0; k < kSets - 1; ++k) {
        float& y = setEntryY[static_cast<std::size_t>(k)];
        const float target = setEntryTarget[static_cast<std::size_t>(k)];
        // Covers a part of the remaining way in each frame, fast at first and then slower. At a
        // frameTime of 0.02 the part is 0.2: with 60 to go the entry moves 12, then 9.6. A
        // frameTime above 0.1 would overshoot, which min prevents.
        y = std::min(target, y + (target - y) * kSetEntrySpeed * g->frameTime);
        const int set = setEntries[static_cast<std::size_t>(k)];
        g->setObjStr(menuAni, kRunePopupRow, kSetEntryFrame, 1, "Set" + std::to_string(set + 1));
        // The action keeps the set's own number, since the position in the list differs from it.
        g->drawButton(menuAni, kRunePopupRow, kSetEntryFrame, platform::Vec2(g->centerX, y),
                      [this, set](int) { doSetRuneSetIdx(set); }, {});
    }
}

// If the change is refused, the list stays open; otherwise it disappears and the main view shows
// the runes of the new set in its next frame.
void LobbyRune::doSetRuneSetIdx(int n) {
    const ActionResult result = chooseRuneSet(n);
    if (!result.applied) return;
    drawState = kPopupNone;
    LobbyManager::Instance()->showResult(result);
}

// --- The book

RuneInfo* LobbyRune::bookRune(int row) {
    PlayerBattleInfo* p = profile();
    if (!p || row < 0 || row % kBookKindRows == 0) return nullptr;
    // Takes away the headers passed so far. Row 1 gives 1 - 0 - 1 = 0, the first rune. The row
    // after the second header, kBookKindRows + 1, gives kBookKindRows - 1, the first rune of the
    // second kind.
    const int i = row - row / kBookKindRows - 1;
    auto& list = p->getRuneList();
    return i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}

void LobbyRune::doButtonRuneBook() {
    RXGraphics* g = runeGfx();
    PlayerBattleInfo* p = profile();
    // One row for each rune and in addition the header rows.
    scrollCount = (p ? static_cast<int>(p->getRuneList().size()) : 0) + kBookKindRows;
    scrollItemSize = static_cast<int>(110.0f * g->scale);
    platform::Vec2 c(g->centerX, g->centerY);
    // Just the height is taken from the sheet, since the list's window spans the whole width of
    // the screen.
    const float top = menuAni ? g->getObjPos(menuAni, kRunePopupRow, kBookPanelFrame, 1, &c).y : c.y;
    const float view = 1000.0f * g->scale;
    g->setScroll(&bookScroll, scrollCount, static_cast<int>(top), scrollItemSize, 0,
                 static_cast<int>(80.0f * g->scale), static_cast<int>(view), 0, static_cast<int>(70.0f * widthScale),
                 false, 0, 1.0f);
    bookScroll.windowX = 0.0f;
    bookScroll.windowY = top;
    bookScroll.windowW = g->width;
    bookScroll.windowH = view;
    // Set without asking what was open before: the book button reacts only when no popup is open.
    drawState = kPopupBook;
    showPopup(0, 0);
}

// The book fades in and out but does not grow, so no ani size is set, unlike in the other popups.
void LobbyRune::drawRuneBook(unsigned char enabled) {
    RXGraphics* g = runeGfx();
    PlayerBattleInfo* p = profile();
    g->resetButton();
    LobbyManager* lobby = LobbyManager::Instance();
    platform::Vec2 c(g->centerX, g->centerY);
    g->setAlphaF(std::clamp(popupScale, 0.0f, 1.0f));
    g->drawAniOneFrame(menuAni, c, kRunePopupRow, kBookPanelFrame, nullptr);
    g->setScrollRect(bookScroll.windowX, bookScroll.windowY, bookScroll.windowW, bookScroll.windowH);
    g->getScrollPos(&bookScroll, enabled, 0);
    g->setClip(bookScroll.windowX, bookScroll.windowY, bookScroll.windowW, bookScroll.windowH, 1);
    // Narrower than the screen by 360 design pixels, which leaves 360 of 720 for the text next to
    // the icon.
    const float wrap = g->width - 360.0f * g->scale;
    for (int r = 0; r < scrollCount; ++r) {
        const float y = static_cast<float>(g->getScrollMenuPos(&bookScroll, r));
        // The margin is a whole row on both sides, so a row that is partly inside the window is
        // never left out.
        if (y + scrollItemSize < bookScroll.windowY) continue;
        if (y - scrollItemSize > bookScroll.windowY + bookScroll.windowH) break;
        const platform::Vec2 at(g->centerX, y);
        if (r % kBookKindRows == 0) {
            // The number of the group is the kind: row 0 is kind 0, row kBookKindRows is kind 1.
            const int kind = r / kBookKindRows;
            g->setObjStr(menuAni, kRunePopupRow, kBookHeaderFrame, 1, RXStringTable::text(kTextFirstKind + kind));
            g->drawAniOneFrame(menuAni, at, kRunePopupRow, kBookHeaderFrame, nullptr);
            // A fresh copy for each row, as getObjPos takes the origin by address.
            platform::Vec2 rowAt = at;
            g->drawAniOneObj(menuAni, g->getObjPos(menuAni, kRunePopupRow, kBookHeaderFrame, 2, &rowAt), kMainRow,
                             kSlotIconFrame, kind, nullptr);
            continue;
        }
        RuneInfo* rune = bookRune(r);
        // Rows beyond the end of the rune list have nothing to show.
        if (!rune) continue;
        bool equipped = false;
        if (p) {
            // Looks through the slots of the current set only; a rune worn in another set counts
            // as owned, not as equipped.
            for (int i = 0; i < kSlots; ++i)
                if (slotRune(i) == rune) equipped = true;
        }
        // Equipped is tested first, because such a rune is normally usable too. The three frames
        // share the object numbers 1 to 3, so the code below serves any of them.
        const int frame = equipped ? kBookEquippedFrame : rune->canUse() ? kBookOwnedFrame : kBookLockedFrame;
        g->setObjStr(menuAni, kRunePopupRow, frame, 1, rune->name);
        g->setObjStr(menuAni, kRunePopupRow, frame, 2, rune->desc);
        // Set and cleared for each row so that the header rows and the close button are not
        // wrapped.
        g->fntSetLineWidth(wrap);
        g->drawAniOneFrame(menuAni, at, kRunePopupRow, frame, nullptr);
        g->fntSetLineWidth(0.0f);
        platform::Vec2 rowAt = at;
        lobby->drawRuneIcon(g->getObjPos(menuAni, kRunePopupRow, frame, 3, &rowAt), rune, kBookIconSize, 0, 0);
    }
    // The close button comes after the list's clip is lifted, or it could be cut off.
    g->reSetClip();
    g->drawButton(menuAni, kRunePopupRow, kBookCloseFrame, c, [this](int) { doButtonHidePopup(); }, {.active = enabled});
    g->setBackButtonAction([this](int) { doButtonHidePopup(); }, enabled);
    g->setAlphaF(1.0f);
    if (getPopupScale()) drawState = kPopupNone;
}

// Used by the close buttons and the back key of the popups. It only starts the closing; each
// drawing method sets drawState when that is done.
void LobbyRune::doButtonHidePopup() { hidePopup(-1, 1, 0); }

// The lobby's state decides which screen is shown, so leaving means changing it there; nothing of
// this screen is reset here, as init does that.
void LobbyRune::doButtonClose() {
    if (lobbyMain) lobbyMain->setState(1);
}
