// LobbyLimitTimeEvent: the limited-time offer on the main lobby's tab 17.
#include "events/LobbyLimitTimeEvent.h"

#include <string>

#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "player/PackageInfo.h"
#include "player/UserDataManager.h"
#include "store/LimitTimeEventManager.h"
#include "store/StoreManager.h"

namespace {

// "Package1": row 0 the offers' pictures (text 13 the first reward's amount, objects 8 on the
// further rewards' places) and frame 6 the backdrop (its area the popup); row 2 frame 0 the
// time left (text 2), 1 a further reward's amount (text 1), 2 the buy button (text 1 the
// package name), 3 the close button, 4 the discount badge (text 1).
constexpr int kPictureRow = 0, kBackdropFrame = 6;
// Object 7 itself gets no icon: the loop adds the reward's index, which starts at 1, so the second
// reward lands on object 8 and the third on object 9.
constexpr int kPictureAmountText = 13, kFirstPlaceObject = 7;
constexpr int kPartsRow = 2;
constexpr int kTimeFrame = 0, kTimeText = 2;
constexpr int kAmountFrame = 1, kAmountText = 1;
constexpr int kBuyFrame = 2, kNameText = 1;
constexpr int kCloseFrame = 3;
constexpr int kSaleFrame = 4, kSaleText = 1;

RXAnimationInfo* limitTimeEventTakeAni(const char* name) {
    return RXGraphics::Instance()->takeAnimation(name);
}

LobbyMain* lobbyMain() { return LobbyManager::Instance()->lobbyMain; }

}  // namespace

void LobbyLimitTimeEvent::init() {
    RXGraphics* g = RXGraphics::Instance();
    menuUnitAni = g->findAnimation("menu_unit");
    menuAni = limitTimeEventTakeAni("velmarch_menu");
    menu1Ani = limitTimeEventTakeAni("velmarch_menu1");
    boxAni = limitTimeEventTakeAni("treasurebox");
    packageAni = limitTimeEventTakeAni("Package1");
    // drawMain reads the manager's current offer anew on every frame, so an offer that changes
    // while the popup is open shows at once.
    m_offers = UserDataManager::Instance()->getLimitTimeEventManager();
    showPopup(0, 0);
}

void LobbyLimitTimeEvent::paint() {
    RXGraphics* g = RXGraphics::Instance();
    g->lobbyX = g->centerX;
    g->lobbyY = 0.0f;
}

void LobbyLimitTimeEvent::drawMain(unsigned char inputEnabled) {
    RXGraphics* g = RXGraphics::Instance();
    // The lobby's own view goes first and with input 0, so the fade and the popup lie over it.
    if (LobbyMain* main = lobbyMain()) main->drawMain(0);
    drawFade();
    g->resetButton();
    const bool input = inputEnabled != 0;
    // The result is kept until the frame is finished: the popup is drawn in full, and the tab
    // switch at the end runs after the last draw.
    const bool closed = getPopupScale();
    g->setAniSize(popupScale);
    g->setAlphaF(popupScale);
    platform::Vec2 centre(g->centerX, g->centerY);
    // Shared by the backdrop, the close button and the back button. It starts the hiding; the tab
    // changes later, once getPopupScale reports the end.
    const auto close = [this](int) { hidePopup(-1, 1, 0); };
    g->drawEmptyButton(packageAni, kPictureRow, kBackdropFrame, 0, centre, close, input, nullptr, false, 0, 0);

    // A missing manager, a missing offer and an offer without a package all end as a null package,
    // which skips the whole offer block below.
    LimitTimeEventInfo* offer = m_offers ? m_offers->current : nullptr;
    PackageInfo* package = offer ? offer->package : nullptr;
    if (package && packageAni) {
        const int picture = offer->pictureFrame;
        // With no first reward the string stays empty and the label reads just "x".
        const std::string first = package->rewards.empty() || !package->rewards[0]
                                      ? std::string()
                                      : RXUtil::addComma(package->rewards[0]->amount);
        g->setObjStr(packageAni, kPictureRow, picture, kPictureAmountText, "x" + first);
        g->drawAniOneFrame(packageAni, centre, kPictureRow, picture, nullptr);

        g->setObjStr(packageAni, kPartsRow, kTimeFrame, kTimeText, m_offers->getRemainTimeDisplayString(offer));
        g->drawAniOneFrame(packageAni, centre, kPartsRow, kTimeFrame, nullptr);

        // The first reward is the picture's own; the icons start with the second.
        for (std::size_t i = 1; i < package->rewards.size(); ++i) {
            const REWARD_INFO* r = package->rewards[i].get();
            // A null reward is skipped but keeps its place, because the place follows the index
            // and not the number of icons drawn.
            if (!r) continue;
            const platform::Vec2 at =
                g->getObjPos(packageAni, kPictureRow, picture, kFirstPlaceObject + static_cast<int>(i), &centre);
            LobbyManager::Instance()->drawItemIcon(at, r->itemId, 1.0f, 0, 1, nullptr);
            // One amount frame serves all further rewards, so its text must be set right before
            // each draw.
            g->setObjStr(packageAni, kPartsRow, kAmountFrame, kAmountText, "x" + RXUtil::addComma(r->amount));
            g->drawAniOneFrame(packageAni, at, kPartsRow, kAmountFrame, nullptr);
        }

        g->setObjStr(packageAni, kPartsRow, kBuyFrame, kNameText, package->name);
        // The action holds the plain package pointer, so the package must outlive the button.
        g->drawButton(packageAni, kPartsRow, kBuyFrame, centre, [this, package](int) { doBuyPurchasePackage(package); },
                      {.active = input});
        // A value of 30 gives "30%"; zero or less draws no badge.
        if (package->bonusPercent > 0) {
            g->setObjStr(packageAni, kPartsRow, kSaleFrame, kSaleText, std::to_string(package->bonusPercent) + "%");
            g->drawAniOneFrame(packageAni, centre, kPartsRow, kSaleFrame, nullptr);
        }
    }
    // Stands outside the package block so that the popup can be closed even when there is no offer
    // to show.
    g->drawButton(packageAni, kPartsRow, kCloseFrame, centre, close, {.active = input});
    if (input) g->setBackButtonAction(close, 1);
    // Size and alpha are set on the shared graphics object; without this, whatever is drawn next
    // would inherit the popup's scale.
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
    if (closed) doExitEvent();
}

// The popup starts to hide before the store is asked, whatever the store's check then decides.
void LobbyLimitTimeEvent::doBuyPurchasePackage(PackageInfo* package) {
    hidePopup(-1, 1, 0);
    UserDataManager::Instance()->getStoreManager()->doCheckBeforePurchasePackage(package);
}

void LobbyLimitTimeEvent::doExitEvent() {
    if (LobbyMain* main = lobbyMain()) main->setState(LobbyMain::kTabMain);
}
