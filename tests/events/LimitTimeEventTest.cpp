// Limited-time offers: their sale time, the activity test, the time-left text and the
// purchase that closes an offer.
#include "events/EventsFixture.h"
#include "player/PackageInfo.h"
#include "store/LimitTimeEventManager.h"
#include "store/StoreManager.h"

namespace eventstest {
namespace {

// With a step of 0 the clock moves only when a test advances it, so exact texts such as "01:00:00"
// can be compared.
class LimitTimeOffer : public EventsFixture {
protected:
    LimitTimeOffer() { clock.clock().setStepMicros(0); }
    static LimitTimeEventManager* offers() { return state()->getLimitTimeEventManager(); }
    static LimitTimeEventInfo* offer(int id) { return offers()->getLimitTimeEventInfo(id); }
    void advanceMicros(long long micros) { clock.clock().advanceMicros(micros); }
};

TEST_F(LimitTimeOffer, TheTableBuildsClosedOffersOfWholeSeconds) {
    ASSERT_EQ(offers()->offers.size(), 2u);
    ASSERT_NE(offer(0), nullptr);
    // Milliseconds are cut down to whole seconds: 3,600,999 / 1000 gives 3600, and the remaining
    // 999 ms are dropped.
    EXPECT_EQ(offer(0)->duration, 3600) << "3,600,999 ms";
    EXPECT_EQ(offer(1)->duration, 7200);
    EXPECT_EQ(offer(1)->pictureFrame, 1);
    ASSERT_NE(offer(0)->package, nullptr);
    EXPECT_EQ(offer(0)->package->id, 500002);
    EXPECT_EQ(offer(7), nullptr);
    for (int id : {0, 1, 7}) EXPECT_FALSE(offers()->isActiveLimitTimeEvent(id)) << id;
    EXPECT_EQ(offers()->getRemainTimeDisplayString(offer(0)), "non");
}

TEST_F(LimitTimeOffer, MoreThanOneSecondLeftIsActiveAndTheTextCountsDown) {
    LimitTimeEventInfo* o = offer(0);
    offers()->setOnLimitTimeEvent(0);
    EXPECT_TRUE(offers()->isActiveLimitTimeEvent(0));
    EXPECT_EQ(o->active, 1);
    EXPECT_EQ(offers()->getRemainTimeDisplayString(o), "01:00:00");
    EXPECT_TRUE(isPending("store")) << "the store's document carries the end time";
    // The game clock counts whole seconds; an end time between them: 1.5 s and 0.5 s ahead.
    const unsigned long long now = app::FT2ULL(app::FTGetNow());
    // Multiplying before dividing keeps the half second in integer arithmetic: 15 x 10,000,000 /
    // 10 is 15,000,000 ticks.
    o->endTime = app::ULL2FT(now + 15 * app::FT_SECOND / 10);
    EXPECT_TRUE(offers()->isActiveLimitTimeEvent(o));
    EXPECT_EQ(offers()->getRemainTimeDisplayString(o), "00:00:01");
    o->endTime = app::ULL2FT(now + app::FT_SECOND / 2);
    EXPECT_FALSE(offers()->isActiveLimitTimeEvent(o));
    // No separate call closes the offer. The activity test finds less than a second left and
    // leaves the flag at 0, so asking is also what ends a sale.
    EXPECT_EQ(o->active, 0);
    EXPECT_EQ(offers()->getRemainTimeDisplayString(o), "non");
    // The sale runs out on its own.
    offers()->setOnLimitTimeEvent(0);
    // 3600 - 3599 leaves exactly one second, which still counts as active. The next advance leaves
    // nothing.
    advanceMicros(3599LL * 1000000);
    EXPECT_TRUE(offers()->isActiveLimitTimeEvent(0)) << "a whole second left is ten million ticks";
    advanceMicros(1000000);
    EXPECT_FALSE(offers()->isActiveLimitTimeEvent(0));
    offers()->setOnLimitTimeEvent(42);  // no such offer: nothing
    EXPECT_EQ(offers()->getLimitTimeEventInfo(42), nullptr);
}

TEST_F(LimitTimeOffer, HoursAreNotWrappedInTheTimeLeft) {
    LimitTimeEventInfo* o = offer(1);
    // 400,000 s is 111 x 3600 plus 400 s, and 400 s is 6 min 40 s. The end time is set by hand,
    // without opening the offer: the text is worked out from it alone.
    o->endTime = app::FTAddSec(app::FTGetNow(), 400000);
    EXPECT_EQ(offers()->getRemainTimeDisplayString(o), "111:06:40");
}

TEST_F(LimitTimeOffer, APurchaseClosesTheOfferAndALaterTriggerReopensItInFull) {
    LimitTimeEventInfo* o = offer(0);
    offers()->setOnLimitTimeEvent(0);
    ASSERT_TRUE(offers()->isActiveLimitTimeEvent(0));
    // The store is handed only the package, so closing the offer depends on the offer being found
    // through the package it sells.
    state()->getStoreManager()->applyAfterPurchase(o->package);
    EXPECT_FALSE(offers()->isActiveLimitTimeEvent(0));
    EXPECT_EQ(o->bought, 1);
    EXPECT_TRUE(offers()->isPurchasedLimitTimeEvent(0));
    // One day back, as the store's own record has it.
    EXPECT_EQ(app::FT2ULL(o->endTime), app::FT2ULL(app::FTAddDay(app::FTGetNow(), -1)));
    advanceMicros(3600LL * 1000000);
    // The new sale is measured from the moment of the trigger, not from the old end time, so the
    // full hour is back. An earlier purchase does not block it, which means the bought flag cannot
    // be read as "closed".
    offers()->setOnLimitTimeEvent(0);
    EXPECT_TRUE(offers()->isActiveLimitTimeEvent(0));
    EXPECT_EQ(offers()->getRemainTimeDisplayString(o), "01:00:00");
    EXPECT_EQ(o->bought, 1) << "the bought flag is never cleared";
}

}  // namespace
}  // namespace eventstest
