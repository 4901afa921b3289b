// LobbyManager: the power snapshot around a change, the power-change toast and the account
// level-up popup.
#include <algorithm>
#include <cmath>

#include "battle/GameManager.h"
#include "battle/PlayerManager.h"
#include "engine/RXSound.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "graphics/RXLayoutException.h"
#include "player/ActionResult.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

constexpr float kLevelupShowSeconds = 2.0f;
constexpr float kLevelupCloseSeconds = 0.5f;
constexpr float kLevelupFade = 0.8f;
constexpr float kLevelupFadeSpeed = 5.0f;
constexpr float kLevelupSlide = 5.0f;  // share of the way per second
constexpr float kLevelupSize = 1.1f;
constexpr int kRowLevelupPanel = 154;
constexpr int kRowLevelupFrame = 155;
constexpr int kObjLevel = 1;
constexpr int kObjRewardButton = 2;
constexpr int kObjRewardIcon = 3;
constexpr float kLevelupRewardIconSize = 0.8f;
// The toast rises 110 design pixels from a third of the screen, a twentieth of the way a frame.
constexpr float kToastRise = 110.0f;
// Taken per drawn frame, not per second, so the toast's duration follows the frame rate. At scale
// 1 the 110 pixels shrink below kToastEnd after about 150 frames.
constexpr float kToastEase = 0.05f;
constexpr float kToastFadeFrom = 0.2f;
constexpr float kToastEnd = 0.05f;
constexpr int kRowPowerUp = 27;
constexpr int kRowPowerDown = 28;
constexpr int kObjPowerText = 7;

RXAnimationInfo* findAni(const char* name) { return RXGraphics::Instance()->findAnimation(name); }

// Stats are recomputed before a total is read, so both sides of a power comparison come from fresh
// numbers. Without a profile or a hero it does nothing.
void rebuildHero() {
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    if (profile && profile->getHero()) profile->recomputeHero();
}

}  // namespace

// --- Power

void LobbyManager::setBeforePower() {
    // Has to run before the change it measures. doShowPowerChanged later subtracts this total from
    // the new one, so a total of 1,200 here and 1,350 afterwards shows as +150.
    rebuildHero();
    UserDataManager::Instance()->beforePower = UserDataManager::Instance()->getTotalPower();
    beforePowerTaken = true;
}

void LobbyManager::doShowPowerChanged() {
    UserDataManager* user = UserDataManager::Instance();
    rebuildHero();
    // beforePower is not cleared by this, so a second call without a new setBeforePower measures
    // from the same starting point.
    showPowerDifference(user->getTotalPower() - user->beforePower);
}

// The two parts are independent: a refusal opens a popup only if it has a text (0 means none), and
// a measured change is shown from the result's own figures rather than from beforePower.
void LobbyManager::showResult(const ActionResult& result) {
    if (!result.applied && result.refusalText != 0)
        PopupManager::Instance()->setPopup(0, 0, RXStringTable::text(result.refusalText), 0.0f);
    if (result.powerMeasured) showPowerDifference(result.powerChange());
}

void LobbyManager::showPowerDifference(const RXInteger& difference) {
    RXGraphics* g = RXGraphics::Instance();
    powerDifference = difference;
    if (powerDifference != 0) {
        // A new change restarts the rise from the bottom even if an earlier toast is still up.
        // With a height of 1200 and scale 1 it goes from y 400 to y 290.
        powerChangedY = g->height / 3.0f;
        powerChangedTargetY = powerChangedY - kToastRise * g->scale;
        powerChangedVisible = true;
        powerChangedTicker.reset(-1);
    }
    // The fighting actors take the new stats, changed or not.
    if (PlayerManager* actors = GameManager::Instance()->playerManager.get()) actors->updatePlayers();
}

// The toast rises over whatever screen is up for about a second, above a centred popup's box
// (its sheet stands it there), over the dimmed screen or the screen's upper band.
constexpr const char* kPowerToastTag = "power toast";
RX_LAYOUT_EXCEPTION("the power-change toast", "", "(power toast)",
                    "a short notice over the screen's upper band on purpose, clear of a popup's box, gone within a second");

void LobbyManager::drawPowerChanged() {
    if (!powerChangedVisible) return;
    RXGraphics* g = RXGraphics::Instance();
    // Each frame covers a share of what is left, so the target is approached but not reached. The
    // kToastEnd test below is what ends the toast.
    powerChangedY += (powerChangedTargetY - powerChangedY) * kToastEase;
    const float d = std::fabs(powerChangedY - powerChangedTargetY);
    // This exit comes before any alpha is set, so nothing has to be restored on it.
    if (d < kToastEnd) {
        powerChangedVisible = false;
        powerChangedY = powerChangedTargetY;
        return;
    }
    // Continuous with full opacity: a distance of 0.2 gives alpha 1.0, and the last frames near
    // 0.05 give about 0.25 before the toast disappears.
    if (d < kToastFadeFrom) g->setAlphaF(5.0f * d);
    const bool up = powerDifference > 0;
    // The sign goes into the label by hand, so the number is made positive first: -1500 becomes
    // "-" followed by 1,500.
    RXInteger magnitude = up ? powerDifference : RXInteger(0) - powerDifference;
    const std::string label = std::string(up ? "+" : "-") + RXUtil::addComma(magnitude);
    RXAnimationInfo* box = findAni("treasurebox");
    const int row = up ? kRowPowerUp : kRowPowerDown;
    g->setObjStrAllFrame(box, row, kObjPowerText, label);
    {
        RXGraphics::DrawTag tag(g, kPowerToastTag);
        g->drawAni(box, g->centerX, powerChangedY, row, &powerChangedTicker);
    }
    // Alpha is shared drawing state; left lowered, it would fade whatever is drawn next.
    g->setAlphaF(1.0f);
}

// --- Level-up popup

void LobbyManager::doShowLevelup() {
    RXGraphics* g = RXGraphics::Instance();
    levelupVisible = true;
    levelupDrawState = kLevelupShown;
    levelupTimer = kLevelupShowSeconds;
    setFade(0, kLevelupFade, kLevelupFadeSpeed);
    // Starts half a screen above the top edge and slides down to the centre. doHideLevelup sends
    // it back to the same place.
    levelupPos = platform::Vec2(g->centerX, -g->height / 2.0f);
    levelupTarget = platform::Vec2(g->centerX, g->centerY);
    levelupPanelTicker.reset(-1);
    levelupFrameTicker.reset(-1);
    RXSound::Instance()->playEffect("9012.mp3");
    // Both flags are cleared here, so a caller that wants the reward row must set levelupReward
    // after this call, not before it.
    levelupReward = false;
    levelupGotoPass = false;
}

void LobbyManager::doHideLevelup() {
    // A tap and the timer can both ask for closing. Without this guard a second request would
    // restart the close timer and the power toast.
    if (!levelupVisible || levelupDrawState == kLevelupClosing) return;
    RXGraphics* g = RXGraphics::Instance();
    levelupDrawState = kLevelupClosing;
    setFade(1, 0.0f, kLevelupFadeSpeed);
    levelupTarget = platform::Vec2(g->centerX, -g->height / 2.0f);
    levelupCloseTimer = kLevelupCloseSeconds;
    // The power toast is held back until the popup starts to leave. It compares with beforePower,
    // so the snapshot must date from before the level-up.
    doShowPowerChanged();
}

void LobbyManager::doLevelRewardGotoPass() {
    // doHideLevelup leaves this flag alone, so it survives the closing; the next doShowLevelup
    // clears it.
    levelupGotoPass = true;
    doHideLevelup();
}

void LobbyManager::drawLevelup() {
    // A special reward goes first; the level-up waits behind it.
    if (specialRewards.pending || !levelupVisible) return;
    RXGraphics* g = RXGraphics::Instance();
    g->resetButton();
    drawFade();
    const float dt = g->frameTime * g->screenTimeScale;
    // At 60 frames a second the share is about 0.083. A long frame of 0.3 s would give 1.5 and
    // overshoot the target, so it is capped at 1, which lands exactly on it.
    const float k = std::clamp(dt * kLevelupSlide, 0.0f, 1.0f);
    levelupPos.x += (levelupTarget.x - levelupPos.x) * k;
    levelupPos.y += (levelupTarget.y - levelupPos.y) * k;

    RXAnimationInfo* menu = findAni("menu_unit");
    g->setAniSize(kLevelupSize);
    g->drawAni(menu, levelupPos, kRowLevelupPanel, &levelupPanelTicker);
    const long long level = UserDataManager::Instance()->getPlayerBattleInfo()->getAccountLevel().get();
    g->setObjStr(menu, kRowLevelupFrame, 0, kObjLevel, RXGraphics::formatAniText("%d", level));
    g->drawAniOneFrame(menu, levelupPos, kRowLevelupFrame, 0, &levelupFrameTicker);
    g->setAniSize(1.0f);

    if (levelupReward) {
        g->drawAniOneFrame(menu, levelupPos, kRowLevelupFrame, 1, nullptr);
        // Icon and button positions are worked out from the sliding position each frame, so they
        // travel with the panel.
        platform::Vec2 origin = levelupPos;
        const platform::Vec2 iconAt = g->getObjPos(menu, kRowLevelupFrame, 1, kObjRewardIcon, &origin);
        drawItemIcon(iconAt, levelupRewardItem, kLevelupRewardIconSize, 1, 0, nullptr);
        const platform::Vec2 buttonAt = g->getObjPos(menu, kRowLevelupFrame, 2, kObjRewardButton, &origin);
        g->drawButton(menu, kRowLevelupFrame, 2, buttonAt, [this](int) { doLevelRewardGotoPass(); }, {});
    }

    if (levelupDrawState == kLevelupShown) {
        levelupTimer -= dt;
        if (levelupTimer < 0.0f) {
            doHideLevelup();
        } else {
            // Registered after the reward button, so that button gets its touch first and a tap
            // elsewhere closes the popup.
            g->drawEmptyButton(
                0.0f, 0.0f, g->width, g->height, [this](int) { doHideLevelup(); }, true, nullptr, 0, 0);
        }
    } else if (levelupDrawState == kLevelupClosing) {
        // After half a second at 60 frames a second about 7% of the way is left, which puts the
        // popup's centre some 0.43 screen heights above the top edge when it is dropped.
        levelupCloseTimer -= dt;
        if (levelupCloseTimer < 0.0f) levelupVisible = false;
    }
}
