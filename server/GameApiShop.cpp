// GameApi: the shop's purchase checks (check_purchase, verify_purchase) and the catalogue of
// real-money packages that a verified receipt delivers as mail.
#include <openssl/crypto.h>

#include <algorithm>

#include "GameApi.h"

namespace gameserver {

namespace {

// The index of a named int column, or of a string column counted after the int columns.
int columnIndex(const Json::Value& table, const char* name, bool text) {
    const Json::Value& ints = table["columns"];
    const Json::Value& strings = table["stringColumns"];
    if (!ints.isArray() || (!strings.isNull() && !strings.isArray())) return -1;
    const Json::Value& names = text ? strings : ints;
    for (Json::ArrayIndex i = 0; i < names.size(); ++i) {
        if (names[i].isString() && names[i].asString() == name) return static_cast<int>(i + (text ? ints.size() : 0));
    }
    return -1;
}

}  // namespace

bool GameApi::shopCatalogue(const Json::Value& packageTable, const Json::Value& rewardTable, Json::Value* out,
                            std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    if (!packageTable.isObject() || !packageTable["rows"].isArray()) return fail("packagetable: no rows");
    if (!rewardTable.isObject() || !rewardTable["rows"].isArray()) return fail("rewardtable: no rows");
    const int id = columnIndex(packageTable, "id", false);
    const int group = columnIndex(packageTable, "reward_group", false);
    const int priceItem = columnIndex(packageTable, "price_item", false);
    const int product = columnIndex(packageTable, "product_id", true);
    if (id < 0 || group < 0 || priceItem < 0 || product < 0)
        return fail("packagetable: needs id, reward_group, price_item and product_id");
    const int rewardGroup = columnIndex(rewardTable, "group", false);
    if (rewardGroup < 0) return fail("rewardtable: needs group");

    Json::Value catalogue(Json::objectValue);
    const Json::Value& rows = packageTable["rows"];
    for (Json::ArrayIndex r = 0; r < rows.size(); ++r) {
        const std::string at = "packagetable.rows[" + std::to_string(r) + "]";
        const Json::Value& row = rows[r];
        const int width = std::max({id, group, priceItem, product}) + 1;
        if (!row.isArray() || static_cast<int>(row.size()) < width) return fail(at + ": too short");
        int packageId = 0, groupId = 0, price = 0;
        if (!asInt32(row[id], &packageId) || !asInt32(row[group], &groupId) || !asInt32(row[priceItem], &price))
            return fail(at + ": expected integers");
        if (!row[product].isString()) return fail(at + ": expected a product id text");
        const std::string pid = row[product].asString();
        if (price != 0 || pid.empty()) continue;

        Json::Value reward(Json::arrayValue);
        for (const Json::Value& g : rewardTable["rows"]) {
            int gid = 0;
            if (!g.isArray() || static_cast<int>(g.size()) <= rewardGroup || !asInt32(g[rewardGroup], &gid) ||
                gid != groupId)
                continue;
            for (int k = 0; k < 6; ++k) {
                const Json::ArrayIndex at0 = static_cast<Json::ArrayIndex>(rewardGroup + 1 + 2 * k);
                int item = 0, amount = 0;
                if (at0 + 1 >= g.size() || !asInt32(g[at0], &item) || !asInt32(g[at0 + 1], &amount)) break;
                if (item <= 0 || amount <= 0) continue;
                Json::Value one;
                one["index"] = item;
                one["value"] = amount;
                reward.append(one);
            }
            break;
        }
        Json::Value entry;
        entry["id"] = packageId;
        entry["reward"] = reward;
        catalogue[pid] = entry;
    }
    *out = catalogue;
    return true;
}

bool loadShopCatalogue(const std::string& dataFolder, Json::Value* out, std::string* error) {
    Json::Value packages, rewards;
    std::string text;
    for (auto [name, into] :
         {std::pair<const char*, Json::Value*>{"packagetable", &packages}, {"rewardtable", &rewards}}) {
        const std::string path = dataFolder + "/" + name + ".json";
        if (!readWholeFile(path, &text)) {
            if (error) *error = path + ": cannot be read";
            return false;
        }
        if (!parseJson(text, into, error)) {
            if (error) *error = path + ": " + *error;
            return false;
        }
    }
    return GameApi::shopCatalogue(packages, rewards, out, error);
}

int GameApi::checkPurchase(Call& call) {
    call.body.text("index");
    std::string product = call.body.text("product_id");
    call.body.text("store");
    if (call.body.bad() || product.empty()) return result::kBadRequest;
    call.data["unique_id"] = randomHex(8);
    call.data["purchase_token"] = randomHex(16);
    return result::kOk;
}

namespace {

// The store's signature of a receipt: HMAC-SHA256 under the shared key of product, order id
// and account, each ended by a line feed, as lowercase hex.
std::string receiptSignature(const std::string& pid, const std::string& order, const std::string& account,
                             const std::string& key) {
    return hmacSha256Hex(key, pid + "\n" + order + "\n" + account + "\n");
}

// What a purchase answers when the store could not say whether its order was delivered: a
// failed transfer's result, so the client tries again.
constexpr int kReceiptsUnread = -9999;

}  // namespace

// The store stand-in's receipt is {"market_pid", "order_id", "account", "signature"}. A text
// that is not one is malformed; one that is unsigned, altered (its signature does not match),
// bought for another account or delivered to another account before is refused; one that
// names no real-money package is not found. Each changes nothing. A good one is recorded and
// its package's rewards go to the buyer's mail box.
int GameApi::verifyPurchase(Call& call) {
    call.body.text("app_id");
    std::string receiptText = call.body.text("purchase_bypass_info");
    call.body.text("store");
    if (call.body.bad()) return result::kBadRequest;
    Json::Value receipt;
    std::string ignored;
    if (!parseJson(receiptText, &receipt, &ignored) || !receipt.isObject()) return result::kBadRequest;
    Fields fields(receipt);
    const std::string pid = fields.text("market_pid");
    const std::string order = fields.text("order_id");
    const std::string account = fields.text("account");
    const std::string signature = fields.text("signature");
    if (fields.bad() || pid.empty() || order.empty()) return result::kBadRequest;
    const std::string expected =
        m_config.receiptKey.empty() ? std::string() : receiptSignature(pid, order, account, m_config.receiptKey);
    if (expected.empty() || signature.size() != expected.size() ||
        CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) != 0) {
        log("verify_purchase: " + std::string(signature.empty() ? "an unsigned" : "a forged or altered") +
            " receipt refused");
        return result::kRefused;
    }
    if (account != std::to_string(call.account->id)) {
        log("verify_purchase: a receipt bought for another account refused");
        return result::kRefused;
    }
    const Json::Value* found =
        m_config.shopPackages.isObject() ? m_config.shopPackages.find(pid.data(), pid.data() + pid.size()) : nullptr;
    if (!found || !found->isObject()) return result::kNotFound;
    const Json::Value& package = *found;
    // An order is delivered once. The same account sending it again (a restore after the store
    // refused to finish the transaction) is told to finish it, without a second delivery;
    // another account's copy is refused.
    std::uint64_t deliveredTo = 0;
    bool delivered = false;
    if (!deliveredOrder(order, &deliveredTo, &delivered)) return kReceiptsUnread;
    if (delivered) {
        if (deliveredTo != call.account->id) return result::kRefused;
        call.data["is_transaction_finish"] = true;
        return result::kOk;
    }

    m_state.verifiedOrders[order] = call.account->id;
    m_state.newOrders.push_back(order);
    Mail m;
    m.id = m_state.nextMailId++;
    m.title["en"] = "Store purchase";
    m.desc["en"] = "The contents of your package " + std::to_string(package["id"].asInt()) + ".";
    m.reward = package["reward"];
    m.postDate = m_clock.now();
    call.account->mails.push_back(m);
    call.changed = true;
    call.data["is_transaction_finish"] = true;
    return result::kOk;
}

bool GameApi::deliveredOrder(const std::string& order, std::uint64_t* account, bool* delivered) {
    if (auto held = m_state.verifiedOrders.find(order); held != m_state.verifiedOrders.end()) {
        *account = held->second;
        *delivered = true;
        return true;
    }
    // One not yet committed is held: the store knows every other.
    *delivered = false;
    if (!m_store) return true;
    std::string why;
    if (!m_store->readReceipt(order, account, delivered, &why)) {
        log("store: receipt not read: " + why);
        return false;
    }
    return true;
}

void GameApi::dropCommittedReceipts() {
    if (!m_store || m_state.verifiedOrders.empty()) return;
    std::lock_guard<std::mutex> queue(m_queueMutex);
    for (auto it = m_state.verifiedOrders.begin(); it != m_state.verifiedOrders.end();)
        it = m_orderPending.count(it->first) ? std::next(it) : m_state.verifiedOrders.erase(it);
}

}  // namespace gameserver
