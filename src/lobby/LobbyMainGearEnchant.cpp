// LobbyMain: the gear-slot enchant popup (37): slot choice, the attempt, its animation and result screens.
#include <algorithm>
#include <cstdio>

#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/GearActions.h"
#include "lobby/LobbyMain.h"
#include "lobby/LobbyMainGearLayout.h"
#include "player/GearInfo.h"
#include "player/GearSlotInfo.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "store/LobbyStore.h"

using namespace lobbygear;

namespace {

// "velmarch_menu2": row 1 the popup (frame 0 the backdrop, 1 the enchant button, 2 cost and
// chance, 3 the stones held with the help button's place at object 0, 4 the level panel, 5
// the nine slots (objects 0-8, 18 the chosen slot's large place), 6 the selection frame, 7 a
// slot's hit area, 8 close, 10 case help, 15 the shop); row 2 the empty slots by slot number;
// row 3 the enchanting animation; rows 4 and 5 the success and failure screens; row 7 the
// selection effect.
constexpr int kGearEnchantPopupRow = 1;
constexpr int kEmptySlotRow = 2;
constexpr int kEnchantingRow = 3;
constexpr int kSuccessRow = 4;
constexpr int kFailRow = 5;
constexpr int kSelectEffectRow = 7;
constexpr int kGearEnchantBackdropFrame = 0;
constexpr int kButtonFrame = 1;
constexpr int kPriceFrame = 2;
constexpr int kHeldFrame = 3;
constexpr int kLevelFrame = 4;
constexpr int kSlotsFrame = 5;
constexpr int kSelectionFrame = 6;
constexpr int kSlotAreaFrame = 7;
constexpr int kPopupCloseFrame = 8;
constexpr int kCaseHelpFrame = 10;
constexpr int kCaseHelpCase = 2009;
constexpr int kShopFrame = 15;
constexpr int kChosenObject = 18;
constexpr int kButtonTextObject = 1;
constexpr int kGearEnchantCostTextObject = 1;
constexpr int kChanceTextObject = 4;
constexpr int kHeldTextObject = 1;
constexpr int kHeldTitleObject = 4;
constexpr int kHelpObject = 0;
// Objects of the level frame that are drawn at every level. Objects 4 to 7 are the texts and are
// drawn one by one, so that the two for the next level can be left out at the maximum.
constexpr int kLevelPictures[] = {0, 1, 2, 3, 8};
constexpr int kLevelNowObject = 4;
constexpr int kLevelNextObject = 5;
constexpr int kBonusNowObject = 6;
constexpr int kBonusNextObject = 7;
// The success and failure rows number their objects differently, so the bonus text and the icon
// place each need one constant per row.
constexpr int kSuccessBonusObject = 10;
constexpr int kFailBonusObject = 9;
constexpr int kSuccessIconObject = 13;
constexpr int kFailIconObject = 12;
constexpr float kSlotIconSize = 0.9f;
// Multiplied by the screen scale before use, so at scale 2 the popup sits 100 above the centre.
constexpr float kRaise = 50.0f;
constexpr float kHelpRaise = 10.0f;
constexpr float kSkipSpeed = 4.0f;
constexpr float kResultEase = 5.0f;
// The stones the enchant costs, and the UI text over their count ("[num]" the slot).
constexpr int kStoneItem = ItemInfo::SLOT_ENCHANT_MATERIAL;
constexpr int kSlotTitleText = 1777;
// The shop shortcut: the bar's store button, the store's package state, sub-tab and row.
constexpr int kStoreBarButton = 5;
constexpr int kStorePackageState = 2;
constexpr int kPackageSubTab = 1;
constexpr int kStoneRow = 4;

// Takes a value per 10,000 and prints it as a percentage with two decimals: 1250 gives "12.50%"
// and 5 gives "0.05%".
std::string percent(int perTenThousand) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", perTenThousand / 100.0);
    return text;
}

}  // namespace

void LobbyMain::doShowGearSlotEnchantPopup() {
    showPopup(0, 0);
    drawState = kPopupGearSlotEnchant;
}

// Index and pointer are set together and have to stay a pair: the attempt pays for
// enchantSlotInfo, while the title, icons and selection frame go by enchantSlot. A number outside
// the slots falls back to slot 0. Without a profile the pointer is null, and the popup selects
// again on a later draw.
void LobbyMain::doButtonSlotSelect(int slot) {
    enchantSlot = slot >= 0 && slot < PlayerBattleInfo::kGearSlots ? slot : 0;
    enchantSlotInfo = accountProfile ? &accountProfile->getGearSlot(enchantSlot) : nullptr;
}

void LobbyMain::doButtonGearSlotEnchant() {
    // The button is offered only while the slot can be enchanted, but the stones can be
    // gone by the time the tap lands: then nothing is paid, logged or shown.
    GearSlotInfo* slot = enchantSlotInfo;
    if (!slot || !accountProfile || !slot->isCanUpgrade()) return;
    bool succeeded = false;
    if (!enchantGearSlot(*accountProfile, *slot, succeeded).applied) return;
    // The outcome is settled here, before the animation starts. The animation and the result
    // screen only show it, so skipping cannot change it.
    enchantSucceeded = succeeded ? 1 : 0;
    // Leaving kEnchantView turns off the popup's own input, so no second attempt can start until
    // doButtonEnchantEnd sets the view again.
    popupArg = kEnchantAnimating;
    enchantAniTicker.reset(1);
    enchantAniTicker.setSpeed(1.0f);
    enchantResultTicker.reset(1);
    // Three values steer the result: Shown lets the switch to the result screen happen once,
    // Played allows that screen to be closed, and the scale grows from 0 towards 1 as it is drawn.
    enchantResultShown = 0;
    enchantResultPlayed = 0;
    enchantResultScale = 0.0f;
}

// Speeds the running animation up instead of cutting it off, so the end of the animation stays the
// one place that moves on to the result.
void LobbyMain::doButtonEnchantAniSkip() {
    if (!enchantResultShown) enchantAniTicker.setSpeed(kSkipSpeed);
}

void LobbyMain::doButtonEnchantEnd() {
    popupArg = kEnchantView;
    enchantResultScale = 1.0f;
}

void LobbyMain::doButtonGearEnchantShop() {
    doButtonMainMenu(kStoreBarButton);
    if (LobbyStore* store = LobbyManager::Instance()->lobbyStore) {
        store->setState(kStorePackageState);
        store->doButtonPackageTap(kPackageSubTab);
        RXGraphics::Instance()->setScrollMenuPos(&store->packageScroll, kStoneRow);
    }
    // The popup is hidden even when there is no store object to set up.
    hidePopup(0, 1, 0);
}

// Draws the popup and picks what lies over it by popupArg: the plain view, then the animation
// after an attempt, then success or failure, and back to the view. The popup stays drawn beneath
// those screens, but without input.
void LobbyMain::drawGearSlotEnchantPopup(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    g->resetButton();
    const float s = g->scale;
    const platform::Vec2 centre(g->centerX, g->centerY);
    const bool input = enabled != 0 && popupArg == kEnchantView;
    auto close = [this](int) { doButtonHideGearInfoPopup(); };
    // Drawn before the popup scale is set, so the outside touch area does not grow and shrink with
    // the popup.
    if (menu1Ani)
        g->drawEmptyButton(menu1Ani, kTouchAreaRow, kTouchAreaFrame, 0, centre, close, input, nullptr, false, 0, 1);
    g->setAniSize(popupScale);
    g->setAlphaF(popupScale);
    if (menu2Ani && accountProfile) {
        // Fills the slot pointer on the first draw that has a profile and keeps the slot number
        // chosen before. The code below uses the pointer without a null test.
        if (!enchantSlotInfo) doButtonSlotSelect(enchantSlot);
        GearSlotInfo* slot = enchantSlotInfo;
        LobbyManager* lobby = LobbyManager::Instance();
        const platform::Vec2 p(centre.x, centre.y - kRaise * s);
        // Gives the place of an object with the popup at p. It works on a copy because getObjPos
        // takes a pointer to the origin and p is const.
        auto objAt = [&](int frame, int object) {
            platform::Vec2 origin = p;
            return g->getObjPos(menu2Ani, kGearEnchantPopupRow, frame, object, &origin);
        };

        g->drawAniOneFrame(menu2Ani, p, kGearEnchantPopupRow, kGearEnchantBackdropFrame, nullptr);
        const RXInteger stones = UserDataManager::Instance()->getItemInfo()->get(static_cast<ItemInfo::ETYPE>(kStoneItem));
        g->setObjStr(menu2Ani, kGearEnchantPopupRow, kHeldFrame, kHeldTextObject, RXUtil::addComma(stones));
        // Slots count from 0 in the code and from 1 on screen: slot 0 reads as 1.
        g->setObjStr(menu2Ani, kGearEnchantPopupRow, kHeldFrame, kHeldTitleObject,
                     RXUtil::replaceString(RXStringTable::text(kSlotTitleText), "[num]", std::to_string(enchantSlot + 1)));
        g->drawAniOneFrame(menu2Ani, p, kGearEnchantPopupRow, kHeldFrame, nullptr);
        platform::Vec2 help = objAt(kHeldFrame, kHelpObject);
        help.y -= kHelpRaise * s;
        drawMoneyItemHelpInfo(kStoneItem, help, input);

        g->drawAniOneFrame(menu2Ani, p, kGearEnchantPopupRow, kSlotsFrame, nullptr);
        // Objects 0 to 8 of this frame match the slot numbers, so the slot serves directly as the
        // object index.
        g->drawAniOneFrame(menu2Ani, objAt(kSlotsFrame, enchantSlot), kGearEnchantPopupRow, kSelectionFrame, nullptr);
        g->drawButton(menu2Ani, kGearEnchantPopupRow, kShopFrame, p, [this](int) { doButtonGearEnchantShop(); },
                      {.active = input});
        g->drawButton(menu2Ani, kGearEnchantPopupRow, kCaseHelpFrame, p,
                      [this](int) { doButtonShowCaseHelpPopup(kCaseHelpCase, 0); }, {.active = input});

        // Level and badge belong to the slot and not to the piece in it, so an empty slot still
        // gets its level badge and can be chosen.
        for (int w = 0; w < PlayerBattleInfo::kGearSlots; ++w) {
            GearInfo* gear = &accountProfile->getGear(w);
            GearSlotInfo* each = &accountProfile->getGearSlot(w);
            const platform::Vec2 at = objAt(kSlotsFrame, w);
            if (gear->isPresent()) lobby->drawGearIcon(at, gear, kSlotIconSize, 1, 0);
            // The slot-level badge first: the button's notice dot on the same corner goes over it.
            drawGearSlotUpgradeIcon(at, gear, each, 1.0f, true);
            // The lambda takes w by value because each button must keep its own slot number after
            // the loop has moved on.
            g->drawEmptyButton(
                menu2Ani, kGearEnchantPopupRow, kSlotAreaFrame, 0, at, [this, w](int) { doButtonSlotSelect(w); }, input, nullptr,
                each->badge != 0, 0, 0);
        }
        GearInfo* chosen = &accountProfile->getGear(enchantSlot);
        g->drawAni(menu2Ani, p, kSelectEffectRow, &enchantSelectTicker);
        const platform::Vec2 large = objAt(kSlotsFrame, kChosenObject);
        if (chosen->isPresent())
            lobby->drawGearIcon(large, chosen, 1.0f, 1, 0);
        else
            g->drawAniOneFrame(menu2Ani, large, kEmptySlotRow, enchantSlot, nullptr);
        drawGearSlotUpgradeIcon(large, chosen, slot, 1.0f, true);

        // The enchant area: "MAX", or the cost, the chance and the button.
        if (slot->isMaxLevel()) {
            g->setObjStr(menu2Ani, kGearEnchantPopupRow, kButtonFrame, kButtonTextObject, "MAX");
            g->drawAniOneFrame(menu2Ani, p, kGearEnchantPopupRow, kButtonFrame, nullptr);
        } else {
            // The same test doButtonGearSlotEnchant repeats at the tap. Here it decides the colour
            // of the cost and whether the button takes taps.
            const bool can = slot->isCanUpgrade();
            const std::string cost = RXUtil::addComma(slot->get(GearSlotInfo::COST_AMOUNT).get());
            g->setObjStr(menu2Ani, kGearEnchantPopupRow, kPriceFrame, kGearEnchantCostTextObject, can ? cost : "<cff0000>" + cost + "</c>");
            // The float divisor keeps the fraction: 1234 becomes 12.34, where a whole-number
            // division would give 12.
            g->setObjStr(menu2Ani, kGearEnchantPopupRow, kPriceFrame, kChanceTextObject,
                         RXUtil::formatValueWith4DigitsAfterFirstNonZero(slot->get(GearSlotInfo::CHANCE).getInt() /
                                                                         100.0f));
            g->drawAniOneFrame(menu2Ani, p, kGearEnchantPopupRow, kPriceFrame, nullptr);
            g->setObjStr(menu2Ani, kGearEnchantPopupRow, kButtonFrame, kButtonTextObject, "ENCHANT");
            if (can) {
                g->drawButton(menu2Ani, kGearEnchantPopupRow, kButtonFrame, p, [this](int) { doButtonGearSlotEnchant(); },
                              {.active = input, .dot = accountProfile->gearSlotBadge});
            } else {
                // The shader stays set until it is changed, so it goes back to 0 at once.
                // Otherwise the level panel below would be drawn with it too.
                g->setAniShader(1);
                g->drawAniOneFrame(menu2Ani, p, kGearEnchantPopupRow, kButtonFrame, nullptr);
                g->setAniShader(0);
            }
        }

        // The level panel: the level and its bonus, and below the maximum the next ones.
        for (int object : kLevelPictures) g->drawAniOneObj(menu2Ani, p, kGearEnchantPopupRow, kLevelFrame, object, nullptr);
        const int level = slot->get(GearSlotInfo::LEVEL).getInt();
        g->drawAniOneObjStr(menu2Ani, p, kGearEnchantPopupRow, kLevelFrame, kLevelNowObject, "+" + std::to_string(level), nullptr);
        g->drawAniOneObjStr(menu2Ani, p, kGearEnchantPopupRow, kLevelFrame, kBonusNowObject,
                            percent(slot->get(GearSlotInfo::BONUS).getInt()), nullptr);
        if (!slot->isMaxLevel()) {
            g->drawAniOneObjStr(menu2Ani, p, kGearEnchantPopupRow, kLevelFrame, kLevelNextObject,
                                "+" + std::to_string(level + 1), nullptr);
            g->drawAniOneObjStr(menu2Ani, p, kGearEnchantPopupRow, kLevelFrame, kBonusNextObject,
                                percent(slot->get(GearSlotInfo::NEXT_BONUS).getInt()), nullptr);
        }
        g->drawButton(menu2Ani, kGearEnchantPopupRow, kPopupCloseFrame, p, close, {.active = input});
        g->setBackButtonAction(close, input);

        // Back to full size and opacity before the overlays, which would otherwise take on the
        // popup's scale and fade.
        g->setAniSize(1.0f);
        g->setAlphaF(1.0f);
        if (popupArg == kEnchantAnimating) drawEnchantingAnimation();
        // Tested afresh and not as an else of the line above, because drawEnchantingAnimation may
        // just have changed popupArg. The result screen then appears in the same frame in which
        // the animation ends.
        if (popupArg == kEnchantFailed)
            drawEnchantFail();
        else if (popupArg == kEnchantSucceeded)
            drawEnchantSuccess();
    } else {
        g->setBackButtonAction(close, input);
    }
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
    // Once the scale reports the end, the popup gives way to the info popup of popupGear if
    // popupResult is -1 and a piece is set; otherwise no popup remains.
    if (getPopupScale()) {
        if (popupResult == -1 && popupGear)
            doButtonShowGearInfoEnchantPopup(popupGear);
        else
            drawState = 0;
    }
}

void LobbyMain::drawEnchantingAnimation() {
    RXGraphics* g = RXGraphics::Instance();
    g->setColor(0, 0, 0);
    g->setAlphaF(0.5f);
    g->fillRect(0.0f, 0.0f, g->width, g->height);
    g->setAlphaF(1.0f);
    g->setAniSize(1.0f);
    const platform::Vec2 at(g->centerX, g->centerY - kRaise * g->scale);
    // A true return from drawAni marks the end of the animation. The Shown flag keeps the switch
    // below from running twice for one attempt.
    if (menu2Ani && g->drawAni(menu2Ani, at, kEnchantingRow, &enchantAniTicker) && !enchantResultShown) {
        popupArg = enchantSucceeded ? kEnchantSucceeded : kEnchantFailed;
        // The change of power is announced only now, although the attempt was applied before the
        // animation began.
        if (enchantSucceeded) LobbyManager::Instance()->doShowPowerChanged();
        enchantResultTicker.reset(1);
        enchantResultPlayed = 0;
        enchantResultShown = 1;
    }
    // The buttons registered so far are dropped, leaving one that covers the whole screen, so a
    // tap anywhere speeds up the animation.
    g->resetButton();
    g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, [this](int) { doButtonEnchantAniSkip(); }, true, nullptr, 0,
                       0);
    // The back key does what a tap does here, and never reaches the lobby's quit question.
    g->setBackButtonAction([this](int) { doButtonEnchantAniSkip(); }, 1);
}

namespace {

// Draws either result screen; the row and the two object numbers are all that differ. The attempt
// has already been applied, so the bonus read from the slot is the one that holds after it.
void drawEnchantResult(LobbyMain* main, int row, int bonusObject, int iconObject) {
    RXGraphics* g = RXGraphics::Instance();
    g->setColor(0, 0, 0);
    g->setAlphaF(0.5f);
    g->fillRect(0.0f, 0.0f, g->width, g->height);
    g->setAlphaF(1.0f);
    GearSlotInfo* slot = main->enchantSlotInfo;
    if (!main->menu2Ani || !slot || !main->accountProfile) return;
    g->setAniSize(main->enchantResultScale);
    // Written into all frames of the row, since drawAni moves through them and the text has to be
    // there in each.
    g->setObjStrAllFrame(main->menu2Ani, row, bonusObject, percent(slot->get(GearSlotInfo::BONUS).getInt()));
    const platform::Vec2 centre(g->centerX, g->centerY);
    // Played is only ever set here, not cleared, so the screen stays closable whatever drawAni
    // returns in later frames.
    if (g->drawAni(main->menu2Ani, centre, row, &main->enchantResultTicker)) main->enchantResultPlayed = 1;
    if (main->enchantResultPlayed) {
        g->resetButton();
        g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, [main](int) { main->doButtonEnchantEnd(); }, true, nullptr,
                           0, 0);
    }
    // The back key ends the result as a tap does, once it has played; meanwhile it waits.
    g->setBackButtonAction(
        [main](int) {
            // Tested when the key is pressed, not when the action is registered.
            if (main->enchantResultPlayed) main->doButtonEnchantEnd();
        },
        1);
    platform::Vec2 origin = centre;
    // Taken from frame 0 whatever frame is playing, so the icon keeps its place during the
    // animation.
    const platform::Vec2 icon = g->getObjPos(main->menu2Ani, row, 0, iconObject, &origin);
    GearInfo* gear = &main->accountProfile->getGear(main->enchantSlot);
    if (gear->isPresent())
        LobbyManager::Instance()->drawGearIcon(icon, gear, 1.0f, 1, 0);
    else
        g->drawAniOneFrame(main->menu2Ani, icon, kEmptySlotRow, main->enchantSlot, nullptr);
    main->drawGearSlotUpgradeIcon(icon, gear, slot, main->enchantResultScale, false);
    g->setAniSize(1.0f);
    // Each frame covers a share of the remaining distance to 1. With a frame time of 0.02 the
    // share is 0.1, so the scale runs 0, 0.1, 0.19 and so on. The clamp makes a frame of 0.2 or
    // longer land on 1 instead of overshooting. As this comes after the drawing, the first frame
    // is drawn at scale 0.
    main->enchantResultScale += (1.0f - main->enchantResultScale) * std::clamp(g->frameTime * kResultEase, 0.0f, 1.0f);
}

}  // namespace

void LobbyMain::drawEnchantSuccess() { drawEnchantResult(this, kSuccessRow, kSuccessBonusObject, kSuccessIconObject); }

void LobbyMain::drawEnchantFail() { drawEnchantResult(this, kFailRow, kFailBonusObject, kFailIconObject); }
