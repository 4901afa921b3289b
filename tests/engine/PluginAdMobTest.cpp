#include "engine/PluginAdMob.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/RXJavaBridge.h"
#include "engine/RXJavaMethods.h"
#include "platform/JavaBridge.h"
#include "platform/JavaSide.h"
#include "platform/RewardedAdService.h"
#include "platform/Scheduler.h"
#include "support/AniFixtures.h"
#include "support/ScopedServices.h"
#include "support/ScreenDriver.h"
#include "support/TempDir.h"

using platform::JavaBridge;
using Report = platform::RewardedAdService::Report;
using RX::JavaMethodId;

namespace {

constexpr auto kWait = std::chrono::seconds(5);

PluginAdMob* ad() { return PluginAdMob::Instance(); }
platform::RewardedAdService* service() { return platform::RewardedAdService::getInstance(); }
platform::Scheduler* scheduler() { return platform::Scheduler::getInstance(); }

// The phone's Java side with the game's natives registered, as after start-up.
void startJavaSide() {
    platform::JavaSide::getInstance()->install();
    RX::registerNatives();
}

// Waits until the Java side has sent every report it owes.
bool settle() { return JavaBridge::getInstance()->waitForJavaThread(kWait); }

// Loads an ad and waits for the Java side to report it.
void haveAdLoaded() {
    ad()->loadRewardedAd();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(ad()->isAvailable());
    ASSERT_FALSE(ad()->isPending());
}

// The lobby's ad offer: show a loaded ad and keep its reward, or ask for one.
void offer(std::function<void()> reward) {
    if (ad()->isAvailable()) {
        ad()->showRewardedAd();
        ad()->setRewardCallback(std::move(reward));
    } else {
        ad()->loadRewardedAd();
    }
}

// Frame thread: counts the rewards paid and checks they are paid there.
struct RewardCount {
    int paid = 0;
    std::vector<std::thread::id> threads;
    std::function<void()> reward() {
        return [this] {
            ++paid;
            threads.push_back(std::this_thread::get_id());
        };
    }
};

}  // namespace

TEST(PluginAdMob, LoadStaysPendingUntilTheJavaSideReportsAnAd) {
    testsupport::ScopedServices services;
    startJavaSide();
    EXPECT_FALSE(ad()->isPending());
    EXPECT_FALSE(ad()->isAvailable());
    service()->scriptLoad({});  // the report is sent by hand below
    JavaBridge::getInstance()->clearCalls();

    ad()->loadRewardedAd();
    EXPECT_TRUE(ad()->isPending());
    auto calls = JavaBridge::getInstance()->calls();
    ASSERT_EQ(calls.size(), 1u);
    const RX::JavaMethodInfo& row = RX::javaMethod(JavaMethodId::LoadRewardedAd);
    EXPECT_EQ(calls[0].className, row.className);
    EXPECT_EQ(calls[0].method, "loadRewardedAd");
    EXPECT_EQ(calls[0].signature, "()V");

    service()->deliver(Report::Loaded);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(ad()->isPending());
    EXPECT_TRUE(ad()->isAvailable());
    EXPECT_EQ(scheduler()->pendingCount(), 0u) << "a loaded report leaves the frame thread alone";
}

TEST(PluginAdMob, InitAsksTheJavaSideToSetUpTheSdk) {
    testsupport::ScopedServices services;
    startJavaSide();
    ad()->init();
    EXPECT_FALSE(service()->isInitialised());
    ad()->initNativeAdmob();
    EXPECT_TRUE(service()->isInitialised());
}

TEST(PluginAdMob, LoadsWhileARequestIsPendingMakeNoFurtherCall) {
    testsupport::ScopedServices services;
    startJavaSide();
    service()->scriptLoad({});
    ad()->loadRewardedAd();
    ad()->loadRewardedAd();
    EXPECT_EQ(service()->loadRequests(), 1);
    service()->deliver(Report::Loaded);
    ASSERT_TRUE(settle());
    ad()->loadRewardedAd();  // nothing in flight any more
    ASSERT_TRUE(settle());
    EXPECT_EQ(service()->loadRequests(), 2);
}

TEST(PluginAdMob, RacingLoadsAndReportsMakeOneCall) {
    testsupport::ScopedServices services;
    startJavaSide();
    service()->scriptLoad({});
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < 200; ++i) ad()->loadRewardedAd();
        });
    }
    // Skips from the Java thread race the loads: they ask too while nothing is pending.
    for (int i = 0; i < 50; ++i) service()->deliver(Report::Skip);
    go.store(true);
    for (std::thread& t : threads) t.join();
    ASSERT_TRUE(settle());
    EXPECT_EQ(service()->loadRequests(), 1);
    EXPECT_TRUE(ad()->isPending());
}

TEST(PluginAdMob, CompletedViewPaysTheRewardOnceOnTheFrameThread) {
    testsupport::ScopedServices services;
    startJavaSide();
    haveAdLoaded();
    service()->scriptLoad({});  // the next ad stays in flight
    RewardCount count;
    offer(count.reward());
    ASSERT_TRUE(settle());
    EXPECT_EQ(count.paid, 0) << "nothing is paid on the Java thread";
    EXPECT_TRUE(ad()->isPending()) << "the completion asks for the next ad";
    EXPECT_EQ(service()->loadRequests(), 2);

    scheduler()->runPending();
    EXPECT_EQ(count.paid, 1);
    ASSERT_EQ(count.threads.size(), 1u);
    EXPECT_EQ(count.threads[0], std::this_thread::get_id());
    EXPECT_FALSE(ad()->hasRewardCallback());
    scheduler()->runPending();
    EXPECT_EQ(count.paid, 1);
}

TEST(PluginAdMob, AReportThatOvertakesTheStoredRewardStillPaysIt) {
    testsupport::ScopedServices services;
    startJavaSide();
    haveAdLoaded();
    ad()->showRewardedAd();
    ASSERT_TRUE(settle());  // completion and close are in before the reward is stored
    RewardCount count;
    ad()->setRewardCallback(count.reward());
    scheduler()->runPending();
    EXPECT_EQ(count.paid, 1);
}

TEST(PluginAdMob, SkipOrCloseWithoutCompletionPaysNothing) {
    testsupport::ScopedServices services;
    startJavaSide();
    struct Case {
        const char* name;
        std::vector<Report> show;
        int nextLoads;  // requests the reports make for the next ad
    };
    const Case cases[] = {
        {"skip then close", {Report::Skip, Report::Close}, 1},
        {"close only", {Report::Close}, 0},
        {"skip only", {Report::Skip}, 1},
    };
    RewardCount count;
    for (const Case& c : cases) {
        haveAdLoaded();
        int loadsBefore = service()->loadRequests();
        service()->scriptShow(c.show);
        offer(count.reward());
        ASSERT_TRUE(settle()) << c.name;
        scheduler()->runPending();
        EXPECT_EQ(count.paid, 0) << c.name;
        EXPECT_TRUE(ad()->hasRewardCallback()) << c.name << ": the reward stays stored";
        EXPECT_EQ(service()->loadRequests() - loadsBefore, c.nextLoads) << c.name;
    }
    // The next completed view pays the reward left stored, once.
    service()->deliver(Report::RewardComplete);
    ASSERT_TRUE(settle());
    scheduler()->runPending();
    EXPECT_EQ(count.paid, 1);
}

TEST(PluginAdMob, RepeatedReportsOfOneViewPayOnceAndAskOnce) {
    testsupport::ScopedServices services;
    startJavaSide();
    haveAdLoaded();
    service()->scriptLoad({});
    service()->scriptShow(
        {Report::RewardComplete, Report::RewardComplete, Report::Close, Report::RewardComplete, Report::Skip});
    RewardCount count;
    offer(count.reward());
    ASSERT_TRUE(settle());
    EXPECT_EQ(scheduler()->runPending(), 3u);
    EXPECT_EQ(count.paid, 1);
    EXPECT_EQ(service()->loadRequests(), 2) << "one request for the next ad";
    service()->deliver(Report::RewardComplete);  // late, for the same view
    ASSERT_TRUE(settle());
    scheduler()->runPending();
    EXPECT_EQ(count.paid, 1);
}

TEST(PluginAdMob, CompletionWithoutARewardOnlyAsksForTheNextAd) {
    testsupport::ScopedServices services;
    startJavaSide();
    service()->scriptLoad({});
    service()->deliver(Report::RewardComplete);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(ad()->isPending());
    EXPECT_EQ(service()->loadRequests(), 1);
    EXPECT_EQ(scheduler()->runPending(), 1u);  // finds no reward
    EXPECT_FALSE(ad()->hasRewardCallback());
}

TEST(PluginAdMob, ARewardMayOfferTheNextAd) {
    testsupport::ScopedServices services;
    startJavaSide();
    haveAdLoaded();
    RewardCount second;
    bool firstPaid = false;
    offer([&] {
        firstPaid = true;
        ad()->setRewardCallback(second.reward());
    });
    ASSERT_TRUE(settle());
    scheduler()->runPending();
    EXPECT_TRUE(firstPaid);
    EXPECT_TRUE(ad()->hasRewardCallback()) << "the reward stored by the first one is kept";
    EXPECT_EQ(second.paid, 0);
}

TEST(PluginAdMob, FailedLoadClearsPendingAndTheNextLoadAsksAgain) {
    testsupport::ScopedServices services;
    startJavaSide();
    service()->scriptLoad({Report::FailedToLoad});
    ad()->loadRewardedAd();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(ad()->isPending());
    EXPECT_EQ(service()->loadRequests(), 1) << "no retry from the failure report";

    ad()->loadRewardedAd();
    ASSERT_TRUE(settle());
    EXPECT_EQ(service()->loadRequests(), 2);
    EXPECT_TRUE(ad()->isAvailable());
    EXPECT_FALSE(ad()->isPending());

    service()->deliver(Report::FailedToLoad);  // one the Java side started itself
    ASSERT_TRUE(settle());
    EXPECT_FALSE(ad()->isPending());
    EXPECT_EQ(service()->loadRequests(), 2);
}

TEST(PluginAdMob, WithoutTheJavaMethodsNothingIsAvailable) {
    testsupport::ScopedServices services;
    ad()->initNativeAdmob();
    EXPECT_FALSE(ad()->isAvailable());
    ad()->showRewardedAd();
    ad()->loadRewardedAd();
    EXPECT_TRUE(ad()->isPending()) << "nobody answers; the request stays in flight";
    RewardCount count;
    offer(count.reward());  // no ad: only asks, and stores nothing
    EXPECT_FALSE(ad()->hasRewardCallback());
    std::vector<std::string> methods;
    for (const auto& call : JavaBridge::getInstance()->calls()) methods.push_back(call.method);
    EXPECT_EQ(methods, (std::vector<std::string>{"initAdMob", "getLoadedRewardAD", "showRewardedAd", "loadRewardedAd",
                                                 "getLoadedRewardAD"}));
}

namespace {

// The loading mark drawn through a painted frame: the fixture's "loading" row 0 loops eight
// 30 ms frames; frame 0 holds two images (10 and 11 pixels wide), the others one.
class LoadingMark : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::writeFixtureAnimations(paths.resourceRoot());
        startJavaSide();
        driver.setPainter([] { ad()->drawLoading(platform::Vec2(300, 400)); });
    }
    int sprites() const {
        int n = 0;
        for (const auto& c : driver.drawList()) n += c.kind == platform::DrawCommand::Kind::Sprite ? 1 : 0;
        return n;
    }

    testsupport::ScopedPlatformPaths paths;
    testsupport::ScreenDriver driver;
    testsupport::ScopedServices services;
};

}  // namespace

TEST_F(LoadingMark, NothingIsDrawnWithoutARequestInFlight) {
    driver.frames(3);
    EXPECT_EQ(sprites(), 0);
    EXPECT_EQ(driver.graphics()->findAnimation("loading"), nullptr);  // not even loaded
}

TEST_F(LoadingMark, ARequestInFlightDrawsTheSpinnerAtHalfSizeUntilAnAdIsThere) {
    service()->scriptLoad({});  // the SDK keeps us waiting
    ad()->loadRewardedAd();
    driver.frame();
    ASSERT_EQ(sprites(), 2);  // frame 0 of the spinner
    const platform::DrawCommand& ring = driver.drawList()[0];
    EXPECT_EQ(ring.screenRect.size.width, 5.0f);
    EXPECT_EQ(ring.screenRect.size.height, 10.0f);
    EXPECT_EQ(driver.graphics()->aniSize, 1.0f);

    driver.frames(10);
    EXPECT_EQ(sprites(), 1);  // it turns
    EXPECT_TRUE(ad()->isPending());

    service()->deliver(Report::Loaded);
    ASSERT_TRUE(settle());
    driver.frame();
    EXPECT_EQ(sprites(), 0);
}

TEST_F(LoadingMark, AnAdTheJavaSideAlreadyHoldsEndsTheWait) {
    service()->scriptLoad({});
    ad()->loadRewardedAd();
    driver.frame();
    EXPECT_EQ(sprites(), 2);
    // The Java side got an ad but its report has not come through yet.
    service()->scriptLoad({});
    service()->deliver(Report::Loaded);
    ASSERT_TRUE(settle());
    ad()->loadRewardedAd();  // pending was cleared by the report: ask again, answered never
    ASSERT_TRUE(ad()->isPending());
    driver.frame();  // finds the loaded ad, draws this last frame
    EXPECT_FALSE(ad()->isPending());
    driver.frame();
    EXPECT_EQ(sprites(), 0);
}

TEST_F(LoadingMark, ANewRequestRewindsTheSpinnerOnTheFrameThread) {
    service()->scriptLoad({});
    ad()->loadRewardedAd();
    driver.frames(10);
    ASSERT_EQ(sprites(), 1);  // past frame 0
    service()->deliver(Report::Loaded);
    ASSERT_TRUE(settle());

    // A skip reported from the Java thread asks for the next ad: the mark starts over at its
    // first frame when the frame thread draws it next.
    service()->scriptLoad({});
    platform::JavaBridge::getInstance()->clearCalls();
    service()->deliver(Report::Skip);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(ad()->isPending());
    driver.frame();
    EXPECT_EQ(sprites(), 2);
}

TEST_F(LoadingMark, TheSpinnerIsFoundAgainAfterTheLobbyFreedIt) {
    service()->scriptLoad({});
    ad()->loadRewardedAd();
    driver.frame();
    RXGraphics* g = driver.graphics();
    g->releaseAllAnimation();
    ASSERT_EQ(g->findAnimation("loading"), nullptr);
    ASSERT_NE(g->loadAniData("digits", g->scale, true, false, true), nullptr);  // may take its slot
    driver.frame();
    ASSERT_NE(g->findAnimation("loading"), nullptr);
    EXPECT_GE(sprites(), 1);
    for (const auto& c : driver.drawList()) EXPECT_LE(c.screenRect.size.height, 10.0f);  // no digits
}
