// LobbyMain: the offline reward popup (popup 10) and its claim.
#include <algorithm>
#include <string>

#include "castle/CastleManager.h"
#include "engine/PluginAdMob.h"
#include "engine/RXSound.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/ClaimActions.h"
#include "lobby/LobbyMain.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

// "velmarch_menu1" row 47: frame 0 the body (text 6 the title, area 0 the list window), 1 the
// away bar (area 0 its clip), 2 the away time (text 1), 3 the default rewards (texts 1 and 4
// the amounts, 2 and 5 the rates), 4 the ad button, 5 the claim button, 6 one extra reward
// (text 1 its amount, area 0 the row's height), 7 an extra reward's cell of the band behind
// them.
constexpr int kOffLineRow = 47;
constexpr int kOffLineFrameBody = 0, kOffLineFrameBar = 1, kFrameTime = 2, kFrameRates = 3, kFrameAd = 4, kOffLineFrameClaim = 5,
              kFrameExtra = 6, kFrameExtraCell = 7;
constexpr int kOffLineObjTitle = 6;
// "velmarch_menu1" row 48 frame 5: the popups' shared panel area.
constexpr int kOffLineOutsideRow = 48, kOffLineOutsideFrame = 5;
constexpr int kOffLineTitleText = 1442;
constexpr int kClaimTitleText = 849;
constexpr const char* kSound = "100003.mp3";
// doShowOffLine derives the number of rows from this and drawOffLine derives each icon's list
// index from it, so both must go on using the same constant.
constexpr int kPerRow = 5;
// The distance between neighbouring icon centres before g->scale is applied.
constexpr float kIconPitch = 120.0f;
// Rows this far above the window are skipped; the first below it ends the list.
constexpr float kRowSkip = 50.0f;

UserDataManager* offLinePlayer() { return UserDataManager::Instance(); }

std::string display(const RXCryptoInteger& v) { return v.get().displayText; }

}  // namespace

// Without a castle, without lab data or below level 1 of the lab line the bonus is 0, which also
// keeps the suffix off the title. The line value counts hundredths of a percent and the division
// drops the remainder: 1550 gives 15.
int LobbyMain::offLineBonusPercent() {
    CastleManager* castle = offLinePlayer()->getCastleManager();
    CastleLabInfo* lab = castle ? castle->getLabInfo() : nullptr;
    if (!lab || lab->lineLevel(CastleLabInfo::kLineOfflineBonus) < 1) return 0;
    return lab->lineValue(CastleLabInfo::kLineOfflineBonus) / 100;
}

// The lab line holds milliseconds and the base holds seconds, so the extra is divided by 1000
// before the sum: 3600000 on a base of 7200 gives 10800. Missing lab data adds nothing.
unsigned int LobbyMain::offLineCapSeconds() {
    CastleManager* castle = offLinePlayer()->getCastleManager();
    CastleLabInfo* lab = castle ? castle->getLabInfo() : nullptr;
    const float extraMs = lab ? static_cast<float>(lab->lineValue(CastleLabInfo::kLineOfflineCap)) : 0.0f;
    return static_cast<unsigned int>(extraMs / 1000.0f + static_cast<float>(offLinePlayer()->offLineInfo.baseCapSeconds));
}

void LobbyMain::applyPopupMotion() {
    RXGraphics* g = RXGraphics::Instance();
    g->setAniSize(popupScale);
    g->setAlphaF(std::clamp(popupScale, 0.0f, 1.0f));
}

void LobbyMain::drawPopupOutsideClose(bool input, std::function<void(int)> close) {
    RXGraphics* g = RXGraphics::Instance();
    const platform::Vec2 centre(g->centerX, g->centerY);
    g->drawEmptyButton(menu1Ani, kOffLineOutsideRow, kOffLineOutsideFrame, 0, centre, std::move(close), input, nullptr, false, 0, 1);
}

void LobbyMain::doShowOffLine() {
    drawState = kPopupOffLine;
    showPopup(0, 0);
    RXSound::Instance()->playEffect(kSound);
    // The list holds pointers into offLineInfo.extraResults, not copies. That container must keep
    // its elements in place while the list is in use.
    offLineRewardList.clear();
    for (REWARD_INFO& r : offLinePlayer()->offLineInfo.extraResults)
        if (r.amount > 0) offLineRewardList.push_back(&r);

    RXGraphics* g = RXGraphics::Instance();
    // Rounds up so that a part-filled last row counts: 11 rewards give (11 + 4) / 5 = 3 rows, and
    // none give 0.
    const int rows = (static_cast<int>(offLineRewardList.size()) + kPerRow - 1) / kPerRow;
    const float top = g->centerY + g->getAreaY(menu1Ani, kOffLineRow, kOffLineFrameBody, 0);
    const float height = std::max(0.0f, g->getAreaH(menu1Ani, kOffLineRow, kOffLineFrameBody, 0));
    // At least 1, because drawOffLine multiplies the row number by this height and a 0 would put
    // the rows on top of each other.
    const int itemSize = std::max(1, static_cast<int>(g->getAreaH(menu1Ani, kOffLineRow, kFrameExtra, 0)));
    g->setScroll(&rewardScroll, rows, static_cast<int>(top), itemSize, 0, static_cast<int>(70 * g->scale),
                 static_cast<int>(height), 0, 70, false, 0, 1.0f);
    // The window is worked out once here. drawOffLine reads it back for the touch area, the clip
    // and the test of which rows are in view.
    rewardScroll.windowX = g->centerX + g->getAreaX(menu1Ani, kOffLineRow, kOffLineFrameBody, 0);
    rewardScroll.windowY = top;
    rewardScroll.windowW = std::max(0.0f, g->getAreaW(menu1Ani, kOffLineRow, kOffLineFrameBody, 0));
    rewardScroll.windowH = height;

    PluginAdMob* ad = PluginAdMob::Instance();
    // Loading begins with the opening, so an ad has time to arrive before the player reaches for
    // the ad button.
    if (!ad->isAvailable()) ad->loadRewardedAd();
}

// getPopupScale comes first: when it reports the popup closed, the state is cleared and nothing
// more is drawn, otherwise popupScale is what applyPopupMotion then uses.
void LobbyMain::drawOffLine(unsigned char enabled) {
    if (getPopupScale()) {
        drawState = 0;
        return;
    }
    RXGraphics* g = RXGraphics::Instance();
    const OffLineInfo& info = offLinePlayer()->offLineInfo;
    const float s = g->scale;
    const bool input = enabled != 0;
    platform::Vec2 centre(g->centerX, g->centerY);
    applyPopupMotion();

    std::string title = RXStringTable::text(kOffLineTitleText);
    if (const int bonus = offLineBonusPercent(); bonus > 0) title += " <cff0000>(+" + std::to_string(bonus) + "%)</c>";
    g->setObjStr(menu1Ani, kOffLineRow, kOffLineFrameBody, kOffLineObjTitle, title);
    g->drawAniOneFrame(menu1Ani, centre, kOffLineRow, kOffLineFrameBody, nullptr);

    // The away bar, full at the cap.
    const unsigned int cap = offLineCapSeconds();
    // A cap of 0 gives an empty bar instead of a division by zero. With a cap of 10800, 5400
    // seconds away give 0.5, and longer absences than the cap stay at 1.
    const float fill =
        cap > 0 ? std::min(1.0f, static_cast<float>(offLinePlayer()->offlineSeconds) / static_cast<float>(cap)) : 0.0f;
    if (fill > 0.0f) {
        const float left = centre.x + g->getAreaX(menu1Ani, kOffLineRow, kOffLineFrameBar, 0);
        const float top = centre.y + g->getAreaY(menu1Ani, kOffLineRow, kOffLineFrameBar, 0);
        // The bar picture is drawn whole and the clip cuts it from the right: an area 400 wide at
        // a fill of 0.25 shows its left 100.
        g->setClip2(left, top, g->getAreaW(menu1Ani, kOffLineRow, kOffLineFrameBar, 0) * fill,
                    g->getAreaH(menu1Ani, kOffLineRow, kOffLineFrameBar, 0));
        g->drawAniOneFrame(menu1Ani, centre, kOffLineRow, kOffLineFrameBar, nullptr);
        g->recoverClip();
    }
    g->setObjStr(menu1Ani, kOffLineRow, kFrameTime, 1, RXUtil::TimeToString2(offLinePlayer()->offlineSeconds));
    g->drawAniOneFrame(menu1Ani, centre, kOffLineRow, kFrameTime, nullptr);

    // Entries 0 and 1 of both lists are read below, so both need two before the frame is filled
    // and drawn.
    if (info.defaultResults.size() >= 2 && info.defaultTemplates.size() >= 2) {
        g->setObjStr(menu1Ani, kOffLineRow, kFrameRates, 1, "x" + display(info.defaultResults[0].amount));
        g->setObjStr(menu1Ani, kOffLineRow, kFrameRates, 2, display(info.defaultTemplates[0].amount) + "/m");
        g->setObjStr(menu1Ani, kOffLineRow, kFrameRates, 4, "x" + display(info.defaultResults[1].amount));
        char rate[32];
        // The second rate is stored in tenths, so 25 reads "2.5/m".
        std::snprintf(rate, sizeof rate, "%.1f/m",
                      static_cast<double>(info.defaultTemplates[1].amount.getInt()) / 10.0);
        g->setObjStr(menu1Ani, kOffLineRow, kFrameRates, 5, rate);
        g->drawAniOneFrame(menu1Ani, centre, kOffLineRow, kFrameRates, nullptr);
    }

    g->drawButton(menu1Ani, kOffLineRow, kFrameAd, centre, [this](int) { doButtonShowAdOffLineReward(); }, {.active = input});
    LobbyManager::Instance()->drawADLoading(g->getObjPos(menu1Ani, kOffLineRow, kFrameAd, 0, &centre));
    g->drawButton(menu1Ani, kOffLineRow, kOffLineFrameClaim, centre, [this](int) { doButtonGetOffLineReward(0); }, {.active = input});

    // The extra rewards, five a row, clipped to the list window.
    g->setScrollRect(rewardScroll.windowX, rewardScroll.windowY, rewardScroll.windowW, rewardScroll.windowH);
    const int offset = g->getScrollPos(&rewardScroll, input ? 1 : 0, 0);
    g->setClip(rewardScroll.windowX, rewardScroll.windowY, rewardScroll.windowW, rewardScroll.windowH, 0);
    LobbyManager* lobby = LobbyManager::Instance();
    const float bottom = rewardScroll.windowY + rewardScroll.windowH;
    for (int row = 0; row < rewardScroll.count; ++row) {
        // The offset already contains the window's top, since doShowOffLine passed it to
        // setScroll. The result is the row's centre: offset 300, height 100 and row 2 give 300 +
        // 200 + 50 = 550.
        const float y =
            static_cast<float>(offset + row * rewardScroll.itemSize) + static_cast<float>(rewardScroll.itemSize) / 2.0f;
        if (y < rewardScroll.windowY - kRowSkip * s) continue;
        if (y > bottom + static_cast<float>(rewardScroll.itemSize)) break;
        // A row shorter than five stands centred, on a band as wide as its icons.
        const int inRow = std::min(kPerRow, static_cast<int>(offLineRewardList.size()) - row * kPerRow);
        for (int k = 0; k < inRow; ++k) {
            const std::size_t i = static_cast<std::size_t>(row * kPerRow + k);
            const REWARD_INFO* r = offLineRewardList[i];
            // Starts half a row left of the centre and moves in by half a pitch. At scale 1, two
            // icons stand at -60 and +60 and five run from -240 to +240.
            const platform::Vec2 at(g->centerX - 0.5f * static_cast<float>(inRow) * kIconPitch * s +
                                        0.5f * kIconPitch * s + static_cast<float>(k) * kIconPitch * s,
                                    y);
            g->drawAniOneFrame(menu1Ani, at, kOffLineRow, kFrameExtraCell, nullptr);
            lobby->drawItemIcon(at, r->itemId, popupScale, 1, 0, nullptr);
            g->setObjStr(menu1Ani, kOffLineRow, kFrameExtra, 1, "x" + display(r->amount));
            g->drawAniOneObj(menu1Ani, at, kOffLineRow, kFrameExtra, 1, nullptr);
        }
    }
    g->reSetClip();
}

// Pays nothing itself: the reward is left to the callback handed to showAD.
void LobbyMain::doButtonShowAdOffLineReward() {
    LobbyManager::Instance()->showAD([this] { doADGetOffLineReward(); }, "OFF_LINE");
}

void LobbyMain::doButtonGetOffLineReward(unsigned char withAd) {
    // Once per opening: a tap during the close motion or an ad that completes after the
    // plain claim finds the popup closing or gone and pays nothing.
    if (drawState != kPopupOffLine || !popupOpening) return;
    claimOfflineReward(withAd == 1, RXStringTable::text(kClaimTitleText));
    // Drops the pointers after the claim. The popup is still drawn while it closes and
    // rewardScroll.count is unchanged, but with an empty list inRow is 0 or less in each row, so
    // the inner loop reads nothing.
    offLineRewardList.clear();
    hidePopup(-1, 1, 0);
}
