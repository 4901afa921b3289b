#pragma once
// The world and guild chat, run by the chat service on the Java side: login and channel join
// with one-shot success and failure actions, sending, and the received messages turned into
// chat records for the chat screens.
//
// Frame thread: every operation is called there and returns at once. The Java side answers
// through the activity's natives on its own thread; those only copy their texts and queue the
// event for the frame thread (`platform::Scheduler`), so the actions, the flags and the chat
// lists change only at the frame's drain. An event with a null string is dropped. Created on
// first use, never destroyed.
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <string>

// One received chat message; job number and level are -1 when the sender's profile text
// does not carry them.
struct ChatInfo {
    std::string sender;
    std::string messageId;
    std::string message;
    int faceIcon = -1;
    int level = -1;
};

// The two chat lists the chat screens draw (oldest first, unbounded: they shrink only when
// the Java side asks for a clear) and their new-message flags, which the screens show and
// clear. They belong to the player state; the chat service writes them through
// PluginTalkPlus::setChatLists and keeps lists of its own until one is set.
struct ChatLists {
    std::deque<std::shared_ptr<ChatInfo>> worldChatList;
    std::deque<std::shared_ptr<ChatInfo>> guildChatList;
    bool worldChatNew = false;
    bool guildChatNew = false;
};

// Deployment settings of the chat, read from the settings store; the defaults are empty
// (no world channel, profile texts without a prefix).
struct TalkPlusSettings {
    static constexpr const char* kWorldChannelIdKey = "TALKPLUS_WORLD_CHANNEL_ID";
    static constexpr const char* kProfilePrefixKey = "TALKPLUS_PROFILE_PREFIX";
    std::string worldChannelId;  // 24 lowercase hexadecimal digits
    std::string profilePrefix;   // a web address ending in "/"

    static TalkPlusSettings load();
};

namespace TalkPlus {

// The activity's chat methods, through the rows of RXJavaMethods.h. A method the Java side
// does not have makes the call do nothing.
class TalkPlus_Android {
public:
    static void TalkPlusInit();
    static void setGuildName(const std::string& name);
    static void TalkPlusLogin(const std::string& userId, const std::string& token, const std::string& nickname,
                              const std::string& profile);
    static void TalkPlusSendMessage(const std::string& channelId, const std::string& text);
    static void TalkPlusJoinChannel(const std::string& channelId);
    static void TalkPlusLeaveChannel(const std::string& channelId);
    static void TalkPlusChannelCreate(const std::string& channelId);
    static void TalkPlusLogout();
    static void TalkPlusDeleteUser();
    static void TalkPlusAllChannelLeave();

    // Makes the activity's chat natives known to the Java side (on a phone they are
    // exported symbols); the application calls it once at start-up.
    static void registerNatives();
};

}  // namespace TalkPlus

class PluginTalkPlus {
public:
    using Action = std::function<void()>;

    static PluginTalkPlus* Instance();

    // --- members, in the order the rest of the game knows them
    std::string worldChannelId;  // a setting; never changes
    std::string guildChannelId;  // written by the chat screens before they join
    std::string profilePrefix;   // a setting; never changes
    // A login or join is running; screens take no input (read by the lobby each frame).
    std::atomic<bool> requestRunning{false};
    bool loggedIn = false;  // written by the chat screens on their first join

    void init();
    void login(const std::string& userId, const std::string& token, const std::string& nickname,
               const std::string& profile);
    void joinChannel(const std::string& channelId);
    void setGuildName(const std::string& name);
    void chatSendMessage(const std::string& channelId, const std::string& text);
    // Uncalled.
    void logout();
    void deleteUser();
    void leaveChannel(const std::string& channelId);
    void createChannel(const std::string& channelId);
    void leaveAllChannel();

    // One-shot actions: a setter ignores an empty function and keeps the slot's one.
    void resetLoginAction();
    void setLoginActionOk(Action fn);
    void setLoginActionError(Action fn);
    void resetAction();
    void setActionOk(Action fn);
    void setActionError(Action fn);

    // --- events from the Java side, run on the frame thread
    void onLoginComplete();
    void onLoginFail();
    void onJoinComplete(const std::string& channelId);
    void onJoinFail();
    // Appends the message to the world list (channel equals worldChannelId) or the guild
    // list, unless that list holds its message id already or its profile text is damaged.
    void onMessageReceived(const std::string& channelId, const std::string& sender, const std::string& messageId,
                           const std::string& text, const std::string& profile);
    // Empties the world or the guild list; the new-message flags stay.
    void clearChatInfo(const std::string& channelId);
    void onMessageDeleted(const std::string&, const std::string&, const std::string&, const std::string&) {}
    void onMemberAdded(const std::string&) {}
    void onMemberLeft(const std::string&) {}
    void onChannelAdded(const std::string&) {}
    void onChannelChanged(const std::string&) {}
    void onChannelRemoved(const std::string&) {}
    void onPublicMemberAdded(const std::string&) {}
    void onPublicMemberLeft(const std::string&) {}
    void onPublicChannelAdded(const std::string&) {}
    void onPublicChannelChanged(const std::string&) {}
    void onPublicChannelRemoved(const std::string&) {}

    // The translation language for the renderer's language index ("en" outside 0..9).
    std::string getTranslateCode() const;

    // Job number and level from a profile text: the prefix, the job, "_", the level. Both -1
    // when the text does not begin with the prefix or lacks the parts; false (the message is
    // dropped) when a part is not a 32-bit decimal number.
    bool parseProfile(const std::string& profile, int* job, int* level) const;

    ChatLists& chatLists() { return *m_lists; }
    // The player state's lists (null: the service's own again).
    void setChatLists(ChatLists* lists) { m_lists = lists ? lists : &m_ownLists; }

private:
    PluginTalkPlus();
    ~PluginTalkPlus() = delete;
    static void fire(Action& slot);

    Action m_loginOkAction, m_loginErrorAction, m_joinOkAction, m_joinErrorAction;
    ChatLists m_ownLists;
    ChatLists* m_lists = &m_ownLists;
};
