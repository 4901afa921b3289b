// CouponManager: the coupons' rewards from the reward table.
#include "battle/GameManager.h"
#include "engine/RXExcel.h"
#include "events/CouponManager.h"

namespace {
// Id and amount pairs of a "rewardtable" row, after the group in column 0.
constexpr int kRewardPairs = 6;
}  // namespace

void CouponManager::setCouponInfosRewards() {
    const RXExcel& table = GameManager::Instance()->getTable("rewardtable");
    for (const std::unique_ptr<CouponInfo>& coupon : coupons) {
        coupon->rewards.clear();
        const int row = table.findRow(0, coupon->rewardGroup);
        if (row < 0) continue;
        for (int k = 0; k < kRewardPairs; ++k) {
            const int id = table.getInt(row, 2 * k + 1);
            const int amount = table.getInt(row, 2 * k + 2);
            if (id <= 0 || amount <= 0) continue;
            REWARD_INFO reward;
            reward.itemId = id;
            reward.amount = amount;
            coupon->rewards.push_back(reward);
        }
    }
}
