/*
 * Passes popup requests to the Java activity over the JNI bridge and web addresses to the
 * platform's URL opener. The shown flag, set and cleared around sendMessage, pairs each hide
 * message with an earlier show.
 */
#include "engine/RXUI.h"

#include "engine/RXJavaMethods.h"
#include "platform/Application.h"
#include "platform/JavaBridge.h"

RXUI* RXUI::Instance() {
    static RXUI* instance = new RXUI;
    return instance;
}

void RXUI::sendMessage(int code) {
    // The activity is fetched anew through a static Java call for each message, so no reference to
    // it is kept here between calls; the code is the sole argument.
    auto* bridge = platform::JavaBridge::getInstance();
    const RX::JavaMethodInfo& get = RX::javaMethod(RX::JavaMethodId::GetJavaActivity);
    const RX::JavaMethodInfo& send = RX::javaMethod(RX::JavaMethodId::SendMessage);
    platform::JavaValue activity = bridge->callStaticObjectMethod(get.className, get.method, get.signature);
    bridge->callVoidMethod(activity, send.className, send.method, send.signature, {code});
}

void RXUI::showLoadingPopup() {
    if (m_shown) return;
    sendMessage(kShowMessage);
    m_shown = true;
}

void RXUI::releaseLoadingPopup() {
    if (m_shown) sendMessage(kHideMessage);
    m_shown = false;
}

void RXUI::showWebView(std::string url) { platform::UrlOpener::getInstance()->openURL(url); }

void RXUI::showTextFieldAndKeyboard(int, int, int, int, float, const std::string&) {}
void RXUI::removeTextField() {}
const char* RXUI::getTextFieldStr() { return nullptr; }
