/*
 * Registers handlers with the bridge that answer Java calls by class, method name and signature.
 * Some return a fixed default, while the clipboard and message handlers write to the singleton's
 * fields. The accessors and reset() take the same mutex as those handlers.
 */
#include "platform/JavaSide.h"

#include "platform/ChatService.h"
#include "platform/RewardedAdService.h"

namespace platform {

JavaSide* JavaSide::getInstance() {
    static JavaSide* instance = new JavaSide;
    // Built once even if threads race for the first call; the deleted destructor rules out a plain
    // static object.
    return instance;
}

JavaObject JavaSide::activity() const { return JavaObject{kActivityClass, 1}; }

void JavaSide::install(const JavaSideDefaults& d) {
    JavaBridge* bridge = JavaBridge::getInstance();
    // The lambda holds its own copy, so d need not outlive this call.
    bridge->registerMethod(kActivityClass, "getAppVersionNumber", "()Ljava/lang/String;",
                           [v = d.appVersion](const JavaArgs&) -> JavaValue { return v; });
    bridge->registerMethod(kActivityClass, "getCountryCode", "()Ljava/lang/String;",
                           [v = d.countryCode](const JavaArgs&) -> JavaValue { return v; });
    bridge->registerMethod(kActivityClass, "isSignedIn", "()Z",
                           [v = d.signedIn](const JavaArgs&) -> JavaValue { return v; });
    bridge->registerMethod(kNetworkUtilityClass, "isConnected", "()I",
                           [v = d.connected](const JavaArgs&) -> JavaValue { return v; });
    bridge->registerMethod(kActivityClass, "copyTextToClipboard", "(Ljava/lang/String;)V",
                           [this](const JavaArgs& args) -> JavaValue {
                               // An argument that is not a string gives null here and empties the
                               // clipboard.
                               const std::string* text = std::get_if<std::string>(&args[0]);
                               std::lock_guard<std::mutex> lock(m_mutex);
                               m_clipboard = text ? *text : std::string();
                               return std::monostate();
                           });
    bridge->registerMethod(kActivityClass, "getJavaActivity", "()Ljava/lang/Object;",
                           [this](const JavaArgs&) -> JavaValue { return activity(); });
    bridge->registerInstanceMethod(kActivityClass, "sendMessage", "(I)V",
                                   [this](const JavaObject&, const JavaArgs& args) -> JavaValue {
                                       // Throws if the argument holds another type, before
                                       // anything is recorded.
                                       int code = std::get<int>(args[0]);
                                       std::lock_guard<std::mutex> lock(m_mutex);
                                       m_messages.push_back(code);
                                       // Codes 0, 1, 0 leave the popup shown and all three in the
                                       // list; another code, say 7, is only listed.
                                       if (code == kShowLoadingPopup) m_loadingShown = true;
                                       if (code == kHideLoadingPopup) m_loadingShown = false;
                                       return std::monostate();
                                   });
    RewardedAdService::getInstance()->install();
    ChatService::getInstance()->install();
}

std::string JavaSide::clipboardText() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_clipboard;
}

bool JavaSide::isLoadingPopupShown() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_loadingShown;
}

std::vector<int> JavaSide::activityMessages() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Copied under the lock, so later messages do not alter the caller's list.
    return m_messages;
}

void JavaSide::reset() {
    // One lock spans all three fields, so a handler's update falls wholly before or after the
    // reset.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_clipboard.clear();
    m_loadingShown = false;
    m_messages.clear();
}

}  // namespace platform
