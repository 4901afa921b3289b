#pragma once
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/JavaBridge.h"

namespace platform {

// The activity's chat service as the desktop host and the tests run it: it answers the
// activity's "TalkPlusInit", "setGuildName", "TalkPlusLogin", "TalkPlusSendMessage",
// "TalkPlusJoinChannel", "TalkPlusLeaveChannel", "TalkPlusChannelCreate", "TalkPlusLogout",
// "TalkPlusDeleteUser" and "TalkPlusAllChannelLeave" through the bridge, and reports login and
// join through the activity's natives from the Java thread, later than the call, as the chat
// client does on a phone.
//
// Real: the login and join answers, the joined channels, the guild name, every request made.
// Scripted: what the next login or join answers, oldest script first; without a script both
// complete. Messages and list clears reach the game only when a test or the host delivers
// them; a sent message is recorded, not echoed, and no history is fetched. No server exists.
class ChatService {
public:
    enum class Answer { Complete, Fail, Silent };
    struct Request {
        std::string method;
        std::vector<std::string> args;  // null strings read as ""
    };

    static ChatService* getInstance();

    // Registers the activity's chat methods with the bridge (again, keeping scripts and state).
    void install();
    // Forgets scripts, requests, channels and the login.
    void reset();

    void scriptLogin(Answer answer);
    void scriptJoin(Answer answer);

    // From the Java thread, as the chat client reports them.
    void deliverMessage(const std::string& channelId, const std::string& sender, const std::string& messageId,
                        const std::string& text, const std::string& profile);
    void deliverClear(const std::string& channelId);
    // Any of the activity's chat natives with the arguments as given (null strings too).
    void deliver(const std::string& nativeMethod, JavaArgs args);

    bool isInitialised() const;
    bool isLoggedIn() const;
    std::string guildName() const;
    std::set<std::string> joinedChannels() const;
    // Every chat call, oldest first.
    std::vector<Request> requests() const;

private:
    ChatService() = default;
    ~ChatService() = delete;  // its handlers stay registered for the whole process

    void answer(Answer answer, const char* completeNative, const char* failNative, JavaArgs completeArgs);
    void record(const std::string& method, const JavaArgs& args);

    mutable std::mutex m_mutex;
    std::deque<Answer> m_loginScripts;
    std::deque<Answer> m_joinScripts;
    bool m_initialised = false;
    bool m_loggedIn = false;
    std::string m_guildName;
    std::set<std::string> m_channels;
    std::vector<Request> m_requests;
};

}  // namespace platform
