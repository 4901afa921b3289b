#include <algorithm>
#include <string>

#include "platform/RewardedAdService.h"
#include "player/CostumeInfo.h"
#include "store/StoreLobbyFixture.h"
#include "support/LogCapture.h"

// The store's goods tabs from the main lobby: the charge tab's currency and ad cards, the
// package tab's categories and list, the costume selection.
namespace {

using storelobbytest::StoreLobby;

class StoreGoods : public StoreLobby {
protected:
    static constexpr int kGoodsRow = 26;
    const testsupport::ScreenDriver::Button* card(int frame) { return button(shop()->goodsAni(), kGoodsRow, frame); }
    bool shows(const std::string& text) const {
        const auto all = driver->texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    void setJewels(long long free, long long paid) {
        items->set(ItemInfo::BONUS_JEWEL, free);
        items->set(ItemInfo::JEWEL, paid);
    }
};

TEST_F(StoreGoods, ChargeCardsShowTheirAmountsPricesAndTheFreeJewelsBonus) {
    openStore(LobbyStore::kStateCharge);
    capture("store_charge");
    // Entry 13: 500 free jewels and a bonus of 50 (objects 4 and 8, and 12), for real money.
    EXPECT_TRUE(shows("x500"));
    EXPECT_TRUE(shows("x50"));
    // Larger free-jewel amounts are grouped as every other card's amount is.
    EXPECT_TRUE(shows("x1,000"));
    EXPECT_FALSE(shows("x1000"));
    EXPECT_TRUE(shows(package(500412)->priceText));
    EXPECT_NE(package(500412)->priceText.find(" Won"), std::string::npos);
    // The ad cards: the amount twice, buys left of the limit (and the 5,000 free jewels' card
    // its amount twice too).
    EXPECT_EQ(driver->countTexts("x5,000"), 4);
    EXPECT_TRUE(shows("3/3"));
    EXPECT_TRUE(shows("2/2"));
    // The gold cards' prices in jewels.
    EXPECT_TRUE(shows("250"));
    for (int frame : {10, 11, 12, 17, 18, 19, 20, 21, 22, 24, 25, 26}) EXPECT_NE(card(frame), nullptr) << frame;

    // The main lobby's jump to a section moves the list's target by the heads above it.
    const float start = static_cast<float>(shop()->chargeScroll.start);
    shop()->chargeShopGoScroll(2);
    EXPECT_FLOAT_EQ(shop()->chargeScroll.target, start - 300.0f * g->scale);
    shop()->chargeShopGoScroll(0);
    EXPECT_FLOAT_EQ(shop()->chargeScroll.target, start);
}

TEST_F(StoreGoods, ACurrencyCardAsksFirstAndTakesFreeJewelsFirstButNotWhatIsNotHeld) {
    openStore(LobbyStore::kStateCharge);
    // The gold cards sit below the list's window until it is scrolled to their section.
    shop()->chargeShopGoScroll(3);
    driver->frames(40);
    capture("store_charge_gold");
    const long long gold = held(ItemInfo::GOLD);

    // Not held: the shortfall text, no question, nothing taken.
    setJewels(10, 20);
    ASSERT_TRUE(tap(card(24)));
    EXPECT_TRUE(popup()->isOpen);
    EXPECT_EQ(popup()->message, "ui836");
    EXPECT_EQ(popup()->twoButtons, 0);
    closeBox();
    EXPECT_EQ(held(ItemInfo::BONUS_JEWEL), 10);
    EXPECT_EQ(held(ItemInfo::JEWEL), 20);

    // 50 jewels with 30 free and 100 paid: a question, then 0 free and 80 paid left.
    setJewels(30, 100);
    driver->frames(2);
    ASSERT_TRUE(tap(card(24)));
    ASSERT_TRUE(popup()->isOpen);
    EXPECT_EQ(popup()->twoButtons, 1);
    EXPECT_EQ(held(ItemInfo::JEWEL), 100);
    ASSERT_TRUE(tapPopup(0));
    EXPECT_EQ(held(ItemInfo::BONUS_JEWEL), 0);
    EXPECT_EQ(held(ItemInfo::JEWEL), 80);
    EXPECT_EQ(held(ItemInfo::GOLD), gold + 10000);
    EXPECT_EQ(package(500421)->buyCount, 1);
}

TEST_F(StoreGoods, AnAdCardPaysAfterTheAdAndAtItsLimitShowsNoAd) {
    platform::RewardedAdService* ads = platform::RewardedAdService::getInstance();
    openStore(LobbyStore::kStateCharge);
    setJewels(0, 0);
    PackageInfo* ad = package(500401);
    ad->buyCount = ad->buyLimit;
    driver->frames(2);
    const int shown = ads->showRequests(), loads = ads->loadRequests();
    ASSERT_TRUE(tap(card(10)));
    EXPECT_EQ(ads->showRequests(), shown);
    EXPECT_EQ(ads->loadRequests(), loads);
    EXPECT_EQ(held(ItemInfo::JEWEL), 0);

    // Under the limit the ad plays (loaded on the first press if none is) and pays once watched.
    ad->buyCount = 0;
    driver->frames(2);
    ASSERT_TRUE(tap(card(10)));
    if (ads->showRequests() == shown) {
        ASSERT_TRUE(waitFor([ads] { return ads->hasLoadedAd(); }));
        ASSERT_TRUE(tap(card(10)));
    }
    ASSERT_TRUE(waitFor([this] { return held(ItemInfo::JEWEL) == 20; }));
    EXPECT_EQ(ad->buyCount, 1);
    driver->frames(2);
    EXPECT_TRUE(shows("2/3"));
}

TEST_F(StoreGoods, ThePackageTabListsACategoryAndKeepsTwentyFourAtMost) {
    openStore(LobbyStore::kStatePackage);
    capture("store_package");
    auto listed = [this] {
        std::vector<int> ids;
        for (int i : shop()->packageList) ids.push_back(store->packageShopList[static_cast<std::size_t>(i)]->id);
        return ids;
    };
    EXPECT_EQ(listed(), (std::vector<int>{500001, 500003, 500005, 500110}));
    EXPECT_TRUE(shows(package(500001)->name));
    EXPECT_TRUE(shows(package(500001)->priceText));

    // A category outside 0 to 2 changes nothing; the category buttons switch.
    shop()->doButtonPackageTap(3);
    EXPECT_EQ(shop()->packageTab, 0);
    EXPECT_EQ(listed(), (std::vector<int>{500001, 500003, 500005, 500110}));
    ASSERT_TRUE(tap(button(shop()->packageSheet(), 4, 5)));
    EXPECT_EQ(shop()->packageTab, 2);
    EXPECT_EQ(listed().front(), 500201);
    capture("store_package_passes");

    // More than 24 of a category: the first 24, and a line says how many were left out.
    for (int i = 0; i < 30; ++i) store->packageShopList.push_back(package(500004));
    package(500004)->category = 0;
    testsupport::LogCapture log;
    shop()->setScrollPackage(0);
    EXPECT_EQ(shop()->packageList.size(), 24u);
    EXPECT_EQ(listed().front(), 500001);
    EXPECT_TRUE(log.contains("10 more left out"));
}

TEST_F(StoreGoods, SelectingANewCostumeSavesTheStoreOnceAndTheResetClearsIt) {
    ASSERT_FALSE(store->costumeShopList.empty());
    PackageInfo* first = store->costumeShopList[0];
    ASSERT_TRUE(first->isNew);
    NetDataManager* net = NetDataManager::Instance();
    net->reset();
    shop()->doButtonCostumeSelect(first);
    EXPECT_EQ(net->pendingSaveData().count("store"), 1u);
    EXPECT_FALSE(first->isNew);
    ASSERT_NE(shop()->selectedCostume, nullptr);
    net->reset();
    shop()->doButtonCostumeSelect(first);
    EXPECT_EQ(net->pendingSaveData().count("store"), 0u);
    EXPECT_EQ(shop()->selectedCostumeGoods, first);

    openStore(LobbyStore::kStateCostume);
    capture("store_costume");
    EXPECT_TRUE(shows(shop()->selectedCostume->name));
    shop()->doButtonCostumeTab(2);
    EXPECT_EQ(shop()->costumeCategory, 2);
    shop()->doButtonCostumeReset();
    EXPECT_EQ(shop()->selectedCostumeGoods, nullptr);
    EXPECT_EQ(shop()->selectedCostume, nullptr);
    driver->frames(2);
    EXPECT_TRUE(shows("0"));
}

}  // namespace
