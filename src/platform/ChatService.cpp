/*
 * Stands in for the Java side of a chat service by registering handlers on the bridge under the
 * activity class. install must run before the handlers can be reached; each one then logs its
 * request and updates the shared state under m_mutex. Login and join also take a scripted outcome
 * from a queue and send the answer back as a native call on the Java thread. Messages and clear
 * notices take the same way back through deliver, but leave the recorded state alone.
 */
#include "platform/ChatService.h"

#include <utility>

#include "platform/JavaSide.h"
#include "platform/Log.h"

namespace platform {
namespace {

constexpr const char* kString = "(Ljava/lang/String;)V";

// A value that holds no string reads as an empty one, so logging a request cannot throw on an
// unexpected type.
std::string text(const JavaValue& v) {
    const std::string* s = std::get_if<std::string>(&v);
    return s ? *s : std::string();
}

}  // namespace

ChatService* ChatService::getInstance() {
    static ChatService* instance = new ChatService;
    return instance;
}

// The caller must hold m_mutex, since this appends to m_requests without locking.
void ChatService::record(const std::string& method, const JavaArgs& args) {
    Request r{method, {}};
    for (const JavaValue& v : args) r.args.push_back(text(v));
    m_requests.push_back(std::move(r));
}

void ChatService::install() {
    JavaBridge* bridge = JavaBridge::getInstance();
    const char* activity = JavaSide::kActivityClass;
    // A call that only changes the service's state; `apply` runs with the lock held.
    auto simple = [this, bridge, activity](const char* method, const char* signature, auto apply) {
        // The handler keeps this, which stays valid because the instance is never deleted, and the
        // bare method pointer, which is valid because the callers below pass string literals.
        bridge->registerMethod(activity, method, signature, [this, method, apply](const JavaArgs& args) -> JavaValue {
            std::lock_guard<std::mutex> lock(m_mutex);
            record(method, args);
            apply(args);
            return std::monostate();
        });
    };
    simple("TalkPlusInit", "()V", [this](const JavaArgs&) { m_initialised = true; });
    // args[0] is read without a size check, so the handler depends on the bridge passing the one
    // argument its signature declares.
    simple("setGuildName", kString, [this](const JavaArgs& args) { m_guildName = text(args[0]); });
    // Only logged: no state changes and no answer is sent. A test that wants a message to arrive
    // calls deliverMessage itself.
    simple("TalkPlusSendMessage", "(Ljava/lang/String;Ljava/lang/String;)V", [](const JavaArgs&) {});
    simple("TalkPlusLeaveChannel", kString, [this](const JavaArgs& args) { m_channels.erase(text(args[0])); });
    simple("TalkPlusChannelCreate", kString, [](const JavaArgs&) {});
    simple("TalkPlusLogout", "()V", [this](const JavaArgs&) {
        m_loggedIn = false;
        m_channels.clear();
    });
    simple("TalkPlusDeleteUser", "()V", [this](const JavaArgs&) {
        m_loggedIn = false;
        m_channels.clear();
    });
    simple("TalkPlusAllChannelLeave", "()V", [this](const JavaArgs&) { m_channels.clear(); });

    bridge->registerMethod(activity, "TalkPlusLogin",
                           "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                           [this](const JavaArgs& args) -> JavaValue {
                               // Used when no outcome is queued. After one
                               // scriptLogin(Answer::Silent), the first login gets no answer and
                               // the second completes.
                               Answer a = Answer::Complete;
                               {
                                   std::lock_guard<std::mutex> lock(m_mutex);
                                   record("TalkPlusLogin", args);
                                   if (!m_loginScripts.empty()) {
                                       a = m_loginScripts.front();
                                       m_loginScripts.pop_front();
                                   }
                                   // Set before the answer is sent, so native code reacting to the
                                   // completion already finds isLoggedIn true. Other outcomes
                                   // leave the flag as it was and do not log out an earlier login.
                                   if (a == Answer::Complete) m_loggedIn = true;
                               }
                               // Called after the inner block has released m_mutex, so the bridge
                               // is not entered with it held and native code may call back into
                               // this service.
                               answer(a, "nativeOnLoginComplete", "nativeOnLoginFail", {});
                               return std::monostate();
                           });
    bridge->registerMethod(activity, "TalkPlusJoinChannel", kString, [this](const JavaArgs& args) -> JavaValue {
        Answer a = Answer::Complete;
        // Copied out because both the channel set and the answer below need it.
        const std::string channel = text(args[0]);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            record("TalkPlusJoinChannel", args);
            if (!m_joinScripts.empty()) {
                a = m_joinScripts.front();
                m_joinScripts.pop_front();
            }
            // A set, so joining the same channel twice keeps one entry, though both requests are
            // logged and answered.
            if (a == Answer::Complete) m_channels.insert(channel);
        }
        answer(a, "nativeOnJoinComplete", "nativeOnJoinFail", {channel});
        return std::monostate();
    });
}

void ChatService::answer(Answer a, const char* completeNative, const char* failNative, JavaArgs completeArgs) {
    // The request stays in the log, but neither native method is called, as if the service never
    // replied.
    if (a == Answer::Silent) return;
    if (a == Answer::Complete)
        deliver(completeNative, std::move(completeArgs));
    else
        deliver(failNative, {});
}

void ChatService::deliver(const std::string& nativeMethod, JavaArgs args) {
    // The arguments are moved into the closure because it may run after this call has returned.
    // The bridge is looked up again inside it, so nothing local is captured by reference.
    JavaBridge::getInstance()->runOnJavaThread([nativeMethod, args = std::move(args)] {
        if (!JavaBridge::getInstance()->invokeNative(JavaSide::kActivityClass, nativeMethod, args))
            log(std::string("no native method ") + JavaSide::kActivityClass + "." + nativeMethod);
    });
}

void ChatService::deliverMessage(const std::string& channelId, const std::string& sender, const std::string& messageId,
                                 const std::string& text, const std::string& profile) {
    deliver("nativeOnMessageReceived", {channelId, sender, messageId, text, profile});
}

void ChatService::deliverClear(const std::string& channelId) { deliver("nativeClearChatInfo", {channelId}); }

void ChatService::scriptLogin(Answer a) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Outcomes are used up in the order queued, one per login; joins have a queue of their own.
    m_loginScripts.push_back(a);
}

void ChatService::scriptJoin(Answer a) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_joinScripts.push_back(a);
}

// Clears the scripts as well as the state, so outcomes left unused by one test do not reach the
// next. The handlers stay registered, and answers already handed to the Java thread are not
// withdrawn.
void ChatService::reset() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_loginScripts.clear();
    m_joinScripts.clear();
    m_initialised = m_loggedIn = false;
    m_guildName.clear();
    m_channels.clear();
    m_requests.clear();
}

bool ChatService::isInitialised() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_initialised;
}

bool ChatService::isLoggedIn() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_loggedIn;
}

std::string ChatService::guildName() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_guildName;
}

std::set<std::string> ChatService::joinedChannels() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_channels;
}

std::vector<ChatService::Request> ChatService::requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

}  // namespace platform
