#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/RXGraphics.h"
#include "online/HivePlugin.h"
#include "platform/AccountSdk.h"
#include "platform/Director.h"
#include "platform/Scheduler.h"
#include "support/TableFiles.h"
#include "support/TempDir.h"

// The store side and the uncalled sign-in side of the platform wrapper, against the SDK
// stand-in answering from its own thread.
namespace {

using Op = platform::AccountSdk::Operation;
using hive::ProviderType;

platform::AccountSdk::Outcome failure(int code, const std::string& message) {
    return platform::AccountSdk::failure(code, message);
}

hive::IAPV4Product product(const std::string& pid, double price) {
    return {pid, "$" + std::to_string(price), price, "USD", "Pack " + pid};
}

class HivePluginStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        sdk->reset();
        platform::Scheduler::getInstance()->runPending();
        savedErrors = g->serverErrorTable;
        // The localised purchase texts live in rows 4 and 10 to 15.
        std::vector<std::string> rows(28);
        for (int row : {4, 10, 11, 12, 13, 14, 15}) rows[row] = "text " + std::to_string(row);
        testsupport::writeTable(paths.resourceRoot() + "res/Data/string_server_error_en.dat",
                                testsupport::stringList(rows));
        ASSERT_TRUE(g->serverErrorTable.load("string_server_error_en", 0));
        fresh();
    }
    void TearDown() override {
        settle();
        sdk->reset();
        fresh();
        g->serverErrorTable = savedErrors;
    }
    void fresh() {
        hive->callbackReset();
        hive->sdkBusy = hive->purchaseRunning = hive->marketConnected = false;
        hive->maintenancePassed = hive->signOutPending = hive->conflictPending = hive->guestLogin = false;
        hive->byPassInfo.clear();
        hive->loginType.clear();
        hive->playerId = 0;
        hive->marketInfoList.clear();
        hive->restoreInfoList.clear();
        hive->setLastErrorText("");
    }
    void settle() {
        // An answer handled at the drain may start the next call: drain until all is quiet.
        for (int i = 0; i < 10; ++i) {
            ASSERT_TRUE(sdk->waitIdle(std::chrono::seconds(60)));
            if (platform::Scheduler::getInstance()->runPending() == 0) return;
        }
    }
    void record() {
        hive->setSuccessCallback([this] { fired.push_back("success"); });
        hive->setFailedCallback([this] { fired.push_back("failed"); });
        hive->setCancelCallback([this] { fired.push_back("cancel"); });
        hive->setConflictPlayerCallback([this] { fired.push_back("conflict"); });
    }
    std::vector<Op> operations() const {
        std::vector<Op> ops;
        for (const auto& c : sdk->calls()) ops.push_back(c.operation);
        return ops;
    }

    testsupport::ScopedPlatformPaths paths;
    RXGraphics* g = RXGraphics::Instance();
    RXExcel savedErrors;
    platform::AccountSdk* sdk = platform::AccountSdk::getInstance();
    HivePlugin* hive = HivePlugin::Instance();
    std::vector<std::string> fired;
};

TEST_F(HivePluginStoreTest, APurchaseFailureSetsTheTextByItsCode) {
    struct Case {
        int code;
        const char* text;  // lastErrorText afterwards
    };
    const Case cases[] = {
        {-6100201, "text 4"},  {-6100009, "text 10"}, {-6100006, "text 11"},   {-6100308, "text 12"},
        {-6100311, "text 13"}, {-6100312, "text 14"}, {-6000701, "text 15"},   {-999, "before"},
        {-6100912, "before"},  {-6100705, "before"},  {-123, "sdk says -123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        hive->setLastErrorText("before");
        fired.clear();
        record();
        sdk->script(Op::Purchase, failure(c.code, "sdk says " + std::to_string(c.code)));
        hive->hivePurchase("gem_100", "payload");
        EXPECT_TRUE(hive->sdkBusy);
        EXPECT_TRUE(hive->purchaseRunning);
        settle();
        EXPECT_EQ(fired, std::vector<std::string>{"failed"});
        EXPECT_EQ(hive->getLastErrorText(), c.text);
    }
}

TEST_F(HivePluginStoreTest, ASuccessfulPurchaseKeepsTheReceiptAndStaysBusyUntilFinished) {
    sdk->setProducts({product("gem_100", 0.99)});
    std::string receiptSeen;
    hive->setSuccessCallback([&] { receiptSeen = hive->getByPassInfo(); });
    hive->hivePurchase("gem_100", "order-7");
    settle();
    ASSERT_FALSE(receiptSeen.empty());
    EXPECT_EQ(hive->byPassInfo, receiptSeen);
    EXPECT_TRUE(hive->sdkBusy);
    ASSERT_EQ(sdk->calls().size(), 1u);
    EXPECT_EQ(sdk->calls()[0].marketPid, "gem_100");
    EXPECT_EQ(sdk->calls()[0].payload, "order-7");

    // Until it is finished the purchase is restorable, with its payload.
    record();
    hive->restore();
    EXPECT_TRUE(hive->sdkBusy);
    settle();
    EXPECT_FALSE(hive->sdkBusy);
    EXPECT_EQ(fired, std::vector<std::string>{"success"});
    ASSERT_EQ(hive->restoreInfoList.size(), 1u);
    EXPECT_EQ(hive->restoreInfoList[0]->marketPid, "gem_100");
    EXPECT_EQ(hive->restoreInfoList[0]->bypassInfo, receiptSeen);
    EXPECT_FALSE(hive->restoreInfoList[0]->payloadEmpty);

    // Finishing fires success while still busy, then clears the flag.
    bool busyInCallback = false;
    hive->setSuccessCallback([&] { busyInCallback = hive->sdkBusy; });
    hive->transactionFinish("gem_100");
    settle();
    EXPECT_TRUE(busyInCallback);
    EXPECT_FALSE(hive->sdkBusy);
    EXPECT_TRUE(sdk->unfinishedReceipts().empty());
}

TEST_F(HivePluginStoreTest, AFailedFinishReportsTheMessageAndClearsBusy) {
    record();
    sdk->script(Op::TransactionFinish, failure(-6100100, "not found"));
    hive->transactionFinish("gem_100");
    settle();
    EXPECT_EQ(fired, std::vector<std::string>{"failed"});
    EXPECT_EQ(hive->getLastErrorText(), "not found");
    EXPECT_FALSE(hive->sdkBusy);
}

TEST_F(HivePluginStoreTest, AStoreResultEmptiesEverySlotSoNoneFiresOnALaterResult) {
    // A refused finish fires failed; the success set for that finish is gone with it.
    record();
    sdk->script(Op::TransactionFinish, failure(-6100100, "refused"));
    hive->transactionFinish("gem_100");
    settle();
    EXPECT_EQ(fired, std::vector<std::string>{"failed"});
    hive->getProductInfo();
    settle();
    EXPECT_EQ(fired, std::vector<std::string>{"failed"});

    // A successful purchase takes the failed and cancel slots away too.
    record();
    hive->hivePurchase("gem_100", "");
    settle();
    sdk->script(Op::Purchase, failure(platform::AccountSdk::kPurchaseCancelled, "cancelled"));
    hive->hivePurchase("gem_100", "");
    settle();
    EXPECT_EQ(fired, (std::vector<std::string>{"failed", "success"}));
    EXPECT_EQ(hive->getLastErrorText(), "cancelled");
}

TEST_F(HivePluginStoreTest, AReceiptNamesItsProductAndAFreshOrder) {
    sdk->setProducts({product("gem_100", 0.99)});
    hive->hivePurchase("gem_100", "");
    settle();
    const std::string first = hive->getByPassInfo();
    EXPECT_EQ(first, sdk->receiptFor("gem_100", "order-1"));
    // A scripted success without a receipt still gets a fresh one.
    sdk->script(Op::Purchase, platform::AccountSdk::Outcome{});
    hive->hivePurchase("gem_100", "");
    settle();
    EXPECT_EQ(hive->getByPassInfo(), sdk->receiptFor("gem_100", "order-2"));
    EXPECT_EQ(platform::AccountSdk::receiptText("a\"b", "o"), R"({"market_pid": "a\"b", "order_id": "o"})");
    // Both stay unfinished until finished; one added by hand joins them.
    sdk->addUnfinished({product("gem_500", 4.99), "r9", ""});
    EXPECT_EQ(sdk->unfinishedReceipts().size(), 3u);
}

TEST_F(HivePluginStoreTest, MarketConnectAsksForTheProductsAndRebuildsTheList) {
    sdk->setProducts({product("gem_100", 0.99), product("gem_500", 4.99)});
    record();
    hive->marketConnect();
    settle();
    EXPECT_EQ(operations(), (std::vector<Op>{Op::MarketConnect, Op::ProductInfo}));
    EXPECT_TRUE(hive->GetInitMarketConnect());
    EXPECT_EQ(fired, std::vector<std::string>{"success"});
    ASSERT_EQ(hive->marketInfoList.size(), 2u);
    EXPECT_EQ(hive->marketInfoList[1]->marketPid, "gem_500");
    EXPECT_EQ(hive->marketInfoList[1]->price, 4.99);
    EXPECT_EQ(hive->marketInfoList[1]->title, "Pack gem_500");

    // A holder of the old list keeps its records; an empty list still succeeds.
    std::shared_ptr<HivePlugin::MarketInfo> held = hive->marketInfoList[0];
    hive->marketConnected = false;
    sdk->setProducts({});
    record();
    hive->getProductInfo();
    settle();
    EXPECT_TRUE(hive->marketInfoList.empty());
    EXPECT_TRUE(hive->marketConnected);
    EXPECT_EQ(fired, (std::vector<std::string>{"success", "success"}));
    EXPECT_EQ(held->marketPid, "gem_100");
}

TEST_F(HivePluginStoreTest, StoreFailuresFireNothingAndKeepTheTextOnlyForTheirQuietCodes) {
    struct Case {
        Op op;
        int code;
        const char* text;
    };
    const Case cases[] = {
        {Op::MarketConnect, -6100201, "before"}, {Op::MarketConnect, -6100010, "before"},
        {Op::MarketConnect, -6100914, "msg"},    {Op::ProductInfo, -6100914, "before"},
        {Op::ProductInfo, -6100502, "before"},   {Op::ProductInfo, -6100201, "msg"},
        {Op::Restore, -6100201, "before"},
    };
    hive->marketInfoList.push_back(std::make_shared<HivePlugin::MarketInfo>());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.op)) + " " + std::to_string(c.code));
        hive->setLastErrorText("before");
        record();
        sdk->script(c.op, failure(c.code, "msg"));
        if (c.op == Op::MarketConnect) hive->marketConnect();
        if (c.op == Op::ProductInfo) hive->getProductInfo();
        if (c.op == Op::Restore) hive->restore();
        settle();
        EXPECT_EQ(hive->getLastErrorText(), c.text);
        EXPECT_FALSE(hive->sdkBusy);
    }
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(hive->marketConnected);
    EXPECT_EQ(hive->marketInfoList.size(), 1u);
    // A failed connect never asks for products.
    EXPECT_EQ(operations()[1], Op::MarketConnect);
}

TEST_F(HivePluginStoreTest, RestoreListsEveryReceiptAndRemovalTakesTheFirstMatchOnly) {
    platform::AccountSdk::Outcome o;
    o.receipts = {{product("a", 1), "r1", "p"},
                  {product("b", 1), "r2", ""},
                  {product("a", 1), "r1", "p"},
                  {product("c", 1), "r3", "p"}};
    sdk->script(Op::Restore, o);
    hive->restore();
    settle();
    ASSERT_EQ(hive->restoreInfoList.size(), 4u);
    EXPECT_TRUE(hive->restoreInfoList[1]->payloadEmpty);
    EXPECT_FALSE(hive->restoreInfoList[0]->payloadEmpty);

    const auto second = hive->restoreInfoList[2];
    hive->restoreInfoListRemove("a", "r1");
    ASSERT_EQ(hive->restoreInfoList.size(), 3u);
    EXPECT_EQ(hive->restoreInfoList[0]->marketPid, "b");
    EXPECT_EQ(hive->restoreInfoList[1], second);
    EXPECT_EQ(hive->restoreInfoList[2]->marketPid, "c");
    hive->restoreInfoListRemove("a", "r9");  // both texts must match
    hive->restoreInfoListRemove("zz", "r1");
    EXPECT_EQ(hive->restoreInfoList.size(), 3u);
    hive->transactionMultiFinish({"a", "b"});
    EXPECT_EQ(operations(), std::vector<Op>{Op::Restore});
}

// --- the uncalled sign-in side

hive::PlayerInfo signedPlayer(std::int64_t id, ProviderType provider) {
    hive::PlayerInfo p;
    p.playerId = id;
    p.playerName = "p" + std::to_string(id);
    p.providerInfoData[provider] = {provider, hive::ProviderInfo::stringProviderType(provider), ""};
    return p;
}

TEST_F(HivePluginStoreTest, SignInSuccessUpdatesThePlayerAndAGuestSignInIsAlwaysAGuest) {
    sdk->setCurrentPlayer(signedPlayer(42, ProviderType::GOOGLE));
    record();
    hive->autoSignin();
    settle();
    EXPECT_EQ(hive->GetPlayer_ID(), "42");
    EXPECT_EQ(hive->GetLoginType(), "GOOGLE");
    record();
    hive->signin();
    settle();
    EXPECT_EQ(hive->GetLoginType(), "GUEST");
    EXPECT_TRUE(hive->guestLogin);
    EXPECT_EQ(fired, (std::vector<std::string>{"success", "success"}));
    ASSERT_EQ(sdk->calls().size(), 2u);
    EXPECT_EQ(sdk->calls()[0].provider, ProviderType::AUTO);
    EXPECT_EQ(sdk->calls()[1].provider, ProviderType::GUEST);
}

TEST_F(HivePluginStoreTest, SignInFailuresLeadToTheirNextCall) {
    struct Case {
        int code;
        std::vector<Op> calls;  // after the failed sign-in
        bool signOutPending, conflictPending;
    };
    const Case cases[] = {
        {-1200708, {Op::ShowSignIn}, false, false},
        {-1200046, {Op::ShowSignIn}, false, false},
        {-1200013, {Op::SignIn}, false, false},
        {-1200009, {Op::SignOut}, true, false},
        {-1200007, {Op::ShowConflict, Op::ShowSignIn}, false, false},
        {-5, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        fresh();
        sdk->reset();
        sdk->script(Op::SignIn, failure(c.code, "why"));
        hive->autoSignin();
        settle();
        std::vector<Op> ops = operations();
        ops.erase(ops.begin());
        EXPECT_EQ(ops, c.calls);
        EXPECT_EQ(hive->signOutPending, c.signOutPending);
        // The conflict screen's default answer (kept) clears the flag and shows the sign-in.
        EXPECT_EQ(hive->conflictPending, c.conflictPending);
        EXPECT_EQ(hive->getLastErrorText(), "why");
    }
}

TEST_F(HivePluginStoreTest, TheConflictScreenTakesTheOtherPlayerAndItsProvider) {
    sdk->setCurrentPlayer(signedPlayer(7, ProviderType::APPLE));
    platform::AccountSdk::Outcome o = failure(-1200045, "");
    o.player = std::make_shared<hive::PlayerInfo>(signedPlayer(8, ProviderType::GOOGLE));
    sdk->script(Op::ShowConflict, o);
    hive->conflictPending = true;
    record();
    hive->conflictPlayer();
    settle();
    EXPECT_EQ(fired, std::vector<std::string>{"conflict"});
    EXPECT_EQ(hive->GetPlayer_ID(), "8");
    // The provider is the SDK's current player's, as the SDK names it.
    EXPECT_EQ(hive->GetLoginType(), "APPLE");
    EXPECT_FALSE(hive->guestLogin);
    EXPECT_FALSE(hive->conflictPending);

    // A closed conflict screen without a pending conflict does nothing.
    sdk->script(Op::ShowConflict, failure(-1201300, ""));
    hive->conflictPlayer();
    settle();
    EXPECT_EQ(operations().back(), Op::ShowConflict);
}

TEST_F(HivePluginStoreTest, TheSignInScreenComesBackAfterAFailure) {
    sdk->setCurrentPlayer(signedPlayer(9, ProviderType::HIVE));
    sdk->script(Op::ShowSignIn, failure(-3, "closed"));
    record();
    hive->showSignin();
    settle();
    EXPECT_EQ(operations(), (std::vector<Op>{Op::ShowSignIn, Op::ShowSignIn}));
    EXPECT_EQ(fired, std::vector<std::string>{"success"});
    EXPECT_EQ(hive->GetLoginType(), "HIVE");
    EXPECT_EQ(hive->getLastErrorText(), "closed");
}

TEST_F(HivePluginStoreTest, SyncTermsInquiryAndAnalyticsFireNoCallback) {
    record();
    sdk->script(Op::SyncAccount, failure(-1200007, "conflict"));
    hive->syncAccount();
    settle();
    EXPECT_EQ(hive->getLastErrorText(), "");
    sdk->script(Op::SyncAccount, failure(-4, "sync failed"));
    hive->syncAccount();
    hive->showTerms();
    hive->showMyInquiry();
    settle();
    EXPECT_EQ(hive->getLastErrorText(), "sync failed");
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(sdk->calls()[0].provider, ProviderType::UNKNOWN);

    hive->sendAnalyticsLog("level", 12.0);
    hive->sendAnalyticsLog("stage", std::string("3-1"));
    const auto logs = sdk->analyticsLogs();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(std::get<double>(logs[0].at("level")), 12.0);
    EXPECT_EQ(std::get<std::string>(logs[1].at("stage")), "3-1");
}

TEST_F(HivePluginStoreTest, TheMaintenanceCheckPassesOrQuits) {
    hive->severcheckMaintenance();
    settle();
    EXPECT_TRUE(hive->maintenancePassed);
    EXPECT_EQ(sdk->pushPermissionRequests(), 1);
    EXPECT_FALSE(platform::Director::getInstance()->isEnded());

    hive->maintenancePassed = false;
    platform::AccountSdk::Outcome notice;
    notice.maintenance.push_back({"Maintenance", "Back soon"});
    sdk->script(Op::CheckMaintenance, notice);
    hive->severcheckMaintenance();
    settle();
    EXPECT_FALSE(hive->maintenancePassed);
    EXPECT_TRUE(platform::Director::getInstance()->isEnded());
    platform::Director::getInstance()->reset();
}

}  // namespace
