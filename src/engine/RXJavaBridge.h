#pragma once
#include <ctime>
#include <functional>
#include <map>
#include <string>

// The calls to the Android Java side and the native methods it calls back. Each call goes
// through the row of RXJavaMethods.h that names its class, method and JNI signature. A
// method the Java side does not answer gives its type's default (empty text, false, 0).
//
// Threads: every call runs on the calling thread (the frame thread in the game). The natives
// run on the Java side's thread; those with an effect hand it to the frame thread, so the
// download bookkeeping below is only touched on the frame thread. The rewarded-ad reports
// are the exception: they move PluginAdMob's atomic pending flag where they arrive and hand
// only the reward over.
namespace RX {

// Used by the game.
std::string getAppVersionNumber();
// The device's two-letter country code.
std::string getLocalCode();
// The games-service sign-in state.
bool isGPSSignedIn();
void copyToClipboard(const std::string& text);
// 0 when there is no network connection.
int isConnected();
// No notch offset is applied on any device.
bool isNotch();

// The app library's NativeUtility; present and unused.
bool isPhone();
void discardSplashScreen();
// The Java side's folder + "/" + name.
std::string getPublicPath(const std::string& name);
// The Java side's local folder + "/" + name; the folder is asked for once and kept in
// localPathCache.
std::string getLocalPath(const std::string& name);
std::string getOpenUrl();
std::string getAppName();
std::string getPackageIdentifier();
std::string getUniqueIdentifier();
float getGMTOffset();
std::string getDeviceModelIdentifier();
std::string getDeviceModelName();
std::string getDeviceVersion();
int getDeviceSDK();
bool copyResourceFileToLocal(const std::string& path);
void preventIdleTimerSleep(bool prevent);
void startSceneInitialisation();
void runGarbageCollector();
float getDeviceVolume();
void setDeviceVolume(float volume);
void setDeviceNotificationVolume(float volume);
float getVolumeStep();
void setBackgroundColor(int r, int g, int b);
void vibrate(int milliseconds);
bool canVibrate();
float getDeviceLuminosity();
void setDeviceLuminosity(float luminosity);
void openSystemSettings();
void launchYoutube();
bool isPackageInstalled(const std::string& packageName);
std::string getApplicationVersion();
long long getCurrentNetworkTime();
std::string getDeviceUUID();

// MailUrlManager; present and unused.
void openUrl(const std::string& url);
// Three texts, or four when the attachment is not empty.
void sendMail(const std::string& address, const std::string& subject, const std::string& message,
              const std::string& attachment = std::string());

// The main activity; present and unused.
namespace LocalNotification {
void show(const std::string& message, int seconds, int id);
void cancel(int id);
std::string getGcmToken();
void setGcmOn(bool on);
}  // namespace LocalNotification
int getAppVersionCode();
bool isHivePluginCreate();
void fetchWelcome();
int getFetchAdType();
int getFetchAdTypeGoogle();
std::string getFetchAppVersion();
int getFetchMaxMergeAdSec();
int getFetchMaxBattleAdSec();
int getFetchBattleJewelSec();
int getFetchMergeJewelSec();
int getFetchBattleAdSec();
int getFetchMergeAdSec();
bool getFetchRemoveAdGoods();
int getFetchTitleCase();
bool getFetchConfigComplete();
int getFetchSaleForJewel();
bool getPackageGoodsOnOffKey();
bool getFetchSupplyBox();
bool getFetchHeroBattle();
void Statwell_log(const std::string& event);
void Statwell_log2(const std::string& event, const std::string& value);
void Statwell_login(const std::string& playerId);
void Statwell_Purchase(const std::string& productId, const std::string& price);
void afInAppTracking(const std::string& event);
void afInAppTracking_Purchase(double revenue, const std::string& currency);
void analyticsLogEvent(const std::string& event, const std::string& key1, const std::string& value1,
                       const std::string& key2, const std::string& value2);

// NetworkUtility; present and unused.
void openWifiSettings();

// Without a Java call.
std::string getOS();  // "android"
// The engine's current language code.
std::string getLocalLanguage();
// Empty text.
std::string formatDate(std::time_t date);
// These do nothing.
void initAdMobAppID(const std::string& appId);
void sendFabricLevelStart(const std::string& level);
void sendFabricLevelEnd(const std::string& level, bool success);
void sendFabricCustomEvent(const std::string& event);
void openMarket();

// The Java side's downloader (unused: nothing starts such a download). The error codes are
// the Java side's, passed through.
enum class DownloadError : int {};
using DownloadSuccessCallback = std::function<void()>;
using DownloadErrorCallback = std::function<void(DownloadError)>;
using DownloadProgressCallback = std::function<void(float)>;
using DownloadSizeCallback = std::function<void(int)>;

extern std::string localPathCache;
extern int nextDownloadID;
extern std::map<int, DownloadSuccessCallback> onSuccessCallbacks;
extern std::map<int, DownloadErrorCallback> onErrorCallbacks;
extern std::map<int, DownloadProgressCallback> onProgressCallbacks;
extern std::map<int, DownloadSizeCallback> onSizeReceivedCallbacks;

// Asks the Java side to download url to path under the next download id and keeps each
// non-empty callback under that id (entries are never removed).
void downloadFile(const std::string& url, const std::string& path, DownloadSuccessCallback onSuccess,
                  DownloadErrorCallback onError, DownloadProgressCallback onProgress,
                  DownloadSizeCallback onSizeReceived);
// Frame thread: run the callback kept under id, when there is one.
void notifySuccess(int id);
void notifyError(int id, int code);
void notifyProgressUpdate(int id, float progress);
void notifyLengthResolved(int id, int length);

// Makes the native methods of the table known to the Java side; the application calls it
// once at start-up (on a phone they are exported symbols).
void registerNatives();

}  // namespace RX
