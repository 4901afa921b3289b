#include "store/PackageManager.h"

#include "battle/GameManager.h"
#include "engine/RXExcel.h"
#include "engine/RXInteger.h"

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
}  // namespace

PackageManager* PackageManager::Instance() {
    static PackageManager* instance = new PackageManager();
    return instance;
}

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
