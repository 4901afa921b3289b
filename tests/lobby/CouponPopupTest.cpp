// The coupon popup (popup 28) played through the whole frame: unknown and spent codes refused
// with their two texts, a valid code paid once and logged.
#include "engine/RXUtil.h"
#include "events/CouponManager.h"
#include "lobby/LobbyFixture.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "support/LogCapture.h"
#include "support/SaveQueue.h"

namespace lobbytest {
namespace {

using Button = testsupport::ScreenDriver::Button;

constexpr int kUnknown = 1671, kRefused = 1672, kTitle = 395;
constexpr int kGold = 300001, kJewel = 300002;

// Each code goes through enter(), which opens the popup anew. Its result, the balances, the coupon
// log and the queued save together show whether the code was paid.
class CouponPopup : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        clock.clock().setStepMicros(0);
        texts.reset();
        texts = std::make_unique<testsupport::ScopedStringTable>(
            std::map<int, std::string>{{kOk, "OK"},
                                       {kUnknown, "No such coupon."},
                                       {kRefused, "This coupon cannot be used."},
                                       {kTitle, "Rewards"}});
        Json::Value cn;
        // Each refused entry differs from GIFT in one value besides its code: OLD has 20200101 in
        // place of 20301231, and EMPTY has 999999 in place of 240101.
        Json::Reader().parse(R"({"android": 1, "value": [{"k": "GIFT", "c": 240101, "d": 20301231},
                                                          {"k": "OLD", "c": 240101, "d": 20200101},
                                                          {"k": "EMPTY", "c": 999999, "d": 20301231}]})",
                             cn);
        coupons()->init(cn);
        coupons()->setCouponInfosRewards();
        // Cleared last, so couponLogs() counts only what the test's own codes write.
        LogManager::Instance()->clear();
    }
    static CouponManager* coupons() { return player()->getCouponManager(); }
    static long long owned(int id) { return player()->getItemInfo()->getAmount(ItemInfo::ETYPE(id)).get(); }
    // Types the code into the popup's field and presses OK; the message popup's text after it
    // ("" when none opened).
    std::string enter(const std::string& code) {
        // Drops the message of an earlier code, which would otherwise be returned as the answer to
        // this one.
        popup()->reset();
        main()->doShowCouponPopup();
        driver->frames(30);
        // The two failure texts match no expected message, so the caller's comparison fails and
        // prints which step was not reached.
        if (main()->drawState != LobbyMain::kPopupCoupon) return "not open";
        capture("coupon");
        // The code is put where the typed text is picked up, so no keyboard is needed.
        player()->pendingText = code;
        const Button* ok = nullptr;
        for (const Button& b : driver->buttons())
            if (b.row == 11 && b.frame == 2) ok = &b;
        if (!ok) return "no OK button";
        driver->tapButton(*ok);
        driver->frame();
        return popup()->isOpen ? popup()->message : std::string();
    }
    static std::vector<Json::Value> couponLogs() {
        std::vector<Json::Value> out;
        for (const Json::Value& e : LogManager::Instance()->getLogs())
            if (e["type"].asInt() == 24) out.push_back(e["log"]);
        return out;
    }
};

TEST_F(CouponPopup, CodesThatMatchNoCouponOrCannotBeUsedAreRefusedWithTheirTexts) {
    // The first three rows show that a code must match exactly: lower case, a trailing space and
    // an empty field each count as unknown. The last two exist but cannot be used.
    struct Case {
        const char* typed;
        const char* message;
    } cases[] = {{"gift", "No such coupon."},
                 {"GIFT ", "No such coupon."},
                 {"", "No such coupon."},
                 {"OLD", "This coupon cannot be used."},
                 {"EMPTY", "This coupon cannot be used."}};
    const long long jewels = owned(kJewel);
    for (const Case& c : cases) EXPECT_EQ(enter(c.typed), c.message) << c.typed;
    EXPECT_EQ(owned(kJewel), jewels);
    EXPECT_TRUE(couponLogs().empty());
}

TEST_F(CouponPopup, AValidCodePaysOnceLogsItAndIsSavedAsUsed) {
    const long long jewels = owned(kJewel), gold = owned(kGold);
    testsupport::LogCapture log;
    // An empty answer means that no message popup opened, which is how an accepted code shows.
    EXPECT_EQ(enter("GIFT"), "");
    EXPECT_TRUE(log.contains("reward CRGIFT"));
    EXPECT_EQ(owned(kJewel), jewels + 20);
    EXPECT_EQ(owned(kGold), gold + 500);
    const std::vector<Json::Value> logs = couponLogs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["ID"].asString(), "GIFT");
    EXPECT_EQ(logs[0]["300002"].asInt64(), 20);
    EXPECT_EQ(logs[0]["300001"].asInt64(), 500);
    // The three members are ID, 300002 and 300001.
    EXPECT_EQ(logs[0].size(), 3u) << "the code and one member per reward";
    const Json::Value saved = testsupport::pendingSave("coupon");
    ASSERT_EQ(saved["USED"].size(), 1u);
    // The used code is saved encrypted and then base64 encoded. Only the outer layer is undone
    // here, and the expected code is encrypted for the comparison.
    EXPECT_EQ(RXUtil::base64Decode(saved["USED"][0].asString()), RXUtil::encryptString("GIFT"));

    // The rewards of the first claim must be through before the popup can be opened for the second
    // try.
    ASSERT_TRUE(
        driver->runUntil([] { return !LobbyManager::Instance()->buyRewards.pending; }, std::chrono::seconds(60)));
    driver->frame();
    EXPECT_EQ(enter("GIFT"), "This coupon cannot be used.");
    EXPECT_EQ(owned(kJewel), jewels + 20) << "once per account";
    // The refused second try adds no log entry.
    EXPECT_EQ(couponLogs().size(), 1u);
}

}  // namespace
}  // namespace lobbytest
