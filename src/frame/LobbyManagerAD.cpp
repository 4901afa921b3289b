// LobbyManager: the rewarded-ad offer every screen goes through, and the warning that offers
// the ad removal instead.
#include "engine/PluginAdMob.h"
#include "engine/RXStringTable.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "player/UserDataManager.h"
#include "store/LobbyStore.h"
#include "store/StoreManager.h"

namespace {

// UI texts of the warning.
constexpr int kTextAdOrBuy = 1792;
constexpr int kTextAdOrBuyLine = 590;
constexpr int kTextWatchAd = 1794;
constexpr int kTextBuy = 431;

constexpr int kAdRemovalPass = 0;
constexpr int kStoreTabPackages = 2;
constexpr int kBottomStore = 5;
constexpr int kPopupBattleSpeed = 12;
constexpr float kAdLoadingSize = 0.6f;

}  // namespace

void LobbyManager::showAD(std::function<void()> action, std::string) {
    StoreManager* store = UserDataManager::Instance()->getStoreManager();
    // Without a store manager the pass counts as inactive, so the request goes on to the ad path.
    // With the pass active the action has already run when this returns, and an empty one is
    // skipped.
    if (store && store->getTimePassActivation(kAdRemovalPass)) {
        if (action) action();
        return;
    }
    doShowAD(std::move(action));
}

void LobbyManager::doShowAD(std::function<void()> action) {
    PluginAdMob* ad = PluginAdMob::Instance();
    if (ad->isAvailable()) {
        ad->showRewardedAd();
        ad->setRewardCallback(std::move(action));
        return;
    }
    // The player taps again once the ad has loaded; the screens draw drawADLoading meanwhile.
    ad->loadRewardedAd();
}

void LobbyManager::drawADLoading(platform::Vec2 pos) {
    RXGraphics* g = RXGraphics::Instance();
    // The draw size is shared by everything that paints through the RXGraphics singleton, so the
    // caller's value is kept and put back. The 0.6 replaces that value and does not multiply it: a
    // caller drawing at 0.5 still gets 0.6 here.
    const float size = g->aniSize;
    g->setAniSize(kAdLoadingSize);
    PluginAdMob::Instance()->drawLoading(pos);
    g->setAniSize(size);
}

void LobbyManager::showWanningAdPurchasePopup(std::function<void()> action) {
    PopupManager* popup = PopupManager::Instance();
    popup->setPopup(11, 1, RXStringTable::text(kTextAdOrBuy), 0.0f);
    popup->extraLine = RXStringTable::text(kTextAdOrBuyLine);
    popup->buttonText0 = RXStringTable::text(kTextWatchAd);
    popup->buttonText1 = RXStringTable::text(kTextBuy);
    // The lambda holds its own copy of the action, because the button is pressed after this call
    // has returned. It enters at doShowAD, so the ad-removal pass is not looked up again.
    popup->setButtonAction0([this, action] { doShowAD(action); }, true);
    popup->setButtonAction1([this] { goShopAdRemovePurchase(); }, true);
}

void LobbyManager::goShopAdRemovePurchase() {
    LobbyMain* main = lobbyMain;
    if (!main) return;
    if (main->state != LobbyMain::kTabStore) main->doButtonMainMenu(kBottomStore);
    // The state is read again because the menu call above may not have ended on the store.
    if (main->state == LobbyMain::kTabStore && lobbyStore) {
        lobbyStore->doButtonTap(kStoreTabPackages);
        lobbyStore->goScrollAdProduct();
    }
    // Runs even when the store was not reached.
    if (main->drawState == kPopupBattleSpeed) main->hidePopup(-1, 1, 0);
}
