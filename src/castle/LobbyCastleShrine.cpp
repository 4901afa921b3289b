/*
 * Draws the shrine screen from the shared shrine record and passes its button presses on to the
 * shrine actions. The init step fetches the record, sets the anchor and sizes the slot list; after
 * that drawMain runs the whole screen from the record's present values, so a started, changed or
 * stopped period shows without a refresh call. Input counts only while the caller enables it and
 * the state is 0. Texts are written into objects of the shared animation and drawn right after, so
 * each write has to come before its draw.
 */
#include "castle/LobbyCastleShrine.h"

#include <algorithm>

#include "castle/CastleActions.h"
#include "castle/CastleManager.h"
#include "castle/CastleShrineInfo.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"

namespace {

// "velmarch_menu1" row 15: frame 0 the header (object 7 the item held; its area the list's
// top and width); 1 the backdrop of an idle shrine; 2 the experience bar's back (its area the
// bar) and 3 its fill; 4 the level (object 3) and experience (object 4) texts; 5 a slot row
// (its area one row); 6 a slot's objects (0 and 6 the locked look, 1 the text, 3 the icon of
// kinds 0 to 6, 2 of the others); 8, 9 and 10 the change, start and stop buttons (object 4
// the price or the time left), 180 design pixels above the screen bottom.
constexpr int kCastleShrineRow = 15;
constexpr int kCastleShrineFrameHeader = 0, kCastleShrineFrameBack = 1, kFrameBar = 2, kFrameBarFill = 3, kFrameLevel = 4;
constexpr int kCastleShrineFrameSlot = 5, kFrameSlotParts = 6, kFrameChange = 8, kCastleShrineFrameStart = 9, kFrameStop = 10;
constexpr int kObjItem = 7, kObjLevel = 3, kObjExp = 4, kObjPrice = 4;
constexpr int kObjLocked = 0, kObjLockedMark = 6, kObjText = 1, kObjIconHigh = 2, kObjIconLow = 3;
constexpr int kLowKinds = 7;
// "treasurebox" row 39: the glow of a running period.
constexpr int kActiveRow = 39;
constexpr int kCastleShrineHelpKind = 2001, kCastleShrineHelpEntry = 3;
constexpr int kCastleShrineTextLevel = 1631;
// Design pixels, not screen pixels: setScroll multiplies this gap by widthScale, while the bottom
// gap and the button height below are multiplied by the graphics scale.
constexpr float kListTopGap = 10.0f;
constexpr float kCastleShrineListBottomGap = 250.0f;
constexpr float kButtonsAboveBottom = 180.0f;
constexpr int kTickerActive = 0;

// A price reads with its currency: the price item's icon (place 5 of the button's frame) before
// the amount.
constexpr int kObjPriceIcon = 5;
constexpr float kPriceIconSize = 0.45f;
// The position comes from the button's own frame, taken relative to the point the button was drawn
// at, so a caller passes the same frame and point to both. Called after drawButton, so that the
// icon lies on top of the button.
void drawPriceIcon(RXAnimationInfo* ani, int frame, platform::Vec2 at, int item) {
    LobbyManager::Instance()->drawMoneyItem(RXGraphics::Instance()->getObjPos(ani, kCastleShrineRow, frame, kObjPriceIcon, &at),
                                            item, kPriceIconSize, 0);
}

}  // namespace

LobbyCastleShrine::LobbyCastleShrine() {
    boxAni = takeAni("treasurebox");
    tickers[kTickerActive].reset(-1);
    tickers[1].reset(-1);
}

// The order matters: setScroll counts the record's slots and reads the anchor, so both must be set
// before it. State 0 is the one in which drawMain accepts input.
void LobbyCastleShrine::init() {
    shrine = UserDataManager::Instance()->getCastleManager()->getShrineInfo();
    setAnchor();
    setState(0);
    setScroll();
}

// Measures the list in screen pixels from the animation's areas. The count is taken here and not
// per frame, so a slot list that changes length needs another call.
void LobbyCastleShrine::setScroll(int) {
    RXGraphics* g = RXGraphics::Instance();
    const platform::Vec2 base = anchor();
    listCount = static_cast<int>(shrine->slotList.size());
    // At least 1, so that a frame without an area cannot give the list rows of height zero.
    listItemHeight = std::max(1, static_cast<int>(g->getAreaH(menu1Ani, kCastleShrineRow, kCastleShrineFrameSlot, 0)));
    // The list starts a little under the header area's top and ends above the buttons. With a
    // screen height of 1280, a scale of 1 and a top of 400, its height is 1280 - 250 - 400 = 630.
    const float top = base.y + g->getAreaY(menu1Ani, kCastleShrineRow, kCastleShrineFrameHeader, 0) + kListTopGap * widthScale;
    setVerticalList(&listScroll, listCount, listItemHeight, base.x + g->getAreaX(menu1Ani, kCastleShrineRow, kCastleShrineFrameHeader, 0), top,
                    g->getAreaW(menu1Ani, kCastleShrineRow, kCastleShrineFrameHeader, 0), g->height - kCastleShrineListBottomGap * g->scale - top);
}

void LobbyCastleShrine::drawMain(unsigned char enabled) {
    // Entered without its init (the hub set its state): only the way back.
    if (!shrine) {
        drawBackAndBar(enabled);
        return;
    }
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    const platform::Vec2 base = anchor();
    const bool input = enabled && state == 0;

    // A running period replaces the still backdrop with the looping glow, which advances on its
    // own ticker.
    if (shrine->shrineActive)
        drawAni(boxAni, base, kActiveRow, &tickers[kTickerActive]);
    else
        g->drawAniOneFrame(menu1Ani, base, kCastleShrineRow, kCastleShrineFrameBack, nullptr);
    g->setObjStr(menu1Ani, kCastleShrineRow, kCastleShrineFrameHeader, kObjItem,
                 RXUtil::addComma(UserDataManager::Instance()->getItemInfo()->get(ItemInfo::ETYPE(kShownItem))));
    g->drawAniOneFrame(menu1Ani, base, kCastleShrineRow, kCastleShrineFrameHeader, nullptr);
    drawHelpButton(base, kCastleShrineHelpKind, kCastleShrineHelpEntry, input);

    // The experience bar, full at the maximum level.
    const bool maxLevel = shrine->isMaxLevel();
    const long long exp = shrine->get(CastleShrineInfo::EXP).getInt64();
    const long long need = shrine->get(CastleShrineInfo::NEXT_EXP).getInt64();
    g->drawAniOneFrame(menu1Ani, base, kCastleShrineRow, kFrameBar, nullptr);
    if (maxLevel) {
        g->drawAniOneFrame(menu1Ani, base, kCastleShrineRow, kFrameBarFill, nullptr);
    } else if (need > 0) {
        // The fill is drawn whole but clipped to the share reached: a bar 400 wide with 150 of 600
        // experience shows 100. The product is formed in double, since experience is 64-bit, and
        // clamped so that experience outside 0 to the need neither inverts the clip nor passes the
        // bar's end. With a need of 0 or less the branch is skipped, which avoids the division and
        // leaves the bar empty.
        const float w = g->getAreaW(menu1Ani, kCastleShrineRow, kFrameBar, 0);
        const float fill = std::clamp(
            static_cast<float>(static_cast<double>(w) * static_cast<double>(exp) / static_cast<double>(need)), 0.0f, w);
        g->setClip2(base.x + g->getAreaX(menu1Ani, kCastleShrineRow, kFrameBar, 0),
                    base.y + g->getAreaY(menu1Ani, kCastleShrineRow, kFrameBar, 0), fill,
                    g->getAreaH(menu1Ani, kCastleShrineRow, kFrameBar, 0));
        g->drawAniOneFrame(menu1Ani, base, kCastleShrineRow, kFrameBarFill, nullptr);
        // The clip holds until it is reset; without this the texts and slots below would be cut to
        // the bar.
        g->reSetClip();
    }
    g->setObjStr(menu1Ani, kCastleShrineRow, kFrameLevel, kObjLevel,
                 RXStringTable::text(kCastleShrineTextLevel) + std::to_string(shrine->get(CastleShrineInfo::LEVEL).getInt()));
    // Negative amounts are raised to 0 before the unsigned cast, which would otherwise turn -1
    // into a number of twenty digits.
    g->setObjStr(menu1Ani, kCastleShrineRow, kFrameLevel, kObjExp,
                 maxLevel ? std::string("MAX")
                          : RXUtil::addComma(static_cast<unsigned long long>(std::max(0LL, exp))) + "/" +
                                RXUtil::addComma(static_cast<unsigned long long>(std::max(0LL, need))));
    g->drawAniOneFrame(menu1Ani, base, kCastleShrineRow, kFrameLevel, nullptr);

    // The slots.
    drawVerticalList(&listScroll, listCount, input, [this, base](int i, float y) {
        drawOneShrineInfo(platform::Vec2(base.x, y), shrine->getSlot(i));
    });

    // Stop while a period runs, else change and start; both react whether the price is held.
    const platform::Vec2 buttons(g->width / 2.0f, g->height - kButtonsAboveBottom * s);
    if (shrine->shrineActive) {
        g->setObjStr(menu1Ani, kCastleShrineRow, kFrameStop, kObjPrice, RXUtil::TimeToString2(shrine->getRemainTime()));
        g->drawButton(menu1Ani, kCastleShrineRow, kFrameStop, buttons, [this](int) { doButtonShrineBuffStop(); },
                      {.active = input});
    } else {
        // The dot marks an action the record reports as possible now. The button stays active
        // without it, and the action's result then tells the player why nothing happened.
        g->setObjStr(menu1Ani, kCastleShrineRow, kFrameChange, kObjPrice,
                     RXUtil::addComma(shrine->get(CastleShrineInfo::CHANGE_PRICE)));
        g->drawButton(menu1Ani, kCastleShrineRow, kFrameChange, buttons, [this](int) { doButtonShrineBuffChange(); },
                      {.active = input, .dot = shrine->isCanBuffChange()});
        drawPriceIcon(menu1Ani, kFrameChange, buttons, shrine->get(CastleShrineInfo::CHANGE_ITEM).getInt());
        g->setObjStr(menu1Ani, kCastleShrineRow, kCastleShrineFrameStart, kObjPrice,
                     RXUtil::addComma(shrine->get(CastleShrineInfo::START_PRICE)));
        g->drawButton(menu1Ani, kCastleShrineRow, kCastleShrineFrameStart, buttons, [this](int) { doButtonShrineBuffStart(); },
                      {.active = input, .dot = shrine->isCanBuffStart()});
        drawPriceIcon(menu1Ani, kCastleShrineFrameStart, buttons, shrine->get(CastleShrineInfo::START_ITEM).getInt());
    }
    drawBackAndBar(input ? 1 : 0);
}

// Rows share one set of animation objects, so the text must be set and drawn within the same call,
// before the next row overwrites it. A null slot draws nothing.
void LobbyCastleShrine::drawOneShrineInfo(platform::Vec2 at, CastleOneShrineInfo* slot) {
    if (!slot) return;
    RXGraphics* g = RXGraphics::Instance();
    g->drawAniOneFrame(menu1Ani, at, kCastleShrineRow, kCastleShrineFrameSlot, nullptr);
    // No return here: a locked slot still gets its icon and text, drawn over the locked look.
    if (!slot->isOpen()) {
        g->drawAniOneObj(menu1Ani, at, kCastleShrineRow, kFrameSlotParts, kObjLocked, nullptr);
        g->drawAniOneObj(menu1Ani, at, kCastleShrineRow, kFrameSlotParts, kObjLockedMark, nullptr);
    }
    const int kind = slot->kind();
    // A negative kind means no icon. Kind 6 uses object 3 and kind 7 object 2.
    if (kind >= 0)
        g->drawAniOneObj(menu1Ani, at, kCastleShrineRow, kFrameSlotParts, kind < kLowKinds ? kObjIconLow : kObjIconHigh, nullptr);
    g->setObjStr(menu1Ani, kCastleShrineRow, kFrameSlotParts, kObjText, slot->slotText);
    g->drawAniOneObj(menu1Ani, at, kCastleShrineRow, kFrameSlotParts, kObjText, nullptr);
}

// The three handlers dereference the record unchecked. That holds because drawMain returns before
// drawing their buttons while the record is null.
void LobbyCastleShrine::doButtonShrineBuffStart() { LobbyManager::Instance()->showResult(startShrineBuffs(*shrine)); }

void LobbyCastleShrine::doButtonShrineBuffChange() {
    LobbyManager::Instance()->showResult(changeShrineBuffs(*shrine));
}

void LobbyCastleShrine::doButtonShrineBuffStop() { LobbyManager::Instance()->showResult(stopShrineBuffs(*shrine)); }
