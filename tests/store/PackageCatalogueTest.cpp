/*
 * Checks the package catalogue on the sample tables: which packages may be bought or are hidden,
 * how a price is tested and taken, and what a grant leaves behind. Most tests follow the purchase
 * path, first isCanBuyGoods() to decide and then doRewardGoods() to charge, grant, count and log.
 * Results are read from the item counters, the game log, the pending store document and the reward
 * box. One test puts a recording shell in place to see the calls and their order. Packages are the
 * catalogue's own records, so a test that edits one changes what the catalogue then uses.
 */
#include <json/json.h>

#include "frame/PopupManager.h"
#include "growth/GodWeaponManager.h"
#include "player/LogManager.h"
#include "player/PlayerBattleInfo.h"
#include "store/StoreFixture.h"
#include "support/RecordingShell.h"

namespace {

using storetest::gameTime;
using storetest::StoreFixture;

using PackageCatalogue = StoreFixture;

// The last game-log entry of a type, or null.
Json::Value lastLog(int type) {
    // The loop does not stop at a match, so a later entry replaces an earlier one. Without a match
    // the value stays null, which callers can tell by its type.
    Json::Value found;
    for (const Json::Value& entry : LogManager::Instance()->getLogs()) {
        if (entry["type"].asInt() == type) found = entry["log"];
    }
    return found;
}

TEST_F(PackageCatalogue, TheBuyTypeDecidesWhetherAPackageCanBeBoughtNow) {
    // The limit and the window are separate conditions. Type 1 needs both, type 2 looks at the
    // window alone, and type 3 at the limit alone, so it passes with no window set.
    const struct {
        int type;
        int limit;
        int count;
        bool inWindow;
        bool canBuy;
        const char* why;
    } cases[] = {
        {0, 0, 9, false, true, "type 0 always"},
        {1, 1, 0, true, true, "type 1 in its window, under its limit"},
        {1, 1, 1, true, false, "type 1 at its limit"},
        {1, 1, 0, false, false, "type 1 outside its window even with no count"},
        {2, 0, 5, true, true, "type 2 ignores the limit"},
        {2, 0, 0, false, false, "type 2 outside its window"},
        {3, 1, 0, false, true, "type 3 under its limit, any date"},
        {4, 2, 2, true, false, "type 4 at its limit"},
        {5, 2, 1, true, true, "type 5 under its limit"},
        {6, 3, 3, true, false, "type 6 at its limit"},
        {7, 9, 0, true, false, "type 7 never"},
    };
    PackageManager* catalogue = PackageManager::Instance();
    for (const auto& c : cases) {
        PackageInfo p;
        p.buyType = c.type;
        p.buyLimit = c.limit;
        p.buyCount = c.count;
        // A case outside its window is given no dates at all, so it stands for a package whose
        // window was never set.
        if (c.inWindow) p.setTime(20240301, 20240306);  // the fixture's now is Wednesday 2024-03-06
        // Starts at a value no case uses, which proves that the type is written back even when the
        // answer is no.
        int type = -1;
        EXPECT_EQ(catalogue->isCanBuyType(&p, type), c.canBuy) << c.why;
        EXPECT_EQ(type, c.type) << c.why;
    }
    // The window's last second still holds.
    PackageInfo p;
    p.buyType = 2;
    p.setTime(20240301, 20240306);
    // The end date counts as a whole day: 23:59:59 on the 6th is inside the window and midnight,
    // one second later, is outside.
    setTime(gameTime(2024, 3, 6, 23, 59, 59));
    EXPECT_TRUE(catalogue->isCanBuyType(&p));
    setTime(gameTime(2024, 3, 7));
    EXPECT_FALSE(catalogue->isCanBuyType(&p));
}

TEST_F(PackageCatalogue, RecordsComeFromTheTablesWithPositivePairsAndWonPrices) {
    PackageInfo* starter = package(500001);
    EXPECT_EQ(starter->priceText, "1,200 Won");
    EXPECT_EQ(starter->name, "Starter pack");
    // Group 240100 holds pairs with an id of 0 and an amount of 0: only the two whole ones stay.
    PackageInfo* jewels = package(500002);
    ASSERT_EQ(jewels->rewards.size(), 2u);
    EXPECT_EQ(jewels->rewards[0]->itemId, 300002);
    EXPECT_EQ(jewels->rewards[1]->itemId, 300007);
    // This package has no price text, unlike the starter pack, whose text is a formatted amount in
    // won.
    EXPECT_TRUE(jewels->priceText.empty());
    // Pointers are compared, not contents: the search by product id must return the same record as
    // the search by number.
    EXPECT_EQ(PackageManager::Instance()->findPIDtoPackageInfo("pkg_bless_7"), package(500205));
    EXPECT_EQ(PackageManager::Instance()->findPIDtoPackageInfo("none"), nullptr);
    EXPECT_TRUE(PackageManager::Instance()->isBlessingPackage(package(500207)));
    EXPECT_TRUE(PackageManager::Instance()->isAdPassPackage(package(500202)));
    EXPECT_FALSE(PackageManager::Instance()->isAdPassPackage(package(500205)));
}

TEST_F(PackageCatalogue, TheGodWeaponPackageWaitsForItsContentAndPassPackagesForTheirPass) {
    PackageManager* catalogue = PackageManager::Instance();
    GodWeaponManager* godWeapons = user->getPlayerBattleInfo()->getGodWeaponManager();
    ASSERT_NE(godWeapons, nullptr);
    godWeapons->contentOpen = 0;
    // The two questions are independent. The buy type still allows the purchase while the closed
    // content disables the package, so one answer does not stand for the other.
    EXPECT_TRUE(catalogue->isCanBuyType(package(500058)));
    EXPECT_TRUE(catalogue->isPackageDisable(package(500058)));
    godWeapons->contentOpen = 1;
    EXPECT_FALSE(catalogue->isPackageDisable(package(500058)));

    // A pass package is shown while its pass has ended and may be bought.
    EXPECT_FALSE(catalogue->isPackageDisable(package(500201)));
    // Pass 0 now has seven days to run, which disables its package. The one checked after it
    // belongs to the other pass and stays available.
    store->timePassAddTime(0, 7);
    EXPECT_TRUE(catalogue->isPackageDisable(package(500201)));
    EXPECT_FALSE(catalogue->isPackageDisable(package(500205)));
    // No time was added to pass 1, so here the purchase flag alone disables the package.
    store->setIsCanPurchaseTimePass(1, false);
    EXPECT_TRUE(catalogue->isPackageDisable(package(500206)));
}

TEST_F(PackageCatalogue, AnAdPackageIsGrantedWithoutItsPrice) {
    PackageManager* catalogue = PackageManager::Instance();
    store->checkUpgrade();                 // the day's reset, as any session has had it
    PackageInfo* pouch = package(500007);  // type 6, priced 100 diamonds
    // With both diamond counters empty, the price of 100 could not be met, so passing the check
    // below shows that the price is not asked for.
    items->set(ItemInfo::JEWEL, 0);
    items->set(ItemInfo::BONUS_JEWEL, 0);
    items->set(ItemInfo::UNIT_SUMMON_TICKET, 0);
    ASSERT_TRUE(catalogue->isCanBuyGoods(pouch, true));
    catalogue->doRewardGoods(pouch);
    EXPECT_EQ(items->getAmount(ItemInfo::JEWEL), RXInteger(0));
    EXPECT_EQ(items->get(ItemInfo::UNIT_SUMMON_TICKET), RXInteger(10));
    // The purchase is still counted, although nothing was paid.
    EXPECT_EQ(pouch->buyCount, 1);
    EXPECT_EQ(LobbyManager::Instance()->buyRewards.rewards.size(), 1u);
    EXPECT_TRUE(LobbyManager::Instance()->buyRewards.pending);
}

TEST_F(PackageCatalogue, ADiamondPriceIsTakenFromBothCountersFreeOnesFirst) {
    PackageManager* catalogue = PackageManager::Instance();
    PackageInfo* box = package(500006);  // type 5: box keys
    // Overrides the table's price so that the free diamonds do not cover it: 30 come from the
    // bonus counter and the other 20 from the 100 paid ones, leaving 0 and 80.
    box->price = 50;
    items->set(ItemInfo::BONUS_JEWEL, 30);
    items->set(ItemInfo::JEWEL, 100);
    // Noted before the purchase, so the check measures the gain of 100 keys whatever the player
    // started with.
    const RXInteger keys = items->get(ItemInfo::MAGIC_BOX);
    ASSERT_TRUE(catalogue->isCanBuyGoods(box, true));
    catalogue->doRewardGoods(box);
    EXPECT_EQ(items->get(ItemInfo::BONUS_JEWEL), RXInteger(0));
    EXPECT_EQ(items->get(ItemInfo::JEWEL), RXInteger(80));
    EXPECT_EQ(items->get(ItemInfo::MAGIC_BOX), keys + RXInteger(100));
    const Json::Value spend = lastLog(ItemInfo::kLogJewel);
    // Stops here if no spending was logged, since the next line reads the entry as an array whose
    // first element is the reason code.
    ASSERT_TRUE(spend.isArray());
    EXPECT_EQ(spend[0].asString(), "PRG");

    // Everything goes up at the next frame, the store with the new count.
    EXPECT_EQ(NetDataManager::Instance()->getUploadCountdown(), 0.0f);
    // The store document is keyed by package id, and the first element of each entry checked here
    // is the purchase count.
    EXPECT_EQ(pendingStore()["500006"][0].asInt(), 1);
}

TEST_F(PackageCatalogue, AShortfallIsRefusedAndToldAndAPemberloPriceIsNotTaken) {
    testsupport::ScopedStringTable texts({{836, "Not enough"}, {7, "OK"}});
    PackageManager* catalogue = PackageManager::Instance();
    PackageInfo* once = package(500005);  // 500 diamonds
    // One diamond short of the price, with the bonus counter emptied so that it cannot make up the
    // difference.
    items->set(ItemInfo::JEWEL, 499);
    items->set(ItemInfo::BONUS_JEWEL, 0);
    // With false as the second argument the refusal is silent. This is tried before the call with
    // true, since a message left by that one would hide a popup raised here.
    EXPECT_FALSE(catalogue->isCanBuyGoods(once, false));
    EXPECT_TRUE(PopupManager::Instance()->message.empty());
    EXPECT_FALSE(catalogue->isCanBuyGoods(once, true));
    EXPECT_EQ(PopupManager::Instance()->message, "Not enough");
    EXPECT_EQ(items->get(ItemInfo::JEWEL), RXInteger(499));

    // Both Pemberlo counters together pay; the grant takes nothing from them.
    PackageInfo* chest = package(500008);  // 50 Pemberlo
    // Neither counter reaches 50 alone, but together they hold 60, so the check passes only if it
    // adds them up.
    items->set(ItemInfo::PEMBERLO, 30);
    items->set(ItemInfo::PEMBERLO_FREE, 30);
    ASSERT_TRUE(catalogue->isCanBuyGoods(chest, true));
    catalogue->doRewardGoods(chest);
    EXPECT_EQ(items->get(ItemInfo::PEMBERLO), RXInteger(30));
    EXPECT_EQ(items->get(ItemInfo::PEMBERLO_FREE), RXInteger(30));
    // The 499 diamonds left from the refused purchase plus the chest's 300.
    EXPECT_EQ(items->get(ItemInfo::JEWEL), RXInteger(799));
}

// What the package rules ask of the shell, seen without a frame: the refusal's popup, and the
// reward box emptied, filled with each reward under the package reason and shown under its
// title, in that order. The rule grants the rewards and the box only shows them.
TEST_F(PackageCatalogue, ThePackageRulesAskTheShellForTheRefusalAndTheRewardBox) {
    testsupport::ScopedStringTable texts({{836, "Not enough"}, {1108, "Rewards"}});
    testsupport::RecordingShell shell;
    // Declared after the shell it installs, so it is destroyed first and the shell outlives its
    // use.
    testsupport::ScopedShell installed(shell);
    PackageManager* catalogue = PackageManager::Instance();
    items->set(ItemInfo::JEWEL, 0);
    items->set(ItemInfo::BONUS_JEWEL, 0);
    PackageInfo* once = package(500005);  // 500 diamonds
    EXPECT_FALSE(catalogue->isCanBuyGoods(once, true));
    PackageInfo* sack = package(500004);  // 2000 gold and 5 skill tickets for 1000 gold
    // Exactly the price, which brings the gold to 0 before the sack's 2,000 are added.
    items->set(ItemInfo::GOLD, 1000);
    catalogue->doRewardGoods(sack);
    const std::vector<std::string> expected = {"popup 0 0 Not enough", "rewards reset", "reward 300001 2000 PRG",
                                               "reward 300005 5 PRG", "rewards shown Rewards"};
    // The whole list is compared, so an extra, missing or reordered call fails as well.
    EXPECT_EQ(shell.calls, expected);
    EXPECT_TRUE(shell.rewardsPending());
    EXPECT_EQ(items->get(ItemInfo::GOLD), RXInteger(2000)) << "the price taken, the sack's gold granted";
    // The recording shell received the rewards, so the lobby's own reward box has nothing in it.
    EXPECT_TRUE(LobbyManager::Instance()->buyRewards.rewards.empty());
}

TEST_F(PackageCatalogue, TheGrantLogHoldsTheIdAndOneKeyPerItem) {
    PackageManager* catalogue = PackageManager::Instance();
    PackageInfo* sack = package(500004);  // 2000 gold and 5 skill tickets for 1000 gold
    // A second gold reward beside the table's 2,000, to show what happens when one item occurs
    // twice in a package.
    auto again = std::make_unique<REWARD_INFO>();
    again->itemId = 300001;
    again->amount = 300;
    // The package owns its rewards, so the new one is moved into its list.
    sack->rewards.push_back(std::move(again));
    items->set(ItemInfo::GOLD, 1000);
    catalogue->doRewardGoods(sack);
    const Json::Value payload = lastLog(PackageManager::kLogPackage);
    EXPECT_EQ(payload["IDX"].asInt(), 500004);
    EXPECT_EQ(payload["300001"].asInt(), 300);  // the later of the two gold rewards
    EXPECT_EQ(payload["300005"].asInt(), 5);
    // The id, the gold and the skill tickets: three rewards give two item keys, because both gold
    // rewards share one.
    EXPECT_EQ(payload.size(), 3u);
    // Both gold rewards are granted even though the log keeps one amount: 1,000 less the price of
    // 1,000, plus 2,000 and 300.
    EXPECT_EQ(items->get(ItemInfo::GOLD), RXInteger(2300));
}

}  // namespace
