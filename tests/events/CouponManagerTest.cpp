// Coupons: the configured codes, their last moment on the game clock, the used list and
// the "coupon" document.
#include "engine/RXUtil.h"
#include "events/CouponManager.h"
#include "events/EventsFixture.h"

namespace eventstest {
namespace couponmanagertest {
namespace {

constexpr int kGroup = 240101;  // two rewards in the fixture table
constexpr int kNoGroup = 999999;

Json::Value parse(const std::string& text) {
    Json::Value v;
    Json::Reader().parse(text, v);
    return v;
}

Json::Value config(const std::string& code, int group, int lastDay) {
    Json::Value cn = parse(R"({"android": 1, "value": []})");
    Json::Value c(Json::objectValue);
    c["k"] = code;
    c["c"] = group;
    c["d"] = lastDay;
    cn["value"].append(c);
    return cn;
}

class Coupon : public EventsFixture {
protected:
    Coupon() { clock.clock().setStepMicros(0); }
    static CouponManager* coupons() { return state()->getCouponManager(); }
    // Reads the configuration as the title does: coupons, then their rewards.
    static void configure(const Json::Value& cn) {
        coupons()->init(cn);
        coupons()->setCouponInfosRewards();
    }
    static CouponInfo* typed(const std::string& text) { return coupons()->getCouponInfo(RXUtil::encryptString(text)); }
};

TEST_F(Coupon, CodesMatchByTheirExactBytes) {
    configure(config("ABC", kGroup, 20260101));
    ASSERT_NE(typed("ABC"), nullptr);
    for (const char* other : {"abc", "ABC ", " ABC", "AB", "ABCD", ""}) EXPECT_EQ(typed(other), nullptr) << other;
    EXPECT_NE(typed("ABC")->code, "ABC") << "kept scrambled";
    EXPECT_EQ(typed("ABC")->rewards.size(), 2u);
}

// The last moment is the game clock's 23:59:59 of the last day, whatever the device's zone.
class CouponZones : public Coupon, public ::testing::WithParamInterface<const char*> {};

TEST_P(CouponZones, ALastDayOfTodayHoldsUntil235959AndEndsAtMidnight) {
    testsupport::ScopedTimeZone zone(GetParam());
    configure(config("TODAY", kGroup, 20260101));
    CouponInfo* c = typed("TODAY");
    ASSERT_NE(c, nullptr);
    at(2026, 1, 1, 23, 59, 59);
    EXPECT_TRUE(coupons()->canUseCoupon(c));
    at(2026, 1, 2, 0, 0, 0);
    EXPECT_FALSE(coupons()->canUseCoupon(c));
}

INSTANTIATE_TEST_SUITE_P(DeviceZones, CouponZones, ::testing::Values("UTC0", "PST8PDT,M3.2.0,M11.1.0", "JST-9"));

TEST_F(Coupon, AUsedCodeStaysRefusedAfterTheConfigurationAgainAndAfterANewLogin) {
    const Json::Value cn = config("ONCE", kGroup, 20301231);
    configure(cn);
    CouponInfo* c = typed("ONCE");
    ASSERT_TRUE(coupons()->canUseCoupon(c));
    coupons()->addUsedCode(c);
    EXPECT_FALSE(coupons()->canUseCoupon(c));
    coupons()->save();
    const Json::Value saved = pending("coupon");
    ASSERT_EQ(saved["USED"].size(), 1u);
    EXPECT_EQ(saved["USED"][0].asString(), RXUtil::base64Encode(RXUtil::encryptString("ONCE")));

    // The remote configuration read again lists the code again.
    configure(cn);
    EXPECT_FALSE(coupons()->canUseCoupon(typed("ONCE")));

    // A new login: a fresh record, the configuration, then the save download.
    coupons()->init();
    configure(cn);
    EXPECT_TRUE(coupons()->canUseCoupon(typed("ONCE"))) << "before the download";
    Json::Value document = saved;
    EXPECT_TRUE(coupons()->load(document));
    EXPECT_FALSE(coupons()->canUseCoupon(typed("ONCE")));
}

TEST_F(Coupon, ACouponWithoutRewardsIsRefusedAsIfExpired) {
    configure(config("EMPTY", kNoGroup, 20301231));
    CouponInfo* c = typed("EMPTY");
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->rewards.empty());
    EXPECT_FALSE(coupons()->canUseCoupon(c));
    EXPECT_FALSE(coupons()->canUseCoupon(nullptr));
}

TEST_F(Coupon, NothingUsedSavesNullAndDamagedDocumentsLoadAsNothingUsed) {
    coupons()->init();
    coupons()->save();
    EXPECT_TRUE(pending("coupon").isNull());
    for (const char* text : {"null", "{}", R"({"USED": 3})", R"([1, 2])"}) {
        coupons()->usedCodes = {"x"};
        Json::Value d = parse(text);
        EXPECT_TRUE(coupons()->load(d)) << text;
        EXPECT_TRUE(coupons()->usedCodes.empty()) << text;
    }
    // Entries that are no text are skipped; one that is no Base64 decodes to what it gives and
    // matches nothing.
    Json::Value d = parse(R"({"USED": [5, "%%%", "QUJD"]})");
    coupons()->load(d);
    EXPECT_EQ(coupons()->usedCodes.size(), 2u);
    EXPECT_EQ(coupons()->usedCodes[1], "ABC");
}

TEST_F(Coupon, TheDocumentRoundTripsTheUsedCodesInOrder) {
    configure(parse(R"({"android": 0, "value": [{"k": "B", "c": 240101, "d": 20301231},
                                                  {"k": "A", "c": 240101, "d": 20301231}]})"));
    EXPECT_EQ(coupons()->platformFlag, 0);
    coupons()->addUsedCode(typed("B"));
    coupons()->addUsedCode(typed("A"));
    const Json::Value saved = coupons()->getSaveData();
    Json::Value copy = saved;
    coupons()->load(copy);
    EXPECT_EQ(coupons()->usedCodes, (std::vector<std::string>{RXUtil::encryptString("B"), RXUtil::encryptString("A")}));
    EXPECT_EQ(coupons()->getSaveData(), saved);
}

}  // namespace
}  // namespace couponmanagertest
}  // namespace eventstest
