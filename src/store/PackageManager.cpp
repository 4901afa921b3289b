/*
 * Builds the package catalogue from the tables, decides whether a package may be bought and
 * carries a purchase through. isCanBuyGoods asks the question, and doRewardGoods then takes the
 * price, grants the rewards, counts the purchase and saves; it tests neither price nor limit
 * itself, so the question has to come first. doPostMailRewardGoods logs and counts a purchase
 * without granting anything. The buy counts live in the shared PackageInfo records, which
 * StoreManager saves, restores and resets.
 */
#include "store/PackageManager.h"

#include "battle/GameManager.h"
#include "engine/RXExcel.h"
#include "engine/RXInteger.h"
#include "engine/RXStringTable.h"
#include "growth/GodWeaponManager.h"
#include "online/NetDataManager.h"
#include "player/CostumeManager.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/RXShell.h"
#include "player/RewardPayout.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManager.h"
#include "store/StoreManager.h"

namespace {
// "packagetable" int columns.
enum Column : int {
    kId = 0,
    kNameRow = 1,
    kBuyType = 2,
    kBuyLimit = 3,
    kRewardGroup = 4,
    kSaleStart = 5,
    kSaleEnd = 6,
    kPriceItem = 7,
    kPrice = 8,
    kIntField = 9,
    kLabelRow = 10,
    kBonusPercent = 11,
};
constexpr int kRewardPairs = 6;
// UI text of a price that is not covered.
constexpr int kTextNotEnough = 836;
constexpr int kTextRewardTitle = 1108;
// Reason tag of a package bought with game currency.
constexpr const char* kReasonPackage = "PRG";

bool isTimed(int buyType) { return buyType == 1 || buyType == 2; }

// One match between the rewards and the list is enough; a package without rewards gives false.
bool hasReward(const PackageInfo* info, std::initializer_list<int> items) {
    for (const auto& r : info->rewards) {
        for (int id : items) {
            if (r->itemId == id) return true;
        }
    }
    return false;
}

bool isPemberlo(int item) { return item == ItemInfo::PEMBERLO || item == ItemInfo::PEMBERLO_FREE; }
}  // namespace

PackageManager* PackageManager::Instance() {
    static PackageManager* instance = new PackageManager();
    return instance;
}

// clear() frees the records, so PackageInfo pointers taken earlier dangle;
// StoreManager::initShopInfo, which keeps such pointers in its lists, has to run after this.
void PackageManager::init() {
    packages.clear();
    RXExcel table("packagetable");
    RXExcel names("string_package_" + GameManager::languageCode());
    const RXExcel& rewards = GameManager::Instance()->getTable("rewardtable");
    for (int row = 0; row < table.rowCount; ++row) {
        auto p = std::make_unique<PackageInfo>();
        p->id = table.getInt(row, kId);
        p->name = names.getString(table.getInt(row, kNameRow));
        p->buyType = table.getInt(row, kBuyType);
        p->buyLimit = table.getInt(row, kBuyLimit);
        p->setTime(table.getInt(row, kSaleStart), table.getInt(row, kSaleEnd));
        p->labelRow = table.getInt(row, kLabelRow);
        const int groupRow = rewards.findRow(0, table.getInt(row, kRewardGroup));
        // A group that is not found gives a negative row, and the package stays without rewards.
        // Column 0 holds the group, so pair k sits in columns 2k+1 and 2k+2: pair 0 in 1 and 2,
        // pair 5 in 11 and 12.
        for (int k = 0; groupRow >= 0 && k < kRewardPairs; ++k) {
            const int item = rewards.getInt(groupRow, 2 * k + 1);
            const int amount = rewards.getInt(groupRow, 2 * k + 2);
            if (item <= 0 || amount <= 0) continue;
            auto r = std::make_unique<REWARD_INFO>();
            r->itemId = item;
            r->amount = amount;
            p->rewards.push_back(std::move(r));
        }
        p->priceItem = table.getInt(row, kPriceItem);
        p->price = table.getInt(row, kPrice);
        // Price item 0 marks a price in Won; just these packages get a price text here.
        if (p->priceItem == 0) {
            RXInteger shown(table.getInt(row, kPrice));
            shown.setString();
            p->priceText = shown.displayText + " Won";
        }
        p->intField = table.getInt(row, kIntField);
        p->bonusPercent = table.getInt(row, kBonusPercent);
        p->productId = table.getString(row, 0);
        p->text1 = table.getString(row, 1);
        p->text2 = table.getString(row, 2);
        // findPIDtoPackageInfo matches this id, which starts out as the table's own.
        p->marketProductId = p->productId;
        packages.push_back(std::move(p));
    }
}

PackageInfo* PackageManager::getPackage(int id) {
    for (const auto& p : packages) {
        if (p->id == id) return p.get();
    }
    return nullptr;
}

PackageInfo* PackageManager::findPIDtoPackageInfo(std::string productId) {
    for (const auto& p : packages) {
        if (p->marketProductId == productId) return p.get();
    }
    return nullptr;
}

// buyType is written for any non-null record, even when the answer is false. With a limit of 3, a
// count of 2 may buy and a count of 3 may not. Types 3 to 6 share this test and differ in when
// StoreManager's resets clear the count: 4 and 6 at the daily one, 5 at the weekly one, 3 at
// neither.
bool PackageManager::isCanBuyType(PackageInfo* info, int& buyType) {
    if (!info) return false;
    buyType = info->buyType;
    const bool underLimit = info->buyCount < info->buyLimit;
    const bool onSale =
        !isTimed(buyType) || app::IsPeriodTimeAvailable(info->startTime, info->endTime, app::FTGetNow());
    switch (buyType) {
        case 0:
            return true;
        case 1:
            return onSale && underLimit;
        case 2:
            return onSale;
        case 3:
        case 4:
        case 5:
        case 6:
            return underLimit;
        default:
            return false;
    }
}

bool PackageManager::isCanBuyType(PackageInfo* info) {
    int buyType = 0;
    return isCanBuyType(info, buyType);
}

// Price first, then sale window and limit. The popup belongs to the price alone; a refusal by
// isCanBuyType is silent. Type 6 skips the price test here, as doRewardGoods skips the payment.
bool PackageManager::isCanBuyGoods(PackageInfo* info, bool showMessage) {
    if (!info) return false;
    if (info->buyType != 6 &&
        UserDataManager::Instance()->getItemInfo()->getAmount(info->priceItem) < info->price.get()) {
        if (showMessage) RXShell::get().showPopup(0, 0, RXStringTable::text(kTextNotEnough), 0.0f);
        return false;
    }
    return isCanBuyType(info);
}

void PackageManager::grantBuyReward(const REWARD_INFO& reward) {
    // Granted at once, logged under the package reason and queued for the reward popup; the
    // Pemberlo counters are the server's own (the popup shows them, the mail brings them).
    RX::payReward(reward.itemId, reward.amount, kReasonPackage);
}

void PackageManager::doRewardGoods(PackageInfo* info) {
    if (!info) return;
    UserDataManager* user = UserDataManager::Instance();
    // Taken as isCanBuyGoods tested it: a diamond price from both counters, free ones first.
    if (info->buyType != 6 && !isPemberlo(info->priceItem)) {
        user->getItemInfo()->addAmount(info->priceItem, -info->price.getInt64(), kReasonPackage);
    }

    RXShell& shell = RXShell::get();
    // Emptied before the loop below fills it, so the popup lists just this package's rewards.
    shell.resetRewards();
    Json::Value payload(Json::objectValue);
    payload["IDX"] = info->id;
    for (const auto& r : info->rewards) {
        grantBuyReward(*r);
        payload[r->itemId.str()] = r->amount.getInt();
    }
    LogManager::Instance()->add(kLogPackage, payload);
    // The reward popup opens over the queued rewards with UI text 1108 as its title.
    shell.showRewards(RXStringTable::text(kTextRewardTitle));

    // Raised before saving, since the store document carries the count.
    ++info->buyCount;
    saveAfterGrant();
}

// Skills and costumes are passed over when their manager is null. The forced update comes last,
// once the documents are saved and the badges swept.
void PackageManager::saveAfterGrant() {
    UserDataManager* user = UserDataManager::Instance();
    user->getStoreManager()->save();
    user->getItemInfo()->save();
    PlayerBattleInfo* profile = user->getPlayerBattleInfo();
    profile->saveUnitData();
    if (SkillBattleInfo* skills = profile->getSkillBattleInfo()) skills->saveSkillInfo();
    if (CostumeManager* costumes = profile->getCostumeManager()) costumes->save();
    user->checkUpgrade();
    NetDataManager::Instance()->forcedUpdate(nullptr);
}

// Takes no price and grants nothing, so the store document with the new count is the one saved.
void PackageManager::doPostMailRewardGoods(PackageInfo* info) {
    if (!info) return;
    Json::Value payload(Json::objectValue);
    payload["IDX"] = info->id;
    LogManager::Instance()->add(kLogPackage, payload);
    ++info->buyCount;
    UserDataManager* user = UserDataManager::Instance();
    user->getStoreManager()->save();
    user->checkUpgrade();
    NetDataManager::Instance()->forcedUpdate(nullptr);
}

bool PackageManager::isAdPassPackage(PackageInfo* info) {
    return info && hasReward(info, {ItemInfo::AD_PASS_1, ItemInfo::AD_PASS_2, ItemInfo::AD_PASS_3});
}

bool PackageManager::isBlessingPackage(PackageInfo* info) {
    return info && hasReward(info, {ItemInfo::BLESSING_PASS_1, ItemInfo::BLESSING_PASS_2, ItemInfo::BLESSING_PASS_3});
}

// Pass packages are judged by their time pass alone (0 ad, 1 blessing): a running pass or a
// cleared purchase flag disables them, whatever isCanBuyType would say. The god weapon package
// needs its content open on top of the buy rules. Null counts as disabled.
bool PackageManager::isPackageDisable(PackageInfo* info) {
    if (!info) return true;
    StoreManager* store = UserDataManager::Instance()->getStoreManager();
    if (isAdPassPackage(info)) return store->getTimePassActivation(0) || !store->isCanPurchaseTimePass(0);
    if (isBlessingPackage(info)) return store->getTimePassActivation(1) || !store->isCanPurchaseTimePass(1);
    bool disabled = !isCanBuyType(info);
    if (info->id == kGodWeaponPackage) {
        GodWeaponManager* godWeapons = UserDataManager::Instance()->getPlayerBattleInfo()->getGodWeaponManager();
        if (!godWeapons || !godWeapons->contentOpen) disabled = true;
    }
    return disabled;
}
