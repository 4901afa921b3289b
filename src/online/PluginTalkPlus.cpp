/*
 * Connects the game's chat to a Java chat plugin. Outgoing calls pass from PluginTalkPlus through
 * TalkPlus_Android to a static Java method looked up by id. Events come back on the Java thread as
 * registered natives, are copied, and reach the PluginTalkPlus handlers on the frame thread. Login
 * and join results clear the shared requestRunning flag and run a one-shot action, while messages
 * are sorted into the world or guild list. Events arrive only after registerNatives has run.
 */
#include "online/PluginTalkPlus.h"

#include <cctype>
#include <climits>
#include <utility>

#include "engine/RXJavaMethods.h"
#include "graphics/RXGraphics.h"
#include "platform/JavaBridge.h"
#include "platform/Scheduler.h"
#include "platform/UserDefault.h"

namespace {

using platform::JavaArgs;
using platform::JavaBridge;
using Id = RX::JavaMethodId;

// Class, method and signature come from the table entry of the id, so the args must match that
// entry's signature in number and order.
void callVoid(Id id, const JavaArgs& args = {}) {
    const RX::JavaMethodInfo& m = RX::javaMethod(id);
    JavaBridge::getInstance()->callStaticVoidMethod(m.className, m.method, m.signature, args);
}

// The translation languages by the renderer's language index.
const char* const kTranslateCodes[] = {"ko", "en", "zh-TW", "zh-CN", "es", "th", "id", "de", "pt", "fr"};

// A decimal integer after optional white space and sign, up to the first other character;
// false without digits or outside 32 bits.
bool readInt(const std::string& text, int* out) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    // The sign is consumed here, so a second one, as in "--5", leaves no digits and fails.
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    std::size_t digits = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++digits) {
        value = value * 10 + (text[i] - '0');
        // The limit is one above INT_MAX so that the digits of -2147483648 get through; a positive
        // 2147483648 is refused by the range check below. Stopping here also keeps a long run of
        // digits from overflowing value.
        if (value > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (digits == 0) return false;
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) return false;
    *out = static_cast<int>(value);
    return true;
}

// The texts of a native's arguments; false when one of them is null (the event is dropped).
bool texts(const JavaArgs& args, std::vector<std::string>* out) {
    for (const platform::JavaValue& v : args) {
        // A value of another type than string gives null here as well and drops the event. An
        // event without arguments passes with an empty list, which the login handlers need.
        const std::string* s = std::get_if<std::string>(&v);
        if (!s) return false;
        out->push_back(*s);
    }
    return true;
}

// Natives run on the Java thread: they copy their texts and hand the event to the frame thread.
void registerNative(Id id, std::function<void(PluginTalkPlus*, const std::vector<std::string>&)> handler) {
    const RX::JavaMethodInfo& m = RX::javaMethod(id);
    JavaBridge::getInstance()->registerNative(
        m.className, m.method, m.signature, [handler = std::move(handler)](const JavaArgs& args) {
            // The texts are copied on the Java thread, since the frame thread runs the handler
            // later. The handler itself is copied into each queued call, not moved, because the
            // same native can fire again.
            std::vector<std::string> copied;
            if (!texts(args, &copied)) return;
            platform::Scheduler::getInstance()->performFunctionInFrameThread(
                [handler, copied = std::move(copied)] { handler(PluginTalkPlus::Instance(), copied); });
        });
}

}  // namespace

// The struct's own initial values serve as defaults, so a key that is not stored leaves its field
// as it was.
TalkPlusSettings TalkPlusSettings::load() {
    platform::UserDefault* store = platform::UserDefault::getInstance();
    TalkPlusSettings s;
    s.worldChannelId = store->getStringForKey(kWorldChannelIdKey, s.worldChannelId);
    s.profilePrefix = store->getStringForKey(kProfilePrefixKey, s.profilePrefix);
    return s;
}

namespace TalkPlus {

void TalkPlus_Android::TalkPlusInit() { callVoid(Id::TalkPlusInit); }
void TalkPlus_Android::setGuildName(const std::string& name) { callVoid(Id::SetGuildName, {name}); }
void TalkPlus_Android::TalkPlusLogin(const std::string& userId, const std::string& token, const std::string& nickname,
                                     const std::string& profile) {
    callVoid(Id::TalkPlusLogin, {userId, token, nickname, profile});
}
void TalkPlus_Android::TalkPlusSendMessage(const std::string& channelId, const std::string& text) {
    callVoid(Id::TalkPlusSendMessage, {channelId, text});
}
void TalkPlus_Android::TalkPlusJoinChannel(const std::string& channelId) {
    callVoid(Id::TalkPlusJoinChannel, {channelId});
}
void TalkPlus_Android::TalkPlusLeaveChannel(const std::string& channelId) {
    callVoid(Id::TalkPlusLeaveChannel, {channelId});
}
void TalkPlus_Android::TalkPlusChannelCreate(const std::string& channelId) {
    callVoid(Id::TalkPlusChannelCreate, {channelId});
}
void TalkPlus_Android::TalkPlusLogout() { callVoid(Id::TalkPlusLogout); }
void TalkPlus_Android::TalkPlusDeleteUser() { callVoid(Id::TalkPlusDeleteUser); }
void TalkPlus_Android::TalkPlusAllChannelLeave() { callVoid(Id::TalkPlusAllChannelLeave); }

// Each handler indexes t without a check, so the highest index used must stay below the number of
// strings in that id's Java signature. The message handler, for one, reads t[0] to t[4] and needs
// five.
void TalkPlus_Android::registerNatives() {
    using Texts = const std::vector<std::string>&;
    registerNative(Id::NativeOnLoginComplete, [](PluginTalkPlus* p, Texts) { p->onLoginComplete(); });
    registerNative(Id::NativeOnLoginFail, [](PluginTalkPlus* p, Texts) { p->onLoginFail(); });
    registerNative(Id::NativeOnJoinComplete, [](PluginTalkPlus* p, Texts t) { p->onJoinComplete(t[0]); });
    registerNative(Id::NativeOnJoinFail, [](PluginTalkPlus* p, Texts) { p->onJoinFail(); });
    registerNative(Id::NativeOnMessageReceived,
                   [](PluginTalkPlus* p, Texts t) { p->onMessageReceived(t[0], t[1], t[2], t[3], t[4]); });
    registerNative(Id::NativeClearChatInfo, [](PluginTalkPlus* p, Texts t) { p->clearChatInfo(t[0]); });
    registerNative(Id::NativeOnMessageDeleted,
                   [](PluginTalkPlus* p, Texts t) { p->onMessageDeleted(t[0], t[1], t[2], t[3]); });
    registerNative(Id::NativeOnMemberAdded, [](PluginTalkPlus* p, Texts t) { p->onMemberAdded(t[0]); });
    registerNative(Id::NativeOnMemberLeft, [](PluginTalkPlus* p, Texts t) { p->onMemberLeft(t[0]); });
    registerNative(Id::NativeOnChannelAdded, [](PluginTalkPlus* p, Texts t) { p->onChannelAdded(t[0]); });
    registerNative(Id::NativeOnChannelChanged, [](PluginTalkPlus* p, Texts t) { p->onChannelChanged(t[0]); });
    registerNative(Id::NativeOnChannelRemoved, [](PluginTalkPlus* p, Texts t) { p->onChannelRemoved(t[0]); });
    registerNative(Id::NativeOnPublicMemberAdded, [](PluginTalkPlus* p, Texts t) { p->onPublicMemberAdded(t[0]); });
    registerNative(Id::NativeOnPublicMemberLeft, [](PluginTalkPlus* p, Texts t) { p->onPublicMemberLeft(t[0]); });
    registerNative(Id::NativeOnPublicChannelAdded, [](PluginTalkPlus* p, Texts t) { p->onPublicChannelAdded(t[0]); });
    registerNative(Id::NativeOnPublicChannelChanged,
                   [](PluginTalkPlus* p, Texts t) { p->onPublicChannelChanged(t[0]); });
    registerNative(Id::NativeOnPublicChannelRemoved,
                   [](PluginTalkPlus* p, Texts t) { p->onPublicChannelRemoved(t[0]); });
}

}  // namespace TalkPlus

PluginTalkPlus* PluginTalkPlus::Instance() {
    static PluginTalkPlus* plugin = new PluginTalkPlus();
    return plugin;
}

// The stored settings are read once, when the first Instance call creates the object; a later
// change in the store does not reach these fields by itself.
PluginTalkPlus::PluginTalkPlus() {
    const TalkPlusSettings settings = TalkPlusSettings::load();
    worldChannelId = settings.worldChannelId;
    profilePrefix = settings.profilePrefix;
}

void PluginTalkPlus::init() { TalkPlus::TalkPlus_Android::TalkPlusInit(); }

void PluginTalkPlus::login(const std::string& userId, const std::string& token, const std::string& nickname,
                           const std::string& profile) {
    // Login and join share this one flag, and whichever result arrives first clears it.
    requestRunning = true;
    TalkPlus::TalkPlus_Android::TalkPlusLogin(userId, token, nickname, profile);
}

void PluginTalkPlus::joinChannel(const std::string& channelId) {
    TalkPlus::TalkPlus_Android::TalkPlusJoinChannel(channelId);
    requestRunning = true;
}

void PluginTalkPlus::setGuildName(const std::string& name) { TalkPlus::TalkPlus_Android::setGuildName(name); }

// Nothing is added to the chat lists here, and requestRunning is left alone; a line enters the
// lists only through onMessageReceived.
void PluginTalkPlus::chatSendMessage(const std::string& channelId, const std::string& text) {
    TalkPlus::TalkPlus_Android::TalkPlusSendMessage(channelId, text);
}

void PluginTalkPlus::logout() { TalkPlus::TalkPlus_Android::TalkPlusLogout(); }
void PluginTalkPlus::deleteUser() { TalkPlus::TalkPlus_Android::TalkPlusDeleteUser(); }
void PluginTalkPlus::leaveChannel(const std::string& channelId) {
    TalkPlus::TalkPlus_Android::TalkPlusLeaveChannel(channelId);
}
void PluginTalkPlus::createChannel(const std::string& channelId) {
    TalkPlus::TalkPlus_Android::TalkPlusChannelCreate(channelId);
}
void PluginTalkPlus::leaveAllChannel() { TalkPlus::TalkPlus_Android::TalkPlusAllChannelLeave(); }

// Needed to clear the slots, because the setters ignore an empty action. A result fires only its
// own slot, so after a successful login the error action stays until it is reset or replaced.
void PluginTalkPlus::resetLoginAction() {
    m_loginOkAction = nullptr;
    m_loginErrorAction = nullptr;
}

void PluginTalkPlus::setLoginActionOk(Action fn) {
    if (fn) m_loginOkAction = std::move(fn);
}

void PluginTalkPlus::setLoginActionError(Action fn) {
    if (fn) m_loginErrorAction = std::move(fn);
}

// Covers the join pair only; the login pair has its own reset, so a screen can prepare a join
// without losing its login actions.
void PluginTalkPlus::resetAction() {
    m_joinOkAction = nullptr;
    m_joinErrorAction = nullptr;
}

void PluginTalkPlus::setActionOk(Action fn) {
    if (fn) m_joinOkAction = std::move(fn);
}

void PluginTalkPlus::setActionError(Action fn) {
    if (fn) m_joinErrorAction = std::move(fn);
}

// Taken out of its slot first: the action may set new actions, its own slot included.
void PluginTalkPlus::fire(Action& slot) {
    // A result with no action set is simply ignored, so a repeated event does not run an action
    // twice.
    if (!slot) return;
    Action fn = std::move(slot);
    slot = nullptr;
    fn();
}

void PluginTalkPlus::onLoginComplete() {
    // Cleared before the action runs: an action that calls joinChannel sets the flag again, and
    // clearing it afterwards would hide that new request. The other result handlers keep the same
    // order.
    requestRunning = false;
    fire(m_loginOkAction);
}

void PluginTalkPlus::onLoginFail() {
    requestRunning = false;
    fire(m_loginErrorAction);
}

// Which channel joined does not matter: the screens know what they asked for.
void PluginTalkPlus::onJoinComplete(const std::string&) {
    requestRunning = false;
    fire(m_joinOkAction);
}

void PluginTalkPlus::onJoinFail() {
    requestRunning = false;
    fire(m_joinErrorAction);
}

// Reads a job and a level out of a profile text made of the prefix, job, underscore and level,
// with anything after a line break ignored. With prefix "P", "P12_34" gives 12 and 34. A text
// without the prefix, the underscore or anything after it returns true with both at -1, meaning no
// profile data. False means the parts were there but not readable as numbers, as in "P_5", and the
// caller then drops the message.
bool PluginTalkPlus::parseProfile(const std::string& profile, int* job, int* level) const {
    *job = *level = -1;
    // Only a leading prefix counts: cutting its length off a text that merely holds it
    // somewhere would read the wrong characters.
    if (profile.compare(0, profilePrefix.size(), profilePrefix) != 0) return true;
    const std::string rest = profile.substr(profilePrefix.size());
    const std::size_t underscore = rest.find('_');
    if (rest.empty() || underscore == std::string::npos || underscore + 1 == rest.size()) return true;
    const std::string jobPart = rest.substr(0, underscore);
    const std::size_t lineEnd = rest.find('\n', underscore + 1);
    // The level ends at the first line break after the underscore, or runs to the end of the text
    // when there is none.
    const std::string levelPart =
        rest.substr(underscore + 1, lineEnd == std::string::npos ? std::string::npos : lineEnd - underscore - 1);
    int j = 0, l = 0;
    // Both numbers go into locals first, so a failure in the second does not leave the job set
    // with the level still at -1.
    if (!readInt(jobPart, &j) || !readInt(levelPart, &l)) return false;
    *job = j;
    *level = l;
    return true;
}

void PluginTalkPlus::onMessageReceived(const std::string& channelId, const std::string& sender,
                                       const std::string& messageId, const std::string& text,
                                       const std::string& profile) {
    ChatLists& lists = chatLists();
    // Every channel id other than the world channel's counts as the guild channel.
    const bool world = channelId == worldChannelId;
    auto& list = world ? lists.worldChatList : lists.guildChatList;
    // A message id already in the chosen list is skipped, so a message delivered twice shows once
    // and does not raise the new-message flag again. The other list is not searched.
    for (const auto& existing : list)
        if (existing && existing->messageId == messageId) return;
    auto info = std::make_shared<ChatInfo>();
    // The profile is parsed before the entry is appended, so a refused message changes neither the
    // list nor its flag.
    if (!parseProfile(profile, &info->faceIcon, &info->level)) return;
    info->sender = sender;
    info->messageId = messageId;
    info->message = text;
    list.push_back(std::move(info));
    (world ? lists.worldChatNew : lists.guildChatNew) = true;
}

// Uses the same split as onMessageReceived: any id but the world channel's empties the guild list.
// The new-message flags are not touched.
void PluginTalkPlus::clearChatInfo(const std::string& channelId) {
    ChatLists& lists = chatLists();
    if (channelId == worldChannelId)
        lists.worldChatList.clear();
    else
        lists.guildChatList.clear();
}

std::string PluginTalkPlus::getTranslateCode() const {
    const int index = RXGraphics::Instance()->languageIndex;
    // The table order must follow the renderer's language index, so 2 gives "zh-TW" and 9, the
    // last entry, gives "fr". An index outside the table falls back to English.
    if (index < 0 || index >= static_cast<int>(std::size(kTranslateCodes))) return "en";
    return kTranslateCodes[index];
}
