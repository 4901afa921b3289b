/*
 * Wraps Java static methods as plain C++ functions and takes Java's reports back into C++.
 * Outgoing calls pick a row of the Java method table by id, and a helper matching the return type
 * hands that row and the arguments to the bridge. Downloads are the one stateful exchange:
 * downloadFile stores callbacks under a number it also sends to Java, and a later report carrying
 * that number finds them again. registerNatives must have run before such reports can arrive.
 * Download reports come in on a Java thread and are passed to the frame thread before they touch
 * the callback maps.
 */
#include "engine/RXJavaBridge.h"

#include "engine/PluginAdMob.h"
#include "engine/RXJavaMethods.h"
#include "platform/Application.h"
#include "platform/JavaBridge.h"
#include "platform/Scheduler.h"

namespace RX {

// Empty means not asked yet; getLocalPath fills it on first use.
std::string localPathCache;
// Shared by all downloads and, like the four maps below, guarded by no lock. The notify functions
// read the maps on the frame thread, so downloadFile has to be called there too.
int nextDownloadID = 0;
// The four maps share one key, the download's number. A download has an entry only in the maps for
// which its caller gave a callback, so a missing entry is normal and means nobody is listening.
std::map<int, DownloadSuccessCallback> onSuccessCallbacks;
std::map<int, DownloadErrorCallback> onErrorCallbacks;
std::map<int, DownloadProgressCallback> onProgressCallbacks;
std::map<int, DownloadSizeCallback> onSizeReceivedCallbacks;

namespace {

using platform::JavaArgs;
using platform::JavaBridge;
using Id = JavaMethodId;

JavaBridge* bridge() { return JavaBridge::getInstance(); }

// The row supplies the class, method and signature, so a wrapper only picks an id and lists its
// arguments. The arguments go by position and must agree in number, order and type with the row's
// signature; the C++ compiler can't check that. The helpers below differ only in the return type
// they ask for, which must match the row as well.
void rXJavaBridgeCallVoid(Id id, const JavaArgs& args = {}) {
    const JavaMethodInfo& m = javaMethod(id);
    bridge()->callStaticVoidMethod(m.className, m.method, m.signature, args);
}

std::string callString(Id id, const JavaArgs& args = {}) {
    const JavaMethodInfo& m = javaMethod(id);
    return bridge()->callStaticStringMethod(m.className, m.method, m.signature, args);
}

bool callBool(Id id, const JavaArgs& args = {}) {
    const JavaMethodInfo& m = javaMethod(id);
    return bridge()->callStaticBooleanMethod(m.className, m.method, m.signature, args);
}

int callInt(Id id, const JavaArgs& args = {}) {
    const JavaMethodInfo& m = javaMethod(id);
    return bridge()->callStaticIntMethod(m.className, m.method, m.signature, args);
}

float callFloat(Id id, const JavaArgs& args = {}) {
    const JavaMethodInfo& m = javaMethod(id);
    return bridge()->callStaticFloatMethod(m.className, m.method, m.signature, args);
}

long long callLong(Id id, const JavaArgs& args = {}) {
    const JavaMethodInfo& m = javaMethod(id);
    return bridge()->callStaticLongMethod(m.className, m.method, m.signature, args);
}

// Natives arrive on the Java thread; the work that changes state runs on the frame thread.
void onFrameThread(std::function<void()> work) {
    // The work may run after the caller has returned, so it must own what it uses: capture by
    // value, never by reference to a native's arguments.
    platform::Scheduler::getInstance()->performFunctionInFrameThread(std::move(work));
}

// Uses the same table as the outgoing calls, here to name the Java method that the C++ function
// implements.
void registerNative(Id id, JavaBridge::NativeMethod native) {
    const JavaMethodInfo& m = javaMethod(id);
    bridge()->registerNative(m.className, m.method, m.signature, std::move(native));
}

}  // namespace

std::string getAppVersionNumber() { return callString(Id::GetAppVersionNumber); }
std::string getLocalCode() { return callString(Id::GetCountryCode); }
bool isGPSSignedIn() { return callBool(Id::IsSignedIn); }
void copyToClipboard(const std::string& text) { rXJavaBridgeCallVoid(Id::CopyTextToClipboard, {text}); }
// Passes Java's number through as an int instead of reducing it to true or false.
int isConnected() { return callInt(Id::IsConnected); }
// A fixed answer; Java is not asked.
bool isNotch() { return false; }

bool isPhone() { return callBool(Id::IsPhone); }
void discardSplashScreen() { rXJavaBridgeCallVoid(Id::DiscardSplashScreen); }
// Asks Java for the directory on every call, unlike getLocalPath, and puts one slash between it
// and the name.
std::string getPublicPath(const std::string& name) { return callString(Id::GetPublicPath) + "/" + name; }

std::string getLocalPath(const std::string& name) {
    // Only a non-empty answer ends the asking: if Java returns an empty text, the next call asks
    // again. Once filled, the directory is kept for the life of the process. With "/data/app"
    // cached, the name "save.dat" gives "/data/app/save.dat".
    if (localPathCache.empty()) localPathCache = callString(Id::GetLocalPath);
    return localPathCache + "/" + name;
}

std::string getOpenUrl() { return callString(Id::GetOpenUrl); }
std::string getAppName() { return callString(Id::GetAppName); }
std::string getPackageIdentifier() { return callString(Id::GetPackageIdentifier); }
std::string getUniqueIdentifier() { return callString(Id::GetUniqueIdentifier); }
float getGMTOffset() { return callFloat(Id::GetGMTOffset); }
std::string getDeviceModelIdentifier() { return callString(Id::GetDeviceModelIdentifier); }
std::string getDeviceModelName() { return callString(Id::GetDeviceModelName); }
std::string getDeviceVersion() { return callString(Id::GetDeviceVersion); }
int getDeviceSDK() { return callInt(Id::GetDeviceSDK); }
bool copyResourceFileToLocal(const std::string& path) { return callBool(Id::CopyResourceFileToLocal, {path}); }
void preventIdleTimerSleep(bool prevent) { rXJavaBridgeCallVoid(Id::PreventIdleTimerSleep, {prevent}); }
void startSceneInitialisation() { rXJavaBridgeCallVoid(Id::StartSceneInitialisation); }
void runGarbageCollector() { rXJavaBridgeCallVoid(Id::RunGarbageCollector); }
float getDeviceVolume() { return callFloat(Id::GetDeviceVolume); }
void setDeviceVolume(float volume) { rXJavaBridgeCallVoid(Id::SetDeviceVolume, {volume}); }
void setDeviceNotificationVolume(float volume) { rXJavaBridgeCallVoid(Id::SetDeviceNotificationVolume, {volume}); }
float getVolumeStep() { return callFloat(Id::GetVolumeStep); }
void setBackgroundColor(int r, int g, int b) { rXJavaBridgeCallVoid(Id::SetBackgroundColor, {r, g, b}); }
void vibrate(int milliseconds) { rXJavaBridgeCallVoid(Id::Vibrate, {milliseconds}); }
bool canVibrate() { return callBool(Id::CanVibrate); }
float getDeviceLuminosity() { return callFloat(Id::GetDeviceLuminosity); }
void setDeviceLuminosity(float luminosity) { rXJavaBridgeCallVoid(Id::SetDeviceLuminosity, {luminosity}); }
void openSystemSettings() { rXJavaBridgeCallVoid(Id::OpenSystemSettings); }
void launchYoutube() { rXJavaBridgeCallVoid(Id::LaunchYoutube); }
bool isPackageInstalled(const std::string& packageName) { return callBool(Id::IsPackageInstalled, {packageName}); }
std::string getApplicationVersion() { return callString(Id::GetApplicationVersion); }
long long getCurrentNetworkTime() { return callLong(Id::GetCurrentNetworkTime); }
std::string getDeviceUUID() { return callString(Id::GetDeviceUUID); }

void openUrl(const std::string& url) { rXJavaBridgeCallVoid(Id::OpenUrl, {url}); }

void sendMail(const std::string& address, const std::string& subject, const std::string& message,
              const std::string& attachment) {
    // Two table rows are needed because the argument count differs, three against four, and a row
    // has a single signature. An empty attachment means none.
    if (attachment.empty()) {
        rXJavaBridgeCallVoid(Id::SendMail, {address, subject, message});
    } else {
        rXJavaBridgeCallVoid(Id::SendMailWithAttachment, {address, subject, message, attachment});
    }
}

namespace LocalNotification {
void show(const std::string& message, int seconds, int id) {
    // Both numbers are ints, so swapping seconds and id would still fit the types and go
    // unnoticed; keep the order.
    rXJavaBridgeCallVoid(Id::LocalNotificationShow, {message, seconds, id});
}
void cancel(int id) { rXJavaBridgeCallVoid(Id::LocalNotificationCancel, {id}); }
std::string getGcmToken() { return callString(Id::GetGcmToken); }
void setGcmOn(bool on) { rXJavaBridgeCallVoid(Id::SetNotificationOn, {on}); }
}  // namespace LocalNotification

int getAppVersionCode() { return callInt(Id::GetAppVersionCode); }
bool isHivePluginCreate() { return callBool(Id::IsHivePluginCreate); }
void fetchWelcome() { rXJavaBridgeCallVoid(Id::FetchWelcome); }
// The getFetch functions keep nothing on this side. They ask Java again on each call, so two calls
// in a row may give different answers.
int getFetchAdType() { return callInt(Id::GetFetchAdType); }
int getFetchAdTypeGoogle() { return callInt(Id::GetFetchAdTypeGoogle); }
std::string getFetchAppVersion() { return callString(Id::GetFetchAppVersion); }
int getFetchMaxMergeAdSec() { return callInt(Id::GetFetchMaxMergeAdSec); }
int getFetchMaxBattleAdSec() { return callInt(Id::GetFetchMaxBattleAdSec); }
int getFetchBattleJewelSec() { return callInt(Id::GetFetchBattleJewelSec); }
int getFetchMergeJewelSec() { return callInt(Id::GetFetchMergeJewelSec); }
int getFetchBattleAdSec() { return callInt(Id::GetFetchBattleAdSec); }
int getFetchMergeAdSec() { return callInt(Id::GetFetchMergeAdSec); }
bool getFetchRemoveAdGoods() { return callBool(Id::GetFetchRemoveAdGoods); }
int getFetchTitleCase() { return callInt(Id::GetFetchTitleCase); }
bool getFetchConfigComplete() { return callBool(Id::GetFetchConfigComplete); }
int getFetchSaleForJewel() { return callInt(Id::GetFetchSaleForJewel); }
bool getPackageGoodsOnOffKey() { return callBool(Id::GetPackageGoodsOnOffKey); }
bool getFetchSupplyBox() { return callBool(Id::GetFetchSupplyBox); }
bool getFetchHeroBattle() { return callBool(Id::GetFetchHeroBattle); }
void Statwell_log(const std::string& event) { rXJavaBridgeCallVoid(Id::StatwellLog, {event}); }
void Statwell_log2(const std::string& event, const std::string& value) { rXJavaBridgeCallVoid(Id::StatwellLog2, {event, value}); }
void Statwell_login(const std::string& playerId) { rXJavaBridgeCallVoid(Id::StatwellLogin, {playerId}); }
void Statwell_Purchase(const std::string& productId, const std::string& price) {
    rXJavaBridgeCallVoid(Id::StatwellPurchase, {productId, price});
}
void afInAppTracking(const std::string& event) { rXJavaBridgeCallVoid(Id::AfInAppTracking, {event}); }
void afInAppTracking_Purchase(double revenue, const std::string& currency) {
    // The revenue travels as a double, whereas Statwell_Purchase sends its price as text. Changing
    // either type here means changing the table row's signature too.
    rXJavaBridgeCallVoid(Id::AfInAppTrackingPurchase, {revenue, currency});
}
void analyticsLogEvent(const std::string& event, const std::string& key1, const std::string& value1,
                       const std::string& key2, const std::string& value2) {
    // The two key and value pairs are sent flat as five texts, so a caller with fewer pairs still
    // has to pass something for the rest.
    rXJavaBridgeCallVoid(Id::AnalyticsLogEvent, {event, key1, value1, key2, value2});
}

void openWifiSettings() { rXJavaBridgeCallVoid(Id::OpenWifiSettings); }

std::string getOS() { return "android"; }
// Comes from the platform's Application object, not through a row of the Java method table as
// getLocalCode does.
std::string getLocalLanguage() { return platform::Application::getInstance()->getCurrentLanguageCode(); }
std::string formatDate(std::time_t) { return std::string(); }
void initAdMobAppID(const std::string&) {}
void sendFabricLevelStart(const std::string&) {}
void sendFabricLevelEnd(const std::string&, bool) {}
void sendFabricCustomEvent(const std::string&) {}
void openMarket() {}

void downloadFile(const std::string& url, const std::string& path, DownloadSuccessCallback onSuccess,
                  DownloadErrorCallback onError, DownloadProgressCallback onProgress,
                  DownloadSizeCallback onSizeReceived) {
    // The number is fixed before Java is called, and the same one keys the maps. The first
    // download gets 0, the next 1, so no two downloads share callbacks.
    int id = nextDownloadID;
    rXJavaBridgeCallVoid(Id::DownloadFile, {id, url, path});
    // Storing after the Java call works because reports are handed to the frame thread: when this
    // function runs there, a report's work waits until it has returned. Empty callbacks are not
    // stored, so the notify functions never find one they can't call.
    if (onSuccess) onSuccessCallbacks[id] = std::move(onSuccess);
    if (onError) onErrorCallbacks[id] = std::move(onError);
    if (onProgress) onProgressCallbacks[id] = std::move(onProgress);
    if (onSizeReceived) onSizeReceivedCallbacks[id] = std::move(onSizeReceived);
    ++nextDownloadID;
}

// The callbacks are copied out before they run: one may start another download and so
// change the maps.
void notifySuccess(int id) {
    auto it = onSuccessCallbacks.find(id);
    if (it == onSuccessCallbacks.end()) return;
    DownloadSuccessCallback callback = it->second;
    callback();
}

void notifyError(int id, int code) {
    auto it = onErrorCallbacks.find(id);
    if (it == onErrorCallbacks.end()) return;
    DownloadErrorCallback callback = it->second;
    // The code is cast without a range check, so the numbers Java sends must agree with the values
    // of DownloadError.
    callback(static_cast<DownloadError>(code));
}

void notifyProgressUpdate(int id, float progress) {
    auto it = onProgressCallbacks.find(id);
    if (it == onProgressCallbacks.end()) return;
    // The entry stays in the map after the call, which lets one download report progress many
    // times through the same callback.
    DownloadProgressCallback callback = it->second;
    callback(progress);
}

void notifyLengthResolved(int id, int length) {
    auto it = onSizeReceivedCallbacks.find(id);
    if (it == onSizeReceivedCallbacks.end()) return;
    DownloadSizeCallback callback = it->second;
    callback(length);
}

// Connects Java's reports to the functions above. A report NotifyError with 3 and 2, for instance,
// is unpacked on the Java thread, queued, and then runs notifyError(3, 2) on the frame thread,
// which looks up download 3.
void registerNatives() {
    // The bridge has checked the arguments against the row's signature before these run.
    registerNative(Id::NotifySuccess, [](const JavaArgs& args) {
        // The values are copied into locals first because args is only a reference, while the
        // queued lambda runs later. std::get throws if the type differs, so the types here must
        // follow the table row's signature.
        int id = std::get<int>(args[0]);
        onFrameThread([id] { notifySuccess(id); });
    });
    registerNative(Id::NotifyError, [](const JavaArgs& args) {
        int id = std::get<int>(args[0]);
        int code = std::get<int>(args[1]);
        onFrameThread([id, code] { notifyError(id, code); });
    });
    registerNative(Id::NotifyProgressUpdate, [](const JavaArgs& args) {
        int id = std::get<int>(args[0]);
        float progress = std::get<float>(args[1]);
        onFrameThread([id, progress] { notifyProgressUpdate(id, progress); });
    });
    registerNative(Id::NotifyLengthResolved, [](const JavaArgs& args) {
        int id = std::get<int>(args[0]);
        int length = std::get<int>(args[1]);
        onFrameThread([id, length] { notifyLengthResolved(id, length); });
    });
    // Registered with an empty body: the report is accepted and changes nothing. The same goes for
    // the volume report below.
    registerNative(Id::NotifyMemoryWarning, [](const JavaArgs&) {});
    registerNative(Id::NotifyVolumeChanged, [](const JavaArgs&) {});
    // The text is taken and dropped.
    registerNative(Id::NotifyUrlOpened, [](const JavaArgs& args) {
        // std::get_if gives null instead of throwing when the argument holds no string, and a null
        // counts as an empty text.
        const std::string* url = std::get_if<std::string>(&args[0]);
        std::string discarded = url ? *url : std::string();
        (void)discarded;
    });
    // The ad reports only move the pending flag here; the reward goes to the frame thread.
    registerNative(Id::NativeOnRewardedAdLoaded,
                   [](const JavaArgs&) { PluginAdMob::Instance()->onRewardedAdLoaded(); });
    // These handlers call PluginAdMob directly on the thread the report arrives on, without
    // onFrameThread. The instance is fetched when a report comes, not at registration, so
    // registering doesn't touch it.
    registerNative(Id::NativeOnRewardedAdFailedToLoad,
                   [](const JavaArgs&) { PluginAdMob::Instance()->onRewardedAdFailedToLoad(); });
    registerNative(Id::NativeOnRewardedAdRewardComplete,
                   [](const JavaArgs&) { PluginAdMob::Instance()->onRewardedAdRewardComplete(); });
    registerNative(Id::NativeOnRewardedAdSkip, [](const JavaArgs&) { PluginAdMob::Instance()->onRewardedAdSkip(); });
    registerNative(Id::NativeOnRewardedAdClose, [](const JavaArgs&) { PluginAdMob::Instance()->onRewardedAdClose(); });
}

}  // namespace RX
