#pragma once
// The game's one contact with the platform account SDK: the platform player's fields, the
// account operations screens start (link, unlink, switch or keep after a conflict, sign
// out, delete), the game language handed to the SDK, the store side (products, restore,
// purchase, transaction finish) and six one-shot result callbacks. The sign-in, conflict
// screen, sync, terms, inquiry, maintenance and analytics members work but have no caller:
// the game logs in with its own server.
//
// Frame thread: every operation is started there and returns at once. The SDK answers on
// its own thread; the handler only copies the result into the frame thread's queue
// (`platform::Scheduler`), and the effects and the callback run at the frame's next drain.
// `lastErrorText` is also written by request and synchronisation workers, so it sits
// behind a mutex of its own and is read as a copy. Created on first use, never destroyed.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/AccountSdk.h"

class RXGraphics;

class HivePlugin {
public:
    // A product of the store's product list. Shared: the store hands the list on to the
    // player state, and a record outlives a rebuild of the list here.
    struct MarketInfo {
        std::string marketPid;
        std::string displayPrice;
        double price = 0;
        std::string currency;
        std::string title;
    };
    // An unfinished purchase waiting to be restored; shared as MarketInfo is.
    struct RestoreInfo {
        std::string marketPid;
        std::string bypassInfo;
        bool payloadEmpty = false;
    };

    static HivePlugin* Instance();

    // --- members, in the order the rest of the game knows them
    RXGraphics* renderer = nullptr;
    std::atomic<bool> sdkBusy{false};  // read by the lobby screens while the SDK answers on its thread
    bool purchaseRunning = false;
    bool maintenancePassed = false;
    bool signOutPending = false;
    bool conflictPending = false;
    bool guestLogin = false;
    bool remotePush = false;
    bool nightPush = false;
    std::string loginType;
    std::int64_t playerId = 0;
    std::string playerName;
    std::string playerToken;
    std::string did;
    std::string byPassInfo;
    std::string playerImageUrl;
    bool marketConnected = false;
    std::vector<std::shared_ptr<MarketInfo>> marketInfoList;
    std::vector<std::shared_ptr<RestoreInfo>> restoreInfoList;

    // The text of the last failure, for failure popups. Any thread.
    std::string getLastErrorText() const;
    void setLastErrorText(const std::string& text);

    // --- result callbacks: each result fires at most one slot, emptied before it runs; a
    // store result (products, restore, purchase, finish) empties all three of its slots
    using Callback = std::function<void()>;
    void setSuccessCallback(Callback fn) { successCallback = std::move(fn); }
    void setFailedCallback(Callback fn) { failedCallback = std::move(fn); }
    void setCancelCallback(Callback fn) { cancelCallback = std::move(fn); }
    void setlogoutsuccessCallback(Callback fn) { logoutSuccessCallback = std::move(fn); }
    void setConflictPlayerCallback(Callback fn) { conflictCallback = std::move(fn); }
    void setExitCallback(Callback fn) { exitCallback = std::move(fn); }
    void callbackReset();

    // --- account operations
    void LinkAccount(const std::string& providerName);
    void AccountLinkDisconnect();
    void switchAccount();
    void resolveConflict();
    void signOut();
    void playerDelete();
    void setCurrLanguage();

    std::string GetLoginType() const { return loginType; }
    std::string GetPlayer_ID() const { return std::to_string(playerId); }
    std::string GetPlayerName() const { return playerName; }
    std::string GetPlayer_token() const { return playerToken; }
    std::string GetPlayer_did() const { return did; }
    std::string GetPlayerImageUrl() const { return playerImageUrl; }
    bool IsGuest() const { return loginType == "GUEST"; }
    bool isRemotePush() const { return remotePush; }
    bool Getbnightpush() const { return nightPush; }

    // --- the store: each call returns at once, its result is handled at the frame's drain
    // Connects to the store, then asks for the product list; no callback of its own.
    void marketConnect();
    // Rebuilds marketInfoList and fires success.
    void getProductInfo();
    // Rebuilds restoreInfoList and fires success; sdkBusy until the result.
    void restore();
    // Buys one product; success leaves sdkBusy set (the store clears it after verifying).
    void hivePurchase(const std::string& marketPid, const std::string& payload);
    void transactionFinish(const std::string& marketPid);
    void transactionMultiFinish(const std::vector<std::string>&) {}
    bool GetInitMarketConnect() const { return marketConnected; }
    // The receipt of the last successful purchase.
    std::string getByPassInfo() const { return byPassInfo; }
    // Removes the first entry with both texts equal; the rest keep their order.
    void restoreInfoListRemove(const std::string& marketPid, const std::string& bypassInfo);

    // --- sign-in side, uncalled: the game's own server login stands in for it
    void autoSignin();
    void signin();
    void showSignin();
    void conflictPlayer();
    void syncAccount();
    void showTerms();
    void showMyInquiry();
    void severcheckMaintenance();
    void sendAnalyticsLog(const std::string& name, double number);
    void sendAnalyticsLog(const std::string& name, const std::string& text);

    // --- hooks the game calls that do nothing on this platform
    void init() {}
    void initialize() {}
    void showReview() {}
    void showInquiry() {}
    // Milestone names (title start, level-ups, ads, summons, purchases): recorded by the
    // stand-in SDK only, nothing is sent.
    void sendEvent(const std::string& name);
    void showPromotion(int, bool) {}
    void doSendLocalPush(int, const std::string&, const std::string&, int) {}
    void doCancelLocalPush(int) {}
    void doCancelLocalPushAll() {}
    void doCancelNightPush(bool) {}
    void doPushGetInfo() {}
    void doSetRemotePush(bool, bool) {}
    // Passes the text to the SDK unchanged.
    void updateLanguage(const std::string& language);
    // Quits the application: the running scene's timers stop and the main loop ends.
    void gameExit();

    // The outcome of an operation, applied on the frame thread (also the test seam).
    void handleResult(platform::AccountSdk::Operation operation, const hive::ResultAPI& result,
                      const std::shared_ptr<hive::PlayerInfo>& player);

private:
    HivePlugin();
    ~HivePlugin() = delete;

    // The SDK's handler: copies the result into the frame thread's queue.
    hive::AccountHandler handlerFor(platform::AccountSdk::Operation operation);
    // Same, for a sign-in of the given kind.
    hive::AccountHandler signInHandler(bool guest);
    void updatePlayer(const hive::PlayerInfo& player);
    void copyPlayerFields(const hive::PlayerInfo& player);
    void fire(Callback& slot);
    // Empties the success, failed and cancel slots, then runs what slot held (null: nothing).
    void fireStoreResult(Callback* slot);
    void fail(const hive::ResultAPI& result);
    // Frame thread: the result handling of the store and sign-in calls.
    void onSignIn(const hive::ResultAPI& result, const std::shared_ptr<hive::PlayerInfo>& player, bool guest);
    void onShowSignIn(const hive::ResultAPI& result, const std::shared_ptr<hive::PlayerInfo>& player);
    void onConflictPlayer(const hive::ResultAPI& result, const std::shared_ptr<hive::PlayerInfo>& player);
    void onMarketConnect(const hive::ResultAPI& result);
    void onProductInfo(const hive::ResultAPI& result, const std::vector<hive::IAPV4Product>& products);
    void onRestore(const hive::ResultAPI& result, const std::vector<std::shared_ptr<hive::IAPV4Receipt>>& receipts);
    void onPurchase(const hive::ResultAPI& result, const std::shared_ptr<hive::IAPV4Receipt>& receipt);
    void onTransactionFinish(const hive::ResultAPI& result);
    // The provider name the SDK's current player signed in with last; empty for none.
    static std::string currentProviderText();

    Callback successCallback, failedCallback, cancelCallback, logoutSuccessCallback, conflictCallback, exitCallback;
    mutable std::mutex m_errorMutex;
    std::string m_lastErrorText;
};
