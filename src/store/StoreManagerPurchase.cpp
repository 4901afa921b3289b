// StoreManager: the real-money purchase road (confirm, platform purchase, server verification,
// hand-over to the frame, transaction finish, completion, restore, market prices).
//
// Index of this file
// [SECTION] confirm and platform purchase
// [SECTION] verification and hand-over
// [SECTION] finish and completion
// [SECTION] the package's effects
// [SECTION] failures
// [SECTION] restore
// [SECTION] market prices, the check request, the lobby's market connect

#include <json/json.h>

#include <functional>
#include <string>

#include "engine/RXStringTable.h"
#include "graphics/RXGraphics.h"
#include "online/HivePlugin.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "online/NetDataManager.h"
#include "platform/Log.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/PackageInfo.h"
#include "player/RXShell.h"
#include "player/UserDataManager.h"
#include "store/LimitTimeEventManager.h"
#include "store/PackageManager.h"
#include "store/StoreHooks.h"
#include "store/StoreManager.h"

namespace {

// Rows of "string_etc": the guest's account-link question, the purchase confirmation, the
// completion line, the restore offer.
constexpr int kTextGuestLink = 893;
constexpr int kStoreManagerPurchaseTextConfirm = 993;
constexpr int kTextComplete = 903;
constexpr int kTextRestoreOffer = 863;
constexpr int kPopupPlain = 0;
constexpr int kPopupPurchase = 12;
constexpr const char* kVerifyErrorText = "Verify Error";
// The package whose purchase the platform reports as its own milestone.
constexpr int kMilestonePackage = 500057;

UserDataManager* storeManagerPurchasePlayer() { return UserDataManager::Instance(); }
HivePlugin* plugin() { return HivePlugin::Instance(); }

void clearWrapperFlags() {
    plugin()->sdkBusy = false;
    plugin()->purchaseRunning = false;
}

void showMessage(const std::string& text) { RXShell::get().showPopup(kPopupPlain, 0, text, 0.0f); }

// The premium flag of the running pass event, saved; false when none runs.
bool setPremium(StoreHooks::Pass pass) { return storeManagerPurchasePlayer()->getStoreHooks().buyPassPremium(pass); }

// Platform results, request actions and popup buttons can come after a new login rebuilt the
// player state and the catalogue: they find the store and the package again, by id.
std::function<void()> later(int packageId, std::function<void(StoreManager*, PackageInfo*)> step) {
    return [packageId, step = std::move(step)] {
        StoreManager* store = UserDataManager::Instance()->getStoreManager();
        if (store) step(store, packageId ? PackageManager::Instance()->getPackage(packageId) : nullptr);
    };
}
int idOf(const PackageInfo* info) { return info ? info->id : 0; }

}  // namespace

bool StoreManager::isPurchaseIdle() const {
    return purchaseStep == PURCHASE_IDLE && !purchaseVerifying && !plugin()->sdkBusy && !plugin()->purchaseRunning;
}

// [SECTION] confirm and platform purchase

void StoreManager::doCheckBeforePurchasePackage(PackageInfo* info) {
    if (!info) return;
    if (!isPurchaseIdle()) {
        platform::log("store: a purchase is still on its way; package " + std::to_string(info->id) + " waits");
        return;
    }
    RXShell& shell = RXShell::get();
    if (plugin()->IsGuest()) {
        shell.showPopup(kPopupPlain, 1, RXStringTable::text(kTextGuestLink), 0.0f);
        shell.setPopupAction(0, [] { RXShell::get().linkAccount(); }, true);
        return;
    }
    shell.showPopup(kPopupPurchase, 1, RXStringTable::text(kStoreManagerPurchaseTextConfirm), 0.0f);
    storeManagerPurchasePlayer()->confirmPackage = info;
    if (!info->name.empty()) shell.setPopupTitle("[ " + info->name + " ]");
    shell.setPopupAction(0, later(info->id, [](StoreManager* s, PackageInfo* p) { s->doBuyRequestPurchase(p); }), true);
}

void StoreManager::doBuyRequestPurchase(PackageInfo* info) {
    if (!info || info->priceItem != 0) return;
    if (!isPurchaseIdle()) {
        platform::log("store: a purchase is still on its way; package " + std::to_string(info->id) + " refused");
        return;
    }
    hiveSDKPurchase(info);
}

void StoreManager::hiveSDKPurchase(PackageInfo* info) {
    HivePlugin* h = plugin();
    h->setSuccessCallback(later(info->id, [](StoreManager* s, PackageInfo* p) { s->onPurchaseHivePackage(p); }));
    h->setFailedCallback(later(0, [](StoreManager* s, PackageInfo*) { s->purchaseError(); }));
    h->setCancelCallback(later(0, [](StoreManager* s, PackageInfo*) { s->purchaseCancel(); }));
    // The payload is the check request's token; that request is not sent, so it stays empty.
    h->hivePurchase(info->marketProductId, HttpRequestInfo::Instance()->purchaseToken);
}

// [SECTION] verification and hand-over

void StoreManager::onPurchaseHivePackage(PackageInfo* info) {
    HttpRequestInfo::Instance()->verifyReceipt = plugin()->getByPassInfo();
    plugin()->purchaseRunning = false;
    purchaseStep = PURCHASE_IDLE;
    purchaseVerifying = true;
    purchaseVerifyRefused = false;
    HttpManager* runner = storeManagerPurchasePlayer()->getHttpManager();
    // Success actions first: queuing one drops the error action.
    runner->setOkAction(
        later(idOf(info), [](StoreManager* s, PackageInfo* p) { s->onVerifyPackageSuccess(p, false); }));
    runner->setErrorAction(later(0, [](StoreManager* s, PackageInfo*) { s->onVerifyPurchaseFail(); }));
    runner->doNetCheckVerifyPurchase();
}

void StoreManager::onVerifyPackageSuccess(PackageInfo* info, bool restored) {
    purchaseVerifying = false;
    if (HttpRequestInfo::Instance()->transactionFinished) {
        purchaseDelay = kPurchaseHandOverDelay;
        purchasePackage = info;
        purchaseStep = restored ? PURCHASE_VERIFIED_RESTORED : PURCHASE_VERIFIED;
        return;
    }
    // The server answered but forbade the finish: no popup of the runner has told it.
    purchaseVerifyRefused = true;
    purchaseStep = PURCHASE_FAILED;
}

void StoreManager::onVerifyPurchaseFail() {
    purchaseVerifying = false;
    purchaseVerifyRefused = false;
    purchaseStep = PURCHASE_FAILED;
}

void StoreManager::procHivePurchase() {
    switch (purchaseStep) {
        case PURCHASE_VERIFIED:
        case PURCHASE_VERIFIED_RESTORED: {
            purchaseDelay -= RXGraphics::Instance()->frameTime;
            if (purchaseDelay > 0.0f) return;
            const bool restored = purchaseStep == PURCHASE_VERIFIED_RESTORED;
            purchaseStep = PURCHASE_IDLE;
            onPurhcaseVerifyPackage(purchasePackage, restored);
            return;
        }
        case PURCHASE_CHECKED:
            // A passed check leads to the platform purchase (the check is not sent today).
            purchaseDelay -= RXGraphics::Instance()->frameTime;
            if (purchaseDelay > 0.0f) return;
            purchaseStep = PURCHASE_IDLE;
            if (purchasePackage) hiveSDKPurchase(purchasePackage);
            return;
        case PURCHASE_FAILED:
            purchaseStep = PURCHASE_IDLE;
            clearWrapperFlags();
            // A failed request was shown by the runner's popup; a refused one is told here.
            if (purchaseVerifyRefused) {
                purchaseVerifyRefused = false;
                showMessage(kVerifyErrorText);
            }
            return;
        default:
            return;
    }
}

// [SECTION] finish and completion

void StoreManager::onPurhcaseVerifyPackage(PackageInfo* info, bool restored) {
    if (!info) {
        clearWrapperFlags();
        return;
    }
    HivePlugin* h = plugin();
    h->setSuccessCallback(
        later(info->id, [restored](StoreManager* s, PackageInfo* p) { s->purchaseCompleteFinish(p, restored); }));
    // A refused finish completes nothing: the purchase stays in the platform's restore list.
    h->setFailedCallback(later(0, [](StoreManager* s, PackageInfo*) { s->purchaseError(); }));
    h->transactionFinish(info->marketProductId);
}

void StoreManager::purchaseCompleteFinish(PackageInfo* info, bool restored) {
    if (!info) return;
    // The platform has answered: the road is free for the next purchase or restore.
    clearWrapperFlags();
    Json::Value payload(Json::objectValue);
    payload["IDX"] = info->id;
    doPuchaseCompletePopup(info);
    LogManager::Instance()->add(PackageManager::kLogPackage, payload);
    if (restored) {
        HivePlugin* h = plugin();
        h->restoreInfoListRemove(info->marketProductId, HttpRequestInfo::Instance()->verifyReceipt);
        if (!h->restoreInfoList.empty()) purhcaseRestoreAlive();
    }
    firstPurchased = true;
    applyAfterPurchase(info);
}

void StoreManager::doPuchaseCompletePopup(PackageInfo* info) {
    // A real-money price (item 0) writes no currency log.
    if (info->priceItem != 0)
        storeManagerPurchasePlayer()->getItemInfo()->addLog(RXCryptoInteger(info->priceItem), RXCryptoInteger(-info->price.getInt64()),
                                        std::to_string(info->id));
    RXShell& shell = RXShell::get();
    shell.showPopup(kPopupPlain, 0, info->name + "\n" + RXStringTable::text(kTextComplete), 0.0f);
    shell.setPopupTitle("");
    shell.setPopupAction(0, later(0, [](StoreManager* s, PackageInfo*) { s->doMailRefresh(); }), true);
    NetDataManager::Instance()->forcedUpdate(nullptr);
    plugin()->sendEvent("Paying");
}

void StoreManager::doMailRefresh() {
    HttpManager* runner = storeManagerPurchasePlayer()->getHttpManager();
    runner->setErrorAction(nullptr);
    runner->doNetRefreshMail();
}

// [SECTION] the package's effects

void StoreManager::applyAfterPurchase(PackageInfo* info) {
    if (!info) return;
    UserDataManager* user = storeManagerPurchasePlayer();
    ++info->buyCount;
    if (LimitTimeEventManager* limited = user->getLimitTimeEventManager()) {
        for (const auto& offer : limited->offers) {
            if (!offer || !offer->package || offer->package->id != info->id) continue;
            offer->bought = 1;
            offer->endTime = app::FTAddDay(app::FTGetNow(), -1);
        }
    }
    HivePlugin* h = plugin();
    if (info->id == kMilestonePackage) h->sendEvent("IAP_0070");
    for (const auto& reward : info->rewards) {
        const int item = reward->itemId.getInt();
        switch (item) {
            case ItemInfo::AD_PASS_1:
            case ItemInfo::AD_PASS_2:
            case ItemInfo::AD_PASS_3:
                setIsCanPurchaseTimePass(0, false);
                if (item == ItemInfo::AD_PASS_1) h->sendEvent("IAP_0075");
                break;
            case ItemInfo::BLESSING_PASS_1:
            case ItemInfo::BLESSING_PASS_2:
            case ItemInfo::BLESSING_PASS_3:
                setIsCanPurchaseTimePass(1, false);
                if (item == ItemInfo::BLESSING_PASS_3) h->sendEvent("IAP_0078");
                break;
            case ItemInfo::TREASUREBOX_PASS:
                if (setPremium(StoreHooks::Pass::TreasureBoxLevelup)) h->sendEvent("IAP_0057");
                break;
            case ItemInfo::LEVELUP_PASS:
                if (setPremium(StoreHooks::Pass::Levelup)) h->sendEvent("IAP_0056");
                break;
            default:
                break;
        }
    }
    save();
    user->getItemInfo()->save();
    user->getStoreHooks().saveEvents();
    user->checkUpgrade();
    NetDataManager::Instance()->forcedUpdate(nullptr);

    RXShell::get().refreshStorePackages();
}

// [SECTION] failures

void StoreManager::purchaseError() {
    showMessage(plugin()->getLastErrorText());
    clearWrapperFlags();
}

void StoreManager::purchaseCancel() { purchaseError(); }

// [SECTION] restore

void StoreManager::purhcaseRestoreAlive() {
    HivePlugin* h = plugin();
    UserDataManager* user = storeManagerPurchasePlayer();
    user->setclient_restoreInfoList(h->restoreInfoList);
    if (user->restoreInfoList.empty()) return;
    // Only the road itself goes on from a completion, with the wrapper's flags cleared.
    if (!isPurchaseIdle()) {
        platform::log("store: a purchase is still on its way; the restore waits");
        return;
    }
    // The last entry first; one naming no package of the catalogue cannot be finished here.
    PackageInfo* package = nullptr;
    std::shared_ptr<HivePlugin::RestoreInfo> entry;
    for (auto it = user->restoreInfoList.rbegin(); it != user->restoreInfoList.rend(); ++it) {
        if (!*it) continue;
        package = PackageManager::Instance()->findPIDtoPackageInfo((*it)->marketPid);
        if (package) {
            entry = *it;
            break;
        }
        platform::log("store: the unfinished purchase of \"" + (*it)->marketPid + "\" names no package; skipped");
    }
    if (!package) return;
    HttpRequestInfo::Instance()->verifyReceipt = entry->bypassInfo;
    purchaseStep = PURCHASE_IDLE;
    purchaseVerifying = true;
    purchaseVerifyRefused = false;
    HttpManager* runner = storeManagerPurchasePlayer()->getHttpManager();
    runner->setOkAction(
        later(package->id, [](StoreManager* s, PackageInfo* p) { s->onVerifyPackageSuccess(p, true); }));
    runner->setErrorAction(later(0, [](StoreManager* s, PackageInfo*) { s->onVerifyPurchaseFail(); }));
    runner->doNetCheckVerifyPurchase();
}

void StoreManager::purhcaseRestoreAlivePopup() {
    if (plugin()->restoreInfoList.empty()) return;
    RXShell& shell = RXShell::get();
    shell.showPopup(kPopupPlain, 0, RXStringTable::text(kTextRestoreOffer), 0.0f);
    shell.setPopupAction(0, later(0, [](StoreManager* s, PackageInfo*) { s->purhcaseRestoreAlive(); }), true);
}

// [SECTION] market prices, the check request, the lobby's market connect

void StoreManager::SetProductList() {
    storeManagerPurchasePlayer()->setclient_marketInfoList(plugin()->marketInfoList);
    setProductsInAppPrice();
}

void StoreManager::setProductsInAppPrice() {
    const auto& market = storeManagerPurchasePlayer()->marketInfoList;
    for (const auto& package : PackageManager::Instance()->packages) {
        for (const auto& entry : market) {
            if (entry && package && !package->marketProductId.empty() && entry->marketPid == package->marketProductId)
                package->priceText = entry->displayPrice;
        }
    }
}

void StoreManager::onCheckBeforePackageSuccess(PackageInfo* info) {
    purchaseDelay = kPurchaseHandOverDelay;
    purchaseStep = PURCHASE_CHECKED;
    purchasePackage = info;
}

void StoreManager::onCheckBeforePurchaseFail() { purchaseStep = PURCHASE_FAILED; }

void StoreManager::connectMarketOnce() {
    if (marketConnectStarted) return;
    marketConnectStarted = true;
    HivePlugin* h = plugin();
    h->setSuccessCallback(later(0, [](StoreManager* s, PackageInfo*) {
        s->SetProductList();
        HivePlugin::Instance()->setSuccessCallback(
            later(0, [](StoreManager* next, PackageInfo*) { next->purhcaseRestoreAlivePopup(); }));
        HivePlugin::Instance()->restore();
    }));
    h->marketConnect();
}
