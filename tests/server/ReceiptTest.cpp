// Store receipts over real TLS: the store stand-in signs each receipt for the account that
// bought it, and the server delivers only those, once.
#include <gtest/gtest.h>

#include "HttpClient.h"
#include "platform/AccountSdk.h"
#include "support/TestGameServer.h"

namespace {

using platform::AccountSdk;
using testsupport::TestGameServer;

// Every step goes through the HTTPS API: players log in, send receipts to verify_purchase and
// count their mails. A delivery shows up as a mail, so the mail count tells a real delivery from a
// mere result of 0.
TEST(Receipts, OnlyAReceiptSignedForTheBuyerDeliversAndOnlyOnce) {
    TestGameServer server;
    auto send = [&](const std::string& endpoint, const Json::Value& body, const std::string& token) {
        HttpCall c;
        c.url = server.url("/api/" + endpoint);
        c.caFile = testsupport::testCaFile();
        c.headers = {"X-API-KEY: " + server.apiKey()};
        if (!token.empty()) c.headers.push_back("Authorization: Bearer " + token);
        c.body = gameserver::writeCompact(body);
        return perform(c).json();
    };
    struct Player {
        std::string token, account;
    };
    auto login = [&](const std::string& id) {
        Json::Value body;
        body["player_id"] = id;
        const Json::Value in = send("v1/auth/login", body, "");
        return Player{in["data"]["accessToken"]["accessToken"].asString(),
                      std::to_string(in["data"]["user"]["account_id"].asUInt64())};
    };
    auto verify = [&](const Player& p, const std::string& receipt) {
        Json::Value body;
        body["app_id"] = "org.example.test";
        body["store"] = "google";
        body["purchase_bypass_info"] = receipt;
        return send("v1/shop/verify_purchase", body, p.token)["result"].asInt();
    };
    auto mailCount = [&](const Player& p) {
        return send("v1/mails/refresh", Json::Value(Json::objectValue), p.token)["data"]["mails"].size();
    };
    const Player buyer = login("receipt-buyer"), other = login("receipt-other");
    const std::string& key = testsupport::testReceiptKey();
    const std::string good = AccountSdk::receiptText("pkg_starter", "order-r1", buyer.account, key);
    std::string altered = good;
    // Swaps the 11 characters of pkg_starter for another package name and leaves the rest of the
    // signed text as it was, so the signature no longer matches.
    altered.replace(altered.find("pkg_starter"), 11, "pkg_godweapon");  // a dearer package

    // The order of the rows matters. The altered and the wrong-account rows use order-r1 before
    // its buyer does, so a refused attempt must not use up the order. The last two rows need the
    // accepted one before them: a replay by another account still gets -6, while the buyer gets 0
    // again.
    struct Case {
        const char* what;
        const Player& by;
        std::string receipt;
        int result;
    } cases[] = {
        {"unsigned, as a made-up receipt is", buyer, AccountSdk::receiptText("pkg_starter", "order-r0"), -6},
        {"signed under another key", buyer, AccountSdk::receiptText("pkg_starter", "order-r0", buyer.account, "guess"), -6},
        {"altered after signing", buyer, altered, -6},
        {"bought for another account", other, good, -6},
        {"the buyer's own", buyer, good, 0},
        {"replayed by another account", other, good, -6},
        {"sent again by its buyer: finished, not delivered again", buyer, good, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(verify(c.by, c.receipt), c.result) << c.what;
    // The buyer got 0 twice for order-r1 but has a single mail, so the second 0 delivered nothing.
    EXPECT_EQ(mailCount(buyer), 1u);
    EXPECT_EQ(mailCount(other), 0u);

    // The stand-in makes the same receipts for the account signed in.
    AccountSdk::getInstance()->setStoreAccount(other.account);
    // A new order number for the account set just above. The other player was refused twice
    // before, and this receipt is still accepted and brings that player's first mail.
    EXPECT_EQ(verify(other, AccountSdk::getInstance()->receiptFor("pkg_starter", "order-r2")), 0);
    EXPECT_EQ(mailCount(other), 1u);
}

}  // namespace
