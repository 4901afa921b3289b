/*
 * Names the boundary between the native code and the Android Java side as one compile-time table,
 * so that a class, method or signature is spelled in a single place. An id of the enum is also the
 * position of its row, which lets javaMethod turn an id into its row by plain indexing, without a
 * search. The kind in the row tells which way the call goes and whether it needs an object. The
 * enum and the rows therefore have to change together and in the same order, and the assertion at
 * the end stops the build when they drift apart. Nothing here performs a JNI call; callers read a
 * row and do that themselves.
 */
#pragma once
#include <array>
#include <cstddef>

// Every method of the Java side that the native side calls, and every native method the
// Java side calls back, with the exact class path, method name and JNI signature. The Java
// sources must declare each of them exactly so; an Android build looks them up from this
// same table.
namespace RX {

// Class paths of the app's Java side.
inline constexpr const char* kMainActivityClass = "com/idlecore/app/MainActivity";
// Has the same simple name as the helper module's class below, and only the package part tells
// them apart. The paths use slashes, the form JNI's FindClass expects, not the dots of Java
// source.
inline constexpr const char* kNativeUtilityClass = "com/idlecore/lib/NativeUtility";
// The one utility class with traffic in both directions: its static methods are called from native
// code, and its own natives bring the download reports back.
inline constexpr const char* kNetworkUtilityClass = "com/idlecore/lib/NetworkUtility";
inline constexpr const char* kMailUrlManagerClass = "com/idlecore/lib/MailUrlManager";
// The helper module's own NativeUtility, which only calls natives.
inline constexpr const char* kModuleNativeUtilityClass = "com/idlecore/modules/NativeUtility";

// The kind decides how a row is bound. Static and Instance rows are calls from native code into
// Java, which JNI looks up through separate functions (GetStaticMethodID and GetMethodID), so a
// wrong kind makes the lookup fail even when name and signature are right. Native rows run the
// other way and need a C++ function bound to them.
enum class JavaCallKind {
    Static,    // a static method
    // SendMessage is the one row of this kind. Its call takes two steps: GetJavaActivity, a static
    // row of the same class, gives the object, and sendMessage is then called on it.
    Instance,  // a method of the object the same row's class hands out (the activity)
    // The class and method names matter on the C++ side too: where a native is bound as an
    // exported symbol, JNI derives the symbol from them. For example, notifySuccess of
    // NetworkUtility becomes Java_com_idlecore_lib_NetworkUtility_notifySuccess, so renaming the
    // Java class or method breaks the binding.
    Native,    // a native method the Java side calls
};

// The values are left to the compiler, counting up from 0, because each one is an index into
// kJavaMethods: GetAppVersionNumber is 0, DownloadFile is 42, TalkPlusInit is 90. Inserting an
// entry shifts those after it, so the new row must go to the same place in the table, and the
// numbers are unfit for storing or sending anywhere.
enum class JavaMethodId {
    // Main activity, used by the game.
    GetAppVersionNumber,
    GetCountryCode,
    IsSignedIn,
    // The Java name is copyTextToClipboard, while the C++ function is copyToClipboard; the table
    // holds the Java spelling.
    CopyTextToClipboard,
    // Its signature declares java.lang.Object as the return type. JNI matches the declared type
    // exactly, so the Java method has to be declared that way too, whatever class the object
    // really has.
    GetJavaActivity,
    SendMessage,
    // Main activity: rewarded ads.
    InitAdMob,
    LoadRewardedAd,
    ShowRewardedAd,
    // Returns a boolean at once and so can be polled, unlike the load and show rows, which return
    // nothing; the outcome of those arrives through the NativeOnRewardedAd rows.
    GetLoadedRewardAD,
    // Main activity, unused.
    LocalNotificationShow,
    // The Java methods behind this row and the one before are called just "cancel" and "show"; the
    // longer ids keep them recognisable here. The int is the id that was given to show.
    LocalNotificationCancel,
    GetGcmToken,
    // The Java name is setbNotificationOn, with an extra b. Ids are free to differ from the Java
    // names, but the text in the row is not.
    SetNotificationOn,
    // An int, whereas GetAppVersionNumber gives text; the two are separate Java methods and not
    // two views of one row.
    GetAppVersionCode,
    IsHivePluginCreate,
    FetchWelcome,
    // The getFetch methods take no arguments and return an int, a boolean or text. Since an
    // unanswered call yields the type's default, a result of 0, false or empty text cannot be told
    // from a real value of that kind.
    GetFetchAdType,
    GetFetchAdTypeGoogle,
    GetFetchAppVersion,
    GetFetchMaxMergeAdSec,
    GetFetchMaxBattleAdSec,
    GetFetchBattleJewelSec,
    GetFetchMergeJewelSec,
    GetFetchBattleAdSec,
    GetFetchMergeAdSec,
    GetFetchRemoveAdGoods,
    GetFetchTitleCase,
    GetFetchConfigComplete,
    GetFetchSaleForJewel,
    GetPackageGoodsOnOffKey,
    GetFetchSupplyBox,
    GetFetchHeroBattle,
    StatwellLog,
    StatwellLog2,
    // The Java method is Statwell_Login with a capital L, although the C++ function is
    // Statwell_login. Java names are case-sensitive, so the row must keep the capital.
    StatwellLogin,
    StatwellPurchase,
    AfInAppTracking,
    // The signature puts the double first and the text second, matching the order revenue,
    // currency in the C++ declaration.
    AfInAppTrackingPurchase,
    AnalyticsLogEvent,
    // NetworkUtility.
    IsConnected,
    OpenWifiSettings,
    // The leading int of its signature is the download id. The four Notify natives of the same
    // class bring that id back as their first argument, which is how a report finds the callbacks
    // kept for its download.
    DownloadFile,
    // NativeUtility of the app's library, unused.
    IsPhone,
    DiscardSplashScreen,
    GetPublicPath,
    // Takes no argument and returns only the folder; the file name is joined on in C++. A folder
    // "/data/files" and the name "a.png" give "/data/files/a.png". GetPublicPath works the same
    // way.
    GetLocalPath,
    GetOpenUrl,
    GetAppName,
    GetPackageIdentifier,
    GetUniqueIdentifier,
    GetGMTOffset,
    GetDeviceModelIdentifier,
    GetDeviceModelName,
    GetDeviceVersion,
    GetDeviceSDK,
    CopyResourceFileToLocal,
    PreventIdleTimerSleep,
    StartSceneInitialisation,
    RunGarbageCollector,
    GetDeviceVolume,
    SetDeviceVolume,
    SetDeviceNotificationVolume,
    GetVolumeStep,
    SetBackgroundColor,
    Vibrate,
    CanVibrate,
    GetDeviceLuminosity,
    SetDeviceLuminosity,
    OpenSystemSettings,
    LaunchYoutube,
    IsPackageInstalled,
    // Lives in NativeUtility and is distinct from the main activity's getAppVersionNumber, though
    // both return text.
    GetApplicationVersion,
    // Signature letter J, a 64-bit Java long, which is why the C++ side returns long long and not
    // int.
    GetCurrentNetworkTime,
    GetDeviceUUID,
    // MailUrlManager, unused.
    OpenUrl,
    SendMail,
    // Shares the Java name sendMail with the row before and differs only in having a fourth String
    // in its signature. A lookup by name alone would be ambiguous, so the id chosen by the caller
    // selects the overload: this one when there is an attachment.
    SendMailWithAttachment,
    // Natives of NetworkUtility.
    NotifySuccess,
    // Has the signature (II)V, the same as NotifyLengthResolved. The second int is an error code
    // here and a length there, so binding one to the other's function would go unnoticed by JNI.
    NotifyError,
    NotifyProgressUpdate,
    NotifyLengthResolved,
    // Natives of the helper module's NativeUtility; they have no effect.
    NotifyMemoryWarning,
    NotifyVolumeChanged,
    NotifyUrlOpened,
    // Natives of the main activity: the rewarded-ad reports.
    NativeOnRewardedAdLoaded,
    NativeOnRewardedAdFailedToLoad,
    NativeOnRewardedAdRewardComplete,
    NativeOnRewardedAdSkip,
    NativeOnRewardedAdClose,
    // Main activity: the chat service (first and last of the chat rows below).
    TalkPlusInit,
    // Belongs to the chat block by position, although its name lacks the TalkPlus prefix.
    // isChatMethod goes by position and not by name.
    SetGuildName,
    TalkPlusLogin,
    TalkPlusSendMessage,
    TalkPlusJoinChannel,
    TalkPlusLeaveChannel,
    TalkPlusChannelCreate,
    TalkPlusLogout,
    TalkPlusDeleteUser,
    TalkPlusAllChannelLeave,
    // Natives of the main activity: the chat service's events.
    NativeOnLoginComplete,
    NativeOnLoginFail,
    NativeOnJoinComplete,
    NativeOnJoinFail,
    NativeOnMessageReceived,
    // Another chat row whose name breaks the pattern around it; it must stay inside the block to
    // count as chat.
    NativeClearChatInfo,
    NativeOnMessageDeleted,
    NativeOnMemberAdded,
    NativeOnMemberLeft,
    NativeOnChannelAdded,
    NativeOnChannelChanged,
    NativeOnChannelRemoved,
    NativeOnPublicMemberAdded,
    NativeOnPublicMemberLeft,
    NativeOnPublicChannelAdded,
    NativeOnPublicChannelChanged,
    // Upper end of the range tested by isChatMethod. A chat entry added after this one falls
    // outside unless that test is changed too; one added before it is covered without further
    // change.
    NativeOnPublicChannelRemoved,
    // Not a method but the number of entries, 117, which sizes the table. It has to stay last and
    // has no row, so it must not be passed to javaMethod.
    Count
};

// The chat rows are called and registered by the chat service's bridge (online), not here.
constexpr bool isChatMethod(JavaMethodId id) {
    // Both ends are included. With the present order the range is 90 to 116:
    // NativeOnRewardedAdClose (89) gives false, TalkPlusInit (90) and NativeOnPublicChannelRemoved
    // (116) give true, and Count (117) gives false. The test relies on the chat entries being
    // contiguous, so an unrelated id placed among them would be taken for chat.
    return id >= JavaMethodId::TalkPlusInit && id <= JavaMethodId::NativeOnPublicChannelRemoved;
}

// A plain aggregate, filled by position in the rows. The last three fields share one type, so the
// compiler does not notice if two of them are swapped. They point at string literals, which live
// as long as the program and need no freeing.
struct JavaMethodInfo {
    // Repeats the row's own index. Lookups do not need it; it is there to be compared with the
    // position at compile time.
    JavaMethodId id;
    JavaCallKind kind;
    const char* className;
    const char* method;
    const char* signature;
};

// The size comes from Count and not from the number of rows written. One row too many does not
// compile, while a row left out would leave the last element zero-filled, with id 0 and null
// texts, which the assertion below catches. Being inline, the table is one object shared by every
// source file that includes it.
inline constexpr std::array<JavaMethodInfo, static_cast<std::size_t>(JavaMethodId::Count)> kJavaMethods = {{
    {JavaMethodId::GetAppVersionNumber, JavaCallKind::Static, kMainActivityClass, "getAppVersionNumber",
     "()Ljava/lang/String;"},
    {JavaMethodId::GetCountryCode, JavaCallKind::Static, kMainActivityClass, "getCountryCode", "()Ljava/lang/String;"},
    {JavaMethodId::IsSignedIn, JavaCallKind::Static, kMainActivityClass, "isSignedIn", "()Z"},
    {JavaMethodId::CopyTextToClipboard, JavaCallKind::Static, kMainActivityClass, "copyTextToClipboard",
     "(Ljava/lang/String;)V"},
    {JavaMethodId::GetJavaActivity, JavaCallKind::Static, kMainActivityClass, "getJavaActivity",
     "()Ljava/lang/Object;"},
    {JavaMethodId::SendMessage, JavaCallKind::Instance, kMainActivityClass, "sendMessage", "(I)V"},
    {JavaMethodId::InitAdMob, JavaCallKind::Static, kMainActivityClass, "initAdMob", "()V"},
    {JavaMethodId::LoadRewardedAd, JavaCallKind::Static, kMainActivityClass, "loadRewardedAd", "()V"},
    {JavaMethodId::ShowRewardedAd, JavaCallKind::Static, kMainActivityClass, "showRewardedAd", "()V"},
    {JavaMethodId::GetLoadedRewardAD, JavaCallKind::Static, kMainActivityClass, "getLoadedRewardAD", "()Z"},

    {JavaMethodId::LocalNotificationShow, JavaCallKind::Static, kMainActivityClass, "show", "(Ljava/lang/String;II)V"},
    {JavaMethodId::LocalNotificationCancel, JavaCallKind::Static, kMainActivityClass, "cancel", "(I)V"},
    {JavaMethodId::GetGcmToken, JavaCallKind::Static, kMainActivityClass, "getGCMToken", "()Ljava/lang/String;"},
    {JavaMethodId::SetNotificationOn, JavaCallKind::Static, kMainActivityClass, "setbNotificationOn", "(Z)V"},
    {JavaMethodId::GetAppVersionCode, JavaCallKind::Static, kMainActivityClass, "getAppVersionCode", "()I"},
    {JavaMethodId::IsHivePluginCreate, JavaCallKind::Static, kMainActivityClass, "isHivePluginCreate", "()Z"},
    {JavaMethodId::FetchWelcome, JavaCallKind::Static, kMainActivityClass, "fetchWelcome", "()V"},
    {JavaMethodId::GetFetchAdType, JavaCallKind::Static, kMainActivityClass, "getFetchAdType", "()I"},
    {JavaMethodId::GetFetchAdTypeGoogle, JavaCallKind::Static, kMainActivityClass, "getFetchAdTypeGoogle", "()I"},
    {JavaMethodId::GetFetchAppVersion, JavaCallKind::Static, kMainActivityClass, "getFetchAppVersion",
     "()Ljava/lang/String;"},
    {JavaMethodId::GetFetchMaxMergeAdSec, JavaCallKind::Static, kMainActivityClass, "getFetchMaxMergeAdSec", "()I"},
    {JavaMethodId::GetFetchMaxBattleAdSec, JavaCallKind::Static, kMainActivityClass, "getFetchMaxBattleAdSec", "()I"},
    {JavaMethodId::GetFetchBattleJewelSec, JavaCallKind::Static, kMainActivityClass, "getFetchBattleJewelSec", "()I"},
    {JavaMethodId::GetFetchMergeJewelSec, JavaCallKind::Static, kMainActivityClass, "getFetchMergeJewelSec", "()I"},
    {JavaMethodId::GetFetchBattleAdSec, JavaCallKind::Static, kMainActivityClass, "getFetchBattleAdSec", "()I"},
    {JavaMethodId::GetFetchMergeAdSec, JavaCallKind::Static, kMainActivityClass, "getFetchMergeAdSec", "()I"},
    {JavaMethodId::GetFetchRemoveAdGoods, JavaCallKind::Static, kMainActivityClass, "getFetchRemoveAdGoods", "()Z"},
    {JavaMethodId::GetFetchTitleCase, JavaCallKind::Static, kMainActivityClass, "getFetchTitleCase", "()I"},
    {JavaMethodId::GetFetchConfigComplete, JavaCallKind::Static, kMainActivityClass, "getFetchConfigComplete", "()Z"},
    {JavaMethodId::GetFetchSaleForJewel, JavaCallKind::Static, kMainActivityClass, "getFetchSaleForJewel", "()I"},
    {JavaMethodId::GetPackageGoodsOnOffKey, JavaCallKind::Static, kMainActivityClass, "getPackageGoodsOnOffKey", "()Z"},
    {JavaMethodId::GetFetchSupplyBox, JavaCallKind::Static, kMainActivityClass, "getFetchSupplyBox", "()Z"},
    {JavaMethodId::GetFetchHeroBattle, JavaCallKind::Static, kMainActivityClass, "getFetchHeroBattle", "()Z"},
    {JavaMethodId::StatwellLog, JavaCallKind::Static, kMainActivityClass, "Statwell_log", "(Ljava/lang/String;)V"},
    {JavaMethodId::StatwellLog2, JavaCallKind::Static, kMainActivityClass, "Statwell_log2",
     "(Ljava/lang/String;Ljava/lang/String;)V"},
    {JavaMethodId::StatwellLogin, JavaCallKind::Static, kMainActivityClass, "Statwell_Login", "(Ljava/lang/String;)V"},
    {JavaMethodId::StatwellPurchase, JavaCallKind::Static, kMainActivityClass, "Statwell_Purchase",
     "(Ljava/lang/String;Ljava/lang/String;)V"},
    {JavaMethodId::AfInAppTracking, JavaCallKind::Static, kMainActivityClass, "afInAppTracking",
     "(Ljava/lang/String;)V"},
    {JavaMethodId::AfInAppTrackingPurchase, JavaCallKind::Static, kMainActivityClass, "afInAppTracking_Purchase",
     "(DLjava/lang/String;)V"},
    {JavaMethodId::AnalyticsLogEvent, JavaCallKind::Static, kMainActivityClass, "analyticsLogEvent",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},

    {JavaMethodId::IsConnected, JavaCallKind::Static, kNetworkUtilityClass, "isConnected", "()I"},
    {JavaMethodId::OpenWifiSettings, JavaCallKind::Static, kNetworkUtilityClass, "openWifiSettings", "()V"},
    {JavaMethodId::DownloadFile, JavaCallKind::Static, kNetworkUtilityClass, "downloadFile",
     "(ILjava/lang/String;Ljava/lang/String;)V"},

    {JavaMethodId::IsPhone, JavaCallKind::Static, kNativeUtilityClass, "isPhone", "()Z"},
    {JavaMethodId::DiscardSplashScreen, JavaCallKind::Static, kNativeUtilityClass, "discardSplashScreen", "()V"},
    {JavaMethodId::GetPublicPath, JavaCallKind::Static, kNativeUtilityClass, "getPublicPath", "()Ljava/lang/String;"},
    {JavaMethodId::GetLocalPath, JavaCallKind::Static, kNativeUtilityClass, "getLocalPath", "()Ljava/lang/String;"},
    {JavaMethodId::GetOpenUrl, JavaCallKind::Static, kNativeUtilityClass, "getOpenUrl", "()Ljava/lang/String;"},
    {JavaMethodId::GetAppName, JavaCallKind::Static, kNativeUtilityClass, "getAppName", "()Ljava/lang/String;"},
    {JavaMethodId::GetPackageIdentifier, JavaCallKind::Static, kNativeUtilityClass, "getPackageIdentifier",
     "()Ljava/lang/String;"},
    {JavaMethodId::GetUniqueIdentifier, JavaCallKind::Static, kNativeUtilityClass, "getUniqueIdentifier",
     "()Ljava/lang/String;"},
    {JavaMethodId::GetGMTOffset, JavaCallKind::Static, kNativeUtilityClass, "getGMTOffset", "()F"},
    {JavaMethodId::GetDeviceModelIdentifier, JavaCallKind::Static, kNativeUtilityClass, "getDeviceModelIdentifier",
     "()Ljava/lang/String;"},
    {JavaMethodId::GetDeviceModelName, JavaCallKind::Static, kNativeUtilityClass, "getDeviceModelName",
     "()Ljava/lang/String;"},
    {JavaMethodId::GetDeviceVersion, JavaCallKind::Static, kNativeUtilityClass, "getDeviceVersion",
     "()Ljava/lang/String;"},
    {JavaMethodId::GetDeviceSDK, JavaCallKind::Static, kNativeUtilityClass, "getDeviceSDK", "()I"},
    {JavaMethodId::CopyResourceFileToLocal, JavaCallKind::Static, kNativeUtilityClass, "copyResourceFileToLocal",
     "(Ljava/lang/String;)Z"},
    {JavaMethodId::PreventIdleTimerSleep, JavaCallKind::Static, kNativeUtilityClass, "preventIdleTimerSleep", "(Z)V"},
    {JavaMethodId::StartSceneInitialisation, JavaCallKind::Static, kNativeUtilityClass, "startSceneInitialisation",
     "()V"},
    {JavaMethodId::RunGarbageCollector, JavaCallKind::Static, kNativeUtilityClass, "runGarbageCollector", "()V"},
    {JavaMethodId::GetDeviceVolume, JavaCallKind::Static, kNativeUtilityClass, "getDeviceVolume", "()F"},
    {JavaMethodId::SetDeviceVolume, JavaCallKind::Static, kNativeUtilityClass, "setDeviceVolume", "(F)V"},
    {JavaMethodId::SetDeviceNotificationVolume, JavaCallKind::Static, kNativeUtilityClass,
     "setDeviceNotificationVolume", "(F)V"},
    {JavaMethodId::GetVolumeStep, JavaCallKind::Static, kNativeUtilityClass, "getVolumeStep", "()F"},
    {JavaMethodId::SetBackgroundColor, JavaCallKind::Static, kNativeUtilityClass, "setBackgroundColor", "(III)V"},
    {JavaMethodId::Vibrate, JavaCallKind::Static, kNativeUtilityClass, "vibrate", "(I)V"},
    {JavaMethodId::CanVibrate, JavaCallKind::Static, kNativeUtilityClass, "canVibrate", "()Z"},
    {JavaMethodId::GetDeviceLuminosity, JavaCallKind::Static, kNativeUtilityClass, "getDeviceLuminosity", "()F"},
    {JavaMethodId::SetDeviceLuminosity, JavaCallKind::Static, kNativeUtilityClass, "setDeviceLuminosity", "(F)V"},
    {JavaMethodId::OpenSystemSettings, JavaCallKind::Static, kNativeUtilityClass, "openSystemSettings", "()V"},
    {JavaMethodId::LaunchYoutube, JavaCallKind::Static, kNativeUtilityClass, "launchYoutube", "()V"},
    {JavaMethodId::IsPackageInstalled, JavaCallKind::Static, kNativeUtilityClass, "isPackageInstalled",
     "(Ljava/lang/String;)Z"},
    {JavaMethodId::GetApplicationVersion, JavaCallKind::Static, kNativeUtilityClass, "getApplicationVersion",
     "()Ljava/lang/String;"},
    {JavaMethodId::GetCurrentNetworkTime, JavaCallKind::Static, kNativeUtilityClass, "getCurrentNetworkTime", "()J"},
    {JavaMethodId::GetDeviceUUID, JavaCallKind::Static, kNativeUtilityClass, "getDeviceUUID", "()Ljava/lang/String;"},

    {JavaMethodId::OpenUrl, JavaCallKind::Static, kMailUrlManagerClass, "openUrl", "(Ljava/lang/String;)V"},
    {JavaMethodId::SendMail, JavaCallKind::Static, kMailUrlManagerClass, "sendMail",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {JavaMethodId::SendMailWithAttachment, JavaCallKind::Static, kMailUrlManagerClass, "sendMail",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},

    {JavaMethodId::NotifySuccess, JavaCallKind::Native, kNetworkUtilityClass, "notifySuccess", "(I)V"},
    {JavaMethodId::NotifyError, JavaCallKind::Native, kNetworkUtilityClass, "notifyError", "(II)V"},
    {JavaMethodId::NotifyProgressUpdate, JavaCallKind::Native, kNetworkUtilityClass, "notifyProgressUpdate", "(IF)V"},
    {JavaMethodId::NotifyLengthResolved, JavaCallKind::Native, kNetworkUtilityClass, "notifyLengthResolved", "(II)V"},
    {JavaMethodId::NotifyMemoryWarning, JavaCallKind::Native, kModuleNativeUtilityClass, "notifyMemoryWarning", "()V"},
    {JavaMethodId::NotifyVolumeChanged, JavaCallKind::Native, kModuleNativeUtilityClass, "notifyVolumeChanged", "()V"},
    {JavaMethodId::NotifyUrlOpened, JavaCallKind::Native, kModuleNativeUtilityClass, "notifyUrlOpened",
     "(Ljava/lang/String;)V"},
    {JavaMethodId::NativeOnRewardedAdLoaded, JavaCallKind::Native, kMainActivityClass, "nativeOnRewardedAdLoaded",
     "()V"},
    {JavaMethodId::NativeOnRewardedAdFailedToLoad, JavaCallKind::Native, kMainActivityClass,
     "nativeOnRewardedAdFailedToLoad", "()V"},
    {JavaMethodId::NativeOnRewardedAdRewardComplete, JavaCallKind::Native, kMainActivityClass,
     "nativeOnRewardedAdRewardComplete", "()V"},
    {JavaMethodId::NativeOnRewardedAdSkip, JavaCallKind::Native, kMainActivityClass, "nativeOnRewardedAdSkip", "()V"},
    {JavaMethodId::NativeOnRewardedAdClose, JavaCallKind::Native, kMainActivityClass, "nativeOnRewardedAdClose", "()V"},

    {JavaMethodId::TalkPlusInit, JavaCallKind::Static, kMainActivityClass, "TalkPlusInit", "()V"},
    {JavaMethodId::SetGuildName, JavaCallKind::Static, kMainActivityClass, "setGuildName", "(Ljava/lang/String;)V"},
    {JavaMethodId::TalkPlusLogin, JavaCallKind::Static, kMainActivityClass, "TalkPlusLogin",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {JavaMethodId::TalkPlusSendMessage, JavaCallKind::Static, kMainActivityClass, "TalkPlusSendMessage",
     "(Ljava/lang/String;Ljava/lang/String;)V"},
    {JavaMethodId::TalkPlusJoinChannel, JavaCallKind::Static, kMainActivityClass, "TalkPlusJoinChannel",
     "(Ljava/lang/String;)V"},
    {JavaMethodId::TalkPlusLeaveChannel, JavaCallKind::Static, kMainActivityClass, "TalkPlusLeaveChannel",
     "(Ljava/lang/String;)V"},
    {JavaMethodId::TalkPlusChannelCreate, JavaCallKind::Static, kMainActivityClass, "TalkPlusChannelCreate",
     "(Ljava/lang/String;)V"},
    {JavaMethodId::TalkPlusLogout, JavaCallKind::Static, kMainActivityClass, "TalkPlusLogout", "()V"},
    {JavaMethodId::TalkPlusDeleteUser, JavaCallKind::Static, kMainActivityClass, "TalkPlusDeleteUser", "()V"},
    {JavaMethodId::TalkPlusAllChannelLeave, JavaCallKind::Static, kMainActivityClass, "TalkPlusAllChannelLeave", "()V"},
    {JavaMethodId::NativeOnLoginComplete, JavaCallKind::Native, kMainActivityClass, "nativeOnLoginComplete", "()V"},
    {JavaMethodId::NativeOnLoginFail, JavaCallKind::Native, kMainActivityClass, "nativeOnLoginFail", "()V"},
    {JavaMethodId::NativeOnJoinComplete, JavaCallKind::Native, kMainActivityClass, "nativeOnJoinComplete",
     "(Ljava/lang/String;)V"},
    {JavaMethodId::NativeOnJoinFail, JavaCallKind::Native, kMainActivityClass, "nativeOnJoinFail", "()V"},
    {JavaMethodId::NativeOnMessageReceived, JavaCallKind::Native, kMainActivityClass, "nativeOnMessageReceived",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {JavaMethodId::NativeClearChatInfo, JavaCallKind::Native, kMainActivityClass, "nativeClearChatInfo",
     "(Ljava/lang/String;)V"},
    {JavaMethodId::NativeOnMessageDeleted, JavaCallKind::Native, kMainActivityClass, "nativeOnMessageDeleted",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {JavaMethodId::NativeOnMemberAdded, JavaCallKind::Native, kMainActivityClass, "nativeOnMemberAdded",
     "(Ljava/lang/String;)V"},
    {JavaMethodId::NativeOnMemberLeft, JavaCallKind::Native, kMainActivityClass, "nativeOnMemberLeft",
     "(Ljava/lang/String;)V"},
    {JavaMethodId::NativeOnChannelAdded, JavaCallKind::Native, kMainActivityClass, "nativeOnChannelAdded",
     "(Ljava/lang/String;)V"},
    {JavaMethodId::NativeOnChannelChanged, JavaCallKind::Native, kMainActivityClass, "nativeOnChannelChanged",
     "(Ljava/lang/String;)V"},
    {JavaMethodId::NativeOnChannelRemoved, JavaCallKind::Native, kMainActivityClass, "nativeOnChannelRemoved",
     "(Ljava/lang/String;)V"},
    {JavaMethodId::NativeOnPublicMemberAdded, JavaCallKind::Native, kMainActivityClass, "nativeOnPublicMemberAdded",
     "(Ljava/lang/String;)V"},
    {JavaMethodId::NativeOnPublicMemberLeft, JavaCallKind::Native, kMainActivityClass, "nativeOnPublicMemberLeft",
     "(Ljava/lang/String;)V"},
    {JavaMethodId::NativeOnPublicChannelAdded, JavaCallKind::Native, kMainActivityClass, "nativeOnPublicChannelAdded",
     "(Ljava/lang/String;)V"},
    {JavaMethodId::NativeOnPublicChannelChanged, JavaCallKind::Native, kMainActivityClass,
     "nativeOnPublicChannelChanged", "(Ljava/lang/String;)V"},
    {JavaMethodId::NativeOnPublicChannelRemoved, JavaCallKind::Native, kMainActivityClass,
     "nativeOnPublicChannelRemoved", "(Ljava/lang/String;)V"},
}};

// Constant time, and usable in constant expressions. The reference points into the table itself
// and stays valid for the whole run. The index is not range-checked, so id must be a real entry
// below Count.
constexpr const JavaMethodInfo& javaMethod(JavaMethodId id) { return kJavaMethods[static_cast<std::size_t>(id)]; }

namespace detail {
// Compares each row's id with its index, which also proves that no id is missing or doubled. The
// texts are not examined: a misspelled method or signature passes here and shows up only when Java
// is asked for it.
constexpr bool javaMethodsInOrder() {
    for (std::size_t i = 0; i < kJavaMethods.size(); ++i) {
        // If the rows of GetCountryCode (1) and IsSignedIn (2) were swapped, index 1 would hold id
        // 2 and the check would stop there. If the last row were left out, index 116 would hold
        // the zero-filled id 0 and fail as well.
        if (static_cast<std::size_t>(kJavaMethods[i].id) != i) return false;
    }
    return true;
}
}  // namespace detail
// Evaluated during compilation, so it costs nothing at run time. Without it, a misplaced row would
// make javaMethod return another method's class, name and signature, and the wrong Java method
// could be called.
static_assert(detail::javaMethodsInOrder(), "every row of the Java method table sits at its id");

}  // namespace RX
