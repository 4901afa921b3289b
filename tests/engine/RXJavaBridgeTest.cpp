/*
 * Checks the RX functions that reach Java through JavaBridge, and the native calls that come back
 * from Java. The bridge records each outgoing call, answered or not, so the tests compare class,
 * method and signature with the rows of the RX method table. Calls in the other direction start on
 * the Java thread and are queued in the Scheduler until runPending runs them on the calling
 * thread. Each test begins with a ScopedServices object and counts on an empty call record and,
 * for downloads, on ids that start at 0.
 */
#include "engine/RXJavaBridge.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "engine/PluginAdMob.h"
#include "engine/RXAnalyticsEvents.h"
#include "engine/RXJavaMethods.h"
#include "platform/Application.h"
#include "platform/JavaBridge.h"
#include "platform/JavaSide.h"
#include "platform/Scheduler.h"
#include "support/LogCapture.h"
#include "support/ScopedServices.h"

using platform::JavaBridge;
using platform::JavaValue;
using RX::JavaMethodId;

namespace rxjavabridgetest {
namespace {

// Time limit for the waits on the Java thread. Their results go through ASSERT_TRUE, so a failed
// wait ends the test before the results are examined.
constexpr auto kWait = std::chrono::seconds(5);

// What one used bridge function returns, as a bridge value.
struct UsedCase {
    const char* name;
    JavaMethodId row;
    // Wrapping the result in a JavaValue lets one loop compare functions that return strings,
    // booleans and integers.
    std::function<JavaValue()> call;
    JavaValue answered;  // with the Java side below installed
    // The empty value of the result type: an empty string, false or 0.
    JavaValue unanswered;
};

std::vector<UsedCase> usedCases() {
    return {
        {"getAppVersionNumber", JavaMethodId::GetAppVersionNumber, [] { return JavaValue(RX::getAppVersionNumber()); },
         std::string("2.3.4"), std::string()},
        {"getLocalCode", JavaMethodId::GetCountryCode, [] { return JavaValue(RX::getLocalCode()); }, std::string("KR"),
         std::string()},
        {"isGPSSignedIn", JavaMethodId::IsSignedIn, [] { return JavaValue(RX::isGPSSignedIn()); }, true, false},
        {"isConnected", JavaMethodId::IsConnected, [] { return JavaValue(RX::isConnected()); }, 3, 0},
    };
}

// These answers differ from the host defaults (1.0.0, US, false, 1) and from the values given
// without a Java side, so a match proves that the installed answers were the ones returned.
platform::JavaSideDefaults customAnswers() {
    platform::JavaSideDefaults d;
    d.appVersion = "2.3.4";
    d.countryCode = "KR";
    d.signedIn = true;
    d.connected = 3;
    return d;
}

}  // namespace

TEST(RXJavaBridge, UsedFunctionsReturnTheJavaSidesAnswer) {
    testsupport::ScopedServices services;
    platform::JavaSide::getInstance()->install(customAnswers());
    for (const UsedCase& c : usedCases()) {
        // The record is emptied for each case, so that the single call found afterwards belongs to
        // the function under test.
        JavaBridge::getInstance()->clearCalls();
        EXPECT_EQ(c.call(), c.answered) << c.name;
        auto calls = JavaBridge::getInstance()->calls();
        ASSERT_EQ(calls.size(), 1u) << c.name;
        const RX::JavaMethodInfo& row = RX::javaMethod(c.row);
        EXPECT_EQ(calls[0].className, row.className) << c.name;
        EXPECT_EQ(calls[0].method, row.method) << c.name;
        EXPECT_EQ(calls[0].signature, row.signature) << c.name;
        EXPECT_FALSE(calls[0].instance) << c.name;
    }
    // This function returns nothing, so its effect is read from the Java side.
    RX::copyToClipboard("invite code 1234");
    EXPECT_EQ(platform::JavaSide::getInstance()->clipboardText(), "invite code 1234");
    EXPECT_FALSE(RX::isNotch());
}

TEST(RXJavaBridge, UsedFunctionsWithoutAJavaSideGiveTheCallsDefault) {
    testsupport::ScopedServices services;
    // No Java side is installed here, so the bridge finds nothing to answer and hands back the
    // default for the result type.
    for (const UsedCase& c : usedCases()) EXPECT_EQ(c.call(), c.unanswered) << c.name;
    RX::copyToClipboard("x");  // nobody answers; nothing breaks
    EXPECT_FALSE(RX::isNotch());
    // Unanswered calls are recorded as well. The extra one is copyToClipboard; isNotch answers by
    // itself and adds none.
    EXPECT_EQ(JavaBridge::getInstance()->calls().size(), usedCases().size() + 1);
}

TEST(RXJavaBridge, HostDefaultsAnswerEveryCallTheGameMakes) {
    testsupport::ScopedServices services;
    platform::JavaSide::getInstance()->install();
    // The lookup takes class, method and signature together, so a default registered under the
    // right name with another signature would not count.
    for (JavaMethodId id : {JavaMethodId::GetAppVersionNumber, JavaMethodId::GetCountryCode, JavaMethodId::IsSignedIn,
                            JavaMethodId::CopyTextToClipboard, JavaMethodId::GetJavaActivity, JavaMethodId::SendMessage,
                            JavaMethodId::IsConnected, JavaMethodId::InitAdMob, JavaMethodId::LoadRewardedAd,
                            JavaMethodId::ShowRewardedAd, JavaMethodId::GetLoadedRewardAD}) {
        const RX::JavaMethodInfo& row = RX::javaMethod(id);
        EXPECT_TRUE(JavaBridge::getInstance()->hasMethod(row.className, row.method, row.signature)) << row.method;
    }
    EXPECT_EQ(RX::getAppVersionNumber(), "1.0.0");
    EXPECT_EQ(RX::getLocalCode(), "US");
    EXPECT_FALSE(RX::isGPSSignedIn());
    EXPECT_EQ(RX::isConnected(), 1);
}

// Calls the wrappers once to compare them with the table in both directions. Their results do not
// matter, and no Java side is needed because unanswered calls are recorded too. A new static row
// in the table needs a call here, or the last loop fails.
TEST(RXJavaBridge, EveryCallFitsItsRowOfTheTable) {
    testsupport::ScopedServices services;
    testsupport::LogCapture log;
    RX::isPhone();
    RX::discardSplashScreen();
    RX::getPublicPath("a");
    RX::getLocalPath("a");
    RX::getOpenUrl();
    RX::getAppName();
    RX::getPackageIdentifier();
    RX::getUniqueIdentifier();
    RX::getGMTOffset();
    RX::getDeviceModelIdentifier();
    RX::getDeviceModelName();
    RX::getDeviceVersion();
    RX::getDeviceSDK();
    RX::copyResourceFileToLocal("a");
    RX::preventIdleTimerSleep(true);
    RX::startSceneInitialisation();
    RX::runGarbageCollector();
    RX::getDeviceVolume();
    RX::setDeviceVolume(0.5f);
    RX::setDeviceNotificationVolume(0.5f);
    RX::getVolumeStep();
    RX::setBackgroundColor(1, 2, 3);
    RX::vibrate(100);
    RX::canVibrate();
    RX::getDeviceLuminosity();
    RX::setDeviceLuminosity(0.5f);
    RX::openSystemSettings();
    RX::launchYoutube();
    RX::isPackageInstalled("a.b");
    RX::getApplicationVersion();
    RX::getCurrentNetworkTime();
    RX::getDeviceUUID();
    RX::openUrl("https://example.com");
    // Both forms of sendMail are called, without and with an attachment path.
    RX::sendMail("a@b", "s", "m");
    RX::sendMail("a@b", "s", "m", "/tmp/x");
    RX::LocalNotification::show("m", 60, 1);
    RX::LocalNotification::cancel(1);
    RX::LocalNotification::getGcmToken();
    RX::LocalNotification::setGcmOn(true);
    RX::getAppVersionCode();
    RX::isHivePluginCreate();
    RX::fetchWelcome();
    RX::getFetchAdType();
    RX::getFetchAdTypeGoogle();
    RX::getFetchAppVersion();
    RX::getFetchMaxMergeAdSec();
    RX::getFetchMaxBattleAdSec();
    RX::getFetchBattleJewelSec();
    RX::getFetchMergeJewelSec();
    RX::getFetchBattleAdSec();
    RX::getFetchMergeAdSec();
    RX::getFetchRemoveAdGoods();
    RX::getFetchTitleCase();
    RX::getFetchConfigComplete();
    RX::getFetchSaleForJewel();
    RX::getPackageGoodsOnOffKey();
    RX::getFetchSupplyBox();
    RX::getFetchHeroBattle();
    RX::Statwell_log("e");
    RX::Statwell_log2("e", "v");
    RX::Statwell_login("p");
    RX::Statwell_Purchase("p", "1.99");
    RX::afInAppTracking("e");
    RX::afInAppTracking_Purchase(1.99, "USD");
    RX::analyticsLogEvent("e", "k1", "v1", "k2", "v2");
    RX::openWifiSettings();
    RX::downloadFile("https://example.com/f", "/tmp/f", nullptr, nullptr, nullptr, nullptr);
    RX::getAppVersionNumber();
    RX::getLocalCode();
    RX::isGPSSignedIn();
    RX::copyToClipboard("t");
    RX::isConnected();
    // The ad rows are reached through PluginAdMob and not through an RX function, so these calls
    // are needed for the row check below.
    PluginAdMob::Instance()->initNativeAdmob();
    PluginAdMob::Instance()->loadRewardedAd();
    PluginAdMob::Instance()->isAvailable();
    PluginAdMob::Instance()->showRewardedAd();

    EXPECT_FALSE(log.contains("refused")) << "a call does not fit its signature";
    // Every static row of the table was called, each exactly as the table names it.
    std::set<std::tuple<std::string, std::string, std::string>> made;
    // A set is used because only the presence of a row counts, not how often it was called.
    for (const auto& call : JavaBridge::getInstance()->calls())
        made.insert({call.className, call.method, call.signature});
    for (const RX::JavaMethodInfo& row : RX::kJavaMethods) {
        // Rows of another kind, GetJavaActivity and the chat methods must be absent. The
        // comparison below fails for a call that was made but not expected just as it does for a
        // missing one.
        bool expected = row.kind == RX::JavaCallKind::Static && row.id != JavaMethodId::GetJavaActivity &&
                        !RX::isChatMethod(row.id);
        EXPECT_EQ(made.count({row.className, row.method, row.signature}) == 1, expected) << row.method;
    }
}

TEST(RXJavaBridge, CallsWithoutJavaAnswerStayLocal) {
    testsupport::ScopedServices services;
    platform::Application::getInstance()->setCurrentLanguageCode("th");
    EXPECT_EQ(RX::getLocalLanguage(), "th");
    EXPECT_EQ(RX::getOS(), "android");
    EXPECT_EQ(RX::formatDate(1700000000), "");
    RX::initAdMobAppID("id");
    RX::sendFabricLevelStart("1");
    RX::sendFabricLevelEnd("1", true);
    RX::sendFabricCustomEvent("e");
    RX::openMarket();
    // Since the bridge also records calls that get no answer, an empty record means that none of
    // these functions reached it.
    EXPECT_TRUE(JavaBridge::getInstance()->calls().empty());
}

TEST(RXJavaBridge, LocalPathIsFetchedOnceAndPublicPathEveryTime) {
    testsupport::ScopedServices services;
    auto* bridge = JavaBridge::getInstance();
    const RX::JavaMethodInfo& local = RX::javaMethod(JavaMethodId::GetLocalPath);
    const RX::JavaMethodInfo& pub = RX::javaMethod(JavaMethodId::GetPublicPath);
    int localCalls = 0;
    // The handler counts its own runs, which separates a cached path from a second fetch that
    // gives the same text.
    bridge->registerMethod(local.className, local.method, local.signature, [&](const platform::JavaArgs&) {
        ++localCalls;
        return JavaValue(std::string("/data/app/files"));
    });
    bridge->registerMethod(pub.className, pub.method, pub.signature,
                           [](const platform::JavaArgs&) { return JavaValue(std::string("/sdcard")); });
    EXPECT_EQ(RX::getLocalPath("save.dat"), "/data/app/files/save.dat");
    EXPECT_EQ(RX::getLocalPath("other.dat"), "/data/app/files/other.dat");
    EXPECT_EQ(localCalls, 1);
    // The cache keeps the bare directory; the slash and the file name are added for each request,
    // so different files can share it.
    EXPECT_EQ(RX::localPathCache, "/data/app/files");
    EXPECT_EQ(RX::getPublicPath("a"), "/sdcard/a");
    EXPECT_EQ(RX::getPublicPath("a"), "/sdcard/a");
    // One call for the local path and two for the public one.
    EXPECT_EQ(bridge->calls().size(), 3u);
}

// Follows one download both ways. Its id goes to Java as the first argument, and Java names the
// same id in each notification, which selects the callbacks kept for it.
TEST(RXJavaBridge, DownloadCallbacksFromTheJavaThreadRunOnTheFrameThreadInOrder) {
    testsupport::ScopedServices services;
    RX::registerNatives();
    // No lock guards these lists, because the callbacks run on the same thread that reads them.
    std::vector<std::string> events;  // frame thread only
    std::vector<std::thread::id> threads;
    auto note = [&](std::string e) {
        events.push_back(std::move(e));
        threads.push_back(std::this_thread::get_id());
    };
    RX::downloadFile(
        "https://example.com/a.zip", "/tmp/a.zip", [&] { note("success"); },
        [&](RX::DownloadError e) { note("error " + std::to_string(static_cast<int>(e))); },
        [&](float p) { note("progress " + std::to_string(static_cast<int>(p * 100))); },
        [&](int n) { note("size " + std::to_string(n)); });
    // The download took id 0, and the counter already holds the id for the next one.
    EXPECT_EQ(RX::nextDownloadID, 1);
    auto calls = JavaBridge::getInstance()->calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args,
              (platform::JavaArgs{0, std::string("https://example.com/a.zip"), std::string("/tmp/a.zip")}));

    const char* network = RX::javaMethod(JavaMethodId::NotifySuccess).className;
    auto* bridge = JavaBridge::getInstance();
    bridge->postNative(network, "notifyLengthResolved", {0, 2048});
    bridge->postNative(network, "notifyProgressUpdate", {0, 0.5f});
    bridge->postNative(network, "notifyProgressUpdate", {0, 1.0f});
    // An error does not remove the callbacks kept under the id: the success posted after it is
    // still delivered.
    bridge->postNative(network, "notifyError", {0, 4});
    bridge->postNative(network, "notifySuccess", {0});
    auto* scheduler = platform::Scheduler::getInstance();
    // The notifications are posted from another thread, so the test waits until all five are
    // queued. Running the queue earlier could miss some of them.
    ASSERT_TRUE(scheduler->waitForPending(5, kWait));
    EXPECT_TRUE(events.empty());  // nothing ran on the Java thread

    // runPending returns how many tasks it ran. The events keep the order of posting, with 0.5
    // shown as 50 percent.
    EXPECT_EQ(scheduler->runPending(), 5u);
    EXPECT_EQ(events, (std::vector<std::string>{"size 2048", "progress 50", "progress 100", "error 4", "success"}));
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(RXJavaBridge, NativesForUnknownIdsOrWithBadArgumentsDoNothing) {
    testsupport::ScopedServices services;
    testsupport::LogCapture log;
    RX::registerNatives();
    const char* network = RX::javaMethod(JavaMethodId::NotifySuccess).className;
    const char* module = RX::javaMethod(JavaMethodId::NotifyUrlOpened).className;
    auto* bridge = JavaBridge::getInstance();
    bridge->postNative(network, "notifySuccess", {7});                 // no callback kept under 7
    bridge->postNative(network, "notifySuccess", {std::string("7")});  // refused
    // The type has to match exactly: 0.5 is a double, where the accepted calls in the download
    // test pass a float such as 0.5f.
    bridge->postNative(network, "notifyProgressUpdate", {7, 0.5});     // a double: refused
    bridge->postNative(module, "notifyUrlOpened", {std::string("app://x")});
    bridge->postNative(module, "notifyMemoryWarning", {});
    bridge->postNative(module, "notifyVolumeChanged", {});
    // The test waits for the Java thread and not for a number of queued tasks, because refused
    // calls queue nothing. Of the six posts, exactly one task reaches the frame thread.
    ASSERT_TRUE(bridge->waitForJavaThread(kWait));
    EXPECT_EQ(platform::Scheduler::getInstance()->runPending(), 1u);
    EXPECT_TRUE(log.contains("native call refused"));
    RX::notifyError(99, 1);  // direct calls for unknown ids do nothing either
    RX::notifyLengthResolved(99, 1);
}

// A null callback gets no entry in its map, so an entry stands for something that can be called.
// The progress callback is found under 0, the first id.
TEST(RXJavaBridge, EmptyDownloadCallbacksAreNotKept) {
    testsupport::ScopedServices services;
    RX::downloadFile(
        "u", "p", nullptr, nullptr, [](float) {}, nullptr);
    EXPECT_TRUE(RX::onSuccessCallbacks.empty());
    EXPECT_TRUE(RX::onErrorCallbacks.empty());
    EXPECT_EQ(RX::onProgressCallbacks.count(0), 1u);
    EXPECT_TRUE(RX::onSizeReceivedCallbacks.empty());
    // A download without callbacks still uses up an id: this one is sent as 1 and the counter
    // moves to 2.
    RX::downloadFile("u", "p", nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(RX::nextDownloadID, 2);
    EXPECT_EQ(JavaBridge::getInstance()->calls().back().args[0], JavaValue(1));
}

TEST(RXJavaBridge, TheTableHoldsEachMethodOnceAndEveryEventName) {
    testsupport::ScopedServices services;
    std::set<std::tuple<int, std::string, std::string, std::string>> rows;
    for (const RX::JavaMethodInfo& row : RX::kJavaMethods) {
        // insert() reports false for a row that is already in the set. The kind is part of the
        // key, so the same method may appear once for each kind.
        EXPECT_TRUE(rows.insert({static_cast<int>(row.kind), row.className, row.method, row.signature}).second)
            << row.method;
    }
    std::set<std::string> names(RX::AnalyticsEvent::kAll.begin(), RX::AnalyticsEvent::kAll.end());
    // The set merges repeated names, so this counts distinct ones. Adding or removing an event
    // name means changing the number here.
    EXPECT_EQ(names.size(), 61u);
    EXPECT_EQ(names.count("ResourceDowloadEnd"), 1u);
    EXPECT_EQ(names.count("CharLv60"), 1u);
}
}  // namespace rxjavabridgetest
