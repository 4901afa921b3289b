#include <algorithm>
#include <string>

#include "events/EventManager.h"
#include "events/TreasureBoxLevelupEventInfo.h"
#include "store/LimitTimeEventManager.h"
#include "store/StoreLobbyFixture.h"
#include "support/LogCapture.h"

// The real-money purchase road from the main lobby's store: the confirmation, the platform
// purchase (the stand-in scripted), the local server's verification, the hand-over, the
// transaction finish and the completion, the rewards coming only by the server's mail; and the
// restore of paid but unfinished purchases.
namespace {

using storelobbytest::Op;
using storelobbytest::StoreLobby;

platform::AccountSdk::Outcome failure(int code, const std::string& message) {
    return platform::AccountSdk::failure(code, message);
}

hive::IAPV4Receipt unfinished(const std::string& pid, const std::string& order) {
    hive::IAPV4Receipt r;
    r.product.marketPid = pid;
    r.bypassInfo = platform::AccountSdk::getInstance()->receiptFor(pid, order);
    r.iapPayload = "";
    return r;
}

class StorePurchase : public StoreLobby {
protected:
    // The assets a purchase must not touch before the mail is claimed.
    struct Assets {
        long long jewels, freeJewels, gold;
        bool operator==(const Assets&) const = default;
    };
    Assets assets() const { return {held(ItemInfo::JEWEL), held(ItemInfo::BONUS_JEWEL), held(ItemInfo::GOLD)}; }

    // The confirmation of a package through the one entry, and its yes.
    void confirm(PackageInfo* p) {
        store->doCheckBeforePurchasePackage(p);
        driver->frames(30);
        ASSERT_TRUE(popup()->isOpen);
        ASSERT_EQ(popup()->kind, 12);
        ASSERT_TRUE(tapPopup(0));
    }
    // A whole purchase through the entry: bought, verified, finished, completed.
    void buy(PackageInfo* p) {
        const int before = p->buyCount;
        confirm(p);
        ASSERT_TRUE(waitFor([&] { return p->buyCount == before + 1; }));
        driver->frames(30);
    }
    void scriptVerify(const std::string& body) {
        gameserver::ScriptedReply reply;
        reply.body = body;
        server.server().scripts().add("/api/v1/shop/verify_purchase", reply);
    }
    bool wrapperIdle() const { return !hive()->sdkBusy && !hive()->purchaseRunning; }
};

TEST_F(StorePurchase, AVerifiedPurchaseWaitsHalfASecondFinishesAndLeavesTheRewardsToTheMail) {
    openStore(LobbyStore::kStatePackage);
    PackageInfo* starter = package(500001);
    const Assets before = assets();
    ASSERT_TRUE(tap(button(shop()->packageSheet(), 5, 1)));
    ASSERT_TRUE(popup()->isOpen);
    EXPECT_EQ(popup()->kind, 12);
    EXPECT_EQ(popup()->message, "ui993");
    EXPECT_EQ(popup()->title, "[ " + starter->name + " ]");
    EXPECT_EQ(user->confirmPackage, starter);
    ASSERT_TRUE(tapPopup(0));

    // Bought and verified: the server has mailed the rewards, the finish waits 0.5 s of frames.
    ASSERT_TRUE(waitFor([this] { return store->purchaseStep == StoreManager::PURCHASE_VERIFIED; }));
    ASSERT_EQ(count(Op::Purchase), 1);
    EXPECT_EQ(sdk()->calls().back().marketPid, "pkg_starter");
    EXPECT_TRUE(sdk()->calls().back().payload.empty());
    const auto mails = serverMails();
    ASSERT_EQ(mails.size(), 1u);
    Json::Value rewards(Json::arrayValue);
    for (auto [item, amount] : {std::pair{300002, 20}, std::pair{300001, 500}}) {
        Json::Value r;
        r["index"] = item;
        r["value"] = amount;
        rewards.append(r);
    }
    EXPECT_EQ(mails[0].reward, rewards);

    // A second purchase while this one is on its way is refused: no popup, no platform call.
    popup()->reset();
    store->doCheckBeforePurchasePackage(package(500102));
    store->doBuyRequestPurchase(package(500102));
    EXPECT_FALSE(popup()->isOpen);
    EXPECT_EQ(count(Op::Purchase), 1);

    // The half second runs from the verification, which may have come while the popup's
    // frames ran: wait out what is left of it but a tenth.
    ASSERT_GT(store->purchaseDelay, 0.0f);
    ASSERT_LE(store->purchaseDelay, StoreManager::kPurchaseHandOverDelay);
    driver->advance(std::max(0.0f, store->purchaseDelay - 0.1f));
    EXPECT_EQ(count(Op::TransactionFinish), 0);
    EXPECT_EQ(assets(), before);
    driver->advance(0.15f);
    // The finish goes to the platform on its own thread: wait for it rather than a fixed time.
    ASSERT_TRUE(waitFor([&] { return !finished().empty(); }));
    ASSERT_EQ(finished(), std::vector<std::string>{"pkg_starter"});
    ASSERT_TRUE(waitFor([&] { return starter->buyCount == 1; }));

    // The completion: its popup, the game log, the first-purchase flag; still no asset given.
    EXPECT_TRUE(popup()->isOpen);
    EXPECT_EQ(popup()->message, starter->name + "\nui903");
    EXPECT_TRUE(popup()->title.empty());
    // The game log goes up with the next upload.
    ASSERT_TRUE(waitFor([this] { return logs(PackageManager::kLogPackage).size() == 1u; }));
    EXPECT_EQ(logs(PackageManager::kLogPackage)[0]["IDX"].asInt(), 500001);
    EXPECT_TRUE(store->firstPurchased);
    EXPECT_TRUE(wrapperIdle());
    EXPECT_EQ(assets(), before);
    driver->advance(1.0f);
    EXPECT_EQ(starter->buyCount, 1);
    EXPECT_EQ(count(Op::TransactionFinish), 1);

    // Its button refreshes the mail box; claiming the mail adds the rewards.
    ASSERT_TRUE(tapPopup(0));
    ASSERT_TRUE(waitFor([this] { return !user->mailList.empty(); }));
    main()->doButtonMailReciveAll();
    driver->frames(30);
    ASSERT_TRUE(tapPopup(0));
    ASSERT_TRUE(waitFor([&] { return held(ItemInfo::GOLD) == before.gold + 500; }));
    EXPECT_EQ(held(ItemInfo::JEWEL), before.jewels + 20);
    capture("store_purchase_claimed");
}

TEST_F(StorePurchase, AGuestIsSentToTheLinkAndTheConfirmationNamesOnlyNamedPackages) {
    hive()->loginType = "GUEST";
    openStore(LobbyStore::kStatePackage);
    ASSERT_TRUE(tap(button(shop()->packageSheet(), 5, 1)));
    ASSERT_TRUE(popup()->isOpen);
    EXPECT_EQ(popup()->message, "ui893");
    EXPECT_EQ(popup()->twoButtons, 1);
    ASSERT_TRUE(tapPopup(0));
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupLinkSelect);
    EXPECT_EQ(count(Op::Purchase), 0);

    hive()->loginType = "GOOGLE";
    PackageInfo* plain = package(500110);
    ASSERT_TRUE(plain->name.empty());
    store->doCheckBeforePurchasePackage(plain);
    EXPECT_EQ(popup()->kind, 12);
    EXPECT_TRUE(popup()->title.empty());
    EXPECT_EQ(user->confirmPackage, plain);
    popup()->reset();

    // A package priced in a game currency never reaches the platform.
    store->doBuyRequestPurchase(package(500003));
    EXPECT_EQ(count(Op::Purchase), 0);
    EXPECT_TRUE(wrapperIdle());
}

TEST_F(StorePurchase, AVerificationThatForbidsTheFinishOrFailsAppliesNothing) {
    PackageInfo* starter = package(500001);
    const Assets before = assets();

    // Answered, but the finish is forbidden: "Verify Error" once, both flags down, no finish.
    scriptVerify(R"({"result": 0, "data": {"is_transaction_finish": false}})");
    confirm(starter);
    ASSERT_TRUE(waitFor([this] { return popup()->isOpen && popup()->message == "Verify Error"; }));
    driver->frames(30);
    EXPECT_EQ(store->purchaseStep, StoreManager::PURCHASE_IDLE);
    EXPECT_TRUE(wrapperIdle());
    ASSERT_TRUE(tapPopup(0));
    driver->advance(1.0f);
    EXPECT_FALSE(popup()->isOpen);

    // A failed request: the runner's popup alone; its button clears the road.
    scriptVerify(R"({"result": -6, "data": {}})");
    confirm(starter);
    ASSERT_TRUE(waitFor([this] { return popup()->isOpen && popup()->title == "Network Message !!"; }));
    driver->frames(30);
    EXPECT_FALSE(wrapperIdle());
    ASSERT_TRUE(tapPopup(0));
    driver->advance(1.0f);
    EXPECT_FALSE(popup()->isOpen);
    EXPECT_TRUE(wrapperIdle());
    EXPECT_EQ(store->purchaseStep, StoreManager::PURCHASE_IDLE);

    EXPECT_EQ(count(Op::TransactionFinish), 0);
    EXPECT_EQ(starter->buyCount, 0);
    EXPECT_TRUE(logs(PackageManager::kLogPackage).empty());
    EXPECT_FALSE(store->firstPurchased);
    EXPECT_EQ(assets(), before);
}

TEST_F(StorePurchase, ARefusedFinishCompletesNothingAndTheNextPurchaseGoesThrough) {
    PackageInfo* starter = package(500001);
    sdk()->script(Op::TransactionFinish, failure(-6100100, "The store could not finish"));
    confirm(starter);
    ASSERT_TRUE(waitFor([this] { return count(Op::TransactionFinish) == 1 && !hive()->sdkBusy; }));
    driver->frames(30);
    EXPECT_TRUE(popup()->isOpen);
    EXPECT_EQ(popup()->message, "The store could not finish");
    EXPECT_TRUE(wrapperIdle());
    EXPECT_EQ(starter->buyCount, 0);
    EXPECT_TRUE(logs(PackageManager::kLogPackage).empty());
    // Still paid and unfinished: the platform lists it for a restore.
    EXPECT_EQ(sdk()->unfinishedReceipts().size(), 1u);
    ASSERT_TRUE(tapPopup(0));

    // A later success of the platform finds no callback of this purchase left.
    hive()->getProductInfo();
    ASSERT_TRUE(waitFor([this] { return count(Op::ProductInfo) >= 2 && sdk()->waitIdle(std::chrono::seconds(1)); }));
    driver->frames(10);
    EXPECT_EQ(starter->buyCount, 0);
    EXPECT_FALSE(store->firstPurchased);

    buy(package(500102));
    EXPECT_EQ(package(500102)->buyCount, 1);
    EXPECT_TRUE(store->firstPurchased);
    EXPECT_TRUE(waitFor([this] { return logs(PackageManager::kLogPackage).size() == 1u; }));
}

TEST_F(StorePurchase, TheRestoreFinishesTheLastEntryFirstAndSkipsAnUnknownProduct) {
    sdk()->addUnfinished(unfinished("pkg_starter", "old-1"));
    sdk()->addUnfinished(unfinished("pkg_gone", "old-2"));
    sdk()->addUnfinished(unfinished("pkg_offer_comeback", "old-3"));
    testsupport::LogCapture log;
    store->marketConnectStarted = false;
    store->connectMarketOnce();
    ASSERT_TRUE(waitFor([this] { return popup()->isOpen && popup()->message == "ui863"; }));
    driver->frames(30);
    EXPECT_EQ(hive()->restoreInfoList.size(), 3u);
    ASSERT_TRUE(tapPopup(0));

    ASSERT_TRUE(waitFor([this] { return package(500001)->buyCount == 1; }));
    EXPECT_EQ(finished(), (std::vector<std::string>{"pkg_offer_comeback", "pkg_starter"}));
    EXPECT_EQ(package(500102)->buyCount, 1);
    EXPECT_TRUE(log.contains("\"pkg_gone\" names no package"));
    ASSERT_EQ(hive()->restoreInfoList.size(), 1u);
    EXPECT_EQ(hive()->restoreInfoList[0]->marketPid, "pkg_gone");
    EXPECT_EQ(serverMails().size(), 2u);
    EXPECT_EQ(count(Op::Purchase), 0);
    EXPECT_TRUE(wrapperIdle());

    // A receipt the server already delivered, sent again by its buyer, is only to be finished:
    // no second delivery.
    HttpRequestInfo::Instance()->verifyReceipt = sdk()->receiptFor("pkg_starter", "old-1");
    Json::Value body;
    body["app_id"] = "org.example.test";
    body["store"] = "google";
    body["purchase_bypass_info"] = HttpRequestInfo::Instance()->verifyReceipt;
    EXPECT_TRUE(loopback->call("v1/shop/verify_purchase", body));
    EXPECT_EQ(serverMails().size(), 2u);
    body["purchase_bypass_info"] = "not a receipt";
    EXPECT_FALSE(loopback->call("v1/shop/verify_purchase", body));
    EXPECT_EQ(serverMails().size(), 2u);
}

TEST_F(StorePurchase, APurchaseAppliesItsEffectsOnTheStoreAndTheEvents) {
    // A package with 300058 closes the ad-pass packages: they leave the package tab at once.
    openStore(LobbyStore::kStatePackage);
    shop()->doButtonPackageTap(2);
    buy(package(500203));
    EXPECT_FALSE(store->timePasses[0]->canPurchase);
    EXPECT_EQ(shop()->packageTab, 0);
    shop()->doButtonPackageTap(2);
    for (int i : shop()->packageList) {
        const int id = store->packageShopList[static_cast<std::size_t>(i)]->id;
        EXPECT_TRUE(id < 500201 || id > 500203) << id;
    }
    popup()->reset();

    // The limited offer's package ends the offer and the "store" document holds it bought.
    LimitTimeEventManager* limited = user->getLimitTimeEventManager();
    ASSERT_NE(limited, nullptr);
    limited->setOnLimitTimeEvent(0);
    ASSERT_TRUE(limited->isActiveLimitTimeEvent(0));
    buy(package(500101));
    EXPECT_FALSE(limited->isActiveLimitTimeEvent(0));
    EXPECT_EQ(limited->offers[0]->bought, 1);
    // A day before now, as read when the purchase applied (the clock may tick a second since).
    const unsigned long long dayAgo = app::FT2ULL(app::FTAddDay(app::FTGetNow(), -1));
    EXPECT_LE(app::FT2ULL(limited->offers[0]->endTime), dayAgo);
    EXPECT_GE(app::FT2ULL(limited->offers[0]->endTime) + 50000000ULL, dayAgo) << "within 5 seconds";
    // The "store" document the upload hands to the server holds the offer bought.
    EXPECT_TRUE(waitFor([this] {
        const Json::Value doc = server.server().api().withState([](gameserver::State& s) {
            for (auto& [id, a] : s.accounts)
                if (a.nickname == "tester" && a.saves.count("store")) return a.saves["store"].tree();
            return Json::Value();
        });
        return doc["LIMIT_TIME"]["0"][1].asBool();
    }));
    popup()->reset();

    // 300057 buys the running treasure-box pass's premium.
    auto pass = std::dynamic_pointer_cast<TreasureBoxLevelupEventInfo>(user->getEventManager()->getEvent(5));
    ASSERT_NE(pass, nullptr);
    EXPECT_FALSE(pass->isPremiumBought());
    buy(package(500209));
    EXPECT_TRUE(pass->isPremiumBought());
    EXPECT_EQ(pass->getSaveData()["PREMIUM"]["ISBUY"].asInt(), 1);

    // The market's prices replace the " Won" texts of the products it lists.
    sdk()->setProducts({{"pkg_starter", "$0.99", 0.99, "USD", "Starter"}});
    hive()->getProductInfo();
    ASSERT_TRUE(waitFor([this] { return !hive()->marketInfoList.empty(); }));
    store->SetProductList();
    EXPECT_EQ(package(500001)->priceText, "$0.99");
    EXPECT_NE(package(500102)->priceText.find(" Won"), std::string::npos);
}

}  // namespace
