#pragma once
// The platform account SDK as the game calls it (namespace `hive`), and its headless
// stand-in (`platform::AccountSdk`), which answers every call from its own thread after the
// call has returned, as the vendor's SDK does on a phone.
//
// Real: the account operations with their handlers (link, unlink, switch, keep, sign-out,
// deletion, sign-in, the sign-in screen, the conflict screen, account sync, terms, inquiry,
// maintenance check), the provider-type names, the game language hand-over, the store calls
// (market connect, product list, restore, purchase, transaction finish), results carrying
// an error code, a detailed code and a message, player records with their linked providers
// ordered by provider type, products and receipts. Scripted: what each operation answers
// (code, message, player, products, receipts, maintenance notices, delay), oldest script
// first. Without a script an operation succeeds: a link answers code 0 with the current
// player now linked to the provider, a switch -1200045 with the current player, keeping the
// account and the conflict screen -1200047, sign-in and the sign-in screen the current
// player; the store lists the catalogue, a purchase answers a fresh receipt (a small JSON
// text naming the product and an order id, receiptText) that stays unfinished (restore lists
// those) until its transaction is finished. With a receipt key (setReceiptKey, the key the
// game server reads too) each fresh receipt names the store account it was bought for
// (setStoreAccount) and carries an HMAC-SHA256 of product, order id and account under that
// key, which the server checks. A scripted successful purchase without a receipt
// gets the same fresh receipt; a user's cancel is a failure with kPurchaseCancelled. Push permission and
// analytics logs are only recorded. No screen is shown and nothing leaves the machine.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace hive {

// Ordered as the SDK orders a player's linked providers: a later type sorts after.
enum class ProviderType { GUEST, HIVE, GOOGLE, APPLE, SIGNIN_APPLE, AUTO, UNKNOWN };

struct ProviderInfo {
    ProviderType providerType = ProviderType::UNKNOWN;
    std::string providerName;
    std::string providerUserId;

    // "GUEST", "HIVE", "GOOGLE", "APPLE", "SIGNIN_APPLE", "AUTO"; anything else is UNKNOWN.
    static ProviderType providerTypeFromString(const std::string& name);
    static std::string stringProviderType(ProviderType type);
};

struct PlayerInfo {
    std::int64_t playerId = 0;
    std::string playerName;
    std::string playerImageUrl;
    std::string playerToken;
    std::string did;
    std::map<ProviderType, ProviderInfo> providerInfoData;
};

struct ResultAPI {
    // 0 for success; the detailed outcome is in `code`.
    int errorCode = 0;
    int code = 0;
    std::string errorMessage;
    // The SDK asks the game to quit (a broken install, a banned device).
    bool exitRequired = false;

    bool isSuccess() const { return errorCode == 0; }
    bool needExit() const { return exitRequired; }
};

using AccountHandler = std::function<void(const ResultAPI&, std::shared_ptr<PlayerInfo>)>;
// Terms and inquiry pages report only how they closed.
using PageHandler = std::function<void(const ResultAPI&)>;

struct AuthV4MaintenanceInfo {
    std::string title;
    std::string message;
};
using MaintenanceHandler = std::function<void(const ResultAPI&, std::vector<AuthV4MaintenanceInfo>)>;

namespace AuthV4 {
struct Helper {
    static void connect(ProviderType type, AccountHandler handler);
    static void disconnect(ProviderType type, AccountHandler handler);
    static void switchAccount(AccountHandler handler);
    static void resolveConflict(AccountHandler handler);
    static void signOut(AccountHandler handler);
    static void playerDelete(AccountHandler handler);
    static void showConflict(AccountHandler handler);
    static void syncAccount(ProviderType type, AccountHandler handler);
};
void signIn(ProviderType type, AccountHandler handler);
void showSignIn(AccountHandler handler);
void showTerms(PageHandler handler);
void showInquiry(PageHandler handler);
void checkMaintenance(bool showPopup, MaintenanceHandler handler);
// A copy of the player the SDK holds now.
std::shared_ptr<PlayerInfo> getPlayerInfo();
}  // namespace AuthV4

struct Configuration {
    static void updateGameLanguage(const std::string& language);
};

struct Push {
    static void requestPushPermission();
};

// One value of an analytics log entry.
using AnalyticsValue = std::variant<double, std::string>;
struct Analytics {
    static void sendAnalyticsLog(const std::map<std::string, AnalyticsValue>& entry);
};

// A product of the store.
struct IAPV4Product {
    std::string marketPid;
    std::string displayPrice;
    double price = 0;
    std::string currency;
    std::string title;
};

// A purchase: the receipt the game server verifies (`bypassInfo`) and the game's payload.
struct IAPV4Receipt {
    IAPV4Product product;
    std::string bypassInfo;
    std::string iapPayload;
};

namespace IAPV4 {
using MarketConnectHandler = std::function<void(const ResultAPI&)>;
using ProductInfoHandler = std::function<void(const ResultAPI&, std::vector<IAPV4Product>)>;
using RestoreHandler = std::function<void(const ResultAPI&, std::vector<std::shared_ptr<IAPV4Receipt>>)>;
using PurchaseHandler = std::function<void(const ResultAPI&, std::shared_ptr<IAPV4Receipt>)>;
using TransactionFinishHandler = std::function<void(const ResultAPI&, std::string marketPid)>;

void marketConnect(MarketConnectHandler handler);
void getProductInfo(ProductInfoHandler handler);
void restore(RestoreHandler handler);
void purchase(const std::string& marketPid, const std::string& iapPayload, PurchaseHandler handler);
void transactionFinish(const std::string& marketPid, TransactionFinishHandler handler);
}  // namespace IAPV4

}  // namespace hive

namespace platform {

class AccountSdk {
public:
    enum class Operation {
        Connect,
        Disconnect,
        SwitchAccount,
        ResolveConflict,
        SignOut,
        PlayerDelete,
        SignIn,
        ShowSignIn,
        ShowConflict,
        SyncAccount,
        ShowTerms,
        ShowInquiry,
        CheckMaintenance,
        MarketConnect,
        ProductInfo,
        Restore,
        Purchase,
        TransactionFinish,
    };
    struct Outcome {
        hive::ResultAPI result;
        std::shared_ptr<hive::PlayerInfo> player;  // null: the result carries no player
        std::vector<hive::IAPV4Product> products;  // a product list
        std::vector<hive::IAPV4Receipt> receipts;  // a restore list; a purchase answers the first
        std::vector<hive::AuthV4MaintenanceInfo> maintenance;
        std::chrono::milliseconds delay{0};
    };
    struct Call {
        Operation operation;
        hive::ProviderType provider = hive::ProviderType::UNKNOWN;
        std::string marketPid;  // purchase and transaction finish
        std::string payload;    // purchase
    };

    static AccountSdk* getInstance();

    // A failed outcome with its code and message (errorCode 1), for scripts.
    static Outcome failure(int code, const std::string& message);
    // The result code of a purchase the user cancelled.
    static constexpr int kPurchaseCancelled = -6100100;
    // The receipt text of a purchase: {"market_pid": ..., "order_id": ...}; signed, it also
    // holds "account" and "signature" (lowercase hex of receiptSignature).
    static std::string receiptText(const std::string& marketPid, const std::string& orderId);
    static std::string receiptText(const std::string& marketPid, const std::string& orderId,
                                   const std::string& account, const std::string& key);
    // HMAC-SHA256 under key of product, order id and account, each ended by a line feed.
    static std::string receiptSignature(const std::string& marketPid, const std::string& orderId,
                                        const std::string& account, const std::string& key);
    // The signing key (empty: receipts go unsigned) and the account the store binds its
    // receipts to (the game account signed in); both outlive reset().
    void setReceiptKey(const std::string& key);
    void setStoreAccount(const std::string& account);
    // A receipt as this store would make it now (signed when it has a key).
    std::string receiptFor(const std::string& marketPid, const std::string& orderId) const;
    // A paid purchase the store keeps unfinished (restore lists it), as if bought earlier.
    void addUnfinished(const hive::IAPV4Receipt& receipt);

    // The answer to the next call of the operation not yet scripted.
    void script(Operation operation, Outcome outcome);
    // The player the SDK holds when nothing is scripted (a guest with id 0 at first).
    void setCurrentPlayer(const hive::PlayerInfo& player);

    std::vector<Call> calls() const;
    std::vector<std::string> languages() const;
    // Milestone names the game reports; recorded only.
    void recordEvent(const std::string& name);
    std::vector<std::string> events() const;
    // The store's catalogue, listed when the product list is not scripted.
    void setProducts(std::vector<hive::IAPV4Product> products);
    // Purchases answered and not yet finished, oldest first.
    std::vector<hive::IAPV4Receipt> unfinishedReceipts() const;
    std::vector<std::map<std::string, hive::AnalyticsValue>> analyticsLogs() const;
    int pushPermissionRequests() const;

    // Waits until every answer of the calls made so far has been handed to its handler.
    bool waitIdle(std::chrono::milliseconds timeout);
    // Waits for answers still on their way, then forgets scripts, records and the player.
    void reset();

    // Called by the SDK functions above: the answer reaches the handler from the SDK's thread.
    void call(Operation operation, hive::ProviderType provider, hive::AccountHandler handler);
    void callPage(Operation operation, hive::PageHandler handler);
    void checkMaintenance(hive::MaintenanceHandler handler);
    void marketConnect(hive::IAPV4::MarketConnectHandler handler);
    void getProductInfo(hive::IAPV4::ProductInfoHandler handler);
    void restore(hive::IAPV4::RestoreHandler handler);
    void purchase(const std::string& marketPid, const std::string& payload, hive::IAPV4::PurchaseHandler handler);
    void transactionFinish(const std::string& marketPid, hive::IAPV4::TransactionFinishHandler handler);
    std::shared_ptr<hive::PlayerInfo> currentPlayer() const;
    void updateLanguage(const std::string& language);
    void recordAnalytics(const std::map<std::string, hive::AnalyticsValue>& entry);
    void recordPushPermission();

private:
    AccountSdk() = default;
    ~AccountSdk() = delete;  // its thread may still be answering when the process ends
    Outcome defaultOutcome(Operation operation, hive::ProviderType provider, const Call& call);
    hive::IAPV4Receipt freshReceipt(const Call& call);
    // With the mutex held: records the call, takes its outcome (script or default) and hands
    // `answer` the outcome on the SDK's thread once its delay has passed.
    void enqueue(const Call& call, std::function<void(const Outcome&)> answer);
    void run();

    struct Pending {
        std::chrono::steady_clock::time_point due;
        std::function<void()> answer;
    };

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<Operation, std::deque<Outcome>> m_scripts;
    std::deque<Pending> m_pending;
    int m_answering = 0;
    bool m_started = false;
    hive::PlayerInfo m_player;
    std::vector<Call> m_calls;
    std::vector<std::string> m_languages;
    std::vector<std::string> m_events;
    std::vector<hive::IAPV4Product> m_products;
    std::vector<hive::IAPV4Receipt> m_unfinished;
    std::vector<std::map<std::string, hive::AnalyticsValue>> m_analytics;
    int m_pushRequests = 0;
    int m_receiptSerial = 0;
    std::string m_receiptKey;
    std::string m_storeAccount;
};

}  // namespace platform
