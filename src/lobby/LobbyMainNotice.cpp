// LobbyMain: the start notice (popup 40) with its do-not-show-today box and shop jump, and the case-help entry.
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "platform/UserDefault.h"
#include "player/UserDataManager.h"
#include "store/LobbyStore.h"

namespace {

// "velmarch_menu2" row 25: frame 0 the panel (object 4 the box's place), 1 close, 2 shop.
// "popup" row 13: frame 5 the box, 6 its check mark.
constexpr int kNoticeRow = 25;
constexpr int kNoticeCloseFrame = 1;
constexpr int kNoticeShopFrame = 2;
constexpr int kObjBoxPlace = 4;
constexpr int kBoxRow = 13;
constexpr int kBoxFrame = 5;
constexpr int kNoticeCheckFrame = 6;
constexpr float kBoxRise = 110.0f;
// The store's own tabs the notice may lead to: summon, charge, package, costume.
constexpr int kStoreTabs = 4;

// The weekday the player state compares the setting with at start-up.
int weekdayToday() { return app::GetDayOfWeek(); }

}  // namespace

int LobbyMain::noticePicturePart() const {
    // From the remote configuration: only a row the sheet has, and never the panel itself.
    const int part = UserDataManager::Instance()->noticeAniIdx;
    if (!menu2Ani || part < 0 || part == kNoticeRow || part >= static_cast<int>(menu2Ani->rows.size())) return -1;
    return part;
}

int LobbyMain::noticeShopTab() const {
    const int tab = UserDataManager::Instance()->noticeGoShopState;
    return tab >= 0 && tab < kStoreTabs ? tab : -1;
}

void LobbyMain::doShowNoticePopup() {
    showPopup(0, 0);
    drawState = kPopupNotice;
}

void LobbyMain::drawNoticePopup(unsigned char) {
    RXGraphics* g = RXGraphics::Instance();
    UserDataManager* user = UserDataManager::Instance();
    const bool closed = getPopupScale();
    g->resetButton();
    g->setAniSize(popupScale);
    g->setAlphaF(popupScale);
    const platform::Vec2 centre(g->centerX, g->centerY);
    // The notice takes its input even while a request runs: it only closes or leads away.
    const bool input = !closed;
    g->drawAniOneFrame(menu2Ani, centre, kNoticeRow, 0, nullptr);
    g->drawButton(menu2Ani, kNoticeRow, kNoticeCloseFrame, centre, [this](int) { hideNoticePopup(); }, {.active = input});
    g->setBackButtonAction([this](int) { hideNoticePopup(); }, 1);

    const int part = noticePicturePart();
    if (part >= 0) {
        const int frames = static_cast<int>(menu2Ani->rows[static_cast<std::size_t>(part)].frames.size());
        for (int f = 0; f < frames; ++f) g->drawAniOneFrame(menu2Ani, centre, part, f, nullptr);
    }

    RXAnimationInfo* popupAni = PopupManager::Instance()->popupAni;
    platform::Vec2 box = g->getObjPos(menu2Ani, kNoticeRow, 0, kObjBoxPlace, nullptr);
    box.y -= kBoxRise * g->scale;
    g->drawButton(popupAni, kBoxRow, kBoxFrame, box, [this](int) { doButtonOnOffNotice(); }, {.active = input});
    if (!user->noticeFlag) g->drawAniOneFrame(popupAni, box, kBoxRow, kNoticeCheckFrame, nullptr);

    g->drawButton(menu2Ani, kNoticeRow, kNoticeShopFrame, centre, [this](int) { doButtonNoticeGoToShop(); },
                  {.active = input});
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);

    if (!closed) return;
    drawState = 0;
    if (popupResult != -1) {
        if (state != kTabStore) doButtonMainMenu(kBarStore);
        LobbyStore* store = LobbyManager::Instance()->lobbyStore;
        if (state == kTabStore && store) store->doButtonTap(popupResult);
    }
    user->noticeFlag = false;
}

void LobbyMain::hideNoticePopup() { hidePopup(-1, 1, 0); }

void LobbyMain::doButtonOnOffNotice() {
    UserDataManager* user = UserDataManager::Instance();
    user->noticeFlag = !user->noticeFlag;
    // Today's weekday hides the notice until the same weekday comes again; the day before
    // lets it show at the next start.
    platform::UserDefault::getInstance()->setIntegerForKey("NOTICE_POPUP", weekdayToday() - (user->noticeFlag ? 1 : 0));
}

// A store tab the configuration names that the store has not leads nowhere: the button closes.
void LobbyMain::doButtonNoticeGoToShop() { hidePopup(noticeShopTab(), 1, 0); }

void LobbyMain::doButtonShowCaseHelpPopup(int, int) { LobbyManager::Instance()->doShowUnderConstructionPopup(); }
