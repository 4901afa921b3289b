/*
 * Forwards the game's `hive` calls to one process-wide AccountSdk, which decides each answer from
 * scripts or defaults and delivers it later on its own thread. A call with a handler passes
 * through enqueue, which under m_mutex records it, picks its outcome, updates the player or store
 * state and appends an answer to m_pending; run then takes answers from the front and invokes them
 * with the mutex released. Languages, events, analytics and push requests skip that queue and are
 * only stored. Scripts, products and the current player must be set before the call they should
 * affect, since outcomes are fixed when a call is made.
 */
#include "platform/AccountSdk.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <utility>

namespace hive {
namespace {

// UNKNOWN has no row here: both lookups fall back to it when nothing matches, so a new provider
// type without a row reads as unknown in both directions.
const std::pair<ProviderType, const char*> kNames[] = {
    {ProviderType::GUEST, "GUEST"},
    {ProviderType::HIVE, "HIVE"},
    {ProviderType::GOOGLE, "GOOGLE"},
    {ProviderType::APPLE, "APPLE"},
    {ProviderType::SIGNIN_APPLE, "SIGNIN_APPLE"},
    {ProviderType::AUTO, "AUTO"},
};

using Op = platform::AccountSdk::Operation;

// Common path of the operations that take an AccountHandler. It returns once the answer is queued,
// so whatever the handler captures must still be valid when the SDK's thread runs it.
void call(Op op, ProviderType type, AccountHandler handler) {
    platform::AccountSdk::getInstance()->call(op, type, std::move(handler));
}

}  // namespace

// Compares whole text with case, so "GOOGLE" gives GOOGLE while "google" or an empty name gives
// UNKNOWN.
ProviderType ProviderInfo::providerTypeFromString(const std::string& name) {
    for (const auto& [type, text] : kNames)
        if (name == text) return type;
    return ProviderType::UNKNOWN;
}

// The inverse lookup over the same table; defaultOutcome uses it to fill providerName when a
// provider is linked.
std::string ProviderInfo::stringProviderType(ProviderType type) {
    for (const auto& [t, text] : kNames)
        if (t == type) return text;
    return "UNKNOWN";
}

void AuthV4::Helper::connect(ProviderType type, AccountHandler handler) { call(Op::Connect, type, std::move(handler)); }
void AuthV4::Helper::disconnect(ProviderType type, AccountHandler handler) {
    call(Op::Disconnect, type, std::move(handler));
}
void AuthV4::Helper::switchAccount(AccountHandler handler) {
    // Operations that concern no particular provider pass UNKNOWN, and the recorded Call then
    // shows UNKNOWN too.
    call(Op::SwitchAccount, ProviderType::UNKNOWN, std::move(handler));
}
void AuthV4::Helper::resolveConflict(AccountHandler handler) {
    call(Op::ResolveConflict, ProviderType::UNKNOWN, std::move(handler));
}
void AuthV4::Helper::signOut(AccountHandler handler) { call(Op::SignOut, ProviderType::UNKNOWN, std::move(handler)); }
void AuthV4::Helper::playerDelete(AccountHandler handler) {
    call(Op::PlayerDelete, ProviderType::UNKNOWN, std::move(handler));
}

void AuthV4::Helper::showConflict(AccountHandler handler) {
    call(Op::ShowConflict, ProviderType::UNKNOWN, std::move(handler));
}
void AuthV4::Helper::syncAccount(ProviderType type, AccountHandler handler) {
    call(Op::SyncAccount, type, std::move(handler));
}
void AuthV4::signIn(ProviderType type, AccountHandler handler) { call(Op::SignIn, type, std::move(handler)); }
void AuthV4::showSignIn(AccountHandler handler) { call(Op::ShowSignIn, ProviderType::UNKNOWN, std::move(handler)); }
void AuthV4::showTerms(PageHandler handler) {
    platform::AccountSdk::getInstance()->callPage(Op::ShowTerms, std::move(handler));
}
void AuthV4::showInquiry(PageHandler handler) {
    platform::AccountSdk::getInstance()->callPage(Op::ShowInquiry, std::move(handler));
}
// The stand-in has no notice screen to show, so the flag changes nothing.
void AuthV4::checkMaintenance(bool, MaintenanceHandler handler) {
    platform::AccountSdk::getInstance()->checkMaintenance(std::move(handler));
}
std::shared_ptr<PlayerInfo> AuthV4::getPlayerInfo() { return platform::AccountSdk::getInstance()->currentPlayer(); }

void Configuration::updateGameLanguage(const std::string& language) {
    platform::AccountSdk::getInstance()->updateLanguage(language);
}

void Push::requestPushPermission() { platform::AccountSdk::getInstance()->recordPushPermission(); }

void Analytics::sendAnalyticsLog(const std::map<std::string, AnalyticsValue>& entry) {
    platform::AccountSdk::getInstance()->recordAnalytics(entry);
}

void IAPV4::marketConnect(MarketConnectHandler handler) {
    platform::AccountSdk::getInstance()->marketConnect(std::move(handler));
}
void IAPV4::getProductInfo(ProductInfoHandler handler) {
    platform::AccountSdk::getInstance()->getProductInfo(std::move(handler));
}
void IAPV4::restore(RestoreHandler handler) { platform::AccountSdk::getInstance()->restore(std::move(handler)); }
void IAPV4::purchase(const std::string& marketPid, const std::string& iapPayload, PurchaseHandler handler) {
    platform::AccountSdk::getInstance()->purchase(marketPid, iapPayload, std::move(handler));
}
void IAPV4::transactionFinish(const std::string& marketPid, TransactionFinishHandler handler) {
    platform::AccountSdk::getInstance()->transactionFinish(marketPid, std::move(handler));
}

}  // namespace hive

namespace platform {

// The instance is created on first use and never deleted. The detached thread keeps using its
// mutex and queues until the process ends, so a static object destroyed at exit would be pulled
// from under it.
AccountSdk* AccountSdk::getInstance() {
    static AccountSdk* sdk = new AccountSdk();
    return sdk;
}

// Outcomes queue up per operation and each serves one call: with two scripted for SignIn, the
// first two sign-ins take them in order and the third gets the default again.
void AccountSdk::script(Operation operation, Outcome outcome) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts[operation].push_back(std::move(outcome));
}

// Affects calls made from now on; answers already queued hold their own copy of the earlier
// player.
void AccountSdk::setCurrentPlayer(const hive::PlayerInfo& player) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_player = player;
}

// Returns a copy made under the mutex, as the other record getters do, so the caller can walk it
// while further calls are being recorded.
std::vector<AccountSdk::Call> AccountSdk::calls() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

std::vector<std::string> AccountSdk::languages() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_languages;
}

void AccountSdk::recordEvent(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.push_back(name);
}

std::vector<std::string> AccountSdk::events() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
}

void AccountSdk::updateLanguage(const std::string& language) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_languages.push_back(language);
}

void AccountSdk::setProducts(std::vector<hive::IAPV4Product> products) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_products = std::move(products);
}

namespace {
// Quotes and backslashes escaped: product ids and order ids are plain words anyway.
std::string jsonText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // The escape goes in front of the character itself: the three characters a"b come out as
        // "a\"b" with the surrounding quotes.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}
}  // namespace

// The nonzero errorCode is what makes isSuccess() false; code only carries the detail. The delay
// stays 0 and no player or receipt is set, so a script that needs those fills them in on the
// returned outcome.
AccountSdk::Outcome AccountSdk::failure(int code, const std::string& message) {
    Outcome o;
    o.result.errorCode = 1;
    o.result.code = code;
    o.result.errorMessage = message;
    return o;
}

std::string AccountSdk::receiptText(const std::string& marketPid, const std::string& orderId) {
    return "{\"market_pid\": " + jsonText(marketPid) + ", \"order_id\": " + jsonText(orderId) + "}";
}

std::string AccountSdk::receiptText(const std::string& marketPid, const std::string& orderId,
                                    const std::string& account, const std::string& key) {
    // The signature is inserted without jsonText because it is either lowercase hex or empty, so
    // it holds nothing to escape.
    return "{\"market_pid\": " + jsonText(marketPid) + ", \"order_id\": " + jsonText(orderId) +
           ", \"account\": " + jsonText(account) + ", \"signature\": \"" +
           receiptSignature(marketPid, orderId, account, key) + "\"}";
}

std::string AccountSdk::receiptSignature(const std::string& marketPid, const std::string& orderId,
                                         const std::string& account, const std::string& key) {
    // The line feeds keep the field borders in the signed text: product "ab" with order "c" signs
    // "ab\nc\n...", product "a" with order "bc" signs "a\nbc\n...". Whoever checks the signature
    // must build exactly the same bytes, the last line feed included.
    const std::string message = marketPid + "\n" + orderId + "\n" + account + "\n";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    // If HMAC fails the signature is an empty string, and the receipt text is still produced
    // around it.
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &n))
        return std::string();
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < n; ++i) {
        // High half first, then low half: byte 0xA7 becomes "a7". SHA-256 gives 32 bytes, so the
        // text has 64 characters.
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 15]);
    }
    return out;
}

void AccountSdk::setReceiptKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_receiptKey = key;
}

void AccountSdk::setStoreAccount(const std::string& account) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_storeAccount = account;
}

// Builds only the text: the order number is the caller's, m_receiptSerial does not move and
// nothing is added to the unfinished receipts.
std::string AccountSdk::receiptFor(const std::string& marketPid, const std::string& orderId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_receiptKey.empty() ? receiptText(marketPid, orderId)
                                : receiptText(marketPid, orderId, m_storeAccount, m_receiptKey);
}

// Set product.marketPid in the receipt, because transaction finish finds the entry to remove by
// that id alone.
void AccountSdk::addUnfinished(const hive::IAPV4Receipt& receipt) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_unfinished.push_back(receipt);
}

std::vector<hive::IAPV4Receipt> AccountSdk::unfinishedReceipts() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_unfinished;
}

std::vector<std::map<std::string, hive::AnalyticsValue>> AccountSdk::analyticsLogs() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_analytics;
}

int AccountSdk::pushPermissionRequests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pushRequests;
}

void AccountSdk::recordAnalytics(const std::map<std::string, hive::AnalyticsValue>& entry) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_analytics.push_back(entry);
}

void AccountSdk::recordPushPermission() {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_pushRequests;
}

// Hands out a fresh copy, so changes made through the pointer do not reach m_player.
std::shared_ptr<hive::PlayerInfo> AccountSdk::currentPlayer() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::make_shared<hive::PlayerInfo>(m_player);
}

// Called with the mutex held.
AccountSdk::Outcome AccountSdk::defaultOutcome(Operation operation, hive::ProviderType provider, const Call& call) {
    Outcome o;
    switch (operation) {
        case Operation::Connect: {
            hive::ProviderInfo info;
            info.providerType = provider;
            info.providerName = hive::ProviderInfo::stringProviderType(provider);
            // An existing entry for the same provider is replaced, its providerUserId included.
            // The player is copied after this line so that the answer already shows the link.
            m_player.providerInfoData[provider] = info;
            o.player = std::make_shared<hive::PlayerInfo>(m_player);
            break;
        }
        case Operation::Disconnect:
            m_player.providerInfoData.erase(provider);
            break;
        case Operation::SwitchAccount:
            o.result.code = -1200045;
            o.player = std::make_shared<hive::PlayerInfo>(m_player);
            break;
        case Operation::ResolveConflict:
        case Operation::ShowConflict:
            o.result.code = -1200047;
            break;
        case Operation::SignIn:
        case Operation::ShowSignIn:
        case Operation::SyncAccount:
            o.player = std::make_shared<hive::PlayerInfo>(m_player);
            break;
        case Operation::ProductInfo:
            o.products = m_products;
            break;
        case Operation::Restore:
            // The list is fixed at the time of the call; a purchase or finish made while this
            // answer is waiting does not change it.
            o.receipts = m_unfinished;
            break;
        case Operation::Purchase:
            o.receipts.push_back(freshReceipt(call));
            break;
        case Operation::SignOut:
        case Operation::PlayerDelete:
        case Operation::ShowTerms:
        case Operation::ShowInquiry:
        case Operation::CheckMaintenance:
        case Operation::MarketConnect:
        case Operation::TransactionFinish:
            break;
    }
    return o;
}

// Called with the mutex held.
hive::IAPV4Receipt AccountSdk::freshReceipt(const Call& call) {
    hive::IAPV4Receipt receipt;
    // Set before the catalogue search so that a product the catalogue lacks still gets a receipt
    // with its id, which transaction finish needs. If the catalogue lists an id twice, the later
    // entry wins.
    receipt.product.marketPid = call.marketPid;
    for (const hive::IAPV4Product& p : m_products)
        if (p.marketPid == call.marketPid) receipt.product = p;
    // Raised before use, so the first order is "order-1"; reset sets the count back to 0 and
    // numbering starts over.
    const std::string order = "order-" + std::to_string(++m_receiptSerial);
    // Makes the same choice as receiptFor but cannot call it: the mutex is already held here and a
    // std::mutex must not be locked twice by one thread.
    receipt.bypassInfo = m_receiptKey.empty() ? receiptText(call.marketPid, order)
                                              : receiptText(call.marketPid, order, m_storeAccount, m_receiptKey);
    receipt.iapPayload = call.payload;
    return receipt;
}

void AccountSdk::enqueue(const Call& call, std::function<void(const Outcome&)> answer) {
    // Recorded before the outcome is chosen, so calls() also lists calls that are answered with a
    // failure.
    m_calls.push_back(call);
    Outcome outcome;
    auto& queue = m_scripts[call.operation];
    if (!queue.empty()) {
        outcome = std::move(queue.front());
        queue.pop_front();
    } else {
        // Runs only without a script, so a scripted Connect or Disconnect leaves the providers of
        // m_player as they were.
        outcome = defaultOutcome(call.operation, call.provider, call);
    }
    // The default purchase already carries a receipt; this fills in a scripted success that has
    // none. A failure gets none.
    if (call.operation == Operation::Purchase && outcome.result.isSuccess() && outcome.receipts.empty())
        outcome.receipts.push_back(freshReceipt(call));
    // The store keeps a bought receipt unfinished until its transaction is finished.
    if (outcome.result.isSuccess()) {
        // The store state changes now, not when the answer is delivered: a restore called right
        // after a purchase already lists the new receipt, even if the purchase handler has yet to
        // run.
        if (call.operation == Operation::Purchase && !outcome.receipts.empty())
            m_unfinished.push_back(outcome.receipts.front());
        if (call.operation == Operation::TransactionFinish) {
            // Removes just the first, oldest receipt of the product. Bought twice, it needs two
            // finishes, and a finish with no match still answers success.
            auto it = std::find_if(m_unfinished.begin(), m_unfinished.end(),
                                   [&](const hive::IAPV4Receipt& r) { return r.product.marketPid == call.marketPid; });
            if (it != m_unfinished.end()) m_unfinished.erase(it);
        }
    }
    // The delay counts from the call and is read here because the outcome is moved into the queued
    // answer next. Answers are not sorted by due time: behind a first call with 100 ms, a second
    // with 0 ms still waits for the first.
    const auto due = std::chrono::steady_clock::now() + outcome.delay;
    m_pending.push_back({due, [answer = std::move(answer), outcome = std::move(outcome)] {
                             if (answer) answer(outcome);
                         }});
    // Started on the first queued call and only once; m_started is guarded by the mutex that
    // callers of enqueue hold, so two first calls cannot start two threads.
    if (!m_started) {
        m_started = true;
        std::thread([this] { run(); }).detach();
    }
    m_changed.notify_all();
}

void AccountSdk::call(Operation operation, hive::ProviderType provider, hive::AccountHandler handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    enqueue({operation, provider, "", ""}, [handler = std::move(handler)](const Outcome& o) {
        // A null handler is allowed and skipped, since invoking an empty std::function throws and
        // nothing on the SDK's thread would catch it.
        if (handler) handler(o.result, o.player);
    });
}

void AccountSdk::callPage(Operation operation, hive::PageHandler handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    enqueue({operation, hive::ProviderType::UNKNOWN, "", ""}, [handler = std::move(handler)](const Outcome& o) {
        if (handler) handler(o.result);
    });
}

void AccountSdk::checkMaintenance(hive::MaintenanceHandler handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    enqueue({Operation::CheckMaintenance, hive::ProviderType::UNKNOWN, "", ""},
            [handler = std::move(handler)](const Outcome& o) {
                if (handler) handler(o.result, o.maintenance);
            });
}

void AccountSdk::marketConnect(hive::IAPV4::MarketConnectHandler handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    enqueue({Operation::MarketConnect, hive::ProviderType::UNKNOWN, "", ""},
            [handler = std::move(handler)](const Outcome& o) {
                if (handler) handler(o.result);
            });
}

void AccountSdk::getProductInfo(hive::IAPV4::ProductInfoHandler handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    enqueue({Operation::ProductInfo, hive::ProviderType::UNKNOWN, "", ""},
            [handler = std::move(handler)](const Outcome& o) {
                if (handler) handler(o.result, o.products);
            });
}

namespace {
// Each receipt is copied into its own object, so a handler may keep or change it without touching
// m_unfinished.
std::vector<std::shared_ptr<hive::IAPV4Receipt>> shared(const std::vector<hive::IAPV4Receipt>& receipts) {
    std::vector<std::shared_ptr<hive::IAPV4Receipt>> out;
    for (const hive::IAPV4Receipt& r : receipts) out.push_back(std::make_shared<hive::IAPV4Receipt>(r));
    return out;
}
}  // namespace

void AccountSdk::restore(hive::IAPV4::RestoreHandler handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    enqueue({Operation::Restore, hive::ProviderType::UNKNOWN, "", ""},
            [handler = std::move(handler)](const Outcome& o) {
                if (handler) handler(o.result, shared(o.receipts));
            });
}

void AccountSdk::purchase(const std::string& marketPid, const std::string& payload,
                          hive::IAPV4::PurchaseHandler handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    enqueue({Operation::Purchase, hive::ProviderType::UNKNOWN, marketPid, payload},
            [handler = std::move(handler)](const Outcome& o) {
                auto receipts = shared(o.receipts);
                // A failed purchase normally carries no receipt, so handlers must expect a null
                // pointer there.
                if (handler) handler(o.result, receipts.empty() ? nullptr : receipts.front());
            });
}

void AccountSdk::transactionFinish(const std::string& marketPid, hive::IAPV4::TransactionFinishHandler handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    enqueue({Operation::TransactionFinish, hive::ProviderType::UNKNOWN, marketPid, ""},
            [handler = std::move(handler), marketPid](const Outcome& o) {
                if (handler) handler(o.result, marketPid);
            });
}

// The SDK's own thread: answers in call order, each once its delay has passed.
void AccountSdk::run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [&] { return !m_pending.empty(); });
        // Copied rather than referenced, because the wait below releases the mutex and reset may
        // empty the queue meanwhile.
        const auto due = m_pending.front().due;
        if (std::chrono::steady_clock::now() < due) {
            m_changed.wait_until(lock, due);
            // Starts over instead of going on, since the wait can end early or the front entry may
            // have been removed; queue and time are checked again.
            continue;
        }
        Pending next = std::move(m_pending.front());
        m_pending.pop_front();
        // Counted before the mutex is released: the entry has left m_pending but its handler has
        // not finished, and without the count waitIdle would report idle in between.
        ++m_answering;
        // Handlers often call the SDK again, for example a purchase handler finishing its
        // transaction. Those calls lock m_mutex, so holding it here would deadlock.
        lock.unlock();
        if (next.answer) next.answer();
        lock.lock();
        --m_answering;
        // Wakes waitIdle, which shares this condition variable with the thread.
        m_changed.notify_all();
    }
}

// False when the timeout passes first. Calls made by handlers while waiting are waited for as
// well. Call it from outside a handler: the running handler is itself counted in m_answering, so
// the wait could only time out.
bool AccountSdk::waitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_pending.empty() && m_answering == 0; });
}

void AccountSdk::reset() {
    // Done before locking because waitIdle takes the mutex itself. The result is not checked:
    // after ten seconds, answers still queued are dropped below without their handlers being
    // called.
    waitIdle(std::chrono::seconds(10));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts.clear();
    m_pending.clear();
    m_player = hive::PlayerInfo();
    m_calls.clear();
    m_languages.clear();
    m_events.clear();
    m_products.clear();
    m_unfinished.clear();
    m_analytics.clear();
    m_pushRequests = 0;
    // m_started is left alone since the thread lives on and serves the same queue after a reset.
    m_receiptSerial = 0;
}

}  // namespace platform
