/*
 * Starts account and store operations on the SDK and turns each answer into updated player fields,
 * an error text and at most one callback. Account answers pass through handlerFor into
 * handleResult, which switches on the operation; store and sign-in answers go to on... methods of
 * their own. The callback slots are shared by all operations, so setting one replaces what an
 * earlier caller left there. sdkBusy is raised before the SDK is asked and, for linking,
 * switching, restoring and finishing, lowered by the result handler. Results are applied on the
 * frame thread, which is why only the error text needs a lock.
 */
#include "online/HivePlugin.h"

// Index of this file
// [SECTION] codes and tables
// [SECTION] callbacks and the last error text
// [SECTION] account operations and their results
// [SECTION] store
// [SECTION] sign-in side (uncalled)

#include <algorithm>
#include <utility>

#include "graphics/RXGraphics.h"
#include "platform/Director.h"
#include "platform/Scheduler.h"

// [SECTION] codes and tables

namespace {

using Op = platform::AccountSdk::Operation;

// Result codes the account operations tell apart.
constexpr int kLinkConflict = -1200007;
// The same number opens kSignInShowScreen: while linking it runs the cancel callback, while
// signing in it brings the sign-in screen up.
constexpr int kLinkCancelled = -1200708;
// An account switch treats this code and the next alike; the conflict screen's handler reacts only
// to the next one.
constexpr int kSwitchDone = -1200020;
constexpr int kSwitchDoneRestart = -1200045;
// Success when a conflict is resolved by resolveConflict, but after the conflict screen it leads
// back to the sign-in screen.
constexpr int kConflictKept = -1200047;
// Sign-in results that ask for the sign-in screen, a new automatic sign-in or a sign-out.
constexpr int kSignInShowScreen[] = {-1200708, -1200701, -1200301, -1200046};
constexpr int kSignInRetry = -1200013;
constexpr int kSignInSignOut = -1200009;
constexpr int kConflictClosed = -1201300;

// Store failures that are the store's own business (no store, cancelled, pending...): they
// keep the last error text.
constexpr int kQuietMarketConnect[] = {-6100915, -6100309, -6100201, -6100011, -6100010, -6100002};
constexpr int kQuietProductInfo[] = {-6100915, -6100914, -6100502, -6100310, -6100307, -6100011, -6100002};
// The quiet lists are separate because one code can count differently per call: -6100201 is quiet
// while connecting, yet a purchase shows a text of its own for it.
constexpr int kQuietPurchase[] = {-6100912, -6100910, -6100904, -6100903, -6100705, -999};
// Purchase failures shown with a localised text: code and row of the server-error table.
constexpr std::pair<int, int> kPurchaseTexts[] = {
    {-6100201, 4}, {-6100009, 10}, {-6100006, 11}, {-6100308, 12}, {-6100311, 13}, {-6100312, 14}, {-6000701, 15},
};

// N is deduced from the array, so code lists of different lengths can be passed without a size.
template <std::size_t N>
bool listed(const int (&codes)[N], int code) {
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

// SDK answers arrive on the SDK's thread; their effects belong to the frame thread.
void onFrame(std::function<void()> work) {
    platform::Scheduler::getInstance()->performFunctionInFrameThread(std::move(work));
}

// The game's two-letter language codes and the SDK's language texts.
const std::pair<const char*, const char*> kLanguages[] = {
    {"kr", "ko"}, {"en", "en"}, {"cs", "zh-hans"}, {"ct", "zh-hant"}, {"de", "de"},
    {"es", "es"}, {"pt", "pt"}, {"th", "th"},      {"id", "id"},      {"fr", "fr"},
};

// The providers that can be unlinked, by the login type that names them.
const char* const kUnlinkable[] = {"GOOGLE", "HIVE", "APPLE", "SIGNIN_APPLE"};

}  // namespace

// [SECTION] callbacks and the last error text

HivePlugin* HivePlugin::Instance() {
    // The static is initialised once even if two threads arrive together. It is a pointer because
    // the deleted destructor rules out a static object.
    static HivePlugin* plugin = new HivePlugin();
    return plugin;
}

// This keeps the renderer that existed at first use; code that needs the current language or error
// table asks RXGraphics::Instance() again.
HivePlugin::HivePlugin() : renderer(RXGraphics::Instance()) {}

// The returned copy is made before the lock is released, so the caller's text cannot change under
// it.
std::string HivePlugin::getLastErrorText() const {
    std::lock_guard<std::mutex> lock(m_errorMutex);
    return m_lastErrorText;
}

void HivePlugin::setLastErrorText(const std::string& text) {
    std::lock_guard<std::mutex> lock(m_errorMutex);
    m_lastErrorText = text;
}

// Empties the slots but cancels nothing: an operation under way still updates the fields when its
// result arrives, and then finds no callback to run.
void HivePlugin::callbackReset() {
    successCallback = nullptr;
    failedCallback = nullptr;
    cancelCallback = nullptr;
    logoutSuccessCallback = nullptr;
    conflictCallback = nullptr;
    exitCallback = nullptr;
}

// Taken out of its slot first: the callback may set new callbacks, its own slot included.
void HivePlugin::fire(Callback& slot) {
    // An empty slot is normal, as callers need not set a callback for each outcome.
    if (!slot) return;
    Callback fn = std::move(slot);
    slot = nullptr;
    fn();
}

// A store result answers the one call in flight: every slot the call set goes, so one set for
// this call can never fire on a later result (a finish refused after its success slot was set).
void HivePlugin::fireStoreResult(Callback* slot) {
    // slot points at one of the three members emptied below, so its function has to be moved out
    // before they are cleared.
    Callback fn = slot ? std::move(*slot) : nullptr;
    successCallback = nullptr;
    failedCallback = nullptr;
    cancelCallback = nullptr;
    if (fn) fn();
}

// The text is stored before the callback runs, so a failure popup opened from it can read the new
// text.
void HivePlugin::fail(const hive::ResultAPI& result) {
    setLastErrorText(result.errorMessage);
    fire(failedCallback);
}

// [SECTION] account operations and their results

hive::AccountHandler HivePlugin::handlerFor(Op operation) {
    // Captures the operation alone and finds the plugin again through Instance(), so one handler
    // shape serves all the account calls.
    return [operation](const hive::ResultAPI& result, std::shared_ptr<hive::PlayerInfo> player) {
        // A copy of the player itself, not just of the pointer: what the SDK later does to its own
        // object cannot reach the frame thread.
        std::shared_ptr<const hive::PlayerInfo> copy = player ? std::make_shared<hive::PlayerInfo>(*player) : nullptr;
        platform::Scheduler::getInstance()->performFunctionInFrameThread([operation, result, copy] {
            // Casting const away is valid here because the copy was created as a non-const object.
            HivePlugin::Instance()->handleResult(operation, result, std::const_pointer_cast<hive::PlayerInfo>(copy));
        });
    };
}

// The linked provider with the highest type names the login; none, or a guest entry, is a
// guest login.
void HivePlugin::updatePlayer(const hive::PlayerInfo& player) {
    const std::string provider =
        player.providerInfoData.empty() ? std::string() : player.providerInfoData.rbegin()->second.providerName;
    // The flag and the text are set together, since IsGuest() looks at loginType and not at
    // guestLogin.
    guestLogin = provider.empty() || provider == "GUEST";
    loginType = guestLogin ? "GUEST" : provider;
    copyPlayerFields(player);
}

// Leaves loginType and guestLogin alone, because onShowSignIn and onConflictPlayer take the
// provider from the SDK's current player instead.
void HivePlugin::copyPlayerFields(const hive::PlayerInfo& player) {
    playerId = player.playerId;
    playerName = player.playerName;
    playerToken = player.playerToken;
    did = player.did;
    playerImageUrl = player.playerImageUrl;
}

// Success is coded differently per operation: 0 for linking, unlinking and deleting, kConflictKept
// for resolving a conflict, either switch code for switching, and isSuccess() for signing out.
// player may be null, so it is tested before use.
void HivePlugin::handleResult(Op operation, const hive::ResultAPI& result,
                              const std::shared_ptr<hive::PlayerInfo>& player) {
    switch (operation) {
        case Op::Connect:
            if (result.code == 0) {
                // Done before the callback, which therefore sees the newly linked login.
                if (player) updatePlayer(*player);
                fire(successCallback);
            } else if (result.code == kLinkConflict) {
                // A conflict is neither success nor failure: it has its own slot and leaves the
                // last error text as it was.
                fire(conflictCallback);
            } else if (result.code == kLinkCancelled) {
                // The text is stored as for a failure, but the cancel slot runs and the failed
                // slot stays filled.
                setLastErrorText(result.errorMessage);
                fire(cancelCallback);
            } else {
                fail(result);
            }
            sdkBusy = false;
            break;
        case Op::Disconnect:
            if (result.code == 0)
                fire(successCallback);
            else
                fail(result);
            break;
        case Op::SwitchAccount:
            // Lowered before the callback, so that a callback which starts another operation can
            // raise the flag again and keep it.
            sdkBusy = false;
            if (result.code == kSwitchDone || result.code == kSwitchDoneRestart) {
                if (player) {
                    updatePlayer(*player);
                    fire(successCallback);
                } else {
                    // The switch went through but brought no player data, so the fields stay as
                    // they were and the exit callback runs in place of success.
                    fire(exitCallback);
                }
            } else {
                fail(result);
            }
            break;
        case Op::ResolveConflict:
            // Only this code counts as success; even a result of 0 would go to fail().
            if (result.code == kConflictKept)
                fire(successCallback);
            else
                fail(result);
            break;
        case Op::SignOut:
            if (result.isSuccess())
                fire(logoutSuccessCallback);
            else
                fail(result);
            break;
        case Op::PlayerDelete:
            // Deleting the player shares the logout slot with signing out, so a caller of either
            // sets the same callback.
            if (result.code == 0)
                fire(logoutSuccessCallback);
            else
                fail(result);
            break;
        default:
            // The store and sign-in calls have handlers of their own.
            break;
    }
}

void HivePlugin::LinkAccount(const std::string& providerName) {
    // Raised before the call, so the clearing done for the answer cannot come first.
    sdkBusy = true;
    hive::AuthV4::Helper::connect(hive::ProviderInfo::providerTypeFromString(providerName), handlerFor(Op::Connect));
}

void HivePlugin::AccountLinkDisconnect() {
    for (const char* name : kUnlinkable) {
        // The match is exact: a login type outside kUnlinkable ends in the same error as a guest.
        if (loginType != name) continue;
        hive::AuthV4::Helper::disconnect(hive::ProviderInfo::providerTypeFromString(name), handlerFor(Op::Disconnect));
        return;
    }
    // A guest, or no login at all: nothing to unlink, and the SDK is not asked.
    setLastErrorText("LoginType Error");
    // This failure runs inside the call itself and not at a later drain, so the failed callback
    // must be set before AccountLinkDisconnect is called.
    fire(failedCallback);
}

void HivePlugin::switchAccount() {
    sdkBusy = true;
    hive::AuthV4::Helper::switchAccount(handlerFor(Op::SwitchAccount));
}

void HivePlugin::resolveConflict() { hive::AuthV4::Helper::resolveConflict(handlerFor(Op::ResolveConflict)); }

void HivePlugin::signOut() { hive::AuthV4::Helper::signOut(handlerFor(Op::SignOut)); }

void HivePlugin::playerDelete() { hive::AuthV4::Helper::playerDelete(handlerFor(Op::PlayerDelete)); }

void HivePlugin::setCurrLanguage() {
    // The renderer of now: tests and a host that restarts make a new one.
    const std::string code = RXGraphics::Instance()->languageCode;
    // Translates the game's code, for example "cs" to "zh-hans". A code not in the table leaves
    // the SDK's language unchanged.
    for (const auto& [game, sdk] : kLanguages) {
        if (code != game) continue;
        hive::Configuration::updateGameLanguage(sdk);
        return;
    }
}

void HivePlugin::sendEvent(const std::string& name) { platform::AccountSdk::getInstance()->recordEvent(name); }

void HivePlugin::updateLanguage(const std::string& language) { hive::Configuration::updateGameLanguage(language); }

void HivePlugin::gameExit() {
    platform::Director* director = platform::Director::getInstance();
    director->unscheduleAll();
    director->end();
}

// [SECTION] store

void HivePlugin::marketConnect() {
    hive::IAPV4::marketConnect(
        [](const hive::ResultAPI& result) { onFrame([result] { HivePlugin::Instance()->onMarketConnect(result); }); });
}

void HivePlugin::getProductInfo() {
    hive::IAPV4::getProductInfo([](const hive::ResultAPI& result, std::vector<hive::IAPV4Product> products) {
        // The list is moved into the queued work, because the parameter is gone once this handler
        // returns.
        onFrame([result, products = std::move(products)] { HivePlugin::Instance()->onProductInfo(result, products); });
    });
}

void HivePlugin::restore() {
    sdkBusy = true;
    hive::IAPV4::restore([](const hive::ResultAPI& result, std::vector<std::shared_ptr<hive::IAPV4Receipt>> receipts) {
        onFrame([result, receipts = std::move(receipts)] { HivePlugin::Instance()->onRestore(result, receipts); });
    });
}

void HivePlugin::hivePurchase(const std::string& marketPid, const std::string& payload) {
    sdkBusy = true;
    purchaseRunning = true;
    hive::IAPV4::purchase(marketPid, payload,
                          [](const hive::ResultAPI& result, std::shared_ptr<hive::IAPV4Receipt> receipt) {
                              onFrame([result, receipt] { HivePlugin::Instance()->onPurchase(result, receipt); });
                          });
}

void HivePlugin::transactionFinish(const std::string& marketPid) {
    sdkBusy = true;
    hive::IAPV4::transactionFinish(marketPid, [](const hive::ResultAPI& result, std::string) {
        onFrame([result] { HivePlugin::Instance()->onTransactionFinish(result); });
    });
}

void HivePlugin::restoreInfoListRemove(const std::string& marketPid, const std::string& bypassInfo) {
    // Both texts must match, as one product can have several entries with different bypassInfo.
    // Null entries are skipped.
    auto it = std::find_if(restoreInfoList.begin(), restoreInfoList.end(), [&](const std::shared_ptr<RestoreInfo>& r) {
        return r && r->marketPid == marketPid && r->bypassInfo == bypassInfo;
    });
    // No match changes nothing. Erasing drops only this list's share of the record, so other
    // holders keep theirs.
    if (it != restoreInfoList.end()) restoreInfoList.erase(it);
}

void HivePlugin::onMarketConnect(const hive::ResultAPI& result) {
    if (result.isSuccess()) {
        // The success slot is left filled here; it runs once the product list has arrived.
        getProductInfo();
        return;
    }
    if (!listed(kQuietMarketConnect, result.code)) setLastErrorText(result.errorMessage);
    // Null empties the slots without running anything, so a failed connect calls back nobody, the
    // failed slot included.
    fireStoreResult(nullptr);
}

void HivePlugin::onProductInfo(const hive::ResultAPI& result, const std::vector<hive::IAPV4Product>& products) {
    // On failure the earlier product list and marketConnected stay as they were.
    if (!result.isSuccess()) {
        if (!listed(kQuietProductInfo, result.code)) setLastErrorText(result.errorMessage);
        fireStoreResult(nullptr);
        return;
    }
    // A fresh list: records already handed on stay with their holders.
    marketInfoList.clear();
    for (const hive::IAPV4Product& p : products)
        marketInfoList.push_back(
            std::make_shared<MarketInfo>(MarketInfo{p.marketPid, p.displayPrice, p.price, p.currency, p.title}));
    fireStoreResult(&successCallback);
    // Set after the callback, so during the first successful list GetInitMarketConnect() still
    // returns false. A later failure does not set it back.
    marketConnected = true;
}

void HivePlugin::onRestore(const hive::ResultAPI& result,
                           const std::vector<std::shared_ptr<hive::IAPV4Receipt>>& receipts) {
    sdkBusy = false;
    // A failed restore stores no error text and runs no callback; the fall of sdkBusy is the only
    // sign of it, and the old list is kept.
    if (!result.isSuccess()) {
        fireStoreResult(nullptr);
        return;
    }
    restoreInfoList.clear();
    for (const auto& r : receipts) {
        // Null receipts are passed over, so the list can be shorter than the SDK's.
        if (!r) continue;
        // Only whether the payload was empty is recorded, not the payload itself.
        restoreInfoList.push_back(
            std::make_shared<RestoreInfo>(RestoreInfo{r->product.marketPid, r->bypassInfo, r->iapPayload.empty()}));
    }
    fireStoreResult(&successCallback);
}

void HivePlugin::onPurchase(const hive::ResultAPI& result, const std::shared_ptr<hive::IAPV4Receipt>& receipt) {
    if (result.isSuccess()) {
        // sdkBusy stays set: the store clears it once the receipt has been verified.
        byPassInfo = receipt ? receipt->bypassInfo : std::string();
        // byPassInfo is stored first, so getByPassInfo() already gives this purchase's text inside
        // the callback. A success without a receipt makes it empty.
        fireStoreResult(&successCallback);
        return;
    }
    // Three outcomes for the error text: -6100009 takes row 10 of the table, -999 keeps the
    // earlier text, and a code in neither list stores the SDK's message. This flag stops that
    // message from overwriting the table's text.
    bool localised = false;
    for (const auto& [code, row] : kPurchaseTexts) {
        if (code != result.code) continue;
        // The renderer of now: the one this object was made with may be gone (a restart).
        setLastErrorText(RXGraphics::Instance()->serverErrorTable.getString(row));
        localised = true;
        break;
    }
    if (!localised && !listed(kQuietPurchase, result.code)) setLastErrorText(result.errorMessage);
    // Quiet codes run the failed callback too, with the earlier error text still in place.
    fireStoreResult(&failedCallback);
}

void HivePlugin::onTransactionFinish(const hive::ResultAPI& result) {
    if (result.isSuccess()) {
        fireStoreResult(&successCallback);
        sdkBusy = false;
        return;
    }
    setLastErrorText(result.errorMessage);
    // Lowered before the failed callback, which may start another finish and keep the flag that it
    // raises.
    sdkBusy = false;
    fireStoreResult(&failedCallback);
}

// [SECTION] sign-in side (uncalled)

hive::AccountHandler HivePlugin::signInHandler(bool guest) {
    // The kind of sign-in travels with the handler, so onSignIn knows which call the answer
    // belongs to.
    return [guest](const hive::ResultAPI& result, std::shared_ptr<hive::PlayerInfo> player) {
        std::shared_ptr<hive::PlayerInfo> copy = player ? std::make_shared<hive::PlayerInfo>(*player) : nullptr;
        onFrame([result, copy, guest] { HivePlugin::Instance()->onSignIn(result, copy, guest); });
    };
}

void HivePlugin::autoSignin() { hive::AuthV4::signIn(hive::ProviderType::AUTO, signInHandler(false)); }

void HivePlugin::signin() { hive::AuthV4::signIn(hive::ProviderType::GUEST, signInHandler(true)); }

void HivePlugin::showSignin() {
    hive::AuthV4::showSignIn([](const hive::ResultAPI& result, std::shared_ptr<hive::PlayerInfo> player) {
        std::shared_ptr<hive::PlayerInfo> copy = player ? std::make_shared<hive::PlayerInfo>(*player) : nullptr;
        onFrame([result, copy] { HivePlugin::Instance()->onShowSignIn(result, copy); });
    });
}

void HivePlugin::conflictPlayer() {
    hive::AuthV4::Helper::showConflict([](const hive::ResultAPI& result, std::shared_ptr<hive::PlayerInfo> player) {
        std::shared_ptr<hive::PlayerInfo> copy = player ? std::make_shared<hive::PlayerInfo>(*player) : nullptr;
        onFrame([result, copy] { HivePlugin::Instance()->onConflictPlayer(result, copy); });
    });
}

void HivePlugin::syncAccount() {
    hive::AuthV4::Helper::syncAccount(hive::ProviderInfo::providerTypeFromString(""),
                                      [](const hive::ResultAPI& result, std::shared_ptr<hive::PlayerInfo>) {
                                          onFrame([result] {
                                              // A link conflict is not recorded as an error, and
                                              // no callback runs whatever the outcome.
                                              if (!result.isSuccess() && result.code != kLinkConflict)
                                                  HivePlugin::Instance()->setLastErrorText(result.errorMessage);
                                          });
                                      });
}

void HivePlugin::showTerms() { hive::AuthV4::showTerms(nullptr); }

void HivePlugin::showMyInquiry() { hive::AuthV4::showInquiry(nullptr); }

void HivePlugin::severcheckMaintenance() {
    hive::AuthV4::checkMaintenance(true,
                                   [](const hive::ResultAPI& result, std::vector<hive::AuthV4MaintenanceInfo> notices) {
                                       // Only whether there are notices is passed on, so the list
                                       // itself need not be copied into the queue.
                                       const bool underMaintenance = !notices.empty();
                                       onFrame([result, underMaintenance] {
                                           HivePlugin* plugin = HivePlugin::Instance();
                                           // Success without notices passes and asks for push
                                           // permission; success with notices, or a result that
                                           // demands an exit, quits the game. Another failure does
                                           // nothing, and maintenancePassed keeps its value.
                                           if (result.isSuccess() && !underMaintenance) {
                                               plugin->maintenancePassed = true;
                                               hive::Push::requestPushPermission();
                                           } else if (result.isSuccess() || result.needExit()) {
                                               plugin->gameExit();
                                           }
                                       });
                                   });
}

void HivePlugin::sendAnalyticsLog(const std::string& name, double number) {
    hive::Analytics::sendAnalyticsLog({{name, number}});
}

void HivePlugin::sendAnalyticsLog(const std::string& name, const std::string& text) {
    hive::Analytics::sendAnalyticsLog({{name, text}});
}

std::string HivePlugin::currentProviderText() {
    std::shared_ptr<hive::PlayerInfo> current = hive::AuthV4::getPlayerInfo();
    // No current player and a player without providers both give an empty text, which the callers
    // treat as a guest.
    if (!current || current->providerInfoData.empty()) return std::string();
    // The text is made from the map's key, the provider type, whereas updatePlayer reads the
    // providerName stored in the entry.
    return hive::ProviderInfo::stringProviderType(current->providerInfoData.rbegin()->first);
}

void HivePlugin::onSignIn(const hive::ResultAPI& result, const std::shared_ptr<hive::PlayerInfo>& player, bool guest) {
    if (result.isSuccess()) {
        if (player) updatePlayer(*player);
        // A guest sign-in overrides whatever provider updatePlayer has just derived from the
        // player data.
        if (guest) {
            loginType = "GUEST";
            guestLogin = true;
        }
        fire(successCallback);
        return;
    }
    // Checked before the error text and the retries, since no further sign-in step should start
    // once the SDK demands an exit.
    if (result.needExit()) {
        gameExit();
        return;
    }
    setLastErrorText(result.errorMessage);
    // No callback runs on these paths: each match starts a further step, and the success slot
    // stays filled for the sign-in that finally works. A code that matches nothing leaves only the
    // error text.
    if (listed(kSignInShowScreen, result.code)) {
        showSignin();
    } else if (result.code == kSignInRetry) {
        autoSignin();
    } else if (result.code == kSignInSignOut) {
        signOutPending = true;
        signOut();
    } else if (result.code == kLinkConflict) {
        // Set before the conflict screen opens, so that onConflictPlayer knows a sign-in is
        // waiting behind it.
        conflictPending = true;
        conflictPlayer();
    }
}

void HivePlugin::onShowSignIn(const hive::ResultAPI& result, const std::shared_ptr<hive::PlayerInfo>& player) {
    if (result.isSuccess()) {
        // The provider is asked of the SDK's current player and not read from the answer, so the
        // login type is set even when player is null.
        const std::string provider = currentProviderText();
        guestLogin = provider.empty() || provider == "GUEST";
        loginType = guestLogin ? "GUEST" : provider;
        if (player) copyPlayerFields(*player);
        fire(successCallback);
        return;
    }
    if (result.needExit()) {
        gameExit();
        return;
    }
    // Stored before the next screen opens; the failed callback is not run, because the player is
    // sent on to another screen instead.
    setLastErrorText(result.errorMessage);
    if (result.code == kLinkConflict) {
        conflictPending = true;
        conflictPlayer();
    } else {
        // The player has to sign in: the screen comes back until they do.
        showSignin();
    }
}

void HivePlugin::onConflictPlayer(const hive::ResultAPI& result, const std::shared_ptr<hive::PlayerInfo>& player) {
    // Closing the screen or keeping the account returns to sign-in only if a sign-in led here.
    // After a direct conflictPlayer() call with the flag clear, the same codes do nothing.
    if ((result.code == kConflictClosed || result.code == kConflictKept) && conflictPending) {
        conflictPending = false;
        showSignin();
    } else if (result.code == kSwitchDoneRestart) {
        fire(conflictCallback);
        if (player) copyPlayerFields(*player);
        // This runs even when the answer carried no player, since the provider comes from the
        // SDK's current player.
        const std::string provider = currentProviderText();
        guestLogin = provider.empty();
        loginType = guestLogin ? "GUEST" : provider;
        conflictPending = false;
    }
}
