// LobbyMain: the hourly supply (popup 17), the first-purchase offer (popup 33) and the new seven-day event (popup 38).
#include <algorithm>
#include <string>

#include "engine/RXStringTable.h"
#include "engine/RXTime.h"
#include "events/New7DayManager.h"
#include "frame/DialogueManager.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "graphics/RXLayoutException.h"
#include "lobby/ClaimActions.h"
#include "lobby/LobbyMain.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "store/StoreManager.h"

namespace {

// "menu_unit" row 13: the supply's animation, with its close button in frame 1 (area 0).
constexpr int kSupplyRow = 13;
constexpr int kSupplyCloseFrame = 1;
constexpr int kSupplyTitleText = 395;
constexpr int kSupplyPushNotices[] = {3, 4, 5};
// "Package1": row 0 frame 4 the body (objects 6 to 8 the reward slots), frame 6 the backdrop's
// area; row 2 frame 1 text 1 a slot's amount; row 3 frame 0 the buttons' plate, 1 to the
// store, 2 close.
constexpr int kOfferSlots = 3;
// "velmarch_menu2" rows 14 and 15: the new seven-day event's backdrop and its day cells.
constexpr int kNew7BackRow = 14, kNew7Row = 15;
constexpr int kNew7DayText = 1593;
constexpr int kSupplyCloseRow = 79;
// Unscaled distance below the screen centre. Together with the row above, it places the close
// button of the seven-day popup, not of the supply popup.
constexpr float kSupplyCloseOffset = 620.0f;

UserDataManager* supplyPlayer() { return UserDataManager::Instance(); }

RXAnimationInfo* sheet(const char* name) {
    return RXGraphics::Instance()->takeAnimation(name);
}

}  // namespace

// --- The hourly supply

void LobbyMain::checkTimLimitSupply() {
    // Cleared before anything else, so that every early return leaves no supply on offer,
    // including the one for the tutorial, which also skips the renewal and the notices.
    timeLimitSupplyIndex = -1;
    timeLimitSupplyReady = false;
    if (DialogueManager::Instance()->isTutorial()) return;
    UserDataManager* user = supplyPlayer();
    // One clock reading serves both the renewal and the hour comparison, so the two can't disagree
    // when the hour turns between them.
    const _FILETIME now = app::FTGetNow();
    renewTimeLimitSupplies(now);
    for (int notice : kSupplyPushNotices) user->doSendLocalPush(notice, 0);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    app::FTSeperate(now, year, month, day, hour, minute, second);
    // Rewards and taken flags are parallel lists matched by index; the shorter one bounds the
    // scan, so an entry without its partner is never offered.
    for (std::size_t i = 0; i < user->limitSupplyRewards.size() && i < user->limitSupplyTaken.size(); ++i) {
        // The hour must match exactly: an entry with hour 12 is on offer from 12:00:00 to
        // 12:59:59. A taken entry is passed over and the scan goes on, so the first untaken match
        // wins.
        if (user->limitSupplyRewards[i]->hour != hour || user->limitSupplyTaken[i]) continue;
        timeLimitSupplyIndex = static_cast<int>(i);
        timeLimitSupplyReady = true;
        return;
    }
}

void LobbyMain::doShowTimeLimitSupply() {
    supplyTicker.reset(-1);
    drawState = kPopupTimeLimitSupply;
    showPopup(0, 0);
    popupArg = 0;
}

void LobbyMain::doGetTimeLimitSupply() {
    // Looked up again at the tap rather than relying on the index found earlier. If the popup
    // opened at 12:59 and the tap comes at 13:00, an untaken entry for hour 13 is claimed instead,
    // or nothing if there is none.
    checkTimLimitSupply();
    if (timeLimitSupplyReady) claimTimeLimitSupply(timeLimitSupplyIndex, RXStringTable::text(kSupplyTitleText));
    // The hour may have passed while the popup was open: then nothing is granted, and the
    // popup still closes rather than leave the player without a way out.
    timeLimitSupplyReady = false;
    // Forgets the claimed index, so a later claim has to go through checkTimLimitSupply again.
    timeLimitSupplyIndex = -1;
    hidePopup(0, 1, 0);
}

void LobbyMain::drawTimeLimitSupply(unsigned char enabled) {
    // A true result ends the popup: drawState returns to 0 and nothing more is drawn or registered
    // in this frame.
    if (getPopupScale()) {
        drawState = 0;
        return;
    }
    RXGraphics* g = RXGraphics::Instance();
    const bool input = enabled != 0;
    applyPopupMotion();
    drawFade();
    drawAni(unitAni, g->centerX, g->centerY, kSupplyRow, &supplyTicker);
    // The whole screen claims the supply. The close button is registered after it, so that a tap
    // on that button closes instead of claiming.
    g->drawEmptyButton(
        0.0f, 0.0f, g->width, g->height, [this](int) { doGetTimeLimitSupply(); }, input, nullptr, 0, 0);
    // Closing without a claim leaves the supply for a later start in the same hour.
    const auto close = [this](int) { hidePopup(-1, 1, 0); };
    g->drawButton(unitAni, kSupplyRow, kSupplyCloseFrame, platform::Vec2(g->centerX, g->centerY), close,
                  {.active = input});
    // The back button follows the same rule as the taps: it gets its action only while the popup
    // accepts input.
    if (input) g->setBackButtonAction(close, 1);
}

// --- The first-purchase offer

void LobbyMain::doShowFirstPurchaseRewardPopup() {
    StoreManager* store = supplyPlayer()->getStoreManager();
    // Without an open store the popup doesn't appear at all, and drawState keeps its value.
    if (!store || !store->open) return;
    drawState = kPopupFirstPurchase;
    firstPurchaseRewardCount = 0;
    // Old entries are blanked first, so a shorter group can't leave rewards of an earlier opening
    // behind.
    for (REWARD_INFO& r : firstPurchaseRewards) r = REWARD_INFO();
    // Null entries are skipped without using up a place, and copying stops at six. Of eight
    // rewards with one null, the first six valid ones are kept, and the popup draws the first
    // three of those.
    for (const auto& r : UserDataManagerBase::getGroupRewards(kFirstPurchaseGroup))
        if (r && firstPurchaseRewardCount < 6) firstPurchaseRewards[firstPurchaseRewardCount++] = *r;
    showPopup(0, 0);
}

void LobbyMain::drawFirstPurchaseRewardPopup(unsigned char enabled) {
    if (getPopupScale()) {
        drawState = 0;
        return;
    }
    RXGraphics* g = RXGraphics::Instance();
    RXAnimationInfo* offer = sheet("Package1");
    const bool input = enabled != 0;
    platform::Vec2 centre(g->centerX, g->centerY);
    const auto close = [this](int) { hidePopup(-1, 1, 0); };
    applyPopupMotion();
    g->drawEmptyButton(offer, 0, 6, 0, centre, close, input, nullptr, false, 0, 1);
    g->drawAniOneFrame(offer, centre, 0, 4, nullptr);
    // Three slots always; a group of fewer rewards leaves the rest empty.
    LobbyManager* lobby = LobbyManager::Instance();
    for (int k = 0; k < kOfferSlots && k < firstPurchaseRewardCount; ++k) {
        // Slot k sits at object 6 + k of the body frame, so two rewards fill objects 6 and 7.
        const platform::Vec2 at = g->getObjPos(offer, 0, 4, 6 + k, &centre);
        lobby->drawItemIcon(at, firstPurchaseRewards[k].itemId, popupScale, 1, 0, nullptr);
        // All slots share this one text object, so each amount has to be set and drawn before the
        // next slot overwrites it.
        g->setObjStr(offer, 2, 1, 1, "x" + firstPurchaseRewards[k].amount.get().displayText);
        g->drawAniOneObj(offer, at, 2, 1, 1, nullptr);
    }
    g->drawAniOneFrame(offer, centre, 3, 0, nullptr);
    g->drawButton(offer, 3, 1, centre, [this](int) { doGoToShop(); }, {.active = input});
    g->drawButton(offer, 3, 2, centre, close, {.active = input});
    if (input) g->setBackButtonAction(close, 1);
}

// --- The new seven-day event

void LobbyMain::doButtonNew7DayPopup() {
    if (!supplyPlayer()->new7DaysOn) return;
    // The popup opens even without a manager; the drawing then shows the backdrop and the close
    // button but no day cells.
    if (New7DayManager* seven = supplyPlayer()->getNew7DayManager()) seven->setFinalRewardAniInfo();
    showPopup(0, 0);
    drawState = kPopupNew7Day;
}

// No day is passed on: whichever claimable cell was tapped, the manager decides which day is
// granted.
void LobbyMain::doButtonNew7DayReward() {
    if (New7DayManager* seven = supplyPlayer()->getNew7DayManager()) seven->nextSetAttendanceAndReward();
}

void LobbyMain::draw7DayFinalReward(platform::Vec2 pos) {
    New7DayManager* seven = supplyPlayer()->getNew7DayManager();
    // An id of 0 or less means there is no final reward to show, and the cell stays without its
    // icon.
    if (!seven || seven->finalRewardId <= 0) return;
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    // The showcase is the reward's own icon, larger, a little below the cell's centre.
    LobbyManager::Instance()->drawItemIcon(platform::Vec2(pos.x, pos.y + 5.0f * s), seven->finalRewardId,
                                           0.9f * popupScale, 1, 0, nullptr);
}

void LobbyMain::drawNew7DayPopup(unsigned char enabled) {
    if (getPopupScale()) {
        drawState = 0;
        return;
    }
    RXGraphics* g = RXGraphics::Instance();
    New7DayManager* seven = supplyPlayer()->getNew7DayManager();
    const float s = g->scale;
    const bool input = enabled != 0;
    platform::Vec2 centre(g->centerX, g->centerY);
    const auto close = [this](int) { hidePopup(-1, 1, 0); };
    drawPopupOutsideClose(input, close);
    applyPopupMotion();
    drawAni(menu2Ani, centre, kNew7BackRow, &new7DayTicker);
    for (int f : {0, 8, 10}) g->drawAniOneFrame(menu2Ani, centre, kNew7Row, f, nullptr);
    LobbyManager* lobby = LobbyManager::Instance();
    const auto claim = [this](int) { doButtonNew7DayReward(); };
    // The manager is tested in the loop condition, so a null one skips all the cells while the
    // rest of the popup still works.
    for (int i = 0; seven && i < New7DayManager::kDays; ++i) {
        platform::Vec2 day = g->getObjPos(menu2Ani, kNew7Row, 0, 6 + i, &centre);
        const std::string label = std::to_string(i + 1) + RXStringTable::text(kNew7DayText);
        const bool claimed = seven->claimed[static_cast<std::size_t>(i)];
        const bool can = seven->isCanReward(i);
        if (i < New7DayManager::kDays - 1) {
            const REWARD_INFO& r = seven->rewards[static_cast<std::size_t>(i)];
            // A claimed day takes precedence over a claimable one: frame 1 when claimed, 3 when it
            // can be claimed now, 2 otherwise.
            const int frame = claimed ? 1 : can ? 3 : 2;
            g->setObjStr(menu2Ani, kNew7Row, frame, 3, r.amount.get().displayText);
            g->setObjStr(menu2Ani, kNew7Row, frame, 4, label);
            // Only a claimable day becomes a button; the other cells are plain drawings and offer
            // nothing to tap.
            if (can)
                g->drawButton(menu2Ani, kNew7Row, frame, day, claim, {.active = input, .dot = true});
            else
                g->drawAniOneFrame(menu2Ani, day, kNew7Row, frame, nullptr);
            // The icon's place is read from frame 1 whichever frame was drawn, so it stays put
            // when the day's state changes.
            lobby->drawItemIcon(g->getObjPos(menu2Ani, kNew7Row, 1, 1, &day), r.itemId, popupScale, 1, 0, nullptr);
            // Drawn after the icon so that the claimed mark lies on top of it.
            if (claimed) g->drawAniOneFrame(menu2Ani, day, kNew7Row, 4, nullptr);
            continue;
        }
        // The last day shows the final reward's icon instead of an amount, so its amount text is
        // blanked.
        g->setObjStr(menu2Ani, kNew7Row, 5, 3, " ");
        g->setObjStr(menu2Ani, kNew7Row, 5, 4, label);
        g->drawAniOneFrame(menu2Ani, day, kNew7Row, 5, nullptr);
        draw7DayFinalReward(g->getObjPos(menu2Ani, kNew7Row, 5, 1, &day));
        // Drawn over the cell and its showcase: frame 7 once claimed, the frame 6 button while
        // claimable. A last day still to come gets neither.
        if (claimed)
            g->drawAniOneFrame(menu2Ani, day, kNew7Row, 7, nullptr);
        else if (can)
            g->drawButton(menu2Ani, kNew7Row, 6, day, claim, {.active = input, .dot = true});
    }
    // The offset grows with the screen: at scale 1.5 the button sits 930 pixels below the centre.
    g->drawTaggedButton(RX::kCloseButtonDrawTag, menuAni, kSupplyCloseRow, 0,
                        platform::Vec2(g->centerX, g->centerY + kSupplyCloseOffset * s), close, {.active = input});
    if (input) g->setBackButtonAction(close, 1);
}
