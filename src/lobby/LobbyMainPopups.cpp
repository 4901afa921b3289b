// LobbyMain: the popup table, and the draw operations of the popups whose own drawing is not built yet.
//
// Each popup's draw operation moves to its own share file when its popup is built; until
// then it closes on a tap or the back key (drawPendingPopup), so an open popup never leaves
// the lobby without input.
#include "events/LobbyPopupChallenge.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "player/UserDataManager.h"

void LobbyMain::bindPopupDraws() {
    popupDraws.clear();
    auto bind = [this](int id, void (LobbyMain::*draw)(unsigned char)) {
        popupDraws[id] = [this, draw](unsigned char enabled) { (this->*draw)(enabled); };
    };
    bind(1, &LobbyMain::drawUnitInfoPopup);
    bind(2, &LobbyMain::drawRanking);
    bind(3, &LobbyMain::drawSkillInfoPopup);
    bind(4, &LobbyMain::drawMagicBoxAutoSettingPopup);
    bind(5, &LobbyMain::drawReward7Days);
    bind(6, &LobbyMain::drawDailyQuest);
    bind(7, &LobbyMain::drawHelp);
    bind(8, &LobbyMain::drawCaseHelpPopup);
    bind(9, &LobbyMain::drawOption);
    bind(10, &LobbyMain::drawOffLine);
    bind(12, &LobbyMain::drawBattleSpeedPopup);
    bind(14, &LobbyMain::drawMailPopup);
    bind(15, &LobbyMain::drawPopupTutorial);
    bind(17, &LobbyMain::drawTimeLimitSupply);
    bind(18, &LobbyMain::drawLinkAccountSelect);
    bind(19, &LobbyMain::drawLinkAccountConflict);
    bind(20, &LobbyMain::drawGearInfoPopup);
    bind(21, &LobbyMain::drawHeroStatInfoPopup);
    bind(22, &LobbyMain::drawUseReduceTimeTicketPopup);
    bind(23, &LobbyMain::drawHeroPromotionPopup);
    bind(24, &LobbyMain::drawContentsOpenRewardPopup);
    bind(26, &LobbyMain::drawHuntingEventPopup);
    bind(27, &LobbyMain::drawNicknameSetting);
    bind(28, &LobbyMain::drawCoupon);
    bind(29, &LobbyMain::drawChallenge);
    bind(30, &LobbyMain::drawVehicleInfoPopup);
    bind(31, &LobbyMain::drawGodWeaponInfoPopup);
    bind(32, &LobbyMain::drawWingInfoPopup);
    bind(33, &LobbyMain::drawFirstPurchaseRewardPopup);
    bind(34, &LobbyMain::drawChattingPopup);
    bind(35, &LobbyMain::drawTop3Ranking);
    bind(36, &LobbyMain::drawGearInfoEnchantPopup);
    bind(37, &LobbyMain::drawGearSlotEnchantPopup);
    bind(38, &LobbyMain::drawNew7DayPopup);
    bind(39, &LobbyMain::drawTotalCostumeBuff);
    bind(40, &LobbyMain::drawNoticePopup);
    bind(41, &LobbyMain::drawConsumeEventListPopup);
}

void LobbyMain::drawPendingPopup(unsigned char enabled) {
    if (getPopupScale()) {
        drawState = 0;
        return;
    }
    RXGraphics* g = RXGraphics::Instance();
    auto close = [this](int) { doButtonHidePopup(); };
    g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, close, enabled != 0, nullptr, 0, 0);
    g->setBackButtonAction(close, enabled);
}

// --- built here

void LobbyMain::drawDailyQuest(unsigned char) { dailyQuestPopup.paint(this); }

// The challenges (popup 29).
void LobbyMain::drawChallenge(unsigned char enabled) {
    if (LobbyPopupChallenge* challenge = LobbyManager::Instance()->lobbyPopupChallenge) challenge->drawMain(enabled);
}

// --- not built yet: each closes on a tap or the back key

void LobbyMain::drawHelp(unsigned char enabled) { drawPendingPopup(enabled); }
void LobbyMain::drawCaseHelpPopup(unsigned char enabled) { drawPendingPopup(enabled); }
void LobbyMain::drawContentsOpenRewardPopup(unsigned char enabled) { drawPendingPopup(enabled); }
void LobbyMain::drawChattingPopup(unsigned char enabled) { drawPendingPopup(enabled); }
void LobbyMain::drawTotalCostumeBuff(unsigned char enabled) { drawPendingPopup(enabled); }
