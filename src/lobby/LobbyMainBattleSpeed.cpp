// LobbyMain: the battle speed popup (popup 12): the double speed's charges and refill, its gauge, start after an ad and stop.
#include <algorithm>

#include "engine/RXTime.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

// "velmarch_menu2" row 36: 0 the panel, 1 the idle view, 2 the refill time (object 1), 3 the
// start button (object 2 the charges), 4 the running view (object 2 the time left), 5 and 7
// around the gauge, 6 the gauge with its area, 8 the stop button, 9 the close button.
constexpr int kSpeedRow = 36;
// "velmarch_menu1" row 48 frame 5: the lobby popups' touch area.
constexpr int kOutsideRow = 48;
constexpr int kOutsideFrame = 5;
// "velmarch_menu" row 0 frame 20 the badge's place; "velmarch_menu2" rows 34 and 35 its gauge.
constexpr int kBattleSpeedBadgeRow = 34;
constexpr int kBadgeRunningRow = 35;
constexpr int kPopupBattleSpeed = 12;
constexpr int kResultStart = 1;
constexpr int kResultStop = 2;

UserDataManager* battleSpeedPlayer() { return UserDataManager::Instance(); }

bool doubleSpeedRuns() {
    UserDataManager* user = battleSpeedPlayer();
    return user->doubleSpeedActive && user->doubleSpeedOn > 0;
}

// A frame clipped to its area's width times the time left over the duration; no duration,
// no gauge.
void drawGauge(RXAnimationInfo* ani, int row, int frame, platform::Vec2 at, long long left, int duration) {
    RXGraphics* g = RXGraphics::Instance();
    AREARECT* gauge = g->getHitRectByIdx(ani, row, frame, 0, 0);
    if (!gauge) return;
    const float part =
        duration > 0 ? std::clamp(static_cast<float>(left) / static_cast<float>(duration), 0.0f, 1.0f) : 0.0f;
    g->setClip(at.x + gauge->x, at.y + gauge->y, gauge->width * part, gauge->height, 0);
    g->drawAniOneFrame(ani, at, row, frame, nullptr);
    g->reSetClip();
}

}  // namespace

void LobbyMain::doShowBattleSpeedPopup() {
    drawState = kPopupBattleSpeed;
    showPopup(0, 0);
}

void LobbyMain::doButtonADBattleSpeedUp() {
    if (!accountProfile || accountProfile->get(PlayerBattleInfo::SPEED_CHARGES) < 1) return;
    LobbyManager::Instance()->showAD([this] { doBattleSpeedActive(); }, "Battle Speed x2 AD");
}

void LobbyMain::drawBattleSpeedPopup(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    const platform::Vec2 c(g->centerX, g->centerY);
    const bool on = enabled != 0;
    auto close = [this](int) { hidePopup(-1, 1, 0); };
    g->resetButton();
    if (menu2Ani && menu1Ani && accountProfile) {
        g->setAniSize(popupScale);
        g->setAlphaF(popupScale);
        g->drawEmptyButton(menu1Ani, kOutsideRow, kOutsideFrame, 0, c, close, on, nullptr, false, 0, 1);
        g->drawAniOneFrame(menu2Ani, c, kSpeedRow, 0, nullptr);
        if (doubleSpeedRuns()) {
            g->drawAniOneObj(menu2Ani, c, kSpeedRow, 4, 0, nullptr);
            g->drawAniOneObj(menu2Ani, c, kSpeedRow, 4, 1, nullptr);
            const long long left = accountProfile->getBattleSpeedRemainTime();
            g->drawAniOneObjStr(menu2Ani, c, kSpeedRow, 4, 2, RXUtil::TimeToString2(left), nullptr);
            g->drawAniOneObj(menu2Ani, c, kSpeedRow, 4, 3, nullptr);
            g->drawAniOneFrame(menu2Ani, c, kSpeedRow, 5, nullptr);
            drawGauge(menu2Ani, kSpeedRow, 6, c, left, accountProfile->speedDurationSeconds);
            g->drawAniOneFrame(menu2Ani, c, kSpeedRow, 7, nullptr);
            g->drawButton(menu2Ani, kSpeedRow, 8, c, [this](int) { hidePopup(kResultStop, 1, 0); },
                          {.active = on, .pressOffset = false});
        } else {
            g->drawAniOneFrame(menu2Ani, c, kSpeedRow, 1, nullptr);
            g->drawAniOneObj(menu2Ani, c, kSpeedRow, 2, 0, nullptr);
            g->drawAniOneObjStr(menu2Ani, c, kSpeedRow, 2, 1,
                                RXUtil::TimeToString2(accountProfile->getBattleSpeedResetRemainTime()), nullptr);
            g->setObjStr(menu2Ani, kSpeedRow, 3, 2,
                         accountProfile->get(PlayerBattleInfo::SPEED_CHARGES).str() + "/" +
                             std::to_string(accountProfile->speedChargesPerRefill));
            g->drawButton(menu2Ani, kSpeedRow, 3, c, [this](int) { doButtonADBattleSpeedUp(); },
                          {.active = on, .pressOffset = false});
        }
        g->drawButton(menu2Ani, kSpeedRow, 9, c, close, {.active = on, .pressOffset = false});
        g->setAniSize(1.0f);
        g->setAlphaF(1.0f);
    }
    g->setBackButtonAction(close, enabled);
    if (!getPopupScale()) return;
    if (accountProfile && popupResult == kResultStop) {
        // Stopped early: the charge spent stays spent.
        UserDataManager* user = battleSpeedPlayer();
        user->doSetNormalBatttleSpeed(false);
        user->doRestoreNormalBattleSpeed();
        accountProfile->battleSpeedEnd = app::FT2ULL(app::FTGetNow());
    } else if (accountProfile && popupResult == kResultStart) {
        // Spends a charge only when one is still there.
        accountProfile->doBattleSpeed2xActivation();
    }
    drawState = 0;
}

// --- Entries no screen reaches

void LobbyMain::drawBattleSpeedInfo(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    if (!menuAni || !menu2Ani || !accountProfile) return;
    platform::Vec2 bottom(g->centerX, g->height);
    const platform::Vec2 p = g->getObjPos(menuAni, 0, 20, 0, &bottom);
    if (doubleSpeedRuns()) {
        const long long left = accountProfile->getBattleSpeedRemainTime();
        g->drawAniOneFrame(menu2Ani, p, kBattleSpeedBadgeRow, 0, nullptr);
        drawGauge(menu2Ani, kBattleSpeedBadgeRow, 1, p, left, accountProfile->speedDurationSeconds);
        g->drawAni(menu2Ani, p, kBadgeRunningRow, &battleSpeedTicker);
    } else {
        g->drawAniOneFrame(menu2Ani, p, kBattleSpeedBadgeRow, 2, nullptr);
    }
    g->drawEmptyButton(
        menu2Ani, kBattleSpeedBadgeRow, 0, 0, p, [this](int) { doShowBattleSpeedPopup(); }, enabled != 0, nullptr, false, 0, 0);
}

void LobbyMain::doShowAdMBattleSpeed() { doShowBattleSpeedPopup(); }

void LobbyMain::doButtonEtcGameSpeed() {
    UserDataManager* user = battleSpeedPlayer();
    user->etcBattleSpeed = (user->etcBattleSpeed + 1) % 3;
    user->setIntegerForKey("ETC_BATTLE_SPEED", user->etcBattleSpeed);
    user->doApplyEtcBattleSpeed();
}
