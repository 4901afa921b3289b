#include <cstddef>

#include "engine/RXTime.h"
#include "store/PassItems.h"
#include "store/StoreFixture.h"

namespace {

using storetest::StoreFixture;

using PassItems = StoreFixture;

constexpr long long kDay = 86400;

// Each pass item acts on its own pass only: days added and the pass on sale again, or the
// blessing's refill day restarted (a started blessing pass refills today as well); any other
// item leaves the store as it was.
TEST_F(PassItems, APassItemExtendsItsPassOrRestartsTheBlessingRefill) {
    struct Case {
        ItemInfo::ETYPE item;
        long long adDays, blessingDays;
        bool refillIsNow;
    };
    const Case cases[] = {
        {ItemInfo::BLESSING_PASS_1, 0, 7, true},
        {ItemInfo::BLESSING_PASS_2, 0, 15, true},
        {ItemInfo::BLESSING_PASS_3, 0, 0, true},
        {ItemInfo::AD_PASS_2, 7, 0, false},
        {ItemInfo::AD_PASS_3, 15, 0, false},
        {ItemInfo::AD_PASS_1, 0, 0, false},
        {ItemInfo::GOLD, 0, 0, false},
    };
    const _FILETIME longAgo = app::ULL2FT(app::FT2ULL(app::FTGetNow()) - 30 * kDay * app::FT_SECOND);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        for (int pass : {0, 1}) {
            store->timePasses[static_cast<std::size_t>(pass)]->endTime = longAgo;
            store->setIsCanPurchaseTimePass(pass, false);
        }
        store->blessRefillTime = longAgo;
        applyPassItem(*store, c.item);
        EXPECT_EQ(store->getTimePassRemainTime(0), c.adDays * kDay);
        EXPECT_EQ(store->getTimePassRemainTime(1), c.blessingDays * kDay);
        EXPECT_EQ(store->isCanPurchaseTimePass(0), c.adDays > 0);
        EXPECT_EQ(store->isCanPurchaseTimePass(1), c.blessingDays > 0);
        EXPECT_EQ(app::FT2ULL(store->blessRefillTime), app::FT2ULL(c.refillIsNow ? app::FTGetNow() : longAgo));
    }
}

}  // namespace
