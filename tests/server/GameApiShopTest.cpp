// The shop's purchase checks without a transport: the catalogue read from the readable tables,
// a store receipt delivered once as mail, refusals that change nothing, the state file.
#include <gtest/gtest.h>

#include <string>

#include "GameApi.h"
#include "platform/AccountSdk.h"
#include "support/TempDir.h"

namespace {

using gameserver::ApiRequest;
using gameserver::GameApi;
namespace result = gameserver::result;

// A text that does not parse only records a failure, with the text printed because no error string
// is asked for. The value is still returned, so the test runs on with whatever the parser left in
// it.
Json::Value parse(const std::string& text) {
    Json::Value v;
    EXPECT_TRUE(gameserver::parseJson(text, &v, nullptr)) << text;
    return v;
}

// Two real-money packages (one with two rewards), one bought with jewels, one without a product.
const char* kPackages = R"({"columns": ["id", "name_row", "reward_group", "price_item"],
  "stringColumns": ["product_id", "text1"],
  "rows": [[500001, 1, 9001, 0, "pkg_a", ""], [500002, 2, 9002, 300002, "pkg_jewels", ""],
           [500003, 3, 9003, 0, "pkg_b", ""], [500004, 4, 9001, 0, "", ""]]})";
// Group 9001 has two rows on purpose: the first gives two rewards, 20 of 300002 and 500 of 300001,
// and the later one must not replace or extend it. Group 9003 leaves its second pair at zero.
// Group 9002 has no row at all, which does no harm because its package is bought with an item and
// stays out of the catalogue.
const char* kRewards = R"({"columns": ["group", "id1", "amount1", "id2", "amount2"], "stringColumns": [],
  "rows": [[9001, 300002, 20, 300001, 500], [9003, 300074, 100, 0, 0], [9001, 1, 1, 1, 1]]})";

class GameApiShopTest : public ::testing::Test {
protected:
    // Every call gives the same key, catalogue and state path within one test. Two GameApi objects
    // built from it therefore share one state file, which is what the restart check relies on.
    gameserver::ApiConfig config() {
        gameserver::ApiConfig c;
        c.apiKey = "4a1c0c52-0b07-4a36-a2a8-2f3c6f6d2e11";
        std::string error;
        EXPECT_TRUE(GameApi::shopCatalogue(parse(kPackages), parse(kRewards), &c.shopPackages, &error)) << error;
        c.statePath = dir.file("state.json");
        c.receiptKey = kReceiptKey;
        return c;
    }
    // An empty token sends no Authorization header, as the login needs. The key in the header must
    // equal the one in config(). The whole reply envelope is returned, so callers can look at the
    // result code as well as the data.
    Json::Value call(GameApi& api, const std::string& path, const Json::Value& body, const std::string& token) {
        ApiRequest r{
            "POST", "/api/" + path, {{"X-API-KEY", "4a1c0c52-0b07-4a36-a2a8-2f3c6f6d2e11"}}, body.toStyledString()};
        if (!token.empty()) r.headers.emplace("Authorization", "Bearer " + token);
        return parse(api.handle(r).body);
    }
    std::string login(GameApi& api, const char* player = "buyer") {
        Json::Value body;
        body["player_id"] = player;
        body["nickname"] = "Buyer";
        const Json::Value in = call(api, "v1/auth/login", body, "");
        // Only the default player sets the member, so a later login as someone else leaves
        // receipt() naming the first buyer.
        if (std::string(player) == "buyer") buyer = std::to_string(in["data"]["user"]["account_id"].asUInt64());
        return in["data"]["accessToken"]["accessToken"].asString();
    }
    Json::Value verify(GameApi& api, const std::string& token, const std::string& receipt) {
        Json::Value body;
        body["app_id"] = "org.example.test";
        body["store"] = "google";
        body["purchase_bypass_info"] = receipt;
        return call(api, "v1/shop/verify_purchase", body, token);
    }
    // The store's receipt for the buyer, signed as the store stand-in signs it.
    std::string receipt(const std::string& pid, const std::string& order) const {
        // Log in first: the receipt carries the account id in buyer, which is empty until login()
        // has run.
        return platform::AccountSdk::receiptText(pid, order, buyer, kReceiptKey);
    }
    Json::Value mails(GameApi& api, const std::string& token) {
        return call(api, "v1/mails/refresh", Json::Value(Json::objectValue), token)["data"]["mails"];
    }

    // The server's configuration and receipt() must use this same key, or the good receipts would
    // not verify.
    static constexpr const char* kReceiptKey = "shop-test-receipt-key";
    testsupport::TempDir dir;
    std::string buyer;
};

TEST_F(GameApiShopTest, TheCatalogueHoldsTheRealMoneyPackagesWithTheirFirstRewardRow) {
    GameApi api{config()};
    const gameserver::ApiConfig c = config();
    // Four packages go in and two come out: pkg_jewels has the price item 300002, and the last row
    // has an empty product id. The member names come back sorted, so the order in the table does
    // not matter.
    EXPECT_EQ(c.shopPackages.getMemberNames(), (std::vector<std::string>{"pkg_a", "pkg_b"}));
    EXPECT_EQ(c.shopPackages["pkg_a"]["id"].asInt(), 500001);
    EXPECT_EQ(c.shopPackages["pkg_a"]["reward"].size(), 2u);
    EXPECT_EQ(c.shopPackages["pkg_b"]["reward"][0]["index"].asInt(), 300074);

    // A table the catalogue cannot read is refused with its place.
    Json::Value out;
    std::string error;
    Json::Value shortRow = parse(kPackages);
    // The row keeps two of its six cells. The error counts rows from zero, so the second row is
    // reported as rows[1].
    shortRow["rows"][1] = parse("[500002, 2]");
    EXPECT_FALSE(GameApi::shopCatalogue(shortRow, parse(kRewards), &out, &error));
    EXPECT_EQ(error, "packagetable.rows[1]: too short");
    // Missing columns are refused even when there are no rows that would need them.
    EXPECT_FALSE(GameApi::shopCatalogue(parse(R"({"columns": ["id"], "rows": []})"), parse(kRewards), &out, &error));
}

TEST_F(GameApiShopTest, AReceiptIsDeliveredOnceAsMailAndEveryRefusalChangesNothing) {
    GameApi api{config()};
    const std::string token = login(api);
    ASSERT_FALSE(token.empty());

    Json::Value ok = verify(api, token, receipt("pkg_a", "order-1"));
    EXPECT_EQ(ok["result"].asInt(), result::kOk);
    EXPECT_TRUE(ok["data"]["is_transaction_finish"].asBool());
    Json::Value list = mails(api, token);
    ASSERT_EQ(list.size(), 1u);
    // The mail carries the second pair of the first 9001 row, id2 300001 with amount2 500, so the
    // whole reward of the package arrives in one mail.
    EXPECT_EQ(list[0]["reward"][1]["index"].asInt(), 300001);
    EXPECT_EQ(list[0]["reward"][1]["value"].asInt(), 500);

    struct Case {
        const char* what;
        std::string receipt;
        int result;
    } cases[] = {
        {"sent again by its buyer: finish it, no second delivery", receipt("pkg_a", "order-1"), result::kOk},
        {"not JSON", "receipt-1", result::kBadRequest},
        {"not an object", "[1]", result::kBadRequest},
        {"no order", R"({"market_pid": "pkg_a"})", result::kBadRequest},
        {"order of the wrong type", R"({"market_pid": "pkg_a", "order_id": 7})", result::kBadRequest},
        {"empty", "", result::kBadRequest},
        {"a currency package", receipt("pkg_jewels", "order-2"), result::kNotFound},
        {"unknown product", receipt("pkg_zz", "order-3"), result::kNotFound},
    };
    // The cases run in order on one account that already holds the mail of order-1. The first case
    // is answered as a success although it delivers nothing, so the count of mails below is what
    // proves it.
    for (const Case& c : cases) {
        EXPECT_EQ(verify(api, token, c.receipt)["result"].asInt(), c.result) << c.what;
    }
    EXPECT_EQ(mails(api, token).size(), 1u);
    // A refused product leaves its order free for a good receipt.
    EXPECT_EQ(verify(api, token, receipt("pkg_b", "order-3"))["result"].asInt(), result::kOk);
    EXPECT_EQ(mails(api, token).size(), 2u);

    // The delivered orders survive a restart through the state file.
    GameApi again{config()};
    std::string error;
    ASSERT_TRUE(again.loadState(&error)) << error;
    // The same player id finds the same account in the loaded state, so the receipt made next is
    // identical to the one delivered before the restart.
    const std::string second = login(again);
    const Json::Value replay = verify(again, second, receipt("pkg_a", "order-1"));
    EXPECT_EQ(replay["result"].asInt(), result::kOk);
    EXPECT_TRUE(replay["data"]["is_transaction_finish"].asBool());
    EXPECT_EQ(mails(again, second).size(), 2u);
    // Another account's copy of the receipt is refused and delivers nothing.
    const std::string other = login(again, "someone-else");
    ASSERT_FALSE(other.empty());
    // The receipt still names the buyer's account while the token belongs to someone-else. The
    // buyer's own replay above was answered with kOk, so the answer depends on who sends the
    // receipt.
    EXPECT_EQ(verify(again, other, receipt("pkg_a", "order-1"))["result"].asInt(), result::kRefused);
    EXPECT_EQ(mails(again, other).size(), 0u);

    // The check answers a fresh id and token.
    Json::Value body;
    body["store"] = "google";
    body["product_id"] = "pkg_a";
    body["index"] = "500001";
    // This goes to the first server with its own token. The index is sent as text, and only the
    // lengths of the id and the token are checked since their values differ from call to call.
    Json::Value checked = call(api, "v1/shop/check_purchase", body, token);
    EXPECT_EQ(checked["result"].asInt(), result::kOk);
    EXPECT_EQ(checked["data"]["unique_id"].asString().size(), 16u);
    EXPECT_EQ(checked["data"]["purchase_token"].asString().size(), 32u);
}

}  // namespace
