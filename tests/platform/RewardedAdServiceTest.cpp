/*
 * Drives the simulated rewarded ads the way the game's native code would: requests go by method
 * name through the JavaBridge to the activity, and the answers come back as native method calls
 * made on the Java thread. Scripts queued on the service decide which reports a request produces,
 * with defaults once they run out. Since the answers are asynchronous, a test has to settle()
 * before it reads the log or the loaded state. Each test opens with ScopedServices, because the
 * request counts and flags it checks belong to shared singletons and must start fresh.
 */
#include "platform/RewardedAdService.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/JavaBridge.h"
#include "platform/JavaSide.h"
#include "support/LogCapture.h"
#include "support/ScopedServices.h"

using platform::JavaArgs;
using platform::JavaBridge;
using platform::JavaSide;
using Report = platform::RewardedAdService::Report;

namespace rewardedadservicetest {
namespace {

constexpr auto kWait = std::chrono::seconds(5);
// The order matters: the delivery test sends the reports in this order and expects them back the
// same way. ReportLog registers a receiver for just these values.
constexpr Report kAllReports[] = {Report::Loaded, Report::FailedToLoad, Report::RewardComplete, Report::Skip,
                                  Report::Close};

// Stands in for the native side: records every report the activity sends and the thread
// it came from.
class ReportLog {
public:
    // The handlers capture `this`, so no report may arrive once the log is gone; tests settle
    // after their last request for that reason. The native methods take no arguments, so each
    // handler carries its own `r` to know which report it stands for.
    ReportLog() {
        for (Report r : kAllReports) {
            JavaBridge::getInstance()->registerNative(JavaSide::kActivityClass,
                                                      platform::RewardedAdService::nativeMethod(r), "()V",
                                                      [this, r](const JavaArgs&) {
                                                          // Runs on the Java thread while the test thread may
                                                          // be reading, and keeps both lists the same length.
                                                          std::lock_guard<std::mutex> lock(m_mutex);
                                                          m_reports.push_back(r);
                                                          m_threads.push_back(std::this_thread::get_id());
                                                      });
        }
    }
    // Returns a copy made under the lock, so the caller can compare it while further reports
    // arrive.
    std::vector<Report> reports() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_reports;
    }
    std::vector<std::thread::id> threads() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_threads;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Report> m_reports;
    std::vector<std::thread::id> m_threads;
};

platform::RewardedAdService* ads() { return platform::RewardedAdService::getInstance(); }

void call(const char* method, const char* signature = "()V") {
    JavaBridge::getInstance()->callStaticVoidMethod(JavaSide::kActivityClass, method, signature);
}

// Asks through the bridge, as native code does, instead of reading the service's own
// hasLoadedAd().
bool loadedAnswer() {
    return JavaBridge::getInstance()->callStaticBooleanMethod(JavaSide::kActivityClass, "getLoadedRewardAD", "()Z");
}

// False means the Java thread was not done within kWait; callers assert on it so that they don't
// judge a half-filled log.
bool settle() { return JavaBridge::getInstance()->waitForJavaThread(kWait); }

}  // namespace

TEST(RewardedAdService, TheJavaSideInstallsTheActivitysAdMethods) {
    testsupport::ScopedServices services;
    JavaSide::getInstance()->install();
    auto* bridge = JavaBridge::getInstance();
    for (const char* method : {"initAdMob", "loadRewardedAd", "showRewardedAd"})
        EXPECT_TRUE(bridge->hasMethod(JavaSide::kActivityClass, method, "()V")) << method;
    EXPECT_TRUE(bridge->hasMethod(JavaSide::kActivityClass, "getLoadedRewardAD", "()Z"));
    EXPECT_FALSE(ads()->isInitialised());
    // Installing only registers the methods; initialising takes this call. It is checked without
    // settle(), so it must take effect before the call returns.
    call("initAdMob");
    EXPECT_TRUE(ads()->isInitialised());
}

TEST(RewardedAdService, UnscriptedLoadAndShowReportFromTheJavaThread) {
    testsupport::ScopedServices services;
    ads()->install();
    ReportLog log;
    EXPECT_FALSE(loadedAnswer());
    call("loadRewardedAd");
    ASSERT_TRUE(settle());
    EXPECT_EQ(log.reports(), std::vector<Report>{Report::Loaded});
    EXPECT_TRUE(loadedAnswer());

    call("showRewardedAd");
    ASSERT_TRUE(settle());
    EXPECT_EQ(log.reports(), (std::vector<Report>{Report::Loaded, Report::RewardComplete, Report::Close}));
    EXPECT_FALSE(loadedAnswer()) << "a shown ad is used up";
    for (std::thread::id id : log.threads()) EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_EQ(ads()->loadRequests(), 1);
    EXPECT_EQ(ads()->showRequests(), 1);
}

TEST(RewardedAdService, ScriptsServeOneRequestEachInOrder) {
    testsupport::ScopedServices services;
    ads()->install();
    ReportLog log;
    ads()->scriptLoad({Report::FailedToLoad});
    // An empty script still uses up one request, so the second load leaves the log at one entry
    // and does not fall through to the next script.
    ads()->scriptLoad({});  // never answered
    ads()->scriptLoad({Report::Loaded, Report::Loaded});
    ads()->scriptShow({Report::Skip, Report::Close});

    call("loadRewardedAd");
    ASSERT_TRUE(settle());
    EXPECT_EQ(log.reports(), std::vector<Report>{Report::FailedToLoad});
    EXPECT_FALSE(loadedAnswer());

    call("loadRewardedAd");
    ASSERT_TRUE(settle());
    EXPECT_EQ(log.reports().size(), 1u);

    call("loadRewardedAd");
    ASSERT_TRUE(settle());  // a show before the ad has loaded would report nothing
    call("showRewardedAd");
    ASSERT_TRUE(settle());
    EXPECT_EQ(log.reports(),
              (std::vector<Report>{Report::FailedToLoad, Report::Loaded, Report::Loaded, Report::Skip, Report::Close}));

    // Scripts used up: back to the defaults.
    call("loadRewardedAd");
    ASSERT_TRUE(settle());
    call("showRewardedAd");
    ASSERT_TRUE(settle());
    auto reports = log.reports();
    // Guards the iterator arithmetic below: five scripted reports, then one from the default load
    // and two from the default show.
    ASSERT_EQ(reports.size(), 8u);
    EXPECT_EQ(std::vector<Report>(reports.begin() + 5, reports.end()),
              (std::vector<Report>{Report::Loaded, Report::RewardComplete, Report::Close}));
    // Requests are counted, not answers: the failed load and the unanswered one are included.
    EXPECT_EQ(ads()->loadRequests(), 4);
}

TEST(RewardedAdService, ShowWithoutALoadedAdReportsNothing) {
    testsupport::ScopedServices services;
    ads()->install();
    ReportLog log;
    // Leaves out the Close that a default show adds, so the final log tells whether this script or
    // the default was served.
    ads()->scriptShow({Report::RewardComplete});
    call("showRewardedAd");
    ASSERT_TRUE(settle());
    EXPECT_TRUE(log.reports().empty());
    // A refused show still counts as a request.
    EXPECT_EQ(ads()->showRequests(), 1);
    // The script was not spent on the refused show.
    ads()->deliver(Report::Loaded);
    ASSERT_TRUE(settle());
    call("showRewardedAd");
    ASSERT_TRUE(settle());
    EXPECT_EQ(log.reports(), (std::vector<Report>{Report::Loaded, Report::RewardComplete}));
}

TEST(RewardedAdService, DeliveredReportsArriveInOrder) {
    testsupport::ScopedServices services;
    ads()->install();
    ReportLog log;
    for (Report r : kAllReports) ads()->deliver(r);
    ads()->deliver(Report::RewardComplete);
    ASSERT_TRUE(settle());
    EXPECT_EQ(log.reports(), (std::vector<Report>{Report::Loaded, Report::FailedToLoad, Report::RewardComplete,
                                                  Report::Skip, Report::Close, Report::RewardComplete}));
    // No show was requested, so the ad remains loaded even though failure and close reports
    // followed the Loaded one.
    EXPECT_TRUE(ads()->hasLoadedAd());
}

TEST(RewardedAdService, AReportNobodyReceivesIsLogged) {
    testsupport::ScopedServices services;
    testsupport::LogCapture capture;
    ads()->install();
    // No ReportLog here, so nothing is registered to receive the report. The service still marks
    // the ad as loaded, independent of any receiver.
    call("loadRewardedAd");
    ASSERT_TRUE(settle());
    EXPECT_TRUE(
        capture.contains(std::string("no native method ") + JavaSide::kActivityClass + ".nativeOnRewardedAdLoaded"));
    EXPECT_TRUE(ads()->hasLoadedAd());
}
}  // namespace rewardedadservicetest
